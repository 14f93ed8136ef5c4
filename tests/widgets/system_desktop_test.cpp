/*
 * Tests SystemDesktop against a generated shell-script opener whose exit status each case chooses.
 * The script writes its first argument into "given" beside itself, so each test can read back what
 * it was handed. The tests check that OpenFile and OpenAddress return before the opener ends,
 * report exactly once through the callback, and pass the path or address unchanged.
 */
#include "widgets/system_desktop.h"

#include <QtTest>
#include <filesystem>
#include <optional>

#include "support/temp_folder.h"

namespace quorvel {

using namespace std::chrono_literals;

class SystemDesktopTest : public QObject {
    Q_OBJECT

private:
    // An opener that notes what it was given, then does as the script says.
    static QString Opener(const testing::TempProgramFolder& folder, const std::string& body) {
        // printf with '%s' writes $1 with no newline added, so the file compares equal to the path
        // exactly.
        folder.Write("opener", "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/given\"\n" + body + "\n");
        // owner_all makes the script executable for the owner and clears every other permission
        // bit.
        std::filesystem::permissions(folder.path() / "opener", std::filesystem::perms::owner_all);
        return QString::fromStdString((folder.path() / "opener").string());
    }

private slots:
    void the_openers_exit_status_decides() {
        struct Case {
            const char* script;
            std::chrono::milliseconds patience;
            bool opened;
        };
        // A viewer that keeps the opener busy past the patience counts as opened;
        // its later failure changes nothing.
        for (const Case& c : {Case{"exit 0", 20s, true}, Case{"exit 3", 20s, false}, Case{"kill -9 $$", 20s, false},
                              Case{"sleep 1; exit 3", 300ms, true}}) {
            // A fresh folder for each case, so a "given" file left by an earlier case cannot be
            // read.
            testing::TempProgramFolder folder;
            SystemDesktop desktop(Opener(folder, c.script), c.patience);
            std::optional<bool> outcome;
            int reports = 0;
            desktop.OpenFile(folder.path() / "tutorials.htm", [&](bool opened) {
                outcome = opened;
                ++reports;
            });
            // An outcome still empty straight after the call shows the callback is not called
            // synchronously.
            QVERIFY2(!outcome, "the program does not wait for the opener");
            QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 15000);
            QCOMPARE(*outcome, c.opened);
            // In the 300 ms case the script still sleeps about a second after reporting opened;
            // 1.5 s lets it exit with 3, and reports staying 1 shows that later exit is ignored.
            QTest::qWait(c.patience < 1s ? 1500 : 100);  // the lingering opener ends meanwhile
            QCOMPARE(reports, 1);
            QCOMPARE(folder.Read("given"), (folder.path() / "tutorials.htm").string());
        }
    }

    void an_address_goes_to_the_opener_as_it_is() {
        testing::TempProgramFolder folder;
        SystemDesktop desktop(Opener(folder, "exit 0"));
        std::optional<bool> outcome;
        desktop.OpenAddress("mailto:quorvel@example.org", [&](bool opened) { outcome = opened; });
        QTRY_VERIFY(outcome.has_value());
        QVERIFY(*outcome);
        QCOMPARE(folder.Read("given"), std::string("mailto:quorvel@example.org"));
    }

    void a_missing_opener_refuses() {
        testing::TempProgramFolder folder;
        // The opener file does not exist, so it cannot start; the refusal arrives through the
        // callback as false.
        SystemDesktop desktop(QString::fromStdString((folder.path() / "no-such-opener").string()));
        std::optional<bool> outcome;
        desktop.OpenFile(folder.path() / "tutorials.htm", [&](bool opened) { outcome = opened; });
        QTRY_VERIFY(outcome.has_value());
        QVERIFY(!*outcome);
    }
};

}  // namespace quorvel

QTEST_MAIN(quorvel::SystemDesktopTest)
#include "system_desktop_test.moc"
