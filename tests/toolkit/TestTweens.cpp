// Tweens stepped by the engine's frame loop: passes, play types, clocks, targets, finish event.
#include "engine/EngineTest.h"

#include "toolkit/Vesk_AlphaTween.h"
#include "toolkit/Vesk_ColorTween.h"
#include "toolkit/Vesk_PositionTween.h"
#include "toolkit/Vesk_RotateTween.h"
#include "toolkit/Vesk_ScaleTween.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

using engine::Vector3;
using PlayType = Vesk_TweenBase::PlayType;

namespace {

// A stored listener's target: a method of a scene component.
class FinishNote : public engine::Behaviour {
public:
    std::vector<std::string>* calls = nullptr;
    void Finished() { calls->push_back("stored"); }
};

} // namespace

class Tweens : public EngineTest {
protected:
    // Frames whose lengths are exact binary fractions, so the clock lands on the expected values.
    void Step(double seconds) { engine::Engine::Frame(backend, seconds); }

    // A position tween from x = 0 to x = 1, so that x reads the curve value; not playing yet.
    Vesk_PositionTween* Tween(PlayType type, float seconds)
    {
        auto* object = engine::GameObject::Create("tween");
        object->SetActive(false);
        auto* tween = object->AddComponent<Vesk_PositionTween>();
        tween->awakePlay = false;
        tween->playType = type;
        tween->animationTime = seconds;
        tween->toVector = {1, 0, 0};
        object->SetActive(true);
        return tween;
    }
    static float X(const Vesk_TweenBase* t) { return t->transform()->localPosition().x; }
};

TEST_F(Tweens, AOneShotPassFollowsTheCurveAndFinishesOnTheFirstFrameAtItsEnd)
{
    Step(10);
    auto* tween = Tween(PlayType::One, 2);
    std::vector<std::string> calls;
    auto* note = tween->gameObject()->AddComponent<FinishNote>();
    note->calls = &calls;
    tween->m_onFinish.AddStoredListener(note, &FinishNote::Finished);
    tween->AddOnFinished([&] { calls.push_back("run-time"); });

    tween->Play(); // clock 10
    Step(0.5);
    EXPECT_FLOAT_EQ(X(tween), 0.15625f); // fraction 0.25
    Step(0.5);
    EXPECT_FLOAT_EQ(X(tween), 0.5f); // clock 11, fraction 0.5
    Step(0.75);
    EXPECT_TRUE(tween->isPlaying());
    EXPECT_TRUE(calls.empty());
    Step(0.25); // clock 12
    EXPECT_FLOAT_EQ(X(tween), 1);
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(calls, (std::vector<std::string>{"stored", "run-time"}));
    EXPECT_EQ(tween->currentCurveValue(), 0);
    Step(1);
    EXPECT_EQ(calls.size(), 2u);

    // Played again: a new pass from the beginning, enabled again.
    tween->Play();
    EXPECT_TRUE(tween->enabled());
    Step(1);
    EXPECT_FLOAT_EQ(X(tween), 0.5f);
}

TEST_F(Tweens, ALoopRestartsFromTheFrameThatEndedThePassWithoutCarryingTheOvershoot)
{
    Step(0);
    auto* tween = Tween(PlayType::Loop, 1);
    int finished = 0;
    tween->AddOnFinished([&] { ++finished; });
    tween->Play();
    Step(0.5);
    Step(0.5625); // clock 1.0625: past the end
    EXPECT_FLOAT_EQ(X(tween), 1);
    Step(0.25); // clock 1.3125: fraction 0.25 of the new pass, not 0.3125
    EXPECT_FLOAT_EQ(X(tween), 0.15625f);

    // From outside, StopPlay restarts the pass and does not stop it.
    tween->StopPlay();
    Step(0.5);
    EXPECT_FLOAT_EQ(X(tween), 0.5f);
    EXPECT_TRUE(tween->isPlaying());
    EXPECT_TRUE(tween->enabled());
    EXPECT_EQ(finished, 0);
}

