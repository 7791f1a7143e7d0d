// The play scene's templates, as an editor would author them: the cell, the token and the
// line that the play controller and the line controller copy.
#pragma once

namespace engine {
class GameObject;
class LineRenderer;
}
class Game_LatticeGUI;
class Game_ItemGUI;

// Draw order of the board's layers, bottom first (the board is flat, so layers decide).
namespace BoardLayer {
constexpr int Ground = 0, Connector = 1, Dot = 2, CrystalGlow = 3, Crystal = 4, Line = 5, Highlight = 6,
              Pulse = 7, TokenGlow = 8, TokenFlash = 9, TokenBase = 10, TokenIcon = 11, Hint = 12, Effect = 20;
}

// The cell template: ground tile, connectors, dot, crystal in its glow, highlight, pulse (with
// its scale and alpha tweens), glow of a token being joined, hint mark and a collider.
Game_LatticeGUI* BuildLatticeTemplate();
// The token template: a coloured halo, a bevelled disc and the item's icon.
Game_ItemGUI* BuildItemTemplate();
// The template line under `lineRoot`: drawn in the line root's frame, slightly above the cells.
engine::LineRenderer* BuildLineTemplate(engine::GameObject* lineRoot);
