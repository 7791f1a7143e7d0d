/*
 * Reads width and height from painter_ at each call, caching neither.
 */
#include "engine/RenderTexture.h"

#include "engine/FramePainter.h"

namespace engine {

int RenderTexture::width() const { return painter_->width(); }
int RenderTexture::height() const { return painter_->height(); }

} // namespace engine
