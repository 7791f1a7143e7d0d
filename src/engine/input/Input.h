// The primary pointer and the keys, as seen by the game during one frame.
//
// Platforms and scripted input queue events; at the start of each frame the queue is
// applied, giving this frame's edges (went down, went up) and held states.
#pragma once

#include "engine/core/Vector.h"

#include <string>
#include <vector>

namespace engine {

enum class KeyCode {
    None, Escape, Q, E, Space, Return, Left, Right, Up, Down, R, P, Z, H, Control, PageUp, PageDown, Home, End,
    Tab, Shift, S, M, D, V, Backspace, C, Count
};

// The key of a name as scripts write it ("Escape", "Q"); None when unknown.
KeyCode KeyCodeFromName(const std::string& name);

class Input {
public:
    // Button 0 is the primary pointer (mouse button or first touch).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, origin at the bottom-left corner, y growing upwards.
    static Vector2 mousePosition() { return position_; }
    // Where the last press began (the same frame's release may have moved the pointer since).
    static Vector2 pressPosition() { return pressPosition_; }
    // Fingers on the screen; the first one down drives the pointer until it lifts.
    static int touchCount() { return static_cast<int>(fingers_.size()); }
    // Wheel notches turned this frame: positive away from the player (up the screen).
    static float mouseScrollDelta() { return scroll_; }
    // The text typed this frame (UTF-8), as the platform's text events give it, whatever the
    // keyboard's layout.
    static const std::string& inputString() { return text_; }
    // Whether this frame's text is the whole of the platform's own field (a page's text box,
    // which the player edits as a phone lets one), to take in place of what was typed before.
    static bool inputReplaces() { return replaces_; }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Whether the key went down this frame while Control was held, as the key event itself
    // says: a chord pressed and let go within one frame still counts.
    static bool GetKeyDownWithControl(KeyCode key);
    // The same for Shift (Shift+Tab).
    static bool GetKeyDownWithShift(KeyCode key);
    // Whether any key went down this frame.
    static bool anyKeyDown();

    // The platform's and the script's side.
    enum class PointerAction { Down, Move, Up };
    static void QueuePointer(PointerAction action, Vector2 position);
    static void QueueTouch(long finger, PointerAction action, Vector2 position);
    // `control`, `shift`: the platform saw that modifier held with this key (the modifier's own
    // events count too).
    static void QueueKey(KeyCode key, bool down, bool control = false, bool shift = false);
    static void QueueScroll(float notches);
    static void QueueText(const std::string& text);
    static void QueueFieldText(const std::string& whole);
    // Applies the queued events as this frame's input.
    static void BeginFrame();
    static void Reset();

private:
    struct Event {
        enum class Kind { Pointer, Key, Touch, Scroll, Text, Field } kind;
        PointerAction action;
        Vector2 position;
        KeyCode key;
        bool down;
        long finger = 0;
        bool control = false;
        bool shift = false;
        std::string text = {};
    };
    static void ApplyPointer(PointerAction action, Vector2 position);
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);

    static inline std::vector<Event> queue_;
    static inline Vector2 position_;
    static inline Vector2 pressPosition_;
    static inline float scroll_ = 0;
    static inline std::string text_;
    static inline bool replaces_ = false;
    static inline std::vector<long> fingers_; // in the order they came down
    static inline bool held_ = false, wentDown_ = false, wentUp_ = false;
    static inline bool keyHeld_[kKeys] = {}, keyDown_[kKeys] = {}, keyUp_[kKeys] = {};
    static inline bool keyDownWithControl_[kKeys] = {}, keyDownWithShift_[kKeys] = {};
};

} // namespace engine
