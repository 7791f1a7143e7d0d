// A light of a UI row: an image that shows a lit or a dark picture.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>

class GUI_Milight : public engine::Behaviour {
public:
    std::shared_ptr<engine::Sprite> openSprite;
    std::shared_ptr<engine::Sprite> closeSprite;
    // The image on the same object, found when it wakes.
    engine::Ref<engine::Image> image;

    void Awake() override;
    // Lit picture at its native size.
    void Open();
    // Dark picture at its native size.
    void Close();
    void SetLightOff(bool off);
};
