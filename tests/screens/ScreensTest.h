// A fresh engine for every screens test: an in-memory store, a resource folder of its own
// with short generated clips and the two button materials, the real scenes in the build
// list (a stand-in for "Game"), and pointer input at pixel positions.
#pragma once

#include "content/BootScene.h"
#include "content/LevelsScene.h"
#include "play/GameController.h"
#include "progress/GameCatalogue.h"
#include "progress/GameLevelManger.h"
#include "screens/GUI_LoadingUI.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::Reset();
        engine::PlayerPrefs::OpenInMemory();
        engine::Debug::set_quiet(true);
        MakeResources();
        engine::AudioSource::set_play_listener([this](const std::string& clip) { sounds.push_back(clip); });
        engine::SceneManager::SetBuildList({
            {"Boot", BuildBootScene},
            {"Levels", BuildLevelsScene},
            {"Game", [] { engine::GameObject::Create("GameStandIn"); }},
        });
    }
    void TearDown() override
    {
        engine::Engine::Reset();
        engine::AudioSource::set_play_listener({});
        engine::Debug::set_quiet(false);
        GameCatalogue::Set(nullptr, ItemCatalogue{});
        engine::Resources::set_root({});
        std::filesystem::remove_all(resources_);
    }

    // Runs `count` frames of 1/60 s; the very first frame of a test lasts 0 s.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Frame(backend, first_ ? 0.0 : 1.0 / 60.0), first_ = false;
    }
    // Loads a scene at once, as the frame loop would at the end of a frame; it starts next frame.
    void Load(const std::string& scene)
    {
        engine::SceneManager::LoadScene(scene);
        engine::SceneManager::ApplyPendingLoad();
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name; }

    // A press and release at one pixel, one frame each.
    void Tap(engine::Vector2 at)
    {
        engine::Input::QueuePointer(engine::Input::PointerAction::Down, at);
        Frames(1);
        engine::Input::QueuePointer(engine::Input::PointerAction::Up, at);
        Frames(1);
    }
    // The centre of a UI object's rectangle on the screen, in pixels from the bottom-left.
    static engine::Vector2 ScreenCentre(engine::GameObject* object)
    {
        engine::GameObject* top = object;
        while (top->parent())
            top = top->parent();
        const engine::Canvas* canvas = top->GetComponent<engine::Canvas>();
        std::vector<engine::Canvas::Node> nodes;
        canvas->Layout(nodes);
        for (const auto& n : nodes)
            if (n.object == object)
                return n.toCanvas.Apply(n.rect.center()) * canvas->scaleFactor();
        ADD_FAILURE() << object->name() << " is not laid out";
        return {};
    }
    // A scene object by '/'-separated path from a top-level object.
    static engine::GameObject* Find(const std::string& path)
    {
        const size_t slash = path.find('/');
        const std::string top = path.substr(0, slash);
        for (const auto& root : engine::World::Get().roots())
            if (root->name() == top && !root->destroyed())
                return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
        return nullptr;
    }

    // A catalogue of groups of `sizes` levels; the first `unlocked` levels are open.
    static std::shared_ptr<GameLevelManger> Catalogue(const std::vector<int>& sizes, int unlocked)
    {
        auto manager = std::make_shared<GameLevelManger>();
        int made = 0;
        for (int size : sizes) {
            manager->AddGroup();
            for (int j = 0; j < size; ++j, ++made) {
                auto level = std::make_shared<GameLevel>();
                level->SetXYCount(5, 5);
                level->m_isUnlock = made < unlocked;
                manager->groups.back()->AddLevel(level);
            }
        }
        manager->LinkLevels();
        return manager;
    }
    static void UseCatalogue(std::shared_ptr<GameLevelManger> manager)
    {
        GameCatalogue::Set(std::move(manager), ItemCatalogue{});
    }

    int Count(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

    engine::Backend backend;
    std::vector<std::string> sounds;

private:
    void MakeResources()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        resources_ = std::filesystem::temp_directory_path() /
                     ("crystal-screens-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(resources_);
        std::filesystem::create_directories(resources_ / "Materials");
        const auto tone = [](const std::string& name, int samples) {
            return engine::AudioClip(name, 1000, 1, std::vector<std::int16_t>(static_cast<size_t>(samples), 64));
        };
        tone("Click", 100).WriteWav(resources_ / "Sound/Click.wav");
        tone("Theme", 2000).WriteWav(resources_ / "Musice/Theme.wav");
        std::ofstream(resources_ / "Materials/ImageMaterial.json") << R"({"shader": "Sprite"})";
        std::ofstream(resources_ / "Materials/ImageMaterialGray.json") << R"({"shader": "Gray"})";
        engine::Resources::set_root(resources_);
    }

    std::filesystem::path resources_;
    bool first_ = true;
};
