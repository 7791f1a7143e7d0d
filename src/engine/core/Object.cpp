/*
 * A reference pairs a weak_ptr with the raw address. While a CloneContext is active, references
 * copied or moved with a non-null address register with it, and Resolve then repoints those whose
 * target has a copy. Contexts nest, so they must end in reverse order of creation.
 */
#include "engine/core/Object.h"

#include "engine/core/CloneContext.h"

namespace engine {

RefBase::RefBase(Object* o) { reset(o); }

RefBase::RefBase(const RefBase& other) : target_(other.target_), raw_(other.raw_) { Track(); }

RefBase::RefBase(RefBase&& other) noexcept : target_(std::move(other.target_)), raw_(other.raw_)
{
    Track();
}

RefBase& RefBase::operator=(const RefBase& other)
{
    target_ = other.target_;
    raw_ = other.raw_;
    Track();
    return *this;
}

RefBase& RefBase::operator=(RefBase&& other) noexcept
{
    target_ = std::move(other.target_);
    raw_ = other.raw_;
    Track();
    return *this;
}

// Leaving the active context's record keeps Resolve from following a pointer to a destroyed
// reference.
RefBase::~RefBase() { Untrack(); }

void RefBase::reset(Object* o)
{
    raw_ = o;
    target_ = o ? o->weak_from_this() : std::weak_ptr<Object>{};
}

void RefBase::Track()
{
    if (CloneContext* c = CloneContext::active(); c && raw_)
        c->Track(this);
}

void RefBase::Untrack()
{
    if (CloneContext* c = CloneContext::active())
        c->Untrack(this);
}

CloneContext::CloneContext() : outer_(active_) { active_ = this; }

CloneContext::~CloneContext() { active_ = outer_; }

void CloneContext::Resolve()
{
    for (auto& [ref, unused] : refs_) {
        auto it = copies_.find(ref->raw_);
        // Targets without a copy stay as they are.
        if (it != copies_.end())
            ref->reset(it->second);
    }
    refs_.clear();
}

} // namespace engine
