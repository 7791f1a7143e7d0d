// Pointing the references of a fresh copy of an object tree into the copy.
#pragma once

#include <unordered_map>

namespace engine {

class Object;
class RefBase;

// While one is alive, every reference that is copied is recorded; Resolve then points each
// one that named an object of the original at that object's copy.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* active() { return active_; }

    void Map(const Object* original, Object* copy) { copies_[original] = copy; }
    void Track(RefBase* ref) { refs_.emplace(ref, 0); }
    void Untrack(RefBase* ref) { refs_.erase(ref); }
    void Resolve();

private:
    static inline thread_local CloneContext* active_ = nullptr;
    CloneContext* outer_;
    std::unordered_map<const Object*, Object*> copies_;
    std::unordered_map<RefBase*, int> refs_;
};

} // namespace engine
