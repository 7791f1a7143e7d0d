// What the SDL platform does differently in a browser page: the page owns the frame loop, and
// the canvas's pixels follow its size on the page and the screen's pixel ratio.
#pragma once

#include <functional>
#include <string>

namespace engine::browser {

// Calls `frame` on each display refresh until it returns false; never returns.
[[noreturn]] void RunFrames(const std::function<bool()>& frame);

// Device pixels a CSS pixel spans.
float PixelRatio();

// The canvas's size in device pixels: its size on the page times the pixel ratio. The frame in
// it is held to the resolution cap as in a window.
void CanvasPixels(int& width, int& height);

// Puts a link to this page with `query` on the clipboard.
void CopyPageLink(const std::string& query);

// A level as a step of the page's history: entered, a state is pushed; left by the game, it is
// taken back again; Back meanwhile is noted for TakeBack.
void SetInLevel(bool inLevel);
bool TakeBack();

// The page's text box over the canvas, where the game's field of 860 × 130 frame units lies
// 110 above the middle: shown with `text` and focused (a phone raises its keyboard), or hidden.
void ShowField(bool on, const std::string& text);
// The browser's clipboard added to the box's text, once the browser gives it (it may ask).
void PasteIntoField();
// The box's text when it changed since the last call.
bool FieldText(std::string& text);
// Whether Enter was pressed in the box since the last call.
bool FieldEntered();

// Seconds the page's own boot screen has been on screen (it is drawn before the game's files
// have come).
double BootScreenSeconds();

// Calls `hidden` the moment the page is hidden (another tab, the phone's home screen, the tab
// closed or left) or shown again, before any later frame: a page hidden may never draw one.
void OnVisibility(std::function<void(bool hidden)> hidden);

// Whether the page is still fetching files of the game's (its sounds come after the start).
bool FilesArriving();

} // namespace engine::browser
