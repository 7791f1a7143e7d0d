/*
 * Builds, edits and copies the tree of scene objects. Parents own their children through shared
 * pointers, objects at the top are handed to World, and parent_ is a plain pointer back. Each edit
 * that can change activity reports to World, because activeInHierarchy caches its answer per tree
 * version. Operations that may switch an object on or off compare its activity before and after,
 * and send events only on a real change and never while the world is building.
 */
#include "engine/core/GameObject.h"

#include "engine/core/CloneContext.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name)
{
    name_ = std::move(name);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    auto object = std::make_shared<GameObject>(std::move(name));
    GameObject* raw = object.get();
    // Attached while inScene_ is still false, so the object counts as inactive and Attach does not
    // wake the transform.
    raw->Attach(std::make_shared<Transform>(), &CloneAs<Transform>, Component::HooksOf<Transform>());
    if (parent) {
        raw->parent_ = parent;
        // A child takes its parent's scene and template state, so an object created under a
        // template is part of that template.
        raw->inScene_ = parent->inScene_;
        raw->prefab_ = parent->prefab_;
        parent->children_.push_back(std::move(object));
        World::Get().TreeChanged();
    } else {
        raw->inScene_ = true;
        World::Get().AddRoot(std::move(object));
    }
    return raw;
}

GameObject* GameObject::CreatePrefab(std::string name)
{
    auto object = std::make_shared<GameObject>(std::move(name));
    object->prefab_ = true;
    object->Attach(std::make_shared<Transform>(), &CloneAs<Transform>, Component::HooksOf<Transform>());
    return World::Get().AddPrefab(std::move(object));
}

// Walks up from this object and stops at the first one switched off. An object outside the scene
// is inactive without any walk. The result is stamped with the tree version and reused until that
// version changes.
void GameObject::WorkOutActive() const
{
    activeInTree_ = inScene_;
    for (const GameObject* o = this; o && activeInTree_; o = o->parent_)
        activeInTree_ = o->activeSelf_;
    activeAt_ = World::treeVersion();
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active)
        return;
    // Must be read before the flag changes. TreeChanged then has to come before the second
    // reading, or the cached answer would be returned again. Under an inactive parent both
    // readings are false, so no event follows.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    World::Get().TreeChanged();
    const bool now = activeInHierarchy();
    if (was == now || World::Get().building())
        return;
    if (now)
        World::Get().OnBecameActive(this);
    else
        World::Get().OnBecameInactive(this);
}

// Takes ownership of the component and records how to copy it and which per-frame events it has.
// The owner is set before waking, so the component's events can already reach its object.
void GameObject::Attach(std::shared_ptr<Component> component, Component::Cloner cloner, std::uint8_t hooks)
{
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->cloner_ = cloner;
    raw->hooks_ = hooks;
    // The first Transform attached becomes the object's transform; later ones do not replace it.
    if (!transform_)
        transform_ = dynamic_cast<Transform*>(raw);
    components_.push_back(std::move(component));
    World::Get().TreeChanged();
    if (activeInHierarchy() && !World::Get().building())
        World::Get().WakeAndEnable(raw);
}

GameObject* GameObject::GetChild(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Takes one path part per round: "Panel/Title" looks for a child "Panel", then for "Title" below
// it. Only the first live child with a matching name is followed, so a later namesake is not tried
// if the rest of the path fails.
GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children_)
            if (!child->destroyed() && child->name() == part) {
                next = child.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and counts as not found.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

// The list that owns this object, chosen by parent_. The answer changes as soon as parent_ does,
// so SetParent fetches it once before and once after the change.
std::vector<std::shared_ptr<GameObject>>& GameObject::SiblingList() const
{
    if (parent_)
        return parent_->children_;
    return World::Get().roots();
}

void GameObject::SetParent(GameObject* parent)
{
    if (parent == parent_ || parent == this)
        return;
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this)
            return; // would make a cycle
    // No parent counts as the scene side, so a template's child cannot be moved to the top either.
    if (prefab_ != (parent ? parent->prefab_ : false))
        return; // templates and scene objects do not mix
    const bool was = activeInHierarchy();

    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end())
        return;
    // Holds the object while it is in neither list; without this the erase could drop its last
    // owner and destroy it.
    std::shared_ptr<GameObject> self = *it;
    from.erase(it);
    parent_ = parent;
    SiblingList().push_back(std::move(self));
    transform_->ParentChanged();
    World::Get().TreeChanged();

    const bool now = activeInHierarchy();
    if (was != now && !World::Get().building()) {
        if (now)
            World::Get().OnBecameActive(this);
        else
            World::Get().OnBecameInactive(this);
    }
}

