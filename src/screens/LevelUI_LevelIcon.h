// One level on the map: its number, its stars and an open or a locked look. A press
// released over its collider reports the icon and plays a click, locked or not.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

#include <array>
#include <memory>

class GameLevel;

namespace engine {
class AudioClip;
}

class LevelUI_LevelIcon : public engine::Behaviour {
public:
    using OnClick = engine::Event<LevelUI_LevelIcon*>;

    // Raised with the icon itself when a press is released over it.
    OnClick onClick;
    // The level number.
    engine::Ref<engine::TextMesh> textMesh;
    // Entry 0 stands for one star, entries 1 and 2 for two, all three for three.
    std::array<engine::Ref<engine::SpriteRenderer>, 3> stars;
    engine::Ref<engine::GameObject> openUI;
    engine::Ref<engine::GameObject> lockUI;
    // Played on every press.
    std::shared_ptr<engine::AudioClip> clickAudio;

    // Binds the level, reads its stored progress and draws it.
    void SetLevel(std::shared_ptr<GameLevel> setLevel);
    const std::shared_ptr<GameLevel>& gameLevel() const { return _gameLevel; }

    void OnMouseUpAsButton() override;
    // A short shake from side to side: the level is locked.
    void Shake();
    bool isShaking() const { return shakeLeft_ > 0; }
    void Update() override;

    static constexpr float kShakeSeconds = 0.4f;

private:
    std::shared_ptr<GameLevel> _gameLevel;
    float shakeLeft_ = 0;
    // Where the layout put the icon; the shake swings about it.
    float restX_ = 0;
};
