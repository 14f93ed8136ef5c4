// How long a window takes from the user's click to its list filled and
// painted, with a library of any size: the main window's picture zone (or
// menu item) that opens the window is clicked, and the clock stops at the
// first paint of the window's list once it holds every line it offers. A
// second row clicks a line of that list (the window copies its form both
// ways) and a third opens the window again after its Exit.
//   window_fill ENTRIES [RUNS]   (offscreen; prints the median of each row)
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/navigation.h"
#include "core/app_state.h"
#include "core/settings.h"

namespace {

namespace fs = std::filesystem;

// Conditions, specials and motions in [AIRCRAFT], conditions in [SCENERY],
// timers in [TIMERS]: every window finds something of its own to list.
void WriteLibrary(const fs::path& file, int entries) {
    std::ofstream out(file, std::ios::binary);
    const int aircraft = entries * 2 / 5;
    const int scenery = entries * 2 / 5;
    out << "; a large library\r\n[AIRCRAFT]\r\n";
    static const char* const kAircraft[] = {
        ":0BC8:Range:0:100",         ":0D0C:And:4:0",     "(Special):0BC0:SPECIALR:0:1", "(Special):0D0C:SPECIALA:8:0",
        "(Elevator):0:ELEVATOR:0:0", "(Gear):0:GEAR:0:0", "(Custom):0:CUSTOMH:0:0",      "(Wheel):0:WHEEL:0:0"};
    for (int i = 0; i < aircraft; ++i) {
        const std::string tail = kAircraft[i % 8];
        const auto colon = tail.find(':');
        out << "Air " << i << tail.substr(0, colon) << tail.substr(colon) << "\r\n";
    }
    out << "[SCENERY]\r\n";
    for (int i = 0; i < scenery; ++i)
        out << "Scenery " << i << (i % 2 ? ":028C:And:0004:0" : ":0BC8:Range:0:100") << "\r\n";
    out << "[TIMERS]\r\n";
    for (int i = aircraft + scenery; i < entries; ++i) out << "Timer " << i << "(Timer):FF:Range:60:100\r\n";
}

class QuietSink : public quorvel::MessageSink {
public:
    void Show(const quorvel::Message& message) override { std::cerr << "message: " << message.text << "\n"; }
    bool Ask(const quorvel::Message& question) override {
        std::cerr << "question: " << question.text << "\n";
        return true;
    }
};

// Notes how many lines the list of the watched window held when it painted last.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* list = qobject_cast<QListWidget*>(watched->parent());
        if (list && list->objectName() == "List1" && list->window()->objectName() == window)
            paintedRows = list->count();
        return false;
    }
    QString window;
    int paintedRows = -1;
};

// Events are handled until the list has painted holding rows lines.
bool WaitForFilledList(PaintWatch& watch, int rows) {
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 60000) {
        QApplication::processEvents();
        if (watch.paintedRows == rows) return true;
    }
    std::cerr << watch.window.toStdString() << ": the list was not filled\n";
    return false;
}

// How many of the first aircraft entries are of the two kinds from first on (of the eight above).
int OfKinds(int aircraft, int first) { return aircraft / 8 * 2 + std::clamp(aircraft % 8 - first, 0, 2); }

struct Opening {
    const char* row;
    const char* window;
    quorvel::ShellCommand command;
    const char* menuItem;  // when the window opens from the menu bar only
    int (*rows)(int entries);
};

const Opening kOpenings[] = {
    {"aircraft build", "BuildAirSDL", quorvel::ShellCommand::OpenBuildAirSdl, nullptr, [](int n) { return n; }},
    {"scenery build", "BuildSceSDL", quorvel::ShellCommand::OpenBuildSceSdl, nullptr,
     [](int n) { return n - n * 2 / 5; }},
    {"timer editor", "BuildTimSDL", quorvel::ShellCommand::OpenTimerEditor, nullptr,
     [](int n) { return n - n * 4 / 5; }},
    {"normal macro editor", "Normal_Macro", quorvel::ShellCommand::OpenNormalMacro, "mnu_norm_var",
     [](int n) { return OfKinds(n * 2 / 5, 0); }},
    {"special macro editor", "Special_macro", quorvel::ShellCommand::OpenSpecialMacro, "mnu_fs2000",
     [](int n) { return OfKinds(n * 2 / 5, 2); }},
};

