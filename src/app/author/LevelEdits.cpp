/*
 * Turns a list of words into changes to one level, refusing with an AuthorError what the board
 * cannot take. Apply reads the words from left to right, picks an edit by its name and hands the
 * parsed words to an Edit, which checks them against the level as the earlier edits left it. Order
 * therefore matters: a remove-pair before an add-pair frees cells that the new pair can use, while
 * the other way round is refused. Each finished edit adds one note, and the first refusal ends the
 * run with an exception, so the notes gathered so far are lost with it.
 */
#include "app/author/LevelEdits.h"

#include <cstdlib>

#include "app/author/AuthorError.h"
#include "app/author/CellText.h"
#include "app/author/EditWords.h"
#include "progress/LevelCatalogueFile.h"
#include "progress/NameMatch.h"

namespace {

// The edit names here are matched again as plain strings in Apply, and the limit of 4 columns
// again in Shrink, so a change to either has to be made in both places.
const char* const kHelp = R"(Edits, applied in the order given; nothing is written unless all of them succeed:
  add-column                 a new rightmost column of crystal cells
  add-row                    a new top row of crystal cells
  remove-column              drop the rightmost column (refused at 4 columns or fewer, or when
                             a token or a line lies on it)
  remove-row                 drop the top row (the same rules)
  add-pair ITEM A B [LINE]   a pair of ITEM with tokens on cells A and B ("x,y"), and its line
                             "x,y x,y ..." from A to B through neighbouring cells; the line may
                             come later (or from crystal-author solve)
  remove-pair ITEM           take the pair of ITEM off the board
  clear-pairs                take every pair off the board
  set-holes CELLS            make the cells "x,y x,y ..." holes (refused under a token or a line)
  clear-holes [CELLS]        make the cells crystal cells again; every hole when none are given
  set-unlocked yes|no        whether the level is open from the start
Item names may be typed in any case.)";

// Works directly on the caller's level through references, so it must not outlive the call that
// made it. Resizing, adding a pair and removing one check everything before they change anything;
// the two hole edits change cells while they walk the list, so a refusal there can leave the
// earlier cells changed.
struct Edit {
    GameLevel& level;
    const ItemCatalogue& items;

    // A pair may be without an item, so messages take the name from here instead of reading it
    // from the pair.
    std::string Item(const TargetPointInfo& pair) const { return pair.item ? pair.item->itemName : "(no item)"; }

    // The pair whose token is on the cell, or whose line passes it.
    TargetPointPtr TokenAt(const LatticeCoord& c) const
    {
        for (const TargetPointPtr& pair : level.targetPoints) {
            if (c.Equal(pair->lattice01Coord) || c.Equal(pair->lattice02Coord))
                return pair;
        }
        return nullptr;
    }
    TargetPointPtr LineAt(const LatticeCoord& c) const
    {
        for (const TargetPointPtr& pair : level.targetPoints) {
            if (pair->ContainsCoord(c))
                return pair;
        }
        return nullptr;
    }

    std::string Grow(bool column)
    {
        const char* name = column ? "add-column" : "add-row";
        const int count = column ? level.xCount() : level.yCount();
        // A side of exactly kMaxSide is already full; one below it can still grow once.
        if (count >= LevelCatalogueFile::kMaxSide)
            throw AuthorError(std::string(name) + ": refused: the board is " + std::to_string(count) + (column ? " columns wide" : " rows high") +
                              ", the most a level may have");
        // The new cells lie past the old edge, so the coordinates of tokens and lines need no
        // shift. The lines are left as stored, which is why the note says that they miss the new
        // cells.
        column ? level.AddXLattices() : level.AddYLattices();
        return std::string(name) + ": the board is " + std::to_string(level.xCount()) + " x " + std::to_string(level.yCount()) +
               " now; the stored lines do not cover the new " + (column ? "column" : "row");
    }

