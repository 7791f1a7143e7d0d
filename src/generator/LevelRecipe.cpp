/*
 * Turns a recipe into a level with its pairs placed, taking the item draw and the placement from
 * one random sequence, and derives the seed of each level in a set.
 */
#include "generator/LevelRecipe.h"

#include "generator/ItemManger.h"

LevelRecipe::Made LevelRecipe::Make(engine::RandomSequence& random, const std::vector<ItemPtr>& catalogue, int maxAttempts) const
{
    std::vector<ItemPtr> items = itemNames;
    if (items.empty()) {
        ItemManger manager;
        for (const ItemPtr& item : catalogue)
            manager.AddItem(item);
        // Named items skip this draw, so the placement then starts from an earlier state of
        // `random`.
        items = manager.GetRandomItems(itemCount, random);
    }
    Made made;
    made.level = std::make_shared<GameLevel>();
    made.level->SetXYCount(width, height);
    // Holes must be marked before AutoSetTargetPoint copies the board; a coordinate without a cell
    // is skipped.
    for (const LatticeCoord& c : holes) {
        if (const LatticePtr cell = made.level->GetLattice(c))
            cell->isNull = true;
    }
    made.result = AutoSetTargetPoint(*made.level, items, maxAttempts, random);
    return made;
}

std::uint64_t LevelRecipe::LevelSeed(std::uint64_t setSeed, int index)
{
    // A splitmix64 step over the set's seed and the index.
    std::uint64_t z = setSeed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
