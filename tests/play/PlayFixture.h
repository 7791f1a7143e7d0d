// The real play scene on a fresh engine: levels drawn as pictures, the scene built by the
// game's own builder, and presses made of real pointer events at the pixels where the play
// camera shows the cells.
#pragma once

#include "content/GameScene.h"
#include "play/GameController.h"
#include "progress/GameCatalogue.h"
#include "progress/GameLevelManger.h"
#include "progress/ItemCatalogue.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

// A board as rows, top row first: '.' a crystal cell, '#' a hole, a letter one token of that
// letter's item (A is the catalogue's first item, B the second...). Pairs follow the letters.
using Board = std::vector<std::string>;

inline void PrintTo(const LatticeCoord& c, std::ostream* os) { *os << "(" << c.x << "," << c.y << ")"; }

// The engine's plain backend (no pictures), telling a test what each frame would show.
class ShowingBackend : public engine::Backend {
public:
    std::function<void()> onRender;
    void Render() override
    {
        if (onRender)
            onRender();
        engine::Backend::Render();
    }
};

class PlayScene : public ::testing::Test {
public:
    using Status = GameController::GameStatus;

protected:
    void SetUp() override
    {
        engine::Engine::Reset();
        engine::Debug::set_quiet(true);
        engine::PlayerPrefs::OpenInMemory();
        engine::Resources::set_root(std::string(CRYSTAL_ASSET_DIR) + "/Resources");
        engine::AudioSource::set_play_listener([this](const std::string& clip) { sounds.push_back(clip); });
        engine::Time::set_timeScale(1);
        items = ItemCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json");
        engine::SceneManager::SetBuildList({
            {"Boot", [] {}},
            {"Levels", [] { engine::GameObject::Create("LevelMap"); }},
            {"Game", BuildGameScene},
        });
        engine::SceneManager::set_loaded_listener([this](const engine::Scene& s) { loads.push_back(s.name); });
    }
    void TearDown() override
    {
        engine::Platform::Install({});
        engine::AudioSource::set_play_listener({});
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        engine::Time::set_timeScale(1);
        engine::Debug::set_quiet(false);
    }