TEST_F(Tweens, APingPongRunsForwardThenBackAndNeverFinishes)
{
    Step(0);
    auto* tween = Tween(PlayType::PingPong, 1);
    int finished = 0;
    tween->AddOnFinished([&] { ++finished; });
    tween->Play();
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        Step(0.25);
        xs.push_back(X(tween));
    }
    const float q = 0.15625f, h = 0.5f, tq = 0.84375f;
    EXPECT_EQ(xs, (std::vector<float>{q, h, tq, 1, tq, h, q, 0, q, h}));
    EXPECT_EQ(finished, 0);

    // Play keeps the direction: played while running backward it runs backward again.
    Step(0.25);
    Step(0.25); // clock 3: the end of a forward pass, now backward
    tween->Play();
    Step(0.25);
    EXPECT_FLOAT_EQ(X(tween), tq);
}

TEST_F(Tweens, TheTrueFlagSelectsTheScaledClock)
{
    Step(0);
    auto* scaled = Tween(PlayType::One, 1);
    auto* unscaled = Tween(PlayType::One, 1);
    unscaled->lgnoreTimeScale = false;
    scaled->Play();
    unscaled->Play();
    Step(0.25);
    engine::Time::set_timeScale(0);
    Step(0.25);
    Step(0.25);
    EXPECT_FLOAT_EQ(X(scaled), 0.15625f);
    EXPECT_FLOAT_EQ(X(unscaled), 0.84375f);
}

TEST_F(Tweens, PlaySetsTheFromValueAtOnce)
{
    auto* object = engine::GameObject::Create("moved");
    object->SetActive(false);
    auto* move = object->AddComponent<Vesk_PositionTween>();
    auto* turn = object->AddComponent<Vesk_RotateTween>();
    auto* grow = object->AddComponent<Vesk_ScaleTween>();
    for (Vesk_TweenBase* t : std::initializer_list<Vesk_TweenBase*>{move, turn, grow})
        t->awakePlay = false;
    move->fromVector = {1, 2, 3};
    turn->fromVector = {0, 450, 0}; // angles are not wrapped
    grow->fromVector = {2, 2, 2};
    object->SetActive(true);
    engine::Transform* t = object->transform();
    EXPECT_EQ(t->localPosition(), Vector3());

    move->Play();
    turn->Play();
    grow->Play();
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t->localEulerAngles(), Vector3(0, 450, 0));
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(move->value(), Vector3(1, 2, 3));
    move->SetCurrentValueToEnd();
    EXPECT_EQ(t->localPosition(), Vector3());
}

TEST_F(Tweens, ClearOnFinishedKeepsTheStoredListeners)
{
    Step(0);
    auto* tween = Tween(PlayType::Deful, 0.5f);
    std::vector<std::string> calls;
    auto* note = tween->gameObject()->AddComponent<FinishNote>();
    note->calls = &calls;
    tween->m_onFinish.AddStoredListener(note, &FinishNote::Finished);
    tween->AddOnFinished([&] { calls.push_back("run-time"); });
    tween->ClearOnFinished();
    tween->Play();
    Step(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"stored"}));
}

TEST_F(Tweens, WakeAndEnableStartPlayingAndAStoredDisabledTweenRunsOncePlayed)
{
    auto* object = engine::GameObject::Create("auto");
    object->SetActive(false);
    auto* onWake = object->AddComponent<Vesk_ScaleTween>(); // awakePlay by default
    auto* onEnable = object->AddComponent<Vesk_ScaleTween>();
    onEnable->awakePlay = false;
    onEnable->enablePlay = true;
    auto* stored = object->AddComponent<Vesk_ScaleTween>();
    stored->awakePlay = false;
    stored->set_enabled(false);
    object->SetActive(true);
    EXPECT_TRUE(onWake->isPlaying());
    EXPECT_TRUE(onEnable->isPlaying());
    EXPECT_FALSE(stored->isPlaying());
    stored->Play();
    EXPECT_TRUE(stored->enabled());
    EXPECT_TRUE(stored->isPlaying());
}

