// code, open and generate --code: a level's code, and the level any code names.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AssetFolder.h"
#include "app/FileText.h"
#include "app/author/AuthorCommands.h"
#include "app/author/AuthorError.h"
#include "app/author/Counted.h"
#include "generator/LevelCode.h"
#include "generator/LevelMaking.h"
#include "progress/LevelCatalogueFile.h"

using namespace AuthorFiles;

namespace {

std::filesystem::path ShippedCatalogue() { return AssetFolder() / "levels" / "catalogue.json"; }

struct CodeOptions {
    LevelInFile level;
    bool position = false;
};

// The level a code names and what to say about it, or an AuthorError that begins with `named`
// ("generate: --code CODE").
struct CodeLevel {
    // The level, never null when LevelOfCode returns, since each kind of code throws instead.
    std::shared_ptr<GameLevel> level;
    std::string said;
};

// Gets the level in one of three ways by the code's kind: looked up in the shipped catalogue,
// built from the board the code itself holds, or made anew by LevelMaking from the code's
// settings. Only the last involves tries, and so a rating and a count of them in `said`.
CodeLevel LevelOfCode(const LevelCode& code, const std::string& named, const ItemCatalogue& items)
{
    const std::string text = code.Text();
    if (code.kind == LevelCode::Kind::Shipped) {
        const auto shipped = LevelCatalogueFile::Load(ShippedCatalogue().string(), items);
        // code.shipped counts from 0, while the messages count from 1: 27 is spoken of as level
        // 28. A number past the end of the catalogue gives a null level, which is refused with the
        // catalogue's size.
        std::shared_ptr<GameLevel> level = shipped->GetLevelByID(code.shipped);
        if (!level)
            throw AuthorError(named + " names level " + std::to_string(code.shipped + 1) +
                              ", and the shipped catalogue has " + std::to_string(shipped->levelCount()));
        return {level, "level " + std::to_string(code.shipped + 1) + " of the shipped catalogue"};
    }
    if (code.kind == LevelCode::Kind::Board) {
        std::string error;
        std::shared_ptr<GameLevel> level = code.BoardLevel(items.items(), error);
        if (!level)
            throw AuthorError(named + ": " + error);
        return {level, "the " + std::to_string(code.width) + " x " + std::to_string(code.height) + " board of code " +
                           text + ", " + Count(code.pairs, "pair")};
    }
    // Asked before making, so a code that can't be made is refused with its reason and costs no
    // tries.
    if (const std::string refusal = LevelMaking::Refusal(code, items.itemCount()); !refusal.empty())
        throw AuthorError(named + ": " + refusal);
    LevelMaking making(code, items.items());
    std::shared_ptr<GameLevel> level = making.Run();
    // Run comes first: tries() and rating() below describe what it did.
    if (!level)
        throw AuthorError(named + ": no level in " + Count(making.tries(), "try"));
    return {level, "the " + std::to_string(code.width) + " x " + std::to_string(code.height) + " level of code " + text +
                       ", " + Count(code.pairs, "pair") + ", rated " + std::to_string(making.rating().score()) + " (" +
                       std::to_string(code.leastRating) + " to " + std::to_string(code.mostRating) + "), made in " +
                       Count(making.tries(), "try")};
}

} // namespace

AuthorCommand::Run AddCodeCommand(CLI::App& command, const ItemFile& itemFile)
{
    const auto o = std::make_shared<CodeOptions>();
    o->level.Add(command, "catalogue");
    command.add_flag("--position", o->position,
                     "The level's place in the shipped catalogue instead (a code that opens another level once the catalogue changes)");
    return [o, &itemFile] {
        o->level.level.Check();
        const auto [items, catalogue, level, name] = OpenLevel(itemFile, o->level.file, o->level.level.number);
        if (o->position) {
            // The two files must agree in their whole text. A position code holds a place and
            // nothing of the board, so in an edited catalogue the same place could be another
            // level. Even a copy that differs only in spacing is refused.
            if (FileText(o->level.file) != FileText(ShippedCatalogue()))
                throw AuthorError("code: " + o->level.file + " is not the shipped catalogue (" + ShippedCatalogue().string() +
                                  "): only its levels have places the game knows");
            std::printf("%s: %s\n", name.c_str(), LevelCode::Shipped(level->levelID()).Text().c_str());
            return 0;
        }
        std::string fault;
        // The default code carries the board itself, so it works for a level of any catalogue. A
        // level that can't be put into a code leaves `board` empty and the reason in `fault`.
        const std::optional<LevelCode::Board> board = LevelCode::Board::Of(*level, items.items(), fault);
        if (!board)
            throw AuthorError("code: " + name + ": " + fault);
        std::printf("%s: %s\n", name.c_str(), LevelCode::OfBoard(*board).Text().c_str());
        return 0;
    };
}

// Shared by open and generate --code. `named` is how the caller's command was written and begins
// each refusal of the code, so the message fits whichever command was used.
int WriteLevelOfCode(const std::string& text, const std::string& output, const ItemFile& itemFile, const std::string& named)
{
    std::string error;
    const std::optional<LevelCode> code = LevelCode::Read(text, error);
    if (!code)
        throw AuthorError(named + ": " + error);
    const ItemCatalogue items = itemFile.Load();
    const CodeLevel opened = LevelOfCode(*code, named, items);
    // The catalogue holds this one level, and check refuses a catalogue in which no level is open.
    opened.level->m_isUnlock = true;
    auto catalogue = OneGroup("Code " + code->Text());
    catalogue->groups.back()->AddLevel(opened.level);
    // Linking follows once the level is in its group.
    catalogue->LinkLevels();
    // With no output file the catalogue alone goes to standard output, without the summary, so
    // that it can be piped on as it is.
    if (output.empty()) {
        std::fputs(LevelCatalogueFile::Write(*catalogue).c_str(), stdout);
        return 0;
    }
    WriteCatalogue(output, *catalogue, items);
    std::printf("%s: %s\n", output.c_str(), opened.said.c_str());
    return 0;
}

AuthorCommand::Run AddOpenCommand(CLI::App& command, const ItemFile& itemFile)
{
    const auto code = std::make_shared<std::string>();
    const auto output = std::make_shared<std::string>();
    command.add_option("code", *code, "A level's code, of any kind the game reads")->required();
    command.add_option("-o,--output", *output, "The catalogue file to write (default: the standard output)");
    // The code is copied for `named` when the command runs; at this point in the setup it is still
    // empty.
    return [code, output, &itemFile] { return WriteLevelOfCode(*code, *output, itemFile, "open: " + *code); };
}
