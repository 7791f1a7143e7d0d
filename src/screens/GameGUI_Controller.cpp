/*
 * Translates status changes, loss of sight, Back and the P key into calls on the play's screens.
 * Pausing, resuming and going home run through those screens' own button handlers, so a key and a
 * click take the same path. Each screen is looked up when needed and passed over if absent.
 */
#include "screens/GameGUI_Controller.h"

#include "screens/GameGUI_GamingUI.h"
#include "screens/GameGUI_LevelComplete.h"
#include "screens/GameGUI_PuaseUI.h"

#include "engine/core/Display.h"
#include "engine/input/Input.h"

void GameGUI_Controller::Start()
{
    // Never removed: the switchboard and the play controller go with the same scene.
    if (GameController* controller = GameController::instance())
        controller->onGameStatusChange.AddListener(
            [this](GameController::GameStatus status) { OnGameStatusChange(status); });
    // The display stays hidden until the status changes to Gaming.
    if (GameGUI_GamingUI* hud = GameGUI_GamingUI::instance())
        hud->Hide();
    if (GameGUI_LevelComplete* complete = GameGUI_LevelComplete::instance())
        complete->Hide();
    if (GameGUI_PuaseUI* pause = GameGUI_PuaseUI::instance())
        pause->Hide();
    engine::Application::SetInLevel(true);
}

void GameGUI_Controller::OnGameStatusChange(GameController::GameStatus changeStatus)
{
    switch (changeStatus) {
    case GameController::GameStatus::Gaming:
        if (GameGUI_GamingUI* hud = GameGUI_GamingUI::instance())
            hud->Show();
        break;
    case GameController::GameStatus::GameOver:
        if (GameGUI_GamingUI* hud = GameGUI_GamingUI::instance())
            hud->Hide();
        break;
    // The heads-up display is not hidden here; only GameOver does that.
    case GameController::GameStatus::LevelCompletions:
        if (GameGUI_LevelComplete* complete = GameGUI_LevelComplete::instance())
            complete->Show();
        break;
    default:
        break;
    }
}

void GameGUI_Controller::OnApplicationPause(bool paused)
{
    const GameController* controller = GameController::instance();
    GameGUI_GamingUI* hud = GameGUI_GamingUI::instance();
    // Acts only on a running play: coming back into sight, a play already paused and a status
    // other than Gaming all leave things as they are.
    if (!paused || !controller || controller->gameStatus() != GameController::GameStatus::Gaming ||
        GameController::gamePuased || !hud)
        return;
    hud->puaseButton_OnClick(nullptr);
}

void GameGUI_Controller::Update()
{
    // Back is taken before P and ends the frame's work, so both in one frame lead to the map.
    if (engine::Application::TakeBack()) {
        // The page's Back: to the map, as the pause screen's home button goes.
        if (GameGUI_PuaseUI* pause = GameGUI_PuaseUI::instance())
            pause->homeButton_OnClick(nullptr);
        return;
    }
    if (!engine::Input::GetKeyDown(engine::KeyCode::P))
        return;
    // Resuming is tried first and returns. Falling through could pause again on the same key
    // press, because the test below looks at the status and not at gamePuased.
    if (GameGUI_PuaseUI* pause = GameGUI_PuaseUI::instance(); pause && GameController::gamePuased) {
        pause->playButton_OnClick(nullptr);
        return;
    }
    const GameController* controller = GameController::instance();
    if (GameGUI_GamingUI* hud = GameGUI_GamingUI::instance();
        hud && controller && controller->gameStatus() == GameController::GameStatus::Gaming)
        hud->puaseButton_OnClick(nullptr);
}
