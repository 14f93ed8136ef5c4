/*
 * Checks Disassemble, FormatListing and WriteListing on hand-written and builder-made byte
 * strings. Disassemble returns the decoded instructions and a list of errors with byte offsets,
 * and ok() holds when that list is empty. FormatListing renders each instruction as an offset, a
 * padded mnemonic and hex operand words. Where an operand is a distance, it appends "-> target",
 * and errors are listed after the lines decoded before them. WriteListing streams the same text
 * and returns the error count, and several tests require both outputs to agree.
 */
#include "sdl/code/disassembler.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/bgl_assembler.h"
#include "support/sdl_test_support.h"

namespace quorvel {
namespace {

using testing::BytesOf;

// Targets are the instruction's own offset plus its distance word. The range at 0006 with 000E
// lands at 0014, the jump at 0010 with 0006 lands at 0016, and the transform at 0020 with 0018
// lands at 0038.
TEST(Disassembler, ListsEveryInstructionWithItsLandingPlace) {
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

// offset is where the single expected error is reported, and error is its exact text.
struct StructureCase {
    const char* what;
    const char* bytes;
    std::size_t offset;
    const char* error;
};

// "distance into the middle of a word" lands at 0 + 5 = 0005, an odd offset, and is reported the
// same way as landing inside a longer instruction.
TEST(Disassembler, ReportsStructureErrorsWithTheirOffset) {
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

// The jump at 0000 lands on 0004, which was decoded, so it passes. The mask at 0006 lands at 0026,
// past the unknown word at 000E where decoding stops, so it raises no distance error of its own.
TEST(Disassembler, ChecksTheDistancesBeforeAnUndecodableWord) {
    // The jump lands before the unknown word and is fine; the mask's lands past it and cannot be judged.
    const Disassembly result = Disassemble(BytesOf("0D 00 04 00 22 00 39 00 20 00 C8 0B 04 00 FF FF"));
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].offset, 14u);
    EXPECT_EQ(FormatListing(result),
              "0000  jump       0004  -> 0004\n"
              "0004  return\n"
              "0006  mask       0020 0BC8 0004  -> 0026\n"
              "error at 000E: unknown instruction word FFFF\n");
}

// The inputs include empty, truncated, unknown-word and bad-distance bytes, so the error count
// returned by WriteListing is checked in each of these cases.
TEST(Disassembler, TheStreamedListingIsTheListing) {
    for (const char* hex : {"", "22 00 34 12 22 00", "22 00 22", "0D 00 06 00 24 00 0C 00 C8 0B 00 00 64 00 22 00",
                            "0D 00 05 00 22 00 0D 00 09 00 22 00 0D 00 0E 00 22 00 39 00 20 00 C8 0B 04 00 FF FF",
                            "9F 00 00 00 00 00 24 00 0E 00 C8 0B 00 00 64 00 0D 00 06 00 22 00"}) {
        const std::string bytes = BytesOf(hex);
        const Disassembly result = Disassemble(bytes);
        std::ostringstream streamed;
        EXPECT_EQ(WriteListing(bytes, streamed), result.errors.size()) << hex;
        EXPECT_EQ(streamed.str(), FormatListing(result)) << hex;
    }
}

// The call at 000C has distance FFF8, read as signed -8, and lands at 0004. jump32 takes two words
// and lands at 0010 + 0006 = 0016. Each case target is 0016 + 000C = 0022. Bytes after eof become
// a closing note rather than errors, so ok() still holds.
TEST(Disassembler, NamesCodeWrittenAsTheSdkMacroFileWritesIt) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* listing;
    };
    const Case cases[] = {
        {"GENERIC_BEACON", testing::GenericBeacon(),
         "0000  mask       0010 0282 0003  -> 0010\n"
         "0008  lcolor     F010\n"
         "000C  jump       0010  -> 001C\n"
         "0010  mask       0014 0282 0300  -> 0024\n"
         "0018  lcolor     F015\n"
         "001C  pnt        0000 0000 0000\n"},
        {"GENERIC_FUEL_BOX", testing::GenericFuelBox(),
         "0000  lcolor     F009\n"
         "0004  brightness 7FFF\n"
         "0008  spnt       FF80 0000 FF44\n"
         "0010  cpnt       FF80 0000 0098\n"
         "0018  cpnt       00B0 0000 0098\n"
         "0020  spnt       007A 0000 FFF4\n"
         "0028  cpnt       FF80 0000 FFF4\n"
         "0030  range      001A 037E FEFB 00FF  -> 004A\n"
         "003A  range      0010 0386 FEFB 0101  -> 004A\n"
         "0044  setwrd     0288 0001\n"},
        {"backward call and 32-bit jump",
         testing::BglAssembler()
             .To("jump", "main")
             .Label("sub")
             .Op("setwrd", {0x0312, 7})
             .Op("return")
             .Label("main")
             .To("call", "sub")
             .Op("jump32", {0x0006, 0x0000})
             .Op("eof")
             .Bytes(),
         "0000  jump       000C  -> 000C\n"
         "0004  setwrd     0312 0007\n"
         "000A  return\n"
         "000C  call       FFF8  -> 0004\n"
         "0010  jump32     0006 0000  -> 0016\n"
         "0016  eof\n"},
        {"counted lengths and the words after the end",
         testing::BglAssembler()
             .Op("face", {3, 0, 0, 0, 0, 0x7FFF, 0, 1, 2, 3})
             .Op("case", {2, 0x0312, 0x000C, 0x000C, 0x000C})
             .Op("eof")
             .Op("noop")
             .Bytes(),
         "0000  face       0003 0000 0000 0000 0000 7FFF 0000 0001 0002 0003\n"
         "0016  case       0002 0312 000C 000C 000C  -> 0022 0022 0022\n"
         "0022  eof\n"
         "0024  2 bytes after the end of the code, not read as code\n"},
    };
    for (const Case& c : cases) {
        const Disassembly result = Disassemble(c.bytes);
        EXPECT_TRUE(result.ok()) << c.what;
        EXPECT_EQ(FormatListing(result), c.listing) << c.what;
        std::ostringstream streamed;
        EXPECT_EQ(WriteListing(c.bytes, streamed), 0u) << c.what;
        EXPECT_EQ(streamed.str(), c.listing) << c.what;
    }
}

