// The scene effects, run on the engine's frame loop: colour cycling, view rotation, pulsing,
// scrolling, spinning, board anchors, quitting on Escape and the frame-rate label.
#include "effects/CameraColorController.h"
#include "effects/CameraController.h"
#include "effects/CloseButton.h"
#include "effects/FPSDisplay.h"
#include "effects/ObjectColorFlash.h"
#include "effects/ObjectMaterialOffset.h"
#include "effects/ObjectRotate.h"
#include "effects/SaveNotice.h"
#include "engine/PageStorage.h"
#include "engine/store/PlayerPrefs.h"
#include "effects/Scene_Anchors.h"
#include "effects/XGUI.h"
#include "play/GameController.h"

#include "engine/EngineTest.h"

#include "engine/core/Display.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"

#include <cmath>

using namespace engine;

namespace {

// Puts back what outlives a test's own objects. XGUI is reset on both sides of each test, so a
// test neither inherits gathered time nor leaves any behind.
class EffectsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        XGUI::Reset();
    }
    void TearDown() override
    {
        XGUI::Reset();
        // One test registers a controller by hand. Clearing it here, before the base class tears
        // down, keeps a pointer to that test's object from reaching later tests, one of which
        // depends on no controller being registered.
        Vesk_ComponentSingletonObject<GameController>::SetInstance(nullptr);
        EngineTest::TearDown();
    }

    // Runs the first frame (which lasts 0 s) and then `seconds` of 1/60 s frames.
    void RunSeconds(double seconds) { Frames(1 + static_cast<int>(std::lround(seconds * 60))); }
};

// Compares channel by channel. The tolerance of 0.001 forgives float rounding but is smaller than
// one step of an 8-bit channel, 1/255 or about 0.004.
void ExpectColorNear(Color actual, Color expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

// With a duration of 3 the colour takes 3 s to get from the first colour to the second and 3 s to
// come back, so the cycle is 6 s long. At 4.5 s it is halfway back, and at 7.5 s it is 1.5 s into
// the second cycle, which is halfway again.
TEST_F(EffectsTest, CameraColourSwingsBetweenTheTwoColoursOverTheDuration)
{
    auto* object = GameObject::Create("Camera");
    auto* camera = object->AddComponent<Camera>();
    auto* cycle = object->AddComponent<CameraColorController>();
    const Color a{0.1f, 0.2f, 0.3f, 1}, b{0.5f, 0.6f, 0.9f, 1};
    cycle->color1 = a;
    cycle->color2 = b;
    cycle->duration = 3;

    struct Case {
        float time;
        Color expected;
    };
    const Color even = Color::Lerp(a, b, 0.5f);
    for (const Case& c : {Case{0, a}, Case{1.5f, even}, Case{3, b}, Case{4.5f, even}, Case{6, a}, Case{7.5f, even}}) {
        SCOPED_TRACE(c.time);
        ExpectColorNear(cycle->ColorAt(c.time), c.expected);
    }

    // The first frame lasts 0 s, so 91 frames bring the clock to 1.5 s. The camera is then checked
    // against the colour for the current game time and against the midpoint itself, so a mistake
    // in ColorAt cannot hide by agreeing with itself.
    RunSeconds(1.5);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::SolidColor);
    ExpectColorNear(camera->backgroundColor(), cycle->ColorAt(Time::time()));
    ExpectColorNear(camera->backgroundColor(), even);
}

TEST_F(EffectsTest, CameraColourDefaultsAreInTheUnitRange)
{
    const CameraColorController cycle;
    ExpectColorNear(cycle.color1, {1, 176 / 255.0f, 176 / 255.0f, 1});
    ExpectColorNear(cycle.color2, {109 / 255.0f, 109 / 255.0f, 1, 1});
}

