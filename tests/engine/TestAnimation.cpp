// The legacy clip player: a named clip's state runs forwards or backwards on the scaled clock.
#include "EngineTest.h"

#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Fixture with a one-second clip on a parent that moves its child. The child is found by the name
// "Cover", so that name and the curve's path must stay the same.
class Clips : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        curtain = GameObject::Create("Curtain");
        cover = GameObject::Create("Cover", curtain);
        auto clip = std::make_shared<AnimationClip>("LoadGUIAnimation");
        // The cover slides from y 0 to y 10 over one second.
        ASSERT_TRUE(clip->SetCurve("Cover", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 10)));
        // An unknown property is refused by return value, and the clip keeps working with the
        // curve set before.
        EXPECT_FALSE(clip->SetCurve("Cover", "nonsense.q", AnimationCurve::Linear(0, 0, 1, 1)));
        anim = curtain->AddComponent<Animation>();
        // With automatic play off, each test picks speed and time before it calls Play.
        anim->set_playAutomatically(false);
        anim->AddClip(clip);
        anim->set_clip(clip);
        // Uses up the 0 s first frame, so n later frames advance the clock by n/60 s.
        Frames(1);
    }
    float y() const { return cover->transform()->localPosition().y; }

    GameObject* curtain = nullptr;
    GameObject* cover = nullptr;
    Animation* anim = nullptr;
};

} // namespace

TEST_F(Clips, PlayingForwardsRunsToTheEndAndStops)
{
    AnimationState* state = (*anim)["LoadGUIAnimation"];
    ASSERT_NE(state, nullptr);
    EXPECT_EQ((*anim)["Other"], nullptr);
    EXPECT_FLOAT_EQ(state->length(), 1);
    EXPECT_FALSE(anim->isPlaying());

    state->set_speed(1);
    state->set_time(0);
    ASSERT_TRUE(anim->Play());
    EXPECT_TRUE(anim->isPlaying());
    // 30/60 s at speed 1 gives time 0.5, and the linear curve gives y = 5.
    Frames(30);
    EXPECT_NEAR(state->time(), 0.5f, 1e-4f);
    EXPECT_NEAR(y(), 5, 1e-3f);
    // Frame 59 must still be playing; the 60th reaches the clip's end and stops it.
    Frames(29);
    EXPECT_TRUE(anim->isPlaying());
    Frames(1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(y(), 10, 1e-4f); // the end pose stays
}

TEST_F(Clips, PlayingBackwardsFromTheEndRunsToTheStart)
{
    AnimationState* state = anim->GetState("LoadGUIAnimation");
    state->set_speed(-1);
    // Backwards play has to begin at the end: 15 frames bring time from 1 to 0.75, and 45 more
    // bring it to 0.
    state->set_time(state->length());
    anim->Play();
    Frames(15);
    EXPECT_NEAR(state->time(), 0.75f, 1e-4f);
    EXPECT_NEAR(y(), 7.5f, 1e-3f);
    Frames(45);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(state->speed(), -1);
    EXPECT_NEAR(y(), 0, 1e-4f);
}

TEST_F(Clips, TheClipFollowsTheScaledClock)
{
    AnimationState* state = anim->GetState("LoadGUIAnimation");
    state->set_time(0);
    state->set_speed(2);
    anim->Play();
    Time::set_timeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(state->time(), 0);
    Time::set_timeScale(1);
    // The 30 frames at scale 0 added nothing, so 15 frames at speed 2 give 2 * 0.25 = 0.5.
    Frames(15);
    EXPECT_NEAR(state->time(), 0.5f, 1e-4f);
}

TEST_F(Clips, LoopingWrapsAndAPlayFromOutsideRestartsNothing)
{
    AnimationState* state = anim->GetState("LoadGUIAnimation");
    state->set_wrapMode(WrapMode::Loop);
    state->set_time(0);
    state->set_speed(1);
    anim->Play();
    // 75 frames are 1.25 s, which wraps to 0.25 and puts y at 2.5.
    Frames(75);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(y(), 2.5f, 1e-2f);
    // Stop also rewinds the state to 0.
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(state->time(), 0);
}
