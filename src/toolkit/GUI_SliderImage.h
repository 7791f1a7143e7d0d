// An image whose width follows a fraction of the width it had at start.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class GUI_SliderImage : public engine::Behaviour {
public:
    // The fraction of the full width shown; not clamped, so above 1 widens the image.
    float sliderValue = 1;
    // The image's full width and its height, taken at start.
    float curLenght = 0;
    float curHight = 0;
    // The image on the same object, found at start.
    engine::Ref<engine::Image> image;

    void Start() override;
    void Update() override;
};
