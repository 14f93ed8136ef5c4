/*
 * Checks ByteFinder, which reports the offsets of any of its template bytes in a text, against a
 * plain scan. Each text is checked twice, once through ForEach and once by stepping After from
 * each found offset plus one, over every text length from 0 to 49.
 */
#include "core/byte_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

// Where a byte finder's sixteen-byte blocks and its overlapping last block
// could go wrong: every length around one and two blocks, the bytes at the
// first, the last and every third offset.
std::vector<std::string> TextsAroundBlocks() {
    std::vector<std::string> texts;
    for (std::size_t length = 0; length <= 49; ++length) {
        std::string text(length, 'a');
        if (length > 0) text.front() = ':';
        if (length > 1) text.back() = ';';
        // For length 7 this gives ":a;aa:;", with ';' at even offsets and ':' at odd ones.
        for (std::size_t at = 2; at + 1 < length; at += 3) text[at] = at % 2 ? ':' : ';';
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::size_t> OffsetsOfEither(const std::string& text) {
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == ':' || text[at] == ';') offsets.push_back(at);
    }
    return offsets;
}

TEST(ByteFinder, FindsEveryByteInOrderAtEveryLength) {
    for (const std::string& text : TextsAroundBlocks()) {
        const ByteFinder<':', ';'> finder(text);
        const std::vector<std::size_t> expected = OffsetsOfEither(text);
        std::vector<std::size_t> visited;
        EXPECT_TRUE(finder.ForEach([&](std::size_t at) {
            visited.push_back(at);
            return true;
        }));
        EXPECT_EQ(visited, expected) << text;

        std::vector<std::size_t> found;
        // After must return the first match at or past its argument, and the text's size when
        // there is none, which ends the loop.
        for (std::size_t at = finder.After(0); at != text.size(); at = finder.After(at + 1)) found.push_back(at);
        EXPECT_EQ(found, expected) << text;
    }
}

TEST(ByteFinder, ForEachStopsWhereItsVisitSaysSo) {
    const std::string text = "a:b:c:d:e:f:g:h:i:j:k:l:m:n:o:p";
    std::vector<std::size_t> visited;
    // ForEach returns false once the visit does, here after the third match.
    EXPECT_FALSE(ByteFinder<':'>(text).ForEach([&](std::size_t at) {
        visited.push_back(at);
        return visited.size() < 3;
    }));
    EXPECT_EQ(visited, (std::vector<std::size_t>{1, 3, 5}));
}

}  // namespace
}  // namespace quorvel
