#pragma once

#include <QPointer>
#include <filesystem>
#include <optional>

#include "core/settings.h"
#include "sdl/build/build_form.h"
#include "widgets/program_window.h"

class QAction;
class QCheckBox;
class QDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quorvel {

class LineList;

class TrySdlWindow;

// BuildAirSDL and BuildSceSDL: the user picks library macros into the build
// list, names the SDL file and builds it, reuses or deletes the SDL files
// registered in FSDS, and sets the two delivery options, which both windows
// show in step.
class BuildWindow : public ProgramWindow, public SettingsView {
    Q_OBJECT

public:
    BuildWindow(SdlKind kind, AppState& state, BuildLists& lists, QWidget* parent = nullptr);
    ~BuildWindow() override;

    // The settings reader and the other build window set this window's delivery boxes.
    void SetCheckBox(SettingControl control, bool checked) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Activate() override;
    void Exit() override;

private:
    void CreateControls();
    void CreateMenus();
    void Connect();

    BuildForm ReadForm() const;
    void ShowForm(const BuildForm& form);
    // Runs one operation of the form under the handler guard: the controls'
    // values go in, the operation runs, the new values come back.
    void Run(const std::function<void(BuildForm&)>& operation);

    QCheckBox* DeliveryBox(DeliveryOption option) const;
    void DeliveryBoxClicked(DeliveryOption option, bool checked);
    void ShowListing();
    void CreateListingWindow();
    void FitListingWindow();
    void OpenSdl();
    void OpenList();
    void SaveList();
    // A file dialog of this window; nothing when the user cancels.
    std::optional<std::filesystem::path> AskForFile(const char* name, const QString& caption,
                                                    const std::filesystem::path& folder, const QString& filter,
                                                    bool saving);
    void ShowLastListState();
    void TrySdl();
    void PlaceTrySdl();

    SdlKind kind_;
    BuildLists& lists_;
    LineList* macroList_ = nullptr;
    LineList* readyBox_ = nullptr;
    QAction* removeItem_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QRadioButton* trueOption_ = nullptr;
    QRadioButton* falseOption_ = nullptr;
    QLineEdit* lowLimitBox_ = nullptr;
    QLineEdit* highLimitBox_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QLineEdit* chosenMacroBox_ = nullptr;
    QLineEdit* sdlFileName_ = nullptr;
    LineList* sdlList_ = nullptr;
    QPushButton* buildButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QCheckBox* sendBox_ = nullptr;
    QCheckBox* presetsBox_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QAction* reopenList_ = nullptr;
    QPointer<QDialog> listingWindow_;
    QPlainTextEdit* listingText_ = nullptr;
    QPointer<TrySdlWindow> trySdlWindow_;
    // Where a list was last opened or saved: the list dialogs start there.
    std::optional<std::filesystem::path> listFolder_;
    std::optional<LibraryStamp> librarySeen_;
};

}  // namespace quorvel
