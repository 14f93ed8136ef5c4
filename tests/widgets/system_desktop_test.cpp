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
        folder.Write("opener", "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/given\"\n" + body + "\n");
        std::filesystem::permissions(folder.path() / "opener", std::filesystem::perms::owner_all);
        return QString::fromStdString((folder.path() / "opener").string());
    }

private slots:
    void the_openers_exit_status_decides() {
        struct Case {
            const char* script;
            bool opened;
        };
        for (const Case& c :
             {Case{"exit 0", true}, Case{"exit 3", false}, Case{"kill -9 $$", false}, Case{"sleep 1", true}}) {
            testing::TempProgramFolder folder;
            SystemDesktop desktop(Opener(folder, c.script), 300ms);
            std::optional<bool> outcome;
            int reports = 0;
            desktop.OpenFile(folder.path() / "tutorials.htm", [&](bool opened) {
                outcome = opened;
                ++reports;
            });
            QVERIFY2(!outcome, "the program does not wait for the opener");
            QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 5000);
            QCOMPARE(*outcome, c.opened);
            QCOMPARE(folder.Read("given"), (folder.path() / "tutorials.htm").string());
            // The opener's own end, after the patience, changes nothing.
            QTest::qWait(std::string(c.script).starts_with("sleep") ? 1200 : 50);
            QCOMPARE(reports, 1);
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
