#include "toolkit/GUI_ShapePlacement.h"

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"

void GUI_ShapePlacement::KeepPortraitPlace()
{
    const engine::RectTransform* rt = GetComponent<engine::RectTransform>();
    if (!rt)
        return;
    portrait = {rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->anchoredPosition(), rt->sizeDelta(),
                transform()->localScale().x};
    _placed = true;
    _appliedLandscape.reset();
}

void GUI_ShapePlacement::OnEnable() { Apply(); }

void GUI_ShapePlacement::Update() { Apply(); }

void GUI_ShapePlacement::Apply()
{
    const bool wide = engine::Screen::landscape();
    engine::RectTransform* rt = GetComponent<engine::RectTransform>();
    if (!rt || !_placed || _appliedLandscape == wide)
        return;
    _appliedLandscape = wide;
    const Place& p = wide ? landscape : portrait;
    rt->Set(p.anchorMin, p.anchorMax, p.pivot, p.position, p.size);
    transform()->set_localScale({p.scale, p.scale, 1});
}
