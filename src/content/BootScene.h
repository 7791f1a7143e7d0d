// The boot scene: the display set-up and the title, for three seconds before the map.
#pragma once

void BuildBootScene();
