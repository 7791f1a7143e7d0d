/*
 * Gives the scene manager each scene's name with its builder function; their order here sets the
 * indices.
 */
#include "content/Scenes.h"

#include "content/BootScene.h"
#include "content/GameScene.h"
#include "content/LevelsScene.h"

#include "engine/core/SceneManager.h"

void RegisterScenes()
{
    engine::SceneManager::SetBuildList({
        {"Boot", BuildBootScene},
        {"Levels", BuildLevelsScene},
        {"Game", BuildGameScene},
    });
}
