/*
 * Lets the player pick a board size and a difficulty and starts an endless level from them. Each
 * choice button stores its own index in a static member, then ShowChoice recolours both rows from
 * those members, so the pictures hold no state of their own. Start paints the kept choice before
 * it hides the panel, and Play turns the two indexes into table entries for LevelMaker.
 */
#include "screens/LevelUI_EndlessChooser.h"

#include "effects/SaveNotice.h"
#include "play/LevelMaker.h"

namespace {

const engine::Color kChosen{0.98f, 0.70f, 0.25f, 1};
const engine::Color kNotChosen{0.30f, 0.28f, 0.62f, 1};

void ShowChosen(const std::vector<engine::Ref<engine::Image>>& looks, int chosen)
{
    for (size_t i = 0; i < looks.size(); ++i)
        if (looks[i])
            looks[i]->set_color(static_cast<int>(i) == chosen ? kChosen : kNotChosen);
}

} // namespace

void LevelUI_EndlessChooser::Start()
{
    if (openButton)
        openButton->SetNewListener(this, &LevelUI_EndlessChooser::openButton_OnClick);
    if (closeButton)
        closeButton->SetNewListener(this, &LevelUI_EndlessChooser::closeButton_OnClick);
    if (playButton)
        playButton->SetNewListener(this, &LevelUI_EndlessChooser::playButton_OnClick);
    // The listeners hold a Ref and test it before repainting; the choice is static and is stored
    // either way.
    const engine::Ref<LevelUI_EndlessChooser> self(this);
    for (size_t i = 0; i < boardButtons.size(); ++i)
        if (boardButtons[i])
            boardButtons[i]->SetNewListener([self, i](engine::GameObject*) {
                chosenBoard = static_cast<int>(i);
                if (self)
                    self->ShowChoice();
            });
    for (size_t i = 0; i < difficultyButtons.size(); ++i)
        if (difficultyButtons[i])
            difficultyButtons[i]->SetNewListener([self, i](engine::GameObject*) {
                chosenDifficulty = static_cast<int>(i);
                if (self)
                    self->ShowChoice();
            });
    ShowChoice();
    if (chooserUI)
        chooserUI->SetActive(false);
}

void LevelUI_EndlessChooser::ShowChoice()
{
    ShowChosen(boardLooks, chosenBoard);
    ShowChosen(difficultyLooks, chosenDifficulty);
}

void LevelUI_EndlessChooser::openButton_OnClick(engine::GameObject*)
{
    if (chooserUI)
        chooserUI->SetActive(true);
}

void LevelUI_EndlessChooser::closeButton_OnClick(engine::GameObject*)
{
    if (chooserUI)
        chooserUI->SetActive(false);
}

void LevelUI_EndlessChooser::playButton_OnClick(engine::GameObject*)
{
    // Both indexes must lie inside their tables, so the scene may wire no more board buttons than
    // kBoards has entries and no more than three difficulty buttons.
    const Board& board = kBoards[static_cast<size_t>(chosenBoard)];
    SaveNotice::Tell(
        LevelMaker::BeginEndless(board.width, board.height, kDifficulties[static_cast<size_t>(chosenDifficulty)]));
    if (chooserUI)
        chooserUI->SetActive(false);
}
