#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/platform_files.h"
#include "core/settings.h"
#include "sdl/fsds/sdl_file_name.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using platform::NativeChar;

// An FSDS folder as quorvel.ini writes it (Windows-1252 bytes), the folder
// it names on this system, and SDLMacros and VarPresets.cfg joined to it.
struct FsdsPathCase {
    std::string written;
    std::basic_string<NativeChar> folder;
    std::basic_string<NativeChar> sdlMacros;
    std::basic_string<NativeChar> presets;
};

// On Windows: drive letters, UNC paths, either slash, a closing backslash,
// and names outside ASCII, among them those where Windows-1252 and Latin-1
// differ (0x80 is the euro sign, 0x8C the letter OE). On Linux the bytes are
// the name as they stand: a Windows path is one relative name there.
std::vector<FsdsPathCase> FsdsPathCases() {
#ifdef _WIN32
    return {
        {"C:\\Program Files\\FSDS2", L"C:\\Program Files\\FSDS2", L"C:\\Program Files\\FSDS2\\SDLMacros",
         L"C:\\Program Files\\FSDS2\\VarPresets.cfg"},
        {"C:\\Program Files\\FSDS2\\", L"C:\\Program Files\\FSDS2\\", L"C:\\Program Files\\FSDS2\\SDLMacros",
         L"C:\\Program Files\\FSDS2\\VarPresets.cfg"},
        {"\\\\server\\share\\FSDS2", L"\\\\server\\share\\FSDS2", L"\\\\server\\share\\FSDS2\\SDLMacros",
         L"\\\\server\\share\\FSDS2\\VarPresets.cfg"},
        {"D:/Sims/FSDS2", L"D:/Sims/FSDS2", L"D:/Sims/FSDS2\\SDLMacros", L"D:/Sims/FSDS2\\VarPresets.cfg"},
        {"C:\\Users\\Jos\xe9\\Mod\xe8les\\FSDS2", L"C:\\Users\\Jos\u00e9\\Mod\u00e8les\\FSDS2",
         L"C:\\Users\\Jos\u00e9\\Mod\u00e8les\\FSDS2\\SDLMacros",
         L"C:\\Users\\Jos\u00e9\\Mod\u00e8les\\FSDS2\\VarPresets.cfg"},
        {"E:\\\x80uro\\\x8cuvres", L"E:\\\u20acuro\\\u0152uvres", L"E:\\\u20acuro\\\u0152uvres\\SDLMacros",
         L"E:\\\u20acuro\\\u0152uvres\\VarPresets.cfg"},
    };
#else
    return {
        {"/home/me/.wine/drive_c/Program Files/FSDS2", "/home/me/.wine/drive_c/Program Files/FSDS2",
         "/home/me/.wine/drive_c/Program Files/FSDS2/SDLMacros",
         "/home/me/.wine/drive_c/Program Files/FSDS2/VarPresets.cfg"},
        {"/srv/FSDS2/", "/srv/FSDS2/", "/srv/FSDS2/SDLMacros", "/srv/FSDS2/VarPresets.cfg"},
        {"/home/me/Mod\xe8les/FSDS2", "/home/me/Mod\xe8les/FSDS2", "/home/me/Mod\xe8les/FSDS2/SDLMacros",
         "/home/me/Mod\xe8les/FSDS2/VarPresets.cfg"},
        {"/home/me/Mod\xc3\xa8les/FSDS2", "/home/me/Mod\xc3\xa8les/FSDS2", "/home/me/Mod\xc3\xa8les/FSDS2/SDLMacros",
         "/home/me/Mod\xc3\xa8les/FSDS2/VarPresets.cfg"},
        {"C:\\Program Files\\FSDS2", "C:\\Program Files\\FSDS2", "C:\\Program Files\\FSDS2/SDLMacros",
         "C:\\Program Files\\FSDS2/VarPresets.cfg"},
    };
#endif
}

