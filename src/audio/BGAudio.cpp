#include "audio/BGAudio.h"

#include "engine/GameObject.h"

void BGAudio::Awake() { engine::DontDestroyOnLoad(gameObject()); }
