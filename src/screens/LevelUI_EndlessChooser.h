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

    // The last choice, kept while the game runs.
    static inline int chosenBoard = 3;
    static inline int chosenDifficulty = 1;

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

    void openButton_OnClick(engine::GameObject* go);
    void closeButton_OnClick(engine::GameObject* go);
    void playButton_OnClick(engine::GameObject* go);
};