int GameObject::GetSiblingIndex() const
{
    const auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

// Rotation moves only this object and keeps the order of the others: with c chosen, a b c becomes
// c a b.
void GameObject::SetAsFirstSibling()
{
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it != list.end())
        std::rotate(list.begin(), it, it + 1);
    World::Get().TreeChanged();
}

void GameObject::SetAsLastSibling()
{
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    // The mirror case: with a chosen, a b c becomes b c a.
    if (it != list.end())
        std::rotate(it, it + 1, list.end());
    World::Get().TreeChanged();
}

// Copies in two passes, objects and then components, and resolves references once both are mapped.
// The copy joins the tree only after that, and its events come last, so no woken component sees a
// half-built copy. A null or destroyed original gives null.
GameObject* Instantiate(const GameObject* original, GameObject* parent)
{
    if (!original || original->destroyed())
        return nullptr;
    World& world = World::Get();
    const bool intoPrefab = parent ? parent->prefab_ : false;
    CloneContext context;

    // Objects first, breadth first, so that every reference finds its target's copy.
    struct Pending {
        const GameObject* from;
        GameObject* to;
    };
    std::vector<Pending> order;
    auto top = std::make_shared<GameObject>(original->name());
    order.push_back({original, top.get()});
    for (size_t i = 0; i < order.size(); ++i) {
        // Taken out as plain pointers because the push_back below may reallocate order and would
        // invalidate a reference into it.
        const GameObject* from = order[i].from;
        GameObject* to = order[i].to;
        context.Map(from, to);
        to->activeSelf_ = from->activeSelf_;
        to->prefab_ = intoPrefab;
        for (const auto& child : from->children_) {
            // Destroyed children are left out together with everything below them, as their
            // subtree is never queued.
            if (child->destroyed())
                continue;
            auto childCopy = std::make_shared<GameObject>(child->name());
            childCopy->parent_ = to;
            order.push_back({child.get(), childCopy.get()});
            to->children_.push_back(std::move(childCopy));
        }
    }
    for (const Pending& p : order)
        for (const auto& component : p.from->components_) {
            if (component->destroyed())
                continue;
            // The stored cloner knows the concrete type, so the copy keeps it. Owner, cloner and
            // hooks are set by hand, since Component's copy constructor does not carry them over.
            std::shared_ptr<Component> copy = component->cloner_(*component);
            copy->gameObject_ = p.to;
            copy->cloner_ = component->cloner_;
            copy->hooks_ = component->hooks_;
            if (!p.to->transform_)
                p.to->transform_ = dynamic_cast<Transform*>(copy.get());
            context.Map(component.get(), copy.get());
            p.to->components_.push_back(std::move(copy));
        }
    // Must wait until every object and component is mapped, because a reference may point to
    // something copied later than its holder.
    context.Resolve();

    GameObject* result = top.get();
    // Without a parent the copy goes into the scene, even when the original is a template.
    const bool inScene = parent ? parent->inScene_ : !intoPrefab;
    for (const Pending& p : order)
        p.to->inScene_ = inScene;
    result->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(top));
        world.TreeChanged();
    } else {
        world.AddRoot(std::move(top));
    }
    if (result->activeInHierarchy() && !world.building())
        world.OnBecameActive(result);
    return result;
}

void Destroy(Object* object)
{
    if (object)
        World::Get().QueueDestroy(object);
}

// The mark goes on the topmost ancestor, so calling this on a nested object keeps the whole tree
// it belongs to.
void DontDestroyOnLoad(GameObject* object)
{
    if (!object)
        return;
    while (object->parent())
        object = object->parent();
    object->survives_ = true;
}

} // namespace engine
