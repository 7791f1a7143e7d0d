// The play of one level: builds the board's views cell by cell and token by token, waits for
// the curtain to open, turns presses and drags into steps of the line rules and their
// redraws on the board view, tests the win on every release, and settles the play (stars,
// the next level's unlock) with a short sequence.
#pragma once

#include "model/GameLevel.h"
#include "model/LatticeMatrix.h"
#include "play/BoardView.h"
#include "play/GameLineController.h"
#include "play/Game_Camera.h"
#include "play/Game_ItemGUI.h"
#include "play/Game_LatticeGUI.h"
#include "play/GamingData.h"
#include "play/HintCoach.h"
#include "play/LineRules.h"
#include "toolkit/Vesk_ComponentSingletonObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <optional>
#include <vector>

class GameController : public Vesk_ComponentSingletonObject<GameController> {
public:
    enum class GameStatus {
        Wait = 0,             // made; nothing loaded yet
        LoadGround = 1,       // one cell view per frame
        LoadItem = 2,         // one token view per frame
        WaitStart = 3,        // until the curtain is fully open
        Gaming = 4,
        GameOver = 5,         // just won
        GameSettlement = 6,
        LevelCompletions = 7, // final: the level-complete screen takes over
    };
    // Called with the new status after every change, synchronously.
    using OnGameStatusChange = engine::Event<GameStatus>;

    // The clips of the line sounds; only linkAudio is played.
    struct GameAudioSetting {
        std::shared_ptr<engine::AudioClip> itemClickAudio;
        std::vector<std::shared_ptr<engine::AudioClip>> linkAudio;
        std::shared_ptr<engine::AudioClip> linkCompleteAudio;
    };

    // Class-wide: they outlive the play scene.
    // True while the pause screen is shown: the play frame ignores time and input.
    static inline bool gamePuased = false;
    // Hundredths of a second: below star3Time three stars, below star2Time two.
    static inline int star3Time = 10;
    static inline int star2Time = 30;
    // The level to play next; none when nothing was chosen or it no longer exists.
    static std::shared_ptr<GameLevel> assetGameLevel() { return _assetGameLevel.lock(); }
    static void set_assetGameLevel(const std::shared_ptr<GameLevel>& level) { _assetGameLevel = level; }

    GameController() = default;
    // A copy has the same scene wiring and a play of its own, not yet begun.
    GameController(const GameController& other);

    OnGameStatusChange onGameStatusChange;
    // Templates, copied once per usable cell and once per token.
    engine::Ref<Game_LatticeGUI> latticeGUI;
    engine::Ref<Game_ItemGUI> gameItemGUI;
    // The level being played (the same object as assetGameLevel); never changed by the play.
    std::shared_ptr<GameLevel> gameLevel;
    GameAudioSetting gameAudioSetting;
    const GamingData& gamingData() const { return _rules.tally(); }

    // Found by name when the controller starts.
    engine::Ref<engine::GameObject> itemUI;
    engine::Ref<engine::GameObject> latticeGUIRoot;
    engine::Ref<engine::GameObject> itemGUIRoot;
    engine::Ref<engine::GameObject> lineRoot;
    engine::Ref<engine::GameObject> overStar;
    engine::Ref<GameLineController> lineContorller;

    GameStatus gameStatus() const { return _gameStatus; }
    engine::Ref<Game_Camera> gameCamera;

    // Sized like the board while loading; a usable cell's latticeObject is its view.
    LatticeMatrix latticeGUIMatrix;
    std::vector<engine::Ref<Game_ItemGUI>> itemGUIs;
    // Each timed sequence starts once per play.
    bool isDoLoadGround = false;
    bool isDoLoadItem = false;
    bool isDoGameSettlement = false;

    // The cell view under the pointer while pressed (its highlight is on).
    engine::Ref<Game_LatticeGUI> curTouchLatticeGUI;
    // The anchor of the current press: the token whose pair the drag draws.
    LatticePtr clickDownLattice;
    // The game clock (seconds) when play began.
    float timeNote = 0;
    // The next link sound and the direction its index walks in.
    int addLatticeCombeID = 0;
    int combeSpeed = 1;

