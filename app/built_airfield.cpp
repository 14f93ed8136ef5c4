#include "app/built_airfield.h"

// The pixels draw_airfield wrote while the program was built, kept as they
// are in its read-only data: the first window's picture is then read from
// the program file, where a freshly drawn one would be made in new memory.
asm("# drawn from the airfield SVG of SHA-256 " QUORVEL_AIRFIELD_SVG_SHA256
    "\n"
    ".section .rodata\n"
    ".balign 64\n"
    "quorvel_built_airfield:\n"
    ".incbin \"" QUORVEL_BUILT_AIRFIELD
    "\"\n"
    "quorvel_built_airfield_end:\n"
    ".previous\n");

extern "C" const unsigned char quorvel_built_airfield[];
extern "C" const unsigned char quorvel_built_airfield_end[];

namespace quorvel {

QImage BuiltAirfield() {
    const QSize size = DesignedPictureSize();
    const qsizetype lineBytes = qsizetype{size.width()} * 4;
    if (quorvel_built_airfield_end - quorvel_built_airfield != lineBytes * size.height()) return {};
    return {quorvel_built_airfield, size.width(), size.height(), lineBytes, QImage::Format_ARGB32_Premultiplied};
}

}  // namespace quorvel
