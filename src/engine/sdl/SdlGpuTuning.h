// The GPU drawing's tuning, in one place: how textures share pages, how long they are kept,
// how far a repeating texture is cut.
#pragma once

#include <cstddef>

namespace engine::gpu_tuning {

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
