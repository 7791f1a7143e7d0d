#include "effects/ObjectRotate.h"

#include "engine/Time.h"
#include "engine/Transform.h"

using namespace engine;

void ObjectRotate::Update() { transform()->Rotate(dir * (Time::deltaTime() * speed), Space::Self); }
