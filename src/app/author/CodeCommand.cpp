// code, and generate --code: a shipped level's code, and the level a made level's code names.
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

AuthorCommand::Run AddCodeCommand(CLI::App& command, const ItemFile& itemFile)
{
    const auto o = std::make_shared<LevelInFile>();
    o->Add(command, "catalogue");
    return [o, &itemFile] {
        o->level.Check();
        const auto [items, catalogue, level, name] = OpenLevel(itemFile, o->file, o->level.number);
        // A shipped level's code is its place in the game's own catalogue, so only that one has codes.
        const std::filesystem::path shipped = AssetFolder() / "levels" / "catalogue.json";
        if (FileText(o->file) != FileText(shipped))
            throw AuthorError("code: " + o->file + " is not the shipped catalogue (" + shipped.string() +
                              "): only its levels have codes; a made level's code is the one generate --code was given");
        std::printf("%s: %s\n", name.c_str(), LevelCode::Shipped(level->levelID()).Text().c_str());
        return 0;
    };
}

int GenerateFromCode(const std::string& text, const std::string& output, const ItemFile& itemFile)
{
    std::string error;
    const std::optional<LevelCode> code = LevelCode::Read(text, error);
    if (!code)
        throw AuthorError("generate: --code " + text + ": " + error);
    if (code->kind == LevelCode::Kind::Shipped)
        throw AuthorError("generate: --code " + text + " names level " + std::to_string(code->shipped + 1) +
                          " of the shipped catalogue, which is made by pack build");
    const ItemCatalogue items = itemFile.Load();
    if (const std::string refusal = LevelMaking::Refusal(*code, items.itemCount()); !refusal.empty())
        throw AuthorError("generate: " + refusal);
    LevelMaking making(*code, items.items());
    const std::shared_ptr<GameLevel> level = making.Run();
    if (!level)
        throw AuthorError("generate: --code " + text + ": no level in " + Count(making.tries(), "try"));
    level->m_isUnlock = true;
    auto catalogue = OneGroup("Code " + code->Text());
    catalogue->groups.back()->AddLevel(level);
    catalogue->LinkLevels();
    if (output.empty()) {
        std::fputs(LevelCatalogueFile::Write(*catalogue).c_str(), stdout);
        return 0;
    }
    WriteCatalogue(output, *catalogue, items);
    std::printf("%s: the %d x %d level of code %s, %s, rated %d (%d to %d), made in %s\n", output.c_str(), code->width,
                code->height, code->Text().c_str(), Count(code->pairs, "pair").c_str(), making.rating().score(),
                code->leastRating, code->mostRating, Count(making.tries(), "try").c_str());
    return 0;
}
