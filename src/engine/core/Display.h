// The display and the application: screen size and resolution, sleep, frame rate, quitting.
#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace engine {

class Screen {
public:
    // Pixels of the window (or the offscreen frame).
    static int width() { return width_; }
    static int height() { return height_; }

    // Seconds of inactivity before the screen dims; NeverSleep keeps it on.
    static constexpr int NeverSleep = -1;
    static int sleepTimeout() { return sleepTimeout_; }
    static void set_sleepTimeout(int seconds) { sleepTimeout_ = seconds; }

    // The resolution the game asks for; the platform applies what it can.
    static void SetResolution(int width, int height, bool fullScreen);
    // Back to the first portrait frame, nothing requested.
    static void Reset();
    static int requestedWidth() { return requestedWidth_; }
    static int requestedHeight() { return requestedHeight_; }
    static bool fullScreen() { return fullScreen_; }

    // How many frame pixels one CSS pixel (on the desktop, one point of the window) spans: what
    // a finger's size on the screen is measured in. 1 offscreen and in windows that are not
    // high-DPI.
    static float pointScale() { return pointScale_; }

    // The platform's side: the size the frame really has, and the size it is shown at when the
    // platform scales it there (0: its own), with how many of those shown pixels a CSS pixel or
    // point spans. The layout area follows the shown shape, so that a scaled frame lays out
    // exactly as one drawn at the shown size.
    static void set_size(int width, int height, int shownWidth = 0, int shownHeight = 0, float shownPointPixels = 1);

    // The part of the frame the scenes lay out in, centred, in pixels from the bottom-left;
    // the scene's pictures still cover the whole frame. From screens a little taller than the
    // portrait 9 : 16 frame (which it still fills to three quarters) up to 5 : 4 wide ones it
    // is that frame; elsewhere it is the screen itself, at most 2.4 times as wide as tall and
    // 32 : 9 as tall as wide.
    static Rect layoutArea() { return layoutArea_; }
    static Rect LayoutArea(int width, int height);
    // Whether the layout area is wider than tall: the scenes' landscape layout.
    static bool landscape() { return layoutArea_.width > layoutArea_.height; }

    // The rendering resolution for a screen of w × h pixels: the width is capped at 1920 in
    // landscape and at 1080 otherwise, keeping the shape; false when the screen is within the cap.
    static bool CappedResolution(int w, int h, int& width, int& height);

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline int requestedWidth_ = 0;
    static inline int requestedHeight_ = 0;
    static inline bool fullScreen_ = false;
    static inline int sleepTimeout_ = 0;
    static inline Rect layoutArea_{0, 0, 540, 960};
    static inline float pointScale_ = 1;
};

// Where the game's frame goes in a window (or an offscreen picture): the whole of it, so that
// the scene's pictures reach every edge. The frame has the area's size, capped as
// Screen::CappedResolution says when asked; the platform scales it into the area.
struct FrameLayout {
    int frameWidth = 1, frameHeight = 1; // the frame's pixels
    int width = 1, height = 1;           // the window's pixels, which the frame fills from the top-left

    static FrameLayout Fit(int windowWidth, int windowHeight, bool capped);
    // A point in window pixels (top-left origin) in frame pixels from the bottom-left, and
    // whether it lies inside the window.
    bool ToFrame(float windowX, float windowY, Vector2& frame) const;
};

class Application {
public:
    // Frames per second the loop paces to; -1 for the platform's default.
    static int targetFrameRate() { return targetFrameRate_; }
    static void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Ends the game after the frame under way.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void Reset();

    // Where the game runs in a web page, a link to that page with `query` (such as
    // "?code=...") can be put on the clipboard; the platform installs how, elsewhere none.
    using LinkCopier = std::function<void(const std::string& query)>;
    static void set_linkCopier(LinkCopier copier) { linkCopier_ = std::move(copier); }
    static bool canCopyLink() { return static_cast<bool>(linkCopier_); }
    static void CopyLink(const std::string& query)
    {
        if (linkCopier_)
            linkCopier_(query);
    }

    // The clipboard's text: the desktop's where the platform installs it, else the game's own
    // (an offscreen run has no desktop to share one with).
    struct Clipboard {
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;
    };
    static void set_clipboard(Clipboard clipboard) { clipboard_ = std::move(clipboard); }
    static std::string ClipboardText() { return clipboard_.get ? clipboard_.get() : ownClipboard_; }
    static void SetClipboardText(const std::string& text)
    {
        if (clipboard_.set)
            clipboard_.set(text);
        else
            ownClipboard_ = text;
    }
    // Text entry for a field that takes typing: the platform's text events (and a phone's
    // keyboard, over a field of the platform's own that starts with `text`) on while a field
    // wants them, off after.
    using TextEntry = std::function<void(bool on, const std::string& text)>;
    static void set_textEntry(TextEntry entry) { textEntry_ = std::move(entry); }
    static void SetTextEntry(bool on, const std::string& text = {})
    {
        if (textEntry_)
            textEntry_(on, text);
    }

    // The platform's Back, where it has one of its own (a browser's): a level is a step of the
    // page's history, so Back during one is the game's to take. The platform installs it.
    struct History {
        // Called as the game enters a level (true) and leaves it by its own buttons (false).
        std::function<void(bool inLevel)> setInLevel;
        // Whether Back was pressed during a level since the last call; clears it.
        std::function<bool()> takeBack;
    };
    static void set_history(History history) { history_ = std::move(history); }
    static void SetInLevel(bool inLevel)
    {
        if (history_.setInLevel)
            history_.setInLevel(inLevel);
    }
    static bool TakeBack() { return history_.takeBack && history_.takeBack(); }

    // Where the platform's own text box takes the typing (a page's), a paste goes into it, as
    // the browser's clipboard gives it when it will; false where the platform has none.
    static void set_fieldPaster(std::function<void()> paster) { fieldPaster_ = std::move(paster); }
    static bool PasteIntoField()
    {
        if (!fieldPaster_)
            return false;
        fieldPaster_();
        return true;
    }

    // How long the platform's own boot screen has been on screen so far, in seconds (a page
    // shows one while its files come, so by the game's first frame its boot has partly been
    // watched); 0 where the platform has none. The platform installs the clock.
    static double bootScreenSeconds() { return bootScreenClock_ ? bootScreenClock_() : 0; }
    static void set_bootScreenClock(std::function<double()> clock) { bootScreenClock_ = std::move(clock); }

private:
    static inline LinkCopier linkCopier_;
    static inline Clipboard clipboard_;
    static inline History history_;
    static inline std::function<void()> fieldPaster_;
    static inline std::string ownClipboard_;
    static inline TextEntry textEntry_;
    static inline std::function<double()> bootScreenClock_;
    static inline int targetFrameRate_ = -1;
    static inline bool quitRequested_ = false;
};

} // namespace engine
