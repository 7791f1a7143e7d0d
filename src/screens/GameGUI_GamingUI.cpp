/*
 * Mirrors the running play on screen and passes presses on to it. Update pulls the level, the
 * play's data and the hint cost from the GameController each frame and writes them into whichever
 * widgets are set, so nothing about the play is kept here. Undo and hint go straight to the
 * controller, while pause swaps this display for the pause screen, whose play button brings it
 * back.
 */
#include "screens/GameGUI_GamingUI.h"

#include "play/GameController.h"
#include "play/LevelMaker.h"
#include "screens/GameGUI_PuaseUI.h"
#include "toolkit/Vesk_GameTool.h"

#include <string>

void GameGUI_GamingUI::Start()
{
    if (puaseButton)
        puaseButton->SetNewListener(this, &GameGUI_GamingUI::puaseButton_OnClick);
    if (undoButton)
        undoButton->SetNewListener(this, &GameGUI_GamingUI::undoButton_OnClick);
    if (hintButton)
        hintButton->SetNewListener(this, &GameGUI_GamingUI::hintButton_OnClick);
}

void GameGUI_GamingUI::Update()
{
    GameController* controller = GameController::instance();
    // Without a controller or a level the texts and stars stay as they were.
    if (!controller || !controller->gameLevel)
        return;
    const GamingData& data = controller->gamingData();
    if (levelText)
        levelText->set_text(LevelMaker::TitleOf(*controller->gameLevel));
    const HintCost& cost = controller->hintCost();
    if (hintNotice)
        hintNotice->SetActive(cost.any() && !controller->shownHint());
    if (hintNoticeText && cost.any())
        hintNoticeText->set_text(cost.SummaryText());
    // A cap of 2 puts out entry 2 alone, a cap of 3 none. Update only puts stars out, so one that
    // went dark is not lit again here.
    for (size_t i = static_cast<size_t>(cost.StarCap()); i < stars.size(); ++i)
        if (stars[i])
            stars[i]->SetActive(false);
    // Other level types leave both counters untouched.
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

void GameGUI_GamingUI::undoButton_OnClick(engine::GameObject* /*go*/)
{
    if (GameController* controller = GameController::instance())
        controller->Undo();
}

void GameGUI_GamingUI::hintButton_OnClick(engine::GameObject* /*go*/)
{
    if (GameController* controller = GameController::instance())
        controller->Hint();
}

void GameGUI_GamingUI::puaseButton_OnClick(engine::GameObject* /*go*/)
{
    if (GameGUI_PuaseUI* pause = GameGUI_PuaseUI::instance())
        pause->Show();
    // GameGUI_HintPanel shows a hint only while this object is active, so hiding it takes the
    // hint's sentence off the pause screen too.
    Hide();
}
