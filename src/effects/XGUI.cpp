/*
 * Divides the frames counted since the last measurement by the fixed-step time gathered; until
 * enough time has gathered again, the last rate is redrawn.
 */
#include "effects/XGUI.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/GUI.h"

#include <iomanip>
#include <locale>
#include <sstream>

void XGUI::xLabelFPS(float interval)
{
    _interval = interval;
    engine::GUI::Label(engine::Rect(200, 0, 100, 50), calculateFPS());
}

std::string XGUI::calculateFPS()
{
    if (timePassed() >= _interval) {
        const long frames = engine::Time::frameCount();
        // For example, 180 frames in 3 gathered seconds give 60.
        framesPerSecond = static_cast<float>(frames - framesPassed) / timePassed();
        framesPassed = static_cast<int>(frames);
        // Restarts together with framesPassed, so that the next rate covers only its own window.
        set_timePassed(0);
    }
    std::ostringstream text;
    text.imbue(std::locale());
    text << std::setprecision(7) << framesPerSecond;
    return text.str();
}

void XGUI::Reset()
{
    XGUIAbstract::Reset();
    _interval = 0;
}
