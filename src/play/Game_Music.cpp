#include "play/Game_Music.h"

#include "audio/AudionManger.h"

// Hands the theme, if there is one, to AudionManger.
void Game_Music::Start()
{
    if (theme)
        AudionManger::Play(theme, true, false);
}