    std::string Shrink(bool column)
    {
        const char* name = column ? "remove-column" : "remove-row";
        const int count = column ? level.xCount() : level.yCount();
        // The check is on the size before the cut: 5 may go down to 4, while 4 is refused.
        if (count <= 4)
            throw AuthorError(std::string(name) + ": refused: the board is only " + std::to_string(count) +
                              (column ? " columns wide" : " rows high") + " (a board shrinks down to 4)");
        // The length of the edge to be dropped. On a 6 x 8 board, removing the column looks at the
        // 8 cells (5, 0) to (5, 7), and removing the row at the 6 cells (0, 7) to (5, 7).
        const int across = column ? level.yCount() : level.xCount();
        for (int i = 0; i < across; ++i) {
            const LatticeCoord c = column ? LatticeCoord(count - 1, i) : LatticeCoord(i, count - 1);
            if (const TargetPointPtr pair = TokenAt(c))
                throw AuthorError(std::string(name) + ": refused: " + CellText::Write(c) + " on the " + (column ? "rightmost column" : "top row") +
                                  " holds a token of " + Item(*pair));
        }
        // A second walk, so that a token anywhere on the edge is reported before a line that
        // passes it. Without this check a stored line would keep cells that are no longer on the
        // board.
        for (int i = 0; i < across; ++i) {
            const LatticeCoord c = column ? LatticeCoord(count - 1, i) : LatticeCoord(i, count - 1);
            if (const TargetPointPtr pair = LineAt(c))
                throw AuthorError(std::string(name) + ": refused: the line of " + Item(*pair) + " passes " + CellText::Write(c) + " on the " +
                                  (column ? "rightmost column" : "top row") + "; remove that pair first");
        }
        column ? level.RemoveXLattices() : level.RemoveYLattices();
        return std::string(name) + ": the board is " + std::to_string(level.xCount()) + " x " + std::to_string(level.yCount()) + " now";
    }

    // A cell for a token or a line: on the board, no hole, clear of the other pairs.
    void CheckCell(const LatticeCoord& c, const std::string& what) const
    {
        const LatticePtr cell = level.GetLattice(c);
        if (!cell)
            throw AuthorError("add-pair: " + what + " " + CellText::Write(c) + " is off the " + std::to_string(level.xCount()) + " x " +
                              std::to_string(level.yCount()) + " board");
        if (cell->isNull)
            throw AuthorError("add-pair: " + what + " " + CellText::Write(c) + " is a hole");
        if (const TargetPointPtr pair = TokenAt(c))
            throw AuthorError("add-pair: " + what + " " + CellText::Write(c) + " holds a token of " + Item(*pair));
        if (const TargetPointPtr pair = LineAt(c))
            throw AuthorError("add-pair: " + what + " " + CellText::Write(c) + " is on the line of " + Item(*pair));
    }

