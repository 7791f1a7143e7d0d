/*
 * Starts a state with its clip's wrap mode, or Once without a clip.
 */
#include "engine/anim/AnimationState.h"

namespace engine {

// The wrap mode is read from the member clip_, which is declared and so set before it; the
// parameter has been moved from.
AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)), wrapMode_(clip_ ? clip_->wrapMode() : WrapMode::Once)
{
}

} // namespace engine
