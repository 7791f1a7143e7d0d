#include "generator/LineWeaver.h"

#include <algorithm>
#include <cstdlib>

LineWeaver::LineWeaver(int width, int height, engine::RandomSequence& random)
    : width_(width), height_(height), random_(random)
{
    // Row by row, back and forth: a path through every cell to start from.
    const int cells = width * height;
    path_.reserve(static_cast<std::size_t>(cells));
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width; ++i)
            path_.push_back((y % 2 == 0 ? i : width - 1 - i) + y * width);
    }
    place_.assign(static_cast<std::size_t>(cells), 0);
    for (int k = 0; k < cells; ++k)
        place_[static_cast<std::size_t>(path_[static_cast<std::size_t>(k)])] = k;
    Reshape(kMixMoves);
}

int LineWeaver::Neighbours(int cell, int* out) const
{
    const int x = cell % width_;
    const int y = cell / width_;
    int n = 0;
    if (x > 0)
        out[n++] = cell - 1;
    if (x + 1 < width_)
        out[n++] = cell + 1;
    if (y > 0)
        out[n++] = cell - width_;
    if (y + 1 < height_)
        out[n++] = cell + width_;
    return n;
}

int LineWeaver::TightTurnsAcross(int first, int last) const
{
    const int cells = static_cast<int>(path_.size());
    const auto tight = [&](int k) {
        const int a = path_[static_cast<std::size_t>(k)];
        const int d = path_[static_cast<std::size_t>(k + 3)];
        return std::abs(a % width_ - d % width_) + std::abs(a / width_ - d / width_) == 1 ? 1 : 0;
    };
    int turns = 0;
    for (int k = std::max(0, first - 3); k < first && k + 3 < cells; ++k)
        turns += tight(k);
    for (int k = std::max(first, last - 2); k <= last && k + 3 < cells; ++k)
        turns += tight(k);
    return turns;
}

void LineWeaver::Reverse(int first, int last)
{
    std::reverse(path_.begin() + first, path_.begin() + last + 1);
    for (int k = first; k <= last; ++k)
        place_[static_cast<std::size_t>(path_[static_cast<std::size_t>(k)])] = k;
}

void LineWeaver::Reshape(int moves)
{
    const int cells = static_cast<int>(path_.size());
    if (cells < 3)
        return;
    for (int move = 0; move < moves * cells; ++move) {
        // A backbite move: an end joins a neighbouring cell of the path, which closes a loop,
        // and the step beside that cell towards the end goes, reversing the stretch between.
        const bool atTail = random_.Range(0, 2) == 1;
        const int end = atTail ? path_.back() : path_.front();
        int sides[4];
        const int n = Neighbours(end, sides);
        const int at = place_[static_cast<std::size_t>(sides[random_.Range(0, n)])];
        const int first = atTail ? at + 1 : 0;
        const int last = atTail ? cells - 1 : at - 1;
        if (last - first < 1)
            continue;
        // Moves that add a tight turn (four steps round a square, which only a cut inside can
        // break) are mostly taken back, so the path loses them as it is reshaped. Only the
        // turns across the stretch's two ends can change.
        const int before = TightTurnsAcross(first, last);
        Reverse(first, last);
        if (TightTurnsAcross(first, last) > before && random_.Range(0, 8) != 0)
            Reverse(first, last);
    }
}

double LineWeaver::Weight(int piece) { return piece == kShortestPiece ? kShortestWeight : 1.0; }

