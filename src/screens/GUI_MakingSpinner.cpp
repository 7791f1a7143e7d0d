#include "screens/GUI_MakingSpinner.h"

#include "effects/SaveNotice.h"
#include "play/LevelMaker.h"

#include "engine/core/Time.h"

#include <cmath>

void GUI_MakingSpinner::Start()
{
    if (cancelButton)
        cancelButton->SetNewListener(this, &GUI_MakingSpinner::cancelButton_OnClick);
    if (spinnerUI)
        spinnerUI->SetActive(LevelMaker::busy());
}

void GUI_MakingSpinner::Update()
{
    SaveNotice::Tell(LevelMaker::TakeFailure());
    const bool busy = LevelMaker::busy();
    if (spinnerUI && spinnerUI->activeSelf() != busy)
        spinnerUI->SetActive(busy);
    if (!busy)
        return;
    if (label)
        label->set_text("Making a " + LevelMaker::busyText() + " level");
    // The real clock: the spinner turns while the game's time stands still too.
    const float turn = std::fmod(engine::Time::unscaledTime(), 1.0f);
    const auto n = static_cast<float>(dots.size());
    for (size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i])
            continue;
        // How far behind the bright dot this one is, from 0 to 1.
        const float behind = std::fmod(turn * n - static_cast<float>(i) + n, n) / n;
        dots[i]->set_color({1, 0.92f, 0.6f, 1 - 0.85f * behind});
    }
}

void GUI_MakingSpinner::cancelButton_OnClick(engine::GameObject*) { LevelMaker::Cancel(); }
