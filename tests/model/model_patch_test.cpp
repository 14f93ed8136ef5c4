/*
 * Tests the model patches, PatchTravels and PatchSpecialVariable. Each writes fixed byte words at
 * fixed offsets of a model file and returns a PatchReport holding a message, the word changes and,
 * on failure, the failure's details. Each test writes a synthetic model into a temporary folder,
 * runs a patch through a Patch callable and compares the file's bytes and the report with
 * expectations. A refusal before writing — missing path, not a regular file, too short, no
 * permission or bad hex — leaves the files as they were and creates none. Patching writes into the
 * existing file, and running the same patch again changes nothing more.
 */
#include "model/model_patch.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <filesystem>
#include <functional>

#include "core/fatal_error.h"
#include "core/platform_files.h"
#include "support/hex_bytes.h"
#include "support/message_recorder.h"
#include "support/model_file.h"
#include "support/no_permission_override.h"
#include "support/rewrite_faults.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing::HexBytes;
using testing::SyntheticModel;
using testing::TempProgramFolder;
using testing::WithBytes;

using Patch = std::function<PatchReport(const fs::path&)>;

// Binds surface, travel and speed so that each case holds its patch as one callable taking only
// the model path; the speed defaults to Normal.
Patch Travels(TravelSurface surface, Travel travel, PropSpeed speed = PropSpeed::Normal) {
    return [=](const fs::path& model) { return PatchTravels(model, surface, travel, speed); };
}

// The window's message with the model file and the cause of the refusal.
// "Unable to find Model file" for a file that is not there; each other cause on the first line.
Message Refused(const fs::path& model, const std::string& cause) {
    // Any cause other than "not found" means the path names something, so the message is the patch
    // error and says nothing was changed. A missing file gets the path error instead, with the
    // path and cause on its second line.
    if (cause != "not found") {
        return {"The model file could not be patched: " + model.string() + ": " + cause + "\nNothing was changed.",
                "Model File Error", MessageIcon::Warning};
    }
    return {"Unable to find Model file. Please set path for Model.\n" + model.string() + ": " + cause,
            "Model Path Error", MessageIcon::Warning};
}

Patch Special(std::string variable) {
    // The variable is captured by value because the callable is kept in a case table after this
    // function returns.
    return [variable](const fs::path& model) { return PatchSpecialVariable(model, variable); };
}

class ModelPatchTest : public ::testing::Test {
protected:
    fs::path Model() const { return folder.path() / "plane.mdl"; }
    void WriteModel(const std::string& bytes) const { folder.Write("plane.mdl", bytes); }
    std::string ReadModel() const { return folder.Read("plane.mdl"); }
    // Collects only the entry names, so a test can compare the folder's contents before and after
    // a patch.
    std::vector<fs::path> FolderContents() const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
        return names;
    }

    TempProgramFolder folder;
};

