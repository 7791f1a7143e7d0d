/*
 * Reports the picture's size by asking the painter it wraps.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/FramePainter.h"

namespace engine {

int RenderTexture::width() const { return painter_->width(); }
int RenderTexture::height() const { return painter_->height(); }

} // namespace engine
