#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel {

// Finds the next of a few given bytes in a text, sixteen bytes at a time
// where the processor compares them so, rather than byte by byte: the line
// ends of a large file, the colons of a library line.
template <char... Bytes>
class ByteFinder {
public:
    explicit ByteFinder(std::string_view text) : text_(text) {}

    // The offset of the first of the bytes at or after from; the text's size when there is none.
    std::size_t After(std::size_t from) const {
        std::size_t at = from;
#if defined(__SSE2__)
        for (; at + 16 <= text_.size(); at += 16) {
            const unsigned found = FoundIn(at);
            if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found));
        }
        if (at < text_.size() && text_.size() >= 16) {
            // The last sixteen bytes, of which those before at were searched already.
            const std::size_t last = text_.size() - 16;
            const unsigned found = FoundIn(last) >> (at - last);
            return found != 0 ? at + static_cast<std::size_t>(std::countr_zero(found)) : text_.size();
        }
#endif
        for (; at < text_.size(); ++at) {
            if (((text_[at] == Bytes) || ...)) return at;
        }
        return text_.size();
    }

    // Calls visit(offset) for each of the bytes in the text, in order, until
    // visit returns false; false when it stopped so. One pass over the text,
    // however many bytes it finds.
    template <typename Visit>
    bool ForEach(Visit visit) const {
        std::size_t at = 0;
#if defined(__SSE2__)
        for (; at + 16 <= text_.size(); at += 16) {
            if (!VisitFound(FoundIn(at), at, visit)) return false;
        }
        if (at < text_.size() && text_.size() >= 16) {
            const std::size_t last = text_.size() - 16;
            return VisitFound(FoundIn(last) >> (at - last), at, visit);
        }
#endif
        for (; at < text_.size(); ++at) {
            if (((text_[at] == Bytes) || ...) && !visit(at)) return false;
        }
        return true;
    }

private:
#if defined(__SSE2__)
    // One bit for each of the sixteen bytes from at that is one of the bytes.
    unsigned FoundIn(std::size_t at) const {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + at));
        return static_cast<unsigned>(_mm_movemask_epi8((_mm_cmpeq_epi8(block, _mm_set1_epi8(Bytes)) | ...)));
    }

    // Visits the offset from at of each bit of found, lowest first.
    template <typename Visit>
    static bool VisitFound(unsigned found, std::size_t at, Visit& visit) {
        for (; found != 0; found &= found - 1) {
            if (!visit(at + static_cast<std::size_t>(std::countr_zero(found)))) return false;
        }
        return true;
    }
#endif

    std::string_view text_;
};

// Where the lines of a text end: at each CR or LF.
using LineEnds = ByteFinder<'\r', '\n'>;

}  // namespace quorvel
