/*
 * Tests Disassemble, FormatListing and WriteListing on bytes written as hex text. Words are
 * little-endian, so "24 00 0E 00" reads as 0024 000E. The listing prints each instruction's
 * offset, name and words, and adds "-> XXXX" where the instruction holds a distance. WriteListing
 * must stream the same text and return the error count.
 */
#include "sdl/disassembler.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/sdl_test_support.h"

namespace quorvel {
namespace {

using testing::BytesOf;

TEST(Disassembler, ListsEveryInstructionWithItsLandingPlace) {
    // Each distance counts from the instruction's own first byte: the range at 0006 holds 000E and
    // lands at 0014, and the jump at 0010 holds 0006 and lands at 0016.
    const std::string bytes = BytesOf(
        "9F 00 00 00 00 00 "                                                  // 0000
        "24 00 0E 00 C8 0B 00 00 64 00 0D 00 06 00 22 00 "                    // 0006
        "39 00 0A 00 C8 0B 04 00 22 00 "                                      // 0016
        "46 00 18 00 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00 09 00 "  // 0020
        "22 00 7E 00 FC 05 00 00");                                           // 0036
    const Disassembly result = Disassemble(bytes);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(FormatListing(result),
              "0000  varbase    0000 0000\n"
              "0006  range      000E 0BC8 0000 0064  -> 0014\n"
              "0010  jump       0006  -> 0016\n"
              "0014  return\n"
              "0016  mask       000A 0BC8 0004  -> 0020\n"
              "001E  return\n"
              "0020  transform  0018 0001 0002 0003 0004 0005 0006 0007 0008 0009  -> 0038\n"
              "0036  return\n"
              "0038  setglobal  05FC 0000\n");
}

struct StructureCase {
    const char* what;
    const char* bytes;
    std::size_t offset;
    const char* error;
};

TEST(Disassembler, ReportsStructureErrorsWithTheirOffset) {
    // The jump at 0000 with distance 6 lands inside the range that spans 0004 to 000D, and the
    // mask at 0002 needs 8 bytes where the file has only 6 left.
    const StructureCase cases[] = {
        {"unknown word", "22 00 34 12 22 00", 2, "unknown instruction word 1234"},
        {"odd byte at the end", "22 00 22", 2, "truncated word: a single byte at the end"},
        {"instruction cut short", "22 00 39 00 0A 00 C8 0B", 2, "truncated instruction mask: needs 8 bytes, 6 left"},
        {"distance inside an instruction", "0D 00 06 00 24 00 0C 00 C8 0B 00 00 64 00 22 00", 0,
         "distance of jump lands at 0006, inside an instruction"},
        {"distance beyond the end", "22 00 0D 00 08 00", 2, "distance of jump lands at 000A, beyond the end"},
        {"distance into the middle of a word", "0D 00 05 00 22 00 22 00", 0,
         "distance of jump lands at 0005, inside an instruction"},
    };
    for (const auto& c : cases) {
        const Disassembly result = Disassemble(BytesOf(c.bytes));
        ASSERT_EQ(result.errors.size(), 1u) << c.what;
        EXPECT_EQ(result.errors[0].offset, c.offset) << c.what;
        EXPECT_EQ(result.errors[0].text, c.error) << c.what;
    }
}

TEST(Disassembler, ChecksTheDistancesBeforeAnUndecodableWord) {
    // The jump lands before the unknown word and is fine; the mask's lands past it and cannot be judged.
    const Disassembly result = Disassemble(BytesOf("0D 00 04 00 22 00 39 00 20 00 C8 0B 04 00 FF FF"));
    ASSERT_EQ(result.errors.size(), 1u);
    // Offset 14 is 000E, where FFFF sits, so the listing ends with the error line at that point
    // and the mask's landing at 0026 goes unreported.
    EXPECT_EQ(result.errors[0].offset, 14u);
    EXPECT_EQ(FormatListing(result),
              "0000  jump       0004  -> 0004\n"
              "0004  return\n"
              "0006  mask       0020 0BC8 0004  -> 0026\n"
              "error at 000E: unknown instruction word FFFF\n");
}

TEST(Disassembler, TheStreamedListingIsTheListing) {
    for (const char* hex : {"", "22 00 34 12 22 00", "22 00 22", "0D 00 06 00 24 00 0C 00 C8 0B 00 00 64 00 22 00",
                            "0D 00 05 00 22 00 0D 00 09 00 22 00 0D 00 0E 00 22 00 39 00 20 00 C8 0B 04 00 FF FF",
                            "9F 00 00 00 00 00 24 00 0E 00 C8 0B 00 00 64 00 0D 00 06 00 22 00"}) {
        const std::string bytes = BytesOf(hex);
        const Disassembly result = Disassemble(bytes);
        std::ostringstream streamed;
        // The count WriteListing returns must equal the errors Disassemble found, and its text
        // must match FormatListing exactly, the empty input included.
        EXPECT_EQ(WriteListing(bytes, streamed), result.errors.size()) << hex;
        EXPECT_EQ(streamed.str(), FormatListing(result)) << hex;
    }
}

TEST(Disassembler, AnEmptyFileIsSound) {
    // No bytes give no instructions, no errors and an empty listing.
    const Disassembly result = Disassemble("");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(FormatListing(result), "");
}

}  // namespace
}  // namespace quorvel
