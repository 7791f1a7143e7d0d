// catalogue: levels and groups added, removed and moved.
#include <cstdio>
#include <memory>

#include "app/author/AuthorCommands.h"
#include "app/author/AuthorError.h"
#include "app/author/CatalogueEdits.h"

using namespace AuthorFiles;

// Declares the arguments now and returns the work to be done after parsing. The options live in a
// shared_ptr because CLI11 fills them once this function has returned; itemFile is held by
// reference and must outlive the returned Run.
AuthorCommand::Run AddCatalogueCommand(CLI::App& command, const ItemFile& itemFile)
{
    struct Options {
        std::string file;
        std::vector<std::string> edits;
    };
    const auto o = std::make_shared<Options>();
    command.footer(CatalogueEdits::Help());
    command.add_option("file", o->file, "The catalogue file")->required();
    command.add_option("edits", o->edits, "The edits and their words (below)")->required();
    return [o, &itemFile] {
        const ItemCatalogue items = itemFile.Load();
        const auto catalogue = LoadDraft(o->file, items);
        std::vector<std::string> notes;
        // An error here ends the run before WriteCatalogue, so edits already made in memory never
        // reach the file.
        try {
            notes = CatalogueEdits::Apply(*catalogue, o->edits);
        } catch (const AuthorError& e) {
            throw AuthorError(o->file + ": " + e.what());
        }
        bool anyOpen = false;
        for (const auto& group : catalogue->groups) {
            for (const auto& level : group->levels)
                anyOpen = anyOpen || level->m_isUnlock;
        }
        // Moving the opening level away is easy to miss, and the game would then open nothing.
        if (!anyOpen && catalogue->levelCount() > 0)
            notes.push_back("no level is open from the start now (crystal-author edit " + o->file + " --level 1 set-unlocked yes opens the first)");
        // Written before the notes are printed: a failed write throws, and no change is reported
        // that was not saved.
        WriteCatalogue(o->file, *catalogue, items);
        for (const std::string& note : notes)
            std::printf("%s: %s\n", o->file.c_str(), note.c_str());
        return 0;
    };
}
