// The chooser of endless play on the map: a board size and a difficulty, then Play makes a
// level of that kind.
#pragma once

#include "generator/LevelMaking.h"
#include "toolkit/GUI_Button.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <array>
#include <vector>

class LevelUI_EndlessChooser : public engine::Behaviour {
public:
    using Board = LevelMaking::Board;
    static constexpr auto kBoards = LevelMaking::kEndlessBoards;
    static constexpr std::array<LevelMaking::Difficulty, 3> kDifficulties = {
        LevelMaking::Difficulty::Easy, LevelMaking::Difficulty::Medium, LevelMaking::Difficulty::Hard};

    // A new player's first choice: 6 × 6 easy.
    static constexpr int kGentleBoard = 0;
    static constexpr int kGentleDifficulty = 0;
    // The last choice, kept in the store ("6x6", "easy").
    static inline int chosenBoard = kGentleBoard;
    static inline int chosenDifficulty = kGentleDifficulty;
    static constexpr const char* kBoardKey = "Endless:Board";
    static constexpr const char* kDifficultyKey = "Endless:Difficulty";
    // Reads the stored choice; without one, or with one the chooser does not offer, the gentle one.
    static void ReadChoice();

    engine::Ref<GUI_Button> openButton;
    engine::Ref<GUI_Button> closeButton;
    engine::Ref<GUI_Button> playButton;
    engine::Ref<engine::GameObject> chooserUI;
    // One button per entry of kBoards and of kDifficulties, and the image that shows it chosen.
    std::vector<engine::Ref<GUI_Button>> boardButtons;
    std::vector<engine::Ref<engine::Image>> boardLooks;
    std::vector<engine::Ref<GUI_Button>> difficultyButtons;
    std::vector<engine::Ref<engine::Image>> difficultyLooks;

    void Start() override;
    void ShowChoice();
    // Takes the choice, keeps it in the store and shows it.
    void Choose(int board, int difficulty);

    void openButton_OnClick(engine::GameObject* go);
    void closeButton_OnClick(engine::GameObject* go);
    void playButton_OnClick(engine::GameObject* go);
};
