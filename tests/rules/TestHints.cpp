// What a hint says on plain data: the board lost and why, the line to rethink, and what hints
// cost in stars.
#include <gtest/gtest.h>

#include "model/TestBoards.h"
#include "play/HintCoach.h"

#include <string>

namespace {

using Coords = std::vector<LatticeCoord>;
using Kind = HintCoach::Advice::Kind;

// Rows of three pairs, each joined straight across in the stored solution.
const std::vector<std::string> kRows5 = {
    "A...A",
    "B...B",
    "C...C",
};

// Runs left to right and includes both end cells, so it is a complete join for a pair whose tokens
// sit at the two ends of row y.
Coords Row(int y, int width)
{
    Coords row;
    for (int x = 0; x < width; ++x)
        row.emplace_back(x, y);
    return row;
}

// One board with its stored solution, the lines drawn so far and the advice expected for them.
// Rows are written top first, so the last string of the board is y = 0.
struct Position {
    const char* what;
    std::vector<std::string> board;
    std::map<char, Coords> solution;
    std::map<char, Coords> lines; // the player's; pairs left out have none
    Kind kind;
    // For a lost board this is the line that causes the trouble, not the pair that suffers from
    // it: in the first position B is named although A is cut off.
    char pair; // the line the advice is about
    // The cells the advice points at, compared in order: the stranded tokens, the cells that can't
    // be filled, or the drawn line itself.
    Coords reasons;
    std::string sentence;
};

// In the first position B's line holds (0, 1) and (1, 2), the only neighbours of A's token at (0,
// 2). In the second, C runs along y = 1 and shuts in (1, 0) to (4, 0), four cells without a token
// among them.
const Position kPositions[] = {
    {"a line walls a token off from its twin",
     {"A..A", "B..B", "C..C"},
     {{'A', Row(2, 4)}, {'B', Row(1, 4)}, {'C', Row(0, 4)}},
     {{'B', {{0, 1}, {1, 1}, {1, 2}}}},
     Kind::Lost,
     'B',
     {{0, 2}, {3, 2}},
     "A's tokens can no longer be joined."},
    {"a joined line closes off a pocket that no pair's ends reach",
     {"A....A", "B....B", "......", "C....C"},
     {{'A', Row(3, 6)},
      {'B', Row(2, 6)},
      {'C', {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 0}, {4, 0}, {4, 1}, {5, 1}, {5, 0}}}},
     {{'C', {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 0}}}},
     Kind::Lost,
     'C',
     {{1, 0}, {2, 0}, {3, 0}, {4, 0}},
     "These cells can no longer be filled."},
    {"a line off the solution on a board that still looks solvable",
     {"A..A", "....", "B..B"},
     {{'A', Row(2, 4)}, {'B', {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 0}}}},
     {{'A', {{0, 2}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {3, 2}}}},
     Kind::Rethink,
     'A',
     {{0, 2}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {3, 2}},
     "Rethink the A line: the board cannot be finished with it as it is."},
};

// Writes the solution into the level's own pairs, so it must run before a coach or rules object
// begins on that level.
TestLevel Stored(const Position& p)
{
    TestLevel made = MakeLevel(p.board);
    for (const auto& [letter, line] : p.solution)
        made.pair(letter)->lineLatticeCoords = line;
    return made;
}

// Gives one entry per pair in the level's order, empty for a pair without a line, because advice
// and layings refer to pairs by that index. Leaving out undrawn pairs would shift the indices
// after them.
LineRules::Lines LinesFor(const TestLevel& made, const std::map<char, Coords>& lines)
{
    LineRules::Lines all;
    for (const TargetPointPtr& pair : made.level->targetPoints) {
        const auto it = lines.find(pair->item->itemName.at(0));
        all.push_back(it == lines.end() ? Coords{} : it->second);
    }
    return all;
}

// An unknown letter gives the number of pairs, an index no pair has.
size_t PlaceOf(const TestLevel& made, char letter)
{
    const auto& pairs = made.level->targetPoints;
    for (size_t k = 0; k < pairs.size(); ++k)
        if (pairs[k]->item == made.item(letter))
            return k;
    return pairs.size();
}

} // namespace

TEST(HintCoach, WarnsOfALostBoardWithItsCauseAndNamesTheLineToRethink)
{
    for (const Position& p : kPositions) {
        SCOPED_TRACE(p.what);
        const TestLevel made = Stored(p);
        HintCoach coach;
        coach.Begin(*made.level);
        // Advise takes plain lines and returns a plan, so no LineRules object is needed here.
        const std::optional<HintCoach::Plan> plan = coach.Advise(LinesFor(made, p.lines));
        ASSERT_TRUE(plan.has_value());
        const HintCoach::Advice& advice = plan->advice;
        EXPECT_EQ(advice.kind, p.kind);
        EXPECT_EQ(advice.pair, PlaceOf(made, p.pair));
        EXPECT_EQ(advice.reasons, p.reasons);
        EXPECT_TRUE(advice.decided.empty()) << "a warning shows no cells of any line";
        EXPECT_EQ(advice.sentence, p.sentence);
        EXPECT_NE(advice.offer.find(p.kind == Kind::Lost ? "take up the " + std::string(1, p.pair) : "take it up"),
                  std::string::npos)
            << advice.offer;
        // A laying is a pair's index with its new line; an empty line clears the pair.
        EXPECT_EQ(plan->lay, (LineRules::Laying{{PlaceOf(made, p.pair), {}}})) << "taking it takes the line up";
    }
}

