// Makes levels that are real puzzles: exactly one solution, an exact number of pairs, the
// quality rules of LevelQuality met, not striped (LevelVariety) and a rating within bounds.
// Two ways lead there.
//
// Weave (the pack's and generate's way): each try lays out lines with the line weaver (one
// path through the board cut into pieces) and keeps them when the exact counter finds one
// solution. Nearly every try that the weaver's shape filters let through is unique.
//
// Make (the pair placer's way): each try lays pairs with the pair placer on its own seed, then
// repairs the result: while two solutions exist, the stored line through a cell where they
// differ is split there into two pairs. A split never adds a solution (joined back, any
// solution of the split level is one of the level before), so once the level is unique it
// stays unique, and further splits of the longest line bring it to the wanted pair count. A
// try that needs more pairs than wanted gives way to the next seed. Its splits leave short
// lines, so its levels seldom meet the quality rules.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "generator/LevelRecipe.h"
#include "model/GameLevel.h"
#include "solver/DeductionSolver.h"

class LineWeaver;

class PuzzleGate {
public:
    struct Rules {
        // The pairs of a finished level; the recipe's item count is what the placer lays first.
        int pairs = 1;
        // Seeds to try before giving up.
        int maxTries = 200;
        // The rating (DeductionSolver::Rating::score) a level must have, from least to most:
        // a least of 1 refuses levels that the simple rules decide before the first move.
        int leastRating = 0;
        int mostRating = std::numeric_limits<int>::max();
        // Pass levels that break the quality rules or are striped, as drafts.
        bool rough = false;
    };

    struct Passed {
        // None when no try passed.
        std::shared_ptr<GameLevel> level;
        int tries = 0;
        // Tries whose placer (or weaver) covered the board with the recipe's pairs.
        int covered = 0;
        // Tries whose level had one solution.
        int unique = 0;
        // The placer's attempts over all tries.
        long long attempts = 0;
        DeductionSolver::Rating rating;
    };

    // Try t runs on LevelRecipe::LevelSeed(seed, t): the placer draws from a sequence started
    // there, the repair from one of its own; the same arguments give the same level.
    static Passed Make(const LevelRecipe& recipe, std::uint64_t seed, const std::vector<ItemPtr>& catalogue,
                       int maxAttempts, const Rules& rules);

    // All tries draw from one sequence started at `seed`, the items too (the recipe's named
    // items, else rules.pairs drawn from the catalogue), and cut one weaver's path, which each
    // try reshapes further; the recipe's board must have no holes.
    static Passed Weave(const LevelRecipe& recipe, std::uint64_t seed, const std::vector<ItemPtr>& catalogue, const Rules& rules);

    // Weave's tries one at a time (rules.maxTries aside), so that they can be spread over
    // frames with the same result.
    class Weaving {
    public:
        Weaving(const LevelRecipe& recipe, std::uint64_t seed, std::vector<ItemPtr> catalogue, const Rules& rules);
        ~Weaving();
        // The weaver holds on to the sequence.
        Weaving(const Weaving&) = delete;
        Weaving& operator=(const Weaving&) = delete;
        // Whether the recipe can be woven: no holes, and items for every pair.
        bool weavable() const { return weaver_ != nullptr; }
        // Runs one try; true once a level has passed.
        bool Try();
        const Passed& passed() const { return passed_; }

    private:
        LevelRecipe recipe_;
        std::vector<ItemPtr> catalogue_;
        Rules rules_;
        Passed passed_;
        engine::RandomSequence random_;
        std::unique_ptr<LineWeaver> weaver_;
    };

    // Splits the pair whose stored line passes `cell` into two, there or at the next cell along,
    // the new pair taking an item of the catalogue that the level does not use yet (drawn from
    // `random`). False, changing nothing, when no split is possible.
    static bool SplitLineAt(GameLevel& level, const LatticeCoord& cell, const std::vector<ItemPtr>& catalogue,
                            engine::RandomSequence& random);
};
