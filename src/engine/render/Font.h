// A typeface by name ("DejaVuSans"); the platform finds its file. Styles pick its bold
// and italic faces.
#pragma once

#include <memory>
#include <string>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Where text sits in its box.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Font {
public:
    explicit Font(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // The game's face, shared.
    static std::shared_ptr<Font> Default();

private:
    std::string name_;
};

} // namespace engine
