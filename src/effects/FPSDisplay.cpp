#include "effects/FPSDisplay.h"

#include "effects/XGUI.h"
#include "engine/core/GameObject.h"

void FPSDisplay::Awake() { engine::DontDestroyOnLoad(gameObject()); }

// By the setter's rule any non-zero assignment adds one fixed step.
void FPSDisplay::FixedUpdate() { XGUIAbstract::set_timePassed(XGUIAbstract::timePassed() + 1); }

void FPSDisplay::OnGUI() { XGUI::xLabelFPS(kInterval); }
