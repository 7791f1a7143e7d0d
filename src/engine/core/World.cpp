/*
 * Owns the object tree and drives the life of its components: waking, enabling, starting,
 * per-frame handlers, destruction and coroutines. Per-frame calls go through a flattened list of
 * the active tree, which is kept and shared until it has to be rebuilt. Handlers can change the
 * tree at almost any point, so flags are set before the handler they guard, lists are copied or
 * walked by index, and state is checked again before each call. Destruction is queued and carried
 * out by FlushDestroyed, which must not run during a walk, because the walk holds plain pointers.
 */
#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

World& World::Get()
{
    static World world;
    return world;
}

void World::AddRoot(std::shared_ptr<GameObject> object)
{
    roots_.push_back(std::move(object));
    TreeChanged();
}

GameObject* World::AddPrefab(std::shared_ptr<GameObject> object)
{
    prefabs_.push_back(std::move(object));
    return prefabs_.back().get();
}

void World::FinishBuild()
{
    // Building mode ends first, so the handlers below run in a world that is no longer building.
    // The roots are copied because an Awake may add more, which would upset a loop over roots_
    // itself.
    building_ = false;
    const auto roots = roots_;
    for (const auto& root : roots)
        if (root->activeInHierarchy())
            OnBecameActive(root.get());
}

void World::WakeAndEnable(Component* c)
{
    // Awake runs once in a component's life, even if the component itself is disabled. The flag
    // goes up first, so that a nested call from inside Awake cannot wake it again.
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Checked after Awake, which may have disabled or destroyed the component. enableCalled_ pairs
    // the handlers: OnEnable is not repeated until an OnDisable has cleared it.
    if (!c->destroyed() && !c->enableCalled_ && c->isActiveAndEnabled()) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

void World::OnBecameActive(GameObject* object)
{
    // Handlers may add components and children while we walk (never remove them: that
    // waits for the frame's end), so walk by index; stop as soon as a handler switched the
    // object off again.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        if (!object->activeInHierarchy())
            return;
        Component* c = object->components_[i].get();
        if (!c->destroyed())
            WakeAndEnable(c);
    }
    for (size_t i = 0; i < object->children_.size(); ++i) {
        GameObject* child = object->children_[i].get();
        if (child->activeInHierarchy())
            OnBecameActive(child);
    }
}

void World::OnBecameInactive(GameObject* object)
{
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    // Sequences stop for every Behaviour on the object, including those that were disabled and got
    // no OnDisable above.
    if (!coroutines_.empty())
        for (const auto& c : object->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()))
                StopCoroutinesOf(b);
    for (size_t i = 0; i < object->children_.size(); ++i) {
        GameObject* child = object->children_[i].get();
        // Asks for the child's own flag, since activeInHierarchy is already false for the whole
        // branch when a parent was switched off. A child that is off itself was inactive before
        // and needs no call.
        if (child->activeSelf_)
            OnBecameInactive(child);
    }
}

std::shared_ptr<World::Walk> World::Snapshot() const
{
    if (snapshot_)
        return snapshot_;
    // The walk works on its own lists: handlers may add, move and destroy objects. Plain
    // pointers serve, since nothing is freed before the frame's end.
    auto walk = std::make_shared<Walk>();
    // Depth first with an explicit stack, pushed in reverse so that siblings come out in their own
    // order: roots A (children A1, A2) and B give A, A1, A2, B.
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping here leaves out the whole branch, as its children are never pushed.
        if (!o->activeSelf_ || o->destroyed())
            continue;
        for (const auto& owned : o->components_) {
            Component* c = owned.get();
            walk->all.push_back(c);
            if (!c->started_)
                walk->waiting.push_back(c);
            if (c->has(Component::kUpdate))
                walk->update.push_back(c);
            if (c->has(Component::kLateUpdate))
                walk->lateUpdate.push_back(c);
            if (c->has(Component::kFixedUpdate))
                walk->fixedUpdate.push_back(c);
            if (c->has(Component::kGUI))
                walk->gui.push_back(c);
        }
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    snapshot_ = std::move(walk);
    return snapshot_;
}

template <class F>
void World::ForEachLive(const std::vector<Component*> Walk::*list, F&& call)
{
    // Holding the shared pointer keeps this list alive even if a handler changes the tree and a
    // new snapshot replaces it. Each component is tested just before its call, because an earlier
    // handler may have disabled or destroyed it; one that has not started yet is passed over.
    const auto walk = Snapshot();
    for (Component* c : (*walk).*list)
        if (!c->destroyed() && c->started_ && c->isActiveAndEnabled())
            call(*c);
}

