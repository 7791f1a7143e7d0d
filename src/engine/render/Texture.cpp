/*
 * Stores pixels from the top row down while SetPixel and GetPixel count y from the bottom, so both
 * flip the row. Every write raises the version, which tells holders of a copy to refresh it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

std::uint64_t Texture::Serial::Next()
{
    // Atomic, so textures made on different threads still get different serials.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The buffer is sized from the members, already raised to at least 1, not from the raw arguments.
Texture::Texture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u)
{
}

std::uint32_t Texture::Pack(Color c)
{
    // Clamps before scaling, so bright colours cannot spill into the next channel; 0.5 becomes
    // 127.5 and rounds to 128.
    auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

Color Texture::Unpack(std::uint32_t p)
{
    return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, (p >> 24) / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    // In a texture 4 high, y = 0 lands in stored row 3, the last.
    pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = Pack(c);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Color::clear();
    return Unpack(pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

void Texture::Fill(Color c)
{
    std::fill(pixels_.begin(), pixels_.end(), Pack(c));
    ++version_;
}

} // namespace engine
