#pragma once

#include <QDialog>
#include <filesystem>
#include <vector>

#include "app/path_browser.h"
#include "core/app_state.h"

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QTimer;
class QTreeView;

namespace quorvel {

// FSDS_browser ("Set FSDS Path") and Model_browser ("Set FS2000 Model Path").
// Created afresh at each opening, modeless, deleted when closed.
class PathBrowserWindow : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Fsds, Model };
    // The volumes offered default to the mounted ones; canRead tells whether
    // one can be browsed now.
    PathBrowserWindow(Kind kind, AppState& state, QWidget* parent = nullptr,
                      VolumeCheck canRead = &PathBrowserWindow::CanReadVolume,
                      std::vector<std::filesystem::path> volumes = PathBrowserWindow::MountedVolumes());

    static std::vector<std::filesystem::path> MountedVolumes();
    static bool CanReadVolume(const std::filesystem::path& root);

public slots:
    void reject() override;

signals:
    // "OK" of the model dialog, before modelPath is stored: the path boxes of
    // the model patchers take the chosen path.
    void modelPathChosen(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void LayOutControls();
    void ShowBrowserState();
    void ShowFolderTree();
    void ShowChosenFolder();
    void ShowText();
    void HideOtherVolumes(const QModelIndex& parent, int first, int last);
    void FollowFolder();
    void ScrollToFolder();
    void OnVolumeChosen(int index);
    void OnFolderChosen(const QModelIndex& index);
    void OnFileChosen(const QModelIndex& index);
    void OnOk();

    PathBrowser browser_;
    bool showing_ = false;
    bool following_ = false;
    QTimer* followTimer_ = nullptr;
    QComboBox* volumeBox_ = nullptr;
    QComboBox* wineFolders_ = nullptr;
    QTreeView* folderTree_ = nullptr;
    QListView* fileList_ = nullptr;
    QLineEdit* pathBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QFileSystemModel* files_ = nullptr;
};

}  // namespace quorvel
