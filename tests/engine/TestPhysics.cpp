// Ray casts against box colliders, and presses released over the collider they began on.
#include "EngineTest.h"

#include "engine/core/Display.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// An unscaled box reaches half a unit each way from its position: placed at z = 5 it spans 4.5 to
// 5.5, which is where the expected distances come from.
BoxCollider* Box(const char* name, Vector3 position, Vector3 scale = Vector3::one())
{
    GameObject* o = GameObject::Create(name);
    o->transform()->set_position(position);
    o->transform()->set_localScale(scale);
    return o->AddComponent<BoxCollider>();
}

// Counts the button-style clicks the engine reports to its object, so a test can tell one report
// from none or several.
class Clicks : public engine::Component {
public:
    int count = 0;
    void OnMouseUpAsButton() override { ++count; }
};

class Physics3D : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fixed screen size keeps the camera's conversions between world and pixels the same for
        // each test.
        Screen::set_size(540, 960);
    }
};

} // namespace

TEST_F(Physics3D, TheNearestOfTwoCollidersWins)
{
    // The far box is made first, so a cast that simply returned the first collider it met would
    // fail.
    BoxCollider* far = Box("Far", {0, 0, 10});
    BoxCollider* near = Box("Near", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);

    // From the other side the order turns round; a short ray reaches neither.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 20}, {0, 0, -1}), hit));
    // Coming from z = 20, the far box's face at 10.5 is 9.5 away and the near one's at 5.5 is 14.5
    // away.
    EXPECT_EQ(hit.collider, far);
    // The nearest face is 4.5 away, just beyond this length of 4.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 4));

    // Switched off or inactive, the near one is passed over.
    near->set_enabled(false);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, far);
    near->set_enabled(true);
    near->gameObject()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, far);
}

TEST_F(Physics3D, BoxesTurnAndScaleWithTheirObject)
{
    // A thin slab, long along its own x, turned a quarter about y: long along world z.
    BoxCollider* slab = Box("Slab", {0, 0, 0}, {10, 1, 0.1f});
    slab->transform()->set_localEulerAngles({0, 90, 0});
    // After the turn the slab spans z from -5 to 5, so a ray at z = 4 meets it. Unturned it would
    // reach only 0.05 in z and be missed.
    EXPECT_TRUE(Physics::Raycast(Ray({-5, 0, 4}, {1, 0, 0})));
    // One unit past the slab's end at z = 5.
    EXPECT_FALSE(Physics::Raycast(Ray({-5, 0, 6}, {1, 0, 0})));
    // The slab is 1 high, so its top is at 0.5 and a ray at 0.6 passes over it.
    EXPECT_FALSE(Physics::Raycast(Ray({-5, 0.6f, 0}, {1, 0, 0})));
}

TEST_F(Physics3D, ARayFromTheCameraThroughACellsPixelHitsThatCell)
{
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->set_position({-5.6f, 8, -5.6f});
    cam->transform()->set_localEulerAngles({60, 45, 0});
    Camera* camera = cam->AddComponent<Camera>();
    BoxCollider* a = Box("Cell(0_0)", {0, -4, 0}, {1, 0.2f, 1});
    BoxCollider* b = Box("Cell(1_0)", {1, -4, 0}, {1, 0.2f, 1});
    // Each cell's centre goes to a pixel and back to a ray, so the two conversions must be
    // inverses of each other. The cells touch at x = 0.5, and an error of about half a cell would
    // pick the neighbour or nothing.
    for (BoxCollider* cell : {a, b}) {
        const Vector3 screen = camera->WorldToScreenPoint(cell->transform()->position());
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(screen), hit));
        EXPECT_EQ(hit.collider, cell);
    }
}

TEST_F(Physics3D, APressReleasedOverTheColliderItBeganOnIsReported)
{
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->set_position({0, 10, 0});
    cam->transform()->set_localEulerAngles({90, 0, 0});
    Camera* camera = cam->AddComponent<Camera>();
    BoxCollider* a = Box("A", {-2, 0, 0});
    BoxCollider* b = Box("B", {2, 0, 0});
    Clicks* onA = a->gameObject()->AddComponent<Clicks>();
    Clicks* onB = b->gameObject()->AddComponent<Clicks>();
    const Vector2 overA = camera->WorldToScreenPoint({-2, 0, 0}).xy();
    const Vector2 overB = camera->WorldToScreenPoint({2, 0, 0}).xy();
    // The boxes reach only 0.5 from z = 0, so a point at z = 3 is clear of both.
    const Vector2 overNothing = camera->WorldToScreenPoint({0, 0, 3}).xy();
    Frames(1);

    struct Case {
        const char* what;
        Vector2 press, release;
        int a, b;
    } cases[] = {
        {"press and release on A", overA, overA, 1, 0},
        {"press on A, release on B", overA, overB, 0, 0},
        {"press on nothing, release on B", overNothing, overB, 0, 0},
        {"press on B, drag away and back, release on B", overB, overB, 0, 1},
    };
    for (const Case& c : cases) {
        // Counts start again for each row, so a row's expected numbers stand alone.
        onA->count = onB->count = 0;
        Input::QueuePointer(Input::PointerAction::Down, c.press);
        Frames(1);
        // Every row drags over empty space between press and release. The collider the press began
        // on must therefore be remembered while the pointer is away from it.
        Input::QueuePointer(Input::PointerAction::Move, overNothing);
        Frames(1);
        Input::QueuePointer(Input::PointerAction::Move, c.release);
        // The last move and the release are queued for the same frame, so they must be handled in
        // the order they were queued.
        Input::QueuePointer(Input::PointerAction::Up, c.release);
        Frames(1);
        EXPECT_EQ(onA->count, c.a) << c.what;
        EXPECT_EQ(onB->count, c.b) << c.what;
    }
}
