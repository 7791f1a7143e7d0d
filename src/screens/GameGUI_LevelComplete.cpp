/*
 * Presents the result of a finished play and leads on from it. Show darkens the stars, fills the
 * texts from the controller, then starts ShowStar, which lights the earned stars over time and
 * sets _starsShown at its end. The buttons leave through SceneGate or LevelMaker, and what differs
 * between next and restart is whether the controller's assetGameLevel is changed before the scene
 * loads.
 */
#include "screens/GameGUI_LevelComplete.h"

#include "audio/AudionManger.h"
#include "play/GameController.h"
#include "effects/SaveNotice.h"
#include "play/LevelMaker.h"
#include "play/SceneGate.h"
#include "screens/GameGUI_PuaseUI.h"
#include "toolkit/Vesk_GameTool.h"
#include "toolkit/Vesk_ScaleTween.h"

#include "engine/core/Display.h"
#include "engine/input/Input.h"

#include <string>

void GameGUI_LevelComplete::Start()
{
    if (nextButton)
        nextButton->SetNewListener(this, &GameGUI_LevelComplete::nextButton_OnClick);
    if (homeButton)
        homeButton->SetNewListener(this, &GameGUI_LevelComplete::homeButton_OnClick);
    if (restartButton)
        restartButton->SetNewListener(this, &GameGUI_LevelComplete::restartButton_OnClick);
    if (shareButton)
        shareButton->SetNewListener(this, &GameGUI_LevelComplete::shareButton_OnClick);
}

void GameGUI_LevelComplete::Update()
{
    using engine::Input;
    using engine::KeyCode;
    // M wins when both keys go down in one frame. The key goes through the button's own click, so
    // it does what a press does, and nothing while the button can't be pressed.
    GUI_Button* button = Input::GetKeyDown(KeyCode::M) ? homeButton.get()
                         : Input::GetKeyDown(KeyCode::R) ? restartButton.get()
                                                          : nullptr;
    if (button && button->IsInteractable())
        button->OnPointerClick();
}

void GameGUI_LevelComplete::Show()
{
    Vesk_ComponentSingletonObject::Show();
    // The stars must go dark before ShowStar starts, or it would light them only to have them
    // darkened again.
    HideAllStar();
    _starsShown = false;
    if (GameController* controller = GameController::instance()) {
        const GamingData& data = controller->gamingData();
        if (timeText)
            timeText->set_text(Vesk_GameTool::TimeString(data.gameTime(), 3));
        if (targetText)
            targetText->set_text(std::to_string(data.crystalCount()));
        if (codeText && controller->gameLevel)
            codeText->set_text("Code " + LevelMaker::CodeOf(*controller->gameLevel));
        const HintCost& cost = controller->hintCost();
        if (hintNotice)
            hintNotice->SetActive(cost.any());
        // Both hint texts are filled even when no hint was taken; the notice above alone decides
        // whether they are seen.
        if (hintSummaryText)
            hintSummaryText->set_text(cost.SummaryText());
        if (hintRuleText)
            hintRuleText->set_text(cost.RuleText());
    }
    StartCoroutine(ShowStar());
    AudionManger::Play("Win");
}

void GameGUI_LevelComplete::HideAllStar()
{
    // A dark star stays active as a half-transparent black image, and LightStar turns it white.
    for (const auto& star : stars)
        if (star)
            star->set_color({0, 0, 0, 0.5f});
}

// The index must be 0 to 2, as it is not checked. An unset image is skipped, and one without a
// tween lights up without the pop.
void GameGUI_LevelComplete::LightStar(int index)
{
    engine::Image* star = stars[static_cast<size_t>(index)].get();
    if (!star)
        return;
    star->set_color(engine::Color::white());
    if (auto* pop = star->GetComponent<Vesk_ScaleTween>())
        pop->Play();
}

engine::Coroutine GameGUI_LevelComplete::ShowStar()
{
    GameController* controller = GameController::instance();
    const int starCount = controller ? controller->gamingData().starCount() : 0;
    // Two stars light entries 1 and 2, not 0 and 1.
    switch (starCount) {
    case 1:
        LightStar(0);
        co_await engine::WaitForSeconds{0.4f};
        AudionManger::Play("Star_01");
        break;
    case 2:
        LightStar(1);
        co_await engine::WaitForSeconds{0.4f};
        AudionManger::Play("Star_01");
        LightStar(2);
        co_await engine::WaitForSeconds{0.4f};
        AudionManger::Play("Star_02");
        break;
    case 3:
        LightStar(0);
        co_await engine::WaitForSeconds{0.4f};
        AudionManger::Play("Star_01");
        LightStar(1);
        co_await engine::WaitForSeconds{0.4f};
        AudionManger::Play("Star_02");
        LightStar(2);
        co_await engine::WaitForSeconds{0.4f};
        AudionManger::Play("Star_03");
        break;
    default:
        break;
    }
    _starsShown = true;
}

void GameGUI_LevelComplete::nextButton_OnClick(engine::GameObject* /*go*/)
{
    GameController* controller = GameController::instance();
    // After a made level, another of its kind, played once it is made.
    if (controller && LevelMaker::Playing(controller->gameLevel.get())) {
        // BeginNext sees to the next level itself, so no scene is loaded here; the text it returns
        // goes to the notice.
        SaveNotice::Tell(LevelMaker::BeginNext());
        return;
    }
    // The next level has to be set before the scene loads. Where there is no current level, null
    // is set.
    if (controller)
        GameController::set_assetGameLevel(controller->gameLevel ? controller->gameLevel->NextLevel() : nullptr);
    SceneGate::Load("Game");
}

void GameGUI_LevelComplete::homeButton_OnClick(engine::GameObject* /*go*/) { SceneGate::Load("Levels"); }

void GameGUI_LevelComplete::shareButton_OnClick(engine::GameObject* /*go*/) { GameGUI_PuaseUI::CopyCode(); }

void GameGUI_LevelComplete::restartButton_OnClick(engine::GameObject* /*go*/)
{
    // assetGameLevel keeps its value: the same level again.
    SceneGate::Load("Game");
}
