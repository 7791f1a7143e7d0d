// A level pack description (assets/levels/pack.json): what the shipped catalogue is made of.
//
//   { "format": "crystal-link-pack", "version": 2, "seed": 20261230, "maxTries": 100000,
//     "groups": [ { "name": "Meadow",
//                   "levels": [ { "size": [5, 5], "pairs": 4, "rating": [1, 3], "count": 22 }, ... ] }, ... ] }
//
// Each entry of `levels` stands for `count` levels (1 when left out) of that board size with
// exactly `pairs` pairs, one solution and the quality rules met, woven by the puzzle gate with
// items drawn from the item catalogue. Their ratings are spread evenly over `rating` (from
// least to most, both included; [0, 0] when left out), in order, so a pack plans how hard
// each level is. Levels are numbered across the groups in play order from 0, and level i is
// made with LevelRecipe::LevelSeed(seed, i), so the same pack and seed give the same
// catalogue on every machine however the work is shared out. `maxTries` (100000 when left
// out) bounds the gate's tries per level. Unknown keys are refused; a fault is a
// LevelPack::Error "FILE: groups[g].levels[k].field: what is wrong".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generator/LevelRecipe.h"
#include "progress/CatalogueError.h"

class LevelPack {
public:
    using Error = CatalogueError;

    static constexpr const char* kFormat = "crystal-link-pack";
    static constexpr int kVersion = 2;
    static constexpr int kDefaultMaxTries = 100000;

    struct LevelKind {
        int width = 5;
        int height = 5;
        int pairs = 1;
        // The ratings spread over the kind's levels, both included.
        int leastRating = 0;
        int mostRating = 0;
        int count = 1;
    };
    struct Group {
        std::string name;
        std::vector<LevelKind> levels;
    };

    std::uint64_t seed = 0;
    // False when the file leaves the seed out; the builder then needs one from elsewhere.
    bool hasSeed = false;
    int maxTries = kDefaultMaxTries;
    std::vector<Group> groups;

    // Reads and checks a pack; `itemLimit` is the size of the item catalogue the levels draw from.
    static LevelPack Load(const std::string& path, int itemLimit);
    static LevelPack Parse(const std::string& text, const std::string& name, int itemLimit);

    // One level of the pack in play order.
    struct Entry {
        int group = 0;
        // The entry of the group's `levels` that the level comes from.
        int kind = 0;
        // The board and the number of items; the finished level has that many pairs.
        LevelRecipe recipe;
        // The level's planned rating.
        int rating = 0;
    };
    // Every level, each kind repeated `count` times.
    std::vector<Entry> Levels() const;
};
