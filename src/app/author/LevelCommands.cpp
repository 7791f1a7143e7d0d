// new and edit: a level made, and a level's pairs, lines, holes and flags changed.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/author/AuthorCommands.h"
#include "app/author/AuthorError.h"
#include "app/author/CatalogueEdits.h"
#include "app/author/CellText.h"
#include "app/author/LevelEdits.h"
#include "progress/LevelCatalogueFile.h"

using namespace AuthorFiles;

// The returned closure does the work once the words are parsed: it settles which catalogue the
// level joins, adds the level, cuts its holes and writes the result. It keeps a reference to
// itemFile, which must outlive the run.
AuthorCommand::Run AddNewCommand(CLI::App& command, const ItemFile& itemFile)
{
    struct Options {
        std::string size;
        std::string holes;
        std::string output;
        LevelOption level;
        std::string group;
    };
    // Shared with the closure, because the parser fills these fields through references after this
    // function has returned.
    const auto o = std::make_shared<Options>();
    command.add_option("size", o->size, "The board size WxH, e.g. 6x8")->required();
    command.add_option("--holes", o->holes, "Holes, as cells \"x,y x,y ...\"");
    command.add_option("-o,--output", o->output, "The file: made when it is not there, else the level joins it (default: standard output)");
    o->level.Add(command, "In a catalogue: the number the new level gets (it joins the group holding that number)");
    command.add_option("--group", o->group, "In a catalogue: the group whose end the new level joins; in a new file: its group's name (Draft)");
    return [o, &itemFile] {
        o->level.Check();
        RefuseOutput(o->output);
        // Number 0 stands for no --level.
        const bool levelGiven = o->level.number != 0;
        const ItemCatalogue items = itemFile.Load();
        const CellText::Size size = CellText::ParseSize(o->size, "new: size");
        std::shared_ptr<GameLevelManger> catalogue;
        std::string place;
        if (!o->output.empty() && std::filesystem::exists(o->output)) {
            // Joining an existing file takes exactly one of the two options. place then carries
            // either as text, so --level 7 reaches AddLevel as "7".
            if (!levelGiven && o->group.empty())
                throw AuthorError("new: " + o->output + " exists; --level N or --group NAME adds the new level to it");
            if (levelGiven && !o->group.empty())
                throw AuthorError("new: give --level N or --group NAME, not both");
            catalogue = LoadDraft(o->output, items);
            place = levelGiven ? std::to_string(o->level.number) : o->group;
        } else {
            // A new file can only start at level 1, so --level 1 is accepted and changes nothing,
            // while --level 2 is refused. Standard output takes this branch too, and place stays
            // empty.
            if (levelGiven && o->level.number != 1)
                throw AuthorError("new: --level " + std::to_string(o->level.number) + ": a new file starts at level 1");
            catalogue = OneGroup(o->group.empty() ? "Draft" : o->group);
        }
        std::shared_ptr<GameLevel> level;
        try {
            level = CatalogueEdits::AddLevel(*catalogue, size, place);
            // The holes go through the ordinary set-holes edit, so they meet the same refusals;
            // its note is dropped.
            if (!o->holes.empty())
                LevelEdits::Apply(*level, {"set-holes", o->holes}, items);
        } catch (const AuthorError& e) {
            throw AuthorError(std::string("new: ") + e.what());
        }
        // The first level of a new file is open, so the game can play it as it is.
        if (catalogue->levelCount() == 1)
            level->m_isUnlock = true;
        // Only the catalogue goes to standard output, without the closing message, so the text can
        // be redirected into a file as it is.
        if (o->output.empty()) {
            std::fputs(LevelCatalogueFile::Write(*catalogue).c_str(), stdout);
            return 0;
        }
        WriteCatalogue(o->output, *catalogue, items);
        // Level IDs count from 0 but --level counts from 1, so ID 6 is suggested as --level 7.
        std::printf("%s: a new %d x %d board with no pair yet; add pairs with crystal-author edit %s --level %d add-pair ITEM A B [LINE]\n",
                    LevelName(o->output, *level, *catalogue).c_str(), size.width, size.height, o->output.c_str(), level->levelID() + 1);
        return 0;
    };
}

AuthorCommand::Run AddEditCommand(CLI::App& command, const ItemFile& itemFile)
{
    struct Options {
        LevelInFile in;
        std::vector<std::string> edits;
    };
    const auto o = std::make_shared<Options>();
    command.footer(LevelEdits::Help());
    o->in.Add(command, "file");
    command.add_option("edits", o->edits, "The edits and their words (below)")->required();
    return [o, &itemFile] {
        o->in.level.Check();
        // The level is part of the catalogue opened with it, so editing the level is enough for
        // the write below to store the change.
        const auto [items, catalogue, level, name] = OpenLevel(itemFile, o->in.file, o->in.level.number);
        std::vector<std::string> notes;
        try {
            notes = LevelEdits::Apply(*level, o->edits, items);
        } catch (const AuthorError& e) {
            throw AuthorError(name + ": " + e.what());
        }
        // Reached only when every edit succeeded: a refusal throws above and leaves the file as it
        // was. The notes follow the write, so none reports an edit that was not stored.
        WriteCatalogue(o->in.file, *catalogue, items);
        for (const std::string& note : notes)
            std::printf("%s: %s\n", name.c_str(), note.c_str());
        return 0;
    };
}
