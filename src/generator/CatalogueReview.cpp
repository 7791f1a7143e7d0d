/*
 * Rates the levels of a catalogue and gathers figures for each group and for the whole. Of() walks
 * groups and levels in order, since many checks compare a level or group with the one before, and
 * collects breaches as text in faults and climbFaults. The limits on the whole catalogue are
 * checked after that walk, when the totals are complete. Table() then formats the group figures as
 * a Markdown table.
 */
#include "generator/CatalogueReview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>

#include "generator/LevelVariety.h"

namespace {

// Takes a copy, so sorting leaves the caller's level order alone.
double Median(std::vector<int> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // For an even count it is the mean of the middle two: 3, 5, 8, 10 gives 6.5. Dividing by 2.0
    // keeps the half.
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::string Size(const GameLevel& level) { return std::to_string(level.xCount()) + " x " + std::to_string(level.yCount()); }

std::string Number(double value, const char* format)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Mean ranks from 1, ties sharing the mean of their places.
std::vector<double> Ranks(const std::vector<double>& values)
{
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices instead of values, so that each rank can be written back to its value's own
    // place: 5, 3, 5 gives the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]])
            ++j;
        // Places i to j hold equal values. For 5, 3, 5 the two fives fill places 1 and 2, so both
        // get 1.5 + 1 = 2.5, and the ranks are 2.5, 1, 2.5.
        for (std::size_t k = i; k <= j; ++k)
            ranks[order[k]] = (static_cast<double>(i + j) / 2.0) + 1.0;
        i = j + 1;
    }
    return ranks;
}

} // namespace

