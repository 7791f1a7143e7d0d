/*
 * Paints a level into an RGBA buffer in memory and saves that buffer as a PNG. Draw sizes the
 * picture from the board, then lays shapes over one another: cells and crystals, lines and tokens,
 * the mark last. A shape hands Fill a bounding box and a function giving the distance to its edge;
 * Fill turns that distance into coverage, and Blend mixes the colour into the bytes. Later shapes
 * cover earlier ones, so the order of calls in Draw decides what stays visible.
 */
#include "app/author/BoardPicture.h"

#include <algorithm>
#include <cmath>

#include "app/author/AuthorError.h"
#include "engine/render/PngWriter.h"
#include "progress/JsonFile.h"

namespace {

const engine::Color kBackground(0.07f, 0.08f, 0.15f);
const engine::Color kCell(0.19f, 0.22f, 0.34f);
const engine::Color kCrystal(0.72f, 0.90f, 1.0f);

// Drops the item colour's own alpha, since Blend would otherwise let what lies underneath show
// through a token or line.
engine::Color Opaque(engine::Color c) { return {c.r, c.g, c.b, 1.0f}; }

// A dark edge for light colours and a light one for dark colours, so every item stands out.
engine::Color Edge(engine::Color c)
{
    // Green weighs most: pure blue gives 0.07 and gets the light edge, pure green gives 0.72 and
    // gets the dark one.
    const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    return luminance < 0.3f ? engine::Color(0.85f, 0.88f, 0.95f, 0.6f) : engine::Color(0.02f, 0.02f, 0.05f, 0.55f);
}

} // namespace

BoardPicture::BoardPicture(int width, int height, engine::Color background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
{
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            Blend(x, y, background, 1.0f);
    }
}

BoardPicture BoardPicture::Draw(const GameLevel& level, bool withLines, int cellPixels, std::optional<LatticeCoord> mark)
{
    const float cell = static_cast<float>(cellPixels);
    const float margin = cell * 0.5f;
    const int w = level.xCount();
    const int h = level.yCount();
    // Half a cell of margin on each side: a 5 by 5 board at 48 pixels a cell is 5 * 48 + 2 * 24 =
    // 288 pixels square, and cell (0, 0) has its centre at x = 48, y = 240.
    BoardPicture picture(static_cast<int>(std::lround(w * cell + 2 * margin)), static_cast<int>(std::lround(h * cell + 2 * margin)),
                         kBackground);
    // The centre of cell (x, y) in pixels; row 0 of the board is at the bottom of the picture.
    const auto cx = [&](int x) { return margin + (static_cast<float>(x) + 0.5f) * cell; };
    const auto cy = [&](int y) { return margin + (static_cast<float>(h - 1 - y) + 0.5f) * cell; };

    // Which pair's line covers each cell, for the tint under the lines.
    std::vector<int> lineOf(static_cast<std::size_t>(w * h), -1);
    // Without lines lineOf stays -1 throughout, so no cell is tinted and crystals are not hidden
    // by a line. Where two lines share a cell, the later pair gives the tint.
    if (withLines) {
        for (std::size_t k = 0; k < level.targetPoints.size(); ++k) {
            for (const LatticeCoord& c : level.targetPoints[k]->lineLatticeCoords) {
                if (c.x >= 0 && c.y >= 0 && c.x < w && c.y < h)
                    lineOf[static_cast<std::size_t>(c.x + c.y * w)] = static_cast<int>(k);
            }
        }
    }
    for (const LatticePtr& lattice : level.latticeMatrix().getAllLattice()) {
        if (lattice->isNull)
            continue;
        const int owner = lineOf[static_cast<std::size_t>(lattice->x() + lattice->y() * w)];
        engine::Color tint = kCell;
        if (owner >= 0 && level.targetPoints[static_cast<std::size_t>(owner)]->item)
            tint = engine::Color::Lerp(kCell, Opaque(level.targetPoints[static_cast<std::size_t>(owner)]->item->itemColor), 0.3f);
        picture.RoundedSquare(cx(lattice->x()), cy(lattice->y()), cell * 0.45f, cell * 0.14f, tint);
        if (!lattice->isItemPoint && owner < 0)
            picture.Diamond(cx(lattice->x()), cy(lattice->y()), cell * 0.16f, kCrystal);
    }
    for (const TargetPointPtr& pair : level.targetPoints) {
        const engine::Color colour = pair->item ? Opaque(pair->item->itemColor) : engine::Color::white();
        if (withLines) {
            const std::vector<LatticeCoord>& line = pair->lineLatticeCoords;
            // The whole outline goes down before the colour. Done segment by segment, the edge of
            // the next segment would cut across the colour of the one before at their shared cell.
            // A line of fewer than two cells draws nothing.
            for (int pass = 0; pass < 2; ++pass) {
                for (std::size_t i = 1; i < line.size(); ++i)
                    picture.Stroke(cx(line[i - 1].x), cy(line[i - 1].y), cx(line[i].x), cy(line[i].y),
                                   cell * (pass == 0 ? 0.16f : 0.13f), pass == 0 ? Edge(colour) : colour);
            }
        }
        for (const auto& end : {pair->lattice01Coord, pair->lattice02Coord}) {
            if (!end)
                continue;
            // At 48 pixels a cell the edge disc has radius 17.3 and the colour disc 15.4, which
            // leaves a rim of about 2 pixels; the small highlight sits up and to the left, as y
            // grows downwards here.
            picture.Disc(cx(end->x), cy(end->y), cell * 0.36f, Edge(colour));
            picture.Disc(cx(end->x), cy(end->y), cell * 0.32f, colour);
            picture.Disc(cx(end->x) - cell * 0.09f, cy(end->y) - cell * 0.09f, cell * 0.08f, engine::Color(1, 1, 1, 0.45f));
        }
    }
    // Over everything, at the cell's edge, so the token or line under it stays readable.
    if (mark)
        picture.Ring(cx(mark->x), cy(mark->y), cell * 0.42f, cell * 0.06f, kMark);
    return picture;
}

