// Space and cameras: Euler order, parent chains, rotation about a point, projection both ways.
#include "EngineTest.h"

#include "engine/core/Display.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class SpaceTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Screen::set_size(540, 960);
    }
    void TearDown() override
    {
        Screen::set_size(540, 960);
        EngineTest::TearDown();
    }
    Camera* MakeCamera(Vector3 position, Vector3 euler)
    {
        GameObject* o = GameObject::Create("Camera");
        o->transform()->set_position(position);
        o->transform()->set_localEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
};

} // namespace

TEST_F(SpaceTest, EulerAnglesTurnAboutZThenXThenY)
{
    Transform* t = GameObject::Create("T")->transform();
    // Looking straight down: forward is world −y and up is world +z.
    t->set_localEulerAngles({90, 0, 0});
    ExpectNear(t->forward(), {0, -1, 0});
    ExpectNear(t->up(), {0, 0, 1});
    // A quarter turn about y brings forward onto +x; about z brings right onto +y.
    t->set_localEulerAngles({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    t->set_localEulerAngles({0, 0, 90});
    ExpectNear(t->right(), {0, 1, 0});
    // z is applied first: with (0, 90, 90), right goes to +y (about z) and stays there (about y).
    t->set_localEulerAngles({0, 90, 90});
    ExpectNear(t->right(), {0, 1, 0});
    ExpectNear(t->forward(), {1, 0, 0});

    // Euler angles read back from a rotation give the same rotation.
    for (const Vector3 e : {Vector3{60, 45, 0}, Vector3{10, 200, 30}, Vector3{-30, 15, 300}}) {
        const Quaternion q = Quaternion::Euler(e);
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(q.eulerAngles())), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST_F(SpaceTest, ParentChainsPlaceChildrenInTheWorld)
{
    GameObject* root = GameObject::Create("Root");
    root->transform()->set_localPosition({10, 0, 0});
    root->transform()->set_localEulerAngles({0, 90, 0});
    root->transform()->set_localScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child", root);
    child->transform()->set_localPosition({0, 0, 1});
    // (0, 0, 1) scaled to 2 and turned to +x, then moved by 10.
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});

    // Setting world values goes back through the chain.
    child->transform()->set_position({10, 4, 0});
    ExpectNear(child->transform()->localPosition(), {0, 2, 0});
    child->transform()->set_rotation(Quaternion::identity());
    ExpectNear(child->transform()->forward(), {0, 0, 1});
    ExpectNear(child->transform()->InverseTransformPoint(child->transform()->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(SpaceTest, AKeptWorldPlacementFollowsEveryChangeAboveIt)
{
    // Each placement is read before the change, so that what was kept must be let go.
    GameObject* top = GameObject::Create("Top");
    GameObject* middle = GameObject::Create("Middle", top);
    GameObject* leaf = GameObject::Create("Leaf", middle);
    GameObject* other = GameObject::Create("Other");
    other->transform()->set_localPosition({0, 100, 0});
    leaf->transform()->set_localPosition({1, 0, 0});
    ExpectNear(leaf->transform()->position(), {1, 0, 0});
    top->transform()->set_localPosition({10, 0, 0});
    ExpectNear(leaf->transform()->position(), {11, 0, 0});
    middle->transform()->set_localScale({3, 3, 3});
    ExpectNear(leaf->transform()->position(), {13, 0, 0});
    top->transform()->set_localEulerAngles({0, 0, 90});
    ExpectNear(leaf->transform()->TransformPoint({0, 0, 0}), {10, 3, 0});
    middle->SetParent(other);
    ExpectNear(leaf->transform()->position(), {3, 100, 0});
    // A copy placed elsewhere is placed from its new parent.
    GameObject* copy = Instantiate(leaf, top);
    ExpectNear(copy->transform()->position(), {10, 1, 0});
    ExpectNear(leaf->transform()->position(), {3, 100, 0});
}

TEST_F(SpaceTest, RotateAroundMovesPositionAndOrientation)
{
    Transform* t = GameObject::Create("Cam")->transform();
    t->set_position({0, 5, -10});
    t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t->position(), {-10, 5, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    // The opposite axis undoes it.
    t->RotateAround({0, 0, 0}, {0, -1, 0}, 90);
    ExpectNear(t->position(), {0, 5, -10});
    ExpectNear(t->forward(), {0, 0, 1});
}

TEST_F(SpaceTest, TopDownCameraHasWorldForwardAtTheTopOfTheScreen)
{
    Camera* cam = MakeCamera({0, 5, 0}, {90, 0, 0});
    cam->set_orthographic(true);
    cam->set_orthographicSize(3);
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    const Vector3 ahead = cam->WorldToScreenPoint({0, 0, 1});
    const Vector3 right = cam->WorldToScreenPoint({1, 0, 0});
    EXPECT_NEAR(centre.x, 270, 1e-2);
    EXPECT_NEAR(centre.y, 480, 1e-2);
    EXPECT_NEAR(centre.z, 5, 1e-4);
    // Size 3: half the screen's height is three units, so 160 pixels a unit.
    EXPECT_NEAR(ahead.y - centre.y, 160, 1e-2);
    EXPECT_NEAR(right.x - centre.x, 160, 1e-2);
}

TEST_F(SpaceTest, PlayCameraSeesTheBoardCentreNearTheScreenCentre)
{
    // The 3D play camera for boards 6 and 9 cells wide.
    for (const float a : {2.0f, 4.0f}) {
        Camera* cam = MakeCamera({-(a + 3.6f), 2 * a + 4, -(a + 3.6f)}, {60, 45, 0});
        const Vector3 p = cam->WorldToScreenPoint({0, -4, 0});
        EXPECT_GT(p.z, 0) << a;
        EXPECT_NEAR(p.x, 270, 1) << a;
        EXPECT_NEAR(p.y, 480, 0.1 * 960) << a;
        Destroy(cam->gameObject());
        Frames(1);
    }
}

struct ProjectionCase {
    bool orthographic;
    int width, height;
};

class Projection : public SpaceTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(Projection, ScreenPointToRayGoesBackThroughTheWorldPoint)
{
    const ProjectionCase c = GetParam();
    Screen::set_size(c.width, c.height);
    Camera* cam = MakeCamera({-5.6f, 8, -5.6f}, {60, 45, 0});
    cam->set_orthographic(c.orthographic);
    cam->set_orthographicSize(4);
    for (const Vector3 world : {Vector3{0, -4, 0}, Vector3{2.5f, -4, -1.5f}, Vector3{-2, -3, 2}}) {
        const Vector3 screen = cam->WorldToScreenPoint(world);
        const Ray ray = cam->ScreenPointToRay(screen);
        // The world point lies on the ray, in front of its origin.
        const Vector3 toPoint = world - ray.origin;
        const float along = Vector3::Dot(toPoint, ray.direction);
        EXPECT_GT(along, 0);
        EXPECT_LT((toPoint - ray.direction * along).magnitude(), 1e-3f);
        ExpectNear(cam->ScreenToWorldPoint(screen), world);
    }
}

INSTANTIATE_TEST_SUITE_P(BothKindsTwoSizes, Projection,
                         ::testing::Values(ProjectionCase{false, 540, 960}, ProjectionCase{false, 1280, 720},
                                           ProjectionCase{true, 540, 960}, ProjectionCase{true, 1280, 720}));
