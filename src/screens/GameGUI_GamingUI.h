// The heads-up display of a play: the level's number, the time, crystals and joined pairs,
// three star marks that go out as the time passes the thresholds (and as hints cap the stars),
// and the pause, undo and hint buttons.
#pragma once

#include "toolkit/GUI_Button.h"
#include "toolkit/Vesk_ComponentSingletonObject.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <array>

class GameGUI_GamingUI : public Vesk_ComponentSingletonObject<GameGUI_GamingUI> {
public:
    engine::Ref<engine::Text> timeText;
    // Crystals collected "/" all crystals.
    engine::Ref<engine::Text> targetText;
    // Pairs joined "/" all pairs.
    engine::Ref<engine::Text> linkText;
    // Entry 0 never goes out; entries 1 and 2 go out as the time passes.
    std::array<engine::Ref<engine::GameObject>, 3> stars;
    engine::Ref<GUI_Button> puaseButton;
    // "Level 7".
    engine::Ref<engine::Text> levelText;
    engine::Ref<GUI_Button> undoButton;
    engine::Ref<GUI_Button> hintButton;
    // Shown once a hint was taken, while no hint's sentence is up: what the hints cost so far.
    engine::Ref<engine::GameObject> hintNotice;
    engine::Ref<engine::Text> hintNoticeText;

    void Start() override;
    void Update() override;

    void puaseButton_OnClick(engine::GameObject* go);
    void undoButton_OnClick(engine::GameObject* go);
    void hintButton_OnClick(engine::GameObject* go);
};
