#include "toolkit/Vesk_FrameTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>
#include <cstdio>
#include <limits>

Vesk_FrameTools* Vesk_FrameTools::inter()
{
    if (!_inter) {
        engine::GameObject* object = engine::GameObject::Create("");
        engine::DontDestroyOnLoad(object);
        object->set_name("Vesk_FrameTools");
        _inter = object->AddComponent<Vesk_FrameTools>();
    }
    return _inter;
}

float Vesk_FrameTools::getIntFrameRate() const { return std::trunc(frameRate); }

float Vesk_FrameTools::GetValueFromFrameRate(float currentValeu, float targetValue, float speed) const
{
    const float d = targetValue - currentValeu;
    if (d == 0)
        return 0;
    return d / ((d / speed) * frameRate);
}

void Vesk_FrameTools::Update()
{
    // The first measurement spans the time since the game began, as frameTime starts at 0;
    // a frame of no scaled time (a pause) measures an infinite rate.
    frameTime = engine::Time::time() - frameTime;
    frameRate = frameTime > 0 ? 1 / frameTime : std::numeric_limits<float>::infinity();
    frameTime = engine::Time::time();
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(getIntFrameRate()));
    engine::Debug::Log(text);
}
