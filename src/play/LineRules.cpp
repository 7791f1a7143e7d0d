#include "play/LineRules.h"

#include <algorithm>

namespace {

// Undo reaches this many presses back; older ones are forgotten.
constexpr size_t kUndoSteps = 200;

LatticeCoord CoordOf(const Lattice& cell) { return {cell.x(), cell.y()}; }

} // namespace

void LineRules::Begin(const GameLevel& level)
{
    _tally.Init(level);
    _undo.clear();
    _linesAtPress.clear();
    Rebuild();
}

bool LineRules::IsComplete(const TargetPointInfo& pair) const
{
    if (pair.lineLatticeCoords.size() < 2)
        return false;
    const LatticeCoord& first = pair.lineLatticeCoords.front();
    const LatticeCoord& last = pair.lineLatticeCoords.back();
    const LatticePtr& a = _tally.latticeMatrix.GetLattice(first.x, first.y);
    const LatticePtr& b = _tally.latticeMatrix.GetLattice(last.x, last.y);
    return a && b && a != b && a->item() && a->item() == b->item();
}

LineRules::Lines LineRules::CurrentLines() const
{
    Lines lines;
    for (const TargetPointPtr& pair : _tally.targetPoints)
        lines.push_back(pair ? pair->lineLatticeCoords : std::vector<LatticeCoord>{});
    return lines;
}

LatticePtr LineRules::AnchorFor(const LatticePtr& cell) const
{
    // A press on the middle of a line takes up that line from the token it was drawn from.
    if (cell && !cell->isItemPoint)
        if (const TargetPointPtr& line = LineOver(CoordOf(*cell)))
            if (const std::optional<LatticeCoord> first = line->FirstLatticeCoord())
                return _tally.latticeMatrix.GetLattice(first->x, first->y);
    return cell;
}

LineRules::Step LineRules::Enter(const Lattice& anchor, const Lattice& entered)
{
    Step step;
    // A press that began on a free cell draws nothing.
    if (!anchor.isItemPoint)
        return step;
    const LatticeCoord e = CoordOf(entered);
    // The pairs stay where they are in the tally's list while the step runs.
    const TargetPointPtr& pair = PairOf(anchor.item());
    if (!pair)
        return step;
    // A line never enters another pair's token.
    if (!pair->lineLatticeCoords.empty() && entered.isItemPoint && entered.item() != pair->item)
        return step;
    // A complete line cannot grow; moving back over it is still allowed.
    if (IsComplete(*pair) && !pair->ContainsCoord(e))
        return step;
    step.taken = true;
    step.drawn = pair;
    // Whatever line covers the cell is cut there, before any test of adjacency.
    step.cut = LineOver(e);
    if (step.cut)
        Cut(step.cut, e);
    const std::optional<LatticeCoord> last = pair->LastLatticeCoord();
    if (last && !e.Equal(CoordOf(anchor))) {
        if (Lattice::IsSideLattice(_tally.latticeMatrix.GetLattice(last->x, last->y),
                                   _tally.latticeMatrix.GetLattice(e.x, e.y))) {
            Append(pair, e);
            step.appended = true;
        }
    } else {
        // Pressing a token, or coming back to it, restarts its pair's line from it.
        Clear(pair);
        Append(pair, e);
        step.appended = true;
    }
    _tally.UpdateData();
    return step;
}

void LineRules::Append(const TargetPointPtr& pair, LatticeCoord cell)
{
    if (pair->ContainsCoord(cell))
        Cut(pair, cell);
    pair->AddLineCoords(cell);
    const auto& pairs = _tally.targetPoints;
    if (const int i = _tally.latticeMatrix.IndexOf(cell.x, cell.y); i >= 0)
        _lineOver[static_cast<size_t>(i)] = static_cast<int>(std::find(pairs.begin(), pairs.end(), pair) - pairs.begin());
}

void LineRules::Cut(const TargetPointPtr& pair, LatticeCoord cell)
{
    const std::vector<LatticeCoord>& line = pair->lineLatticeCoords;
    Forget(*pair, static_cast<size_t>(std::find(line.begin(), line.end(), cell) - line.begin()));
    pair->RemoveCoordAtCoords(cell);
}

void LineRules::Clear(const TargetPointPtr& pair)
{
    Forget(*pair, 0);
    pair->ClearLineCoords();
}

void LineRules::Forget(const TargetPointInfo& pair, size_t from)
{
    const std::vector<LatticeCoord>& line = pair.lineLatticeCoords;
    for (size_t n = from; n < line.size(); ++n)
        if (const int i = _tally.latticeMatrix.IndexOf(line[n].x, line[n].y); i >= 0)
            if (int& k = _lineOver[static_cast<size_t>(i)]; k >= 0 && _tally.targetPoints[static_cast<size_t>(k)].get() == &pair)
                k = -1;
}

void LineRules::Rebuild()
{
    const std::vector<TargetPointPtr>& pairs = _tally.targetPoints;
    _lineOver.assign(_tally.latticeMatrix.getAllLattice().size(), -1);
    // Last to first, so that the first pair in the list wins a cell should two lines hold it.
    for (size_t k = pairs.size(); k-- > 0;)
        if (pairs[k])
            for (const LatticeCoord& c : pairs[k]->lineLatticeCoords)
                if (const int i = _tally.latticeMatrix.IndexOf(c.x, c.y); i >= 0)
                    _lineOver[static_cast<size_t>(i)] = static_cast<int>(k);
    _tally.UpdateData();
}

void LineRules::BeginPress() { _linesAtPress = CurrentLines(); }

void LineRules::EndPress()
{
    if (CurrentLines() == _linesAtPress)
        return;
    Remember(std::move(_linesAtPress));
}

void LineRules::Remember(Lines before)
{
    _undo.push_back(std::move(before));
    if (_undo.size() > kUndoSteps)
        _undo.erase(_undo.begin());
}

void LineRules::SetLines(const Lines& lines)
{
    for (size_t k = 0; k < _tally.targetPoints.size() && k < lines.size(); ++k)
        if (const TargetPointPtr& pair = _tally.targetPoints[k])
            pair->lineLatticeCoords = lines[k];
}

bool LineRules::Undo()
{
    if (_undo.empty())
        return false;
    SetLines(_undo.back());
    _undo.pop_back();
    Rebuild();
    return true;
}

bool LineRules::Lay(const Laying& lines)
{
    Lines before = CurrentLines();
    for (const auto& [k, line] : lines) {
        const TargetPointPtr& pair = k < _tally.targetPoints.size() ? _tally.targetPoints[k] : kNone;
        if (!pair)
            continue;
        pair->ClearLineCoords();
        for (const LatticeCoord& c : line) {
            for (const TargetPointPtr& other : _tally.targetPoints)
                if (other && other != pair && other->ContainsCoord(c))
                    other->RemoveCoordAtCoords(c);
            pair->lineLatticeCoords.push_back(c);
        }
    }
    if (CurrentLines() == before)
        return false;
    Remember(std::move(before));
    Rebuild();
    return true;
}

LineRules::Verdict LineRules::Judge() const
{
    const bool allJoined = _tally.isAllLineComplete();
    const bool allCollected = _tally.getCrystal() >= _tally.crystalCount();
    if (allJoined && allCollected)
        return Verdict::Won;
    return allJoined ? Verdict::CrystalsLeft : Verdict::Open;
}
