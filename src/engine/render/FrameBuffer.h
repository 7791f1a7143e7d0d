// The picture a frame is drawn into: opaque 32-bit pixels, rows from the top down.
#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

class FrameBuffer {
public:
    FrameBuffer(int width = 1, int height = 1) { Resize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height);
    void Clear(Color c) { ClearRows(0, height_, c); }
    // Rows [y0, y1) counted from the top, opaque in the colour.
    void ClearRows(int y0, int y1, Color c);

    // The pixel at (x, y) counted from the bottom-left corner; clear outside the frame.
    Color ReadPixel(int x, int y) const;

    // Packed 0xAARRGGBB, row 0 at the top.
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    int pitchBytes() const { return width_ * 4; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

} // namespace engine
