// A level pack description (assets/levels/pack.json): what the shipped catalogue is made of.
//
//   { "format": "crystal-link-pack", "version": 1, "seed": 20261229, "maxAttempts": 10000,
//     "maxTries": 400,
//     "groups": [ { "name": "Meadow",
//                   "levels": [ { "size": [5, 5], "items": 5, "placed": 3, "count": 15 }, ... ] }, ... ] }
//
// Each entry of `levels` stands for `count` levels (1 when left out) of that board size with
// exactly `items` pairs and one solution: the pair placer lays `placed` pairs (`items` when
// left out) with items drawn from the item catalogue, and the puzzle gate splits lines until
// the level is unique and has `items` pairs. Levels are numbered across the groups in play
// order from 0, and level i is made with LevelRecipe::LevelSeed(seed, i), so the same pack and
// seed give the same catalogue on every machine however the work is shared out. `maxAttempts`
// (10000 when left out) bounds the placer's attempts per try, `maxTries` (400) the gate's
// tries per level. Unknown keys are refused; a fault is a LevelPack::Error
// "FILE: groups[g].levels[k].field: what is wrong".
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
    static constexpr int kVersion = 1;
    static constexpr int kDefaultMaxAttempts = 10000;
    static constexpr int kDefaultMaxTries = 400;

    struct LevelKind {
        int width = 5;
        int height = 5;
        // Pairs of a finished level, and pairs the placer lays before the gate's splits.
        int items = 1;
        int placed = 1;
        int count = 1;
    };
    struct Group {
        std::string name;
        std::vector<LevelKind> levels;
    };

    std::uint64_t seed = 0;
    // False when the file leaves the seed out; the builder then needs one from elsewhere.
    bool hasSeed = false;
    int maxAttempts = kDefaultMaxAttempts;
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
        // The placer's part; the finished level has `pairs` pairs.
        LevelRecipe recipe;
        int pairs = 1;
    };
    // Every level, each kind repeated `count` times.
    std::vector<Entry> Levels() const;
};
