/*
 * Converts between catalogue JSON and the linked groups and levels of the game. ReadCatalogue
 * checks the head of the document, walks the groups and gives each level entry to a LevelReader,
 * which builds the level while checking it against the board, the items and the pairs read before.
 * A fault is either thrown at once or, when a Reading is passed, noted while a blank level keeps
 * the place, so level numbers still match the file. Write goes the other way and leaves out the
 * optional parts that are empty.
 */
#include "progress/LevelCatalogueFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "progress/JsonFile.h"

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

constexpr const char* kLevelType = "GetAllCrystal";

std::string Index(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

std::string CellText(const LatticeCoord& c) { return "[" + std::to_string(c.x) + ", " + std::to_string(c.y) + "]"; }

std::string BoardText(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// A cell [x, y] of the board; `field()` names it, made only for a message.
template <class Field>
LatticeCoord Cell(const json& value, const std::string& prefix, const Field& field, int w, int h)
{
    // The callable is run only on a fault, which spares building a string for each cell of a long
    // line.
    if (!value.is_array() || value.size() != 2)
        JsonFile::Fail(prefix, field(), "must be a cell [x, y]");
    // Plain small numbers need no name; anything else is judged and named as usual.
    const auto whole = [&](const json& v) {
        // An unsigned number too large for 64 signed bits turns negative in the conversion, fails
        // the first bound and falls through to WholeNumber, which refuses it.
        if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= LevelCatalogueFile::kMaxSide)
            return static_cast<int>(v.get<std::int64_t>());
        return JsonFile::WholeNumber(v, prefix, field());
    };
    const LatticeCoord c(whole(value[0]), whole(value[1]));
    // Coordinates count from 0: on a 5 x 4 board [4, 3] is the last cell and [5, 0] is off it.
    if (c.x < 0 || c.y < 0 || c.x >= w || c.y >= h)
        JsonFile::Fail(prefix, field(), CellText(c) + " is off the " + BoardText(w, h) + " board");
    return c;
}

const json& List(const json& value, const std::string& prefix, const std::string& field)
{
    if (!value.is_array())
        JsonFile::Fail(prefix, field, "must be an array");
    return value;
}

// Builds one level from its entry. The order of the steps matters: the size gives the board, holes
// are marked on it, tokens must avoid holes, and lines are judged against holes, tokens and
// earlier lines. A fault throws out of Read, so a half-built level is never returned.
class LevelReader {
public:
    LevelReader(const ItemCatalogue& items, std::string prefix, LevelCatalogueFile::Rules rules)
        : items_(items), prefix_(std::move(prefix)), rules_(rules)
    {
    }

    std::shared_ptr<GameLevel> Read(const json& entry)
    {
        if (!entry.is_object())
            throw CatalogueError(prefix_ + "must be an object");
        JsonFile::RefuseUnknownKeys(entry, {"size", "unlocked", "levelType", "holes", "pairs"}, prefix_, "");
        // A fresh level for each call; whatever is read below is written straight into it.
        level_ = std::make_shared<GameLevel>();
        ReadSize(JsonFile::Required(entry, "size", prefix_, ""));
        level_->m_isUnlock = JsonFile::Flag(JsonFile::Required(entry, "unlocked", prefix_, ""), prefix_, "unlocked");
        const std::string& type = JsonFile::Text(JsonFile::Required(entry, "levelType", prefix_, ""), prefix_, "levelType");
        // A level type other than the one known is refused rather than mapped to it, so an entry
        // is never read under rules it did not ask for.
        if (type != kLevelType)
            JsonFile::Fail(prefix_, "levelType", "unknown level type \"" + type + "\" (the only one is \"" + kLevelType + "\")");
        level_->levelType = GameLevel::LevelType::GetAllCrystal;
        if (const auto holes = entry.find("holes"); holes != entry.end())
            ReadHoles(*holes);
        const json& pairs = List(JsonFile::Required(entry, "pairs", prefix_, ""), prefix_, "pairs");
        // Only the Game rules ask for a pair; under other rules a board without pairs is accepted.
        if (pairs.empty() && rules_ == LevelCatalogueFile::Rules::Game)
            JsonFile::Fail(prefix_, "pairs", "a level needs at least one pair");
        // Both maps start with −1 in each cell. They need w_ and h_, so ReadSize must have run.
        tokenOf_.assign(static_cast<std::size_t>(w_ * h_), -1);
        lineOf_.assign(static_cast<std::size_t>(w_ * h_), -1);
        // Tokens of all pairs come before any line: a line of pair 0 may run over a token of pair
        // 3, which would go unnoticed if lines were read along with their pairs.
        for (std::size_t k = 0; k < pairs.size(); ++k)
            ReadPair(pairs[k], k);
        // Lines are checked once every token is known.
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            if (const auto line = pairs[k].find("line"); line != pairs[k].end())
                ReadLine(*line, k);
        }
        return level_;
    }

private:
    // Row by row: on a board 5 wide, [2, 1] is 2 + 1 * 5 = 7. The result is in range only for a
    // cell that has passed Cell.
    std::size_t At(const LatticeCoord& c) const { return static_cast<std::size_t>(c.x + c.y * w_); }

    void ReadSize(const json& size)
    {
        if (!size.is_array() || size.size() != 2)
            JsonFile::Fail(prefix_, "size", "must be [width, height]");
        w_ = JsonFile::WholeNumber(size[0], prefix_, "size");
        h_ = JsonFile::WholeNumber(size[1], prefix_, "size");
        const int m = LevelCatalogueFile::kMaxSide;
        // Bounded before any use, so w_ * h_ stays positive and no larger than the square of the
        // limit.
        if (w_ < 1 || h_ < 1 || w_ > m || h_ > m)
            JsonFile::Fail(prefix_, "size", BoardText(w_, h_) + " is outside 1 x 1 to " + BoardText(m, m));
        level_->SetXYCount(w_, h_);
    }

    void ReadHoles(const json& holes)
    {
        List(holes, prefix_, "holes");
        for (std::size_t i = 0; i < holes.size(); ++i) {
            const std::string field = Index("holes", i);
            const LatticeCoord c = Cell(holes[i], prefix_, [&] { return field; }, w_, h_);
            const LatticePtr cell = level_->GetLattice(c);
            // A new board has no holes marked yet, so a mark already there can only come from an
            // earlier entry of this list.
            if (cell->isNull)
                JsonFile::Fail(prefix_, field, CellText(c) + " is listed twice");
            cell->isNull = true;
        }
    }

    // Reads the cell of one end, "a" or "b", and claims it in tokenOf_ for pair k. The claim is
    // what lets later tokens and lines see that the cell is taken.
    LatticeCoord Token(const json& pair, const char* end, std::size_t k)
    {
        const std::string field = Index("pairs", k) + "." + end;
        const LatticeCoord c =
            Cell(JsonFile::Required(pair, end, prefix_, Index("pairs", k) + "."), prefix_, [&] { return field; }, w_, h_);
        if (level_->GetLattice(c)->isNull)
            JsonFile::Fail(prefix_, field, CellText(c) + " is a hole");
        const int holder = tokenOf_[At(c)];
        // ReadPair reads a first, so a cell already held by the same pair means that b lies on a.
        if (holder == static_cast<int>(k))
            JsonFile::Fail(prefix_, field, CellText(c) + " is the cell of a as well");
        if (holder >= 0)
            JsonFile::Fail(prefix_, field, CellText(c) + " already holds a token of " + Index("pairs", static_cast<std::size_t>(holder)));
        tokenOf_[At(c)] = static_cast<int>(k);
        return c;
    }

    void ReadPair(const json& pair, std::size_t k)
    {
        const std::string field = Index("pairs", k);
        if (!pair.is_object())
            JsonFile::Fail(prefix_, field, "must be an object");
        JsonFile::RefuseUnknownKeys(pair, {"item", "a", "b", "line"}, prefix_, field + ".");
        const std::string& name = JsonFile::Text(JsonFile::Required(pair, "item", prefix_, field + "."), prefix_, field + ".item");
        // The lookup minds case. The fault suggests the nearest name, so a slip in case or
        // spelling is easy to mend.
        const ItemPtr item = items_.Find(name);
        if (!item)
            JsonFile::Fail(prefix_, field + ".item", items_.UnknownItem(name));
        for (std::size_t m = 0; m < k; ++m) {
            // Comparing pointers is enough, since Find hands out the catalogue's own item. One
            // item per level for each pair keeps the colours on the board unambiguous.
            if (level_->targetPoints[m]->item == item)
                JsonFile::Fail(prefix_, field + ".item", "\"" + name + "\" is the item of " + Index("pairs", m) + " too");
        }
        // Points are added in file order, one per pair, so targetPoints[k] belongs to pairs[k].
        // The duplicate test above and ReadLine both index by that.
        const TargetPointPtr point = level_->AddTargetPoint();
        point->item = item;
        point->lattice01Coord = Token(pair, "a", k);
        point->lattice02Coord = Token(pair, "b", k);
        // The cells get their item only after both ends have passed their checks.
        level_->GetLattice(*point->lattice01Coord)->SetItemPoint(item);
        level_->GetLattice(*point->lattice02Coord)->SetItemPoint(item);
    }

    // Walks the line from a to b and checks each cell against the board, this line and the other
    // pairs. Cells are appended as they pass, so the end of lineLatticeCoords is the cell before
    // the current one.
    void ReadLine(const json& line, std::size_t k)
    {
        const std::string field = Index("pairs", k) + ".line";
        const TargetPointPtr& point = level_->targetPoints[k];
        List(line, prefix_, field);
        // An empty list is a fault, not another way to say that there is no line; it also ensures
        // that back() below has a cell to return.
        if (line.empty())
            JsonFile::Fail(prefix_, field, "must run from a to b (leave it out when there is no line)");
        // Kept apart from lineOf_, so that a line meeting itself gets a different message from one
        // meeting another pair's line.
        std::vector<bool> onThisLine(static_cast<std::size_t>(w_ * h_), false);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto cellField = [&] { return Index(field, i); };
            const LatticeCoord c = Cell(line[i], prefix_, cellField, w_, h_);
            if (i == 0 && !c.Equal(point->lattice01Coord))
                JsonFile::Fail(prefix_, cellField(), CellText(c) + " is not a " + CellText(*point->lattice01Coord));
            if (level_->GetLattice(c)->isNull)
                JsonFile::Fail(prefix_, cellField(), CellText(c) + " is a hole");
            if (onThisLine[At(c)])
                JsonFile::Fail(prefix_, cellField(), CellText(c) + " is on the line already");
            if (i > 0) {
                const LatticeCoord& previous = point->lineLatticeCoords.back();
                // The distances along x and y must add up to 1: from [2, 1] the line may go to [3,
                // 1] or [2, 2], but not to [3, 2], which gives 2, nor to [4, 1].
                if (std::abs(c.x - previous.x) + std::abs(c.y - previous.y) != 1)
                    JsonFile::Fail(prefix_, cellField(), CellText(c) + " is not next to " + CellText(previous));
            }
            const int holder = tokenOf_[At(c)];
            // The pair's own tokens are allowed. As no cell repeats and the line must end at b, b
            // can only be its last cell.
            if (holder >= 0 && holder != static_cast<int>(k))
                JsonFile::Fail(prefix_, cellField(), CellText(c) + " is a token of " + Index("pairs", static_cast<std::size_t>(holder)));
            // Holds earlier pairs only, since the cells of this line are entered after the loop.
            const int crossed = lineOf_[At(c)];
            if (crossed >= 0)
                JsonFile::Fail(prefix_, cellField(), CellText(c) + " is on the line of " + Index("pairs", static_cast<std::size_t>(crossed)) + " too");
            onThisLine[At(c)] = true;
            point->lineLatticeCoords.push_back(c);
        }
        const LatticeCoord& last = point->lineLatticeCoords.back();
        // This also refuses a line of one cell: it starts at a, and a and b never share a cell.
        if (!last.Equal(point->lattice02Coord))
            JsonFile::Fail(prefix_, field, "ends at " + CellText(last) + ", not at b " + CellText(*point->lattice02Coord));
        // Entered once the line has passed as a whole; from here on later lines cannot use these
        // cells.
        for (const LatticeCoord& c : point->lineLatticeCoords)
            lineOf_[At(c)] = static_cast<int>(k);
    }

    // Held by reference, so the item catalogue must outlive the reader.
    const ItemCatalogue& items_;
    // Put in front of each fault. It names one level, which is why ReadCatalogue makes a new
    // reader for each.
    const std::string prefix_;
    const LevelCatalogueFile::Rules rules_;
    std::shared_ptr<GameLevel> level_;
    int w_ = 0;
    int h_ = 0;
    // By list index: the pair whose token or line holds the cell, −1 for none.
    std::vector<int> tokenOf_;
    std::vector<int> lineOf_;
};

