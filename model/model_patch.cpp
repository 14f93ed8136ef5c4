/*
 * Patches a model file in place with 16-bit words at fixed byte offsets: the special variable's
 * word, or the travel words of one surface. TravelPatch and SpecialVariablePatch turn a choice
 * into words; PatchSpecialVariable and PatchTravels first report a file too short, then
 * WriteModelWords checks the open file, reads the span from the first word to the end of the last,
 * writes a patched copy of it whole, syncs and closes. A write that fails puts the read bytes
 * back. Each outcome becomes a PatchReport: a message, the words before and after, and any
 * failure.
 */
#include "model/model_patch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "core/platform_files.h"
#include "core/text_file.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// The travel words of the surfaces whose word follows the "Travel" option, by option.
constexpr std::array<const char*, 4> kSurfaceTravelWords = {"00E1", "01F9", "02F9", "03F9"};
// Elevator and landing gear: two words each, by option.
constexpr std::array<const char*, 4> kHingeFirstWords = {"E1C1", "F9C1", "F9C1", "F9C1"};
// All three tables are indexed by the Travel option, Degrees90 at 0 through Degrees11 at 3; for
// the elevator and landing gear the second word goes two bytes after the first.
constexpr std::array<const char*, 4> kHingeSecondWords = {"6600", "6601", "6602", "6603"};

// The three words a prop-speed patch writes, each field named by the byte offset it goes to.
struct PropWords {
    const char* at1366;
    const char* at1394;
    const char* at1398;
};

PropWords PropWordsOf(PropSpeed speed) {
    switch (speed) {
        case PropSpeed::Twice: return {"01E1", "6601", "FFFF"};
        case PropSpeed::Normal: return {"00E1", "6600", "FFFF"};
        case PropSpeed::Half: return {"01E9", "6601", "7FFF"};
        case PropSpeed::Quarter: return {"02E9", "6602", "3FFF"};
    }
    // A value outside the four enumerators gets Normal's words.
    return {"00E1", "6600", "FFFF"};
}

PatchWord Word(std::uint64_t offset, const char* hexWord) { return {offset, ParseHexWord(hexWord)}; }

// The byte offset of a surface's first travel word; a value outside the enumerators gives 0.
std::uint64_t SurfaceOffset(TravelSurface surface) {
    switch (surface) {
        case TravelSurface::Rudder: return 1230;
        case TravelSurface::Ailerons: return 1242;
        case TravelSurface::Flaps: return 1272;
        case TravelSurface::Spoilers: return 1344;
        case TravelSurface::Elevator: return 1218;
        case TravelSurface::LandingGear: return 1260;
        case TravelSurface::Props: return 1366;
    }
    return 0;
}

// The byte at at is the low one, as Patched writes it; at + 1 must lie inside bytes.
WordBytes WordAt(const std::string& bytes, std::size_t at) {
    return {static_cast<std::uint8_t>(bytes[at + 1]), static_cast<std::uint8_t>(bytes[at])};
}

// A positional write may write fewer bytes than asked, so it loops; EINTR retries the same step,
// and any other negative or a zero result returns false with errno left for the caller.
bool WriteSpan(int fd, std::uint64_t offset, const std::string& span) {
    std::size_t done = 0;
    while (done < span.size()) {
        const ssize_t step = platform::WriteAt(fd, span.data() + done, span.size() - done, offset + done);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        done += static_cast<std::size_t>(step);
    }
    return true;
}

// A zero result means the file ended before the span was full, which returns false like an error.
bool ReadSpan(int fd, std::uint64_t offset, std::string& span) {
    std::size_t done = 0;
    while (done < span.size()) {
        const ssize_t step = platform::ReadAt(fd, span.data() + done, span.size() - done, offset + done);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        done += static_cast<std::size_t>(step);
    }
    return true;
}

// A Write failure whose cause is a text of its own rather than one made from an errno.
FileFailure Refused(const fs::path& model, std::string cause) {
    return {model, FileOperation::Write, 0, std::move(cause)};
}

// Passes when size is at least length: a patch ending at byte 1206 (word at 1204 plus 2) needs a
// file of 1206 bytes or more, and 1205 fails.
WriteResult CheckSize(const fs::path& model, std::uintmax_t size, std::uint64_t length) {
    if (size >= length) return {};
    return Refused(
        model, "too short: " + std::to_string(size) + " bytes, the patch writes up to byte " + std::to_string(length));
}

// The words patched into the span that begins at first.
std::vector<WordChange> Patched(std::string& span, std::uint64_t first, const std::vector<PatchWord>& words) {
    // Each word's before is taken from the span before it is overwritten, so two words at one
    // offset record the first's after as the second's before; every word must lie inside the span.
    std::vector<WordChange> changes;
    for (const PatchWord& word : words) {
        const std::size_t at = word.offset - first;
        changes.push_back({word.offset, WordAt(span, at), word.word});
        span[at] = static_cast<char>(word.word.low);
        span[at + 1] = static_cast<char>(word.word.high);
    }
    return changes;
}

