#include "engine/RenderTexture.h"

#include "engine/FrameBuffer.h"

namespace engine {

int RenderTexture::width() const { return target_->width(); }
int RenderTexture::height() const { return target_->height(); }

} // namespace engine
