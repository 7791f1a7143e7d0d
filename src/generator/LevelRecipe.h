// A level as a recipe: a board size, its holes, the items (a number to draw or names) and a
// seed. Made with the same seed it gives the same level on every machine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "generator/PairPlacement.h"
#include "model/GameLevel.h"

class LevelRecipe {
public:
    int width = 5;
    int height = 5;
    std::vector<LatticeCoord> holes;
    // How many items to draw from the catalogue, when itemNames is empty.
    int itemCount = 0;
    // The items by name, in this order; the catalogue's items are shared, not copied.
    std::vector<ItemPtr> itemNames;

    // The pairs the placer lays: the named items, or itemCount drawn.
    int placedCount() const { return itemNames.empty() ? itemCount : static_cast<int>(itemNames.size()); }

    struct Made {
        std::shared_ptr<GameLevel> level;
        AutoSetResult result;
    };

    // Draws the items and places the pairs with draws from `random`.
    Made Make(engine::RandomSequence& random, const std::vector<ItemPtr>& catalogue, int maxAttempts) const;

    // The seed of level `index` of a set made from one seed: neighbouring indices get
    // unrelated seeds, and the derivation is fixed, so a pack can be made again.
    static std::uint64_t LevelSeed(std::uint64_t setSeed, int index);
};
