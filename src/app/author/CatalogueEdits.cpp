/*
 * Applies a list of typed edits to a catalogue in memory and returns a note for each. Apply reads
 * the words one edit at a time, and the Edit helper checks numbers, places and names and does the
 * inserting and removing. Levels and groups are typed from 1 but stored from 0. After a change to
 * the lists LinkLevels must run before a level's number or group is read again, as later edits and
 * the notes rely on both.
 */
#include "app/author/CatalogueEdits.h"

#include <algorithm>

#include "app/author/AuthorError.h"
#include "app/author/EditWords.h"
#include "progress/LevelCatalogueFile.h"
#include "progress/NameMatch.h"

namespace {

const char* const kHelp = R"(Edits, applied in the order given; nothing is written unless all of them succeed:
  add-level WxH [PLACE]      a new level of that size with no pair yet; PLACE is the level
                             number it gets (it joins the group that holds that number now) or a
                             group's name (it joins that group's end); the end of the last group
                             when left out
  remove-level N             take level N out
  move-level N PLACE         level N goes to PLACE (a number is the one it has afterwards)
  add-group NAME [AT]        a new group with no level yet, at group position AT from 1 (last
                             when left out)
  remove-group NAME          take the group out with its levels
  rename-group NAME NEW      give the group another name
  move-group NAME AT         the group goes to position AT from 1
Levels are numbered from 1 across the groups, as the map shows them. The player's stars and
unlocks are kept by place (group and place in it), so a level moved takes over what was
earned on the place it lands on.)";

// Keep in step with the branches in Apply and with the help text: this list tells an optional word
// from the start of the next edit.
const char* const kOps[] = {"add-level", "remove-level", "move-level", "add-group", "remove-group", "rename-group", "move-group"};

bool IsOp(const std::string& word) { return std::find(std::begin(kOps), std::end(kOps), word) != std::end(kOps); }

// A whole number of at most six digits, all of `text`, or -1.
int Number(const std::string& text)
{
    // Six digits keep std::stoi far from overflow. A sign, a space or a letter gives -1, so "-1"
    // and "+3" are not numbers here.
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(text);
}

// A spot to insert at: index runs from 0 to the group's level count, the latter meaning its end.
struct Place {
    std::shared_ptr<GameLevelGroup> group;
    int index = 0;
};

// The checks and moves the edits share, on one catalogue held by reference. Counts are read from
// it afresh at each call, so a check fits the catalogue as the edits before left it. The op passed
// in only leads the error message.
struct Edit {
    GameLevelManger& catalogue;

    std::string Levels() const
    {
        const int count = catalogue.levelCount();
        return count == 0 ? std::string("the catalogue has no level") : "levels are 1 to " + std::to_string(count);
    }

    // Returns the number as typed, from 1; callers subtract 1 for GetLevelByID. A word that is no
    // number comes back from Number as -1 and fails the same check.
    int LevelNumber(const std::string& op, const std::string& word) const
    {
        const int n = Number(word);
        if (n < 1 || n > catalogue.levelCount())
            throw AuthorError(op + ": there is no level " + word + " (" + Levels() + ")");
        return n;
    }

    // Where a level goes: before the level that has that number now, or at a group's end.
    Place Where(const std::string& op, const std::string& word) const
    {
        // Needs at least one group, as does the case of count + 1 below; remove-group refuses to
        // take the last one.
        if (word.empty())
            return {catalogue.groups.back(), catalogue.groups.back()->levelCount()};
        const int n = Number(word);
        // Digits win over names: a group called "12" cannot be reached by name here, while a word
        // of seven digits is looked up as a name.
        if (n < 0) {
            const auto group = Group(op, word);
            return {group, group->levelCount()};
        }
        const int count = catalogue.levelCount();
        if (n < 1 || n > count + 1)
            throw AuthorError(op + ": there is no place " + word + " (places are 1 to " + std::to_string(count + 1) +
                              ", or a group's name)");
        // One past the last level is a valid place: with 5 levels, place 6 appends to the last
        // group, even when that group is empty.
        if (n == count + 1)
            return {catalogue.groups.back(), catalogue.groups.back()->levelCount()};
        // The level joins the group of the one it pushes back. With groups of 3 and 2 levels,
        // place 4 is index 0 of the second group; the end of the first is reached by its name.
        const std::shared_ptr<GameLevel> at = catalogue.GetLevelByID(n - 1);
        return {catalogue.groups[static_cast<std::size_t>(at->myGroupID())], at->levelInGroupID()};
    }

