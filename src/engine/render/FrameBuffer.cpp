/*
 * Allocates, fills and reads a block of packed pixels stored top row first, with sizes and row
 * ranges clamped so that fills stay inside it.
 */
#include "engine/render/FrameBuffer.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

void FrameBuffer::Resize(int width, int height)
{
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xFF000000u);
}

void FrameBuffer::ClearRows(int y0, int y1, Color c)
{
    y0 = std::clamp(y0, 0, height_);
    // Clamping y1 from y0 upwards turns a reversed range into zero rows instead of a negative
    // count.
    y1 = std::clamp(y1, y0, height_);
    c.a = 1;
    const std::uint32_t p = Texture::Pack(c);
    std::uint32_t* out = pixels_.data() + static_cast<size_t>(y0) * static_cast<size_t>(width_);
    size_t n = static_cast<size_t>(y1 - y0) * static_cast<size_t>(width_);
#if defined(__SSE2__)
    // Four pixels a store: clearing is a good part of a simple frame.
    const __m128i four = _mm_set1_epi32(static_cast<int>(p));
    // Single pixels until the address is a multiple of 16, as the aligned store requires: at most
    // three.
    for (; n >= 4 && (reinterpret_cast<std::uintptr_t>(out) & 15) != 0; --n)
        *out++ = p;
    for (; n >= 4; n -= 4, out += 4)
        _mm_store_si128(reinterpret_cast<__m128i*>(out), four);
#endif
    // Fills the last few pixels, or the whole range without SSE2.
    std::fill(out, out + n, p);
}

Color FrameBuffer::ReadPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Color::clear();
    return Texture::Unpack(pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

} // namespace engine
