// The rules by which presses and drags become lines, played through the real scene: pointer
// events at the pixels where the play camera shows the cells, the real ray cast, the tally.
#include "PlayFixture.h"

namespace {

// A board with two pairs and twelve crystals:
//   y=3  A . . .
//   y=2  . . B .
//   y=1  . . . .
//   y=0  A . . B
const Board kTwoPairs = {
    "A...",
    "..B.",
    "....",
    "A..B",
};

using Lines = std::map<char, std::vector<LatticeCoord>>;

struct Case {
    const char* what;
    const char* script;
    Lines lines; // pairs left out have empty lines
    int completeLine;
    int getCrystal;
    int linkSounds;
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
    {"leaving the board and coming back goes on", "P0,0 M1,0 M- M2,0 U", {{'A', {{0, 0}, {1, 0}, {2, 0}}}}, 0, 2, 3},
};

} // namespace

TEST_F(PlayScene, PressesAndDragsBecomeLinesByTheRules)
{
    auto manager = Catalogue({kTwoPairs});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        StartPlay(manager->groups[0]->levels[0]);
        sounds.clear();
        Script(c.script);
        const GamingData& tally = controller()->gamingData();
        for (const TargetPointPtr& pair : tally.targetPoints) {
            const char letter = static_cast<char>('A' + (pair->item == items.items()[0] ? 0 : 1));
            const auto expected = c.lines.count(letter) ? c.lines.at(letter) : std::vector<LatticeCoord>{};
            EXPECT_EQ(pair->lineLatticeCoords, expected) << "pair " << letter;
        }
        EXPECT_EQ(tally.completeLine(), c.completeLine);
        EXPECT_EQ(tally.getCrystal(), c.getCrystal);
        EXPECT_EQ(LinkSounds(), c.linkSounds);
        // The level's own pairs never carry a play's lines.
        for (const TargetPointPtr& pair : manager->groups[0]->levels[0]->targetPoints)
            EXPECT_TRUE(pair->lineLatticeCoords.empty());
    }
}
