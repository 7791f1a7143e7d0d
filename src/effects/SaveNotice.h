// Lines across the top of the screen, over every scene: how the player hears that progress
// cannot be saved, which stay until tapped or until the saves land, and other short news,
// which stays a little while.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

class SaveNotice : public engine::Behaviour {
public:
    // Shows `text` from the next frame on, in place of any notice still showing.
    static void Show(const std::string& text);
    // The same for news that does not wait on the saves (a code copied, a code refused): it
    // stays kToldSeconds, or until tapped. An empty line leaves the notice as it is.
    static void Tell(const std::string& text);
    static constexpr double kToldSeconds = 2.5;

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
    // When a told notice goes (unscaled time); below 0 for a saving notice.
    double until_ = -1;
};
