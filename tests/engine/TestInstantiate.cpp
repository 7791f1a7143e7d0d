// Copies of templates: deep, independent, with their inner references pointing into the copy.
#include "EngineTest.h"

#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Checks how Instantiate deep-copies a template, when the copy wakes and starts, how Ref reads
// after its target is destroyed, and how lookups walk a hierarchy. Holder is the probe: its Ref
// fields point inside or outside the template, so comparing them after a copy shows which were
// redirected, and its value tells one instance from another. Time passes only through Frames, so a
// check made before that call sees what happened at once, and one made after it sees what waited
// for the frame.
struct Holder : Behaviour {
    Ref<GameObject> inner;      // an object inside the template
    Ref<Holder> innerHolder;    // a component inside the template
    Ref<GameObject> outer;      // an object outside it
    std::vector<Ref<Transform>> list;
    int value = 0;
};

} // namespace

using Instantiating = EngineTest;

TEST_F(Instantiating, InnerReferencesPointIntoTheCopyAndOuterOnesStay)
{
    GameObject* outside = GameObject::Create("Outside");
    GameObject* tmpl = GameObject::CreatePrefab("Cell");
    GameObject* glow = GameObject::Create("Glow", tmpl);
    auto* glowHolder = glow->AddComponent<Holder>();
    auto* h = tmpl->AddComponent<Holder>();
    h->inner = glow;
    h->innerHolder = glowHolder;
    h->outer = outside;
    // One list mixes the template's root, its child and an outsider, so redirection has to be
    // decided element by element, not once for the whole vector.
    h->list = {tmpl->transform(), glow->transform(), outside->transform()};
    h->value = 7;
    glow->transform()->set_localPosition({1, 2, 3});

    GameObject* parent = GameObject::Create("Root");
    GameObject* copy = Instantiate(tmpl, parent);
    // Stops the test here on failure, because the lines below dereference the copy.
    ASSERT_NE(copy, nullptr);
    auto* ch = copy->GetComponent<Holder>();
    GameObject* copyGlow = copy->Find("Glow");
    ASSERT_NE(copyGlow, nullptr);
    EXPECT_NE(copyGlow, glow);
    EXPECT_EQ(ch->inner.get(), copyGlow);
    // The expected component is looked up through the copied child, so a reference still aimed at
    // the template's Holder fails.
    EXPECT_EQ(ch->innerHolder.get(), copyGlow->GetComponent<Holder>());
    EXPECT_EQ(ch->outer.get(), outside);
    ASSERT_EQ(ch->list.size(), 3u);
    EXPECT_EQ(ch->list[0].get(), copy->transform());
    EXPECT_EQ(ch->list[1].get(), copyGlow->transform());
    EXPECT_EQ(ch->list[2].get(), outside->transform());
    EXPECT_EQ(ch->value, 7);
    EXPECT_EQ(copyGlow->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(copy->parent(), parent);
    // The template is never active in the hierarchy, yet its copy is: being a prefab does not
    // carry over.
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->isPrefab());

    // The copy is independent of its template.
    ch->value = 9;
    copyGlow->transform()->set_localPosition({0, 0, 0});
    EXPECT_EQ(h->value, 7);
    EXPECT_EQ(glow->transform()->localPosition(), (Vector3{1, 2, 3}));
    // The template itself never woke.
    EXPECT_FALSE(tmpl->activeInHierarchy());
}

TEST_F(Instantiating, CopiesWakeAtOnceAndStartNextFrame)
{
    GameObject* tmpl = GameObject::CreatePrefab("T");
    tmpl->AddComponent<Recorder>("T");
    // A whole frame passes over the template with its Recorder, and the empty log shows that a
    // prefab's components get no callbacks.
    Frames(1);
    EXPECT_TRUE(log.empty());
    GameObject* copy = Instantiate(tmpl);
    // No frame has run since the copy was made, so wake and enable must come from inside
    // Instantiate, in this order.
    EXPECT_EQ(log, (std::vector<std::string>{"wake:T", "enable:T"}));
    log.clear();
    Frames(1);
    // Only the first entry is compared, so the frame may log more after the start.
    EXPECT_EQ(log.front(), "start:T");

    // An inactive template gives an inactive copy.
    tmpl->SetActive(false);
    // Cleared after SetActive, so the check below covers only what Instantiate itself logs.
    log.clear();
    GameObject* off = Instantiate(tmpl);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(off->activeSelf());
    (void)copy;
}

TEST_F(Instantiating, ComponentFormReturnsTheMatchingComponentOfTheCopy)
{
    GameObject* tmpl = GameObject::CreatePrefab("T");
    tmpl->AddComponent<Holder>()->value = 1;
    auto* second = tmpl->AddComponent<Holder>();
    second->value = 2;
    // Passing a component copies its whole object. The template has two Holders, and the value 2
    // shows that the second was matched, not simply the first of its type.
    Holder* copied = Instantiate(second);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, second);
    EXPECT_EQ(copied->value, 2);
    // Three components: the two Holders and the transform.
    EXPECT_EQ(copied->gameObject()->components().size(), 3u);
}

TEST_F(Instantiating, ReferencesReadAsNoneOnceTheirObjectIsDestroyed)
{
    GameObject* a = GameObject::Create("A");
    auto* h = a->AddComponent<Holder>();
    Ref<GameObject> toObject = a;
    Ref<Holder> toComponent = h;
    Ref<Transform> toTransform = a->transform();
    // Destroying a component clears references to it after a frame, while its object and
    // references to that object live on.
    Destroy(h);
    Frames(1);
    EXPECT_EQ(toComponent, nullptr);
    EXPECT_NE(toObject, nullptr);
    EXPECT_EQ(a->GetComponent<Holder>(), nullptr);
    Destroy(a);
    Frames(1);
    EXPECT_EQ(toObject, nullptr);
    // The transform was never destroyed by name; it goes with its object.
    EXPECT_EQ(toTransform, nullptr);
    EXPECT_EQ(Ref<GameObject>(), nullptr);
}

TEST_F(Instantiating, FindAndComponentLookups)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", root);
    GameObject* ui = GameObject::Create("ItemUI", root);
    GameObject* lines = GameObject::Create("LineRoot", ui);
    // The inactive child holds 1 and the active grandchild 2, so the value found below tells which
    // object the search reached.
    hidden->AddComponent<Holder>()->value = 1;
    hidden->SetActive(false);
    lines->AddComponent<Holder>()->value = 2;

    EXPECT_EQ(root->Find("ItemUI"), ui);
    EXPECT_EQ(root->Find("ItemUI/LineRoot"), lines);
    EXPECT_EQ(root->Find("LineRoot"), nullptr); // children only, or a path
    EXPECT_EQ(root->Find("Nope"), nullptr);
    // GetComponent looks at the object itself only, and the root has no Holder of its own.
    EXPECT_EQ(root->GetComponent<Holder>(), nullptr);
    ASSERT_NE(root->GetComponentInChildren<Holder>(), nullptr);
    // By default the search skips the inactive child and goes down through ItemUI to LineRoot,
    // giving 2. Passing true lets the inactive child in, and as the earlier one it wins, giving 1.
    EXPECT_EQ(root->GetComponentInChildren<Holder>()->value, 2);
    EXPECT_EQ(root->GetComponentInChildren<Holder>(true)->value, 1);
    EXPECT_EQ(root->GetComponentsInChildren<Holder>(true).size(), 2u);
}
