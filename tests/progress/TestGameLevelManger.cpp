// The catalogue's lists: groups, levels, names, and the identifiers that follow from positions.
#include <gtest/gtest.h>

#include "progress/GameLevelManger.h"

// Builds groups and levels in memory and checks how the lists answer strangers, duplicates and
// positions past the end, and what linking then derives. Groups and levels are held by shared
// pointer, and the checks compare those pointers, so an entry is known by identity and not by
// content. The numbers follow from positions through LinkLevels, which the last test calls once
// its lists are complete and before it reads any number.
TEST(GameLevelManger, GroupsAndTheirNames)
{
    auto catalogue = std::make_shared<GameLevelManger>();
    EXPECT_EQ(catalogue->groupCount(), 0);
    for (int i = 0; i < 3; ++i)
        catalogue->AddGroup();
    const auto fresh = catalogue->GetGroup(0);
    EXPECT_TRUE(fresh->isInGame);
    EXPECT_TRUE(fresh->name.empty());
    EXPECT_EQ(fresh->ID, 0);
    EXPECT_EQ(fresh->levelManger.lock(), nullptr);
    EXPECT_FALSE(fresh->isUnlock());

    catalogue->GetGroup(2)->name = "Forest";
    EXPECT_EQ(catalogue->groupNames(), (std::vector<std::string>{"Unnamed", "Unnamed", "Forest"}));
    EXPECT_EQ(catalogue->GetGroup(3), nullptr);

    // A newly made group is not one of the three entries, so removing it changes nothing.
    catalogue->RemoveGroup(std::make_shared<GameLevelGroup>());
    EXPECT_EQ(catalogue->groupCount(), 3);
    catalogue->RemoveGroup(fresh);
    EXPECT_EQ(catalogue->groupCount(), 2);
    // Forest moves from position 2 to 1 when the group before it goes, so a position kept across a
    // removal no longer names the same group.
    EXPECT_EQ(catalogue->GetGroup(1)->name, "Forest");
}

TEST(GameLevelManger, LevelsOfAGroup)
{
    GameLevelGroup group;
    const auto first = std::make_shared<GameLevel>();
    const auto second = std::make_shared<GameLevel>();
    group.AddLevel(first);
    group.AddLevel(second);
    group.AddLevel(first);
    EXPECT_EQ(group.levelCount(), 2);
    EXPECT_EQ(group.GetLevel(1), second);
    EXPECT_EQ(group.GetLevel(2), nullptr);

    group.RemoveLevelAt(group.levelCount());
    EXPECT_EQ(group.levelCount(), 2);
    group.RemoveLevel(std::make_shared<GameLevel>());
    EXPECT_EQ(group.levelCount(), 2);

    EXPECT_FALSE(group.isUnlock());
    // The group's answer follows its levels: one unlocked level is enough, and taking that level
    // out below turns the group back to locked.
    first->m_isUnlock = true;
    EXPECT_TRUE(group.isUnlock());
    group.RemoveLevelAt(0);
    EXPECT_EQ(group.GetLevel(0), second);
    EXPECT_FALSE(group.isUnlock());
    group.RemoveLevel(second);
    EXPECT_EQ(group.levelCount(), 0);
}

TEST(GameLevelManger, LinkLevelsNumbersByPosition)
{
    auto catalogue = std::make_shared<GameLevelManger>();
    // The empty middle group takes group ID 1 but uses up no level ID, so the five levels are
    // numbered 0 and 1, then 2 to 4.
    for (const int count : {2, 0, 3}) {
        catalogue->AddGroup();
        for (int j = 0; j < count; ++j)
            catalogue->groups.back()->AddLevel(std::make_shared<GameLevel>());
    }
    catalogue->LinkLevels();
    EXPECT_EQ(catalogue->levelCount(), 5);
    int levelID = 0;
    for (int g = 0; g < catalogue->groupCount(); ++g) {
        const auto group = catalogue->GetGroup(g);
        EXPECT_EQ(group->ID, g);
        EXPECT_EQ(group->levelManger.lock(), catalogue);
        for (int j = 0; j < group->levelCount(); ++j) {
            const auto level = group->GetLevel(j);
            EXPECT_EQ(level->myGroupID(), g);
            EXPECT_EQ(level->levelInGroupID(), j);
            EXPECT_EQ(level->levelID(), levelID);
            EXPECT_EQ(level->levelManager(), catalogue);
            EXPECT_EQ(catalogue->GetLevelByID(levelID), level);
            ++levelID;
        }
    }
    EXPECT_EQ(catalogue->GetLevelByID(5), nullptr);
    EXPECT_EQ(catalogue->GetLevelByID(-1), nullptr);
}