// The words written into the open file, or why they are not.
Result<std::vector<WordChange>> WriteWords(const fs::path& model, int fd, const std::vector<PatchWord>& words) {
    const std::uint64_t end = PatchEnd(words);
    platform::FileInfo info;
    // The checks run again on the open descriptor, so they hold for the file actually opened, not
    // only for the path checked before.
    if (!platform::InfoOf(fd, info)) return FailureOfError(model, FileOperation::Read, errno);
    if (!info.regular) return Refused(model, "not a regular file");
    if (auto fits = CheckSize(model, info.size, end); !fits) return fits.failure();
    // One span from the first word to the end of the last, read, changed and
    // written back whole, so that the words go into the file together.
    std::uint64_t first = end;
    // Elevator words at 1218 and 1220 give first 1218 and end 1222, a 4-byte span; the prop words
    // at 1366, 1394 and 1398 give a 34-byte span whose bytes between the words go back unchanged.
    for (const PatchWord& word : words) first = std::min(first, word.offset);
    std::string before(end - first, '\0');
    // A failed or short read returns before any byte is written.
    if (!ReadSpan(fd, first, before)) return FailureOfError(model, FileOperation::Read, errno);
    std::string after = before;
    auto changes = Patched(after, first, words);
    if (!WriteSpan(fd, first, after)) {
        FileFailure failure = FailureOfError(model, FileOperation::Write, errno);
        // Part of the span may already be in the file, so the bytes as read are written back, its
        // result ignored; the failure was captured first, before this write can change errno.
        WriteSpan(fd, first, before);
        return failure;
    }
    return changes;
}

// The size of a regular model file too short for a patch that writes up to
// byte end; nothing for any other file.
std::optional<std::uintmax_t> ShortModelSize(const fs::path& model, std::uint64_t end) {
    platform::FileInfo info;
    // A missing or irregular file gives nothing here, so that CheckModelFile or WriteModelWords
    // reports it instead.
    if (!platform::InfoOf(model, info) || !info.regular) return std::nullopt;
    return info.size < end ? std::optional(info.size) : std::nullopt;
}

Message TooShortMessage(const fs::path& model, std::uintmax_t size, std::uint64_t end) {
    return {"The model file holds " + std::to_string(size) + " bytes, but the patch writes up to byte " +
                std::to_string(end) + ". Nothing was changed.\n" + platform::TextOfPath(model),
            "Model File Too Short", MessageIcon::Warning};
}

Message PatchedMessage(const Message& done, const fs::path& model) {
    return {done.text + "\n" + platform::TextOfPath(model) + " was changed in place; no copy of it was kept.",
            done.title, done.icon};
}

// The messages of a patch that failed are made here. "Unable to find Model
// file" only when there is no such file or folder.
PatchReport FailedPatch(const fs::path& model, FileFailure failure, std::vector<WordChange> changes = {}) {
    const std::string path = platform::TextOfPath(model);
    Message message;
    // Set by WriteModelWords when the words were written but the sync or the close failed.
    if (failure.replaced) {
        message = {path + " holds the new words, but their flush to disk was not confirmed: " + failure.cause +
                       "\nIt was changed in place; no copy of it was kept.",
                   "Model File Error", MessageIcon::Warning};
    } else if (failure.cause == CauseOfError(ENOENT)) {
        message = {kModelPathErrorMessage.text + "\n" + path + ": " + failure.cause, kModelPathErrorMessage.title,
                   kModelPathErrorMessage.icon};
    } else {
        message = {"The model file could not be patched: " + path + ": " + failure.cause + "\nNothing was changed.",
                   "Model File Error", MessageIcon::Warning};
    }
    return {std::move(message), std::move(changes), std::move(failure)};
}

// The file's size is looked at first, so that a file too short says how short.
std::optional<PatchReport> TooShort(const fs::path& model, std::uint64_t end) {
    const auto size = ShortModelSize(model, end);
    if (!size) return std::nullopt;
    return PatchReport{TooShortMessage(model, *size, end), {}, CheckSize(model, *size, end).failure()};
}

PatchReport Patch(const fs::path& model, const std::vector<PatchWord>& words, const Message& done) {
    // This runs before WriteModelWords so that a short file's message states its size.
    if (auto tooShort = TooShort(model, PatchEnd(words))) return std::move(*tooShort);
    auto written = WriteModelWords(model, words);
    if (!written) return FailedPatch(model, written.failure());
    // The words are in the file, so their changes go into the report with the failure.
    if (written->unconfirmed) return FailedPatch(model, std::move(*written->unconfirmed), std::move(written->changes));
    return {PatchedMessage(done, model), std::move(written->changes), std::nullopt};
}

}  // namespace

