// The game's pictures, grouped by the scene that shows them; Art's table names them.
#pragma once

#include "content/ArtKit.h"

namespace pictures {

// The play: the board, the game's icon, the item icons.
artkit::Compositor Crystal();
artkit::Compositor AppIcon();
// The icon at `scale` pixels per unit; `fullBleed` for launchers that cut it to their own shape.
artkit::Compositor AppIconAt(float scale, bool fullBleed);
artkit::Compositor Cell();
artkit::Compositor Highlight();
artkit::Compositor Dot();
artkit::Compositor Pulse();
artkit::Compositor Connector();
artkit::Compositor Exclamation();
artkit::Compositor Glow();
artkit::Compositor Token();
artkit::Compositor TokenFlash();
artkit::Compositor IconRuby();
artkit::Compositor IconSapphire();
artkit::Compositor IconEmerald();
artkit::Compositor IconTopaz();
artkit::Compositor IconAmethyst();
artkit::Compositor IconAmber();
artkit::Compositor IconTurquoise();
artkit::Compositor IconRoseQuartz();
artkit::Compositor IconPearl();
artkit::Compositor IconOnyx();
artkit::Compositor IconPeridot();
artkit::Compositor IconGarnet();
artkit::Compositor IconLapis();
artkit::Compositor IconJade();
artkit::Compositor IconSpinel();
artkit::Compositor IconBronze();
artkit::Compositor IconMoonstone();

// The level map.
artkit::Compositor LevelDisc();
artkit::Compositor LevelLock();
artkit::Compositor StarOn();
artkit::Compositor StarOff();
artkit::Compositor Marker();
artkit::Compositor Cloud();
artkit::Compositor PathDot();
artkit::Compositor Sparkle();

// The interface.
artkit::Compositor Button();
artkit::Compositor ButtonRound();
artkit::Compositor Panel();
artkit::Compositor IconPause();
artkit::Compositor IconHome();
artkit::Compositor IconRestart();
artkit::Compositor IconNext();
artkit::Compositor IconMusic();
artkit::Compositor IconMusicOff();
artkit::Compositor IconSound();
artkit::Compositor IconSoundOff();
artkit::Compositor IconSettings();
artkit::Compositor IconClose();
artkit::Compositor IconRotate(bool left);
artkit::Compositor IconUndo();
artkit::Compositor IconHint();
artkit::Compositor Hand();
artkit::Compositor StarBig();
artkit::Compositor Curtain();
artkit::Compositor White();
artkit::Compositor Fade();
artkit::Compositor UnknownSquare();

} // namespace pictures
