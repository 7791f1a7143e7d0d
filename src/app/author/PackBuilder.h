// Makes the whole catalogue of a level pack, the levels shared out over worker threads. Each
// level runs on its own seed and its own generator state, so every number of threads gives
// the same catalogue. Every level is woven by the puzzle gate to its planned rating, a level
// that is the same puzzle as one before it is woven again on further seeds of its own, and
// each group is ordered by difficulty, easiest first.
#pragma once

#include <functional>
#include <memory>

#include "generator/LevelPack.h"
#include "solver/DeductionSolver.h"
#include "progress/GameLevelManger.h"
#include "progress/ItemCatalogue.h"

class PackBuilder {
public:
    struct Built {
        std::shared_ptr<GameLevelManger> catalogue;
        // The gate's tries over all levels, and how many of them had one solution.
        long long tries = 0;
        long long unique = 0;
        // The most tries one level needed, and which (in the pack's order, from 0).
        int mostTries = 0;
        int mostTriesLevel = 0;
    };

    // AuthorError naming the first level (in the pack's order) whose recipe no try could meet,
    // or the first rule over the whole catalogue that the made levels break.
    // `levelMade`, when set, is called on a worker thread as each level is done.
    static Built Build(const LevelPack& pack, const ItemCatalogue& items, int jobs,
                       const std::function<void()>& levelMade = {});

    // Groups as the pack names them, each group's levels in the order of `difficulty` (ties
    // keep the pack's order), only the first level open from the start, identifiers and back
    // references set from the positions.
    static std::shared_ptr<GameLevelManger> Assemble(const LevelPack& pack,
                                                     const std::vector<std::shared_ptr<GameLevel>>& levels,
                                                     const std::vector<DeductionSolver::Rating>& difficulty);
};
