// Scene objects: a name, an activation switch, a transform, components and children.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Transform;

class GameObject : public Object {
public:
    // A new active object in the running scene, under `parent` or at the top.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A template outside the scene: it never wakes and is only there to be copied
    // with Instantiate. It goes with the scene that made it.
    static GameObject* CreatePrefab(std::string name);

    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const
    {
        if (destroyed())
            return false;
        // Every change of the tree that can alter the answer counts as a new version.
        if (activeAt_ != World::treeVersion())
            WorkOutActive();
        return activeInTree_;
    }
    void SetActive(bool active);
    bool isPrefab() const { return prefab_; }

    // Adds a new component; on an active object in the scene it wakes and enables at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(std::is_copy_constructible_v<T>, "components are copied by Instantiate");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), &CloneAs<T>, Component::HooksOf<T>());
        return raw;
    }

    // The first component of kind T on this object, or none.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : components_) {
            Component* raw = c.get();
            if (raw->destroyed())
                continue;
            // The exact kind is the common case and far cheaper to test than a cast; for a
            // final kind it is the only case.
            if (typeid(*raw) == typeid(T))
                return static_cast<T*>(raw);
            if constexpr (!std::is_final_v<T>)
                if (auto* t = dynamic_cast<T*>(raw))
                    return t;
        }
        return nullptr;
    }
    // The first component of kind T on this object or below it, depth first; inactive
    // objects are passed over unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy() && !prefab_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // The child of that name, or a descendant by a '/'-separated path; none if absent.
    GameObject* Find(std::string_view path) const;
    // Moves this object under `parent` (none: to the top of its scene).
    void SetParent(GameObject* parent);
    // The index of this object among its siblings.
    int GetSiblingIndex() const;
    void SetAsFirstSibling();
    void SetAsLastSibling();

    explicit GameObject(std::string name); // use Create or CreatePrefab

private:
    friend class World;
    friend GameObject* Instantiate(const GameObject* original, GameObject* parent);
    friend void DontDestroyOnLoad(GameObject* object);
    template <class T>
    static std::shared_ptr<Component> CloneAs(const Component& c)
    {
        return std::make_shared<T>(static_cast<const T&>(c));
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy() && !prefab_)
            return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed())
                found.push_back(t);
        for (const auto& child : children_)
            child->CollectInChildren(found, includeInactive);
    }
    void Attach(std::shared_ptr<Component> component, Component::Cloner cloner, std::uint8_t hooks);
    std::vector<std::shared_ptr<GameObject>>& SiblingList() const;
    void WorkOutActive() const;

    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<GameObject>> children_;
    bool activeSelf_ = true;
    bool prefab_ = false;
    bool inScene_ = false;    // part of the running scene (not a template, not yet built)
    bool survives_ = false;   // marked to survive scene loads (on top-level objects)
    bool destroyQueued_ = false;
    // activeInHierarchy's walk up the parents, as of a version of the object tree.
    mutable std::uint64_t activeAt_ = 0;
    mutable bool activeInTree_ = false;
};

// An independent deep copy of `original` under `parent`; references inside the original
// point inside the copy, references outside stay as they are.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
// The same, given a component of the template: returns the matching component of the copy.
template <class T>
T* Instantiate(const T* original, GameObject* parent = nullptr)
{
    GameObject* copy = Instantiate(original->gameObject(), parent);
    const auto& from = original->gameObject()->components();
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i].get() == original)
            return static_cast<T*>(copy->components()[i].get());
    return nullptr;
}
// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(Object* object);
// Keeps a top-level object (and everything under it) when another scene is loaded.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const
{
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren() const
{
    return gameObject_ ? gameObject_->GetComponentInChildren<T>() : nullptr;
}

} // namespace engine
