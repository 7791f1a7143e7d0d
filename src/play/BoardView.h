// The board as the player sees it: the cell views, the drawn lines and each cell's marks (the
// colour of the line over it, its crystal, the hint mark). It redraws from the line rules, and
// after a step touches only the lines and the cells that the step changed.
#pragma once

#include "model/LatticeCoord.h"
#include "model/TargetPointInfo.h"
#include "play/GameLineController.h"
#include "play/Game_LatticeGUI.h"

#include "engine/core/Vector.h"

#include <cstddef>
#include <optional>
#include <vector>

class LineRules;

class BoardView {
public:
    BoardView() = default;
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // A board of the rules' shape with no cell views yet, drawn into `lines`. With `marks`
    // (a level of collecting every crystal) the cells show the line over them and the hints.
    void Reset(const LineRules& rules, GameLineController* lines, bool marks);
    void Place(int x, int y, Game_LatticeGUI* view);
    // The cell view at (x, y), or none off the board, on a hole or before the views are made.
    Game_LatticeGUI* At(int x, int y) const;
    Game_LatticeGUI* At(LatticeCoord cell) const { return At(cell.x, cell.y); }

    // Redraws every line and every cell mark; a line as it was last drawn stays as it is.
    void DrawAll();
    // The same after a change to these two pairs' lines alone (either may be none).
    void DrawChange(const TargetPointPtr& changed, const TargetPointPtr& alsoChanged);
    // The hint marks: off everywhere, or on every cell that no line covers.
    void HideExclamations();
    void ShowExclamations();
    // A hint's step: the decided cells glow in the colour, the reason cells are outlined;
    // every other cell's marks go out.
    void ShowHintMarks(const std::vector<LatticeCoord>& decided, engine::Color color,
                       const std::vector<LatticeCoord>& reasons);
    void HideHintMarks();
    // The glow on the cells of both tokens of the pair.
    void SetPairGlow(const TargetPointInfo& pair, bool glow);

private:
    // The place of a pair in the tally's list; the list's size for none.
    size_t IndexOfPair(const TargetPointPtr& pair) const;
    // The line whose colour the cell at list place i shows: the one over it, if it has an item.
    const TargetPointInfo* MarkOf(size_t i) const;
    // Draws the tally's k-th line unless it is as it was last drawn.
    void RedrawLine(size_t k);
    // The marks of the cell at list place i for the line over it (or none).
    void ShowLineOverCell(size_t i, const TargetPointInfo* over);
    // The pulse at each line's head.
    void PulseLineHeads();
    template <class F>
    void ForEachCell(F&& call) const;

    const LineRules* _rules = nullptr;
    engine::Ref<GameLineController> _lines;
    bool _marks = false;
    // Each cell's view by list place, at hand without a search of the view object's components.
    std::vector<engine::Ref<Game_LatticeGUI>> _views;
    // Each pair's line as it was last drawn (none before its first drawing), the line each
    // cell shows, the cells a step's redraw looks at again and the points of the line being
    // drawn: what a redraw compares against, and scratch kept to keep its storage.
    std::vector<std::optional<std::vector<LatticeCoord>>> _linesDrawn;
    std::vector<const TargetPointInfo*> _marksDrawn;
    std::vector<size_t> _cellsTouched;
    std::vector<engine::Vector3> _linePoints;
};
