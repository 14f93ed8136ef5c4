#include "app/path_browser_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "widgets/geometry.h"

namespace fs = std::filesystem;

namespace quorvel {
namespace {

QString ToQString(const fs::path& path) { return QString::fromStdString(path.string()); }
fs::path ToPath(const QString& text) { return fs::path(text.toStdString()); }

QString VolumeCaption(const fs::path& root) {
    const QStorageInfo volume(ToQString(root));
    const QString name = volume.name();
    return name.isEmpty() || name == ToQString(root) ? ToQString(root) : ToQString(root) + "  [" + name + "]";
}

}  // namespace

PathBrowserWindow::PathBrowserWindow(Kind kind, AppState& state, QWidget* parent, VolumeCheck canRead,
                                     std::vector<fs::path> volumes)
    : QDialog(parent),
      browser_(kind == Kind::Fsds ? PathBrowserKind::Fsds : PathBrowserKind::Model, state, std::move(volumes),
               std::move(canRead)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setObjectName(kind == Kind::Fsds ? "FSDS_browser" : "Model_browser");
    setWindowTitle(kind == Kind::Fsds ? "Set FSDS Path" : "Set FS2000 Model Path");
    CreateControls();
    LayOutControls();
    ShowBrowserState();
    cancelButton_->setEnabled(browser_.cancelEnabled());
    fileList_->setEnabled(browser_.fileListEnabled());
}

std::vector<fs::path> PathBrowserWindow::MountedVolumes() {
    std::vector<fs::path> roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Containers bind single files over /etc/hosts and the like; only folders can be browsed.
        if (volume.isValid() && QFileInfo(volume.rootPath()).isDir()) roots.push_back(ToPath(volume.rootPath()));
    }
    return roots;
}

bool PathBrowserWindow::CanReadVolume(const fs::path& root) {
    return QStorageInfo(ToQString(root)).isReady() && CanListFolder(root);
}

void PathBrowserWindow::CreateControls() {
    volumeBox_ = new QComboBox(this);
    volumeBox_->setObjectName("Drive1");
    volumeBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    volumeBox_->setMinimumContentsLength(8);
    for (const fs::path& root : browser_.volumes()) volumeBox_->addItem(VolumeCaption(root), ToQString(root));

    // Hidden folders too: the default model folder lies inside Wine's ".wine".
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    folderTree_ = new QTreeView(this);
    folderTree_->setObjectName("Dir1");
    folderTree_->setModel(folders_);
    folderTree_->setHeaderHidden(true);
    folderTree_->setIndentation(12);
    for (int column = 1; column < folders_->columnCount(); ++column) folderTree_->hideColumn(column);
    folderTree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    folderTree_->header()->setStretchLastSection(false);

    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::Files);
    fileList_ = new QListView(this);
    fileList_->setObjectName("File1");
    fileList_->setModel(files_);

    // On Linux FSDS runs under Wine: the FSDS folders of its prefixes are a pick away.
    wineFolders_ = new QComboBox(this);
    wineFolders_->setObjectName("wineFsdsFolders");
    wineFolders_->setToolTip("FSDS folders found in Wine");
    if (browser_.kind() == PathBrowserKind::Fsds) {
        const char* home = std::getenv("HOME");
        for (const fs::path& folder :
             WineFsdsFolders(qEnvironmentVariable("WINEPREFIX").toStdString(), home ? fs::path(home) : fs::path())) {
            wineFolders_->addItem(ToQString(folder), ToQString(folder));
        }
    }
    wineFolders_->setVisible(wineFolders_->count() > 0);
    wineFolders_->setCurrentIndex(-1);
    wineFolders_->setPlaceholderText("FSDS in Wine: choose a folder found there");
    connect(wineFolders_, &QComboBox::activated, this, [this](int index) {
        browser_.GoToFolder(ToPath(wineFolders_->itemData(index).toString()));
        ShowBrowserState();
    });
    pathBox_ = new QLineEdit(this);
    pathBox_->setObjectName("Text1");
    okButton_ = new QPushButton("&OK", this);
    okButton_->setObjectName("OK_Button");
    cancelButton_ = new QPushButton("&Cancel", this);
    cancelButton_->setObjectName("Cancel_Button");

    connect(volumeBox_, &QComboBox::activated, this, &PathBrowserWindow::OnVolumeChosen);
    connect(folderTree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PathBrowserWindow::OnFolderChosen);
    connect(folders_, &QFileSystemModel::rowsInserted, this, &PathBrowserWindow::HideOtherVolumes);
    // The tree fills in and sorts itself bit by bit; the chosen folder stays in
    // sight until the user takes the tree in hand.
    followTimer_ = new QTimer(this);
    followTimer_->setSingleShot(true);
    followTimer_->setInterval(0);
    connect(followTimer_, &QTimer::timeout, this, &PathBrowserWindow::ScrollToFolder);
    connect(folders_, &QFileSystemModel::rowsInserted, this, &PathBrowserWindow::FollowFolder);
    connect(folders_, &QFileSystemModel::layoutChanged, this, &PathBrowserWindow::FollowFolder);
    folderTree_->viewport()->installEventFilter(this);
    folderTree_->installEventFilter(this);
    for (QScrollBar* bar : {folderTree_->verticalScrollBar(), folderTree_->horizontalScrollBar()}) {
        connect(bar, &QScrollBar::actionTriggered, this, [this] { following_ = false; });
    }
    connect(fileList_, &QListView::clicked, this, &PathBrowserWindow::OnFileChosen);
    connect(fileList_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (fileList_->selectionModel()->isSelected(index)) OnFileChosen(index);
    });
    connect(pathBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        browser_.TypeText(text.toStdString());
        pathBox_->setToolTip(text);
    });
    connect(okButton_, &QPushButton::clicked, this, &PathBrowserWindow::OnOk);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
}

