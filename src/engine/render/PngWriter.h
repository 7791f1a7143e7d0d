// Writes 8-bit RGBA pictures as PNG files without any library: the image data goes into
// uncompressed (stored) deflate blocks, so files are large but the code is a page long.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class PngWriter {
public:
    // The PNG file's bytes for `width` × `height` pixels of 4 bytes (R, G, B, A), rows from the top down.
    static std::string Encode(int width, int height, const std::uint8_t* rgba);
    // Encodes and writes the file; false when it cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::uint8_t* rgba);
    // The same two from pixels packed 0xAARRGGBB, as textures and frames hold them.
    static std::string EncodePacked(int width, int height, const std::uint32_t* argb);
    static bool WritePacked(const std::string& path, int width, int height, const std::uint32_t* argb);

    // The checksums of the format, exposed for tests.
    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    static std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);
};

} // namespace engine
