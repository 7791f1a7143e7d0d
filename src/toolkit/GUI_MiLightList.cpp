#include "toolkit/GUI_MiLightList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void GUI_MiLightList::Start()
{
    lights.clear();
    for (GUI_Milight* light : gameObject()->GetComponentsInChildren<GUI_Milight>())
        lights.emplace_back(light);
    Light();
    time = engine::Time::time();
    randomTimeNote = engine::Time::time();
    if (randomType)
        RandomLight();
}

void GUI_MiLightList::Update()
{
    const float now = engine::Time::time();
    if (now - time >= speed) {
        Light();
        time = now;
    }
    if (randomType && now - randomTimeNote >= randomTime) {
        RandomLight();
        randomTimeNote = now;
        randomTime = engine::Random::Range(2.0f, 8.0f);
    }
}

void GUI_MiLightList::Light()
{
    if (lightType == LightType::flash)
        FlashLight();
    else
        MoveLight();
}

void GUI_MiLightList::FlashLight()
{
    for (size_t i = 0; i < lights.size(); ++i) {
        const bool even = i % 2 == 0;
        lights[i]->SetLightOff(even ? flashOff : !flashOff);
    }
    flashOff = !flashOff;
}

void GUI_MiLightList::MoveLight()
{
    const int n = static_cast<int>(lights.size());
    int end = curLight + openCount;
    if (end >= n)
        end -= n;
    for (int i = 0; i < n; ++i) {
        bool lit = false;
        if (curLight < end)
            lit = curLight <= i && i < end;
        else if (end < curLight)
            lit = i >= curLight || i < end;
        lights[static_cast<size_t>(i)]->SetLightOff(!lit);
    }
    ++curLight;
    if (curLight >= n)
        curLight = 0;
}

void GUI_MiLightList::RandomLight()
{
    lightType = engine::Random::Range(0, 2) == 1 ? LightType::move : LightType::flash;
}
