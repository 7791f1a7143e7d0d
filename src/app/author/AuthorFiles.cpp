/*
 * Reads, picks from and writes level catalogues for authoring commands, and checks the options
 * that they share. OpenLevel ties the reading side together: it loads the items, then the
 * catalogue, then picks the level and names it for messages. WriteCatalogue is the way back to
 * disk and checks the finished text before it touches the file. Refusals made here are thrown as
 * AuthorError, with the option or file at fault in front.
 */
#include "app/author/AuthorFiles.h"

#include "engine/core/WholeFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>

#include "app/AssetFolder.h"
#include "app/author/AuthorError.h"
#include "app/author/CatalogueEdits.h"
#include "app/author/Counted.h"
#include "progress/JsonFile.h"
#include "progress/LevelCatalogueFile.h"

namespace AuthorFiles {

std::string ShippedItemFile() { return (AssetFolder() / "items.json").string(); }

// Compares the paths as written, so another spelling of the same file does not count as shipped.
bool ItemFile::shipped() const { return path == ShippedItemFile(); }

std::uint64_t ParseSeed(const std::string& text)
{
    // The largest seed is 18446744073709551615, of 20 digits. One more has 20 digits too but
    // compares greater in the last, so it is refused here and std::stoull is not left to throw. A
    // sign or a space fails the digit test.
    const std::string most = std::to_string(std::numeric_limits<std::uint64_t>::max());
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    // Equal lengths of digits compare as the numbers do.
    if (!digits || text.size() > most.size() || (text.size() == most.size() && text > most))
        throw AuthorError("--seed " + text + ": a seed is a whole number from 0 to " + most);
    return std::stoull(text);
}

void LevelOption::Add(CLI::App& command, const char* what) { option = command.add_option("--level", number, what); }

// Looks at the number only if the option was given. An explicit --level 0 has to be refused here,
// because PickLevel takes 0 to mean that no level was named.
void LevelOption::Check() const
{
    if (option && option->count() > 0 && number < 1)
        throw AuthorError("--level " + std::to_string(number) + ": there is no such level (levels are numbered from 1)");
}

void LevelInFile::Add(CLI::App& command, const char* fileName)
{
    command.add_option(fileName, file, "The catalogue file")->required();
    level.Add(command, "The level, from 1 (may be left out when the file has one level)");
}

std::string LevelName(const std::string& file, const GameLevel& level, const GameLevelManger& catalogue)
{
    return file + ": " + CatalogueEdits::LevelPlace(catalogue, level);
}

std::shared_ptr<GameLevelManger> LoadDraft(const std::string& file, const ItemCatalogue& items)
{
    return LevelCatalogueFile::Load(file, items, LevelCatalogueFile::Rules::Draft);
}

// Number 0 picks the level of a catalogue that has exactly one and is refused for any other count.
std::shared_ptr<GameLevel> PickLevel(const GameLevelManger& catalogue, int number, const std::string& file)
{
    const int count = catalogue.levelCount();
    if (number == 0 && count == 1)
        return catalogue.GetLevelByID(0);
    if (number == 0)
        throw AuthorError(file + (count == 0 ? ": holds no level yet (crystal-author new WxH -o FILE --group NAME adds one)"
                                             : ": holds " + Count(count, "level") + "; say which with --level N (from 1)"));
    if (number < 1 || number > count)
        throw AuthorError(file + ": there is no level " + std::to_string(number) + " (levels are 1 to " + std::to_string(count) + ")");
    // Levels are numbered from 1 and ids from 0, so level 3 is id 2.
    return catalogue.GetLevelByID(number - 1);
}

OpenedLevel OpenLevel(const ItemFile& itemFile, const std::string& file, int number)
{
    OpenedLevel opened{itemFile.Load(), nullptr, nullptr, ""};
    opened.catalogue = LoadDraft(file, opened.items);
    opened.level = PickLevel(*opened.catalogue, number, file);
    opened.name = LevelName(file, *opened.level, *opened.catalogue);
    return opened;
}

namespace {

// A catalogue file with no line break in its first few kilobytes was written compact.
bool IsCompact(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string start(4096, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    // Cut to what was really read: a missing file leaves nothing and a short one less than 4096
    // bytes. Both count as not compact, even a short file on a single line.
    start.resize(static_cast<std::size_t>(in.gcount()));
    return start.size() == 4096 && start.find('\n') == std::string::npos;
}

} // namespace

void WriteCatalogue(const std::string& path, const GameLevelManger& catalogue, const ItemCatalogue& items)
{
    // Taken from the file about to be replaced, so its style is kept. Text that is too long when
    // not compact is written again as compact before the size is refused.
    const bool compact = IsCompact(path);
    std::string text = LevelCatalogueFile::Write(catalogue, compact);
    if (!compact && static_cast<long long>(text.size()) > JsonFile::kMaxBytes)
        text = LevelCatalogueFile::Write(catalogue, true);
    if (static_cast<long long>(text.size()) > JsonFile::kMaxBytes)
        throw AuthorError(path + ": the catalogue would take " + std::to_string(text.size()) + " bytes, more than the " +
                          std::to_string(JsonFile::kMaxBytes) + " a catalogue file may have; the file is unchanged");
    // Reads the text back under the rules LoadDraft uses. The result is dropped; what matters is
    // that an exception here comes before the write and leaves the old file as it was.
    LevelCatalogueFile::Parse(text, items, path, LevelCatalogueFile::Rules::Draft);
    JsonFile::WriteText(path, text);
}

void RefuseOutput(const std::string& path)
{
    if (const std::optional<std::string> what = engine::NotAFile(path))
        throw AuthorError(path + ": not written: " + *what);
}

// Makes a catalogue of one named group without levels. The group is added first, since back()
// needs a list that is not empty.
std::shared_ptr<GameLevelManger> OneGroup(const std::string& name)
{
    auto catalogue = std::make_shared<GameLevelManger>();
    catalogue->AddGroup();
    catalogue->groups.back()->name = name;
    catalogue->LinkLevels();
    return catalogue;
}

} // namespace AuthorFiles
