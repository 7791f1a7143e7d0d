// The boot's display set-up and its timed load of the map, and the curtain's states from its
// scene's start to the scene it loads.
#include "ScreensTest.h"

#include "content/Curtain.h"
#include "screens/InitController.h"

#include "engine/anim/Animation.h"
#include "engine/ui/RectTransform.h"

using engine::Screen;

namespace {

class Boot : public ScreensTest {};

TEST_F(Boot, CapsTheResolutionByTheScreensShape)
{
    struct Case {
        int w, h;
        int width, height; // 0 × 0: left alone
    };
    // Landscape is capped at 1920 wide, portrait and square at 1080 wide; the height keeps the
    // shape and loses its fraction. So 3040 x 1440 gives 1440 * 1920 / 3040 = 909.47, taken as
    // 909, and 1125 x 2436 gives 2338.56, taken as 2338. A screen no wider than its cap gets no
    // request.
    const Case cases[] = {
        {2560, 1440, 1920, 1080}, {3040, 1440, 1920, 909},  {1440, 2960, 1080, 2220},
        {1125, 2436, 1080, 2338}, {1080, 1920, 0, 0},       {1200, 1200, 1080, 1080},
        {1920, 1080, 0, 0},       {540, 960, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Screen::set_size(c.w, c.h);
        // Clears the request of the case before, so that 0 x 0 afterwards means this case asked
        // for nothing.
        Screen::SetResolution(0, 0, false);
        engine::GameObject::Create("InitController")->AddComponent<InitController>();
        Frames(1);
        EXPECT_EQ(Screen::requestedWidth(), c.width);
        EXPECT_EQ(Screen::requestedHeight(), c.height);
        if (c.width) {
            EXPECT_TRUE(Screen::fullScreen());
        }
        EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    }
}

TEST_F(Boot, LoadsTheMapThreeSecondsOfGameTimeAfterItsFirstFrame)
{
    UseCatalogue(Catalogue({12}, 1));
    Load("Boot");
    Frames(1); // the first frame: the controller starts
    // The first frame lasted 0 s, so three seconds at 1/60 s take 180 more frames; one extra
    // leaves room for rounding in the summed time. The limit of 400 makes a boot that loads
    // nothing fail the test instead of hanging it.
    int frames = 0;
    while (ActiveScene() == "Boot" && frames < 400)
        Frames(1), ++frames;
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 181);
    EXPECT_EQ(ActiveScene(), "Levels");
    EXPECT_EQ(Find("InitController"), nullptr);
    Frames(200);
    EXPECT_EQ(ActiveScene(), "Levels") << "loaded once";
}

// A platform that showed its own boot screen while the game came (a page) has shown part of the
// three seconds: the boot waits only what is left, and not at all after three.
TEST_F(Boot, CountsThePlatformsOwnBootScreenTowardItsThreeSeconds)
{
    struct Case {
        double shown;
        int frames; // after the first
    };
    // The frames are what is left of three seconds at 60 a second: (3 - 1.0) * 60 = 120, (3 - 2.5)
    // * 60 = 30, and 0 once three seconds or more were shown.
    const Case cases[] = {{1.0, 120}, {2.5, 30}, {3.0, 0}, {7.5, 0}};
    // Declared after the cases and so destroyed before them: the clock, which refers into the
    // cases, is cleared while they still exist.
    const struct Restore {
        ~Restore() { engine::Application::set_bootScreenClock({}); }
    } restore;
    UseCatalogue(Catalogue({12}, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE("boot screen shown " + std::to_string(c.shown) + " s");
        engine::Application::set_bootScreenClock([&c] { return c.shown; });
        Load("Boot");
        Frames(1);
        int frames = 0;
        while (ActiveScene() == "Boot" && frames < 400)
            Frames(1), ++frames;
        EXPECT_GE(frames, c.frames);
        EXPECT_LE(frames, c.frames + 1);
        EXPECT_EQ(ActiveScene(), "Levels");
    }
}

class Curtain : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // The curtain wakes at FinishBuild, with the canvas and its own parts already in place. No
        // scene is loaded here, so the active scene's name stays empty until the curtain loads
        // one.
        engine::World::Get().BeginBuild();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        curtain = BuildCurtain(canvas)->GetComponent<GUI_LoadingUI>();
        engine::World::Get().FinishBuild();
    }
    // Needs a frame to have run first, since the curtain takes its animation in its first frame.
    engine::AnimationState* Clip() { return curtain->anima->GetState("LoadGUIAnimation"); }
    // Frames until the clip stops; how many it took.
    int RunClip()
    {
        int frames = 0;
        while (curtain->anima->isPlaying() && frames < 200)
            Frames(1), ++frames;
        return frames;
    }

    GUI_LoadingUI* curtain = nullptr;
};

TEST_F(Curtain, OpensWhenItsSceneStartsAndClosesBeforeLoading)
{
    ASSERT_EQ(GUI_LoadingUI::instance(), curtain) << "registered when it wakes";
    EXPECT_FALSE(curtain->isHide()) << "no animation taken before its first frame";
    EXPECT_EQ(GUI_LoadingUI::loadLevelName, "Levels");

    Frames(1);
    ASSERT_TRUE(curtain->anima);
    // Opening is the closing clip played backwards; LoadLevel below plays the same clip forwards
    // from time 0.
    EXPECT_EQ(Clip()->speed(), -1);
    EXPECT_TRUE(curtain->anima->isPlaying());
    EXPECT_FALSE(curtain->isHide()) << "opening";
    const int opening = RunClip();
    EXPECT_NEAR(opening, 30, 1) << "about half a second";
    EXPECT_TRUE(curtain->isHide()) << "open";
    Frames(10);
    EXPECT_EQ(ActiveScene(), "") << "an open curtain loads nothing";

    curtain->LoadLevel("Game");
    EXPECT_EQ(GUI_LoadingUI::loadLevelName, "Game");
    EXPECT_TRUE(curtain->isLoad);
    EXPECT_EQ(Clip()->speed(), 1);
    EXPECT_EQ(Clip()->time(), 0);
    EXPECT_FALSE(curtain->isHide()) << "closing, before the closing ends";

    int closing = 0;
    // The check inside the loop also covers the frame in which the clip stops, so a load in that
    // same frame would fail here.
    while (curtain->anima->isPlaying() && closing < 200) {
        Frames(1), ++closing;
        EXPECT_EQ(ActiveScene(), "") << "still covering, frame " << closing;
    }
    EXPECT_FALSE(curtain->isHide()) << "closed";
    EXPECT_EQ(ActiveScene(), "") << "the frame in which the clip ends loads nothing yet";
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Game") << "the first frame after the closing loads";
    EXPECT_NE(Find("GameStandIn"), nullptr);
}

TEST_F(Curtain, LoadWhileOpeningRestartsTheClosingAndTheLastNameWins)
{
    // With the first frame at 0 s, at most 5/60 s of the half-second opening has passed.
    Frames(6); // opening, part way
    ASSERT_TRUE(curtain->anima->isPlaying());
    curtain->LoadLevel("Game");
    EXPECT_EQ(Clip()->time(), 0) << "from the opening the clip jumps to its start";
    EXPECT_EQ(Clip()->speed(), 1);
    // Ten frames into the closing, a second request replaces the name and rewinds the clip, so the
    // full 30 frames follow rather than the 20 that were left.
    Frames(10);
    curtain->LoadLevel("Levels");
    EXPECT_EQ(Clip()->time(), 0);
    EXPECT_NEAR(RunClip(), 30, 1) << "closing again from its start";
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Levels");
}

} // namespace
