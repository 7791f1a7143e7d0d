// The frame-rate label: measures frames per second of fixed-step time and draws the rate as
// an immediate-mode label near the top of the screen.
#pragma once

#include "effects/XGUIAbstract.h"

#include <string>

class XGUI : public XGUIAbstract {
public:
    XGUI() = delete;

    static void xLabelFPS() { xLabelFPS(1); }
    // Re-measures when at least `interval` seconds have gathered, then draws the label.
    static void xLabelFPS(float interval);

    static void Reset();

protected:
    // The measurement step; the last rate as text ("0" before the first measurement).
    static std::string calculateFPS();

    // The interval last passed to xLabelFPS.
    static inline float _interval = 0;
};
