// A picture that a camera draws into and a post-processing pass reads and writes.
#pragma once

namespace engine {

class FrameBuffer;

class RenderTexture {
public:
    explicit RenderTexture(FrameBuffer& target) : target_(&target) {}
    int width() const;
    int height() const;
    FrameBuffer& target() const { return *target_; }

private:
    FrameBuffer* target_;
};

} // namespace engine