    // All checks run before the pair is added, so a refusal leaves the level untouched, and the
    // new pair's own tokens and line cannot be mistaken for another pair's.
    std::string AddPair(const std::string& name, const LatticeCoord& a, const LatticeCoord& b, const std::vector<LatticeCoord>& line)
    {
        const ItemPtr item = items.FindIgnoringCase(name);
        if (!item)
            throw AuthorError("add-pair: " + items.UnknownItem(name) + "; crystal-author items lists them");
        // A level holds one pair per item at most; RemovePair relies on this when it picks a pair
        // by the item's name alone.
        if (level.GetTargetPoint(item))
            throw AuthorError("add-pair: the level has a pair of " + item->itemName + " already");
        CheckCell(a, "token A");
        CheckCell(b, "token B");
        if (a.Equal(b))
            throw AuthorError("add-pair: both tokens are on " + CellText::Write(a));
        // An empty line is allowed and stored as such. Any other has at least two cells, because
        // its ends must be A and B, which differ by now.
        if (!line.empty()) {
            if (!line.front().Equal(a) || !line.back().Equal(b))
                throw AuthorError("add-pair: the line must run from A " + CellText::Write(a) + " to B " + CellText::Write(b));
            for (std::size_t i = 0; i < line.size(); ++i) {
                CheckCell(line[i], "line cell");
                // Neighbours differ by one step along one axis: (2,3) to (3,3) sums to 1 and
                // passes, (2,3) to (3,4) sums to 2 and is refused as a diagonal. A repeated cell
                // sums to 0 and is refused here as well.
                if (i > 0 && std::abs(line[i].x - line[i - 1].x) + std::abs(line[i].y - line[i - 1].y) != 1)
                    throw AuthorError("add-pair: line cell " + CellText::Write(line[i]) + " is not next to " + CellText::Write(line[i - 1]));
                // Catches a line that comes back to an earlier cell, which the neighbour check
                // lets through: in (0,0) (1,0) (0,0) each step is 1.
                for (std::size_t j = 0; j < i; ++j) {
                    if (line[j].Equal(line[i]))
                        throw AuthorError("add-pair: the line passes " + CellText::Write(line[i]) + " twice");
                }
            }
        }
        const TargetPointPtr pair = level.AddTargetPoint();
        pair->item = item;
        pair->lattice01Coord = a;
        pair->lattice02Coord = b;
        pair->lineLatticeCoords = line;
        // The two end cells record the item as well as the pair does, so both have to be set
        // together.
        level.GetLattice(a)->SetItemPoint(item);
        level.GetLattice(b)->SetItemPoint(item);
        return "add-pair: " + item->itemName + " on " + CellText::Write(a) + " and " + CellText::Write(b) +
               (line.empty() ? ", with no line yet" : ", line of " + std::to_string(line.size()) + " cells");
    }

    // The names passed over are collected on the way, so that a failed search can suggest the
    // nearest one. Pairs without an item cannot be removed by this edit.
    std::string RemovePair(const std::string& name)
    {
        std::vector<std::string> names;
        for (const TargetPointPtr& pair : level.targetPoints) {
            if (!pair->item)
                continue;
            if (NameMatch::Same(pair->item->itemName, name)) {
                // The name is copied and the loop left at once, since the removal can change the
                // list being walked and the pair it refers to.
                const std::string removed = pair->item->itemName;
                level.RemoveTargetPoint(pair);
                return "remove-pair: " + removed + " is gone";
            }
            names.push_back(pair->item->itemName);
        }
        const std::string nearest = NameMatch::Nearest(name, names);
        throw AuthorError("remove-pair: the level has no pair of \"" + name + "\"" +
                          (nearest.empty() ? std::string() : " (the nearest is " + nearest + ")"));
    }

    std::string SetHoles(const std::vector<LatticeCoord>& cells)
    {
        if (cells.empty())
            throw AuthorError("set-holes: no cell given (cells are \"x,y x,y ...\")");
        for (const LatticeCoord& c : cells) {
            const LatticePtr cell = level.GetLattice(c);
            if (!cell)
                throw AuthorError("set-holes: " + CellText::Write(c) + " is off the " + std::to_string(level.xCount()) + " x " +
                                  std::to_string(level.yCount()) + " board");
            // Cells become holes during the walk, so a cell given twice, as in "1,1 1,1", is
            // refused at its second turn. The number of cells in the note is therefore the number
            // of new holes.
            if (cell->isNull)
                throw AuthorError("set-holes: " + CellText::Write(c) + " is a hole already");
            if (const TargetPointPtr pair = TokenAt(c))
                throw AuthorError("set-holes: " + CellText::Write(c) + " holds a token of " + Item(*pair));
            if (const TargetPointPtr pair = LineAt(c))
                throw AuthorError("set-holes: " + CellText::Write(c) + " is on the line of " + Item(*pair));
            cell->isNull = true;
        }
        return "set-holes: " + std::to_string(cells.size()) + (cells.size() == 1 ? " hole" : " holes") + " more, " +
               std::to_string(HoleCount()) + " in all";
    }