void PathBrowserWindow::LayOutControls() {
    auto* lists = new QHBoxLayout;
    lists->addWidget(folderTree_, 3);
    lists->addWidget(fileList_, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* label = new QLabel("Selected File Path", this);
    label->setObjectName("Label1");
    label->setBuddy(pathBox_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(volumeBox_);
    if (wineFolders_->count() > 0) layout->addWidget(wineFolders_);
    layout->addLayout(lists, 1);
    layout->addWidget(label);
    layout->addWidget(pathBox_);
    layout->addLayout(buttons);

    // The designed size is where the dialog starts; long paths may want more.
    setSizeGripEnabled(true);
    resize(TwipsToPixels(4995, this), TwipsToPixels(4305, this));
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

// Copies the browser's volume, folder and path into the controls; the
// controls' own change signals are ignored meanwhile.
void PathBrowserWindow::ShowBrowserState() {
    showing_ = true;
    volumeBox_->setCurrentIndex(volumeBox_->findData(ToQString(browser_.volume())));
    ShowFolderTree();
    ShowChosenFolder();
    showing_ = false;
}

// File1 and Text1 follow the chosen folder; the tree is left as the user sees it.
void PathBrowserWindow::ShowChosenFolder() {
    const QString folder = ToQString(browser_.folder());
    files_->setRootPath(folder);
    fileList_->setRootIndex(files_->index(folder));
    ShowText();
}

// A long path shows its start; the tooltip holds all of it.
void PathBrowserWindow::ShowText() {
    pathBox_->setText(QString::fromStdString(browser_.text()));
    pathBox_->setCursorPosition(0);
    pathBox_->setToolTip(pathBox_->text());
}

// The tree starts at the volume's root: for a volume mounted inside another,
// the parent folder's other entries are hidden.
void PathBrowserWindow::ShowFolderTree() {
    const QString root = ToQString(browser_.volume());
    folders_->setRootPath(root);
    const QModelIndex rootIndex = folders_->index(root);
    folderTree_->setRootIndex(rootIndex.parent());
    HideOtherVolumes(rootIndex.parent(), 0, folders_->rowCount(rootIndex.parent()) - 1);
    const QModelIndex folder = folders_->index(ToQString(browser_.folder()));
    for (QModelIndex up = folder.parent(); up.isValid() && up != rootIndex.parent(); up = up.parent()) {
        folderTree_->expand(up);
    }
    folderTree_->setCurrentIndex(folder);
    following_ = true;
    ScrollToFolder();
}

void PathBrowserWindow::HideOtherVolumes(const QModelIndex& parent, int first, int last) {
    if (parent != folderTree_->rootIndex()) return;
    for (int row = first; row <= last; ++row) {
        const QModelIndex entry = folders_->index(row, 0, parent);
        folderTree_->setRowHidden(row, parent, fs::path(folders_->filePath(entry).toStdString()) != browser_.volume());
    }
}

void PathBrowserWindow::FollowFolder() {
    if (following_) followTimer_->start();
}

bool PathBrowserWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress: following_ = false; break;
        default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// Shows the folder's row with as much of the tree's left side as its name leaves room for.
void PathBrowserWindow::ScrollToFolder() {
    const QModelIndex folder = folders_->index(ToQString(browser_.folder()));
    folderTree_->scrollTo(folder, QAbstractItemView::PositionAtCenter);
    QScrollBar* across = folderTree_->horizontalScrollBar();
    const int left = across->value() + folderTree_->visualRect(folder).x();
    const int right = left + folderTree_->iconSize().width() +
                      folderTree_->fontMetrics().horizontalAdvance(folders_->fileName(folder)) +
                      folderTree_->fontMetrics().averageCharWidth() * 2;
    across->setValue(
        std::max(0, std::min(left - folderTree_->indentation(), right - folderTree_->viewport()->width())));
}

void PathBrowserWindow::OnVolumeChosen(int index) {
    const fs::path root = ToPath(volumeBox_->itemData(index).toString());
    if (root == browser_.volume()) return;
    browser_.ChooseVolume(root);
    ShowBrowserState();
}

void PathBrowserWindow::OnFolderChosen(const QModelIndex& index) {
    if (showing_ || !index.isValid()) return;
    const fs::path folder = ToPath(folders_->filePath(index));
    if (folder == browser_.folder()) return;
    // The click is still being handled: the tree must not move under the
    // pointer, or the highlight would land on another row.
    browser_.ChooseFolder(folder);
    ShowChosenFolder();
}

void PathBrowserWindow::OnFileChosen(const QModelIndex& index) {
    if (showing_ || !index.isValid()) return;
    browser_.ClickFile(files_->fileName(index).toStdString());
    ShowText();
}

void PathBrowserWindow::OnOk() {
    if (browser_.kind() == PathBrowserKind::Model) emit modelPathChosen(QString::fromStdString(browser_.text()));
    if (browser_.Accept()) close();
}

// Escape acts as "Cancel" does, so it does nothing while "Cancel" is disabled.
void PathBrowserWindow::reject() {
    if (cancelButton_->isEnabled()) close();
}

// Closing by the frame closes the dialog without storing anything, as
// "Cancel" does; while the start-up prompt waits for a path it does nothing,
// as Escape. The program's own close (the main window closing) always closes.
void PathBrowserWindow::closeEvent(QCloseEvent* event) {
    if (event->spontaneous() && !cancelButton_->isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace quorvel
