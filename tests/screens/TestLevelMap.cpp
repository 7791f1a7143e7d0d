// The level map in its real scene: where the icons go, what they show, the camera's limits
// and scrolling, which icons are shown, presses on icons and the settings panel's switches.
#include "ScreensTest.h"

#include "audio/AudionManger.h"
#include "screens/CameraInputMove.h"
#include "screens/LevelUI_DailyEntry.h"
#include "screens/LevelUI_EndlessChooser.h"
#include "screens/LevelUI_KeyFocus.h"
#include "screens/LevelUI_LevelIcon.h"
#include "screens/LevelUI_Main.h"
#include "screens/LevelUI_SettingGUI.h"
#include "toolkit/GUI_Button.h"
#include "toolkit/GUI_KeyFocus.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"

#include <map>

using engine::Vector2;
using engine::Vector3;

namespace {

// Fixture for the map tests. A test calls Open with a catalogue, may swap the path's pattern, and
// then runs frames; nothing is laid out until the first of them. The pointers below are null
// before Open and are set again by each Open, so a test that opens the map twice must not keep
// icons or components from the first scene.
class LevelMap : public ScreensTest {
protected:
    // Loads the map for `catalogue`; the layout runs on the first frame.
    LevelUI_Main* Open(std::shared_ptr<GameLevelManger> catalogue)
    {
        // The fixture takes its own share first, because the next line moves the parameter away
        // and leaves it empty. Tests later compare the chosen level with the one in this same
        // catalogue.
        levels = catalogue;
        UseCatalogue(std::move(catalogue));
        // The catalogue is handed over before the scene loads, and the lookups come after it,
        // since they search the loaded scene.
        Load("Levels");
        main = Find("LevelMap")->GetComponent<LevelUI_Main>();
        camera = main->mainCamera->GetComponent<CameraInputMove>();
        return main;
    }
    // Replaces the points the layout repeats. It has to be called after Open and before the first
    // frame: the layout reads the line's points as its pattern and then overwrites them with the
    // path through the icons.
    void UsePattern(std::vector<Vector3> pattern) { main->lineRender->SetPositions(pattern); }
    Vector3 IconAt(size_t i) const { return main->levelIcons.at(i)->transform()->position(); }
    // The level ids in icon order. An empty catalogue slot gets no icon, so it shows here as a
    // jump in the ids.
    std::vector<int> IconLevels() const
    {
        std::vector<int> ids;
        for (const auto& icon : main->levelIcons)
            ids.push_back(icon->gameLevel()->levelID());
        return ids;
    }
    // Runs frames until the loading curtain is hidden, 60 at most. Tests that tap the map call it
    // first. The ASSERT leaves this helper and not the test, so after a failure the test still
    // runs on.
    void WaitForCurtain()
    {
        for (int i = 0; i < 60 && !GUI_LoadingUI::instance()->isHide(); ++i)
            Frames(1);
        ASSERT_TRUE(GUI_LoadingUI::instance()->isHide());
    }
    // Taps where the level's icon is seen by the camera at this moment, so the camera must be in
    // place before the call. If the icon is off the screen the helper fails and sends no tap.
    void TapLevel(int levelID)
    {
        Vector2 at;
        ASSERT_TRUE(LevelIconScreenPoint(levelID, at)) << "level " << levelID << " is not on the screen";
        Tap(at);
    }