    // With cells given, each must be a hole at its turn, so a cell listed twice is refused. With
    // none given, the whole board is swept, and a board without holes gives a note of 0 instead of
    // a refusal.
    std::string ClearHoles(const std::vector<LatticeCoord>& cells)
    {
        int cleared = 0;
        for (const LatticeCoord& c : cells) {
            const LatticePtr cell = level.GetLattice(c);
            if (!cell || !cell->isNull)
                throw AuthorError("clear-holes: " + CellText::Write(c) + " is not a hole");
            cell->isNull = false;
            ++cleared;
        }
        if (cells.empty()) {
            for (const LatticePtr& cell : level.latticeMatrix().getAllLattice()) {
                // Counted before the flag is cleared, or the note would report 0.
                cleared += cell->isNull ? 1 : 0;
                cell->isNull = false;
            }
        }
        return "clear-holes: " + std::to_string(cleared) + (cleared == 1 ? " hole" : " holes") + " fewer, " +
               std::to_string(HoleCount()) + " left; the stored lines do not cover the new crystal cells";
    }

    // Counted afresh from the cells at each call; no running total has to be kept in step with the
    // hole edits.
    int HoleCount() const
    {
        int holes = 0;
        for (const LatticePtr& cell : level.latticeMatrix().getAllLattice())
            holes += cell->isNull ? 1 : 0;
        return holes;
    }
};

} // namespace

const char* LevelEdits::Help() { return kHelp; }

std::vector<std::string> LevelEdits::Apply(GameLevel& level, const std::vector<std::string>& words, const ItemCatalogue& items)
{
    Edit edit{level, items};
    std::vector<std::string> notes;
    EditWords reader(words, "edit");
    const auto next = [&](const std::string& op, const char* what) -> const std::string& { return reader.Next(op, what); };
    // Takes the next word only if it looks like cells. In "add-pair ITEM 0,0 0,3 add-row" the word
    // add-row is thus left to be read as the next edit, and the pair gets no line.
    const auto cells = [&] { return reader.Optional(CellText::LooksLikeCells); };
    while (!reader.done()) {
        const std::string op = reader.Next("edit", "an edit");
        if (op == "add-column" || op == "add-row") {
            notes.push_back(edit.Grow(op == "add-column"));
        } else if (op == "remove-column" || op == "remove-row") {
            notes.push_back(edit.Shrink(op == "remove-column"));
        } else if (op == "add-pair") {
            // Each word is read in a statement of its own because C++ leaves the order of
            // evaluating call arguments open; nested in the AddPair call, the reads could swap
            // ITEM, A and B.
            const std::string item = next(op, "ITEM");
            const LatticeCoord a = CellText::ParseCell(next(op, "cell A"), "add-pair: cell A");
            const LatticeCoord b = CellText::ParseCell(next(op, "cell B"), "add-pair: cell B");
            const std::vector<LatticeCoord> line = CellText::ParseCells(cells(), "add-pair: line cell");
            notes.push_back(edit.AddPair(item, a, b, line));
        } else if (op == "remove-pair") {
            notes.push_back(edit.RemovePair(next(op, "ITEM")));
        } else if (op == "clear-pairs") {
            level.ClearAllTargetPoint();
            notes.push_back("clear-pairs: every pair is gone");
        } else if (op == "set-holes") {
            notes.push_back(edit.SetHoles(CellText::ParseCells(next(op, "CELLS"), "set-holes: cell")));
        } else if (op == "clear-holes") {
            notes.push_back(edit.ClearHoles(CellText::ParseCells(cells(), "clear-holes: cell")));
        } else if (op == "set-unlocked") {
            // Only the exact words yes and no are taken. The check comes before the assignment,
            // which would otherwise turn a mistyped word into no.
            const std::string value = next(op, "yes or no");
            if (value != "yes" && value != "no")
                throw AuthorError("set-unlocked: \"" + value + "\" is neither yes nor no");
            level.m_isUnlock = value == "yes";
            notes.push_back(std::string("set-unlocked: the level is ") + (level.m_isUnlock ? "open from the start" : "opened by winning the one before"));
        } else {
            // A surplus word after a complete edit also ends up here, since it is read as the name
            // of the next edit.
            throw AuthorError("edit: unknown edit \"" + op + "\" (see crystal-author edit --help)");
        }
    }
    return notes;
}
