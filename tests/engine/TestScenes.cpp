// Scene loads: at the frame's end, replacing every object but the survivors.
#include "EngineTest.h"

#include "engine/core/RenderSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using namespace engine;

using Scenes = EngineTest;

TEST_F(Scenes, LoadReplacesObjectsAtTheFrameEndAndKeepsSurvivors)
{
    struct Loader : Behaviour {
        void Update() override
        {
            // This only queues the load, so the next line still logs the old scene's name; a load
            // done at once would log Levels.
            SceneManager::LoadScene("Levels");
            EngineTest::log.push_back(SceneManager::GetActiveScene().name);
        }
    };
    std::vector<std::string> loaded;
    SceneManager::SetBuildList({
        {"Boot", [] { GameObject::Create("Boot")->AddComponent<Loader>(); }},
        {"Levels", [] { GameObject::Create("Map")->AddComponent<Recorder>("Map"); }},
    });
    SceneManager::set_loaded_listener([&](const Scene& s) { loaded.push_back(s.name); });
    SceneManager::LoadScene(0);
    // Applies the queued load without running a frame: Boot is built, but its Loader has not
    // updated yet, so the survivor can be set up first.
    SceneManager::ApplyPendingLoad();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);

    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::Create("Child", keeper);
    DontDestroyOnLoad(keeper->GetChild(0)); // marks the top-level object
    // Boot was created before Keeper, so it is the first root. The Ref reads as null once its
    // object is destroyed, which a plain pointer could not show.
    Ref<GameObject> boot = World::Get().roots().front().get();

    Frames(1);
    EXPECT_EQ(log.front(), "Boot"); // the load waits for the frame's end
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Levels");
    EXPECT_EQ(boot, nullptr);
    ASSERT_EQ(World::Get().roots().size(), 2u);
    EXPECT_EQ(World::Get().roots()[0].get(), keeper);
    EXPECT_EQ(World::Get().roots()[1]->name(), "Map");
    EXPECT_EQ(keeper->childCount(), 1);
    // The new scene woke and enabled during the load and starts next frame.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()),
              (std::vector<std::string>{"wake:Map", "enable:Map"}));
    Frames(1);
    // The frame before left Boot, wake:Map and enable:Map in the log, so index 3 is this frame's
    // first entry.
    EXPECT_EQ(log[3], "start:Map");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Levels"}));
}

TEST_F(Scenes, EachSceneStartsWithItsOwnFog)
{
    // Clear's builder leaves the fog alone, so the false at the end shows that the load itself
    // resets it.
    SceneManager::SetBuildList({
        {"Foggy", [] { RenderSettings::set_fog(true); }},
        {"Clear", [] {}},
    });
    SceneManager::LoadScene("Foggy");
    SceneManager::ApplyPendingLoad();
    EXPECT_TRUE(RenderSettings::fog());
    SceneManager::LoadScene("Clear");
    SceneManager::ApplyPendingLoad();
    EXPECT_FALSE(RenderSettings::fog());
}

TEST_F(Scenes, UnknownScenesAreIgnored)
{
    SceneManager::SetBuildList({{"Boot", [] { GameObject::Create("Boot"); }}});
    SceneManager::LoadScene("Nowhere");
    // The list holds one scene, so only index 0 is valid: 5 lies past the end and -1 before it.
    SceneManager::LoadScene(5);
    SceneManager::LoadScene(-1);
    EXPECT_FALSE(SceneManager::hasPendingLoad());
}
