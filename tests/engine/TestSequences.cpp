// Timed sequences: waits on the scaled clock and at the end of the frame, and their owners.
#include "EngineTest.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Its sequences record each step with the frame number it ran in, so a test can check both the
// order and the exact frame of a resume.
struct Sequencer : Behaviour {
    std::vector<std::pair<std::string, long>> marks;
    void Mark(const std::string& what) { marks.push_back({what, Time::frameCount()}); }

    Coroutine Waits(float seconds)
    {
        Mark("begin");
        co_await WaitForSeconds{seconds};
        Mark("after-wait");
    }
    Coroutine EveryFrameEnd(int times)
    {
        for (int i = 0; i < times; ++i) {
            co_await WaitForEndOfFrame{};
            Mark("end-of-frame");
        }
    }
};

} // namespace

using Sequences = EngineTest;

// The wait starts at time 0 and a frame lasts 1/60 s, so it is due at frame 24 (24/60 = 0.4);
// frame 23 only reaches about 0.383.
TEST_F(Sequences, SecondWaitResumesOnTheFirstFrameAtOrPastItsTime)
{
    auto* s = GameObject::Create("S")->AddComponent<Sequencer>();
    Frames(1); // frame 0, time 0
    s->StartCoroutine(s->Waits(0.4f));
    ASSERT_EQ(s->marks.size(), 1u); // ran at once up to the wait
    EXPECT_EQ(s->marks[0].first, "begin");
    Frames(23); // frames 1..23: time reaches 23/60 < 0.4
    EXPECT_EQ(s->marks.size(), 1u);
    Frames(1); // frame 24: time 0.4
    ASSERT_EQ(s->marks.size(), 2u);
    EXPECT_EQ(s->marks[1].second, 24);
    EXPECT_NEAR(Time::time(), 0.4f, 1e-5);
    // A sequence that runs to its end leaves the running count without being stopped.
    EXPECT_EQ(World::Get().runningCoroutines(), 0u);
}

TEST_F(Sequences, ZeroTimeScaleHoldsSecondWaitsButNotFrameEnds)
{
    auto* s = GameObject::Create("S")->AddComponent<Sequencer>();
    Frames(1);
    s->StartCoroutine(s->Waits(0.1f));
    s->StartCoroutine(s->EveryFrameEnd(3));
    Time::set_timeScale(0);
    // Thirty frames would be 0.5 s at normal scale, well past the 0.1 s wait, but the scaled clock
    // stands still. The other sequence finishes its three rounds meanwhile.
    Frames(30);
    int frameEnds = 0;
    for (const auto& m : s->marks)
        frameEnds += m.first == "end-of-frame";
    EXPECT_EQ(frameEnds, 3); // once per frame
    EXPECT_EQ(s->marks.back().first, "end-of-frame");
    Time::set_timeScale(1);
    // Six frames of 1/60 s add up to the 0.1 s wait, which counts only the time that passed on the
    // scaled clock.
    Frames(6);
    EXPECT_EQ(s->marks.back().first, "after-wait");
}

TEST_F(Sequences, EndOfFrameWaitResumesAfterTheFrameWasDrawnOncePerFrame)
{
    struct Drawer : Backend {
        std::vector<std::string>* out;
        // Writes to the same log as the behaviour, so one list shows the order of drawing and
        // resuming.
        void Render() override { out->push_back("render"); }
    };
    struct Seq : Behaviour {
        Coroutine Run()
        {
            for (;;) {
                co_await WaitForEndOfFrame{};
                EngineTest::log.push_back("resumed");
            }
        }
        // The sequence runs up to its first wait inside Start, before the first frame is drawn, so
        // that same frame already ends with a resume.
        void Start() override { StartCoroutine(Run()); }
        void LateUpdate() override { EngineTest::log.push_back("late"); }
    };
    Drawer drawer;
    drawer.out = &log;
    GameObject::Create("S")->AddComponent<Seq>();
    Engine::Frame(drawer, 0);
    Engine::Frame(drawer, 1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "render", "resumed", "late", "render", "resumed"}));
}

TEST_F(Sequences, SequencesEndWithTheirOwner)
{
    struct Counter : Behaviour {
        // Points to a counter outside the object, so the test can still read it after the owner is
        // destroyed.
        int* ticks;
        Coroutine Tick()
        {
            for (;;) {
                co_await WaitForEndOfFrame{};
                ++*ticks;
            }
        }
    };
    int ticks = 0;
    GameObject* owner = GameObject::Create("Owner");
    auto* c = owner->AddComponent<Counter>();
    c->ticks = &ticks;
    c->StartCoroutine(c->Tick());
    Frames(2);
    EXPECT_EQ(ticks, 2);

    owner->SetActive(false); // deactivating stops them too
    Frames(2);
    EXPECT_EQ(ticks, 2);
    owner->SetActive(true);
    EXPECT_EQ(c->StartCoroutine(c->Tick()) != 0, true);
    Frames(1);
    // Only the new sequence ticks, taking the count from 2 to 3; had reactivating revived the old
    // one too, it would be 4.
    EXPECT_EQ(ticks, 3);

    Destroy(owner); // gone at the frame's end, after that frame's end-of-frame resume
    Frames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(World::Get().runningCoroutines(), 0u);

    // An inactive object starts none.
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* c2 = off->AddComponent<Counter>();
    c2->ticks = &ticks;
    // An id of 0 means that nothing was started; the active owner above got a nonzero one.
    EXPECT_EQ(c2->StartCoroutine(c2->Tick()), 0u);
}

TEST_F(Sequences, ASequenceMayStopItselfOrDestroyItsOwner)
{
    struct SelfStopper : Behaviour {
        int steps = 0;
        Coroutine Run()
        {
            ++steps;
            co_await WaitForEndOfFrame{};
            ++steps;
            // Stopping takes effect at the next wait: the code runs on to it and is never resumed.
            // Steps is 1 after the start and 2 after the first frame, and the last increment is
            // not reached in the two frames left.
            StopAllCoroutines(); // the frame must not be destroyed under our feet
            co_await WaitForEndOfFrame{};
            ++steps;
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<SelfStopper>();
    s->StartCoroutine(s->Run());
    Frames(3);
    EXPECT_EQ(s->steps, 2);
    EXPECT_EQ(World::Get().runningCoroutines(), 0u);
}
