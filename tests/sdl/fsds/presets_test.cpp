#include "sdl/fsds/presets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sdl/fsds/sdl_file_name.h"
#include "support/failure_of.h"
#include "support/rewrite_faults.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing::FailureOf;

// Reading the names and unregistering one give the failure of VarPresets.cfg, not only that they failed.
TEST(Presets, AFailureNamesThePresetsFileAndWhy) {
    testing::TempProgramFolder folder;
    const fs::path presets = folder.path() / kPresetsFileName;

    const FileFailure noPath = FailureOf(ReadRegisteredSdlNames("", SdlKind::Aircraft));
    EXPECT_TRUE(noPath.file.empty());
    EXPECT_EQ(noPath.cause, kNoFsdsPath);

    for (const FileFailure& missing : {FailureOf(ReadRegisteredSdlNames(folder.path().string(), SdlKind::Aircraft)),
                                       FailureOf(UnregisterSdlPreset(folder.path(), folder.path(), "AIR_Cub.sdl"))}) {
        EXPECT_EQ(missing.file, presets);
        EXPECT_EQ(missing.operation, FileOperation::Read);
        EXPECT_TRUE(missing.missing());
    }
    EXPECT_FALSE(fs::exists(presets));

    // The registration is gone, but the flush of the new file is not confirmed: that is no plain success.
    folder.Write(kPresetsFileName, "[SDL Files]\r\nAIR_Cub.sdl:ff:SDL:0:0\r\nAIR_Two.sdl:ff:SDL:0:0\r\n");
    {
        const RewriteCallsOverride fault(testing::FaultAfterRename());
        const FileFailure unconfirmed = FailureOf(UnregisterSdlPreset(folder.path(), folder.path(), "AIR_Cub.sdl"));
        EXPECT_TRUE(unconfirmed.replaced);
        EXPECT_EQ(unconfirmed.cause, "disk error");
    }
    EXPECT_EQ(*ReadRegisteredSdlNames(folder.path().string(), SdlKind::Aircraft), std::vector<std::string>{"Two.sdl"});
}

}  // namespace
}  // namespace quorvel