TEST_F(EffectsTest, ViewTurnsTwentyDegreesPerSecondAboutTheVerticalThroughTheOrigin)
{
    struct Case {
        const char* name;
        bool q, e;
        const char* button;
        float degreesAboutUp; // about (0, 1, 0)
    };
    const Case cases[] = {
        {"Q", true, false, nullptr, -20},
        {"E", false, true, nullptr, 20},
        {"Q and E", true, true, nullptr, 0},
        {"RotateLeft", false, false, "RotateLeft", -20},
        {"RotateRight", false, false, "RotateRight", 20},
        {"RotateLeft and E", false, true, "RotateLeft", 0},
        {"nothing", false, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh engine, so that the turn made by one case is not added to
        // the next.
        Engine::Reset();
        auto* object = GameObject::Create("View");
        const Vector3 start{2, 6, -10};
        object->transform()->set_position(start);
        object->AddComponent<CameraController>();
        if (c.q)
            Input::QueueKey(KeyCode::Q, true);
        if (c.e)
            Input::QueueKey(KeyCode::E, true);
        if (c.button)
            VirtualInput::SetButtonDown(c.button);
        // A frame of 0 s followed by 60 frames of 1/60 s makes exactly one second of turning, so
        // the angle reached equals the speed in degrees per second.
        Engine::Frame(backend, 0.0);
        for (int i = 0; i < 60; ++i)
            Engine::Frame(backend, 1.0 / 60.0);

        // The same turn is expected twice: it carries the position round the origin and it is the
        // object's new rotation. The start lies about 10.2 units from the axis, where one frame's
        // turn of a third of a degree moves it by about 0.06, so a single frame too many or too
        // few fails the test.
        const Quaternion turn = Quaternion::AngleAxis(c.degreesAboutUp, Vector3::up());
        const Vector3 expected = turn * start;
        const Vector3 actual = object->transform()->position();
        EXPECT_NEAR(actual.x, expected.x, 0.02f);
        EXPECT_NEAR(actual.y, expected.y, 0.02f);
        EXPECT_NEAR(actual.z, expected.z, 0.02f);
        EXPECT_NEAR(Quaternion::Angle(object->transform()->rotation(), turn), 0, 0.1f);
        VirtualInput::Reset();
    }
}

// Game time is stopped by a time scale of 0, so the alpha can move only if the pulse reads real
// time. The random start is switched off and the alpha and direction are set by hand, which makes
// the run start at the lower bound going up.
TEST_F(EffectsTest, PulseRunsBetweenItsBoundsOnRealTimeEvenWhilePaused)
{
    auto* object = GameObject::Create("Sparkle");
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->set_color({0.3f, 0.6f, 0.9f, 1});
    auto* image = object->AddComponent<Image>();
    auto* flash = object->AddComponent<ObjectColorFlash>();
    flash->minValue = 0.2f;
    flash->maxValue = 0.8f;
    flash->flashSpeed = 1;
    flash->startRandom = false;
    flash->curAlpha = 0.2f;
    flash->speed = 1;
    Time::set_timeScale(0);

    Frames(1);
    EXPECT_EQ(flash->spriteRender.get(), sprite);
    EXPECT_EQ(flash->image.get(), image);

    // Count the frames between turns: 0.6 s of real time from bound to bound.
    std::vector<int> turns;
    // The speed field holds the direction, 1 or -1, so a change of its value marks a turn. Only
    // the gaps between turns are measured: (0.8 - 0.2) / 1 is 0.6 s, or 36 frames, and 200 frames
    // leave room for more than the three turns required.
    int lastSpeed = flash->speed;
    const float step = 1 / 60.0f;
    for (int frame = 1; frame <= 200; ++frame) {
        Frames(1);
        // The alpha may pass a bound by up to one frame's step before the direction changes, so
        // the limits are widened by that step and a little rounding.
        EXPECT_GE(flash->curAlpha, 0.2f - step - 1e-4f);
        EXPECT_LE(flash->curAlpha, 0.8f + step + 1e-4f);
        if (flash->speed != lastSpeed)
            turns.push_back(frame), lastSpeed = flash->speed;
    }
    ASSERT_GE(turns.size(), 3u);
    for (size_t i = 1; i < turns.size(); ++i)
        EXPECT_NEAR(turns[i] - turns[i - 1], 36, 1) << "0.6 s at 60 frames a second";
    EXPECT_FLOAT_EQ(sprite->color().a, flash->curAlpha);
    EXPECT_FLOAT_EQ(image->color().a, flash->curAlpha);
    EXPECT_FLOAT_EQ(sprite->color().b, 0.9f) << "red, green and blue are kept";
}

// The phase is random, so 20 flashes are tried and only the range and the direction are checked.
// The bounds are just 0.1 apart, which makes a start that ignores them easy to catch, and one
// frame's step is allowed on either side.
TEST_F(EffectsTest, PulseStartsAtARandomPhaseWithinItsBounds)
{
    for (int i = 0; i < 20; ++i) {
        auto* flash = GameObject::Create("Flash")->AddComponent<ObjectColorFlash>();
        flash->minValue = 0.4f;
        flash->maxValue = 0.5f;
        Frames(1);
        EXPECT_GE(flash->curAlpha, 0.4f - 1.0f / 60);
        EXPECT_LE(flash->curAlpha, 0.5f + 1.0f / 60);
        EXPECT_TRUE(flash->speed == 1 || flash->speed == -1);
    }
}

TEST_F(EffectsTest, TextureScrollsOneWidthPerSecondOfGameTime)
{
    auto* object = GameObject::Create("Path");
    auto* renderer = object->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>();
    material->set_mainTextureOffset({0.25f, 0.5f});
    renderer->set_sharedMaterial(material);
    auto* scroll = object->AddComponent<ObjectMaterialOffset>();

    RunSeconds(1);
    EXPECT_EQ(scroll->render.get(), renderer);
    // The offset falls by 1 in a second, from 0.25 to -0.75. It is expected as a negative number,
    // not wrapped back into 0 to 1, and the vertical offset stays as the material had it.
    EXPECT_NEAR(scroll->offset.x, -0.75f, 1e-3f);
    EXPECT_NEAR(scroll->offset.y, 0.5f, 1e-6f);
    EXPECT_NEAR(renderer->material()->mainTextureOffset().x, -0.75f, 1e-3f);

    // Paused game time stops it.
    Time::set_timeScale(0);
    // Half a second of real time passes here. If the scroll followed it, the offset would reach
    // -1.25.
    Frames(30);
    EXPECT_NEAR(renderer->material()->mainTextureOffset().x, -0.75f, 1e-3f);
}

TEST_F(EffectsTest, SpinTurnsSixtyDegreesPerSecondAboutItsOwnUpAxis)
{
    auto* object = GameObject::Create("Gem");
    const Quaternion tilt = Quaternion::Euler(30, 0, 0);
    object->transform()->set_rotation(tilt);
    object->AddComponent<ObjectRotate>();

    RunSeconds(1.5);
    // The spin multiplies on the right of the tilt, which turns the object about its own up axis;
    // on the left it would turn about the world's. The 30 degree tilt is there to tell the two
    // apart, and 60 degrees a second for 1.5 s gives the 90.
    const Quaternion expected = tilt * Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_NEAR(Quaternion::Angle(object->transform()->rotation(), expected), 0, 0.1f);
}

// On a 5 by 7 board both upper corners take z from the second count, 7. The right one takes x from
// the first count, 5, and the left one sits at x -1. Both get height 0 in place of the 3 they
// started with, while the other seven anchors leave the object where it was.
TEST_F(EffectsTest, AnchorsPlaceTheObjectBeyondTheBoardsUpperCorners)
{
    auto level = std::make_shared<GameLevel>();
    level->SetXYCount(5, 7);
    // The controller is only needed registered, with its level: a template never wakes.
    auto* controller = GameObject::CreatePrefab("Controller")->AddComponent<GameController>();
    controller->gameLevel = level;
    Vesk_ComponentSingletonObject<GameController>::SetInstance(controller);

    using A = Scene_Anchors::Anchors;
    const Vector3 placed{2, 3, 4};
    struct Case {
        A anchor;
        Vector3 expected;
    };
    const Case cases[] = {
        {A::LeftUp, {-1, 0, 7}}, {A::RightUp, {5, 0, 7}},   {A::Midder, placed},     {A::Up, placed},
        {A::Left, placed},       {A::Right, placed},        {A::LeftBottom, placed}, {A::Bottom, placed},
        {A::RightBottom, placed},
    };
    std::vector<GameObject*> objects;
    for (const Case& c : cases) {
        auto* object = GameObject::Create("Anchor");
        object->transform()->set_position(placed);
        object->AddComponent<Scene_Anchors>()->anchors = c.anchor;
        objects.push_back(object);
    }
    Frames(1);
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(cases[i].anchor));
        const Vector3 p = objects[i]->transform()->position();
        EXPECT_NEAR(p.x, cases[i].expected.x, 1e-5f);
        EXPECT_NEAR(p.y, cases[i].expected.y, 1e-5f);
        EXPECT_NEAR(p.z, cases[i].expected.z, 1e-5f);
        // The level is picked up from the controller for every anchor, including those that do not
        // move the object.
        EXPECT_EQ(objects[i]->GetComponent<Scene_Anchors>()->gameLevel, level);
    }
}