void World::RunStarts()
{
    const auto walk = Snapshot();
    for (Component* c : walk->waiting)
        if (!c->destroyed() && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            // Set before Start, so that the component counts as started while its own Start runs.
            c->started_ = true;
            c->Start();
        }
    // Later calls on the same snapshot then look only at those still waiting. A component that was
    // disabled stays in the list and starts once it is enabled.
    std::erase_if(walk->waiting, [](const Component* c) { return c->started_ || c->destroyed(); });
}

void World::RunFixedUpdate()
{
    ForEachLive(&Walk::fixedUpdate, [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate()
{
    ForEachLive(&Walk::update, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate()
{
    ForEachLive(&Walk::lateUpdate, [](Component& c) { c.LateUpdate(); });
}

void World::RunGUI()
{
    ForEachLive(&Walk::gui, [](Component& c) { c.OnGUI(); });
}

void World::RunApplicationQuit()
{
    // Disabled components are told too, as long as they woke; the walk itself covers active
    // objects.
    const auto walk = Snapshot();
    for (Component* c : walk->all)
        if (!c->destroyed() && c->awoken_)
            c->OnApplicationQuit();
}

void World::RunApplicationPause(bool paused)
{
    const auto walk = Snapshot();
    for (Component* c : walk->all)
        if (!c->destroyed() && c->awoken_)
            c->OnApplicationPause(paused);
}

// ---- destruction ----

void World::QueueDestroy(Object* object)
{
    if (object->destroyed())
        return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // A second request for the same object is dropped here. A component may be queued twice;
        // the flush skips it once it is destroyed.
        if (go->destroyQueued_)
            return;
        go->destroyQueued_ = true;
    } else if (dynamic_cast<Transform*>(object)) {
        return; // an object's transform goes with the object
    }
    // A weak reference, so that the queue does not keep alive something freed earlier with its
    // parent.
    destroyQueue_.push_back(object->weak_from_this());
}

void World::FlushDestroyed()
{
    // Destroy handlers may queue more; take them in the same flush.
    while (!destroyQueue_.empty()) {
        // Taken out whole, because a handler that queues another object would otherwise grow the
        // list being walked. The outer loop then takes the new entries.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& weak : queue) {
            auto object = weak.lock();
            if (!object || object->destroyed())
                continue;
            if (auto* go = dynamic_cast<GameObject*>(object.get()))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(object.get()))
                DestroyComponentNow(c);
        }
    }
}

// Flags the whole branch and stops its sequences without calling OnDisable or OnDestroy;
// DestroyNow runs those first.
void World::MarkDestroyed(GameObject* object)
{
    TreeChanged();
    object->destroyed_ = true;
    for (const auto& c : object->components_) {
        c->destroyed_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            StopCoroutinesOf(b);
    }
    for (const auto& child : object->children_)
        MarkDestroyed(child.get());
}

void World::DestroyNow(GameObject* object)
{
    // Removing the object from its owner's list below may drop the last other reference; this one
    // keeps it valid until the function returns.
    std::shared_ptr<GameObject> keep = std::static_pointer_cast<GameObject>(object->shared_from_this());
    if (object->activeInHierarchy())
        OnBecameInactive(object);
    // Destroy handlers, children first, for every component that woke.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (const auto& child : o->children_)
            stack.push_back(child.get());
    }
    // The list has parents before children, so reading it backwards reaches children first: A with
    // A1 and A2 is stored as A, A2, A1 and handled as A1, A2, A.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const auto components = (*it)->components_;
        for (const auto& c : components)
            if (c->awoken_ && !c->destroyed())
                c->OnDestroy();
    }
    MarkDestroyed(object);

    // The object is held by exactly one list: its parent's children, the prefabs or the roots.
    std::vector<std::shared_ptr<GameObject>>* list = nullptr;
    if (object->parent_)
        list = &object->parent_->children_;
    else if (object->prefab_)
        list = &prefabs_;
    else
        list = &roots_;
    std::erase_if(*list, [object](const auto& p) { return p.get() == object; });
    TreeChanged();
}

void World::DestroyComponentNow(Component* component)
{
    GameObject* owner = component->gameObject_;
    if (!owner)
        return;
    // Keeps the component valid after it is erased from its owner, which may hold the last other
    // reference.
    std::shared_ptr<Object> keep = component->shared_from_this();
    if (component->enableCalled_) {
        component->enableCalled_ = false;
        component->OnDisable();
    }
    if (component->awoken_)
        component->OnDestroy();
    component->destroyed_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(component))
        StopCoroutinesOf(b);
    std::erase_if(owner->components_, [component](const auto& p) { return p.get() == component; });
    TreeChanged();
}

