// The order in which the engine calls components, recorded.
#include "EngineTest.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// The search is pinned to position 0, so only lines that begin with the prefix are dropped:
// "fixed" takes out "fixed:A" but would leave a line that merely contained the word further on.
Log Without(const Log& in, const std::string& prefix)
{
    Log out;
    for (const auto& line : in)
        if (line.rfind(prefix, 0) != 0)
            out.push_back(line);
    return out;
}

size_t Count(const Log& in, const std::string& line) { return std::count(in.begin(), in.end(), line); }

} // namespace

using Lifecycle = EngineTest;

TEST_F(Lifecycle, WakeEnableStartThenFrameStepsInHierarchyOrder)
{
    // B hangs under A and C is a second root, so the expected order A, B, C means parent before
    // child, then the next root.
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>("A");
    GameObject* b = GameObject::Create("B", a);
    b->AddComponent<Recorder>("B");
    GameObject::Create("C")->AddComponent<Recorder>("C");
    // Outside a scene build, adding a component to an active object wakes and enables it at once,
    // before any frame has run.
    EXPECT_EQ(log, (Log{"wake:A", "enable:A", "wake:B", "enable:B", "wake:C", "enable:C"}));

    log.clear();
    Frames(1);
    // Fixed steps are filtered out because their number depends on the clock. What remains shows
    // phases: all starts come before the first update, and all updates before the first late
    // update.
    EXPECT_EQ(Without(log, "fixed"), (Log{"start:A", "start:B", "start:C", "update:A", "update:B", "update:C",
                                          "late:A", "late:B", "late:C"}));
    log.clear();
    Frames(1);
    // The second frame must bring no further start calls, since each component starts once.
    EXPECT_EQ(Without(log, "fixed"), (Log{"update:A", "update:B", "update:C", "late:A", "late:B", "late:C"}));
}

TEST_F(Lifecycle, SceneBuildWakesOnlyWhenTheWholeSceneIsWired)
{
    // While a build is open, added components stay silent, so no wake can run against a scene that
    // is only half put together.
    World::Get().BeginBuild();
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>("A");
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    off->AddComponent<Recorder>("Off");
    EXPECT_TRUE(log.empty());
    World::Get().FinishBuild();
    // "Off" is inactive when the build ends and so gets neither call here. Its first activation
    // below delivers both, in the same order.
    EXPECT_EQ(log, (Log{"wake:A", "enable:A"}));

    log.clear();
    off->SetActive(true);
    EXPECT_EQ(log, (Log{"wake:Off", "enable:Off"}));
}

TEST_F(Lifecycle, FixedStepsFollowTheScaledClock)
{
    GameObject::Create("A")->AddComponent<Recorder>("A");
    Frames(1); // the first frame lasts no time
    log.clear();
    Frames(60); // one second: fifty steps of 0.02 s
    EXPECT_EQ(Count(log, "fixed:A"), 50u);

    // At scale 0 no scaled time gathers for a fixed step, yet frames keep running: sixty updates,
    // no fixed steps.
    Time::set_timeScale(0);
    log.clear();
    Frames(60);
    EXPECT_EQ(Count(log, "fixed:A"), 0u);
    EXPECT_EQ(Count(log, "update:A"), 60u);

    // At double speed the sixty frames cover two scaled seconds, and 2 / 0.02 gives a hundred
    // steps.
    Time::set_timeScale(2);
    log.clear();
    Frames(60);
    EXPECT_EQ(Count(log, "fixed:A"), 100u);
}

// The answer is worked out once per change of the tree: each change above an object, asked
// about before and after, must show.
TEST_F(Lifecycle, ActiveInHierarchyFollowsEveryChangeAboveTheObject)
{
    GameObject* top = GameObject::Create("Top");
    GameObject* middle = GameObject::Create("Middle", top);
    GameObject* leaf = GameObject::Create("Leaf", middle);
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    EXPECT_TRUE(leaf->activeInHierarchy());
    top->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    top->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // Leaf and Middle are both still switched on. Only the new parent is off, so a move must renew
    // the answer just as a switch does.
    middle->SetParent(off);
    EXPECT_FALSE(leaf->activeInHierarchy());
    middle->SetParent(top);
    EXPECT_TRUE(leaf->activeInHierarchy());
    const auto keep = leaf->shared_from_this(); // the tree lets go of it at the frame's end
    Destroy(top);
    Frames(1);
    EXPECT_FALSE(leaf->activeInHierarchy());
}

