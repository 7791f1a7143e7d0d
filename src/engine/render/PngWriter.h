// Writes 8-bit RGBA pictures as PNG files, compressed by stb_image_write at its highest level.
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
};

} // namespace engine
