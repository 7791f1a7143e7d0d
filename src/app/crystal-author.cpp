// The level author's tool: makes, generates, edits, arranges, checks, solves, rates, shows,
// renders and plays levels, and builds the level catalogue from a pack description.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/author/AuthorCommands.h"

namespace {

// Every command, in the order the help lists them.
const AuthorCommand kCommands[] = {
    {"new", "A level with no pair yet: a file of its own, or a new level in a catalogue", AddNewCommand},
    {"generate", "A catalogue of one group of levels, each with one solution and the quality rules met: woven lines, or the pair placer's "
                 "levels with lines split where two solutions differ",
     AddGenerateCommand},
    {"edit", "Edits one level of a catalogue in place", AddEditCommand},
    {"catalogue", "Adds, removes and moves levels and groups of a catalogue in place", AddCatalogueCommand},
    {"pack", "Level packs", AddPackCommand},
    {"code", "A level's code, which the game opens with --code", AddCodeCommand},
    {"open", "The level of any code the game reads, as a catalogue of one level", AddOpenCommand},
    {"check", "The loader's checks, that every level's stored lines solve it, that nothing else does, and the quality rules; lists every fault",
     AddCheckCommand},
    {"solve", "Finds a level's one solution and writes it as its lines, or says why not", AddSolveCommand},
    {"rate", "Each level's difficulty, solution count and the quality rules it breaks; the figures by group", AddRateCommand},
    {"show", "A level as text: '#' holes, capital letters tokens, small letters lines", AddShowCommand},
    {"render", "A picture (PNG) of a level in the game's colours", AddRenderCommand},
    {"play", "Starts the game on a level, with progress kept apart from the player's own", AddPlayCommand},
    {"items", "The item catalogue with its colours", AddItemsCommand},
};

// Built from the command table, so the error for an unknown command lists a new command without
// further work.
std::string CommandNames()
{
    std::string names;
    for (const AuthorCommand& command : kCommands)
        names += (names.empty() ? "" : ", ") + std::string(command.name);
    return names;
}

} // namespace

// Sets up all the commands, parses the arguments, then runs the one that was chosen. A faulty
// command line exits with 2 and an exception from a command with 1; otherwise the command's own
// result is the exit code.
int main(int argc, char** argv)
{
    CLI::App app{"Makes, generates, edits, arranges, checks, solves, rates, shows, renders and plays Crystal Link levels,\n"
                 "and builds the level catalogue. "
                 "Levels are numbered from 1, as the map shows them; cells are x,y with 0,0 at the bottom left."};
    app.set_version_flag("--version", std::string("crystal-author ") + CRYSTAL_VERSION);
    app.require_subcommand(1);
    // Every command receives this object by reference and reads the path only when it runs, so
    // --item-file takes effect although the commands are set up before parsing. It must stay alive
    // until the chosen command has finished.
    AuthorFiles::ItemFile itemFile{AuthorFiles::ShippedItemFile()};
    app.add_option("--item-file", itemFile.path, "The item catalogue (default: the shipped items.json)");
    // Pairs each subcommand with the function that carries it out, so that the parsed one can be
    // found again below.
    std::vector<std::pair<CLI::App*, AuthorCommand::Run>> runs;
    for (const AuthorCommand& command : kCommands) {
        CLI::App* added = app.add_subcommand(command.name, command.summary);
        // Only declares the command's options and returns its function; nothing of the command
        // runs yet.
        runs.emplace_back(added, command.add(*added, itemFile));
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The library reports --help and --version as exceptions with exit code 0. app.exit prints
        // their text, so they do not end up as errors.
        if (e.get_exit_code() == 0)
            return app.exit(e);
        std::string message = e.what();
        // No subcommand recognised but words left over means the first of them was meant as a
        // command. Naming it helps more than the library's message that a subcommand is required.
        if (app.get_subcommands().empty() && !app.remaining().empty())
            message = "unknown command \"" + app.remaining().front() + "\" (the commands: " + CommandNames() + ")";
        std::fprintf(stderr, "crystal-author: %s (see --help)\n", message.c_str());
        return 2;
    }

    try {
        // The parser accepts exactly one subcommand, so the first one found parsed is the only
        // one.
        for (const auto& [command, run] : runs) {
            if (command->parsed())
                return run();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crystal-author: %s\n", e.what());
        return 1;
    }
    // Keeps a result for the case that no subcommand was parsed, which the parser already refuses
    // above.
    return 1;
}
