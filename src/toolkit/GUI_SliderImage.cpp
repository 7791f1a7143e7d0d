#include "toolkit/GUI_SliderImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void GUI_SliderImage::Start()
{
    image = GetComponent<engine::Image>();
    engine::RectTransform* rt = image->rectTransform();
    // Before the first layout the rectangle is its size beyond the anchors (they meet).
    const engine::Rect laidOut = rt->rect();
    const engine::Vector2 size =
        laidOut.width != 0 || laidOut.height != 0 ? laidOut.size() : rt->sizeDelta();
    curLenght = size.x;
    curHight = size.y;
}

void GUI_SliderImage::Update() { image->rectTransform()->SetSize({sliderValue * curLenght, curHight}); }
