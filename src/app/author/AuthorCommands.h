// The author tool's commands. Each adds its own options to its part of the command line and
// hands back what runs it once the line is read; the table lists them once for the dispatch
// and for the help.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

#include "app/author/AuthorFiles.h"

struct AuthorCommand {
    using Run = std::function<int()>;
    using Add = Run (*)(CLI::App& command, const AuthorFiles::ItemFile& items);

    const char* name;
    const char* summary;
    Add add;
};

// Level edits (LevelCommands.cpp).
AuthorCommand::Run AddNewCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
AuthorCommand::Run AddEditCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
// Catalogue edits (CatalogueCommand.cpp).
AuthorCommand::Run AddCatalogueCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
// Generation (GenerateCommand.cpp, PackCommand.cpp).
AuthorCommand::Run AddGenerateCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
AuthorCommand::Run AddPackCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
// Codes (CodeCommand.cpp): a level's code; open and generate --code write the level a code
// names, as a catalogue of one level, to `output` or the standard output; faults begin with
// `named`, the command and the code as given.
AuthorCommand::Run AddCodeCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
AuthorCommand::Run AddOpenCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
int WriteLevelOfCode(const std::string& code, const std::string& output, const AuthorFiles::ItemFile& items,
                     const std::string& named);
// Checking (CheckCommands.cpp).
AuthorCommand::Run AddCheckCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
AuthorCommand::Run AddSolveCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
AuthorCommand::Run AddRateCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
// Showing (ShowCommands.cpp).
AuthorCommand::Run AddShowCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
AuthorCommand::Run AddRenderCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
AuthorCommand::Run AddItemsCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
// Playing (PlayCommand.cpp).
AuthorCommand::Run AddPlayCommand(CLI::App& command, const AuthorFiles::ItemFile& items);