    void SetGameStatus(GameStatus setStatus);

    void Awake() override;
    void Start() override;
    void Update() override;

    // The line rules (kept by LineRules; these pass the views' cells to them and redraw).
    // The cell view hit by the ray from the play camera through the pointer; when the ray
    // hits none, the nearest one within half a cell of where it meets the board; else none.
    Game_LatticeGUI* CurTouchLatticeGUI() const;
    // One step of the press with the cell view now under the pointer (or none).
    void SetClickLatticeGUI(Game_LatticeGUI* clickGUI);
    // The rule for entering a cell during a press.
    void AddLatticeToLine(Game_LatticeGUI* addLatticeGUI);
    // Appends the cell to the pair's line (cutting back to it first) and plays a link sound.
    void AddLatticeToTargetLine(const TargetPointPtr& targetPoint, const LatticePtr& addLattice);
    // The line runs from one token of the pair to the other.
    bool TargetLineIsComplete(const TargetPointPtr& targetPoint) const;
    // The first tally pair whose line covers the cell's coordinates, or none.
    TargetPointPtr LatticeInTargetLine(const LatticePtr& thisLattice) const;
    // The first tally pair of that item, or none.
    TargetPointPtr GetTargetPointFromItem(const ItemPtr& thisItem) const;
    Game_LatticeGUI* GetLatticeGUI(int x, int y) const;
    Game_LatticeGUI* GetLatticeGUI(const LatticeCoord& coord) const { return GetLatticeGUI(coord.x, coord.y); }
    // Redraws every line and every cell mark from the tally.
    void DrawTargetLine();
    // The same after a change to these two pairs' lines alone (either may be none): only
    // their lines and the cells under them as drawn before and now are touched.
    void DrawTargetLine(const TargetPointPtr& changed, const TargetPointPtr& alsoChanged);
    void HideAllLatticeExclamation();
    // Hint marks on the cells that no line covers.
    void ShowLatticeExclamation();

    // Where the three roots go for a board: its centre four units below the world origin.
    static engine::Vector3 BoardOffset(int xCount, int yCount);

    // Beyond the line rules: undo, hints and play by keyboard.
    // Puts the lines back as they were before the last change (a press or a hint); the
    // clock runs on. Nothing while a press is held or nothing is left to undo.
    void Undo();
    size_t undoSteps() const { return _rules.undoSteps(); }
    // The hint: shows what the board needs next (a warning, a line to rethink, the next step),
    // or with that shown takes it. Enter takes it too.
    void Hint();
    void TakeHint();
    // The hint shown, none when nothing is shown.
    const HintCoach::Advice* shownHint() const { return _hints.shown(); }
    // What the hints taken cost; the stars never go above its cap.
    const HintCost& hintCost() const { return _hints.cost(); }
    // The cell the arrow keys move and Space or Enter presses; none until an arrow is pressed.
    std::optional<LatticeCoord> cursor() const { return _cursor; }

private:
    engine::Coroutine DoLoadGround();
    engine::Coroutine DoLoadItem();
    engine::Coroutine DoGameSettlement();
    void WaitForCurtain();
    void PlayFrame();
    Game_LatticeGUI* LatticeGUIAt(engine::Vector2 screen) const;
    void BeginPress();
    void EndPress();
    // The release's test: the win, or the marks on the cells that no line covers.
    void TestForWin();
    void MoveCursor(engine::Vector2 screenDirection);
    void ShowCursor(bool show);
    void PlayLinkSound();
    void SetPairGlow(const LatticePtr& token, bool glow);
    // A press or a take of the hint: the marks of what it shows, and the board redrawn and the
    // win tested if it changed the lines.
    void UseHint(bool (HintCoach::*use)(LineRules&));
    void ShowHintMarks();

    LineRules _rules;
    HintCoach _hints;
    BoardView _board;
    GameStatus _gameStatus = GameStatus::Wait;

    // The press under way, by pointer or by keys (never both).
    enum class Press { None, Pointer, Keys };
    Press _press = Press::None;
    std::optional<LatticeCoord> _cursor;
    bool _cursorShown = false;

    static inline std::weak_ptr<GameLevel> _assetGameLevel;
};
