// Writes the game's icon, drawn by its own art code, as a PNG for the desktop: make_icon FILE.
#include "content/Art.h"

#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: crystal-make-icon FILE.png\n");
        return 2;
    }
    const engine::Texture& icon = *Art::Get("app_icon")->texture();
    if (!engine::PngWriter::WritePacked(argv[1], icon.width(), icon.height(), icon.data())) {
        std::fprintf(stderr, "crystal-make-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
