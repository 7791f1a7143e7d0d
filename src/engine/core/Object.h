// The base of scene objects and components, and references that know when their object is gone.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    // A copy is a new object: it shares no identity and is not destroyed.
    Object(const Object& other) : std::enable_shared_from_this<Object>(), name_(other.name_) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // True once the engine has destroyed the object; references to it then read as none.
    bool destroyed() const { return destroyed_; }

protected:
    std::string name_;

private:
    friend class World;
    bool destroyed_ = false;
};

// The untyped part of a reference. While an object tree is being copied, every reference
// copied along with it is recorded, so that it can be pointed into the copy afterwards.
class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& other);
    RefBase(RefBase&& other) noexcept;
    RefBase& operator=(const RefBase& other);
    RefBase& operator=(RefBase&& other) noexcept;
    ~RefBase();

    Object* get_object() const
    {
        Object* o = raw_;
        if (!o || target_.expired() || o->destroyed())
            return nullptr;
        return o;
    }

protected:
    explicit RefBase(Object* o);
    void reset(Object* o);

private:
    friend class CloneContext;
    void Track();
    void Untrack();

    std::weak_ptr<Object> target_;
    Object* raw_ = nullptr;
};

// A reference to a scene object or component that compares equal to none once the object
// is destroyed. It never keeps the object alive.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : RefBase(other.get())
    {
    }

    T* get() const { return static_cast<T*>(get_object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    Ref& operator=(T* object)
    {
        reset(object);
        return *this;
    }
    Ref& operator=(std::nullptr_t)
    {
        reset(nullptr);
        return *this;
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
};

} // namespace engine
