/*
 * Draws one level's state on its map icon and passes presses on to listeners. SetLevel loads the
 * level's data before it reads the lock and the stars, and a null level leaves the look unchanged.
 * Shake only starts a countdown; Update moves the icon until it runs out.
 */
#include "screens/LevelUI_LevelIcon.h"

#include "audio/AudionManger.h"
#include "model/GameLevel.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

void LevelUI_LevelIcon::SetLevel(std::shared_ptr<GameLevel> setLevel)
{
    _gameLevel = std::move(setLevel);
    if (!_gameLevel)
        return;
    _gameLevel->LoadData();
    const bool open = _gameLevel->isUnlock();
    if (openUI)
        openUI->SetActive(open);
    if (lockUI)
        lockUI->SetActive(!open);

    for (const auto& star : stars)
        star->set_color({0, 0, 0, 0.5f});
    // Which star pictures light up for each count; any other count leaves them dark.
    constexpr std::array<std::array<bool, 3>, 4> kLit = {{
        {false, false, false},
        {true, false, false},
        {false, true, true},
        {true, true, true},
    }};
    const int count = _gameLevel->starCount();
    // No stars hides the pictures altogether, while a count above three leaves them dark.
    if (count == 0) {
        for (const auto& star : stars)
            star->gameObject()->SetActive(false);
    } else if (count > 0 && count < static_cast<int>(kLit.size())) {
        for (size_t i = 0; i < stars.size(); ++i)
            if (kLit[static_cast<size_t>(count)][i])
                stars[i]->set_color(engine::Color::white());
    }

    // IDs count from 0, so level 0 is shown as 1.
    if (textMesh)
        textMesh->set_text(std::to_string(_gameLevel->levelID() + 1));
}

void LevelUI_LevelIcon::OnMouseUpAsButton()
{
    if (onClick.listenerCount() + onClick.storedListenerCount() > 0)
        onClick.Invoke(this);
    AudionManger::Play(clickAudio, false, false, 0);
}

void LevelUI_LevelIcon::Shake()
{
    // A shake restarted in mid-swing keeps the old rest place; taking the current x would shift
    // the icon for good.
    if (!isShaking())
        restX_ = transform()->position().x;
    shakeLeft_ = kShakeSeconds;
}

void LevelUI_LevelIcon::Update()
{
    if (!isShaking())
        return;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - engine::Time::unscaledDeltaTime());
    // Four swings that die away with the shake.
    const float phase = (kShakeSeconds - shakeLeft_) / kShakeSeconds;
    // Halfway, the swing is at most 0.09; at phase 1 the factor is 0, which puts the icon back
    // exactly at restX_.
    const float swing = 0.18f * (1 - phase) * std::sin(phase * 8 * 3.14159265f);
    const engine::Vector3 p = transform()->position();
    transform()->set_position({restX_ + swing, p.y, p.z});
}