engine::Color BoardPicture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return engine::Color::clear();
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void BoardPicture::WritePng(const std::string& path) const
{
    // Whatever standard exception encoding or writing throws leaves here as an AuthorError with
    // the same text.
    try {
        JsonFile::WriteText(path, engine::PngWriter::Encode(width_, height_, pixels_.data()));
    } catch (const std::exception& e) {
        throw AuthorError(e.what());
    }
}

// Points off the picture are ignored, so callers need not clip.
void BoardPicture::Blend(int x, int y, engine::Color c, float coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    // Moves the old byte towards the new colour by the share a: from 55 towards 1.0 at a = 0.5
    // gives 55 + (255 - 55) * 0.5 = 155. Both ends lie in 0 to 255, so the result fits a byte.
    const auto mix = [a](std::uint8_t under, float over) {
        return static_cast<std::uint8_t>(std::lround(under + (std::clamp(over, 0.0f, 1.0f) * 255.0f - under) * a));
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    // The picture stays opaque, which is why mix needs no alpha for what lies underneath.
    p[3] = 255;
}

// The distance must be in pixels, or the smoothed edge becomes wider or narrower than one pixel.
// The box is widened by a pixel because coverage reaches half a pixel past the edge, and clipped
// to the picture; a box wholly outside leaves the loops empty.
template <typename Distance>
void BoardPicture::Fill(float left, float top, float right, float bottom, engine::Color c, Distance distance)
{
    const int x0 = std::max(0, static_cast<int>(std::floor(left - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top - 1)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(right + 1)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom + 1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Distance from the pixel's centre to the shape's edge, negative inside.
            const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // A centre right on the edge (d = 0) is half covered, one 0.2 outside gets 0.3, and
            // from half a pixel inside or outside it is full or nothing.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0)
                Blend(x, y, c, coverage);
        }
    }
}

void BoardPicture::RoundedSquare(float cx, float cy, float half, float radius, engine::Color c)
{
    // Measures from an inner square smaller by the radius, then takes the radius off. With half 10
    // and radius 3, the point 10 to the right of the centre gives 3 - 3 = 0, on the edge, while
    // the corner (10, 10) gives 4.24 - 3 = 1.24, outside, and so is rounded away.
    Fill(cx - half, cy - half, cx + half, cy + half, c, [=](float x, float y) {
        const float qx = std::abs(x - cx) - (half - radius);
        const float qy = std::abs(y - cy) - (half - radius);
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    });
}

void BoardPicture::Disc(float cx, float cy, float radius, engine::Color c)
{
    Fill(cx - radius, cy - radius, cx + radius, cy + radius, c, [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; });
}

void BoardPicture::Stroke(float x0, float y0, float x1, float y1, float halfWidth, engine::Color c)
{
    Fill(std::min(x0, x1) - halfWidth, std::min(y0, y1) - halfWidth, std::max(x0, x1) + halfWidth, std::max(y0, y1) + halfWidth, c,
         [=](float x, float y) {
             const float dx = x1 - x0;
             const float dy = y1 - y0;
             const float length2 = dx * dx + dy * dy;
             // The nearest point of the segment, as a share of its length; clamping it gives round
             // ends, which fill the corners where two segments meet. A segment of no length keeps
             // t at 0 and becomes a disc.
             const float t = length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f) : 0.0f;
             return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - halfWidth;
         });
}

void BoardPicture::Ring(float cx, float cy, float radius, float halfWidth, engine::Color c)
{
    // The band reaches halfWidth to both sides of the radius. Draw's mark thus spans 0.36 to 0.48
    // of a cell and starts where a token's rim ends.
    const float outer = radius + halfWidth;
    Fill(cx - outer, cy - outer, cx + outer, cy + outer, c,
         [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - halfWidth; });
}

void BoardPicture::Diamond(float cx, float cy, float half, engine::Color c)
{
    // The sum of the two offsets grows by the square root of 2 for each pixel straight out from a
    // side, so the factor 0.7071 turns it back into pixels.
    Fill(cx - half, cy - half, cx + half, cy + half, c,
         [=](float x, float y) { return (std::abs(x - cx) + std::abs(y - cy) - half) * 0.70710678f; });
}
