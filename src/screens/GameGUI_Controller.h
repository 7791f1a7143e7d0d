// The play screens' switchboard: shows and hides the heads-up display and the
// level-complete screen as the play's status changes, and the pause screen while the game
// is out of sight or on the P key.
#pragma once

#include "play/GameController.h"

#include "engine/core/Component.h"

class GameGUI_Controller : public engine::Behaviour {
public:
    // Subscribes to the play's status and hides every screen; the level is a step of the
    // page's history.
    void Start() override;
    void OnGameStatusChange(GameController::GameStatus changeStatus);
    // A hidden page (or a minimised window) pauses a play under way as the pause button does.
    // Shown again, the play stays paused on the pause screen until the player resumes it, so
    // that no time runs before the player is back.
    void OnApplicationPause(bool paused) override;
    // P pauses a play under way, as the pause button does, and resumes it. The page's Back
    // goes to the map.
    void Update() override;
};