ordered_json CellJson(const LatticeCoord& c) { return ordered_json::array({c.x, c.y}); }

} // namespace


// Names a level both by its number in the whole catalogue and by its place in the group, as in
// "level 7 (group Easy, level 2 of 5)". Both count from 1. An empty group name reads "Unnamed".
std::string LevelCatalogueFile::LevelPlace(int levelNumber, const std::string& groupName, int inGroup, int groupSize)
{
    return "level " + std::to_string(levelNumber) + " (group " + (groupName.empty() ? std::string("Unnamed") : groupName) +
           ", level " + std::to_string(inGroup) + " of " + std::to_string(groupSize) + ")";
}

namespace {

// With `reading`, a faulty group or level is noted there and read on past; without, it is thrown.
// Each level's part of `root` is let go once the level is made, so the parsed text and the
// levels are not both held whole.
std::shared_ptr<GameLevelManger> ReadCatalogue(json root, const ItemCatalogue& items, const std::string& name,
                                               LevelCatalogueFile::Rules rules, LevelCatalogueFile::Reading* reading,
                                               int faultLimit)
{
    const std::string prefix = name + ": ";
    if (!root.is_object())
        throw CatalogueError(prefix + "must be a JSON object");
    // A level entry on its own is an easy file to make by hand; say what it lacks.
    if (!root.contains("format") && root.contains("size") && root.contains("pairs"))
        JsonFile::Fail(prefix, "format", "missing: this is one level's entry, and a catalogue holds its levels in groups");
    JsonFile::RefuseUnknownKeys(root, {"format", "version", "groups"}, prefix, "");
    if (JsonFile::Text(JsonFile::Required(root, "format", prefix, ""), prefix, "format") != LevelCatalogueFile::kFormat)
        JsonFile::Fail(prefix, "format", std::string("must be \"") + LevelCatalogueFile::kFormat + "\"");
    const int version = JsonFile::WholeNumber(JsonFile::Required(root, "version", prefix, ""), prefix, "version");
    if (version != LevelCatalogueFile::kVersion)
        JsonFile::Fail(prefix, "version",
                       std::to_string(version) + " is not supported (only " + std::to_string(LevelCatalogueFile::kVersion) + ")");
    List(JsonFile::Required(root, "groups", prefix, ""), prefix, "groups");
    // Taken again from `root` because Required gives a const reference and the loop below clears
    // entries as it goes. The key is known to exist by now; otherwise [] would add it.
    json& groups = root["groups"];
    if (groups.empty())
        JsonFile::Fail(prefix, "groups", "the catalogue has no group");

    // Returns only when `reading` is set, and the catch blocks below rely on that when they use
    // `reading` after calling it. The limit caps the messages alone: levels beyond it are still
    // listed as unread.
    const auto note = [&](const CatalogueError& fault) {
        if (!reading)
            throw fault;
        if (static_cast<int>(reading->faults.size()) < faultLimit)
            reading->faults.push_back(fault.what());
    };
    auto catalogue = std::make_shared<GameLevelManger>();
    // Counts through all groups from 1 and must advance for unread levels too. If the first group
    // has 3 levels and cannot be read, 1, 2 and 3 are listed as unread and the next group starts
    // with level 4.
    int levelNumber = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        json& entry = groups[g];
        const std::string field = Index("groups", g);
        std::string groupName;
        // Set only after "levels" has proved to be an array; the code after the try block is
        // reached only in that case.
        json* levels = nullptr;
        // Covers the group's own fields. A fault here gives up the whole group, while one inside a
        // level, caught further down, costs that level alone.
        try {
            if (!entry.is_object())
                JsonFile::Fail(prefix, field, "must be an object");
            JsonFile::RefuseUnknownKeys(entry, {"name", "levels"}, prefix, field + ".");
            groupName = JsonFile::Text(JsonFile::Required(entry, "name", prefix, field + "."), prefix, field + ".name");
            List(JsonFile::Required(entry, "levels", prefix, field + "."), prefix, field + ".levels");
            levels = &entry["levels"];
            if (levels->empty() && rules == LevelCatalogueFile::Rules::Game)
                JsonFile::Fail(prefix, field + ".levels", "a group needs at least one level");
        } catch (const CatalogueError& fault) {
            note(fault);
            // The levels of a group that cannot be read keep their places, unread.
            catalogue->AddGroup();
            // Asked afresh, because the fault may be that the entry is not an object or has no
            // list. Then there is nothing to count, the group stays empty and the numbering does
            // not move.
            if (entry.is_object() && entry.contains("levels") && entry["levels"].is_array()) {
                for (std::size_t j = 0; j < entry["levels"].size(); ++j) {
                    catalogue->groups.back()->levels.push_back(std::make_shared<GameLevel>());
                    reading->unread.push_back(++levelNumber);
                }
            }
            continue;
        }
        catalogue->AddGroup();
        GameLevelGroup& group = *catalogue->groups.back();
        group.name = groupName;
        for (std::size_t j = 0; j < levels->size(); ++j) {
            ++levelNumber;
            const std::string place = LevelCatalogueFile::LevelPlace(levelNumber, groupName, static_cast<int>(j) + 1,
                                                                     static_cast<int>(levels->size()));
            // One reader per level, so a fault in one leaves no trace in the next.
            try {
                LevelReader reader(items, prefix + place + ": ", rules);
                group.levels.push_back(reader.Read((*levels)[j]));
            } catch (const CatalogueError& fault) {
                note(fault);
                // The push above did not happen when Read threw, so this blank level takes the
                // same index and later levels keep theirs.
                group.levels.push_back(std::make_shared<GameLevel>());
                reading->unread.push_back(levelNumber);
            }
            (*levels)[j] = nullptr;
        }
    }
    // Done once, when all groups and levels, blank ones included, are in place.
    catalogue->LinkLevels();
    return catalogue;
}

} // namespace

