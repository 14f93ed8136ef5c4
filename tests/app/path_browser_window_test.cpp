/*
 * Drives the Qt PathBrowserWindow as a user would, through its named child controls, and checks
 * what it shows and what it stores. Qt Test runs init before each private slot and cleanup after
 * it. So every test gets a new temporary program folder, a reset MessageRecorder and a new
 * AppState, with HOME pointing at that folder. Open shows a window and returns a QPointer that
 * turns null once the window deletes itself, which is how the tests see OK, Cancel or a frame
 * close end the dialog. Windows still open at the end of a test are deleted by hand.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTreeView>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "app/path_browser_window.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "core/text_file.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace quorvel {

class PathBrowserWindowTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so init can build new ones for each test and cleanup can drop them in a
    // fixed order.
    std::unique_ptr<testing::TempProgramFolder> folder;
    testing::MessageRecorder messages;
    std::unique_ptr<AppState> state;
    // HOME as it was before init, which cleanup puts back.
    QByteArray oldHome;

    QString Folder() const { return QString::fromStdString(folder->path().string()); }
    bool IniWritten() const { return fs::exists(folder->path() / "quorvel.ini"); }
    // Lines are counted from zero, so index 6 is the seventh line of quorvel.ini.
    std::string IniLine(std::size_t index) const { return ReadTextLines(folder->path() / "quorvel.ini")->at(index); }

    QPointer<PathBrowserWindow> Open(PathBrowserWindow::Kind kind, VolumeCheck canRead = CanListFolder) {
        // The window has no parent, so nothing else owns it. Its volumes are "/" and the program
        // folder, and canRead decides which of them count as readable.
        auto* window = new PathBrowserWindow(kind, *state, nullptr, std::move(canRead), {"/", folder->path()});
        window->show();
        // qFatal ends the whole run, so a window that never appears cannot leave later checks to
        // fail on it.
        if (!QTest::qWaitForWindowExposed(window)) qFatal("window not shown");
        return window;
    }
    template <typename T>
    static T* Control(QWidget* window, const char* name) {
        // Looks the control up by object name. qFatal stops the run when it is missing, so no test
        // goes on with a null pointer.
        T* control = window->findChild<T*>(name);
        if (!control) qFatal("no control %s", name);
        return control;
    }
    // What the window manager sends when the close button of the frame is clicked.
    static void CloseByFrame(QWidget* window) {
        QCloseEvent close;
        // Marking the event spontaneous makes it look like it came from the window system rather
        // than from close(). Sending it to the QWindow handle rather than to the widget follows
        // the route a frame click takes.
        QSpontaneKeyEvent::setSpontaneous(&close);
        QApplication::instance()->notify(window->windowHandle(), &close);
    }
    static QString Text1(QWidget* window) { return Control<QLineEdit>(window, "Text1")->text(); }
    static void Click(QWidget* window, const char* button) {
        QTest::mouseClick(Control<QPushButton>(window, button), Qt::LeftButton);
    }
    // The index comes from the tree's own QFileSystemModel, so the path must be one that model can
    // resolve. The window reacts to the new current index as it would to a click.
    static void ChooseFolder(QWidget* window, const fs::path& path) {
        auto* dir1 = Control<QTreeView>(window, "Dir1");
        auto* model = static_cast<QFileSystemModel*>(dir1->model());
        dir1->setCurrentIndex(model->index(QString::fromStdString(path.string())));
    }

private slots:
    void init() {
        folder = std::make_unique<testing::TempProgramFolder>();
        // The recorder is reset before the new AppState is built around it.
        messages = {};
        state = std::make_unique<AppState>(messages);
        state->programFolder = folder->path();
        oldHome = qgetenv("HOME");
        // HOME points at the program folder, so DefaultModelPath lies inside it.
        qputenv("HOME", Folder().toUtf8());
    }
    void cleanup() {
        qputenv("HOME", oldHome);
        // The state goes before the folder it names.
        state.reset();
        folder.reset();
    }

    void fsdsDialogOkStoresTheProgramFolder() {
        auto window = Open(PathBrowserWindow::Kind::Fsds);
        // The FSDS dialog is non-modal. It opens on the program folder as both its text and its
        // volume, with File1 disabled, Cancel enabled and the captions checked word for word.
        QCOMPARE(window->objectName(), QString("FSDS_browser"));
        QCOMPARE(window->windowTitle(), QString("Set FSDS Path"));
        QVERIFY(!window->isModal());
        QCOMPARE(Text1(window), Folder());
        QCOMPARE(Control<QComboBox>(window, "Drive1")->currentData().toString(), Folder());
        QVERIFY(!Control<QListView>(window, "File1")->isEnabled());
        QVERIFY(Control<QPushButton>(window, "Cancel_Button")->isEnabled());
        QCOMPARE(Control<QPushButton>(window, "OK_Button")->text(), QString("&OK"));
        QCOMPARE(Control<QPushButton>(window, "Cancel_Button")->text(), QString("&Cancel"));
        QVERIFY(!window->findChildren<QLabel*>().isEmpty());
        QCOMPARE(window->findChildren<QLabel*>().first()->text(), QString("Selected File Path"));

        // OK closes the window and stores the folder in the settings and in quorvel.ini.
        // QTRY_VERIFY keeps processing events until the window is gone, since that need not happen
        // within the click.
        Click(window, "OK_Button");
        QTRY_VERIFY(window.isNull());
        QCOMPARE(state->settings.fsdsPath, folder->path().string());
        QCOMPARE(IniLine(6), ".FSDSPATH            " + folder->path().string());
    }

    void pathPromptDisablesCancelUntilOk() {
        state->pathPromptPending = true;
        auto window = Open(PathBrowserWindow::Kind::Fsds);
        QVERIFY(!Control<QPushButton>(window, "Cancel_Button")->isEnabled());
        // While the prompt is pending, Escape does not close the dialog. The short wait gives any
        // close it started time to happen before the check.
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::qWait(50);
        QVERIFY(!window.isNull() && window->isVisible());

        Click(window, "OK_Button");
        QTRY_VERIFY(window.isNull());
        QVERIFY(!state->pathPromptPending);
        // Once OK has cleared the prompt, a new FSDS window has Cancel back. It is deleted by hand
        // because nothing closes it.
        auto again = Open(PathBrowserWindow::Kind::Fsds);
        QVERIFY(Control<QPushButton>(again, "Cancel_Button")->isEnabled());
        delete again;
    }

    void theFrameCannotDodgeThePathPrompt() {
        state->pathPromptPending = true;
        auto window = Open(PathBrowserWindow::Kind::Fsds);
        // A frame close is refused while the prompt is pending: the window stays, the prompt stays
        // and nothing is written.
        CloseByFrame(window);
        QTest::qWait(50);
        QVERIFY(!window.isNull() && window->isVisible());
        QVERIFY(state->pathPromptPending);
        QVERIFY(!IniWritten());
        delete window;

        state->pathPromptPending = false;
        // Without a pending prompt, a frame close ends either dialog and writes no settings.
        for (auto kind : {PathBrowserWindow::Kind::Fsds, PathBrowserWindow::Kind::Model}) {
            auto closable = Open(kind);
            CloseByFrame(closable);
            QTRY_VERIFY(closable.isNull());
        }
        QVERIFY(!IniWritten());
    }

    // A click on a row low in the tree highlights that folder, and the tree
    // stays where it was under the pointer.
    void aClickedFolderStaysHighlightedWhereItWasClicked() {
        // Sixty sibling folders, f00 to f59 from the zero-padded arg, make the tree taller than
        // its viewport. Starting in f30, in the middle, makes it scroll.
        for (int i = 0; i < 60; ++i)
            fs::create_directories(folder->path() / QString("f%1").arg(i, 2, 10, QChar('0')).toStdString());
        fs::create_directories(folder->path() / "f30" / "inside");
        state->programFolder = folder->path() / "f30";
        auto window = Open(PathBrowserWindow::Kind::Fsds);
        auto* dir1 = Control<QTreeView>(window, "Dir1");
        auto* model = static_cast<QFileSystemModel*>(dir1->model());
        const QModelIndex volume = model->index(Folder());
        // QFileSystemModel fills in its rows over time, so the test waits until all 60 are there.
        QTRY_COMPARE(model->rowCount(volume), 60);
        // The tree has filled in and scrolled to the starting folder once its scroll bar stays put
        // (a busy machine loads the folders late, and each one loaded may scroll the tree again).
        for (int last = -1, still = 0, tries = 0; still < 5 && tries < 100; ++tries) {
            QTest::qWait(100);
            const int now = dir1->verticalScrollBar()->value();
            still = now == last ? still + 1 : 0;
            last = now;
        }

        // The start folder's row gives the row height. Probing one row above the bottom of the
        // viewport picks a row that is low in view but still whole.
        const int rowHeight = dir1->visualRect(model->index(state->programFolder.string().c_str())).height();
        const QModelIndex low =
            dir1->indexAt(QPoint(dir1->viewport()->width() / 2, dir1->viewport()->height() - rowHeight));
        // The row must be a sibling of the start folder and not the current one, so that the click
        // really changes the choice.
        QVERIFY(low.isValid() && low.parent() == volume);
        QVERIFY(low != dir1->currentIndex());
        // The scroll position is taken before the click so the test can show that the click does
        // not scroll the tree.
        const int scrolled = dir1->verticalScrollBar()->value();
        const QString chosen = model->filePath(low);

        // After the click, the row is current and alone in the selection, the tree has not moved,
        // Text1 holds the row's path and File1 lists that folder.
        QTest::mouseClick(dir1->viewport(), Qt::LeftButton, {}, dir1->visualRect(low).center());
        QTest::qWait(200);
        QCOMPARE(model->filePath(dir1->currentIndex()), chosen);
        QCOMPARE(dir1->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(model->filePath(dir1->selectionModel()->selectedRows().first()), chosen);
        QCOMPARE(dir1->verticalScrollBar()->value(), scrolled);
        QCOMPARE(Text1(window), chosen);
        auto* file1 = Control<QListView>(window, "File1");
        QCOMPARE(static_cast<QFileSystemModel*>(file1->model())->filePath(file1->rootIndex()), chosen);
        delete window;
    }

    void aLongPathShowsItsStartAndTheWholePathInTheTooltip() {
        // Two 80-character folder names make the path longer than the field can show.
        const fs::path deep = folder->path() / std::string(80, 'a') / std::string(80, 'b');
        fs::create_directories(deep);
        state->programFolder = deep;
        auto window = Open(PathBrowserWindow::Kind::Fsds);
        auto* text1 = Control<QLineEdit>(window, "Text1");
        QCOMPARE(text1->text(), QString::fromStdString(deep.string()));
        // The cursor at 0 shows the start of the path, and the tooltip holds all of it.
        QCOMPARE(text1->cursorPosition(), 0);
        QCOMPARE(text1->toolTip(), text1->text());
        text1->setFocus();
        // end(false) moves the cursor to the end without selecting, so the typed text is appended.
        // The tooltip then follows the edit.
        text1->end(false);
        QTest::keyClicks(text1, "/x");
        QCOMPARE(text1->toolTip(), QString::fromStdString(deep.string()) + "/x");
        delete window;
    }

    // A dialog starts large enough to browse in: the folders and the files
    // show several lines each and every caption is whole. It may grow.
    void theDialogsStartLargeEnoughToBrowseAndMayGrow() {
        for (auto kind : {PathBrowserWindow::Kind::Fsds, PathBrowserWindow::Kind::Model}) {
            auto window = Open(kind);
            for (const char* name : {"Dir1", "File1"}) {
                const auto* view = Control<QAbstractItemView>(window, name);
                // Each view must fit at least five lines of text and ten average characters.
                QVERIFY2(view->viewport()->height() >= 5 * view->fontMetrics().lineSpacing(), name);
                QVERIFY2(view->viewport()->width() >= 10 * view->fontMetrics().averageCharWidth(), name);
            }
            for (const char* name : {"Label1", "OK_Button", "Cancel_Button"}) {
                const auto* control = Control<QWidget>(window, name);
                // Each caption must be at least as wide as its size hint, so no text is cut, and
                // must lie wholly inside the window.
                QVERIFY2(control->width() >= control->sizeHint().width(), name);
                QVERIFY2(window->rect().contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size())), name);
            }
            // Different minimum and maximum sizes mean the window can be resized. A resize to 700
            // by 500 must take effect and widen Text1 past 600 pixels.
            QVERIFY(window->minimumSize() != window->maximumSize());
            window->resize(700, 500);
            QTRY_COMPARE(window->size(), QSize(700, 500));
            QVERIFY(Control<QLineEdit>(window, "Text1")->width() > 600);
            delete window;
        }
    }

    void cancelStoresNothing() {
        state->settings.fsdsPath = "/opt/FSDS";
        const std::string modelPath = state->settings.modelPath;
        for (auto kind : {PathBrowserWindow::Kind::Fsds, PathBrowserWindow::Kind::Model}) {
            auto window = Open(kind);
            // The path in Text1 is replaced before Cancel, for both kinds, and still neither
            // setting nor quorvel.ini changes.
            Control<QLineEdit>(window, "Text1")->clear();
            QTest::keyClicks(Control<QLineEdit>(window, "Text1"), "/somewhere/else");
            Click(window, "Cancel_Button");
            QTRY_VERIFY(window.isNull());
        }
        QCOMPARE(state->settings.fsdsPath, std::string("/opt/FSDS"));
        QCOMPARE(state->settings.modelPath, modelPath);
        QVERIFY(!IniWritten());
    }

    void aTypedPathIsStoredAsTyped() {
        auto window = Open(PathBrowserWindow::Kind::Fsds);
        auto* text1 = Control<QLineEdit>(window, "Text1");
        text1->clear();
        // Spaces around a typed path survive into the setting.
        QTest::keyClicks(text1, " /opt/My FSDS ");
        Click(window, "OK_Button");
        QTRY_VERIFY(window.isNull());
        QCOMPARE(state->settings.fsdsPath, std::string(" /opt/My FSDS "));
    }

    void modelDialogStartsInTheModelFolderWhenItExists() {
        // DefaultModelPath lies under HOME, so creating it makes the model dialog open there. Its
        // object name and title differ from those of the FSDS dialog.
        fs::create_directories(DefaultModelPath());
        auto window = Open(PathBrowserWindow::Kind::Model);
        QCOMPARE(window->objectName(), QString("Model_browser"));
        QCOMPARE(window->windowTitle(), QString("Set FS2000 Model Path"));
        QCOMPARE(Text1(window), QString::fromStdString(DefaultModelPath()));
        delete window;
    }

    void modelDialogChoosesAClickedFile() {
        fs::create_directories(folder->path() / "models");
        folder->Write("models/plane.mdl", "model");
        auto window = Open(PathBrowserWindow::Kind::Model);
        // The default model folder is not created here, so the dialog opens with an empty path.
        // File1 is enabled for the model kind.
        QCOMPARE(Text1(window), QString());
        QVERIFY(Control<QListView>(window, "File1")->isEnabled());
        QVERIFY(Control<QPushButton>(window, "Cancel_Button")->isEnabled());

        // Choosing the models folder puts its path in Text1. File1 fills in over time, hence the
        // wait for its single row.
        ChooseFolder(window, folder->path() / "models");
        const QString models = QString::fromStdString((folder->path() / "models").string());
        QCOMPARE(Text1(window), models);
        auto* file1 = Control<QListView>(window, "File1");
        QTRY_COMPARE(file1->model()->rowCount(file1->rootIndex()), 1);
        const QModelIndex plane = file1->model()->index(0, 0, file1->rootIndex());
        QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, file1->visualRect(plane).center());
        // A click on the file joins it to the folder with one separator.
        QCOMPARE(Text1(window), models + "/plane.mdl");

        // The spy is made before OK, while the window still exists. It must see modelPathChosen
        // exactly once, carrying the whole file path.
        QSignalSpy chosen(window.data(), &PathBrowserWindow::modelPathChosen);
        Click(window, "OK_Button");
        QTRY_VERIFY(window.isNull());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), models + "/plane.mdl");
        QCOMPARE(state->settings.modelPath, (models + "/plane.mdl").toStdString());
        QCOMPARE(IniLine(7), ".FS2KPATH            " + (models + "/plane.mdl").toStdString());
        // Storing the model path leaves fsdsPath empty.
        QCOMPARE(state->settings.fsdsPath, std::string());
    }

    void aVolumeThatCannotBeReadGoesBackToTheOpeningVolume() {
        // The check refuses "/" only.
        auto window = Open(PathBrowserWindow::Kind::Fsds, [](const fs::path& root) { return root != "/"; });
        auto* drive1 = Control<QComboBox>(window, "Drive1");
        // Drive1 lists the two volumes in the order given, so index 1 is the program folder's
        // volume, the one the dialog opens on.
        QCOMPARE(drive1->count(), 2);
        QCOMPARE(drive1->currentIndex(), 1);
        drive1->setFocus();
        // Key_Up moves to "/", which cannot be read. One "Drive Not Ready" message is shown, and
        // Drive1 goes back to index 1 with Text1 on the program folder.
        QTest::keyClick(drive1, Qt::Key_Up);
        QCOMPARE(messages.shown.size(), std::size_t{1});
        QVERIFY((messages.shown[0] == Message{"Drive Not Ready", "Drive Select Error", MessageIcon::None}));
        QCOMPARE(drive1->currentIndex(), 1);
        QCOMPARE(Text1(window), Folder());
        delete window;
    }

    void aReadableVolumeShowsItsRoot() {
        auto window = Open(PathBrowserWindow::Kind::Fsds);
        auto* drive1 = Control<QComboBox>(window, "Drive1");
        drive1->setFocus();
        // With CanListFolder, "/" is readable, so Drive1, Text1 and the tree's current folder all
        // move to "/" with no message.
        QTest::keyClick(drive1, Qt::Key_Up);
        QCOMPARE(drive1->currentData().toString(), QString("/"));
        QCOMPARE(Text1(window), QString("/"));
        auto* dir1 = Control<QTreeView>(window, "Dir1");
        QCOMPARE(static_cast<QFileSystemModel*>(dir1->model())->filePath(dir1->currentIndex()), QString("/"));
        QVERIFY(messages.shown.empty());
        delete window;
    }
};

}  // namespace quorvel

// QTEST_MAIN builds the QApplication and runs every private slot. The .moc include supplies the
// meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(quorvel::PathBrowserWindowTest)
#include "path_browser_window_test.moc"
