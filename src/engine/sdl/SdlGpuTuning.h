// The GPU drawing's tuning, in one place: where a frame goes through a frame texture, how
// textures share pages, how long they are kept, how far a repeating texture is cut.
#pragma once

#include <cstddef>

namespace engine::gpu_tuning {

// A frame is drawn straight into a window up to this many times its own size across and down
// (the renderer scales it there): for phones just past the resolution cap, 1082 to 1290 pixels
// across a 1080-wide frame, drawing the window's few more pixels costs less than a frame
// texture's copy of the whole window. In a larger window the frame's pixels are far fewer than
// the window's, and it goes through a frame texture shown scaled.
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
