/*
 * Asks the audio manager for the theme once, at start.
 */
#include "screens/LevelUI_Music.h"

#include "audio/AudionManger.h"

#include "engine/audio/AudioClip.h"

void LevelUI_Music::Start()
{
    if (theme)
        AudionManger::Play(theme, true, false, 0);
}