// The first fault ends the load with an exception; no partly read catalogue is returned.
std::shared_ptr<GameLevelManger> LevelCatalogueFile::Load(const std::string& path, const ItemCatalogue& items, Rules rules)
{
    json root = JsonFile::Parse(JsonFile::ReadText(path), path); // the text goes before the levels are made
    return ReadCatalogue(std::move(root), items, path, rules, nullptr, 0);
}

std::shared_ptr<GameLevelManger> LevelCatalogueFile::Parse(const std::string& text, const ItemCatalogue& items,
                                                           const std::string& name, Rules rules)
{
    // The text belongs to the caller and stays in memory for the whole call, unlike in Load.
    return ReadCatalogue(JsonFile::Parse(text, name), items, name, rules, nullptr, 0);
}

// Collects faults of groups and levels instead of stopping at the first. Faults of the document
// itself, such as broken JSON, a wrong format or version, or no groups, are still thrown, as there
// are no levels to go on with.
LevelCatalogueFile::Reading LevelCatalogueFile::ParseAll(const std::string& text, const ItemCatalogue& items,
                                                         const std::string& name, Rules rules, int faultLimit)
{
    Reading reading;
    reading.catalogue = ReadCatalogue(JsonFile::Parse(text, name), items, name, rules, &reading, faultLimit);
    return reading;
}