TEST_F(Lifecycle, ActivationCascadesToChildrenAndDisabledBehavioursStillWake)
{
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    auto* childRec = child->AddComponent<Recorder>("C");
    auto* sleeper = child->AddComponent<Recorder>("S");
    // Switched off while its object is still inactive, the component has never been enabled, so
    // this logs no disable.
    sleeper->set_enabled(false);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // Waking follows the object's activation alone, while enabling also needs the component's own
    // switch. That is why S wakes here without an enable.
    EXPECT_EQ(log, (Log{"wake:C", "enable:C", "wake:S"}));
    EXPECT_TRUE(child->activeInHierarchy());

    log.clear();
    parent->SetActive(false);
    // S was never enabled, so there is nothing to disable. The child's own switch stays on: the
    // parent changes only what the hierarchy says.
    EXPECT_EQ(log, (Log{"disable:C"}));
    EXPECT_TRUE(child->activeSelf());

    log.clear();
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(log.empty()); // the child stays off by its own switch
    child->SetActive(true);
    // No second wake: C was woken at the first activation, and later ones only enable it.
    EXPECT_EQ(log, (Log{"enable:C"}));

    log.clear();
    sleeper->set_enabled(true);
    EXPECT_EQ(log, (Log{"enable:S"}));
    (void)childRec;
}

TEST_F(Lifecycle, DestroyDuringUpdateTakesEffectAtTheFrameEnd)
{
    // The log is a static member of the fixture, which lets this local component write to it. It
    // notes whether the reference still holds straight after the destroy call.
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        void Update() override
        {
            if (victim) {
                Destroy(victim.get());
                EngineTest::log.push_back(victim ? "alive-after-destroy" : "gone-at-once");
            }
        }
    };
    GameObject* victim = GameObject::Create("V");
    victim->AddComponent<Recorder>("V");
    GameObject::Create("W", victim)->AddComponent<Recorder>("W");
    GameObject::Create("K")->AddComponent<Killer>()->victim = victim;
    // Both references are taken before the destruction and must read as null after it, instead of
    // pointing at freed objects.
    Ref<GameObject> ref = victim;
    Ref<Recorder> comp = victim->GetComponent<Recorder>();
    Frames(1);

    EXPECT_EQ(Count(log, "alive-after-destroy"), 1u);
    EXPECT_EQ(Count(log, "late:V"), 1u); // still there for the rest of the frame
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(comp, nullptr);
    EXPECT_FALSE(comp);
    // Children first for the destroy handlers, after both were disabled.
    const auto disableV = std::find(log.begin(), log.end(), "disable:V");
    const auto destroyW = std::find(log.begin(), log.end(), "destroy:W");
    const auto destroyV = std::find(log.begin(), log.end(), "destroy:V");
    ASSERT_NE(destroyV, log.end());
    // A missing "disable:V" or "destroy:W" would be end(), which comes before nothing, and so
    // would fail one of these comparisons.
    EXPECT_LT(disableV, destroyW);
    EXPECT_LT(destroyW, destroyV);
    // W went with its parent V, which leaves K as the only root.
    EXPECT_EQ(World::Get().roots().size(), 1u);
}

TEST_F(Lifecycle, ChildrenAddedOrRemovedDuringTheWalkAreSafe)
{
    // The new object goes under the same parent, so the very list being walked grows while its
    // present entry is marked for destruction.
    struct Spawner : Behaviour {
        void Update() override
        {
            // Adds siblings and destroys itself while the frame walks the list.
            GameObject::Create("new", gameObject()->parent())->AddComponent<Recorder>("N");
            Destroy(gameObject());
        }
    };
    GameObject* root = GameObject::Create("R");
    for (int i = 0; i < 3; ++i)
        GameObject::Create("s", root)->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(root->childCount(), 3); // three spawners gone, three new objects
    EXPECT_EQ(Count(log, "update:N"), 0u); // new objects start next frame
    log.clear();
    Frames(1);
    EXPECT_EQ(Count(log, "start:N"), 3u);
    EXPECT_EQ(Count(log, "update:N"), 3u);
}

TEST_F(Lifecycle, ShutdownSendsQuitThenDisableThenDestroy)
{
    GameObject::Create("A")->AddComponent<Recorder>("A");
    Frames(1);
    log.clear();
    Engine::Shutdown();
    // The list is compared whole, so a repeated call or one in between would fail as well.
    EXPECT_EQ(log, (Log{"quit:A", "disable:A", "destroy:A"}));
}
