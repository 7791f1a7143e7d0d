/*
 * Gathers time by counting fixed steps of one cached length: at 0.02 s a step, 150 steps make 3
 * seconds.
 */
#include "effects/XGUIAbstract.h"

#include "engine/core/Time.h"

float XGUIAbstract::fixedDeltaTime()
{
    if (!_fixedDeltaTime)
        _fixedDeltaTime = engine::Time::fixedDeltaTime();
    return *_fixedDeltaTime;
}

void XGUIAbstract::set_timePassed(float value)
{
    _timePassed = value == 0 ? 0 : _timePassed + fixedDeltaTime();
}

void XGUIAbstract::Reset()
{
    // Makes the next read take the engine's current step.
    _fixedDeltaTime.reset();
    _timePassed = 0;
    framesPerSecond = 0;
    framesPassed = 0;
}
