// Single-instance bases: who is registered, and what Show and Hide act on.
#include "engine/EngineTest.h"

#include "toolkit/Vesk_ComponentSingletonObject.h"
#include "toolkit/Vesk_SingletonObject.h"

#include "engine/core/World.h"

#include <typeinfo>

namespace {

// Each class passes itself to the template, which gives it a registration apart from the others.
class Screen : public Vesk_ComponentSingletonObject<Screen> {};
class Camera : public Vesk_ComponentSingletonObject<Camera> {};

// Has a waking step of its own, as the play controller does.
class Controller : public Vesk_ComponentSingletonObject<Controller> {
public:
    // Read once, in Awake, so it has to be set before the object wakes.
    bool registerOnWake = true;
    void Awake() override
    {
        // This Awake takes the place of the base's registering one, so skipping the call leaves
        // the class with no instance.
        if (registerOnWake)
            SetInstance(this);
    }
};

class Plain : public Vesk_SingletonObject<Plain> {};

template <class T>
T* Make(const std::string& name)
{
    // Outside a scene build the new object is active, so the component has already woken, and
    // registered if its class does that, when this returns.
    return engine::GameObject::Create(name)->AddComponent<T>();
}

} // namespace

using Singletons = EngineTest;

TEST_F(Singletons, TheLastToWakeIsRegisteredAndEachClassHasItsOwn)
{
    EXPECT_EQ(Screen::instance(), nullptr);
    // Built as a scene: nothing wakes until the build ends, then in scene order.
    engine::World::Get().BeginBuild();
    auto* first = Make<Screen>("first");
    auto* second = Make<Screen>("second");
    auto* camera = Make<Camera>("camera");
    EXPECT_EQ(Screen::instance(), nullptr);
    engine::World::Get().FinishBuild();
    EXPECT_EQ(Screen::instance(), second);
    EXPECT_NE(Screen::instance(), first);
    EXPECT_EQ(Camera::instance(), camera);

    // A later wake replaces it; destroying the registered one leaves none, not the earlier one.
    auto* third = Make<Screen>("third");
    EXPECT_EQ(Screen::instance(), third);
    engine::Destroy(third->gameObject());
    // The frame lets the destruction take effect before the registration is read.
    Frames(1);
    EXPECT_EQ(Screen::instance(), nullptr);
    EXPECT_EQ(Camera::instance(), camera);
}

TEST_F(Singletons, AnOwnWakingStepRegistersOnlyWhenItCallsSetInstance)
{
    auto* silent = engine::GameObject::Create("silent");
    // Adding the component to an inactive object holds back Awake, leaving time to clear the flag;
    // SetActive(true) then wakes it.
    silent->SetActive(false);
    silent->AddComponent<Controller>()->registerOnWake = false;
    silent->SetActive(true);
    EXPECT_EQ(Controller::instance(), nullptr);
    auto* loud = Make<Controller>("loud");
    EXPECT_EQ(Controller::instance(), loud);
}

TEST_F(Singletons, ShowAndHideActOnTheRegisteredObjectNotTheCaller)
{
    auto* caller = Make<Screen>("caller");
    auto* registered = Make<Screen>("registered");
    ASSERT_EQ(Screen::instance(), registered);
    registered->Hide();
    EXPECT_FALSE(registered->gameObject()->activeSelf());

    // The caller starts in the opposite state to the expected result, so a Show acting on its own
    // object would be noticed. The same is done before Hide.
    caller->gameObject()->SetActive(false);
    caller->Show();
    EXPECT_TRUE(registered->gameObject()->activeSelf());
    EXPECT_FALSE(caller->gameObject()->activeSelf());
    caller->gameObject()->SetActive(true);
    caller->Hide();
    EXPECT_FALSE(registered->gameObject()->activeSelf());
    EXPECT_TRUE(caller->gameObject()->activeSelf());
}

TEST_F(Singletons, AWrongRegistrationFailsTheCastAndNoneMakesShowANoOp)
{
    auto* camera = Make<Camera>("camera");
    // SetInstance accepts a component of another class; the mismatch only surfaces when instance()
    // casts it to Screen. A null registration skips the throw and reads as null.
    Screen::SetInstance(camera);
    EXPECT_THROW(Screen::instance(), std::bad_cast);
    Screen::SetInstance(nullptr);
    EXPECT_EQ(Screen::instance(), nullptr);
    auto* unregistered = engine::GameObject::Create("x")->AddComponent<Screen>();
    // Waking has just registered this component, so the registration is cleared again to leave
    // Show with nothing to act on.
    Screen::SetInstance(nullptr);
    unregistered->gameObject()->SetActive(false);
    unregistered->Show();
    EXPECT_FALSE(unregistered->gameObject()->activeSelf());
}

TEST_F(Singletons, TheLighterBaseRegistersNothingByItself)
{
    auto* plain = Make<Plain>("plain");
    // Waking alone leaves this base unregistered; the instance changes only through SetInstance,
    // where the latest call wins.
    EXPECT_EQ(Plain::instance(), nullptr);
    Plain::SetInstance(plain);
    EXPECT_EQ(Plain::instance(), plain);
    auto* other = Make<Plain>("other");
    Plain::SetInstance(other);
    EXPECT_EQ(Plain::instance(), other);
}
