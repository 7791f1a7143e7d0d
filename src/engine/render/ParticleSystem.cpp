/*
 * Runs a particle emitter and hands its live particles to the draw list as camera-facing quads.
 * Enabled systems stand in a shared list for the drawing code. Each update ages and moves the
 * particles, removes the expired ones and only then emits, so new particles are first drawn at the
 * origin with age 0.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A round soft dot for particles without a sprite.
const Texture& SoftDot()
{
    static const Texture dot = [] {
        Texture t(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const float dx = (x + 0.5f - 8) / 8, dy = (y + 0.5f - 8) / 8;
                // Alpha falls linearly from the centre: about 0.91 at the four middle pixels, and
                // 0 in the corners, whose distance of 1.33 is clamped.
                const float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                t.SetPixel(x, y, {1, 1, 1, a});
            }
        return t;
    }();
    return dot;
}
} // namespace

// Its own sequence, so that effects never move the game's shared random draws.
float ParticleSystem::NextRandom()
{
    seed_ = seed_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake()
{
    // Mixing in the object's address gives emitters different sequences; without it, all would
    // start from the same seed and spray alike.
    seed_ ^= static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this) >> 4);
    if (playOnAwake_)
        Play();
}

void ParticleSystem::OnEnable()
{
    // A second entry would make the drawing code meet this system twice.
    if (std::find(registered_.begin(), registered_.end(), this) == registered_.end())
        registered_.push_back(this);
}

void ParticleSystem::OnDisable() { std::erase(registered_, this); }

void ParticleSystem::Play()
{
    playing_ = true;
    // Restarts the cycle's clock but leaves live particles and the emission remainder alone.
    playTime_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int count)
{
    const Transform* t = transform();
    const Vector3 origin = t ? t->position() : Vector3{};
    const Quaternion rotation = t ? t->rotation() : Quaternion{};
    // Particles beyond the maximum are dropped, not postponed; a count of zero or less emits
    // nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) {
        const float tilt = coneAngle_ * NextRandom(), turn = 360 * NextRandom();
        // The order matters: tilt away from up, turn about the up axis, then apply the object's
        // rotation.
        const Vector3 dir = rotation * (Quaternion::Euler(0, turn, 0) * (Quaternion::Euler(tilt, 0, 0) * Vector3::up()));
        particles_.push_back({origin, dir * startSpeed_, startColor_, 0, startLifetime_, startSize_});
    }
}

void ParticleSystem::Update()
{
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += Vector3{0, -9.81f * gravityModifier_ * dt, 0};
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Tested after the movement above, so particles already in flight go on after Stop.
    if (!playing_)
        return;
    playTime_ += dt;
    if (!loop_ && playTime_ > duration_) {
        playing_ = false;
        return;
    }
    // Carries fractions of a particle between frames: at 10 per second and 0.016 s a frame adds
    // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += rateOverTime_ * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::CollectGeometry(DrawList& list) const
{
    if (particles_.empty())
        return;
    const Texture* texture = sprite_ && sprite_->texture() ? sprite_->texture().get() : &SoftDot();
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (sprite_ && sprite_->texture()) {
        const Rect r = sprite_->rect();
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        // The sprite's rect counts from the bottom, v from the top: y 16 and height 16 in a
        // texture 64 high give v0 = 0.5 and v1 = 0.75.
        u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = 1 - (r.y + r.height) / th, v1 = 1 - r.y / th;
    }
    DrawState state;
    state.texture = texture;
    list.BeginItem(sortingOrder_, list.SortDepth(transform() ? transform()->position() : Vector3{}), state);
    for (const Particle& p : particles_) {
        // Only the centre is transformed; the corners are offset in view space, which keeps the
        // quad facing the camera.
        const Vector3 c = list.view().ToView(p.position);
        const float h = p.size * 0.5f;
        Color color = p.color;
        color.a *= 1 - p.age / p.lifetime;
        list.AddQuad({c + Vector3{-h, -h, 0}, u0, v1, color}, {c + Vector3{-h, h, 0}, u0, v0, color},
                     {c + Vector3{h, h, 0}, u1, v0, color}, {c + Vector3{h, -h, 0}, u1, v1, color});
    }
}

} // namespace engine
