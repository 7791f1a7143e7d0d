/*
 * Exempts its whole object, not just this component, from scene unloading.
 */
#include "audio/BGAudio.h"

#include "engine/core/GameObject.h"

void BGAudio::Awake() { engine::DontDestroyOnLoad(gameObject()); }
