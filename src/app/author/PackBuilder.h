// Makes the whole catalogue of a level pack, the levels shared out over worker threads. Each
// level runs on its own seed and its own generator state, so every number of threads gives
// the same catalogue.
#pragma once

#include <functional>
#include <memory>

#include "generator/LevelPack.h"
#include "progress/GameLevelManger.h"
#include "progress/ItemCatalogue.h"

class PackBuilder {
public:
    struct Built {
        std::shared_ptr<GameLevelManger> catalogue;
        long long attempts = 0;
        // The most attempts one level needed, and which (from 0).
        int mostAttempts = 0;
        int mostAttemptsLevel = 0;
    };

    // AuthorError naming the first level (in play order) whose attempts found no cover.
    // `levelMade`, when set, is called on a worker thread as each level is done.
    static Built Build(const LevelPack& pack, const ItemCatalogue& items, int jobs,
                       const std::function<void()>& levelMade = {});

    // Groups as the pack names them, levels in play order, only the first one open from the
    // start, identifiers and back references set from the positions.
    static std::shared_ptr<GameLevelManger> Assemble(const LevelPack& pack,
                                                     const std::vector<std::shared_ptr<GameLevel>>& levels);
};