// The distance F0FF is signed -16, so from 0002 it lands at -000E. The face case needs 24 bytes by
// its counted length but has only 6 left, and C7 lies past the table of known opcodes.
TEST(Disassembler, StopsWhereNoLengthIsKnownOrALengthWordIsTooSmall) {
    const StructureCase cases[] = {
        {"no reference gives a length", "22 00 15 00 01 00", 2,
         "elevation_map (0015): no reference gives its length, so the code cannot be read past it"},
        {"length word below the head", "64 00 02 00", 0,
         "length word of list gives 2 bytes, not an even length of at least 4"},
        {"odd length", "43 00 05 00 00 00", 0,
         "length word of bgl_texture gives 5 bytes, not an even length of at least 4"},
        {"counted length cut short", "1D 00 04 00 00 00", 0, "truncated instruction face: needs 24 bytes, 6 left"},
        {"distance before the start", "22 00 0D 00 F0 FF", 2, "distance of jump lands at -000E, before the start"},
        {"opcode past the table", "C7 00", 0, "unknown instruction word 00C7"},
    };
    for (const auto& c : cases) {
        const Disassembly result = Disassemble(BytesOf(c.bytes));
        ASSERT_EQ(result.errors.size(), 1u) << c.what;
        EXPECT_EQ(result.errors[0].offset, c.offset) << c.what;
        EXPECT_EQ(result.errors[0].text, c.error) << c.what;
    }
}

// No bytes means no errors and an empty listing.
TEST(Disassembler, AnEmptyFileIsSound) {
    const Disassembly result = Disassemble("");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(FormatListing(result), "");
}

}  // namespace
}  // namespace quorvel
