// Touch drives the pointer: the first finger down presses, moves and releases it.
#include "EngineTest.h"

#include "engine/input/Input.h"

using namespace engine;

using Touch = EngineTest;

TEST_F(Touch, TheFirstFingerDrivesThePointerUntilItLifts)
{
    Input::QueueTouch(7, Input::PointerAction::Down, {10, 20});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    EXPECT_EQ(Input::touchCount(), 1);

    // A second finger neither presses again nor moves the pointer.
    Input::QueueTouch(8, Input::PointerAction::Down, {300, 300});
    Input::QueueTouch(8, Input::PointerAction::Move, {310, 310});
    Input::QueueTouch(7, Input::PointerAction::Move, {15, 25});
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(15, 25));
    EXPECT_EQ(Input::touchCount(), 2);

    // The second lifting changes nothing; the first lifting releases.
    Input::QueueTouch(8, Input::PointerAction::Up, {310, 310});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::QueueTouch(7, Input::PointerAction::Up, {16, 26});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Touch, AQuickTapKeepsWhereItPressed)
{
    // Down, move and up within one frame: both edges, and the press position is the down's.
    Input::QueuePointer(Input::PointerAction::Down, {100, 100});
    Input::QueuePointer(Input::PointerAction::Move, {140, 100});
    Input::QueuePointer(Input::PointerAction::Up, {140, 100});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::pressPosition(), Vector2(100, 100));
    EXPECT_EQ(Input::mousePosition(), Vector2(140, 100));
}
