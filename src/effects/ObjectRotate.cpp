/*
 * With the default values, a frame of 1/60 s turns the object by 1 degree about its y axis.
 */
#include "effects/ObjectRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

void ObjectRotate::Update() { transform()->Rotate(dir * (Time::deltaTime() * speed), Space::Self); }
