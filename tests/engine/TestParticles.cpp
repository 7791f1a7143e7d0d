// The small emitter: particles come at the set rate with the start colour and die with age.
#include "EngineTest.h"

#include "engine/render/ParticleSystem.h"

using namespace engine;

using Particles = EngineTest;

TEST_F(Particles, EmitAtTheRateWithTheStartColourAndDieWithAge)
{
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->set_rateOverTime(30);
    ps->set_startLifetime(0.5f);
    ps->set_startColor({1, 0, 0, 1});
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);  // no time passes in the first frame
    Frames(10); // 1/6 s at 30 a second
    EXPECT_NEAR(ps->particleCount(), 5, 1);
    Frames(50); // past the lifetime the count stays at rate × lifetime
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    ps->Stop();
    Frames(31);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->startColor(), (Color{1, 0, 0, 1}));
}
