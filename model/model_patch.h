#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/encodings.h"
#include "core/file_failure.h"
#include "core/messages.h"

namespace quorvel {

// One 16-bit word of a model patch: written low byte first at a byte offset counted from 0.
struct PatchWord {
    std::uint64_t offset = 0;
    WordBytes word;

    bool operator==(const PatchWord&) const = default;
};

// A word as the model file held it before the patch and as the patch left it.
struct WordChange {
    std::uint64_t offset = 0;
    WordBytes before;
    WordBytes after;

    bool operator==(const WordChange&) const = default;
};

inline const Message kModelPathErrorMessage{"Unable to find Model file. Please set path for Model.", "Model Path Error",
                                            MessageIcon::Warning};
inline const Message kSpecialPatchedMessage{"Your Model has been modified for the selected variable",
                                            "Model Modification Complete", MessageIcon::Information};
inline const Message kTravelsPatchedMessage{"Your model travels have been modified as specified !!", "Modify Travel",
                                            MessageIcon::Information};

// The place in the model file that supplies the special variable an SDL tests as 0060.
inline constexpr std::uint64_t kSpecialVariableOffset = 1204;

enum class TravelSurface { Rudder, Elevator, Ailerons, Flaps, Spoilers, LandingGear, Props };
enum class Travel { Degrees90, Degrees45, Degrees22, Degrees11 };
enum class PropSpeed { Quarter, Half, Normal, Twice };

// The special variable's word at its offset. The variable is a hexadecimal
// word text; anything else throws FatalError.
std::vector<PatchWord> SpecialVariablePatch(std::string_view variable);
// The words that set a surface's travel, in the order of their offsets. The
// travel does not matter for the props, the prop speed only for them.
std::vector<PatchWord> TravelPatch(TravelSurface surface, Travel travel, PropSpeed speed);

// The end of the last word a patch writes: the least length a model file must have.
std::uint64_t PatchEnd(const std::vector<PatchWord>& words);

// Whether path can take a patch that writes up to byte length: a failure
// when it is missing, not a regular file or shorter.
WriteResult CheckModelFile(const std::filesystem::path& path, std::uint64_t length);

// The words of a patch as the model file held them and as the patch left
// them; unconfirmed, when the words are in the file but their sync or the
// close failed (FileFailure::replaced).
struct WrittenWords {
    std::vector<WordChange> changes;
    std::optional<FileFailure> unconfirmed;
};

// Writes the words into the model file in place: the file is opened for
// update, never created, truncated or lengthened, and is refused unless it
// already holds every offset written. All words are written or none, and
// they are synced to the disk. A failure when the file was refused or a
// write failed: nothing was changed then.
Result<WrittenWords> WriteModelWords(const std::filesystem::path& path, const std::vector<PatchWord>& words);

// What a patch did: the message to show, the words it wrote (also when
// their flush was not confirmed) and, when it did not succeed, why.
struct PatchReport {
    Message message;
    std::vector<WordChange> changes;
    std::optional<FileFailure> failure;

    bool patched() const { return !failure; }
};

// Writes the special variable into the model file. The file is checked
// before the variable, so a bad variable (FatalError) never meets a written byte.
// A patch names the file it changed, or the file too short for it, on the
// message's second line.
PatchReport PatchSpecialVariable(const std::filesystem::path& model, std::string_view variable);
PatchReport PatchTravels(const std::filesystem::path& model, TravelSurface surface, Travel travel, PropSpeed speed);

// "1230: E1 00 -> F9 01": the offset in decimal, then the word's bytes as
// they stand in the file, low byte first, before and after.
std::string DescribeChange(const WordChange& change);

}  // namespace quorvel
