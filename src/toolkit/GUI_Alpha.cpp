/*
 * Captures each graphic's alpha at start, then every frame writes that value times the group's
 * factor, so fades don't compound: 0.8 under a factor of 0.5 stays 0.4.
 */
#include "toolkit/GUI_Alpha.h"

void GUI_Alpha::Start()
{
    GetAlphaInfo();
    SetAlpha();
}

void GUI_Alpha::Update() { SetAlpha(); }

void GUI_Alpha::GetAlphaInfo()
{
    alphaInfos.clear();
    alphaInfos.reserve(graphics.size());
    for (const auto& graphic : graphics)
        alphaInfos.emplace_back(graphic.get(), graphic->color().a);
}

void GUI_Alpha::SetAlpha()
{
    for (const ItemAlphaInfo& info : alphaInfos) {
        engine::Color c = info.graphic->color();
        c.a = info.startAlpha * alpha;
        info.graphic->set_color(c);
    }
}