// The path goes through quorvel.ini as Windows writes it (CR LF, the blanks
// the program pads with), and a message gives back the bytes it was read from.
TEST(FsdsPath, IniPathsBecomeThisSystemsPathsAndJoinSdlMacrosAndVarPresets) {
    testing::TempProgramFolder folder;
    testing::MessageRecorder messages;
    AppState state(messages);
    state.programFolder = folder.path();
    for (const FsdsPathCase& c : FsdsPathCases()) {
        SCOPED_TRACE(c.written);
        folder.Write("quorvel.ini", "[PATHS]\r\n.FSDSPATH            " + c.written +
                                        "  \r\n.FS2KPATH            x\r\n.SENDTOSDLFOLDER     YES\r\n"
                                        ".ADDTOVARPRESETS     YES\r\n.SURFACENAME s\r\n.LOADSURFACE NO\r\n"
                                        ".SURFACETYPE 1\r\n.MOTIONNAME m\r\n.LOADMOTION NO\r\n.MOTIONTYPE 1\r\n"
                                        ".GEARNAME g\r\n.LOADGEAR NO\r\n.WHEELNAME w\r\n.LOADWHEEL NO\r\n"
                                        ".SPECIALNAME p\r\n");
        ASSERT_EQ(ReadSettingsFile(state).status, SettingsFileStatus::Complete);
        ASSERT_EQ(state.settings.fsdsPath, c.written);
        EXPECT_EQ(FsdsFolder(state.settings.fsdsPath)->native(), c.folder);
        EXPECT_EQ(SdlMacrosFolder(state.settings.fsdsPath)->native(), c.sdlMacros);
        EXPECT_EQ(PresetsFile(state.settings.fsdsPath)->native(), c.presets);
        EXPECT_EQ(platform::TextOfPath(*FsdsFolder(state.settings.fsdsPath)), c.written);
    }
}

#ifdef _WIN32
// A name Windows-1252 cannot write is given as "?" in a message, never as
// bytes of another code.
TEST(FsdsPath, AMessageWritesACharacterWindows1252LacksAsAQuestionMark) {
    EXPECT_EQ(platform::TextOfPath(L"C:\\\u03a9mega\\\u00e8\\FSDS2"), "C:\\?mega\\\xe8\\FSDS2");
}
#endif

struct FileNameCase {
    const char* box;
    const char* completed;
};

TEST(SdlFileName, IsCompletedAsTheBuildWindowDoes) {
    const FileNameCase cases[] = {{"Default.sdl", "Default.sdl"},
                                  {"Bridge", "Bridge.sdl"},
                                  {"abc", "abc.sdl"},
                                  {"Plane.SDL", "Plane.SDL"},
                                  {"Plane.txt", "Plane.txt.sdl"},
                                  {".sdl", ".sdl.sdl"},
                                  {"  ab  ", "ab.sdl"},
                                  {" Plane.txt ", " Plane.txt .sdl"},
                                  {"Plane.sdl ", "Plane.sdl "},
                                  {"   ", "   .sdl"}};
    for (const auto& c : cases) EXPECT_EQ(CompleteSdlFileName(c.box), c.completed) << c.box;
}

TEST(SdlFileName, OnlyPlainNamesPass) {
    for (const char* good : {"Default.sdl", "My Plane.sdl", "..sdl", " .sdl", "a.b.sdl"}) {
        EXPECT_TRUE(IsPlainSdlFileName(good)) << good;
    }
    for (const std::string& bad : std::vector<std::string>{
             "", ".", "..", "a/b.sdl", "../x.sdl", "/etc/x.sdl", "a\\b.sdl", "..\\x.sdl", "C:x.sdl", "a:ff:SDL:0:0",
             std::string("a\nb.sdl"), std::string("a\rb.sdl"), std::string("a\0b", 3)}) {
        EXPECT_FALSE(IsPlainSdlFileName(bad)) << bad;
    }
}

}  // namespace
}  // namespace quorvel
