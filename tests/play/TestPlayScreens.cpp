// The play screens in the real scene: the heads-up display, pausing, the level-complete
// screen's stars, and the buttons that leave the play, all pressed through the pointer.
#include "PlayFixture.h"

#include "audio/AudionManger.h"
#include "screens/GameGUI_GamingUI.h"
#include "screens/GameGUI_LevelComplete.h"
#include "screens/GameGUI_PuaseUI.h"
#include "toolkit/Vesk_GameTool.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace {

// Three cells in a row: dragging from {0, 0} over {1, 0} to {2, 0} wins the play, and the middle
// cell is the only one without a token.
const Board kOnePair = {"A.A"};

// Reads the screen's own switch, not that of its parents. A screen that doesn't exist counts as
// not shown.
bool Shown(const engine::Behaviour* screen) { return screen && screen->gameObject()->activeSelf(); }

} // namespace

TEST_F(PlayScene, TheHeadsUpDisplayShowsCountsTimeAndStarMarks)
{
    // Open leaves the board still loading, which the first check needs. Row 0 is the lowest
    // string, so the A tokens stand at {0, 1} and {0, 3}.
    Open(MakeLevel({
        "A..",
        "...",
        "A.B",
        "..B",
    }));
    GameGUI_GamingUI* hud = GameGUI_GamingUI::instance();
    Frames(1);
    EXPECT_FALSE(Shown(hud)) << "hidden while the board loads";
    ASSERT_TRUE(RunUntil(Status::Gaming));
    EXPECT_TRUE(Shown(hud));
    EXPECT_EQ(hud->levelText->text(), "Level 1");
    // Set once the play is running, and small, so that the clock passes both limits within a few
    // frames.
    GameController::star3Time = 20;
    GameController::star2Time = 40;
    Script("P0,1 M0,2 M0,3 U");
    // Twelve cells less four tokens leave 8 to cover, and A's line runs over one of them, {0, 2}.
    // It joins one pair of the two.
    EXPECT_EQ(hud->targetText->text(), "1/8");
    EXPECT_EQ(hud->linkText->text(), "1/2");
    EXPECT_EQ(hud->timeText->text(), Vesk_GameTool::TimeString(controller()->gamingData().gameTime(), 3));

    const auto marks = [hud] {
        std::vector<bool> on;
        for (const auto& star : hud->stars)
            on.push_back(star->activeSelf());
        return on;
    };
    // A limit still counts when the clock stands exactly on it: at 20 all three marks are lit, and
    // the first frame past 20 puts the last one out.
    while (controller()->gamingData().gameTime() <= 20) {
        EXPECT_EQ(marks(), (std::vector<bool>{true, true, true}));
        Frames(1);
    }
    EXPECT_EQ(marks(), (std::vector<bool>{true, true, false}));
    while (controller()->gamingData().gameTime() <= 40)
        Frames(1);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    // The clock is now far below the limit again, so a mark worked out afresh from the time alone
    // would light up here.
    GameController::star2Time = 100000; // a mark that went out stays out
    Frames(2);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
}