TEST_F(EffectsTest, AnchorsWithoutAPlayControllerLeaveTheObjectAlone)
{
    auto* object = GameObject::Create("Anchor");
    object->transform()->set_position({2, 3, 4});
    object->AddComponent<Scene_Anchors>()->anchors = Scene_Anchors::Anchors::RightUp;
    Frames(2);
    EXPECT_EQ(object->transform()->position(), (Vector3{2, 3, 4}));
}

TEST_F(EffectsTest, EscapeQuitsAndOtherKeysDoNot)
{
    GameObject::Create("Quit")->AddComponent<CloseButton>();
    // The other key has to come first: once Escape has raised the quit request, a request wrongly
    // raised by Q could no longer be noticed.
    Input::QueueKey(KeyCode::Q, true);
    Frames(2);
    EXPECT_FALSE(Application::quitRequested());
    Input::QueueKey(KeyCode::Escape, true);
    Frames(1);
    EXPECT_TRUE(Application::quitRequested());
}

// Sets the gathered time directly, as a held value to start from.
struct TimeProbe : XGUIAbstract {
    // The public setter cannot do this, since it adds a step whatever non-zero value it is given.
    // Deriving from the class gives access to the stored time.
    static void Hold(float seconds) { _timePassed = seconds; }
};

// The assigned number counts only as zero or not zero. From 1.0, assigning 5 gives 1.02, and
// assigning -3 gives 1.04 although the fixed step has since grown to 0.05. Assigning 0 clears the
// time.
TEST_F(EffectsTest, AnyNonZeroAssignmentToTimePassedAddsOneCachedFixedStep)
{
    Time::set_fixedDeltaTime(0.02f);
    TimeProbe::Hold(1.0f);
    XGUIAbstract::set_timePassed(5);
    EXPECT_FLOAT_EQ(XGUIAbstract::timePassed(), 1.02f);

    // The step was cached at its first read.
    Time::set_fixedDeltaTime(0.05f);
    XGUIAbstract::set_timePassed(-3);
    EXPECT_FLOAT_EQ(XGUIAbstract::timePassed(), 1.04f);

    XGUIAbstract::set_timePassed(0);
    EXPECT_EQ(XGUIAbstract::timePassed(), 0);
}

