// Lines on a dark panel across the screen below its top row, over every scene: how the player
// hears that progress cannot be saved (they stay until tapped, or until the saves land), and
// other short news (gone after a few seconds).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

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
    // Where the panel is, in GUI pixels from the top-left corner.
    engine::Rect panel() const;

    std::string text_;
    bool untilSaved_ = false; // shown while saves did not land: it stays until they do
    float shownFor_ = 0;      // unscaled seconds, so a paused game still counts
};
