// Writes the game's icon, drawn by its own art code, as PNG files:
//
//   crystal-make-icon FILE.png    the desktop's icon, 128 pixels square
//   crystal-make-icon --page DIR  the page's: icon-192.png and icon-512.png, the same full-bleed
//                                 for launchers that cut their own shape (icon-maskable-*.png),
//                                 and favicon.ico
#include "content/Art.h"

#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool WritePng(const std::string& file, int size, bool fullBleed)
{
    const std::shared_ptr<engine::Texture> icon = Art::DrawIcon(size, fullBleed);
    if (engine::PngWriter::WritePacked(file, icon->width(), icon->height(), icon->data()))
        return true;
    std::fprintf(stderr, "crystal-make-icon: cannot write %s\n", file.c_str());
    return false;
}

// An icon file holding one PNG picture, as every browser reads it.
bool WriteIco(const std::string& file, int size)
{
    const std::shared_ptr<engine::Texture> icon = Art::DrawIcon(size, false);
    const std::string png = engine::PngWriter::EncodePacked(size, size, icon->data());
    std::string ico;
    auto put = [&ico](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            ico.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    put(0, 2), put(1, 2), put(1, 2);                         // an icon file of one picture
    put(static_cast<std::uint32_t>(size), 1), put(static_cast<std::uint32_t>(size), 1), put(0, 2);
    put(1, 2), put(32, 2);                                   // planes, bits a pixel
    put(static_cast<std::uint32_t>(png.size()), 4), put(22, 4); // its bytes, where they start
    std::ofstream out(file, std::ios::binary);
    if (out << ico << png)
        return true;
    std::fprintf(stderr, "crystal-make-icon: cannot write %s\n", file.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) != "--page")
        return WritePng(argv[1], 128, false) ? 0 : 1;
    if (argc == 3 && std::string(argv[1]) == "--page") {
        const std::filesystem::path dir = argv[2];
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        bool ok = true;
        for (const int size : {192, 512}) {
            ok &= WritePng((dir / ("icon-" + std::to_string(size) + ".png")).string(), size, false);
            ok &= WritePng((dir / ("icon-maskable-" + std::to_string(size) + ".png")).string(), size, true);
        }
        ok &= WriteIco((dir / "favicon.ico").string(), 32);
        return ok ? 0 : 1;
    }
    std::fprintf(stderr, "usage: crystal-make-icon FILE.png | crystal-make-icon --page DIR\n");
    return 2;
}
