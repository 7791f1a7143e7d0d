// Pictures in memory: 32-bit pixels made in code (the game draws its sprites procedurally)
// or by the platform (rendered text). Pixel (0, 0) is the bottom-left corner.
#pragma once

#include "engine/core/Color.h"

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

    // Which texture this is and which state of its pixels: a copy kept elsewhere (on a GPU)
    // is made again when the version moves on. Serials are never reused.
    std::uint64_t serial() const { return serial_.value; }
    std::uint64_t version() const { return version_; }

    // Pixels outside the texture are ignored on write and read as clear.
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Fill(Color c);
    // Compatibility with engines that upload on demand: changes are seen at once.
    void Apply() {}

    // Packed 0xAARRGGBB, rows from the top row down (the drawing code's order).
    const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t* mutableData()
    {
        ++version_;
        return pixels_.data();
    }

    static std::uint32_t Pack(Color c);
    static Color Unpack(std::uint32_t argb);

private:
    std::string name_;
    int width_;
    int height_;
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
    // A copy is another texture: it takes a serial of its own.
    struct Serial {
        std::uint64_t value = Next();
        Serial() = default;
        Serial(const Serial&) : value(Next()) {}
        Serial& operator=(const Serial&)
        {
            value = Next();
            return *this;
        }
        static std::uint64_t Next();
    };
    Serial serial_;
    std::uint64_t version_ = 0;
    std::vector<std::uint32_t> pixels_;
};

} // namespace engine
