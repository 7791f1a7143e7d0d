#include "screens/GameGUI_GamingUI.h"

#include "play/GameController.h"
#include "screens/GameGUI_PuaseUI.h"
#include "toolkit/Vesk_GameTool.h"

#include <string>

void GameGUI_GamingUI::Start()
{
    if (puaseButton)
        puaseButton->SetNewListener(this, &GameGUI_GamingUI::puaseButton_OnClick);
}

void GameGUI_GamingUI::Update()
{
    GameController* controller = GameController::instance();
    if (!controller || !controller->gameLevel)
        return;
    const GamingData& data = controller->gamingData();
    if (controller->gameLevel->levelType == GameLevel::LevelType::GetAllCrystal) {
        if (targetText)
            targetText->set_text(std::to_string(data.getCrystal()) + "/" + std::to_string(data.crystalCount()));
        if (linkText)
            linkText->set_text(std::to_string(data.completeLine()) + "/" + std::to_string(data.targetPoints.size()));
    }
    if (timeText)
        timeText->set_text(Vesk_GameTool::TimeString(data.gameTime(), 3));
    const float time = static_cast<float>(data.gameTime());
    if (time > static_cast<float>(GameController::star2Time)) {
        if (stars[1])
            stars[1]->SetActive(false);
    } else if (time > static_cast<float>(GameController::star3Time)) {
        if (stars[2])
            stars[2]->SetActive(false);
    }
}

void GameGUI_GamingUI::puaseButton_OnClick(engine::GameObject* /*go*/)
{
    if (GameGUI_PuaseUI* pause = GameGUI_PuaseUI::instance())
        pause->Show();
    Hide();
}
