/*
 * Turns queued platform and script events into the input that one frame sees. The Queue functions
 * only append to queue_; BeginFrame clears the last frame's edges, scroll and text, then replays
 * the queue in arrival order, so it has to run before the frame's queries. Held keys, the held
 * pointer, positions and the fingers on the screen carry over between frames. Mouse events and
 * those of the leading finger both end in ApplyPointer, so the queries see a single pointer.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {
// The size is spelled out, so a new entry needs it raised too; a size beyond the list would leave
// null names, which the comparison in KeyCodeFromName cannot take.
constexpr std::array<std::pair<const char*, KeyCode>, 26> kKeyNames{{
    {"Escape", KeyCode::Escape}, {"Q", KeyCode::Q}, {"E", KeyCode::E}, {"Space", KeyCode::Space},
    {"Return", KeyCode::Return}, {"Left", KeyCode::Left}, {"Right", KeyCode::Right},
    {"Up", KeyCode::Up}, {"Down", KeyCode::Down}, {"R", KeyCode::R}, {"P", KeyCode::P},
    {"Z", KeyCode::Z}, {"H", KeyCode::H}, {"Control", KeyCode::Control}, {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown}, {"Home", KeyCode::Home}, {"End", KeyCode::End}, {"Tab", KeyCode::Tab},
    {"Shift", KeyCode::Shift}, {"S", KeyCode::S}, {"M", KeyCode::M}, {"D", KeyCode::D},
    {"V", KeyCode::V}, {"Backspace", KeyCode::Backspace}, {"C", KeyCode::C},
}};
} // namespace

KeyCode KeyCodeFromName(const std::string& name)
{
    for (const auto& [n, key] : kKeyNames)
        if (name == n)
            return key;
    return KeyCode::None;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && wentDown_; }
bool Input::GetMouseButton(int button) { return button == 0 && held_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && wentUp_; }

// The enum value is the index into the key arrays. None reads slot 0, which stays false because
// QueueKey drops it; Count is one past the end and must not be passed.
bool Input::GetKey(KeyCode key) { return keyHeld_[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return keyDown_[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return keyUp_[static_cast<int>(key)]; }
bool Input::GetKeyDownWithControl(KeyCode key) { return keyDownWithControl_[static_cast<int>(key)]; }
bool Input::GetKeyDownWithShift(KeyCode key) { return keyDownWithShift_[static_cast<int>(key)]; }
bool Input::anyKeyDown() { return std::find(std::begin(keyDown_), std::end(keyDown_), true) != std::end(keyDown_); }

void Input::QueuePointer(PointerAction action, Vector2 position)
{
    queue_.push_back({Event::Kind::Pointer, action, position, KeyCode::None, false});
}

void Input::QueueTouch(long finger, PointerAction action, Vector2 position)
{
    queue_.push_back({Event::Kind::Touch, action, position, KeyCode::None, false, finger});
}

void Input::ApplyPointer(PointerAction action, Vector2 position)
{
    position_ = position;
    // Edges come only from a change of held_, so a repeated Down keeps the first pressPosition_.
    // Down and Up within one frame set both edges and leave held_ false.
    if (action == PointerAction::Down && !held_) {
        held_ = true;
        wentDown_ = true;
        pressPosition_ = position;
    } else if (action == PointerAction::Up && held_) {
        held_ = false;
        wentUp_ = true;
    }
}

void Input::QueueKey(KeyCode key, bool down, bool control, bool shift)
{
    // A name that KeyCodeFromName did not know arrives here as None and has no effect.
    if (key != KeyCode::None)
        queue_.push_back({Event::Kind::Key, PointerAction::Move, {}, key, down, 0, control, shift});
}

void Input::QueueScroll(float notches)
{
    Event e{Event::Kind::Scroll, PointerAction::Move, {}, KeyCode::None, false};
    // The notches travel in position.y, where BeginFrame reads them back.
    e.position = {0, notches};
    queue_.push_back(e);
}

void Input::QueueText(const std::string& text)
{
    Event e{Event::Kind::Text, PointerAction::Move, {}, KeyCode::None, false};
    e.text = text;
    queue_.push_back(e);
}

void Input::QueueFieldText(const std::string& whole)
{
    Event e{Event::Kind::Field, PointerAction::Move, {}, KeyCode::None, false};
    e.text = whole;
    queue_.push_back(e);
}

void Input::BeginFrame()
{
    // Only what belongs to a single frame is cleared; held_ and keyHeld_ stay, since the edges
    // below are found by comparing events with them.
    wentDown_ = wentUp_ = false;
    scroll_ = 0;
    text_.clear();
    replaces_ = false;
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    std::fill(std::begin(keyDownWithControl_), std::end(keyDownWithControl_), false);
    std::fill(std::begin(keyDownWithShift_), std::end(keyDownWithShift_), false);
    for (const Event& e : queue_) {
        if (e.kind == Event::Kind::Scroll) {
            scroll_ += e.position.y;
            continue;
        }
        if (e.kind == Event::Kind::Text) {
            text_ += e.text;
            continue;
        }
        if (e.kind == Event::Kind::Field) {
            // The field's text drops what was gathered so far, while typed text later in the queue
            // is still appended: "a" typed, field "xyz", then "b" typed gives "xyzb" with
            // replaces_ set.
            text_ = e.text;
            replaces_ = true;
            continue;
        }
        if (e.kind == Event::Kind::Key) {
            const int k = static_cast<int>(e.key);
            // A Down for a key already held gives no new edge, so the keyboard's auto-repeat does
            // not count as fresh presses.
            if (e.down && !keyHeld_[k]) {
                keyDown_[k] = true;
                // The modifier counts if the event carries it or if its own key is held at this
                // point of the queue. The |= keeps a chord seen earlier when the key goes down
                // twice in one frame.
                keyDownWithControl_[k] |= e.control || keyHeld_[static_cast<int>(KeyCode::Control)];
                keyDownWithShift_[k] |= e.shift || keyHeld_[static_cast<int>(KeyCode::Shift)];
            }
            if (!e.down && keyHeld_[k])
                keyUp_[k] = true;
            // Set last, because both edge tests above need the state from before this event.
            keyHeld_[k] = e.down;
            continue;
        }
        if (e.kind == Event::Kind::Touch) {
            // Worked out before the finger is erased, since the front then becomes another finger.
            // With fingers 1 and 2 down, lifting 1 releases the pointer; 2 moves to the front, and
            // its moves change the position without a press.
            const bool primary = !fingers_.empty() && fingers_.front() == e.finger;
            const bool known = std::find(fingers_.begin(), fingers_.end(), e.finger) != fingers_.end();
            if (e.action == PointerAction::Down && !known) {
                fingers_.push_back(e.finger);
                if (fingers_.size() == 1)
                    ApplyPointer(PointerAction::Down, e.position);
            } else if (e.action == PointerAction::Up && known) {
                std::erase(fingers_, e.finger);
                if (primary)
                    ApplyPointer(PointerAction::Up, e.position);
            } else if (e.action == PointerAction::Move && primary) {
                ApplyPointer(PointerAction::Move, e.position);
            }
            continue;
        }
        ApplyPointer(e.action, e.position);
    }
    queue_.clear();
}

void Input::Reset()
{
    // Events still waiting are dropped as well, and held keys and the pointer are let go without
    // an Up edge.
    queue_.clear();
    position_ = {};
    pressPosition_ = {};
    scroll_ = 0;
    text_.clear();
    replaces_ = false;
    fingers_.clear();
    held_ = wentDown_ = wentUp_ = false;
    std::fill(std::begin(keyHeld_), std::end(keyHeld_), false);
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    std::fill(std::begin(keyDownWithControl_), std::end(keyDownWithControl_), false);
    std::fill(std::begin(keyDownWithShift_), std::end(keyDownWithShift_), false);
}

} // namespace engine