TEST(HintCoach, FollowingItsStepsFromAnEmptyBoardDrawsTheSolution)
{
    const TestLevel made = Stored(kPositions[1]);
    LineRules rules;
    rules.Begin(*made.level);
    HintCoach coach;
    coach.Begin(*made.level);
    int presses = 0;
    // Press returns false once there is nothing to show or take, which ends the loop; the cap of
    // 100 keeps a coach that never finishes from hanging the test.
    while (coach.Press(rules) && ++presses < 100) {
        // A press that takes a step leaves nothing shown, so these checks apply only to presses
        // that reveal one.
        if (const HintCoach::Advice* shown = coach.shown()) {
            EXPECT_EQ(shown->kind, Kind::Step);
            EXPECT_FALSE(shown->sentence.empty());
            EXPECT_FALSE(shown->decided.empty()) << shown->sentence;
        }
    }
    EXPECT_EQ(rules.Judge(), LineRules::Verdict::Won);
    EXPECT_FALSE(coach.Advise(rules.CurrentLines()).has_value()) << "nothing left to say";
    EXPECT_GT(coach.cost().stepsShown, 0);
    // The hints completed all three pairs, and each is charged as a joined line on top of the
    // steps shown.
    EXPECT_EQ(coach.cost().linesJoined, 3);
}

TEST(HintCoach, APressShowsAndASecondPressForTheSameLinesTakes)
{
    const Position& walled = kPositions[0];
    const TestLevel made = Stored(walled);
    LineRules rules;
    rules.Begin(*made.level);
    const size_t b = PlaceOf(made, 'B');
    // A reference into the tally, so it follows later changes by Lay and Press without being
    // fetched again.
    const std::vector<LatticeCoord>& line = rules.tally().targetPoints[b]->lineLatticeCoords;
    ASSERT_TRUE(rules.Lay({{b, walled.lines.at('B')}}));
    HintCoach coach;
    coach.Begin(*made.level);

    ASSERT_TRUE(coach.Press(rules));
    ASSERT_NE(coach.shown(), nullptr);
    EXPECT_EQ(coach.shown()->kind, Kind::Lost);
    // Forget compares the current lines with those the advice was given for and drops it only if
    // they differ.
    coach.Forget(rules.CurrentLines());
    EXPECT_NE(coach.shown(), nullptr) << "the same lines keep it";
    ASSERT_TRUE(coach.Press(rules));
    EXPECT_TRUE(line.empty()) << "the line at fault is taken up";
    EXPECT_EQ(coach.shown(), nullptr);
    // Two presses cost one step: showing is charged, taking is not, and clearing a line joins
    // nothing.
    EXPECT_EQ(coach.cost().stepsShown, 1);
    EXPECT_EQ(coach.cost().linesJoined, 0);

    // Advice for lines the player has since changed is forgotten, not taken.
    ASSERT_TRUE(rules.Lay({{b, walled.lines.at('B')}}));
    ASSERT_TRUE(coach.Press(rules));
    // Lay replaces the whole line, so B now has two cells instead of three and the pending advice
    // no longer fits.
    ASSERT_TRUE(rules.Lay({{b, {{0, 1}, {1, 1}}}}));
    coach.Forget(rules.CurrentLines());
    EXPECT_EQ(coach.shown(), nullptr);
    EXPECT_FALSE(coach.Take(rules));
    EXPECT_EQ(line, (Coords{{0, 1}, {1, 1}}));
}

TEST(HintCost, StepsKeepTwoStarsUpToAnAllowanceThatGrowsWithTheBoardAndJoinedLinesCostMore)
{
    struct Case {
        int pairs, steps, lines, cap;
    };
    // The step allowance is the larger of 3 and the number of pairs: with 2 pairs the fourth step
    // costs the second star, with 9 pairs the tenth. Joined lines have their own limit of two, so
    // 2 steps and 2 lines together still keep two stars.
    const Case cases[] = {
        {2, 0, 0, 3},  // no hint
        {2, 1, 0, 2},  // one step costs the third star
        {2, 3, 0, 2},  // at least three steps are allowed on the smallest boards
        {2, 4, 0, 1},
        {9, 9, 0, 2},  // one per pair on larger ones
        {9, 10, 0, 1},
        {9, 2, 2, 2},  // two joined lines keep two stars
        {9, 3, 3, 1},  // the third costs the second
        {9, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pairs) + " pairs, " + std::to_string(c.steps) + " steps, " +
                     std::to_string(c.lines) + " lines");
        HintCost cost = HintCost::ForPairs(c.pairs);
        cost.stepsShown = c.steps;
        cost.linesJoined = c.lines;
        EXPECT_EQ(cost.StarCap(), c.cap);
        // The summary must agree in number with the cap, "1 star" but "2 stars".
        EXPECT_NE(cost.SummaryText().find(std::to_string(c.cap) + (c.cap == 1 ? " star at most" : " stars at most")),
                  std::string::npos)
            << cost.SummaryText();
    }
    EXPECT_EQ(HintCost::ForPairs(9).RuleText(), "Hints: up to 9 steps and 2 lines keep 2 stars");
}
