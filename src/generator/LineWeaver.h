// Lays out a level's lines by weaving: one path through every cell of the board, reshaped at
// random by backbite moves (join an end to a neighbouring cell of the path, drop the step that
// closes the loop), then cut into the wanted number of pieces of at least four cells.
//
// The path starts as a row-by-row snake, and a weaver mixes it with kMixMoves moves a cell
// before its first cut, enough to forget the snake: its straight runs point across and down
// about evenly, where a young path is rows of parallel lines. Each weave after that reshapes
// the same path further, so one weaver kept across tries keeps drawing from the mixed paths.
//
// A cut is drawn among those whose pieces have no easy second solution and no give-away:
// no piece holds four cells of a square (it could cut across), the two ends of a piece shorter
// than LevelQuality::kTouchingEndsLine cells are not side by side, and no piece runs straight
// along an edge of the board (a line solved at a glance). Each cut counts by the weights of its
// pieces: the shortest pieces weigh kShortestWeight, the rest 1, so that few lines are as short
// as can be. What is left for the exact counter is mostly unique.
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
    static constexpr double kShortestWeight = 0.3;
    // Backbite moves a cell that mix a fresh path, and that each weave adds.
    static constexpr int kMixMoves = 64;
    static constexpr int kWeaveMoves = 4;

    // A board of width × height cells with no holes, its path mixed; every draw comes from `random`.
    LineWeaver(int width, int height, engine::RandomSequence& random);

    // `pairs` lines that cover the board, each a piece of the path reshaped further; none when
    // no cut of that path passes the shape filters in a few draws, or the board is too small
    // for that many pieces.
    std::optional<LevelQuality::Lines> Weave(int pairs);

    // The board with the tokens of `lines`, as the counter takes it.
    LinkPuzzle Puzzle(const LevelQuality::Lines& lines) const;

private:
    static double Weight(int piece);
    // Backbite moves, `moves` a cell, that mostly keep the path free of tight turns.
    void Reshape(int moves);
    // Places k where cells k and k + 3 of the path touch (four steps round a square) with k
    // or k + 3, not both, inside places first to last.
    int TightTurnsAcross(int first, int last) const;
    void Reverse(int first, int last);
    int Neighbours(int cell, int* out) const;

    int width_;
    int height_;
    engine::RandomSequence& random_;
    // The path, and each cell's place on it.
    std::vector<int> path_;
    std::vector<int> place_;
};