void World::UnloadScene()
{
    destroyQueue_.clear();
    // Copied because DestroyNow erases from roots_. Roots marked survives_ are carried over into
    // the next scene.
    const auto roots = roots_;
    for (const auto& root : roots)
        if (!root->survives_ && !root->destroyed())
            DestroyNow(root.get());
    prefabs_.clear();
}

void World::Clear()
{
    destroyQueue_.clear();
    const auto roots = roots_;
    for (const auto& root : roots)
        if (!root->destroyed())
            DestroyNow(root.get());
    roots_.clear();
    TreeChanged();
    // Prefabs are flagged without running their handlers, unlike the roots above.
    for (const auto& p : prefabs_)
        MarkDestroyed(p.get());
    prefabs_.clear();
    // Frames are destroyed even when marked running, so this must not be called from inside a
    // sequence.
    for (auto& r : coroutines_)
        if (r.frame)
            r.frame.destroy();
    coroutines_.clear();
    building_ = false;
}

// ---- timed sequences ----

CoroutineHandle World::StartCoroutine(Behaviour* owner, Coroutine sequence)
{
    // The world owns the frame from here on, so every way out must destroy it or store it. A
    // result of 0 means that nothing was started.
    Coroutine::Handle frame = sequence.release();
    if (!frame)
        return 0;
    if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy() || owner->destroyed()) {
        frame.destroy(); // an inactive object runs no sequences
        return 0;
    }
    const CoroutineHandle id = nextCoroutine_++;
    coroutines_.push_back({id, frame, owner});
    // Runs at once up to its first wait. `coroutines_` may grow meanwhile, so find it again.
    coroutines_.back().running = true;
    frame.resume();
    for (auto& r : coroutines_)
        if (r.id == id) {
            r.running = false;
            // The sequence may have ended, or been stopped from within, during this first run; its
            // frame can be freed now that it is no longer executing.
            if (!r.active || frame.done())
                Finish(r);
            break;
        }
    return id;
}

void World::Finish(Running& r)
{
    r.active = false;
    // A frame that is executing cannot be destroyed, so a sequence that stops itself is just
    // marked inactive, and whoever resumed it calls Finish again afterwards. The emptied entry
    // stays in the list until Resume removes it.
    if (r.frame && !r.running) {
        r.frame.destroy();
        r.frame = {};
    }
}

void World::StopCoroutine(CoroutineHandle handle)
{
    for (auto& r : coroutines_)
        if (r.id == handle)
            Finish(r);
}

void World::StopCoroutinesOf(const Behaviour* owner)
{
    for (auto& r : coroutines_)
        if (r.owner == owner)
            Finish(r);
}

size_t World::runningCoroutines() const
{
    return static_cast<size_t>(std::count_if(coroutines_.begin(), coroutines_.end(),
                                             [](const Running& r) { return r.active; }));
}

void World::Resume(CoroutineWait::Kind kind)
{
    const double now = Time::timeAsDouble();
    const long frame = Time::frameCount();
    // Only sequences already waiting when the phase began; ones started now wait their turn.
    const size_t count = coroutines_.size();
    for (size_t i = 0; i < count && i < coroutines_.size(); ++i) {
        Running& r = coroutines_[i];
        if (!r.active || !r.frame)
            continue;
        CoroutineWait& wait = r.frame.promise().wait;
        if (wait.kind != kind)
            continue;
        // A wait in seconds resumes on the first later frame at or past its time (up to
        // rounding); a wait for the end of the frame resumes at the end of this one.
        if (kind == CoroutineWait::Kind::Seconds && (wait.sinceFrame == frame || now + 1e-6 < wait.resumeAt))
            continue;
        // Copied before resuming: a sequence that starts another may make coroutines_ reallocate,
        // which leaves r dangling.
        const CoroutineHandle id = r.id;
        Coroutine::Handle handle = r.frame;
        r.running = true;
        handle.resume();
        // The list may have grown; the entry is found again by its id.
        for (auto& again : coroutines_)
            if (again.id == id) {
                again.running = false;
                if (!again.active || handle.done())
                    Finish(again);
                break;
            }
    }
    // Finished entries are removed only after the loop, so that the indexes used in it stay valid.
    std::erase_if(coroutines_, [](const Running& r) { return !r.frame; });
}

void World::ResumeTimedSequences() { Resume(CoroutineWait::Kind::Seconds); }

void World::ResumeEndOfFrameSequences() { Resume(CoroutineWait::Kind::EndOfFrame); }

} // namespace engine