// Spearman's rank correlation of the values with their positions: 1 when they rise throughout, -1
// when they fall throughout. Only the order counts, not how large the steps are.
double CatalogueReview::RankCorrelation(const std::vector<int>& values)
{
    const std::size_t n = values.size();
    // Fewer than two values cannot be out of order, so they count as perfectly ordered.
    if (n < 2)
        return 1.0;
    std::vector<double> positions(n);
    std::iota(positions.begin(), positions.end(), 0.0);
    const std::vector<double> a = Ranks(positions);
    const std::vector<double> b = Ranks(std::vector<double>(values.begin(), values.end()));
    const double meanA = std::accumulate(a.begin(), a.end(), 0.0) / static_cast<double>(n);
    const double meanB = std::accumulate(b.begin(), b.end(), 0.0) / static_cast<double>(n);
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    // Values that are all equal leave bb at 0; the result is then 0 instead of a division by zero.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

CatalogueReview CatalogueReview::Of(const GameLevelManger& catalogue)
{
    CatalogueReview review;
    std::vector<int> all;
    int simpleOnly = 0;
    // Each canonical form and the first level that has it.
    std::map<std::string, std::string> firstOfForm;
    for (std::size_t g = 0; g < catalogue.groups.size(); ++g) {
        const GameLevelGroup& source = *catalogue.groups[g];
        // The reference holds only for this round, since the next emplace_back may move the
        // groups.
        Group& group = review.groups.emplace_back();
        group.name = source.name;
        int sizeChanges = 0;
        std::set<std::string> forms;
        for (std::size_t k = 0; k < source.levels.size(); ++k) {
            const GameLevel& level = *source.levels[k];
            const LinkPuzzle puzzle = LinkPuzzle::FromLevel(level);
            const LevelQuality::Lines lines = LevelQuality::StoredLines(level, puzzle);
            group.figures.Add(puzzle, lines);
            review.figures.Add(puzzle, lines);
            const DeductionSolver::Rating rating = DeductionSolver(puzzle).Rate();
            review.ratings.push_back(rating);
            group.ratings.push_back(rating.score());
            all.push_back(rating.score());
            const std::string place = "group " + source.name + ", level " + std::to_string(k + 1);
            // An emplace on a known form keeps the old entry, so `first` names the earliest level
            // with that form, whichever group it is in.
            const auto [first, isNew] = firstOfForm.emplace(LevelVariety::CanonicalForm(puzzle), place);
            if (!isNew)
                review.faults.push_back(place + ": the same puzzle as " + first->second + " (turned, mirrored or in other colours)");
            // Added for repeats too, so the group counts its own different forms even when an
            // earlier group had them first.
            forms.insert(first->first);
            const LevelVariety::Straights straights = LevelVariety::StraightCells(puzzle, lines);
            // Dividing each share by the level count makes the sum a mean: two levels with 0.6 and
            // 0.8 give 0.7.
            group.straightShare += straights.commonerShare() / static_cast<double>(source.levels.size());
            review.stripedLevels += straights.striped() ? 1 : 0;
            if (rating.simpleOnly()) {
                ++simpleOnly;
                // The first group may have such levels, but they still count towards the
                // catalogue's limit checked after the loop.
                if (g > 0)
                    review.faults.push_back(place + ": decided by the simple rules before the first move (after the first group "
                                            "every level needs a deeper step)");
            }
            if (g == 0 && static_cast<int>(k) < kTeachingLevels && level.targetPointCount() > kTeachingPairs)
                review.climbFaults.push_back(place + ": " + std::to_string(level.targetPointCount()) + " pairs (the first " +
                                        std::to_string(kTeachingLevels) + " levels have at most " + std::to_string(kTeachingPairs) + ")");
            // The first level has no predecessor in its group, so it only starts the list of
            // sizes. Checks that concern every level must stand above this point, because the
            // `continue` skips the rest.
            if (k == 0) {
                group.sizes = Size(level);
                continue;
            }
            const GameLevel& before = *source.levels[k - 1];
            if (before.xCount() == level.xCount() && before.yCount() == level.yCount())
                continue;
            if (group.sizes.find(Size(level)) == std::string::npos)
                group.sizes += ", " + Size(level);
            // Counts each change, even back to a size already listed: 5 x 5, 6 x 6, 5 x 5 makes
            // two changes but lists two sizes.
            ++sizeChanges;
            // Boards are compared by their number of cells, so 6 x 6 (36) after 5 x 8 (40) counts
            // as smaller.
            if (level.xCount() * level.yCount() < before.xCount() * before.yCount())
                review.climbFaults.push_back(place + ": a " + Size(level) + " board after a larger " + Size(before) + " one (smaller boards first)");
        }
        group.forms = static_cast<int>(forms.size());
        if (sizeChanges > 1)
            review.climbFaults.push_back("group " + source.name + ": the board size changes " + std::to_string(sizeChanges) +
                                    " times (at most once)");
        if (!group.ratings.empty()) {
            group.least = *std::min_element(group.ratings.begin(), group.ratings.end());
            group.most = *std::max_element(group.ratings.begin(), group.ratings.end());
            group.median = Median(group.ratings);
        }
        // After a group with median 12, an easiest level rated 12 passes, but a median of 12 does
        // not, as medians must rise strictly.
        if (g > 0 && !group.ratings.empty()) {
            const Group& previous = review.groups[g - 1];
            if (group.least < previous.median)
                review.climbFaults.push_back("group " + source.name + ": its easiest level is rated " + std::to_string(group.least) +
                                        ", below group " + previous.name + "'s median " + Number(previous.median, "%g"));
            if (group.median <= previous.median)
                review.climbFaults.push_back("group " + source.name + ": its median rating " + Number(group.median, "%g") +
                                        " does not rise above group " + previous.name + "'s " + Number(previous.median, "%g"));
        }
    }
    if (simpleOnly > kMostSimpleOnly)
        review.climbFaults.push_back(std::to_string(simpleOnly) + " levels are decided by the simple rules before the first move (at most " +
                                std::to_string(kMostSimpleOnly) + ")");
    // Multiplying the share by the count avoids a division, so an empty catalogue compares 0 with
    // 0 and reports nothing.
    if (review.stripedLevels > kMostStripedShare * static_cast<double>(all.size()))
        review.climbFaults.push_back(std::to_string(review.stripedLevels) + " of " + std::to_string(all.size()) +
                                     " levels are striped, over " + Number(100 * LevelVariety::kStripedShare, "%g") +
                                     " % of their straight cells one way (at most " + Number(100 * kMostStripedShare, "%g") + " %)");
    for (const std::string& fault : LevelQuality::PackFaults(review.figures))
        review.faults.push_back(fault);
    // The ratings were appended in catalogue order, which makes their index stand for the level
    // number.
    review.rankCorrelation = RankCorrelation(all);
    if (all.size() >= 2 && review.rankCorrelation < kLeastRankCorrelation)
        review.climbFaults.push_back("the rank correlation of rating with level number is " + Number(review.rankCorrelation, "%.3f") +
                                " (at least " + Number(kLeastRankCorrelation, "%.1f") + ")");
    return review;
}

std::string CatalogueReview::Table() const
{
    // The ten headings must keep the order in which the loop below writes its cells.
    std::string text = "| group | boards | pairs | cells per pair | shortest line | 3-cell lines | rating range | rating median | "
                       "different puzzles | straight cells the commoner way |\n"
                       "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Group& group : groups) {
        text += "| " + group.name + " | " + group.sizes + " | " + Number(group.figures.meanPairs(), "%.1f") + " | " +
                Number(group.figures.meanCellsPerPair(), "%.1f") + " | " + Number(group.figures.meanShortest(), "%.1f") + " | " +
                Number(100.0 * group.figures.threeCellShare(), "%.1f") + " % | " + std::to_string(group.least) + "–" +
                std::to_string(group.most) + " | " + Number(group.median, "%g") + " | " + std::to_string(group.forms) + " of " +
                std::to_string(group.ratings.size()) + " | " + Number(100 * group.straightShare, "%.0f") + " % |\n";
    }
    return text;
}
