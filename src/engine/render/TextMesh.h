// Text standing in the world: drawn in the object's local x-y plane, seen from −z.
#pragma once

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace engine {

class TextMesh : public Renderer {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    std::shared_ptr<Font> font() const { return font_; }
    void set_font(std::shared_ptr<Font> f) { font_ = std::move(f); }
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle s) { fontStyle_ = s; }
    // The sharpness: pixels per line of the drawn glyphs.
    int fontSize() const { return fontSize_; }
    void set_fontSize(int s) { fontSize_ = s; }
    void set_characterSize(float s) { characterSize_ = s; }
    // Which point of the text sits at the object's origin.
    TextAnchor anchor() const { return anchor_; }
    void set_anchor(TextAnchor a) { anchor_ = a; }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }

    void CollectGeometry(DrawList& list) const override;

private:
    std::string text_;
    std::shared_ptr<Font> font_;
    FontStyle fontStyle_ = FontStyle::Normal;
    int fontSize_ = 48;
    float characterSize_ = 1;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    Color color_ = Color::white();
};

} // namespace engine
