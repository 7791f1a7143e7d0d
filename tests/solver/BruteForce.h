// Every solution of a small puzzle by plain enumeration: each pair's simple paths in turn,
// kept when the lines together cover every usable cell. Slow, and obviously right.
#pragma once

#include <functional>
#include <vector>

#include "solver/LinkPuzzle.h"

// Each solution as the pair (from 0) that covers each cell, -1 for holes.
inline std::vector<std::vector<int>> AllSolutions(const LinkPuzzle& puzzle)
{
    std::vector<std::vector<int>> found;
    // The one working map both lambdas write to: -1 is free, otherwise the pair whose line is on
    // the cell. Each branch undoes what it took.
    std::vector<int> owner(static_cast<std::size_t>(puzzle.cellCount()), -1);
    // Marked before the search, so an early pair cannot run over the token of a later one whose
    // line has not started yet.
    std::vector<int> tokenOf(static_cast<std::size_t>(puzzle.cellCount()), -1);
    for (std::size_t k = 0; k < puzzle.pairs.size(); ++k) {
        tokenOf[static_cast<std::size_t>(puzzle.pairs[k].a)] = static_cast<int>(k);
        tokenOf[static_cast<std::size_t>(puzzle.pairs[k].b)] = static_cast<int>(k);
    }
    // Declared ahead of walk because the two call each other: walk hands over at token b, pair
    // starts the next walk at token a.
    std::function<void(std::size_t)> pair;
    std::function<void(std::size_t, int)> walk = [&](std::size_t k, int at) {
        if (at == puzzle.pairs[k].b) {
            pair(k + 1);
            return;
        }
        const int x = at % puzzle.width;
        const int y = at / puzzle.width;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : steps) {
            const int nx = x + d[0];
            const int ny = y + d[1];
            if (nx < 0 || ny < 0 || nx >= puzzle.width || ny >= puzzle.height)
                continue;
            const int next = puzzle.Index(nx, ny);
            const auto n = static_cast<std::size_t>(next);
            if (!puzzle.usable(next) || owner[n] >= 0 || (tokenOf[n] >= 0 && tokenOf[n] != static_cast<int>(k)))
                continue;
            // Taken before the recursion and freed after it, so the next direction starts from the
            // same map.
            owner[n] = static_cast<int>(k);
            walk(k, next);
            owner[n] = -1;
        }
    };
    pair = [&](std::size_t k) {
        if (k == puzzle.pairs.size()) {
            for (int c = 0; c < puzzle.cellCount(); ++c) {
                if (puzzle.usable(c) && owner[static_cast<std::size_t>(c)] < 0)
                    return;
            }
            // Two different routes over the same cells add two equal maps, so the size of the
            // result counts solutions, not distinct maps.
            found.push_back(owner);
            return;
        }
        owner[static_cast<std::size_t>(puzzle.pairs[k].a)] = static_cast<int>(k);
        walk(k, puzzle.pairs[k].a);
        owner[static_cast<std::size_t>(puzzle.pairs[k].a)] = -1;
    };
    if (puzzle.wellFormed())
        pair(0);
    return found;
}