QPoint ZoneCentre(const QWidget& picture, quorvel::ShellCommand command) {
    for (const quorvel::HotZone& zone : quorvel::HotZones()) {
        if (zone.command != command) continue;
        return QPointF((zone.left + zone.right) / 2 * picture.width() / quorvel::kPictureWidth,
                       (zone.top + zone.bottom) / 2 * picture.height() / quorvel::kPictureHeight)
            .toPoint();
    }
    return {};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One run: a fresh program over the folder, each window opened, picked in and reopened.
bool MeasureOnce(const fs::path& folder, int entries, std::vector<std::vector<double>>& times) {
    QuietSink sink;
    quorvel::AppState state(sink);
    state.programFolder = folder;
    quorvel::BuildLists buildLists(state);
    quorvel::MainWindow main(state, buildLists);
    main.StartUp();
    main.show();
    QApplication::processEvents();
    QWidget* picture = main.findChild<QWidget*>("Image1");
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    std::size_t row = 0;
    for (const Opening& opening : kOpenings) {
        const int rows = opening.rows(entries);
        const auto open = [&] {
            if (opening.menuItem) {
                main.findChild<QAction*>(opening.menuItem)->trigger();
            } else {
                const QPoint at = ZoneCentre(*picture, opening.command);
                QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(picture, &move);
                QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, at);
            }
        };
        QElapsedTimer clock;
        watch.window = opening.window;
        watch.paintedRows = -1;
        clock.start();
        open();
        if (!WaitForFilledList(watch, rows)) return false;
        times[row++].push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);

        QMainWindow* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == opening.window && top->isVisible()) window = qobject_cast<QMainWindow*>(top);
        }
        auto* list = window->findChild<QListWidget*>("List1");
        const QRect line = list->visualItemRect(list->item(1));
        clock.restart();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
        QApplication::processEvents();
        times[row++].push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);

        window->close();  // as Exit does
        QApplication::processEvents();
        main.activateWindow();
        QApplication::processEvents();
        watch.paintedRows = -1;
        clock.restart();
        open();
        if (!WaitForFilledList(watch, rows)) return false;
        times[row++].push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        window->close();
        QApplication::processEvents();
    }
    qApp->removeEventFilter(&watch);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int entries = argc >= 2 ? std::atoi(argv[1]) : 0;
    const int runs = argc >= 3 ? std::atoi(argv[2]) : 5;
    if (entries < 10 || runs < 1) {
        std::cerr << "usage: window_fill ENTRIES [RUNS]  (ENTRIES at least 10)\n";
        return 2;
    }
    QApplication application(argc, argv);
    const fs::path folder =
        fs::temp_directory_path() / ("window_fill." + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(folder / "FSDS" / "SDLMacros");
    std::ofstream(folder / "FSDS" / "VarPresets.cfg", std::ios::binary) << "[Presets]\r\nAirSDL My Plane.sdl:x\r\n";
    WriteLibrary(folder / "quorvel.cfg", entries);
    {
        QuietSink sink;
        quorvel::AppState settings(sink);
        settings.programFolder = folder;
        quorvel::ResetSettingsToDefaults(settings.settings);
        settings.settings.fsdsPath = (folder / "FSDS").string();
        quorvel::WriteSettings(settings);
    }

    std::vector<std::vector<double>> times(std::size(kOpenings) * 3);
    bool measured = true;
    for (int run = 0; run < runs && measured; ++run) measured = MeasureOnce(folder, entries, times);
    fs::remove_all(folder);
    if (!measured) return 1;
    std::cout << "window fill, " << entries << " entries, median of " << runs << " runs (ms):\n";
    std::size_t row = 0;
    for (const Opening& opening : kOpenings) {
        for (const char* what : {"open", "pick a line", "open again"}) {
            std::cout << "  " << opening.row << ", " << what << ": " << Median(times[row++]) << "\n";
        }
    }
    return 0;
}
