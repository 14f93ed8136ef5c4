#include "model/model_patch.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// The travel words of the surfaces whose word follows the "Travel" option, by option.
constexpr std::array<const char*, 4> kSurfaceTravelWords = {"00E1", "01F9", "02F9", "03F9"};
// Elevator and landing gear: two words each, by option.
constexpr std::array<const char*, 4> kHingeFirstWords = {"E1C1", "F9C1", "F9C1", "F9C1"};
constexpr std::array<const char*, 4> kHingeSecondWords = {"6600", "6601", "6602", "6603"};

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
    return {"00E1", "6600", "FFFF"};
}

PatchWord Word(std::uint64_t offset, const char* hexWord) { return {offset, ParseHexWord(hexWord)}; }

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

WordBytes WordAt(const std::string& bytes, std::size_t at) {
    return {static_cast<std::uint8_t>(bytes[at + 1]), static_cast<std::uint8_t>(bytes[at])};
}

// Writes span at offset and pushes it to the file; false when any of it failed.
bool WriteSpan(std::fstream& file, std::uint64_t offset, const std::string& span) {
    file.clear();
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(span.data(), static_cast<std::streamsize>(span.size()));
    file.flush();
    return static_cast<bool>(file);
}

}  // namespace

std::vector<PatchWord> SpecialVariablePatch(std::string_view variable) {
    return {{kSpecialVariableOffset, ParseHexWord(variable)}};
}

std::vector<PatchWord> TravelPatch(TravelSurface surface, Travel travel, PropSpeed speed) {
    const auto option = static_cast<std::size_t>(travel);
    const std::uint64_t offset = SurfaceOffset(surface);
    switch (surface) {
        case TravelSurface::Elevator:
        case TravelSurface::LandingGear:
            return {Word(offset, kHingeFirstWords[option]), Word(offset + 2, kHingeSecondWords[option])};
        case TravelSurface::Props: {
            const PropWords words = PropWordsOf(speed);
            return {Word(1366, words.at1366), Word(1394, words.at1394), Word(1398, words.at1398)};
        }
        default: return {Word(offset, kSurfaceTravelWords[option])};
    }
}

std::uint64_t PatchEnd(const std::vector<PatchWord>& words) {
    std::uint64_t end = 0;
    for (const PatchWord& word : words) end = std::max(end, word.offset + 2);
    return end;
}

bool ModelFileHolds(const fs::path& path, std::uint64_t length) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    const std::uintmax_t size = fs::file_size(path, error);
    return !error && size >= length;
}

std::optional<std::vector<WordChange>> WriteModelWords(const fs::path& path, const std::vector<PatchWord>& words) {
    if (words.empty()) return std::vector<WordChange>{};
    const std::uint64_t end = PatchEnd(words);
    // The check comes first: opening a pipe or a device for update could hang or harm.
    if (!ModelFileHolds(path, end)) return std::nullopt;
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!file) return std::nullopt;
    file.seekg(0, std::ios::end);
    if (!file || static_cast<std::uint64_t>(file.tellg()) < end) return std::nullopt;

    // One span from the first word to the end of the last, read, changed and
    // written back whole, so that the words go into the file together.
    std::uint64_t first = end;
    for (const PatchWord& word : words) first = std::min(first, word.offset);
    std::string before(end - first, '\0');
    file.seekg(static_cast<std::streamoff>(first));
    file.read(before.data(), static_cast<std::streamsize>(before.size()));
    if (!file) return std::nullopt;
    std::string after = before;
    std::vector<WordChange> changes;
    for (const PatchWord& word : words) {
        const std::size_t at = word.offset - first;
        changes.push_back({word.offset, WordAt(after, at), word.word});
        after[at] = static_cast<char>(word.word.low);
        after[at + 1] = static_cast<char>(word.word.high);
    }
    if (!WriteSpan(file, first, after)) {
        WriteSpan(file, first, before);
        return std::nullopt;
    }
    file.close();
    if (file.fail()) return std::nullopt;
    return changes;
}

PatchReport PatchSpecialVariable(const fs::path& model, std::string_view variable) {
    if (!ModelFileHolds(model, kSpecialVariableOffset + 2)) return {kModelPathErrorMessage, {}};
    const auto changes = WriteModelWords(model, SpecialVariablePatch(variable));
    if (!changes) return {kModelPathErrorMessage, {}};
    return {kSpecialPatchedMessage, *changes};
}

PatchReport PatchTravels(const fs::path& model, TravelSurface surface, Travel travel, PropSpeed speed) {
    const auto changes = WriteModelWords(model, TravelPatch(surface, travel, speed));
    if (!changes) return {kModelPathErrorMessage, {}};
    return {kTravelsPatchedMessage, *changes};
}

std::string DescribeChange(const WordChange& change) {
    char text[64];
    std::snprintf(text, sizeof text, "%llu: %02X %02X -> %02X %02X", static_cast<unsigned long long>(change.offset),
                  change.before.low, change.before.high, change.after.low, change.after.high);
    return text;
}

}  // namespace quorvel