// Keeps the labels drawn so far in the frame; it draws after the objects made before it.
struct LabelProbe : Behaviour {
    // Both lists are refilled at each draw and so hold one frame only, with panels kept apart from
    // text. Being static they outlive the probe, so a test that reads them should not count on
    // finding them empty at its start.
    static inline std::vector<GUI::LabelCall> seen, boxes;
    void OnGUI() override
    {
        seen.clear();
        boxes.clear();
        for (const GUI::LabelCall& label : GUI::labels())
            (label.box ? boxes : seen).push_back(label);
    }
};

TEST_F(EffectsTest, FrameRateLabelShowsZeroUntilTheFirstIntervalThenTheRate)
{
    GameObject::Create("Vesk_FPS")->AddComponent<FPSDisplay>();
    GameObject::Create("Probe")->AddComponent<LabelProbe>();
    LabelProbe::seen.clear();
    // A failed EXPECT does not stop the test, so an empty label is returned rather than calling
    // back() on an empty list.
    auto label = [] {
        EXPECT_EQ(LabelProbe::seen.size(), 1u);
        return LabelProbe::seen.empty() ? GUI::LabelCall{} : LabelProbe::seen.back();
    };

    // The first measurement falls between the two checks: at 2.9 s the label still reads 0, and 12
    // frames later, at 3.1 s, it shows a rate. Gathered time under 0.25 s then proves the restart,
    // as it would otherwise be near 3.
    RunSeconds(2.9);
    EXPECT_EQ(label().text, "0");
    const Rect r = label().position;
    EXPECT_EQ((Vector4{r.x, r.y, r.width, r.height}), (Vector4{200, 0, 100, 50}));

    // 60 frames drawn per second of fixed-step time.
    Frames(12);
    EXPECT_NEAR(std::stof(label().text), 60, 1.5f);
    EXPECT_LT(XGUIAbstract::timePassed(), 0.25f) << "the gathered time restarts after a measurement";
}

