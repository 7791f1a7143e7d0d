#include "engine/render/FramePainter.h"

#include "engine/render/DrawList.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/ImagePass.h"

namespace engine {

void FramePainter::DrawQuad(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const RenderVertex& d,
                            const DrawState& state)
{
    const RenderVertex corners[4] = {a, b, c, d};
    static constexpr std::uint32_t kFan[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(corners, kFan, 6, state);
}

SoftwarePainter::SoftwarePainter(FrameBuffer& frame) : frame_(frame), raster_(frame) {}

int SoftwarePainter::width() const { return frame_.width(); }
int SoftwarePainter::height() const { return frame_.height(); }
void SoftwarePainter::Clear(Color c) { frame_.Clear(c); }
void SoftwarePainter::DrawItems(DrawList& list, std::optional<Color> background) { list.Draw(frame_, background); }
void SoftwarePainter::Pass(const ImagePass& pass) { pass.ApplyTo(frame_); }

} // namespace engine