TEST_F(Tweens, AlphaAndColourReachTheirTargets)
{
    Step(0);
    auto material = std::make_shared<engine::Material>();
    material->set_color({0.2f, 0.3f, 0.4f, 1});

    // The alpha tween fades the sprite colour and leaves a sprite renderer's material alone.
    auto* sprite = engine::GameObject::Create("sprite");
    sprite->SetActive(false);
    auto* spriteRenderer = sprite->AddComponent<engine::SpriteRenderer>();
    spriteRenderer->set_sharedMaterial(material);
    spriteRenderer->set_color({1, 0, 0, 1});
    auto* graphic = sprite->AddComponent<engine::Graphic>();
    graphic->set_color({0, 1, 0, 1});
    auto* particle = sprite->AddComponent<engine::ParticleSystem>();
    particle->set_startColor({0, 0, 1, 1});
    auto* fade = sprite->AddComponent<Vesk_AlphaTween>();
    fade->fromAlpha = 1;
    fade->toAlpha = 0.5f;
    fade->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    sprite->SetActive(true); // plays on wake

    // On a plain renderer the alpha goes to its material.
    auto* mesh = engine::GameObject::Create("mesh");
    auto* meshRenderer = mesh->AddComponent<engine::Renderer>();
    meshRenderer->set_sharedMaterial(material);
    auto* meshFade = mesh->AddComponent<Vesk_AlphaTween>();
    meshFade->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    // The colour tween sets a sprite renderer's material colour and its sprite colour.
    auto* tinted = engine::GameObject::Create("tinted");
    auto* tintedRenderer = tinted->AddComponent<engine::SpriteRenderer>();
    tintedRenderer->set_sharedMaterial(material);
    auto* tint = tinted->AddComponent<Vesk_ColorTween>();
    tint->fromColor = {0, 0, 0, 0};
    tint->toColor = {1, 1, 1, 1};
    tint->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    Step(0.5);
    EXPECT_EQ(spriteRenderer->color(), engine::Color(1, 0, 0, 0.75f));
    EXPECT_EQ(graphic->color(), engine::Color(0, 1, 0, 0.75f));
    EXPECT_EQ(particle->startColor(), engine::Color(0, 0, 1, 0.75f));
    EXPECT_EQ(spriteRenderer->sharedMaterial()->color(), engine::Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(meshRenderer->material()->color(), engine::Color(0.2f, 0.3f, 0.4f, 0.5f));
    const engine::Color half(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(tintedRenderer->color(), half);
    EXPECT_EQ(tintedRenderer->material()->color(), half);
    // Each renderer changed its own copy: the shared material is as it was.
    EXPECT_EQ(material->color(), engine::Color(0.2f, 0.3f, 0.4f, 1));

    // With no target at all a tween still times its pass and finishes.
    auto* bare = engine::GameObject::Create("bare")->AddComponent<Vesk_ColorTween>();
    int finished = 0;
    bare->AddOnFinished([&] { ++finished; });
    Step(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(Tweens, ARandomStartHoldsTheFromAlphaThenRunsAFullPass)
{
    Step(0);
    auto* object = engine::GameObject::Create("glint");
    object->SetActive(false);
    auto* graphic = object->AddComponent<engine::Graphic>();
    auto* fade = object->AddComponent<Vesk_AlphaTween>();
    fade->isStartRandomValue = true;
    fade->fromAlpha = 0.25f;
    fade->toAlpha = 1;
    fade->animationTime = 4;
    fade->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The delay Play will draw, read off the same sequence.
    engine::Random::InitState(7);
    const float delay = engine::Random::Range(0.0f, 4.0f);
    engine::Random::InitState(7);
    object->SetActive(true);
    ASSERT_GT(delay, 0.5f);

    Step(0.25);
    EXPECT_FLOAT_EQ(graphic->color().a, 0.25f);
    Step(delay - 0.25 + 2);
    EXPECT_NEAR(graphic->color().a, 0.625f, 1e-5f); // half-way through the pass
    EXPECT_TRUE(fade->isPlaying());
    Step(2);
    EXPECT_FALSE(fade->isPlaying());
    EXPECT_FLOAT_EQ(graphic->color().a, 1);
}
