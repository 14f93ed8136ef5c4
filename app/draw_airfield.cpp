// Draws the airfield at the size a 96 dpi screen gives the main window's
// picture and writes its pixels (premultiplied ARGB, native byte order, row
// after row) to a file, which the program then carries: its first window
// shows the picture without drawing it. Run while the program is built.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "app/built_airfield.h"
#include "widgets/svg_image.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_airfield OUTPUT\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QImage airfield =
        quorvel::DrawSvg(QStringLiteral(":/quorvel/airfield.svg"), quorvel::DesignedPictureSize(), 1.0);
    std::FILE* out = std::fopen(argv[1], "wb");
    const auto bytes = static_cast<std::size_t>(airfield.sizeInBytes());
    const bool written = out && std::fwrite(airfield.constBits(), 1, bytes, out) == bytes;
    if (!out || std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
