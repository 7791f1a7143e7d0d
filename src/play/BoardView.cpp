/*
 * Brings the cell views and drawn lines into step with the tally held by the rules, touching only
 * what changed. Reset binds the rules and sizes the view list, Place then fills it, and DrawAll or
 * DrawChange follow a change of the paths. _linesDrawn and _marksDrawn remember what was last
 * shown, and comparing them with the tally decides what to redraw. Exclamations, hint marks and
 * glow bypass that memory and are set directly on the views.
 */
#include "play/BoardView.h"

#include "play/LineRules.h"

#include <algorithm>

// Keeps the address of rules, so the rules must outlive their use here. Emptying the two drawn
// lists makes the next draw a full one.
void BoardView::Reset(const LineRules& rules, GameLineController* lines, bool marks)
{
    _rules = &rules;
    _lines = lines;
    _marks = marks;
    _views.assign(rules.tally().latticeMatrix.getAllLattice().size(), nullptr);
    _linesDrawn.clear();
    _marksDrawn.clear();
}

void BoardView::Place(int x, int y, Game_LatticeGUI* view)
{
    if (const int i = _rules ? _rules->tally().latticeMatrix.IndexOf(x, y) : -1; i >= 0)
        _views[static_cast<size_t>(i)] = view;
}

Game_LatticeGUI* BoardView::At(int x, int y) const
{
    const int i = _rules ? _rules->tally().latticeMatrix.IndexOf(x, y) : -1;
    return i < 0 || static_cast<size_t>(i) >= _views.size() ? nullptr : _views[static_cast<size_t>(i)].get();
}

template <class F>
void BoardView::ForEachCell(F&& call) const
{
    if (!_rules)
        return;
    const LatticeMatrix& cells = _rules->tally().latticeMatrix;
    for (int x = 0; x < cells.xCount(); ++x)
        for (int y = 0; y < cells.yCount(); ++y)
            if (Game_LatticeGUI* view = At(x, y))
                call(*view, LatticeCoord{x, y});
}

const TargetPointInfo* BoardView::MarkOf(size_t i) const
{
    // A line whose pair has no item counts as no line, since ShowLineOverCell reads the item's
    // colour.
    const TargetPointInfo* over = _rules->LineOverAt(i).get();
    return over && over->item ? over : nullptr;
}

void BoardView::DrawAll()
{
    if (!_rules)
        return;
    const std::vector<TargetPointPtr>& pairs = _rules->tally().targetPoints;
    // An entry without a value means never drawn, which differs from drawn with an empty path.
    _linesDrawn.resize(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k)
        RedrawLine(k);
    if (!_marks)
        return;
    // Each cell's marks follow the line over it: its colour on the dot, its crystal
    // collected. After the first redraw only the cells whose line changed are touched.
    const bool firstDraw = _marksDrawn.empty();
    // Null means no line both here and in MarkOf, so without firstDraw the uncovered cells would
    // look up to date and miss their white dot and crystal.
    _marksDrawn.resize(_views.size(), nullptr);
    for (size_t i = 0; i < _views.size(); ++i)
        if (const TargetPointInfo* over = MarkOf(i); firstDraw || over != _marksDrawn[i]) {
            _marksDrawn[i] = over;
            ShowLineOverCell(i, over);
        }
    PulseLineHeads();
}

void BoardView::DrawChange(const TargetPointPtr& changed, const TargetPointPtr& alsoChanged)
{
    if (!_rules)
        return;
    const std::vector<TargetPointPtr>& pairs = _rules->tally().targetPoints;
    // One past the last index stands for no pair; IndexOfPair gives the same value for a pair that
    // is not in the tally.
    const size_t none = pairs.size();
    const size_t k1 = changed ? IndexOfPair(changed) : none;
    const size_t k2 = alsoChanged && alsoChanged != changed ? IndexOfPair(alsoChanged) : none;
    // The whole redraw until every line has been drawn once and the marks are made.
    const auto drawn = [&](size_t k) { return k == none || (k < _linesDrawn.size() && _linesDrawn[k]); };
    if (!_lines || !drawn(k1) || !drawn(k2) || (_marks && _marksDrawn.size() != _views.size())) {
        DrawAll();
        return;
    }
    if (_marks) {
        // The cells under the two lines as last drawn and as they are now; the others keep
        // their marks, since a cell lies under one line at most.
        const LatticeMatrix& cells = _rules->tally().latticeMatrix;
        _cellsTouched.clear();
        for (const size_t k : {k1, k2}) {
            if (k == none)
                continue;
            // If a path shrank from (0,0), (1,0), (2,0) to (0,0), (1,0), the old path is what
            // brings in (2,0). A cell listed twice does no harm, as the second visit finds its
            // mark already updated.
            const TargetPointInfo* pair = pairs[k].get();
            for (const LatticeCoord& c : *_linesDrawn[k])
                if (const int i = cells.IndexOf(c.x, c.y); i >= 0 && _marksDrawn[static_cast<size_t>(i)] == pair)
                    _cellsTouched.push_back(static_cast<size_t>(i));
            for (const LatticeCoord& c : pair->lineLatticeCoords)
                if (const int i = cells.IndexOf(c.x, c.y); i >= 0)
                    _cellsTouched.push_back(static_cast<size_t>(i));
        }
        for (const size_t i : _cellsTouched)
            if (const TargetPointInfo* over = MarkOf(i); over != _marksDrawn[i]) {
                _marksDrawn[i] = over;
                ShowLineOverCell(i, over);
            }
    }
    // Must follow the marks: RedrawLine overwrites _linesDrawn, from which the loop above takes
    // the old paths.
    for (const size_t k : {k1, k2})
        if (k != none)
            RedrawLine(k);
    if (_marks)
        PulseLineHeads();
}

