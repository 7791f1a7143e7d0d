// Pictures in memory: 32-bit pixels made in code (the game draws its sprites procedurally)
// or by the platform (rendered text). Pixel (0, 0) is the bottom-left corner.
#pragma once

#include "engine/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TextureWrapMode { Clamp, Repeat };

class Texture {
public:
    // A texture of `width` × `height` transparent pixels (at least 1 × 1).
    Texture(int width, int height);

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    // How coordinates outside 0..1 read: the edge pixel, or the picture repeated.
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

    // Pixels outside the texture are ignored on write and read as clear.
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Fill(Color c);
    // Compatibility with engines that upload on demand: changes are seen at once.
    void Apply() {}

    // Packed 0xAARRGGBB, rows from the top row down (the drawing code's order).
    const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t* mutableData() { return pixels_.data(); }

    static std::uint32_t Pack(Color c);
    static Color Unpack(std::uint32_t argb);

private:
    std::string name_;
    int width_;
    int height_;
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
    std::vector<std::uint32_t> pixels_;
};

} // namespace engine
