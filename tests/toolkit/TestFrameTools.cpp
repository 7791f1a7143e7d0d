// The frame-rate tool: made on demand, kept across scene loads, one log line a frame.
#include "engine/EngineTest.h"

#include "toolkit/Vesk_FrameTools.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

class FrameTools : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Debug::set_quiet(true);
        engine::Debug::set_listener([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        engine::Debug::set_listener(nullptr);
        engine::Debug::set_quiet(false);
        EngineTest::TearDown();
    }
    void Step(double seconds) { engine::Engine::Frame(backend, seconds); }
    std::vector<std::string> lines;
};

TEST_F(FrameTools, InterIsMadeOnceKeptAcrossLoadsAndRemadeAfterDestruction)
{
    engine::SceneManager::SetBuildList({{"A", [] { engine::GameObject::Create("a"); }}, {"B", [] {}}});
    Vesk_FrameTools* tools = Vesk_FrameTools::inter();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->gameObject()->name(), "Vesk_FrameTools");
    EXPECT_EQ(Vesk_FrameTools::inter(), tools);
    engine::SceneManager::LoadScene("B");
    Step(0);
    EXPECT_EQ(Vesk_FrameTools::inter(), tools);

    engine::Destroy(tools->gameObject());
    Step(0);
    Vesk_FrameTools* fresh = Vesk_FrameTools::inter();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, tools);
    EXPECT_EQ(fresh->gameObject()->name(), "Vesk_FrameTools");
}

TEST_F(FrameTools, MeasuresEachFrameOnTheScaledClockAndLogsTheTruncatedRate)
{
    Step(1); // the tool is made one second into the game
    Vesk_FrameTools* tools = Vesk_FrameTools::inter();
    Step(0.5); // the first measurement spans the whole 1.5 s since the start
    EXPECT_FLOAT_EQ(tools->getFloatFrameRate(), 1 / 1.5f);
    Step(0.25);
    EXPECT_FLOAT_EQ(tools->getFloatFrameRate(), 4);
    EXPECT_FLOAT_EQ(tools->frameTime, 1.75f);
    engine::Time::set_timeScale(0.5f); // a second of real time is half a second of play
    Step(1);
    EXPECT_FLOAT_EQ(tools->getFloatFrameRate(), 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"0", "4", "2"}));
}

TEST_F(FrameTools, TruncatesAndScalesStepsByTheLastFrame)
{
    Vesk_FrameTools* tools = Vesk_FrameTools::inter();
    tools->frameRate = 59.7f;
    EXPECT_FLOAT_EQ(tools->getIntFrameRate(), 59);
    tools->frameRate = 60;
    EXPECT_FLOAT_EQ(tools->GetValueFromFrameRate(2, 5, 3), 0.05f);
    EXPECT_FLOAT_EQ(tools->GetValueFromFrameRate(5, 2, 3), 0.05f); // the distance does not matter
    EXPECT_EQ(tools->GetValueFromFrameRate(4, 4, 3), 0);
}