size_t BoardView::IndexOfPair(const TargetPointPtr& pair) const
{
    const auto& pairs = _rules->tally().targetPoints;
    return static_cast<size_t>(std::find(pairs.begin(), pairs.end(), pair) - pairs.begin());
}

void BoardView::RedrawLine(size_t k)
{
    const TargetPointPtr& pair = _rules->tally().targetPoints[k];
    std::optional<std::vector<LatticeCoord>>& drawn = _linesDrawn[k];
    if (!pair || !_lines || (drawn && *drawn == pair->lineLatticeCoords))
        return;
    // Stored by value, because the pair's own path goes on changing and the next comparison needs
    // the path as drawn.
    drawn = pair->lineLatticeCoords;
    pair->GetLineVectors(_linePoints);
    _lines->SetLineComplete(_lines->DrawLine(pair->item, _linePoints));
}

void BoardView::ShowLineOverCell(size_t i, const TargetPointInfo* over)
{
    Game_LatticeGUI* view = _views[i].get();
    if (!view)
        return;
    view->SetPointColor(over ? over->item->itemColor : engine::Color::white());
    // Both leave a token's cell alone.
    if (over)
        view->GetCrystal();
    else
        view->ShowCrystal();
}

void BoardView::PulseLineHeads()
{
    for (const TargetPointPtr& pair : _rules->tally().targetPoints) {
        if (!pair || !pair->item || pair->lineLatticeCoords.empty())
            continue;
        // Covers all pairs, not just those changed. A head on a token, as when a line has just
        // begun or has reached its partner, gets no effect.
        const LatticeCoord head = pair->lineLatticeCoords.back();
        if (Game_LatticeGUI* view = At(head); view && !_rules->tally().IsTokenCell(head))
            view->ShowAddEffect(pair->item->itemColor);
    }
}

void BoardView::HideExclamations()
{
    if (_marks)
        ForEachCell([](Game_LatticeGUI& view, LatticeCoord) { view.ShowExclamation(false); });
}

void BoardView::ShowExclamations()
{
    if (_marks)
        ForEachCell([this](Game_LatticeGUI& view, LatticeCoord cell) {
            if (!_rules->LineOver(cell))
                view.ShowExclamation(true);
        });
}

void BoardView::ShowHintMarks(const std::vector<LatticeCoord>& decided, engine::Color color,
                              const std::vector<LatticeCoord>& reasons)
{
    const auto among = [](const std::vector<LatticeCoord>& cells, LatticeCoord cell) {
        return std::find(cells.begin(), cells.end(), cell) != cells.end();
    };
    // Each placed view is set on every call, so marks of an earlier hint vanish when the new lists
    // lack them; HideHintMarks relies on this with empty lists.
    ForEachCell([&](Game_LatticeGUI& view, LatticeCoord cell) {
        view.ShowStepMark(among(decided, cell) ? std::optional{color} : std::nullopt);
        view.ShowReasonMark(among(reasons, cell));
    });
}

void BoardView::HideHintMarks() { ShowHintMarks({}, {}, {}); }

void BoardView::SetPairGlow(const TargetPointInfo& pair, bool glow)
{
    // An end the author has not set, or whose cell has no view, is skipped.
    for (const std::optional<LatticeCoord>& end : {pair.lattice01Coord, pair.lattice02Coord})
        if (end)
            if (Game_LatticeGUI* view = At(*end))
                view->IsComplete(glow);
}
