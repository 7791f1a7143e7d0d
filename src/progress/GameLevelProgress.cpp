// The progress operations of a level: best stars and unlocks in the persistent store,
// and the next level across groups. They live with the catalogue they walk.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "model/GameLevel.h"
#include "progress/GameLevelGroup.h"
#include "progress/GameLevelManger.h"

namespace {

constexpr int kMaxStars = 3;
const char* const kUnlocked = "True";

} // namespace

std::string GameLevel::starKey() const
{
    if (!madeProgress.empty())
        return madeProgress + ":Stars";
    return "StarCount:GroupID" + std::to_string(_myGroupID) + "LevelID" + std::to_string(_levelInGroupID);
}

std::string GameLevel::unlockKey() const
{
    if (!madeProgress.empty())
        return madeProgress + ":Unlock";
    return "LevelUnlock:GroupID" + std::to_string(_myGroupID) + "LevelID" + std::to_string(_levelInGroupID);
}

void GameLevel::LoadData()
{
    GetStar();
    GetPass();
}

int GameLevel::GetStar()
{
    const std::string key = starKey();
    const int stored = engine::PlayerPrefs::GetInt(key, 0);
    // A value no play can give comes from outside the game; it is read as the nearest valid
    // count and left in the store untouched.
    const int stars = std::clamp(stored, 0, kMaxStars);
    if (stars != stored)
        engine::Debug::Log("Progress entry " + key + " holds " + std::to_string(stored) + " stars; read as " +
                           std::to_string(stars));
    getStarCount = stars;
    return getStarCount;
}

// The cache is never above what is stored, so a count it beats may still not beat the
// store (another process, a cache never read): the store keeps the larger.
void GameLevel::SetStar(int starC)
{
    if (getStarCount >= starC)
        return;
    engine::PlayerPrefs::RaiseInt(starKey(), starC);
    GetStar();
}

namespace {

// The level whose NextLevel() is `level`; none for the first one.
std::shared_ptr<GameLevel> LevelBefore(const GameLevel& level)
{
    const std::shared_ptr<GameLevelManger> manager = level.levelManager();
    if (!manager)
        return nullptr;
    if (level.levelInGroupID() > 0) {
        const std::shared_ptr<GameLevelGroup> group = manager->GetGroup(level.myGroupID());
        return group ? group->GetLevel(level.levelInGroupID() - 1) : nullptr;
    }
    const std::shared_ptr<GameLevelGroup> before =
        level.myGroupID() > 0 ? manager->GetGroup(level.myGroupID() - 1) : nullptr;
    return before && before->levelCount() > 0 ? before->GetLevel(before->levelCount() - 1) : nullptr;
}

} // namespace

// A level whose level before has stars is open, whatever the store says: a store written by a
// game that unlocked the next level only after the win's sequence heals here.
bool GameLevel::GetPass()
{
    m_isPlayerUnlock = engine::PlayerPrefs::GetString(unlockKey(), "") == kUnlocked;
    if (!m_isPlayerUnlock && madeProgress.empty()) {
        const std::shared_ptr<GameLevel> before = LevelBefore(*this);
        if (before && engine::PlayerPrefs::GetInt(before->starKey(), 0) > 0) {
            SetPass();
            m_isPlayerUnlock = true;
        }
    }
    return m_isUnlock || m_isPlayerUnlock;
}

int GameLevel::GetBestTime() const
{
    return madeProgress.empty() ? 0 : std::max(0, engine::PlayerPrefs::GetInt(timeKey(), 0));
}

void GameLevel::SetBestTime(int hundredths) const
{
    if (madeProgress.empty() || hundredths <= 0)
        return;
    engine::PlayerPrefs::LowerInt(timeKey(), hundredths);
}

void GameLevel::SaveWin(int stars, int hundredths)
{
    engine::PlayerPrefs::SaveTogether([&] {
        SetStar(stars);
        SetBestTime(hundredths);
        OpenNextLevel();
    });
}

void GameLevel::SetPass() { engine::PlayerPrefs::SetString(unlockKey(), kUnlocked); }

std::shared_ptr<GameLevel> GameLevel::NextLevel() const
{
    const std::shared_ptr<GameLevelManger> manager = _levelManager.lock();
    if (!manager)
        return nullptr;
    const std::shared_ptr<GameLevelGroup> group = manager->GetGroup(_myGroupID);
    if (!group)
        return nullptr;
    if (_levelInGroupID + 1 < group->levelCount())
        return group->GetLevel(_levelInGroupID + 1);
    const std::shared_ptr<GameLevelManger> groupManager = group->levelManger.lock();
    if (!groupManager || group->ID >= groupManager->groupCount() - 1)
        return nullptr;
    const std::shared_ptr<GameLevelGroup> following = groupManager->GetGroup(group->ID + 1);
    return following ? following->GetLevel(0) : nullptr;
}

void GameLevel::OpenNextLevel() const
{
    if (const std::shared_ptr<GameLevel> next = NextLevel())
        next->SetPass();
}