TEST_F(PlayScene, PauseFreezesThePlayWhileThePauseScreenStillAnswers)
{
    StartPlay(MakeLevel({"A..A", "...."}));
    Frames(30);
    // Leaves a line of two cells with its head on {1, 1}, so that there is something to extend,
    // and a pulse to watch, during the pause.
    Script("P0,1 M1,1 U");
    Game_LatticeGUI* head = controller()->GetLatticeGUI(1, 1);
    Click("PuaseButton");
    GameGUI_PuaseUI* pause = GameGUI_PuaseUI::instance();
    EXPECT_TRUE(Shown(pause));
    EXPECT_FALSE(Shown(GameGUI_GamingUI::instance()));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(GameController::gamePuased);

    // Both are read after the pause has begun, so that any change in them comes from the paused
    // frames.
    const int time = controller()->gamingData().gameTime();
    const engine::Vector3 pulse = head->addEffectSprite->transform()->localScale();
    // Tries to draw on from the line's head and then to start on the lower row. Neither may reach
    // the board.
    Script("P1,1 M2,1 U P0,0 M1,0 U");
    // Frames go on running at time scale 0, which is how the pause screen can still answer.
    Frames(120);
    EXPECT_EQ(controller()->gamingData().gameTime(), time);
    EXPECT_EQ(head->addEffectSprite->transform()->localScale(), pulse) << "tweens stand still";
    EXPECT_EQ(controller()->gamingData().targetPoints[0]->lineLatticeCoords.size(), 2u) << "input is ignored";

    // The switches answer; pressing one twice leaves it as it was, each press stored. The
    // theme was asked for as music, so the switch silences it.
    ASSERT_NE(AudionManger::inter()->musiceObj, nullptr);
    engine::AudioSource* theme = AudionManger::inter()->musiceObj->audionSource.get();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->clip()->name(), "Theme");
    EXPECT_TRUE(theme->isPlaying());
    // The switch shows its state by changing the sprite of the button's target graphic, so that
    // image is watched through all the presses.
    auto* music = static_cast<engine::Image*>(pause->musicButton->targetGraphic());
    EXPECT_EQ(music->sprite(), pause->musicOnIcon);
    // The flag, the icon and the stored text change with the click itself. The sound source is
    // checked only after one more frame.
    Click("MusicButton");
    EXPECT_TRUE(AudionManger::musiceOff());
    EXPECT_EQ(music->sprite(), pause->musicOffIcon);
    EXPECT_EQ(engine::PlayerPrefs::GetString(AudionManger::musiceSaveID), "True");
    Frames(1);
    EXPECT_FALSE(theme->isPlaying());
    Click("MusicButton");
    EXPECT_FALSE(AudionManger::musiceOff());
    EXPECT_EQ(music->sprite(), pause->musicOnIcon);
    EXPECT_EQ(engine::PlayerPrefs::GetString(AudionManger::musiceSaveID), "False");
    Frames(1);
    EXPECT_TRUE(theme->isPlaying());
    // Sound has a flag and an icon of its own, apart from those of the music.
    Click("SoundButton");
    EXPECT_TRUE(AudionManger::soundOff());
    EXPECT_EQ(static_cast<engine::Image*>(pause->soundButton->targetGraphic())->sprite(), pause->soundOffIcon);

    Click("PlayButton");
    EXPECT_FALSE(Shown(pause));
    EXPECT_TRUE(Shown(GameGUI_GamingUI::instance()));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(GameController::gamePuased);
    Frames(6);
    // Two seconds passed on the pause screen and do not count: the clock counts on from
    // where it stood (give or take the frame in which the pause began).
    EXPECT_GE(controller()->gamingData().gameTime(), time + 10);
    EXPECT_LE(controller()->gamingData().gameTime(), time + 12);
    EXPECT_NE(head->addEffectSprite->transform()->localScale(), pulse);
}

// Hiding the page (or minimising the window) pauses a play as the pause button does; shown
// again, it stays paused with the clock still until one tap on Resume.
TEST_F(PlayScene, AHiddenGamePausesAndWaitsForResumeWhenShown)
{
    StartPlay(MakeLevel({"A..A", "...."}));
    Frames(30);
    GameGUI_PuaseUI* pause = GameGUI_PuaseUI::instance();
    // The pause screen, the display, the flag and the time scale must change together. Checking
    // all four each time catches a pause that is only half entered or half left.
    const auto expectPaused = [&](bool paused) {
        EXPECT_EQ(Shown(pause), paused);
        EXPECT_EQ(Shown(GameGUI_GamingUI::instance()), !paused);
        EXPECT_EQ(GameController::gamePuased, paused);
        EXPECT_EQ(engine::Time::timeScale(), paused ? 0 : 1);
    };
    // Calls the engine's own pause notice directly, as no real window is hidden here.
    engine::World::Get().RunApplicationPause(true);
    Frames(1);
    expectPaused(true);
    // Read once the pause holds, to be compared both while the game waits and after Resume.
    const int clock = GameController::instance()->gamingData().gameTime();
    // Being shown again must not resume the play by itself: after 30 frames all four signs still
    // say paused.
    engine::World::Get().RunApplicationPause(false);
    Frames(30);
    expectPaused(true);
    EXPECT_EQ(GameController::instance()->gamingData().gameTime(), clock);
    Click("PlayButton");
    Frames(30);
    expectPaused(false);
    EXPECT_GT(GameController::instance()->gamingData().gameTime(), clock);
}

