// A level's code entered on the map: a button (or C) opens a panel with a field that takes
// typing and pasting (Ctrl+V, or the Paste button), says under it as the player types what
// is wrong with the code, and opens its level with Enter or Play.
#pragma once

#include "toolkit/GUI_Button.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

class LevelUI_CodeEntry : public engine::Behaviour {
public:
    // The most characters the field holds: a board code of the largest board, with room for
    // spaces and dashes.
    static constexpr std::size_t kMostCharacters = 160;

    // A code that came in a link and opens no level: the map opens with the panel showing it.
    static inline std::optional<std::string> offered;

    engine::Ref<GUI_Button> openButton;
    engine::Ref<GUI_Button> closeButton;
    engine::Ref<GUI_Button> pasteButton;
    engine::Ref<GUI_Button> playButton;
    engine::Ref<engine::GameObject> codeUI;
    // Over the field: what it is for, or that a link's code opens no level.
    engine::Ref<engine::Text> aboutText;
    engine::Ref<engine::Text> fieldText;
    // Under the field, on two lines: what the code names, or what is wrong with it.
    engine::Ref<engine::Text> verdictText;
    engine::Ref<engine::Text> verdictMore;
    // The most characters of a verdict's first line.
    static constexpr std::size_t kLineCharacters = 44;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // What the field holds, as typed.
    const std::string& typed() const { return _typed; }
    // Adds text to the field: the characters a code can hold, spaces and dashes; others are dropped.
    void Type(const std::string& text);

    void openButton_OnClick(engine::GameObject* go);
    void closeButton_OnClick(engine::GameObject* go);
    void pasteButton_OnClick(engine::GameObject* go);
    void playButton_OnClick(engine::GameObject* go);

private:
    void ShowField();
    void ShowVerdict(const std::string& text);
    std::string _typed;
};