// Builds the whole document in memory, then turns it into text. The ordered type keeps keys in the
// order they are set here, so the same catalogue gives the same text. A pair that lacks its item
// or an end throws CatalogueError with the level's place.
std::string LevelCatalogueFile::Write(const GameLevelManger& catalogue, bool compact)
{
    ordered_json groups = ordered_json::array();
    int levelNumber = 0;
    for (std::size_t g = 0; g < catalogue.groups.size(); ++g) {
        const GameLevelGroup& group = *catalogue.groups[g];
        ordered_json levels = ordered_json::array();
        for (std::size_t j = 0; j < group.levels.size(); ++j) {
            const GameLevel& level = *group.levels[j];
            const std::string prefix = LevelPlace(++levelNumber, group.name, static_cast<int>(j) + 1,
                                                  static_cast<int>(group.levels.size())) + ": ";
            ordered_json entry;
            entry["size"] = ordered_json::array({level.xCount(), level.yCount()});
            // Only the level's own flag is written. What a player has unlocked, m_isPlayerUnlock,
            // belongs to the progress store and stays out of the file.
            entry["unlocked"] = level.m_isUnlock;
            entry["levelType"] = kLevelType;
            ordered_json holes = ordered_json::array();
            // Holes come out in the order of the board's cells, whatever order they were listed in
            // when read.
            for (const LatticePtr& cell : level.latticeMatrix().getAllLattice()) {
                if (cell && cell->isNull)
                    holes.push_back(CellJson(LatticeCoord(cell->x(), cell->y())));
            }
            if (!holes.empty())
                entry["holes"] = std::move(holes);
            ordered_json pairs = ordered_json::array();
            for (std::size_t k = 0; k < level.targetPoints.size(); ++k) {
                const TargetPointInfo& point = *level.targetPoints[k];
                const std::string field = Index("pairs", k);
                // These three are tested before use because a point can exist before they are set:
                // AddTargetPoint comes first and the fields are filled in afterwards, as in
                // ReadPair.
                if (!point.item)
                    JsonFile::Fail(prefix, field + ".item", "not set");
                if (!point.lattice01Coord)
                    JsonFile::Fail(prefix, field + ".a", "not set");
                if (!point.lattice02Coord)
                    JsonFile::Fail(prefix, field + ".b", "not set");
                ordered_json pair;
                pair["item"] = point.item->itemName;
                pair["a"] = CellJson(*point.lattice01Coord);
                pair["b"] = CellJson(*point.lattice02Coord);
                // The key is left out when there is no line, because ReadLine refuses an empty
                // one.
                if (!point.lineLatticeCoords.empty()) {
                    ordered_json line = ordered_json::array();
                    for (const LatticeCoord& c : point.lineLatticeCoords)
                        line.push_back(CellJson(c));
                    pair["line"] = std::move(line);
                }
                pairs.push_back(std::move(pair));
            }
            entry["pairs"] = std::move(pairs);
            levels.push_back(std::move(entry));
        }
        ordered_json groupJson;
        groupJson["name"] = group.name;
        groupJson["levels"] = std::move(levels);
        groups.push_back(std::move(groupJson));
    }
    ordered_json root;
    root["format"] = kFormat;
    root["version"] = kVersion;
    root["groups"] = std::move(groups);
    // The compact form is a single line with no spaces around the marks; the other is the indented
    // layout. Both end with a newline and hold the same data.
    return compact ? root.dump() + "\n" : JsonFile::Write(root);
}

void LevelCatalogueFile::WriteFile(const std::string& path, const GameLevelManger& catalogue)
{
    // The text is complete before the file is touched, so a catalogue that Write refuses leaves
    // the old file as it was.
    JsonFile::WriteText(path, Write(catalogue));
}