    // Group names in messages as the file has them, whatever case the author typed.
    std::shared_ptr<GameLevelGroup> Group(const std::string& op, const std::string& name) const
    {
        try {
            return CatalogueEdits::FindGroup(catalogue, name);
        } catch (const AuthorError& e) {
            throw AuthorError(op + ": " + e.what());
        }
    }

    // Expects a place from Where with no change to the lists in between, or the index may no
    // longer fit. Linking comes before LevelPlace, which reads the level's new numbers.
    std::string Put(const std::shared_ptr<GameLevel>& level, const Place& place)
    {
        place.group->levels.insert(place.group->levels.begin() + place.index, level);
        catalogue.LinkLevels();
        return CatalogueEdits::LevelPlace(catalogue, *level);
    }

    // Expects a number already checked by LevelNumber. The local pointer keeps the level alive
    // once its group has let go of it, and linking closes the gap, so that places are then counted
    // without it.
    std::shared_ptr<GameLevel> Take(int number)
    {
        const std::shared_ptr<GameLevel> level = catalogue.GetLevelByID(number - 1);
        catalogue.groups[static_cast<std::size_t>(level->myGroupID())]->RemoveLevel(level);
        catalogue.LinkLevels();
        return level;
    }

    // The upper bound comes from the caller: add-group allows one position past the present
    // groups, move-group does not.
    int GroupPosition(const std::string& op, const std::string& word, int most) const
    {
        const int n = Number(word);
        if (n < 1 || n > most)
            throw AuthorError(op + ": there is no group position " + word + " (positions are 1 to " + std::to_string(most) + ")");
        return n;
    }

    void RefuseTakenName(const std::string& op, const std::string& name) const
    {
        if (name.empty())
            throw AuthorError(op + ": a group needs a name");
        // Compared as loosely as FindGroup does in its second pass; otherwise two groups could
        // answer to one typed name.
        for (const auto& group : catalogue.groups) {
            if (NameMatch::Same(group->name, name))
                throw AuthorError(op + ": there is a group " + group->name + " already");
        }
    }
};

} // namespace

const char* CatalogueEdits::Help() { return kHelp; }

std::shared_ptr<GameLevelGroup> CatalogueEdits::FindGroup(const GameLevelManger& catalogue, const std::string& name)
{
    // An exact match goes first, so that of two names in a file that differ only loosely, both can
    // still be reached by exact spelling.
    for (const auto& group : catalogue.groups) {
        if (group->name == name)
            return group;
    }
    for (const auto& group : catalogue.groups) {
        if (NameMatch::Same(group->name, name))
            return group;
    }
    const std::string nearest = NameMatch::Nearest(name, catalogue.groupNames());
    std::string all;
    for (const std::string& group : catalogue.groupNames())
        all += (all.empty() ? "" : ", ") + group;
    // Suggests the nearest name when there is one and lists all groups otherwise.
    throw AuthorError("there is no group \"" + name + "\" (" + (nearest.empty() ? "the groups are " + all : "the nearest name is " + nearest) +
                      ")");
}

std::string CatalogueEdits::LevelPlace(const GameLevelManger& catalogue, const GameLevel& level)
{
    // Reads the numbers stored in the level, so the level must be linked. Without a group the name
    // is empty and the count 0.
    const auto group = catalogue.GetGroup(level.myGroupID());
    return LevelCatalogueFile::LevelPlace(level.levelID() + 1, group ? group->name : "", level.levelInGroupID() + 1,
                                          group ? group->levelCount() : 0);
}

std::shared_ptr<GameLevel> CatalogueEdits::AddLevel(GameLevelManger& catalogue, CellText::Size size, const std::string& place)
{
    Edit edit{catalogue};
    // The place is settled before the level is made, so a refused place leaves the catalogue as it
    // was.
    const Place where = edit.Where("add-level", place);
    auto level = std::make_shared<GameLevel>();
    level->SetXYCount(size.width, size.height);
    level->levelType = GameLevel::LevelType::GetAllCrystal;
    edit.Put(level, where);
    return level;
}

