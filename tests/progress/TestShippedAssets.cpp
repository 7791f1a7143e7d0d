// The files the game ships: the items and the starter catalogue, loaded by the game's own loader.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "play/GamingData.h"
#include "progress/LevelCatalogueFile.h"
#include "ReadAll.h"

namespace {

const std::string kAssets = CRYSTAL_ASSET_DIR;

const ItemCatalogue& Items()
{
    static const ItemCatalogue items = ItemCatalogue::Load(kAssets + "/items.json");
    return items;
}

} // namespace

// How far apart their colours look, for every colour vision, is checked on the lines as the
// play draws them.
TEST(ShippedAssets, ItemsAreManyWithAnIconEach)
{
    const auto& items = Items().items();
    ASSERT_GE(items.size(), 16u);
    std::set<std::string> icons;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_FALSE(items[i]->itemIcon.empty()) << items[i]->itemName;
        EXPECT_TRUE(icons.insert(items[i]->itemIcon).second) << items[i]->itemIcon;
        EXPECT_EQ(items[i]->itemColor.a, 1.0f) << items[i]->itemName;
    }
}

TEST(ShippedAssets, LoadingThenWritingGivesTheSameText)
{
    const std::string items = kAssets + "/items.json";
    const std::string catalogue = kAssets + "/levels/catalogue.json";
    EXPECT_EQ(Items().Write(), ReadAll(items));
    EXPECT_EQ(LevelCatalogueFile::Write(*LevelCatalogueFile::Load(catalogue, Items())), ReadAll(catalogue));
}

TEST(ShippedAssets, TheShippedCatalogueIsPlayableWithItsStoredLines)
{
    const auto catalogue = LevelCatalogueFile::Load(kAssets + "/levels/catalogue.json", Items());
    ASSERT_GE(catalogue->groupCount(), 8);
    ASSERT_GE(catalogue->levelCount(), 200);
    EXPECT_TRUE(catalogue->GetLevelByID(0)->m_isUnlock);
    for (int id = 0; id < catalogue->levelCount(); ++id) {
        const GameLevel& level = *catalogue->GetLevelByID(id);
        SCOPED_TRACE("level " + std::to_string(id + 1));
        // The play camera frames a board by its width.
        EXPECT_GE(level.xCount(), 5);
        EXPECT_LE(level.xCount(), 9);
        EXPECT_EQ(level.m_isUnlock, id == 0);

        // Every usable cell lies on a stored line.
        std::set<std::pair<int, int>> covered;
        for (const TargetPointPtr& pair : level.targetPoints) {
            EXPECT_FALSE(pair->lineLatticeCoords.empty());
            for (const LatticeCoord& c : pair->lineLatticeCoords)
                covered.emplace(c.x, c.y);
        }
        for (const LatticePtr& cell : level.latticeMatrix().getAllLattice()) {
            if (!cell->isNull) {
                EXPECT_TRUE(covered.count({cell->x(), cell->y()})) << cell->x() << "," << cell->y();
            }
        }

        // Drawn cell by cell in a play, the stored lines win it.
        GamingData tally;
        tally.Init(level);
        for (std::size_t k = 0; k < level.targetPoints.size(); ++k) {
            for (const LatticeCoord& c : level.targetPoints[k]->lineLatticeCoords)
                tally.targetPoints[k]->AddLineCoords(c);
        }
        tally.UpdateData();
        EXPECT_TRUE(tally.isAllLineComplete());
        EXPECT_TRUE(tally.isGetAllCrystal());
    }
}
