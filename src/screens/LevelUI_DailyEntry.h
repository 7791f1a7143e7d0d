// The daily level on the map: a button with the day's date and how it went, and a panel with
// today's and yesterday's levels (best time and stars of each) and the streak of days won.
#pragma once

#include "toolkit/GUI_Button.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class LevelUI_DailyEntry : public engine::Behaviour {
public:
    engine::Ref<GUI_Button> openButton;
    engine::Ref<GUI_Button> closeButton;
    engine::Ref<GUI_Button> todayButton;
    engine::Ref<GUI_Button> yesterdayButton;
    engine::Ref<engine::GameObject> dailyUI;
    // On the map's button: the date, then today's result or the streak.
    engine::Ref<engine::Text> entryTitle;
    engine::Ref<engine::Text> entryResult;
    // In the panel: each day's date and kind, then how it went.
    engine::Ref<engine::Text> todayText;
    engine::Ref<engine::Text> todayResult;
    engine::Ref<engine::Text> yesterdayText;
    engine::Ref<engine::Text> yesterdayResult;
    engine::Ref<engine::Text> streakText;

    void Start() override;
    // Fills the texts from the store for the date of today (UTC).
    void Refresh();

    void openButton_OnClick(engine::GameObject* go);
    void closeButton_OnClick(engine::GameObject* go);
    void todayButton_OnClick(engine::GameObject* go);
    void yesterdayButton_OnClick(engine::GameObject* go);
};
