// Lines across the top of the screen, over every scene: how the player hears that progress
// cannot be saved. They stay until tapped, or until the saves land.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

class SaveNotice : public engine::Behaviour {
public:
    // Shows `text` from the next frame on, in place of any notice still showing.
    static void Show(const std::string& text);
    // Show, for a line that may be empty: an empty one leaves the notice as it is.
    static void Tell(const std::string& text)
    {
        if (!text.empty())
            Show(text);
    }

    // The notice's text size: a share of the screen's height, so that a page the browser
    // shrinks to fit still shows it at a readable size.
    static int fontSize();
    // `text` broken at spaces into lines that fit the screen at the notice's size.
    static std::vector<std::string> Lines(const std::string& text);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnGUI() override;

private:
    std::string text_;
};