TEST_F(ModelPatchTest, EachPatchChangesExactlyItsBytesAndAgainChangesNothing) {
    struct Case {
        const char* what;
        Patch patch;
        std::vector<std::pair<std::size_t, std::string>> bytes;
        Message message;
    };
    // Special writes one word at 1204. The single-word travels go to 1230, 1242, 1272 and 1344,
    // Elevator and Landing Gear write four bytes at 1218 and 1260, and Props writes three words at
    // 1366, 1394 and 1398. The variable's two bytes appear in reverse order of its text, and a
    // two-digit variable is padded with a zero byte.
    const Case cases[] = {
        {"Rudder 45", Travels(TravelSurface::Rudder, Travel::Degrees45), {{1230, "F9 01"}}, kTravelsPatchedMessage},
        {"Ailerons 90", Travels(TravelSurface::Ailerons, Travel::Degrees90), {{1242, "E1 00"}}, kTravelsPatchedMessage},
        {"Flaps 22", Travels(TravelSurface::Flaps, Travel::Degrees22), {{1272, "F9 02"}}, kTravelsPatchedMessage},
        {"Spoilers 11", Travels(TravelSurface::Spoilers, Travel::Degrees11), {{1344, "F9 03"}}, kTravelsPatchedMessage},
        {"Elevator 90",
         Travels(TravelSurface::Elevator, Travel::Degrees90),
         {{1218, "C1 E1 00 66"}},
         kTravelsPatchedMessage},
        {"Elevator 11",
         Travels(TravelSurface::Elevator, Travel::Degrees11),
         {{1218, "C1 F9 03 66"}},
         kTravelsPatchedMessage},
        {"Landing Gear 22",
         Travels(TravelSurface::LandingGear, Travel::Degrees22),
         {{1260, "C1 F9 02 66"}},
         kTravelsPatchedMessage},
        {"Landing Gear 11",
         Travels(TravelSurface::LandingGear, Travel::Degrees11),
         {{1260, "C1 F9 03 66"}},
         kTravelsPatchedMessage},
        {"Props 2 X",
         Travels(TravelSurface::Props, Travel::Degrees90, PropSpeed::Twice),
         {{1366, "E1 01"}, {1394, "01 66"}, {1398, "FF FF"}},
         kTravelsPatchedMessage},
        {"Props 1 X",
         Travels(TravelSurface::Props, Travel::Degrees11, PropSpeed::Normal),
         {{1366, "E1 00"}, {1394, "00 66"}, {1398, "FF FF"}},
         kTravelsPatchedMessage},
        {"Props 1/2 X, whatever the travel",
         Travels(TravelSurface::Props, Travel::Degrees22, PropSpeed::Half),
         {{1366, "E9 01"}, {1394, "01 66"}, {1398, "FF 7F"}},
         kTravelsPatchedMessage},
        {"Props 1/4 X",
         Travels(TravelSurface::Props, Travel::Degrees45, PropSpeed::Quarter),
         {{1366, "E9 02"}, {1394, "02 66"}, {1398, "FF 3F"}},
         kTravelsPatchedMessage},
        {"special 0D0C", Special("0D0C"), {{1204, "0C 0D"}}, kSpecialPatchedMessage},
        {"special 60, widened", Special("60"), {{1204, "60 00"}}, kSpecialPatchedMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteModel(SyntheticModel());
        const std::string expected = WithBytes(SyntheticModel(), c.bytes);
        // The second run works on the already patched file and must report success again while
        // leaving the bytes as the first run did.
        for (int time = 1; time <= 2; ++time) {
            const PatchReport report = c.patch(Model());
            EXPECT_EQ(report.message, testing::PatchedIn(c.message, Model()));
            EXPECT_EQ(HexBytes(ReadModel()), HexBytes(expected)) << "time " << time;
        }
    }
}

TEST_F(ModelPatchTest, ReportsEachWordAsItWasAndBecame) {
    // The file already holds the Landing Gear 22 bytes, so patching to 11 changes only the second
    // word.
    WriteModel(WithBytes(SyntheticModel(), {{1260, "C1 F9 02 66"}}));
    const PatchReport report = PatchTravels(Model(), TravelSurface::LandingGear, Travel::Degrees11, PropSpeed::Normal);
    std::vector<std::string> lines;
    for (const WordChange& change : report.changes) lines.push_back(DescribeChange(change));
    // Every word in the patched range is reported, even one whose bytes stay the same, with its
    // offset and its bytes before and after.
    EXPECT_EQ(lines, (std::vector<std::string>{"1260: C1 F9 -> C1 F9", "1262: 02 66 -> 03 66"}));
}

TEST_F(ModelPatchTest, WritesInPlaceSoTheFileKeepsItsIdentityAndPermissions) {
    WriteModel(SyntheticModel());
    // Uncommon permissions make any change of mode during the patch visible.
    fs::permissions(Model(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::perms perms = fs::status(Model()).permissions();
    // A descriptor opened before the patch must still refer to the same file afterwards, which
    // holds only if the bytes went into the existing file and no new file took its name.
    const int before = platform::OpenToRead(Model());
    ASSERT_GE(before, 0);
    EXPECT_TRUE(PatchSpecialVariable(Model(), "0D0C").patched());
    EXPECT_TRUE(platform::SameFile(before, Model()));
    platform::Close(before);
    EXPECT_EQ(fs::status(Model()).permissions(), perms);
}

TEST_F(ModelPatchTest, ARefusedPatchLeavesEveryFileAsItWasAndCreatesNothing) {
    struct Case {
        const char* what;
        std::size_t size;
        Patch patch;
        bool patched;
        std::string cause = "";
    };
    // Size limits traced: the Special word at 1204 ends at byte 1206, so 1205 bytes are refused
    // and 1206 accepted. Props ends at 1398+2 = 1400, so 1399 bytes are refused even though the
    // word at 1366 would fit. Landing Gear's four bytes at 1260 end at 1264, and Rudder's word at
    // 1230 ends at 1232.
    const Case cases[] = {
        {"special, 1205 bytes", 1205, Special("0D0C"), false,
         "The model file holds 1205 bytes, but the patch writes up to byte 1206"},
        {"special, 1206 bytes", 1206, Special("0D0C"), true},
        {"Props, 1399 bytes: not even the word at 1366", 1399,
         Travels(TravelSurface::Props, Travel::Degrees90, PropSpeed::Half), false,
         "The model file holds 1399 bytes, but the patch writes up to byte 1400"},
        {"Props, 1400 bytes", 1400, Travels(TravelSurface::Props, Travel::Degrees90, PropSpeed::Half), true},
        {"Landing Gear, one byte short of its second word", 1263,
         Travels(TravelSurface::LandingGear, Travel::Degrees45), false,
         "The model file holds 1263 bytes, but the patch writes up to byte 1264"},
        {"Rudder, empty file", 0, Travels(TravelSurface::Rudder, Travel::Degrees45), false,
         "The model file holds 0 bytes, but the patch writes up to byte 1232"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteModel(SyntheticModel(c.size));
        const PatchReport report = c.patch(Model());
        EXPECT_EQ(report.patched(), c.patched);
        if (c.patched) {
            // An accepted patch keeps the file's size.
            EXPECT_EQ(ReadModel().size(), c.size);
        } else {
            EXPECT_EQ(report.message, (Message{c.cause + ". Nothing was changed.\n" + Model().string(),
                                               "Model File Too Short", MessageIcon::Warning}));
            EXPECT_TRUE(report.changes.empty());
            // A refused patch writes nothing at all, not even the words that would have fitted.
            EXPECT_EQ(ReadModel(), SyntheticModel(c.size));
        }
    }
}

TEST_F(ModelPatchTest, APathThatIsNoRegularFileIsRefusedAndNothingIsCreated) {
    // The directory is a path that exists but is not a regular file; it must still be empty
    // afterwards.
    fs::create_directory(folder.path() / "AIRCRAFT");
    std::vector<std::pair<fs::path, const char*>> cases = {
        {folder.path() / "missing.mdl", "not found"},
        {folder.path() / "AIRCRAFT", "not a regular file"},
        {fs::path(), "not found"},
    };
#ifndef _WIN32  // Windows has no FIFOs or device nodes to make.
    ASSERT_EQ(mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(mknod((folder.path() / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0) << "needs root";
    // A symlink whose target is the device node is refused with the same cause as the device
    // itself.
    fs::create_symlink(folder.path() / "device", folder.path() / "linked.mdl");
    cases.push_back({folder.path() / "pipe", "not a regular file"});
    cases.push_back({folder.path() / "linked.mdl", "not a regular file"});
#endif
    // The contents are listed after the special files exist, so only entries created by the
    // patches could differ.
    const std::vector<fs::path> before = FolderContents();
    for (const auto& [path, cause] : cases) {
        SCOPED_TRACE(path.string());
        // Both patch functions run the same path checks and give the same message.
        EXPECT_EQ(PatchSpecialVariable(path, "0D0C").message, Refused(path, cause));
        EXPECT_EQ(PatchTravels(path, TravelSurface::Props, Travel::Degrees90, PropSpeed::Quarter).message,
                  Refused(path, cause));
    }
    EXPECT_EQ(FolderContents(), before);
    EXPECT_TRUE(fs::is_empty(folder.path() / "AIRCRAFT"));
}

TEST_F(ModelPatchTest, AVariableThatIsNotHexEndsTheProgramBeforeAnyByteIsWritten) {
    WriteModel(SyntheticModel());
    try {
        // "0G60" is not hex; the fatal error comes before any byte is written, so the model stays
        // byte for byte the same.
        PatchSpecialVariable(Model(), "0G60");
        FAIL() << "no fatal error";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), (Message{"One of the numbers in the quorvel.cfg file is not in hex format",
                                            "File Error", MessageIcon::Warning}));
    }
    EXPECT_EQ(ReadModel(), SyntheticModel());
    // The model file is looked at first: a missing one is the path error, whatever the variable.
    EXPECT_EQ(PatchSpecialVariable(folder.path() / "missing.mdl", "0G60").message,
              Refused(folder.path() / "missing.mdl", "not found"));
}

TEST_F(ModelPatchTest, AReadOnlyFileIsRefusedUnchanged) {
    WriteModel(SyntheticModel());
    fs::permissions(Model(), fs::perms::owner_read);
    // Held during the patch so that the owner-read-only mode leads to the "no permission" refusal.
    const testing::NoPermissionOverride asAUser;
    EXPECT_EQ(PatchTravels(Model(), TravelSurface::Rudder, Travel::Degrees45, PropSpeed::Normal).message,
              Refused(Model(), "no permission"));
    EXPECT_EQ(ReadModel(), SyntheticModel());
}

// The report keeps the failure its message was made from: the step, the
// system's error and whether the words are in the file all the same.
TEST_F(ModelPatchTest, AFailedPatchCarriesItsFailure) {
    struct Case {
        const char* what;
        std::size_t size;
        fs::perms mode;
        std::optional<RewriteCalls> calls;
        FileOperation operation;
        int error;
        std::string cause;
        bool replaced;
    };
    const fs::perms writable = fs::perms::owner_read | fs::perms::owner_write;
    // Three failing steps are covered. A 100-byte file fails the size check with no system error,
    // and a read-only file fails its write with EACCES. An fsync stub that sets EIO fails the
    // flush after the word was written, so only that case reports replaced and one change.
    const Case cases[] = {
        {"too short", 100, writable, std::nullopt, FileOperation::Write, 0,
         "too short: 100 bytes, the patch writes up to byte 1232", false},
        {"read-only", 2048, fs::perms::owner_read, std::nullopt, FileOperation::Write, EACCES, "no permission", false},
        {"sync fails", 2048, writable, testing::CallsWith([](RewriteCalls& c) {
             c.fsync = [](int /*fd*/) {
                 errno = EIO;
                 return -1;
             };
         }),
         FileOperation::Flush, EIO, "disk error", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteModel(SyntheticModel(c.size));
        fs::permissions(Model(), c.mode);
        PatchReport report;
        {
            const testing::NoPermissionOverride asAUser;
            const std::optional<RewriteCallsOverride> fault =
                c.calls ? std::optional<RewriteCallsOverride>(std::in_place, *c.calls) : std::nullopt;
            report = PatchTravels(Model(), TravelSurface::Rudder, Travel::Degrees45, PropSpeed::Normal);
        }
        // Write permission is given back so that the next case's WriteModel can overwrite the
        // file.
        fs::permissions(Model(), writable);
        ASSERT_TRUE(report.failure);
        EXPECT_FALSE(report.patched());
        EXPECT_EQ(report.failure->file, Model());
        EXPECT_EQ(report.failure->operation, c.operation);
        EXPECT_EQ(report.failure->error, c.error);
        EXPECT_EQ(report.failure->cause, c.cause);
        EXPECT_EQ(report.failure->replaced, c.replaced);
        // Rudder 45 changes one word, so a failure after the words were written carries exactly
        // one change.
        EXPECT_EQ(report.changes.size(), c.replaced ? 1U : 0U);
    }
    // A missing file is marked as missing in the failure, distinct from the other causes.
    const PatchReport missing = PatchSpecialVariable(folder.path() / "missing.mdl", "0D0C");
    ASSERT_TRUE(missing.failure);
    EXPECT_TRUE(missing.failure->missing());
}

}  // namespace
}  // namespace quorvel
