// One fade factor over a group of UI graphics, relative to each one's own alpha at start.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

#include <vector>

class GUI_Alpha : public engine::Behaviour {
public:
    struct ItemAlphaInfo {
        engine::Ref<engine::Graphic> graphic;
        // The graphic's own alpha when the group started.
        float startAlpha = 1;
        ItemAlphaInfo(engine::Graphic* setGraphic, float setStartAlpha)
            : graphic(setGraphic), startAlpha(setStartAlpha)
        {
        }
    };

    // Set from outside (designer or animation).
    float alpha = 1;
    std::vector<engine::Ref<engine::Graphic>> graphics;
    // One entry per graphic, built at start.
    std::vector<ItemAlphaInfo> alphaInfos;

    void Start() override;
    // Overwrites any alpha that other code gave the graphics since the last frame.
    void Update() override;

    void GetAlphaInfo();
    void SetAlpha();
};
