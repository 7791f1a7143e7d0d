// A whole catalogue read as a player meets it: figures by group, and the rules that hold over
// the catalogue rather than one level.
// - lines of exactly three cells are at most 8 % of the pairs, and the shortest lines are at
//   least four cells long on average (LevelQuality);
// - after the first group no level is decided by the simple rules before the first move, and
//   over the catalogue at most kMostSimpleOnly are;
// - difficulty climbs: each group's easiest level is rated at least the previous group's
//   median, the group medians rise strictly, and the rank correlation (Spearman's) of rating
//   with level number is at least 0.9;
// - the first group's first three levels have at most four pairs, and the board size changes
//   at most once inside a group, to a larger board;
// - no two levels are one puzzle (the same canonical form, LevelVariety), and at most
//   kMostStripedShare of the levels are striped.
#pragma once

#include <string>
#include <vector>

#include "generator/LevelQuality.h"
#include "progress/GameLevelManger.h"
#include "solver/DeductionSolver.h"

class CatalogueReview {
public:
    static constexpr int kMostSimpleOnly = 5;
    static constexpr double kLeastRankCorrelation = 0.9;
    static constexpr int kTeachingLevels = 3;
    static constexpr int kTeachingPairs = 4;
    static constexpr double kMostStripedShare = 0.02;

    struct Group {
        std::string name;
        // "5 x 5", or "6 x 6, 6 x 7" in play order.
        std::string sizes;
        LevelQuality::Figures figures;
        // The ratings (DeductionSolver::Rating::score) in play order.
        std::vector<int> ratings;
        int least = 0;
        int most = 0;
        double median = 0;
        // Different puzzles among the group's levels, and its levels' mean share of straight
        // cells running the commoner way (LevelVariety).
        int forms = 0;
        double straightShare = 0;
    };

    std::vector<Group> groups;
    std::vector<DeductionSolver::Rating> ratings;
    LevelQuality::Figures figures;
    double rankCorrelation = 0;
    int stripedLevels = 0;
    // The rules over every pack (three-cell lines, shortest lines, deeper steps after the
    // first group, repeated puzzles) that the catalogue breaks, one line each: check refuses these.
    std::vector<std::string> faults;
    // How the catalogue climbs (the rest of the rules above), as rate reports it.
    std::vector<std::string> climbFaults;

    static CatalogueReview Of(const GameLevelManger& catalogue);

    // The figures by group as a Markdown table.
    std::string Table() const;

    // Spearman's rank correlation of the values with their positions, ties given their mean rank.
    static double RankCorrelation(const std::vector<int>& values);
};
