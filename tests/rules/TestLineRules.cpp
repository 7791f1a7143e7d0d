// The line rules on plain data: presses and drags as steps over cells, undo, hints and the
// win, with no scene. After every step the line over each cell is checked against the lines.
#include <gtest/gtest.h>

#include "model/TestBoards.h"
#include "play/LineRules.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace {

// Two pairs and twelve crystals.
const std::vector<std::string> kTwoPairs = {
    "A...",
    "..B.",
    "....",
    "A..B",
};

// A press as the play makes it: the first cell it reaches sets its anchor, each cell entered
// is one step, the release ends it.
class Presses {
public:
    Presses(LineRules& rules, const TestLevel& made) : rules_(rules), made_(made) {}

    // "P1,2" presses on the cell (1, 2), "M1,3" enters the cell (1, 3), "U" releases; "P-"
    // and "M-" press or move off the board.
    void Play(const std::string& script)
    {
        std::istringstream words(script);
        std::string word;
        while (words >> word) {
            if (word[0] == 'P')
                rules_.BeginPress();
            if (word[0] == 'U') {
                rules_.EndPress();
                anchor_ = nullptr;
                continue;
            }
            int x = 0, y = 0;
            if (std::sscanf(word.c_str() + 1, "%d,%d", &x, &y) == 2)
                Enter(made_.level->GetLattice(x, y));
        }
    }
    int appended = 0;

private:
    void Enter(const LatticePtr& cell)
    {
        if (!anchor_)
            anchor_ = rules_.AnchorFor(cell);
        appended += rules_.Enter(*anchor_, *cell).appended;
        ExpectLineOverFollowsTheLines();
    }
    void ExpectLineOverFollowsTheLines() const
    {
        const GamingData& tally = rules_.tally();
        for (int x = 0; x < tally.latticeMatrix.xCount(); ++x)
            for (int y = 0; y < tally.latticeMatrix.yCount(); ++y) {
                TargetPointPtr over;
                for (const TargetPointPtr& pair : tally.targetPoints)
                    if (!over && pair->ContainsCoord({x, y}))
                        over = pair;
                EXPECT_EQ(rules_.LineOver({x, y}), over) << "the line over (" << x << "," << y << ")";
            }
    }

    LineRules& rules_;
    const TestLevel& made_;
    LatticePtr anchor_;
};

using Lines = std::map<char, std::vector<LatticeCoord>>;

Lines LinesOf(const LineRules& rules, const TestLevel& made)
{
    Lines lines;
    for (const auto& [letter, item] : made.items)
        if (const TargetPointPtr& pair = rules.PairOf(item); pair && !pair->lineLatticeCoords.empty())
            lines[letter] = pair->lineLatticeCoords;
    return lines;
}

struct Case {
    const char* what;
    const char* script;
    Lines lines; // pairs left out have empty lines
    int completeLine;
    int getCrystal;
    int appended;
};

const Case kCases[] = {
    {"a press on a token starts its line", "P0,0 U", {{'A', {{0, 0}}}}, 0, 0, 1},
    {"the line extends to neighbours", "P0,0 M1,0 M2,0 U", {{'A', {{0, 0}, {1, 0}, {2, 0}}}}, 0, 2, 3},
    {"a diagonal is refused", "P0,0 M1,1 U", {{'A', {{0, 0}}}}, 0, 0, 1},
    {"a jump is refused", "P0,0 M0,2 U", {{'A', {{0, 0}}}}, 0, 0, 1},
    {"reaching the partner completes the line and it grows no more", "P0,0 M0,1 M0,2 M0,3 M1,3 U",
     {{'A', {{0, 0}, {0, 1}, {0, 2}, {0, 3}}}}, 1, 2, 4},
    {"going back over the line cuts it there, also by a jump", "P0,0 M1,0 M2,0 M2,1 M1,0 U",
     {{'A', {{0, 0}, {1, 0}}}}, 0, 1, 5},
    {"coming back to the pressed token restarts the line", "P0,0 M1,0 M2,0 M1,0 M0,0 U", {{'A', {{0, 0}}}}, 0, 0,
     5},
    {"pressing a token again discards its line", "P0,0 M0,1 M0,2 M0,3 U P0,0 U", {{'A', {{0, 0}}}}, 0, 0, 5},
    {"pressing the partner restarts the line from it", "P0,0 M0,1 M0,2 M0,3 U P0,3 U", {{'A', {{0, 3}}}}, 0, 0, 5},
    {"crossing another line cuts it and takes the cell",
     "P3,0 M3,1 M3,2 M2,2 U P0,0 M0,1 M1,1 M2,1 M3,1 U",
     {{'A', {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}}, {'B', {{3, 0}}}}, 0, 4, 9},
    {"another line is cut even where this line cannot go", "P3,0 M3,1 M3,2 M2,2 U P0,0 M0,1 M3,2 U",
     {{'A', {{0, 0}, {0, 1}}}, {'B', {{3, 0}, {3, 1}}}}, 0, 2, 6},
    {"a complete line leaves other lines alone", "P2,2 M2,3 M1,3 U P0,0 M0,1 M0,2 M0,3 M1,3 U",
     {{'A', {{0, 0}, {0, 1}, {0, 2}, {0, 3}}}, {'B', {{2, 2}, {2, 3}, {1, 3}}}}, 1, 4, 7},
    {"another pair's token is refused", "P0,0 M1,0 M2,0 M3,0 U", {{'A', {{0, 0}, {1, 0}, {2, 0}}}}, 0, 2, 3},
    {"a press mid-line takes up that line from there", "P0,0 M1,0 M2,0 U P1,0 M1,1 U",
     {{'A', {{0, 0}, {1, 0}, {1, 1}}}}, 0, 2, 5},
    {"a press on a free cell draws nothing wherever it goes", "P0,0 M1,0 U P1,2 M1,1 M1,0 M0,0 U",
     {{'A', {{0, 0}, {1, 0}}}}, 0, 1, 2},
    {"a press off the board counts from the first cell it reaches", "P- M0,0 M1,0 U", {{'A', {{0, 0}, {1, 0}}}}, 0,
     1, 2},
};

} // namespace