TEST_F(PlayScene, TheLevelCompleteScreenLightsTheEarnedStars)
{
    // The limits decide the stars. With 3000 and 6000 the short play is inside both and earns
    // three; with 0 and 100000 it misses the first and earns two; with 0 and 0 it misses both and
    // earns one. The lit stars are in the order of the screen's list, where index 0 is the middle
    // star: one star lights the middle, two light the sides.
    struct Case {
        int star3Time, star2Time;
        int stars;
        std::vector<bool> lit;
        std::vector<std::string> heard;
    } cases[] = {
        {3000, 6000, 3, {true, true, true}, {"Star", "Win", "Star_01", "Star_02", "Star_03"}},
        {0, 100000, 2, {false, true, true}, {"Star", "Win", "Star_01", "Star_02"}},
        {0, 0, 1, {true, false, false}, {"Star", "Win", "Star_01"}},
    };
    auto manager = Catalogue({kOnePair, kOnePair});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        StartPlay(manager->groups[0]->levels[0]);
        // Set after the play has started and before the release that wins it.
        GameController::star3Time = c.star3Time;
        GameController::star2Time = c.star2Time;
        Script("P0,0 M1,0 M2,0");
        // The line already reaches its twin but the pointer is still down. Clearing here leaves
        // out the sounds of drawing, so the list holds only what the winning release and the
        // screen after it play.
        sounds.clear();
        Script("U");
        ASSERT_TRUE(RunUntil(Status::LevelCompletions));
        GameGUI_LevelComplete* complete = GameGUI_LevelComplete::instance();
        EXPECT_TRUE(Shown(complete));
        EXPECT_EQ(controller()->gamingData().starCount(), c.stars);
        EXPECT_EQ(complete->timeText->text(), Vesk_GameTool::TimeString(controller()->gamingData().gameTime(), 3));
        EXPECT_EQ(complete->targetText->text(), "1");
        // The stars light up over time, each with its own sound, so the colours and sounds are
        // read only after these frames.
        Frames(80);
        std::vector<bool> lit;
        // A lit star is pure white. One that was not earned must be black at half opacity, not
        // merely some other colour.
        for (const auto& star : complete->stars)
            lit.push_back(star->color() == engine::Color::white());
        EXPECT_EQ(lit, c.lit);
        for (size_t i = 0; i < 3; ++i)
            if (!lit[i]) {
                EXPECT_EQ(complete->stars[i]->color(), engine::Color(0, 0, 0, 0.5f));
            }
        // The whole list is compared, so a sound too many or out of order fails too.
        EXPECT_EQ(sounds, c.heard);
    }
}

TEST_F(PlayScene, TheButtonsThatLeaveThePlayGoThroughTheCurtain)
{
    // Where the play stands when the button is pressed: running, paused or won.
    enum From { Play, Pause, Complete };
    struct Case {
        From from;
        const char* button; // on the play itself, the key R
        const char* scene;
        int nextLevel; // the level then chosen
    } cases[] = {
        {Play, "R", "Game", 0},
        {Pause, "PuaseRestartButton", "Game", 0},
        {Pause, "PuaseHomeButton", "Levels", 0},
        {Complete, "NextButton", "Game", 1},
        {Complete, "CompleteRestartButton", "Game", 0},
        {Complete, "CompleteHomeButton", "Levels", 0},
    };
    // Two levels, so that the next button has one to go to: index 1 after index 0.
    auto manager = Catalogue({kOnePair, kOnePair});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        StartPlay(manager->groups[0]->levels[0]);
        if (c.from == Pause) {
            Click("PuaseButton");
        } else if (c.from == Complete) {
            Script("P0,0 M1,0 M2,0 U");
            ASSERT_TRUE(RunUntil(Status::LevelCompletions));
            Frames(1);
        }
        // Cleared after the set-up, so that only loads and sounds caused by the button itself are
        // counted.
        loads.clear();
        sounds.clear();
        if (c.from == Play) {
            engine::Input::QueueKey(engine::KeyCode::R, true);
            Frames(1);
            // No frame follows at once: the release is handled in the first of the frames run
            // below.
            engine::Input::QueueKey(engine::KeyCode::R, false);
        } else {
            Click(c.button);
        }
        // Checked before the curtain has closed: a pause must end with the press, or the time
        // scale of 0 would carry over into the next scene.
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(GameController::gamePuased);
        EXPECT_TRUE(loads.empty()) << "the curtain closes first";
        Frames(40);
        // Exactly one load must follow. A second one, even of the same scene, fails the
        // comparison.
        EXPECT_EQ(loads, std::vector<std::string>{c.scene});
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Theme"), 0) << "the theme goes on, not over";
        // Compares the level object itself, so a restart must keep the same level and the next
        // button must choose its neighbour.
        EXPECT_EQ(GameController::assetGameLevel(), manager->groups[0]->levels[static_cast<size_t>(c.nextLevel)]);
        // Where the play scene was loaded, its controller must have taken the chosen level.
        if (std::string(c.scene) == "Game") {
            EXPECT_EQ(controller()->gameLevel, GameController::assetGameLevel());
        }
    }
}