    std::shared_ptr<GameLevelManger> levels;
    LevelUI_Main* main = nullptr;
    CameraInputMove* camera = nullptr;
};

// Four points, 5 apart in z, each with its own x, so an icon put on the wrong point differs in x
// as well as z. The last z, 20, is also the length of one lap: the first point of the second lap
// is at 5 + 20 = 25, again 5 after the one before it.
const std::vector<Vector3> kPattern = {{0, 0, 5}, {1, 0, 10}, {-1, 0.5f, 15}, {0.5f, 0, 20}};

TEST_F(LevelMap, LaysIconsAlongTheRepeatedPattern)
{
    struct Case {
        const char* what;
        // The number of levels in each group; ids run on from one group to the next.
        std::vector<int> groups;
        int unlocked;
        std::vector<std::pair<int, int>> emptySlots; // group, slot
        // Per icon: the pattern point and the lap; and the levels the icons show.
        std::vector<std::pair<int, int>> places;
        std::vector<int> iconLevels;
    };
    // In the second case the groups hold ids 0-2 and 3-6, and slot 1 of group 1 is id 4. Its
    // place, point 0 of lap 1, stays free: id 5 still stands on point 1 of that lap, at z 30, and
    // id 6 on point 2, at z 35.
    const Case cases[] = {
        {"ten levels in one group", {10}, 1, {},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"an empty slot leaves a gap; groups run on", {3, 4}, 7, {{1, 1}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}},
         {0, 1, 2, 3, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto catalogue = Catalogue(c.groups, c.unlocked);
        // The slot is emptied before the map opens, so the layout meets the gap while it walks the
        // groups.
        for (auto [g, j] : c.emptySlots)
            catalogue->groups[static_cast<size_t>(g)]->levels[static_cast<size_t>(j)] = nullptr;
        Open(catalogue);
        UsePattern(kPattern);
        Frames(1);
        EXPECT_EQ(IconLevels(), c.iconLevels);
        std::vector<Vector3> expected;
        // Each lap shifts the point by 20 along z and leaves x and y alone: point 1 on lap 2 is at
        // z 10 + 40 = 50.
        for (auto [point, lap] : c.places) {
            Vector3 p = kPattern[static_cast<size_t>(point)];
            p.z += 20.0f * static_cast<float>(lap);
            expected.push_back(p);
        }
        std::vector<Vector3> placed;
        for (size_t i = 0; i < main->levelIcons.size(); ++i)
            placed.push_back(IconAt(i));
        EXPECT_EQ(placed, expected);
        EXPECT_EQ(main->lineRender->positions(), expected) << "the path runs through every icon";
        // The line now holds the icon path, so the pattern it held before has to survive here.
        EXPECT_EQ(main->settingPosition, kPattern);
    }
}

TEST_F(LevelMap, StopsAfterTheSixteenthLockedLevel)
{
    // The expected count is the open levels plus sixteen, capped by the size of the catalogue: 12
    // + 16 = 28 of 50, but 30 of 30 when all are open.
    struct Case {
        std::vector<int> groups;
        int unlocked;
        size_t icons;
    };
    const Case cases[] = {
        {{15, 15}, 1, 17},  // the first level and the next sixteen, across the group boundary
        {{15, 15}, 30, 30}, // all open: every level
        {{10, 40}, 12, 28}, // twelve open, then sixteen locked
        {{5, 5, 30}, 4, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " unlocked");
        // The scene's own pattern is kept here, because the number of icons does not depend on
        // where they stand.
        Open(Catalogue(c.groups, c.unlocked));
        Frames(1);
        // An ASSERT, since the loop below indexes up to the expected count.
        ASSERT_EQ(main->levelIcons.size(), c.icons);
        for (size_t i = 0; i < c.icons; ++i)
            EXPECT_EQ(main->levelIcons[i]->gameLevel()->levelID(), static_cast<int>(i));
    }
}

// The far limit and the cloud mask follow the icon of the last unlocked level (at least
// icon 10, at most the last icon); the player marker and the camera stand on that level.
TEST_F(LevelMap, PutsMarkerCameraLimitsAndCloudsOnTheCurrentLevel)
{
    struct Case {
        const char* what;
        std::vector<int> groups;
        int unlocked;
        // Both are icon indices. The current one is unlocked - 1; the reference is that index
        // raised to at least 10 and then cut to the last icon. With 3 open of 30, current is 2 and
        // reference 10; with 5 of 5 both are 4, because there is no icon 10.
        size_t current, reference;
    };
    const Case cases[] = {
        {"current level in a later group", {12, 12}, 15, 14, 14},
        {"current level among the first ten", {30}, 3, 2, 10},
        {"fewer than eleven icons", {5}, 5, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(Catalogue(c.groups, c.unlocked));
        // With this pattern icon i stands at z 5 + 5i, so references 14, 10 and 4 lie at z 75, 55
        // and 25, and the clouds 6 further on, at 81, 61 and 31.
        UsePattern(kPattern);
        Frames(1);
        const Vector3 current = IconAt(c.current), reference = IconAt(c.reference);
        EXPECT_EQ(main->playerIcon->position(), current);
        // On a short map the subtraction could put the far limit before the first icon. The max
        // holds it at the near limit, so the range is never turned round.
        EXPECT_FLOAT_EQ(camera->maxZ, std::max(reference.z - LevelUI_Main::kFarLimitBeforeReference, IconAt(0).z));
        EXPECT_FLOAT_EQ(camera->minZ, IconAt(0).z);
        EXPECT_EQ(main->cloudMask->position(), Vector3(0, 4, reference.z + 6));
        const Vector3 at = main->mainCamera->transform()->position();
        EXPECT_EQ(at.x, 0);
        // The layout centres the camera 4 before the current level; out of range, the first
        // frame has already brought it to the near limit.
        EXPECT_FLOAT_EQ(at.z, std::max(current.z - 4, camera->minZ));
    }
}

TEST_F(LevelMap, IconsShowNumberLockAndStarsFromTheStore)
{
    // Four of the five levels are open. Level 3 is open with no stars stored and level 4 is
    // locked, so the test covers both ways to an icon with its stars switched off.
    auto catalogue = Catalogue({5}, 4);
    const int stored[] = {1, 2, 3, 0, 0};
    // The stars go into the store before the map opens, under each level's own key, so the icons
    // find them when they are set up.
    for (int i = 0; i < 5; ++i)
        engine::PlayerPrefs::SetInt(catalogue->GetLevelByID(i)->starKey(), stored[i]);
    Open(catalogue);
    Frames(1);
    // Per icon: '-' star switched off, '#' lit (opaque white), '.' dark (black, half opacity).
    const char* expected[] = {"#..", ".##", "###", "---", "---"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        LevelUI_LevelIcon* icon = main->levelIcons[static_cast<size_t>(i)];
        std::string shown;
        // The switch is tested before the colour, so a star that is off gives '-' whatever its
        // colour. A colour that is neither lit nor dark gives '?', which matches no expected
        // string.
        for (const auto& star : icon->stars) {
            const engine::Color c = star->color();
            shown += !star->gameObject()->activeSelf()            ? '-'
                     : c == engine::Color::white()                ? '#'
                     : c == engine::Color(0, 0, 0, 0.5f)          ? '.'
                                                                  : '?';
        }
        EXPECT_EQ(shown, expected[i]);
        // Ids count from 0 and the printed numbers from 1.
        EXPECT_EQ(icon->textMesh->text(), std::to_string(i + 1));
        const bool open = i < 4;
        EXPECT_EQ(icon->openUI->activeSelf(), open);
        EXPECT_EQ(icon->lockUI->activeSelf(), !open);
    }
}

TEST_F(LevelMap, ADragCarriesTheMapWithTheFingerThenGlidesWithinTheLimits)
{
    Open(Catalogue({30}, 2));
    Frames(2);
    engine::Transform* t = main->mainCamera->transform();
    // Starts the drag well inside the range. The two ASSERTs below make sure of it, because at a
    // limit the camera would be held back and the ground could not follow the finger.
    t->set_position({0, t->position().y, 10});
    const float startZ = t->position().z;
    ASSERT_GT(startZ, camera->minZ);
    ASSERT_LT(startZ, camera->maxZ);

    // The ground under the finger where the press began.
    const Vector2 from{270, 700};
    const engine::Ray ray = main->mainCamera->ScreenPointToRay({from.x, from.y, 0});
    // Where the ray meets the plane y = 0: the distance along it is -origin.y / direction.y. From
    // a height of 10 with direction.y at -0.5 that is 20. The camera has to look downwards for
    // this to be a point in front of it.
    const Vector3 grabbed = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    engine::Input::QueuePointer(engine::Input::PointerAction::Down, from);
    Frames(1);
    EXPECT_EQ(camera->zMoveSpeed, 0) << "a press alone does not move";
    // 200 pixels down the screen in ten frames: that ground stays under the finger.
    for (int i = 1; i <= 10; ++i) {
        // Screen y grows upwards, so ten steps of 20 bring the finger from 700 down to 500.
        engine::Input::QueuePointer(engine::Input::PointerAction::Move, {from.x, from.y - 20.0f * i});
        Frames(1);
    }
    EXPECT_GT(t->position().z, startZ);
    // The grabbed ground is projected again through the moved camera and should be at y 500,
    // within a pixel. This checks the drag against the perspective itself, not against a fixed
    // number of units per pixel.
    EXPECT_NEAR(main->mainCamera->WorldToScreenPoint(grabbed).y, from.y - 200, 1.0f);
    // A finger held still stops the map at once.
    Frames(1);
    // No pointer event came in this frame, so the speed left from the last move must be gone while
    // the finger is still down.
    EXPECT_EQ(camera->zMoveSpeed, 0);
    EXPECT_FALSE(camera->isMove());

    // After release the glide goes on at the finger's last pace and dies away.
    engine::Input::QueuePointer(engine::Input::PointerAction::Move, {270, 400});
    Frames(1);
    const float pace = camera->zMoveSpeed;
    EXPECT_GT(pace, 0);
    engine::Input::QueuePointer(engine::Input::PointerAction::Up, {270, 400});
    Frames(1);
    // The frame of the release already damps the glide by 4/60 of its speed: a pace of 15 would
    // become 14.
    EXPECT_FLOAT_EQ(camera->zMoveSpeed, pace * (1 - 4.0f / 60));
    const float releasedAt = t->position().z;
    Frames(1);
    EXPECT_GT(t->position().z, releasedAt);

    // A glide that would pass the far limit ends on it.
    t->set_position({0, t->position().y, camera->maxZ - 0.5f});
    // Half a unit from the limit at this speed, one frame's step would go far beyond it. The
    // comparison below is exact, because the camera must be put on the limit itself.
    camera->zMoveSpeed = 500;
    Frames(1);
    EXPECT_EQ(t->position().z, camera->maxZ);

    // Out of range: back to the limit in one frame, x to 0, the glide stopped.
    t->set_position({3, t->position().y, camera->maxZ + 5});
    Frames(1);
    // y is read back from the camera, so the comparison judges x and z.
    EXPECT_EQ(t->position(), Vector3(0, main->mainCamera->transform()->position().y, camera->maxZ));
    EXPECT_EQ(camera->zMoveSpeed, 0);
    t->set_position({0, t->position().y, camera->minZ - 5});
    Frames(1);
    EXPECT_EQ(t->position().z, camera->minZ);
}

TEST_F(LevelMap, TheWheelAndThePageKeysGlideTheMap)
{
    Open(Catalogue({40}, 2));
    Frames(2);
    engine::Transform* t = main->mainCamera->transform();
    t->set_position({0, t->position().y, 15});
    // Runs frames until the glide has ended, 300 at most, and returns the z where the camera came
    // to rest.
    const auto settle = [&] {
        for (int i = 0; i < 300 && camera->isMove(); ++i)
            Frames(1);
        return t->position().z;
    };
    // The key is down for one frame. Its release is queued and taken in the next frame that runs,
    // normally the first one of settle.
    const auto key = [&](engine::KeyCode k) {
        engine::Input::QueueKey(k, true);
        Frames(1);
        engine::Input::QueueKey(k, false);
        return settle();
    };
    // The starting z is read after settling, so that no earlier movement is counted into the steps
    // measured below.
    const float start = settle();
    engine::Input::QueueScroll(-1);
    Frames(1);
    EXPECT_NEAR(settle(), start - CameraInputMove::kWheelStep, 0.01f) << "one notch towards the player";
    // The steps add up from one resting place to the next: the page step starts where the wheel
    // left the camera, one wheel step before the start.
    EXPECT_NEAR(key(engine::KeyCode::PageUp), start - CameraInputMove::kWheelStep + CameraInputMove::kPageStep, 0.01f);
    EXPECT_NEAR(key(engine::KeyCode::End), camera->maxZ, 0.01f);
    // The glide to the end may stop up to 0.01 short of the limit but not past it.
    EXPECT_LE(t->position().z, camera->maxZ);
    EXPECT_NEAR(key(engine::KeyCode::Home), camera->minZ, 0.01f);
    EXPECT_EQ(key(engine::KeyCode::PageDown), camera->minZ) << "held at the near limit";
}

TEST_F(LevelMap, TheKeysMoveAFocusRingOverTheOpenLevelsAndOpenTheFocusedOne)
{
    // Levels 1 to 12 open; 13 locked, and 14 open again (unlocked from the start).
    auto catalogue = Catalogue({30}, 12);
    // Ids are one less than the numbers shown: ids 0 to 11 are open, 12 is locked, and 13 is
    // opened by hand before the map is built.
    catalogue->groups[0]->levels[13]->m_isUnlock = true;
    Open(catalogue);
    Frames(2);
    auto* keys = Find("LevelMap")->GetComponent<LevelUI_KeyFocus>();
    ASSERT_NE(keys, nullptr);
    // Press and release fall in separate frames, so each tap takes two frames.
    const auto tap = [&](engine::KeyCode k) {
        engine::Input::QueueKey(k, true);
        Frames(1);
        engine::Input::QueueKey(k, false);
        Frames(1);
    };
    EXPECT_EQ(keys->focused(), 13) << "the current level: the last open one";
    EXPECT_FALSE(keys->ring->activeSelf());
    tap(engine::KeyCode::Up);
    EXPECT_TRUE(keys->ring->activeSelf()) << "the first key only shows the ring";
    EXPECT_EQ(keys->focused(), 13);
    tap(engine::KeyCode::Down);
    // From 13 the next lower id is the locked 12, so the focus lands on 11. Eleven steps to the
    // left then reach 0.
    EXPECT_EQ(keys->focused(), 11) << "the locked level is stepped over";
    for (int i = 0; i < 11; ++i)
        tap(engine::KeyCode::Left);
    EXPECT_EQ(keys->focused(), 0);
    tap(engine::KeyCode::Left);
    EXPECT_EQ(keys->focusedButton(), 3) << "round the ring from the first level to the last button";
    tap(engine::KeyCode::Right);
    // -1 means that no button has the focus and the ring is on a level again.
    EXPECT_EQ(keys->focusedButton(), -1);
    EXPECT_EQ(keys->focused(), 0);
    // The view followed, within its limits, and the focused icon shows under its ring.
    EXPECT_NEAR(main->mainCamera->transform()->position().z, camera->minZ, 0.01f);
    EXPECT_TRUE(main->levelIcons[0]->gameObject()->activeInHierarchy());
    // Compared with a small tolerance in all three axes, since the ring is to lie on the icon and
    // not merely near it.
    EXPECT_NEAR((keys->ring->transform()->position() - IconAt(0)).magnitude(), 0, 1e-3f);
    // A pointer move hides the ring but does not forget the focused level, which is still 0
    // further down.
    engine::Input::QueuePointer(engine::Input::PointerAction::Move, {10, 10});
    Frames(1);
    EXPECT_FALSE(keys->ring->activeSelf()) << "the pointer hides the ring";

    // S opens the settings, which then have the arrows; S again closes them.
    auto* settings = Find("Canvas/LevelUI_SettingGUI")->GetComponent<LevelUI_SettingGUI>();
    tap(engine::KeyCode::S);
    EXPECT_TRUE(settings->settingUI->activeSelf());
    // If the map still took the arrows, these two would move its focus from level 0 to level 2.
    tap(engine::KeyCode::Right);
    tap(engine::KeyCode::Right);
    EXPECT_EQ(keys->focused(), 0);
    tap(engine::KeyCode::S);
    EXPECT_FALSE(settings->settingUI->activeSelf());

    // D and E open the daily and endless panels the same way; one panel at a time, and while
    // one shows, Enter is its own, not the map's.
    auto* daily = Find("Canvas/LevelUI_DailyEntry")->GetComponent<LevelUI_DailyEntry>();
    auto* endless = Find("Canvas/LevelUI_EndlessChooser")->GetComponent<LevelUI_EndlessChooser>();
    tap(engine::KeyCode::D);
    EXPECT_TRUE(daily->dailyUI->activeSelf());
    tap(engine::KeyCode::E);
    EXPECT_FALSE(endless->chooserUI->activeSelf()) << "the daily panel still has the keys";
    tap(engine::KeyCode::D);
    EXPECT_FALSE(daily->dailyUI->activeSelf());
    tap(engine::KeyCode::E);
    ASSERT_TRUE(endless->chooserUI->activeSelf());
    const auto* chooserKeys = endless->chooserUI->GetComponentInChildren<GUI_KeyFocus>();
    ASSERT_NE(chooserKeys, nullptr);
    // The first Tab shows the chooser's own ring on its first entry, and Return then picks that
    // entry. Picking a board leaves the panel open.
    tap(engine::KeyCode::Tab);
    tap(engine::KeyCode::Return);
    EXPECT_EQ(GameController::assetGameLevel(), nullptr) << "Enter chose in the panel, not on the map";
    EXPECT_TRUE(endless->chooserUI->activeSelf());
    EXPECT_EQ(LevelUI_EndlessChooser::chosenBoard, 0) << "the first board size, chosen by Enter";
    tap(engine::KeyCode::E);
    EXPECT_FALSE(endless->chooserUI->activeSelf());
    EXPECT_EQ(keys->focused(), 0);

    // The first Tab only brings the map's ring back on level 0; the second moves it on to level 1.
    tap(engine::KeyCode::Tab);
    tap(engine::KeyCode::Tab);
    EXPECT_EQ(keys->focused(), 1);
    WaitForCurtain();
    tap(engine::KeyCode::Return);
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_NE(GameController::assetGameLevel(), nullptr);
    EXPECT_EQ(GameController::assetGameLevel()->levelID(), 1);
    EXPECT_EQ(GUI_LoadingUI::loadLevelName, "Game");
}

// Tab runs the ring over every control of the map, the open levels and then each map button,
// and round again; the key guide shows with it. Enter presses the ringed button.
TEST_F(LevelMap, TabVisitsEveryMapControlAndWraps)
{
    Open(Catalogue({10}, 3));
    Frames(2);
    auto* keys = Find("LevelMap")->GetComponent<LevelUI_KeyFocus>();
    // Here the press and the release are queued together and handled in one frame, so a key that
    // is already up when the frame ends must still count.
    const auto tap = [&](engine::KeyCode k) {
        engine::Input::QueueKey(k, true);
        engine::Input::QueueKey(k, false);
        Frames(1);
    };
    // The loop below uses the focused button as an index into this list, and the expected ring
    // names four buttons.
    ASSERT_EQ(keys->buttons.size(), 4u);
    EXPECT_FALSE(keys->keyGuide->activeSelf());
    tap(engine::KeyCode::D);
    EXPECT_TRUE(keys->keyGuide->activeSelf()) << "the first key, a panel's letter too, shows the guide";
    tap(engine::KeyCode::D);
    // Shows the ring on the current level, the third. The next Tab is the first to move, and it
    // goes to the Daily button.
    tap(engine::KeyCode::Tab);
    EXPECT_TRUE(keys->keyGuide->activeSelf()) << "the guide shows with the ring";
    std::vector<std::string> visited;
    // Three open levels and four buttons make seven stops, so the eighth Tab has to be back on the
    // first one visited.
    for (int i = 0; i < 8; ++i) {
        tap(engine::KeyCode::Tab);
        // A focused button is named by its object; otherwise the stop is a level, named by the
        // number on its icon.
        visited.push_back(keys->focusedButton() >= 0 ? keys->buttons[static_cast<size_t>(keys->focusedButton())]->gameObject()->name()
                                                     : "level " + std::to_string(keys->focused() + 1));
    }
    const std::vector<std::string> ring{"DailyButton", "EndlessButton", "CodeButton", "SettingButton",
                                        "level 1",     "level 2",       "level 3",    "DailyButton"};
    EXPECT_EQ(visited, ring);
    EXPECT_TRUE(keys->buttonRing->gameObject()->activeSelf());
    EXPECT_FALSE(keys->ring->activeSelf()) << "one ring at a time";

    // Shift is judged at Tab's own press: a chord within one frame goes back.
    struct Chord {
        const char* name;
        std::function<void()> keys;
        int step;
    };
    const Chord chords[] = {
        {"Shift and Tab down and up within one frame",
         [] {
             using engine::Input;
             // The order of the queue is the point here. Shift is down when Tab goes down, yet
             // both are up by the end of the frame, so looking at Shift's state after the events
             // would miss the chord.
             Input::QueueKey(engine::KeyCode::Shift, true), Input::QueueKey(engine::KeyCode::Tab, true);
             Input::QueueKey(engine::KeyCode::Tab, false), Input::QueueKey(engine::KeyCode::Shift, false);
         },
         -1},
        {"Tab whose event says Shift was held",
         [] { engine::Input::QueueKey(engine::KeyCode::Tab, true, false, true), engine::Input::QueueKey(engine::KeyCode::Tab, false); },
         -1},
        {"Tab let go before Shift goes down",
         [] {
             using engine::Input;
             // The reverse case: Shift is pressed in the same frame but after Tab, so a check for
             // Shift anywhere in the frame would wrongly go back.
             Input::QueueKey(engine::KeyCode::Tab, true), Input::QueueKey(engine::KeyCode::Tab, false);
             Input::QueueKey(engine::KeyCode::Shift, true), Input::QueueKey(engine::KeyCode::Shift, false);
         },
         1},
    };
    for (const Chord& chord : chords) {
        SCOPED_TRACE(chord.name);
        // Each chord has to start from the Daily button; otherwise the steps expected below mean
        // nothing.
        ASSERT_EQ(keys->focusedButton(), 0);
        chord.keys();
        Frames(1);
        // Back from the first button leaves the buttons for the last open level, so no button is
        // focused; forward gives button 1. The focused level reads 2 either way, because it is
        // kept while a button has the ring.
        EXPECT_EQ(keys->focusedButton(), chord.step < 0 ? -1 : 1);
        EXPECT_EQ(keys->focused(), 2);
        // Back on the Daily button for the next chord.
        tap(chord.step < 0 ? engine::KeyCode::Tab : engine::KeyCode::Left);
    }

    tap(engine::KeyCode::Tab);
    ASSERT_EQ(keys->focusedButton(), 1);
    auto* endless = Find("Canvas/LevelUI_EndlessChooser")->GetComponent<LevelUI_EndlessChooser>();
    tap(engine::KeyCode::Return);
    EXPECT_TRUE(endless->chooserUI->activeSelf()) << "Enter pressed the Endless button";
}

// A new player's chooser starts at a gentle board; the arrows move over its grid as it is laid
// out (Down is the row below), and the last choice is in the store for the next visit.
TEST_F(LevelMap, TheEndlessChooserStartsGentleMovesByItsGridAndRemembersTheChoice)
{
    Open(Catalogue({10}, 1));
    Frames(2);
    // With nothing chosen yet, both choices stand at index 0.
    EXPECT_EQ(LevelUI_EndlessChooser::chosenBoard, 0) << "6 x 6";
    EXPECT_EQ(LevelUI_EndlessChooser::chosenDifficulty, 0) << "easy";
    const auto tap = [&](engine::KeyCode k) {
        engine::Input::QueueKey(k, true);
        engine::Input::QueueKey(k, false);
        Frames(1);
    };
    tap(engine::KeyCode::E);
    auto* endless = Find("Canvas/LevelUI_EndlessChooser")->GetComponent<LevelUI_EndlessChooser>();
    const auto* keys = endless->chooserUI->GetComponentInChildren<GUI_KeyFocus>();
    ASSERT_NE(keys, nullptr);
    tap(engine::KeyCode::Tab);
    ASSERT_EQ(keys->focused(), 0) << "6 x 6";
    // Boards 0-4 in rows of three from the left, then easy, medium, hard, Play and the close button.
    const std::pair<engine::KeyCode, int> moves[] = {
        {engine::KeyCode::Down, 3},  {engine::KeyCode::Right, 4}, {engine::KeyCode::Down, 6},
        {engine::KeyCode::Down, 8},  {engine::KeyCode::Up, 6},    {engine::KeyCode::Left, 5},
        {engine::KeyCode::Up, 3},
    };
    for (const auto& [key, to] : moves) {
        tap(key);
        EXPECT_EQ(keys->focused(), to);
    }
    // The ring ended on board 3, which Return picks. Down then reaches 5, easy, and Right reaches
    // 6, medium, for the second Return.
    tap(engine::KeyCode::Return);
    tap(engine::KeyCode::Down);
    tap(engine::KeyCode::Right);
    ASSERT_EQ(keys->focused(), 6);
    tap(engine::KeyCode::Return);
    EXPECT_EQ(engine::PlayerPrefs::GetString(LevelUI_EndlessChooser::kBoardKey), "9x9");
    EXPECT_EQ(engine::PlayerPrefs::GetString(LevelUI_EndlessChooser::kDifficultyKey), "medium");

    // The choices are static and outlive the scene. Setting them to 0 means that the 3 and 1
    // expected after reopening can come only from the store.
    LevelUI_EndlessChooser::chosenBoard = LevelUI_EndlessChooser::chosenDifficulty = 0;
    Open(Catalogue({10}, 1));
    Frames(2);
    EXPECT_EQ(LevelUI_EndlessChooser::chosenBoard, 3);
    EXPECT_EQ(LevelUI_EndlessChooser::chosenDifficulty, 1);
}

TEST_F(LevelMap, AtTheFarLimitTheNextLevelsStillShowBeforeTheClouds)
{
    // A fresh store (the reference is entry 10) and a player at level 40.
    for (int unlocked : {1, 40}) {
        SCOPED_TRACE(unlocked);
        Open(Catalogue({60}, unlocked));
        Frames(2);
        engine::Transform* t = main->mainCamera->transform();
        // Puts the camera as far on as the limits allow, where the icons ahead are closest to the
        // clouds.
        t->set_position({0, t->position().y, camera->maxZ});
        Frames(1);
        const size_t reference = std::max<size_t>(static_cast<size_t>(unlocked - 1), 10);
        const float cloudsFrom = main->cloudMask->position().z;
        for (size_t i : {reference, reference + 1}) {
            Vector2 at;
            // Finding a screen point is not enough: the checks below also want it between the
            // lower and upper edges, y 0 and 960.
            ASSERT_TRUE(LevelIconScreenPoint(main->levelIcons[i]->gameLevel()->levelID(), at)) << i;
            EXPECT_GT(at.y, 0);
            EXPECT_LT(at.y, 960);
            EXPECT_LT(IconAt(i).z, cloudsFrom) << "in front of the clouds";
        }
        Frames(1);
    }
}

TEST_F(LevelMap, TheFirstFrameShowsEveryIconNearTheCameraWhereItSnapped)
{
    // The layout centres the camera before the first icon; the first frame snaps it forward.
    Open(Catalogue({30}, 1));
    Frames(2);
    const float cameraZ = main->mainCamera->transform()->position().z;
    // Exact, because the rest of the test depends on the camera having been snapped to the near
    // limit.
    ASSERT_EQ(cameraZ, camera->minZ);
    // Every icon is judged by its distance from where the camera ended up. Icons chosen from its
    // place before the snap would leave some near ones switched off.
    for (size_t i = 0; i < main->levelIcons.size(); ++i)
        EXPECT_EQ(main->levelIcons[i]->gameObject()->activeSelf(),
                  std::fabs(IconAt(i).z - cameraZ) < LevelUI_Main::kShowDistance)
            << "icon " << i;
}

TEST_F(LevelMap, TheMarkerPinBobsClearOfTheCurrentLevelsStars)
{
    Open(Catalogue({30}, 5));
    Frames(2);
    engine::GameObject* pin = main->playerIcon->gameObject()->Find("Marker");
    ASSERT_NE(pin, nullptr);
    // Five levels are open, so the current one is the icon at index 4, where the marker stands.
    LevelUI_LevelIcon* current = main->levelIcons[4];
    // The lowest and the highest point of a sprite's picture on the screen.
    const auto screenY = [&](engine::SpriteRenderer* part, float side) {
        const float half = part->sprite()->size().y * 0.5f;
        return main->mainCamera->WorldToScreenPoint(part->transform()->TransformPoint({0, side * half, 0})).y;
    };
    // A full bob, up and down again.
    for (int frame = 0; frame < 80; ++frame) {
        const float pinBottom = screenY(pin->GetComponent<engine::SpriteRenderer>(), -1);
        for (const auto& star : current->stars)
            EXPECT_GT(pinBottom, screenY(star.get(), 1)) << "frame " << frame;
        Frames(1);
    }
}

TEST_F(LevelMap, ShowsOnlyIconsWithinSeventeenAlongZ)
{
    Open(Catalogue({40}, 40));
    UsePattern(kPattern);
    Frames(1);
    const auto shown = [&] {
        std::string s;
        for (const auto& icon : main->levelIcons)
            s += icon->gameObject()->activeSelf() ? '#' : '.';
        return s;
    };
    // Icons stand at z 5, 10, 15, 20, 25...
    engine::Transform* t = main->mainCamera->transform();
    // z 3 lies before the near limit at 5, and a frame would pull the camera back there. That is
    // why the test calls HideOrShowIcon directly instead of running a frame.
    t->set_position({0, t->position().y, 3});
    main->HideOrShowIcon();
    // The distance must be less than 17, so an icon exactly 17 away is off. Moving the camera by
    // 0.01 brings the same icon in.
    EXPECT_EQ(shown().substr(0, 6), "###...") << "z 20 is exactly 17 away";
    t->set_position({0, t->position().y, 3.01f});
    main->HideOrShowIcon();
    EXPECT_EQ(shown().substr(0, 6), "####..") << "16.99 away";
    EXPECT_EQ(shown().find('#', 6), std::string::npos);

    // The per-frame step tests only when the camera moved.
    camera->SetMaxMinZ(1000, -1000);
    camera->zMoveSpeed = 0;
    // Icon 10 is at z 55, about 52 away, so any test of the distances would switch it off again.
    main->levelIcons[10]->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(main->levelIcons[10]->gameObject()->activeSelf()) << "a still camera tests nothing";
    // At z 100 the first six icons, at z 5 to 30, are all at least 70 away, so the moved camera
    // must have them switched off.
    t->set_position({0, t->position().y, 100});
    Frames(1);
    EXPECT_EQ(shown().substr(0, 6), "......");
}

TEST_F(LevelMap, PressOnALockedIconClicksAndShakesIt)
{
    Open(Catalogue({20}, 1));
    Frames(1);
    WaitForCurtain();
    // Drops the sounds of opening the map, so the count below is the tap's alone.
    sounds.clear();
    const float restX = IconAt(1).x;
    TapLevel(1);
    EXPECT_EQ(Count("Click"), 1);
    float swing = 0;
    // The offset is read before each frame and its largest value kept, so the test does not depend
    // on when the shake peaks.
    for (int i = 0; i < 30; ++i, Frames(1))
        swing = std::max(swing, std::fabs(IconAt(1).x - restX));
    EXPECT_GT(swing, 0.05f) << "a visible shake";
    // Exact: a shake that left a small offset behind would let the icon wander with repeated
    // presses.
    EXPECT_EQ(IconAt(1).x, restX) << "and back in its place";
    EXPECT_EQ(IconAt(0).x, main->levelIcons[0]->transform()->position().x);
    EXPECT_EQ(GameController::assetGameLevel(), nullptr);
    EXPECT_FALSE(GUI_LoadingUI::instance()->isLoad);
    // Gives a scene change time to happen, if one had been started by mistake.
    Frames(60);
    EXPECT_EQ(ActiveScene(), "Levels");
}

TEST_F(LevelMap, PressOnAnUnlockedIconOpensItsLevelThroughTheCurtain)
{
    Open(Catalogue({20}, 3));
    Frames(1);
    WaitForCurtain();
    sounds.clear();
    TapLevel(1);
    EXPECT_EQ(Count("Click"), 1);
    // The very level object of the catalogue, not just one with the same id.
    EXPECT_EQ(GameController::assetGameLevel(), levels->GetLevelByID(1));
    EXPECT_TRUE(GUI_LoadingUI::instance()->isLoad);
    EXPECT_EQ(GUI_LoadingUI::loadLevelName, "Game");
    // The tap starts the loading and the scene changes some frames later. The loop stops as soon
    // as it has, or after 40 frames.
    for (int i = 0; i < 40 && ActiveScene() == "Levels"; ++i)
        Frames(1);
    EXPECT_EQ(ActiveScene(), "Game");
}

TEST_F(LevelMap, SettingsPanelSwitchesMusicAndStoresBothSwitches)
{
    Open(Catalogue({12}, 1));
    Frames(1);
    WaitForCurtain();
    EXPECT_EQ(Count("Theme"), 1) << "the map asks for its theme as music";
    AudionObject* music = AudionManger::inter()->musiceObj;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->audionSource->isPlaying());

    auto* settings = Find("Canvas/LevelUI_SettingGUI")->GetComponent<LevelUI_SettingGUI>();
    EXPECT_FALSE(settings->settingUI->activeSelf()) << "closed when the map starts";
    Tap(ScreenCentre(settings->settingButton->gameObject()));
    ASSERT_TRUE(settings->settingUI->activeSelf());

    std::map<std::string, std::vector<std::string>> writes;
    // Collects each value written, by key. The listener refers to the local map, so it is taken
    // off below before that map goes out of scope.
    engine::PlayerPrefs::set_commit_listener(
        [&](const std::string& key, const std::string&, const std::string& value) { writes[key].push_back(value); });
    // Reads the picture at the moment of the call. The cast relies on the button's target graphic
    // being an Image.
    const auto icon = [&] { return static_cast<engine::Image*>(settings->musicButton->targetGraphic())->sprite(); };
    EXPECT_EQ(icon(), settings->musicOnIcon);

    Tap(ScreenCentre(settings->musicButton->gameObject()));
    EXPECT_TRUE(AudionManger::musiceOff());
    EXPECT_EQ(icon(), settings->musicOffIcon);
    // The switch and the icon change with the tap; the music is checked one frame later.
    Frames(1);
    EXPECT_FALSE(music->audionSource->isPlaying()) << "the switch silences the theme";

    Tap(ScreenCentre(settings->musicButton->gameObject()));
    EXPECT_FALSE(AudionManger::musiceOff());
    EXPECT_EQ(icon(), settings->musicOnIcon);
    engine::PlayerPrefs::set_commit_listener({});
    // The stored value answers whether the music is off, so switching it off writes True and
    // switching it on again False, one write for each tap.
    EXPECT_EQ(writes[AudionManger::musiceSaveID], (std::vector<std::string>{"True", "False"}));
    // The sound switch, not touched, keeps what the store holds and is not written over.
    EXPECT_TRUE(writes[AudionManger::soundSaveID].empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString(AudionManger::soundSaveID), "False");

    Tap(ScreenCentre(settings->closeButton->gameObject()));
    EXPECT_FALSE(settings->settingUI->activeSelf());
}

} // namespace

// A long map, every level open: whichever way the camera moves, the icons and decorations
// switched on are those near it, so a frame costs what the view shows.
TEST_F(LevelMap, OnALongMapOnlyWhatIsNearTheCameraIsSwitchedOn)
{
    // With every level open the limit on locked icons does not apply, so the map really has 2000
    // icons.
    Open(Catalogue({1000, 1000}, 2000));
    Frames(2);
    ASSERT_EQ(main->levelIcons.size(), 2000u);
    // Counts the direct children whose own switch is on; it does not look deeper or at the
    // parents.
    const auto countOn = [](engine::GameObject* root) {
        int on = 0;
        for (int i = 0; i < root->childCount(); ++i)
            on += root->GetChild(i)->activeSelf() ? 1 : 0;
        return on;
    };
    // Each step starts from where the last one ended: a short way back, a long jump back, a long
    // jump forward and a small move. A jump must also switch off what was near the old place.
    for (const float step : {-40.0f, -900.0f, 1500.0f, -3.0f}) {
        SCOPED_TRACE(step);
        engine::Transform* view = main->mainCamera->transform();
        Vector3 at = view->position();
        // Kept within the limits, so the frame does not move the camera again and the step is the
        // one meant.
        at.z = std::clamp(at.z + step, camera->minZ, camera->maxZ);
        view->set_position(at);
        Frames(1);
        const float cameraZ = view->position().z;
        int iconsOn = 0;
        for (size_t i = 0; i < main->levelIcons.size(); ++i) {
            const bool on = main->levelIcons[i]->gameObject()->activeSelf();
            iconsOn += on ? 1 : 0;
            // Checked for every icon and in both directions: near ones must be on and far ones
            // off.
            EXPECT_EQ(on, std::fabs(IconAt(i).z - cameraZ) < LevelUI_Main::kShowDistance) << "icon " << i;
        }
        EXPECT_LT(iconsOn, 20);
        for (const char* decorations : {"Streams", "Crystals", "Backdrop"}) {
            engine::GameObject* root = Find(decorations);
            ASSERT_NE(root, nullptr) << decorations;
            // Shows that there is much to switch off; without it the small count below could pass
            // on an almost empty root.
            EXPECT_GT(root->childCount(), 500) << decorations;
            EXPECT_LT(countOn(root), 60) << decorations;
            for (int i = 0; i < root->childCount(); ++i) {
                engine::GameObject* child = root->GetChild(i);
                if (child->activeSelf()) {
                    // Decorations are held to a looser rule than icons: those switched on must be
                    // within 40 along z, with no demand that every near one is on.
                    EXPECT_LT(std::fabs(child->transform()->position().z - cameraZ), 40.0f) << decorations << " " << i;
                }
            }
        }
    }
}
