/*
 * Turns property names into setters and applies curves through them to an object and its
 * descendants. SetCurve resolves the name once, when the curve is added, so sampling compares no
 * property strings. SampleAnimation then walks the bindings in order, finds each target by path
 * and writes the curve's value at the given time.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

float& Axis(Vector3& v, char a) { return a == 'x' ? v.x : (a == 'y' ? v.y : v.z); }
float& Axis(Vector2& v, char a) { return a == 'x' ? v.x : v.y; }
float& Channel(Color& c, char a) { return a == 'r' ? c.r : (a == 'g' ? c.g : (a == 'b' ? c.b : c.a)); }

AnimationClip::Setter SetterFor(const std::string& property)
{
    // Splits at the last dot: "localScale.y" gives "localScale" and 'y'. A part that is not
    // exactly one character leaves a as '\0', which fails the axis and channel tests.
    const size_t dot = property.rfind('.');
    const std::string name = dot == std::string::npos ? property : property.substr(0, dot);
    const std::string part = dot == std::string::npos ? "" : property.substr(dot + 1);
    const char a = part.size() == 1 ? part[0] : '\0';
    const bool xyz = a == 'x' || a == 'y' || a == 'z', xy = a == 'x' || a == 'y';
    const bool rgba = a == 'r' || a == 'g' || a == 'b' || a == 'a';
    if (name == "localPosition" && xyz)
        return [a](GameObject* o, float v) {
            // The whole vector is read and written back so that the other axes keep their values,
            // as each curve drives one number.
            Vector3 p = o->transform()->localPosition();
            Axis(p, a) = v;
            o->transform()->set_localPosition(p);
        };
    if (name == "localEulerAngles" && xyz)
        return [a](GameObject* o, float v) {
            Vector3 e = o->transform()->localEulerAngles();
            Axis(e, a) = v;
            o->transform()->set_localEulerAngles(e);
        };
    if (name == "localScale" && xyz)
        return [a](GameObject* o, float v) {
            Vector3 s = o->transform()->localScale();
            Axis(s, a) = v;
            o->transform()->set_localScale(s);
        };
    if ((name == "anchoredPosition" || name == "sizeDelta") && xy) {
        const bool position = name == "anchoredPosition";
        return [a, position](GameObject* o, float v) {
            // The component is looked up at each sample, and an object without one is left as it
            // is.
            RectTransform* rt = o->GetComponent<RectTransform>();
            if (!rt)
                return;
            Vector2 p = position ? rt->anchoredPosition() : rt->sizeDelta();
            Axis(p, a) = v;
            position ? rt->set_anchoredPosition(p) : rt->set_sizeDelta(p);
        };
    }
    if (name == "color" && rgba)
        return [a](GameObject* o, float v) {
            // These tests are not exclusive: an object carrying several of these components has
            // each of them tinted.
            if (Graphic* g = o->GetComponent<Graphic>()) {
                Color c = g->color();
                Channel(c, a) = v;
                g->set_color(c);
            }
            if (SpriteRenderer* s = o->GetComponent<SpriteRenderer>()) {
                Color c = s->color();
                Channel(c, a) = v;
                s->set_color(c);
            }
            if (TextMesh* t = o->GetComponent<TextMesh>()) {
                Color c = t->color();
                Channel(c, a) = v;
                t->set_color(c);
            }
        };
    // Curves yield floats, so the switch is cut at one half: 0.4 deactivates the object, 0.5
    // activates it.
    if (property == "active")
        return [](GameObject* o, float v) { o->SetActive(v >= 0.5f); };
    // An empty setter marks an unknown property, which SetCurve reports as false without adding a
    // binding.
    return {};
}

} // namespace

float AnimationClip::length() const
{
    // A length_ of zero or more overrides the curves. Otherwise the longest curve decides: curves
    // of 1 and 2.5 give 2.5, and no curves give 0.
    if (length_ >= 0)
        return length_;
    float longest = 0;
    for (const Binding& b : bindings_)
        longest = std::max(longest, b.curve.length());
    return longest;
}

bool AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve)
{
    Setter setter = SetterFor(property);
    if (!setter)
        return false;
    SetCurve(path, std::move(setter), std::move(curve));
    return true;
}

void AnimationClip::SetCurve(const std::string& path, Setter setter, AnimationCurve curve)
{
    // Bindings are appended, never replaced: with two for the same path and property, both run and
    // the later one's value stays. The setter must be callable, as sampling calls it unchecked.
    bindings_.push_back({path, std::move(setter), std::move(curve)});
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const
{
    if (!root)
        return;
    for (const Binding& b : bindings_) {
        // An empty path means the root itself. Others are looked up at each sample, so a child
        // that is missing now is skipped and picked up once it can be found.
        GameObject* target = b.path.empty() ? root : root->Find(b.path);
        if (target)
            b.setter(target, b.curve.Evaluate(time));
    }
}

} // namespace engine
