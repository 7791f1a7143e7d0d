// A level drawn as a picture in the game's colours: cells as rounded squares, a crystal on
// each crystal cell, tokens as discs in their items' colours and, when asked, the lines held
// and a ring on one marked cell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "model/GameLevel.h"

class BoardPicture {
public:
    static constexpr int kDefaultCellPixels = 48;

    static constexpr engine::Color kMark{1.0f, 0.84f, 0.2f, 1.0f};

    static BoardPicture Draw(const GameLevel& level, bool withLines, int cellPixels = kDefaultCellPixels,
                             std::optional<LatticeCoord> mark = std::nullopt);

    int width() const { return width_; }
    int height() const { return height_; }
    // R, G, B, A bytes, rows from the top down.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    engine::Color Pixel(int x, int y) const;

    // AuthorError when the file cannot be written.
    void WritePng(const std::string& path) const;

private:
    BoardPicture(int width, int height, engine::Color background);

    // Shapes in pixels, edges smoothed over one pixel.
    void RoundedSquare(float cx, float cy, float half, float radius, engine::Color c);
    void Disc(float cx, float cy, float radius, engine::Color c);
    void Stroke(float x0, float y0, float x1, float y1, float halfWidth, engine::Color c);
    void Diamond(float cx, float cy, float half, engine::Color c);
    void Ring(float cx, float cy, float radius, float halfWidth, engine::Color c);
    template <typename Distance>
    void Fill(float left, float top, float right, float bottom, engine::Color c, Distance distance);
    void Blend(int x, int y, engine::Color c, float coverage);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};
