// A picture that a camera draws into and a post-processing pass reads and writes.
#pragma once

namespace engine {

class FramePainter;

class RenderTexture {
public:
    explicit RenderTexture(FramePainter& painter) : painter_(&painter) {}
    int width() const;
    int height() const;
    FramePainter& painter() const { return *painter_; }

private:
    FramePainter* painter_;
};

} // namespace engine
