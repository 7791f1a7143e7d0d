// Immediate-mode drawing from OnGUI: labels placed in screen pixels from the top-left
// corner, drawn over everything else in the frame they were asked for.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

class GUI {
public:
    static void Label(const Rect& position, const std::string& text);
    // A rectangle filled with color(), under the labels asked for after it.
    static void Box(const Rect& position);

    static Color color() { return color_; }
    static void set_color(Color c) { color_ = c; }
    // Pixels per line of label text.
    static int fontSize() { return fontSize_; }
    static void set_fontSize(int s) { fontSize_ = s; }

    struct LabelCall {
        Rect position;
        std::string text;
        Color color;
        int fontSize;
        bool box = false; // a filled rectangle, no text
    };
    // The labels and boxes asked for in the frame under way, in order.
    static const std::vector<LabelCall>& labels();
    static void Reset();

private:
    static inline Color color_ = Color::white();
    static inline int fontSize_ = 18;
};

} // namespace engine