TEST(LineRules, StepsOfPressesBecomeLinesByTheRules)
{
    const TestLevel made = MakeLevel(kTwoPairs);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        LineRules rules;
        rules.Begin(*made.level);
        Presses presses(rules, made);
        presses.Play(c.script);
        EXPECT_EQ(LinesOf(rules, made), c.lines);
        EXPECT_EQ(rules.tally().completeLine(), c.completeLine);
        EXPECT_EQ(rules.tally().getCrystal(), c.getCrystal);
        EXPECT_EQ(presses.appended, c.appended);
        // The level's own pairs never carry a play's lines.
        for (const TargetPointPtr& pair : made.level->targetPoints)
            EXPECT_TRUE(pair->lineLatticeCoords.empty());
    }
}

TEST(LineRules, UndoPutsBackEachPressThatChangedTheLines)
{
    const TestLevel made = MakeLevel(kTwoPairs);
    LineRules rules;
    rules.Begin(*made.level);
    Presses presses(rules, made);
    presses.Play("P0,0 M0,1 M0,2 U");
    const Lines first = LinesOf(rules, made);
    presses.Play("P1,2 M1,1 U"); // draws nothing: no step to undo
    presses.Play("P3,0 M3,1 M2,1 M1,1 M0,1 U");
    ASSERT_EQ(rules.undoSteps(), 2u);
    EXPECT_EQ(LinesOf(rules, made).at('A'), (std::vector<LatticeCoord>{{0, 0}})) << "cut by B";

    EXPECT_TRUE(rules.Undo());
    EXPECT_EQ(LinesOf(rules, made), first) << "the cut line comes back whole";
    EXPECT_EQ(rules.LineOver({0, 2}), rules.PairOf(made.item('A')));
    EXPECT_EQ(rules.LineOver({3, 1}), nullptr);
    EXPECT_EQ(rules.tally().getCrystal(), 2);
    EXPECT_TRUE(rules.Undo());
    EXPECT_EQ(LinesOf(rules, made), Lines{});
    EXPECT_FALSE(rules.Undo()) << "nothing left to undo";
}

TEST(LineRules, ALaidLineCutsWhatCrossesItAndTheJudgeTellsTheWin)
{
    TestLevel made = MakeLevel({
        "A.A",
        "B.B",
    });
    LineRules rules;
    rules.Begin(*made.level);
    Presses presses(rules, made);
    // A's line strays into B's row.
    presses.Play("P0,1 M1,1 M1,0 U");
    EXPECT_EQ(rules.Judge(), LineRules::Verdict::Open);

    // The pairs' places in the tally are the level's: A first.
    const std::vector<LatticeCoord> b{{0, 0}, {1, 0}, {2, 0}};
    ASSERT_TRUE(rules.Lay({{1, b}}));
    EXPECT_EQ(LinesOf(rules, made).at('B'), b);
    EXPECT_EQ(LinesOf(rules, made).at('A'), (std::vector<LatticeCoord>{{0, 1}, {1, 1}})) << "cut where B's runs";
    EXPECT_EQ(rules.LineOver({1, 0}), rules.PairOf(made.item('B')));
    EXPECT_FALSE(rules.Lay({{1, b}})) << "no change";
    // Two lines at once are one change: the second cuts the first where it crosses it.
    ASSERT_TRUE(rules.Lay({{0, {{0, 1}, {1, 1}, {2, 1}}}, {1, {{0, 0}, {1, 0}, {1, 1}}}}));
    EXPECT_EQ(LinesOf(rules, made).at('A'), (std::vector<LatticeCoord>{{0, 1}}));
    ASSERT_TRUE(rules.Lay({{0, {{0, 1}, {1, 1}, {2, 1}}}, {1, b}}));
    EXPECT_EQ(rules.Judge(), LineRules::Verdict::Won);
    EXPECT_EQ(rules.undoSteps(), 4u);
    ASSERT_TRUE(rules.Undo());
    EXPECT_EQ(LinesOf(rules, made).at('A'), (std::vector<LatticeCoord>{{0, 1}}));

    // Every pair joined with crystals left asks for the marks on the cells no line covers.
    const TestLevel two = MakeLevel(kTwoPairs);
    LineRules joined;
    joined.Begin(*two.level);
    Presses(joined, two).Play("P3,0 M3,1 M3,2 M2,2 U P0,0 M0,1 M0,2 M0,3 U");
    EXPECT_EQ(joined.Judge(), LineRules::Verdict::CrystalsLeft);
}
