/*
 * Encodes pixels to PNG in memory through stb, then optionally saves the bytes. Packed pixels are
 * first unpacked to byte order, and both kinds share one encoder and one save step. The
 * implementation macro makes this the unit that holds stb's code; defining it in a second one
 * would clash at link time.
 */
#include "engine/render/PngWriter.h"

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine {

std::string PngWriter::Encode(int width, int height, const std::uint8_t* rgba)
{
    // stb's level is a global of its own, set once (thread-safe) before the first picture.
    [[maybe_unused]] static const bool tightest = (stbi_write_png_compression_level = 9, true);
    std::string png;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the string
    // through context.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // The last argument is the row stride in bytes: rows must follow each other without padding.
    stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4);
    return png;
}

namespace {

bool Save(const std::string& path, const std::string& png)
{
    std::string error;
    if (WriteWholeFile(path, png, error))
        return true;
    Debug::Log(error);
    return false;
}

} // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const std::uint8_t* rgba)
{
    return Save(path, Encode(width, height, rgba));
}

std::string PngWriter::EncodePacked(int width, int height, const std::uint32_t* argb)
{
    // Widened before multiplying, so the byte count of a large picture does not overflow int.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size() / 4; ++i) {
        const std::uint32_t p = argb[i];
        // Shifts make this independent of the machine's byte order: 0x80FF4000 becomes 255, 64, 0,
        // 128.
        rgba[i * 4] = static_cast<std::uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    return Encode(width, height, rgba.data());
}

bool PngWriter::WritePacked(const std::string& path, int width, int height, const std::uint32_t* argb)
{
    return Save(path, EncodePacked(width, height, argb));
}

} // namespace engine