// The notice that progress cannot be saved: in lines that fit the screen on a dark panel below
// the screens' top row (clock, stars, counters, title), at a size the page's shrinking cannot
// make unreadable, until tapped or until the saves land. News shown while saves land passes.
TEST_F(EffectsTest, SaveNoticeStaysReadableUntilTappedOrTheSavesLand)
{
    const std::string text =
        "Your progress can't be saved: the browser's storage is full. It will be saved when there is room.";
    auto local = std::make_shared<PageStorageItems>();
    local->full = true;
    PlayerPrefs::Install(PageStore(local, std::make_shared<PageStorageItems>()));
    PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 3); // refused: the store has a problem now

    // The tap has to be the first pass, because it hides the notice but leaves the storage full.
    // The second pass still needs a refused save that can land.
    for (const bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "tapped" : "the saves land");
        SaveNotice::Show(text);
        GameObject::Create("Probe")->AddComponent<LabelProbe>();
        Time::set_timeScale(0); // a paused game still shows it
        // Far longer than passing news stays up, so this shows that the problem notice does not
        // time out.
        RunSeconds(30);
        ASSERT_GE(LabelProbe::seen.size(), 2u);
        std::string shown;
        for (const auto& label : LabelProbe::seen) {
            // Joining the lines with single spaces must give back the whole text, so wrapping may
            // break only at spaces and may not drop or repeat a word.
            shown += (shown.empty() ? "" : " ") + label.text;
            EXPECT_GE(label.fontSize, Screen::height() / 30);
            // Estimates the line's width by taking a character as 0.56 of the font size: 40
            // characters at size 30 come to 672 pixels.
            EXPECT_LE(label.text.size() * label.fontSize * 0.56f, Screen::width()) << label.text;
        }
        EXPECT_EQ(shown, text);
        ASSERT_EQ(LabelProbe::boxes.size(), 1u);
        const Rect panel = LabelProbe::boxes[0].position;
        EXPECT_GE(panel.y, Screen::height() * 0.2f);
        EXPECT_GT(LabelProbe::boxes[0].color.a, 0.8f);
        EXPECT_LT(LabelProbe::boxes[0].color.r + LabelProbe::seen[0].color.r, 1.3f) << "dark under light";
        for (const auto& label : LabelProbe::seen) {
            EXPECT_GE(label.position.y, panel.y);
            EXPECT_LE(label.position.y + label.fontSize, panel.yMax());
        }
        if (tap) {
            // Pointer positions count up from the bottom of the screen and label positions count
            // down from the top, so the panel's y is flipped. The extra 5 puts the tap just inside
            // the panel's upper edge: with a height of 1000 and a panel at 200, the tap is at 795.
            const Vector2 top(Screen::width() / 2.0f, Screen::height() - panel.y - 5);
            Input::QueuePointer(Input::PointerAction::Down, top);
            RunSeconds(0.1);
            Input::QueuePointer(Input::PointerAction::Up, top);
        } else {
            // Room has to be made before the retry, or the kept save would be refused again and
            // the notice would stay.
            local->full = false;
            PlayerPrefs::SaveKept(0);
        }
        RunSeconds(0.1);
        EXPECT_TRUE(LabelProbe::seen.empty());
        Time::set_timeScale(1);
    }
    // With no save waiting any more, the text is shown as passing news: still there after about 4
    // s, gone after about 7.
    SaveNotice::Show("Your progress is saved again.");
    RunSeconds(0.1);
    GameObject::Create("Probe")->AddComponent<LabelProbe>();
    RunSeconds(4);
    EXPECT_FALSE(LabelProbe::seen.empty());
    RunSeconds(3);
    EXPECT_TRUE(LabelProbe::seen.empty());
    PlayerPrefs::Close();
}

} // namespace
