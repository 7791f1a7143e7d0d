// The line rules end to end through the real scene: pointer events at the pixels where the
// play camera shows the cells, the real ray cast, the rules and the tally. The rules' cases
// are a table on their own (tests/rules); this run checks that the play feeds them right.
#include "PlayFixture.h"

namespace {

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

} // namespace

TEST_F(PlayScene, PressesAndDragsThroughTheSceneBecomeLines)
{
    auto manager = Catalogue({kTwoPairs});
    StartPlay(manager->groups[0]->levels[0]);
    sounds.clear();
    // B's line, then A's from off the board, resting on a cell, leaving the board and crossing B's.
    Script("P3,0 M3,1 M3,2 M2,2 U P- M0,0 M0,0 M0,1 M- M1,1 M2,1 M3,1 U");
    const GamingData& tally = controller()->gamingData();
    std::map<char, std::vector<LatticeCoord>> lines;
    for (const TargetPointPtr& pair : tally.targetPoints)
        lines[pair->item == items.items()[0] ? 'A' : 'B'] = pair->lineLatticeCoords;
    EXPECT_EQ(lines['A'], (std::vector<LatticeCoord>{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(lines['B'], (std::vector<LatticeCoord>{{3, 0}}));
    EXPECT_EQ(tally.completeLine(), 0);
    EXPECT_EQ(tally.getCrystal(), 4);
    EXPECT_EQ(LinkSounds(), 9);
    // The level's own pairs never carry a play's lines.
    for (const TargetPointPtr& pair : manager->groups[0]->levels[0]->targetPoints)
        EXPECT_TRUE(pair->lineLatticeCoords.empty());
}