std::optional<LevelQuality::Lines> LineWeaver::Weave(int pairs)
{
    const int cells = static_cast<int>(path_.size());
    if (pairs < 1 || cells < pairs * kShortestPiece)
        return std::nullopt;
    Reshape(kWeaveMoves);

    // latestSquare[b]: the latest place on the path at which a piece ending before b must
    // start after, so that it holds no square of four cells whole.
    std::vector<int> latestSquare(static_cast<std::size_t>(cells + 1), -1);
    for (int y = 0; y + 1 < height_; ++y) {
        for (int x = 0; x + 1 < width_; ++x) {
            const int c = x + y * width_;
            const int at[4] = {place_[static_cast<std::size_t>(c)], place_[static_cast<std::size_t>(c + 1)],
                               place_[static_cast<std::size_t>(c + width_)], place_[static_cast<std::size_t>(c + width_ + 1)]};
            const int lo = *std::min_element(at, at + 4);
            const int hi = *std::max_element(at, at + 4);
            for (int b = hi + 1; b <= cells; ++b)
                latestSquare[static_cast<std::size_t>(b)] = std::max(latestSquare[static_cast<std::size_t>(b)], lo);
        }
    }
    // straightFrom[k]: the first place of the straight run of the path that ends at place k.
    std::vector<int> straightFrom(static_cast<std::size_t>(cells), 0);
    for (int k = 2; k < cells; ++k) {
        const int step = path_[static_cast<std::size_t>(k)] - path_[static_cast<std::size_t>(k - 1)];
        const int stepBefore = path_[static_cast<std::size_t>(k - 1)] - path_[static_cast<std::size_t>(k - 2)];
        straightFrom[static_cast<std::size_t>(k)] = step == stepBefore ? straightFrom[static_cast<std::size_t>(k - 1)] : k - 1;
    }
    // A board without inner cells is all edge.
    const bool hasInside = width_ >= 3 && height_ >= 3;
    const auto alongEdge = [&](int a, int b) {
        if (!hasInside)
            return false;
        const int ax = a % width_, ay = a / width_, bx = b % width_, by = b / width_;
        return (ay == by && (ay == 0 || ay == height_ - 1)) || (ax == bx && (ax == 0 || ax == width_ - 1));
    };
    const auto fits = [&](int from, int to) {
        if (to - from < kShortestPiece || from <= latestSquare[static_cast<std::size_t>(to)])
            return false;
        const int a = path_[static_cast<std::size_t>(from)];
        const int b = path_[static_cast<std::size_t>(to - 1)];
        if (straightFrom[static_cast<std::size_t>(to - 1)] <= from && alongEdge(a, b))
            return false;
        const bool touch = std::abs(a % width_ - b % width_) + std::abs(a / width_ - b / width_) == 1;
        return !touch || to - from >= LevelQuality::kTouchingEndsLine;
    };
    // ways[j][b]: the cuts of the path's first b cells into j pieces that fit, each counted by
    // the weights of its pieces, as a double (only their ratios matter), so a cut can be drawn
    // by weight among all that fit.
    const std::size_t stride = static_cast<std::size_t>(cells + 1);
    std::vector<double> ways(static_cast<std::size_t>(pairs + 1) * stride, 0.0);
    ways[0] = 1.0;
    for (int j = 1; j <= pairs; ++j) {
        for (int b = j * kShortestPiece; b <= cells; ++b) {
            double sum = 0;
            for (int a = (j - 1) * kShortestPiece; a + kShortestPiece <= b; ++a) {
                const double before = ways[static_cast<std::size_t>(j - 1) * stride + static_cast<std::size_t>(a)];
                if (before > 0 && fits(a, b))
                    sum += before * Weight(b - a);
            }
            ways[static_cast<std::size_t>(j) * stride + static_cast<std::size_t>(b)] = sum;
        }
    }
    if (ways[static_cast<std::size_t>(pairs) * stride + static_cast<std::size_t>(cells)] <= 0)
        return std::nullopt;
    LevelQuality::Lines lines(static_cast<std::size_t>(pairs));
    for (int j = pairs, b = cells; j >= 1; --j) {
        const double total = ways[static_cast<std::size_t>(j) * stride + static_cast<std::size_t>(b)];
        double pick = total * random_.value();
        int a = (j - 1) * kShortestPiece;
        for (int start = b - kShortestPiece; start >= (j - 1) * kShortestPiece; --start) {
            const double before = ways[static_cast<std::size_t>(j - 1) * stride + static_cast<std::size_t>(start)];
            if (before <= 0 || !fits(start, b))
                continue;
            a = start;
            pick -= before * Weight(b - start);
            if (pick <= 0)
                break;
        }
        lines[static_cast<std::size_t>(j - 1)].assign(path_.begin() + a, path_.begin() + b);
        b = a;
    }
    return lines;
}

LinkPuzzle LineWeaver::Puzzle(const LevelQuality::Lines& lines) const
{
    LinkPuzzle puzzle;
    puzzle.width = width_;
    puzzle.height = height_;
    puzzle.hole.assign(static_cast<std::size_t>(width_ * height_), 0);
    for (const std::vector<int>& line : lines)
        puzzle.pairs.push_back({line.front(), line.back()});
    return puzzle;
}
