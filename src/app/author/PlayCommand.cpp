// play: the game started on one level, with progress kept apart from the player's own.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/author/AuthorCommands.h"
#include "app/author/AuthorError.h"
#include "progress/LevelCatalogueFile.h"

using namespace AuthorFiles;

namespace {

// gameArgs are handed on to the game unread, after the arguments Play sets itself.
struct Options {
    LevelInFile in;
    std::string dataDir;
    std::vector<std::string> gameArgs;
};

// The game beside this program, as the build and an installation both place it.
std::filesystem::path GameProgram()
{
    // With an error code the call reports failure instead of throwing. On Linux the link names the
    // running executable; if it cannot be read, the game is looked for in the current folder.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path(".") : self.parent_path()) / "crystal-link";
}

int Play(const Options& o, const ItemFile& itemFile)
{
    // The item catalogue's path is not among the arguments passed to the game, so a level checked
    // against another catalogue would be played with different items.
    if (!itemFile.shipped())
        throw AuthorError("play: the game plays with the shipped item catalogue, not " + itemFile.path);
    const ItemCatalogue items = itemFile.Load();
    // The game plays only what its loader takes; say so here, in the author's terms.
    std::shared_ptr<GameLevelManger> catalogue;
    try {
        catalogue = LevelCatalogueFile::Load(o.in.file, items);
    } catch (const CatalogueError& e) {
        throw AuthorError(std::string(e.what()) + " (the game plays a level once it has pairs; crystal-author check lists what is missing)");
    }
    const auto level = PickLevel(*catalogue, o.in.level.number, o.in.file);
    const std::filesystem::path game = GameProgram();
    if (!std::filesystem::exists(game))
        throw AuthorError("play: the game is not beside crystal-author (looked for " + game.string() + ")");

    // A store of its own, so trying a level neither spends nor spoils the player's progress.
    std::string dataDir = o.dataDir;
    // Only a folder made here is deleted afterwards; one named with --data-dir is kept.
    const bool scratch = dataDir.empty();
    if (scratch) {
        std::string pattern = (std::filesystem::temp_directory_path() / "crystal-author-play-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string holds the new folder's real name afterwards.
        if (!mkdtemp(pattern.data()))
            throw AuthorError("play: no folder for the trial's progress: " + std::string(std::strerror(errno)));
        dataDir = pattern;
    }
    // Level identifiers count from 0 and the game's option from 1: identifier 4 is passed as 5.
    std::vector<std::string> args{game.string(), "--catalogue", o.in.file, "--level", std::to_string(level->levelID() + 1),
                                  "--data-dir", dataDir};
    args.insert(args.end(), o.gameArgs.begin(), o.gameArgs.end());
    std::printf("%s: playing, progress kept in %s%s\n", LevelName(o.in.file, *level, *catalogue).c_str(), dataDir.c_str(),
                scratch ? " until the game closes" : "");
    // Flushed now so that the line comes before the game's own output even when standard output is
    // a file or a pipe.
    std::fflush(stdout);
    // The game runs in a child process, not in place of this one, so that the parent is still
    // there to remove the scratch folder.
    const pid_t child = fork();
    if (child == 0) {
        // The pointers lead into the strings of args, which must stay unchanged until execv; the
        // list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails, as it does not return otherwise. _exit leaves without
        // running the exit handlers inherited from the parent, and 127 is the shell's usual code
        // for a command that could not be started.
        std::fprintf(stderr, "crystal-author: play: cannot start %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    // After a failed fork the first test skips waitpid, which given -1 would wait for any child. A
    // status of -1 does not read as a normal exit.
    if (child < 0 || waitpid(child, &status, 0) < 0)
        status = -1;
    if (scratch) {
        // The error code keeps a failed removal from throwing, so the game's result is still
        // returned.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    if (child < 0)
        throw AuthorError("play: cannot start the game: " + std::string(std::strerror(errno)));
    // The game's exit code is passed on, so 3 stays 3; a game ended by a signal gives 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

AuthorCommand::Run AddPlayCommand(CLI::App& command, const ItemFile& itemFile)
{
    const auto o = std::make_shared<Options>();
    o->in.Add(command, "catalogue");
    command.add_option("--data-dir", o->dataDir, "Keep the trial's progress here (default: a fresh folder, gone afterwards)");
    command.add_option("game", o->gameArgs, "After --: options for the game itself, e.g. -- --headless --autoplay");
    return [o, &itemFile] {
        o->in.level.Check();
        return Play(*o, itemFile);
    };
}