    // One group of levels in the catalogue, shared as the game shares it.
    std::shared_ptr<GameLevelManger> Catalogue(const std::vector<Board>& boards)
    {
        auto manager = std::make_shared<GameLevelManger>();
        manager->AddGroup();
        for (const Board& board : boards)
            manager->groups[0]->levels.push_back(MakeLevel(board));
        manager->groups[0]->levels.front()->m_isUnlock = true;
        manager->LinkLevels();
        GameCatalogue::Set(manager, items);
        return manager;
    }
    std::shared_ptr<GameLevel> MakeLevel(const Board& rowsTopFirst) const
    {
        auto level = std::make_shared<GameLevel>();
        const int h = static_cast<int>(rowsTopFirst.size());
        const int w = static_cast<int>(rowsTopFirst.at(0).size());
        level->SetXYCount(w, h);
        std::map<char, std::vector<LatticeCoord>> tokens;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const char c = rowsTopFirst[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)];
                if (c == '#')
                    level->GetLattice(x, y)->isNull = true;
                else if (c != '.')
                    tokens[c].emplace_back(x, y);
            }
        for (const auto& [letter, cells] : tokens) {
            const ItemPtr item = items.items().at(static_cast<size_t>(letter - 'A'));
            const TargetPointPtr pair = level->AddTargetPoint();
            pair->item = item;
            pair->lattice01Coord = cells.at(0);
            pair->lattice02Coord = cells.at(1);
            for (const LatticeCoord& c : cells)
                level->GetLattice(c)->SetItemPoint(item);
        }
        return level;
    }

    // Loads "Game" for the level; the scene wakes at once and starts on the next frame.
    void Open(const std::shared_ptr<GameLevel>& level)
    {
        GameController::set_assetGameLevel(level);
        engine::SceneManager::LoadScene("Game");
        engine::SceneManager::ApplyPendingLoad();
    }
    GameController* controller() const { return GameController::instance(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Frame(*backend, first_ ? 0.0 : 1.0 / 60.0);
            first_ = false;
        }
    }
    // Runs frames until the play reaches `status`; false after `limit` frames.
    bool RunUntil(Status status, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (controller() && controller()->gameStatus() == status)
                return true;
            Frames(1);
        }
        return controller() && controller()->gameStatus() == status;
    }
    // Opens the level and runs until the player may play.
    void StartPlay(const std::shared_ptr<GameLevel>& level)
    {
        Open(level);
        ASSERT_TRUE(RunUntil(Status::Gaming));
    }

    // Where the play camera shows the centre of the cell (x, y), in screen pixels.
    engine::Vector2 CellPoint(int x, int y) const
    {
        Game_LatticeGUI* view = controller()->GetLatticeGUI(x, y);
        if (!view) {
            ADD_FAILURE() << "no cell view at " << x << "," << y;
            return {};
        }
        const engine::Vector3 p =
            controller()->gameCamera->mainCamera()->WorldToScreenPoint(view->transform()->position());
        return {p.x, p.y};
    }
    void Pointer(engine::Input::PointerAction action, engine::Vector2 at)
    {
        engine::Input::QueuePointer(action, at);
        Frames(1);
    }
    void PressAt(engine::Vector2 at) { Pointer(engine::Input::PointerAction::Down, at); }
    void MoveTo(engine::Vector2 at) { Pointer(engine::Input::PointerAction::Move, at); }
    void Release() { Pointer(engine::Input::PointerAction::Up, engine::Input::mousePosition()); }
    void Press(int x, int y) { PressAt(CellPoint(x, y)); }
    void Move(int x, int y) { MoveTo(CellPoint(x, y)); }
    // Press on the first cell, drag through the others, release.
    void Drag(const std::vector<LatticeCoord>& cells)
    {
        Press(cells.front().x, cells.front().y);
        for (size_t i = 1; i < cells.size(); ++i)
            Move(cells[i].x, cells[i].y);
        Release();
    }

    // A press-and-drag script, one frame a step: "P1,2" presses on the cell (1, 2), "M1,3"
    // moves onto the cell (1, 3), "U" releases; "P-" and "M-" press or move off the board.
    void Script(const std::string& script)
    {
        std::istringstream words(script);
        std::string word;
        while (words >> word) {
            engine::Vector2 at{2, 2}; // the bottom-left corner: no cell there
            int x = 0, y = 0;
            if (word.size() > 1 && word[1] != '-' && std::sscanf(word.c_str() + 1, "%d,%d", &x, &y) == 2)
                at = CellPoint(x, y);
            if (word[0] == 'P')
                PressAt(at);
            else if (word[0] == 'M')
                MoveTo(at);
            else
                Release();
        }
    }

    // The centre of the shown UI object of that name, in screen pixels.
    engine::Vector2 UiPoint(const std::string& name) const
    {
        std::vector<engine::Canvas::Node> nodes;
        for (engine::Canvas* canvas : engine::Canvas::ordered()) {
            canvas->Layout(nodes);
            for (const auto& n : nodes)
                if (n.object->name() == name)
                    return n.toCanvas.Apply(n.rect.center()) * canvas->scaleFactor();
        }
        ADD_FAILURE() << "no shown UI object " << name;
        return {-1, -1};
    }
    // A press and a release on a shown button.
    void Click(const std::string& name)
    {
        PressAt(UiPoint(name));
        Release();
    }
    int LinkSounds() const
    {
        int n = 0;
        for (const std::string& s : sounds)
            n += s.rfind("Link_", 0) == 0;
        return n;
    }

    // From now on the frames are drawn offscreen by the SDL backend, as pictures, with the
    // platform's text.
    engine::SdlBackend* DrawOffscreen()
    {
        engine::Platform::Install(engine::OpenSdlPlatform(false));
        engine::SdlBackend::Options options;
        options.headless = true;
        auto sdl = engine::SdlBackend::Open(options);
        engine::SdlBackend* drawing = sdl.get();
        if (sdl)
            backend = std::move(sdl);
        return drawing;
    }

    ItemCatalogue items;
    std::vector<std::string> sounds;
    std::vector<std::string> loads;
    std::unique_ptr<engine::Backend> backend = std::make_unique<ShowingBackend>();

private:
    bool first_ = true;
};
