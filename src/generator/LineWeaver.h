// Lays out a level's lines by weaving: one path through every cell of the board, reshaped at
// random by backbite moves (join an end to a neighbouring cell of the path, drop the step that
// closes the loop), then cut into the wanted number of pieces of at least four cells. A cut is
// drawn again while a piece has the shape of an easy second solution: its two ends side by
// side, an end beside a cell of its own line further along (the line could cut the corner),
// or four cells of one line in a square. What is left for the exact counter is mostly unique.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "generator/LevelQuality.h"
#include "solver/LinkPuzzle.h"

class LineWeaver {
public:
    // The shortest piece a cut leaves.
    static constexpr int kShortestPiece = 4;

    // A board of width × height cells with no holes; every draw comes from `random`.
    LineWeaver(int width, int height, engine::RandomSequence& random);

    // `pairs` lines that cover the board, each a piece of a freshly reshaped path; none when
    // no cut of that path passes the shape filters in a few draws, or the board is too small
    // for that many pieces.
    std::optional<LevelQuality::Lines> Weave(int pairs);

    // The board with the tokens of `lines`, as the counter takes it.
    LinkPuzzle Puzzle(const LevelQuality::Lines& lines) const;

private:
    void Backbite();
    // Backbite moves that mostly keep the path free of tight turns.
    void Reshape();
    // Places k where cells k and k + 3 of the path touch: four steps round a square.
    int TightTurns() const;
    int Neighbours(int cell, int* out) const;

    int width_;
    int height_;
    engine::RandomSequence& random_;
    // The path, and each cell's place on it.
    std::vector<int> path_;
    std::vector<int> place_;
};
