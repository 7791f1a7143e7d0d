// The play screens' switchboard: shows and hides the heads-up display and the
// level-complete screen as the play's status changes.
#pragma once

#include "play/GameController.h"

#include "engine/Component.h"

class GameGUI_Controller : public engine::Behaviour {
public:
    // Subscribes to the play's status and hides every screen.
    void Start() override;
    void OnGameStatusChange(GameController::GameStatus changeStatus);
};