// Edits take effect at once, and numbers in a later edit mean the catalogue as it is by then:
// "remove-level 1 remove-level 1" takes out the first two levels. When an edit throws, those
// before it stay applied in memory, so the caller must drop the catalogue.
std::vector<std::string> CatalogueEdits::Apply(GameLevelManger& catalogue, const std::vector<std::string>& words)
{
    Edit edit{catalogue};
    std::vector<std::string> notes;
    EditWords reader(words, "catalogue");
    const auto next = [&](const std::string& op, const char* what) -> const std::string& { return reader.Next(op, what); };
    // A word that starts another edit is not taken as the optional one: in "add-level 5x5
    // add-group Meadow" the level gets no PLACE, and add-group is read as the next edit.
    const auto optional = [&] { return reader.Optional([](const std::string& word) { return !IsOp(word); }); };
    const auto group = [&](const std::string& op, const std::string& name) { return edit.Group(op, name); };
    while (!reader.done()) {
        const std::string op = reader.Next("catalogue", "an edit");
        if (op == "add-level") {
            const CellText::Size size = CellText::ParseSize(next(op, "WxH"), op + ": size");
            const auto level = AddLevel(catalogue, size, optional());
            notes.push_back(op + ": " + LevelPlace(catalogue, *level) + " is a new " + std::to_string(size.width) + " x " +
                            std::to_string(size.height) + " board with no pair yet");
        } else if (op == "remove-level") {
            const int n = edit.LevelNumber(op, next(op, "N"));
            // Noted before Take, after which the level no longer has this place.
            const std::string was = LevelPlace(catalogue, *catalogue.GetLevelByID(n - 1));
            edit.Take(n);
            notes.push_back(op + ": " + was + " is gone");
        } else if (op == "move-level") {
            const int n = edit.LevelNumber(op, next(op, "N"));
            const std::string place = next(op, "PLACE");
            const std::string was = LevelPlace(catalogue, *catalogue.GetLevelByID(n - 1));
            // Take comes before Where, so that PLACE is the number the level ends up with. With 5
            // levels, "move-level 2 4" leaves four, the old level 5 being number 4; inserting
            // before it makes the moved level number 4. "move-level 2 5" is then count + 1 and
            // goes to the end.
            const auto level = edit.Take(n);
            notes.push_back(op + ": " + was + " is " + edit.Put(level, edit.Where(op, place)) + " now");
        } else if (op == "add-group") {
            const std::string name = next(op, "NAME");
            edit.RefuseTakenName(op, name);
            const std::string position = optional();
            // One more than the present count, so that the new group can also go last: with 3
            // groups, position 4 inserts at index 3, the end.
            const int most = catalogue.groupCount() + 1;
            const int to = position.empty() ? most : edit.GroupPosition(op, position, most);
            auto added = std::make_shared<GameLevelGroup>();
            added->name = name;
            catalogue.groups.insert(catalogue.groups.begin() + (to - 1), added);
            catalogue.LinkLevels();
            notes.push_back(op + ": group " + name + " is group " + std::to_string(to) + " of " + std::to_string(catalogue.groupCount()) +
                            ", with no level yet");
        } else if (op == "remove-group") {
            const auto removed = group(op, next(op, "NAME"));
            // Checked before anything is removed, since places without a group name fall back on
            // the last group. The pointer in removed keeps the group alive for the note.
            if (catalogue.groupCount() == 1)
                throw AuthorError(op + ": refused: " + removed->name + " is the only group, and a catalogue needs one");
            catalogue.RemoveGroup(removed);
            catalogue.LinkLevels();
            notes.push_back(op + ": group " + removed->name + " is gone with its " + std::to_string(removed->levelCount()) +
                            (removed->levelCount() == 1 ? " level" : " levels"));
        } else if (op == "rename-group") {
            const auto renamed = group(op, next(op, "NAME"));
            const std::string name = next(op, "NEW");
            // Lets a group be respelled, such as "meadow" to "Meadow": the check for taken names
            // would otherwise hit the group itself.
            if (!NameMatch::Same(renamed->name, name))
                edit.RefuseTakenName(op, name);
            // Built before the name is replaced, as it quotes the old one. No linking is needed,
            // because no level or group changes place.
            notes.push_back(op + ": group " + renamed->name + " is " + name + " now");
            renamed->name = name;
        } else if (op == "move-group") {
            const auto moved = group(op, next(op, "NAME"));
            // Checked while the group is still in the list, so the bound counts it. With 3 groups,
            // position 3 becomes index 2 of the two that remain, which is the end.
            const int to = edit.GroupPosition(op, next(op, "AT"), catalogue.groupCount());
            catalogue.RemoveGroup(moved);
            catalogue.groups.insert(catalogue.groups.begin() + (to - 1), moved);
            catalogue.LinkLevels();
            notes.push_back(op + ": group " + moved->name + " is group " + std::to_string(to) + " of " +
                            std::to_string(catalogue.groupCount()) + " now");
        } else {
            throw AuthorError("catalogue: unknown edit \"" + op + "\" (see crystal-author catalogue --help)");
        }
    }
    return notes;
}