// One word at 1204, so the patch ends at byte 1206.
std::vector<PatchWord> SpecialVariablePatch(std::string_view variable) {
    return {{kSpecialVariableOffset, ParseHexWord(variable)}};
}

std::vector<PatchWord> TravelPatch(TravelSurface surface, Travel travel, PropSpeed speed) {
    const auto option = static_cast<std::size_t>(travel);
    const std::uint64_t offset = SurfaceOffset(surface);
    switch (surface) {
        case TravelSurface::Elevator:
        case TravelSurface::LandingGear:
            // Elevator at Degrees45 is option 1: "F9C1" at 1218 and "6601" at 1220.
            return {Word(offset, kHingeFirstWords[option]), Word(offset + 2, kHingeSecondWords[option])};
        case TravelSurface::Props: {
            const PropWords words = PropWordsOf(speed);
            // The prop words go at fixed offsets; the travel option is not read here.
            return {Word(1366, words.at1366), Word(1394, words.at1394), Word(1398, words.at1398)};
        }
        // Rudder, ailerons, flaps and spoilers: flaps at Degrees22 is option 2, "02F9" at 1272.
        default: return {Word(offset, kSurfaceTravelWords[option])};
    }
}

// 0 for no words.
std::uint64_t PatchEnd(const std::vector<PatchWord>& words) {
    std::uint64_t end = 0;
    for (const PatchWord& word : words) end = std::max(end, word.offset + 2);
    return end;
}

WriteResult CheckModelFile(const fs::path& path, std::uint64_t length) {
    platform::FileInfo info;
    // Not being able to stat the path is a Read failure carrying errno, so a missing file yields
    // ENOENT's cause, which FailedPatch turns into the model path message.
    if (!platform::InfoOf(path, info)) return FailureOfError(path, FileOperation::Read, errno);
    if (!info.regular) return Refused(path, "not a regular file");
    return CheckSize(path, info.size, length);
}

Result<WrittenWords> WriteModelWords(const fs::path& path, const std::vector<PatchWord>& words) {
    // No words: nothing is opened and no change is reported.
    if (words.empty()) return WrittenWords{};
    // The check comes first: opening a pipe or a device for update could hang or harm.
    if (auto fits = CheckModelFile(path, PatchEnd(words)); !fits) return fits.failure();
    const int fd = platform::OpenToUpdate(path);
    if (fd < 0) return FailureOfError(path, FileOperation::Write, errno);
    auto changes = WriteWords(path, fd, words);
    // Once the words are written, a failing sync or close leaves them in the file, unconfirmed.
    const RewriteCalls& calls = RewriteCallsInForce();
    // When the write failed, fsync is skipped but close still runs so the descriptor is not left
    // open; the sync's errno is kept before close can change it.
    const bool synced = !changes || calls.fsync(fd) == 0;
    const int syncError = errno;
    const bool closed = calls.close(fd) == 0;
    // A write failure is returned as it is, after the close; the close's outcome is not reported
    // then.
    if (!changes) return changes.failure();
    WrittenWords written{std::move(*changes), std::nullopt};
    if (!synced || !closed) {
        // The errno is the sync's when the sync failed, otherwise the close's.
        written.unconfirmed = FailureOfError(path, FileOperation::Flush, synced ? errno : syncError);
        written.unconfirmed->replaced = true;
    }
    return written;
}

PatchReport PatchSpecialVariable(const fs::path& model, std::string_view variable) {
    // The file is checked before the variable is read, so a bad variable never meets a written byte.
    const std::vector<PatchWord> place = {{kSpecialVariableOffset, {}}};
    if (auto tooShort = TooShort(model, PatchEnd(place))) return std::move(*tooShort);
    // A missing or irregular file, which TooShort passes over, is refused here before
    // SpecialVariablePatch parses the variable.
    if (auto fits = CheckModelFile(model, PatchEnd(place)); !fits) return FailedPatch(model, fits.failure());
    return Patch(model, SpecialVariablePatch(variable), kSpecialPatchedMessage);
}

PatchReport PatchTravels(const fs::path& model, TravelSurface surface, Travel travel, PropSpeed speed) {
    return Patch(model, TravelPatch(surface, travel, speed), kTravelsPatchedMessage);
}

std::string DescribeChange(const WordChange& change) {
    // The longest text is 20 digits of a 64-bit offset and 16 further characters, 37 bytes with
    // the terminating NUL.
    char text[64];
    std::snprintf(text, sizeof text, "%llu: %02X %02X -> %02X %02X", static_cast<unsigned long long>(change.offset),
                  change.before.low, change.before.high, change.after.low, change.after.high);
    return text;
}

}  // namespace quorvel
