// Animation curves: the default ease curve, holding outside the keys, and tangents.
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, DefaultCurveIsSmoothStepOnZeroToOne)
{
    const AnimationCurve curve = AnimationCurve::EaseInOut01();
    for (const float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(curve.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << "t = " << t;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeysAndIsZeroWhenEmpty)
{
    const AnimationCurve curve({{1, 5, 0, 0}, {3, -2, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-10), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(10), -2);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurve, TangentsShapeTheSegment)
{
    // Tangents equal to the chord's slope make the Hermite segment a straight line.
    const AnimationCurve line({{0, 0, 0, 2}, {2, 4, 2, 0}});
    for (const float t : {0.0f, 0.5f, 1.3f, 2.0f})
        EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5f) << "t = " << t;
    // An outgoing tangent overshoots past the end value: the curve is not clamped.
    const AnimationCurve overshoot({{0, 0, 0, 4}, {1, 1, 0, 0}});
    EXPECT_GT(overshoot.Evaluate(0.6f), 1.0f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder)
{
    AnimationCurve curve({{1, 1, 0, 0}, {0, 0, 0, 0}});
    curve.AddKey({0.5f, 10, 0, 0});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 10);
    EXPECT_FLOAT_EQ(curve.length(), 1);
}
