// The level-complete screen: the final time, the crystals, the earned stars lit one after
// another with a sound each, and the next-level, home and restart buttons.
#pragma once

#include "toolkit/GUI_Button.h"
#include "toolkit/Vesk_ComponentSingletonObject.h"

#include "engine/core/Coroutine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>

class GameGUI_LevelComplete : public Vesk_ComponentSingletonObject<GameGUI_LevelComplete> {
public:
    engine::Ref<GUI_Button> nextButton;
    engine::Ref<GUI_Button> homeButton;
    engine::Ref<GUI_Button> restartButton;
    // Each image carries a scale tween: the pop of a lit star.
    std::array<engine::Ref<engine::Image>, 3> stars;
    engine::Ref<engine::Text> timeText;
    // The number of crystals of the level.
    engine::Ref<engine::Text> targetText;
    // The level's code, to share it, and where the game runs in a page a button that copies
    // a link to the page that opens the level.
    engine::Ref<engine::Text> codeText;
    engine::Ref<GUI_Button> shareButton;
    // What the hints took and the rule of what they cost; shown only after a play that took one.
    engine::Ref<engine::GameObject> hintNotice;
    engine::Ref<engine::Text> hintSummaryText;
    engine::Ref<engine::Text> hintRuleText;

    void Start() override;
    // The keys: M back to the map, R the same level again (Enter is the focused Next).
    void Update() override;
    // Shows the screen with all stars dark, fills the texts, lights the earned stars and plays "Win".
    void Show() override;

    void HideAllStar();
    // Lights the earned stars 0.4 s apart, each star's sound with the next one's lighting.
    engine::Coroutine ShowStar();
    // The earned stars are all lit and sounded; false again at every Show.
    bool starsShown() const { return _starsShown; }

    void nextButton_OnClick(engine::GameObject* go);
    void homeButton_OnClick(engine::GameObject* go);
    void restartButton_OnClick(engine::GameObject* go);
    void shareButton_OnClick(engine::GameObject* go);

private:
    void LightStar(int index);

    bool _starsShown = false;
};
