// A small emitter of sprites: particles leave the object's origin upwards in a cone, fly
// straight (with gravity), and fade out over their lifetime. Drawn facing the camera.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class DrawList;
class Sprite;

class ParticleSystem : public Behaviour {
public:
    // The colour of newly emitted particles (a single colour).
    Color startColor() const { return startColor_; }
    void set_startColor(Color c) { startColor_ = c; }
    void set_startLifetime(float s) { startLifetime_ = s; }
    void set_startSpeed(float s) { startSpeed_ = s; }
    void set_startSize(float s) { startSize_ = s; }
    void set_rateOverTime(float r) { rateOverTime_ = r; }
    void set_coneAngle(float a) { coneAngle_ = a; }
    void set_gravityModifier(float g) { gravityModifier_ = g; }
    bool loop() const { return loop_; }
    void set_loop(bool l) { loop_ = l; }
    // Seconds of emission of one cycle.
    float duration() const { return duration_; }
    void set_playOnAwake(bool p) { playOnAwake_ = p; }
    // None draws soft white squares.
    std::shared_ptr<Sprite> sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int o) { sortingOrder_ = o; }

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    void Emit(int count);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The drawing code's side.
    static const std::vector<ParticleSystem*>& registered() { return registered_; }
    void CollectGeometry(DrawList& list) const;

private:
    struct Particle {
        Vector3 position, velocity;
        Color color;
        float age = 0, lifetime = 1, size = 1;
    };
    float NextRandom();

    Color startColor_ = Color::white();
    float startLifetime_ = 1;
    float startSpeed_ = 2;
    float startSize_ = 0.2f;
    float rateOverTime_ = 10;
    int maxParticles_ = 100;
    float coneAngle_ = 25;
    float gravityModifier_ = 0;
    bool loop_ = true;
    float duration_ = 1;
    bool playOnAwake_ = true;
    std::shared_ptr<Sprite> sprite_;
    int sortingOrder_ = 0;

    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
    std::uint32_t seed_ = 12345;
    std::vector<Particle> particles_;

    static inline std::vector<ParticleSystem*> registered_;
};

} // namespace engine
