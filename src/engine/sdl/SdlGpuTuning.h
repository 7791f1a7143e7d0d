// The GPU drawing's tuning, in one place: where a frame goes through a frame texture, how
// textures share pages, how long they are kept, how far a repeating texture is cut.
#pragma once

#include <cstddef>

namespace engine::gpu_tuning {

// A frame is drawn straight into a window up to this many times its own size across and down
// (the renderer scales it there); in a larger window the frame's pixels cost less than the
// window's, and it goes through a frame texture shown scaled. Drawn over about 2.5 times (the
// play's layers and the vignette), a window 1.25 times the frame's size has 1.56 times its
// pixels to fill, about what the texture's fill and copy of the window cost.
constexpr float kMostStraightScale = 1.25f;

// Small textures drawn frame after frame share pages of one texture, so that the items between
// them draw at once; a page holds them with a border of their edge texels, as the GPU clamps at
// a texture's edge.
constexpr int kPageSize = 1024;
constexpr size_t kMostPages = 4;
constexpr int kMostShared = 256;   // the largest side of a texture on a page
constexpr long kSettleFrames = 30; // frames in a row a texture is drawn before it moves to a page
// Textures not drawn for two seconds (texts of a clock that has moved on) go, to be filled again
// by the next texts of their size; a few are kept as spares for that.
constexpr long kKeepFrames = 120;
constexpr size_t kMostSpare = 16;
// A texture repeated thousands of times over one triangle is left out rather than cut.
constexpr int kMostPieces = 4096;

} // namespace engine::gpu_tuning
