// The level author's tool: makes, generates, edits, arranges, checks, solves, rates, shows,
// renders and plays levels, and builds the level catalogue from a pack description.
#include <CLI/CLI.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <thread>

#include "app/AssetFolder.h"
#include "app/author/AuthorError.h"
#include "app/author/BoardPicture.h"
#include "app/author/BoardText.h"
#include "app/author/CatalogueEdits.h"
#include "app/author/CellText.h"
#include "app/author/Counted.h"
#include "app/author/CoverAdvice.h"
#include "app/author/LevelEdits.h"
#include "app/author/PackBuilder.h"
#include "app/author/ProgressReport.h"
#include "app/author/SolutionCheck.h"
#include "generator/LevelPack.h"
#include "generator/PuzzleGate.h"
#include "generator/LevelRecipe.h"
#include "progress/JsonFile.h"
#include "progress/LevelCatalogueFile.h"
#include "solver/DeductionSolver.h"
#include "solver/SolutionCounter.h"

namespace {

constexpr int kDefaultMaxAttempts = LevelPack::kDefaultMaxAttempts;

const char* const kPackHelp = R"(The pack file:
  { "format": "crystal-link-pack", "version": 1, "seed": 20261229, "maxAttempts": 10000,
    "maxTries": 400,
    "groups": [ { "name": "Meadow",
                  "levels": [ { "size": [5, 5], "items": 5, "placed": 3, "count": 15 }, ... ] }, ... ] }
Each entry of "levels" stands for "count" levels (1 when left out) of that size, each with
exactly one solution and "items" pairs: the pair placer lays "placed" pairs ("items" when left
out), then lines are split where two solutions differ until one is left. Every level is made
from its own seed, derived from the pack's seed (or --seed, which the pack may then leave out)
and the level's place in the pack's order, so the catalogue is the same for every --jobs.
"maxAttempts" (10000 when left out) bounds the placer's attempts per try, "maxTries" (400) the
tries per level. From the second group on, every level needs a deeper step than the simple
deductions; each group is ordered by difficulty. Only the first level is open from the start.)";

struct Options {
    std::string itemFile = (AssetFolder() / "items.json").string();

    std::string size;
    std::string holes;
    std::string output;

    // -1 until --items is given.
    int items = -1;
    std::vector<std::string> itemNames;
    std::uint64_t seed = 0;
    // As typed: read whole here, since a plain conversion would wrap "-1" or a too long number silently.
    std::string seedText;
    int maxAttempts = kDefaultMaxAttempts;
    int maxTries = LevelPack::kDefaultMaxTries;
    // Pairs the placer lays before the gate's splits; 0 for the default.
    int placed = 0;
    int count = 1;
    std::string group;
    bool quiet = false;

    std::string file;
    // 0 until --level is given.
    int level = 0;
    std::vector<std::string> edits;

    int jobs = 1;
    bool solution = false;
    bool allowAmbiguous = false;
    bool marks = false;
    int cellPixels = BoardPicture::kDefaultCellPixels;

    std::string dataDir;
    std::vector<std::string> gameArgs;
};

// Faults past this many are not listed: mending the first ones often clears the rest.
constexpr int kFaultLimit = 20;

ItemCatalogue LoadItems(const Options& o) { return ItemCatalogue::Load(o.itemFile); }

std::uint64_t ParseSeed(const std::string& text)
{
    const std::string most = std::to_string(std::numeric_limits<std::uint64_t>::max());
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    // Equal lengths of digits compare as the numbers do.
    if (!digits || text.size() > most.size() || (text.size() == most.size() && text > most))
        throw AuthorError("--seed " + text + ": a seed is a whole number from 0 to " + most);
    return std::stoull(text);
}

// "FILE: level 28 (group Meadow, level 3 of 25)"
std::string LevelName(const std::string& file, const GameLevel& level, const GameLevelManger& catalogue)
{
    return file + ": " + CatalogueEdits::LevelPlace(catalogue, level);
}

// Authoring commands read drafts: groups without levels, levels without pairs or lines.
std::shared_ptr<GameLevelManger> LoadDraft(const std::string& file, const ItemCatalogue& items)
{
    return LevelCatalogueFile::Load(file, items, LevelCatalogueFile::Rules::Draft);
}

// Level `number` from 1; 0 (no --level) picks the only level of a single-level file.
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
    return catalogue.GetLevelByID(number - 1);
}

// One level of a catalogue read as a draft, as the level commands take it.
struct OpenedLevel {
    ItemCatalogue items;
    std::shared_ptr<GameLevelManger> catalogue;
    std::shared_ptr<GameLevel> level;
    // "FILE: level N (group Name, level j of n)"
    std::string name;
};

OpenedLevel OpenLevel(const Options& o)
{
    OpenedLevel opened{LoadItems(o), nullptr, nullptr, ""};
    opened.catalogue = LoadDraft(o.file, opened.items);
    opened.level = PickLevel(*opened.catalogue, o.level, o.file);
    opened.name = LevelName(o.file, *opened.level, *opened.catalogue);
    return opened;
}

// A catalogue file with no line break in its first few kilobytes was written compact.
bool IsCompact(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string start(4096, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    return start.size() == 4096 && start.find('\n') == std::string::npos;
}

// Writes the catalogue once the loader has read the text back without a fault; the file is
// replaced whole, so a kill at any moment leaves the old file or the new one. A catalogue too
// large for a catalogue file in the readable layout is written compact, and so is one that
// was compact when read: laid out, it may grow several times over.
void WriteCatalogue(const std::string& path, const GameLevelManger& catalogue, const ItemCatalogue& items)
{
    const bool compact = IsCompact(path);
    std::string text = LevelCatalogueFile::Write(catalogue, compact);
    if (!compact && static_cast<long long>(text.size()) > JsonFile::kMaxBytes)
        text = LevelCatalogueFile::Write(catalogue, true);
    if (static_cast<long long>(text.size()) > JsonFile::kMaxBytes)
        throw AuthorError(path + ": the catalogue would take " + std::to_string(text.size()) + " bytes, more than the " +
                          std::to_string(JsonFile::kMaxBytes) + " a catalogue file may have; the file is unchanged");
    LevelCatalogueFile::Parse(text, items, path, LevelCatalogueFile::Rules::Draft);
    JsonFile::WriteText(path, text);
}

std::shared_ptr<GameLevelManger> OneGroup(const std::string& name)
{
    auto catalogue = std::make_shared<GameLevelManger>();
    catalogue->AddGroup();
    catalogue->groups.back()->name = name;
    catalogue->LinkLevels();
    return catalogue;
}

int New(const Options& o)
{
    const bool levelGiven = o.level != 0;
    const ItemCatalogue items = LoadItems(o);
    const CellText::Size size = CellText::ParseSize(o.size, "new: size");
    std::shared_ptr<GameLevelManger> catalogue;
    std::string place;
    if (!o.output.empty() && std::filesystem::exists(o.output)) {
        if (!levelGiven && o.group.empty())
            throw AuthorError("new: " + o.output + " exists; --level N or --group NAME adds the new level to it");
        if (levelGiven && !o.group.empty())
            throw AuthorError("new: give --level N or --group NAME, not both");
        catalogue = LoadDraft(o.output, items);
        place = levelGiven ? std::to_string(o.level) : o.group;
    } else {
        if (levelGiven && o.level != 1)
            throw AuthorError("new: --level " + std::to_string(o.level) + ": a new file starts at level 1");
        catalogue = OneGroup(o.group.empty() ? "Draft" : o.group);
    }
    std::shared_ptr<GameLevel> level;
    try {
        level = CatalogueEdits::AddLevel(*catalogue, size, place);
        if (!o.holes.empty())
            LevelEdits::Apply(*level, {"set-holes", o.holes}, items);
    } catch (const AuthorError& e) {
        throw AuthorError(std::string("new: ") + e.what());
    }
    // The first level of a new file is open, so the game can play it as it is.
    if (catalogue->levelCount() == 1)
        level->m_isUnlock = true;
    if (o.output.empty()) {
        std::fputs(LevelCatalogueFile::Write(*catalogue).c_str(), stdout);
        return 0;
    }
    WriteCatalogue(o.output, *catalogue, items);
    std::printf("%s: a new %d x %d board with no pair yet; add pairs with crystal-author edit %s --level %d add-pair ITEM A B [LINE]\n",
                LevelName(o.output, *level, *catalogue).c_str(), size.width, size.height, o.output.c_str(), level->levelID() + 1);
    return 0;
}

int Generate(const Options& o, bool seedGiven)
{
    const ItemCatalogue items = LoadItems(o);
    LevelRecipe recipe;
    const CellText::Size size = CellText::ParseSize(o.size, "generate: --size");
    recipe.width = size.width;
    recipe.height = size.height;
    if (o.items == -1 && o.itemNames.empty())
        throw AuthorError("generate: give --items N or --item-names a,b,...");
    if (o.items != -1) {
        if (o.items < 1 || o.items > items.itemCount())
            throw AuthorError("generate: --items " + std::to_string(o.items) + " is outside 1 to " + std::to_string(items.itemCount()) +
                              " (the item catalogue's size)");
        recipe.itemCount = o.items;
    }
    for (const std::string& name : o.itemNames) {
        const ItemPtr item = items.FindIgnoringCase(name);
        if (!item)
            throw AuthorError("generate: " + items.UnknownItem(name) + "; crystal-author items lists them");
        for (const ItemPtr& taken : recipe.itemNames) {
            if (taken == item)
                throw AuthorError("generate: item \"" + item->itemName + "\" is named twice");
        }
        recipe.itemNames.push_back(item);
    }
    // Named items are the level's own: the placer lays them all and nothing is split.
    const bool named = !recipe.itemNames.empty();
    const int pairs = named ? static_cast<int>(recipe.itemNames.size()) : recipe.itemCount;
    if (!named && !o.allowAmbiguous)
        recipe.itemCount = o.placed > 0 ? o.placed : std::max(1, (pairs + 2) / 2);
    if (recipe.placedCount() > pairs)
        throw AuthorError("generate: --placed " + std::to_string(recipe.placedCount()) + " is more than --items " + std::to_string(pairs));
    const std::string board = std::to_string(size.width) + " x " + std::to_string(size.height) + " board";

    auto catalogue = OneGroup(o.group.empty() ? "Generated" : o.group);
    std::vector<int> effort;
    std::vector<int> placed;
    {
        ProgressReport report(stderr, ProgressReport::StyleFor(stderr, o.quiet), o.count, "generate");
        for (int k = 0; k < o.count; ++k) {
            const std::uint64_t seed = LevelRecipe::LevelSeed(o.seed, k);
            const std::string at = " (level " + std::to_string(k + 1) + ", --seed " + std::to_string(o.seed) + ")";
            std::shared_ptr<GameLevel> level;
            if (o.allowAmbiguous) {
                const LevelRecipe::Made made = recipe.Make(seed, items.items(), o.maxAttempts);
                if (!made.result.covered)
                    throw AuthorError("generate: no cover of a " + board + " with " + Count(pairs, "item") + " in " +
                                      Count(made.result.attempts, "attempt") + at +
                                      CoverAdvice::For(size.width, size.height, pairs, items.itemCount(), "items", "--max-attempts"));
                level = made.level;
                effort.push_back(made.result.attempts);
            } else {
                PuzzleGate::Rules rules;
                rules.pairs = pairs;
                rules.maxTries = o.maxTries;
                const PuzzleGate::Passed passed = PuzzleGate::Make(recipe, seed, items.items(), o.maxAttempts, rules);
                if (!passed.level && passed.covered == 0)
                    throw AuthorError("generate: no cover of a " + board + " with " + Count(recipe.placedCount(), "pair") + " placed in " +
                                      Count(passed.tries, "try") + " of at most " + Count(o.maxAttempts, "attempt") + at +
                                      CoverAdvice::For(size.width, size.height, recipe.placedCount(), items.itemCount(), "pairs placed",
                                                       "--max-attempts"));
                if (!passed.level) {
                    // More pairs only while the item catalogue has more items to give them.
                    const bool more = !named && pairs < items.itemCount();
                    throw AuthorError("generate: no level with one solution and " + Count(pairs, "pair") + " on a " + board + " in " +
                                      Count(passed.tries, "try") + at +
                                      (named ? "; named items are never split, so more of them or a higher --max-tries make one likelier"
                                       : more ? "; more --items or a higher --max-tries make one likelier"
                                              : "; a higher --max-tries makes one likelier") +
                                      " (--allow-ambiguous keeps the placer's levels as drafts)");
                }
                level = passed.level;
                effort.push_back(passed.tries);
            }
            level->m_isUnlock = k == 0;
            catalogue->groups.back()->AddLevel(level);
            placed.push_back(level->targetPointCount());
            report.LevelDone();
        }
    }
    catalogue->LinkLevels();
    if (o.output.empty()) {
        std::fputs(LevelCatalogueFile::Write(*catalogue).c_str(), stdout);
        if (!seedGiven)
            std::fprintf(stderr, "crystal-author: generate: made with --seed %llu\n", static_cast<unsigned long long>(o.seed));
        return 0;
    }
    WriteCatalogue(o.output, *catalogue, items);
    const auto list = [](const std::vector<int>& values) {
        std::string text;
        for (std::size_t k = 0; k < values.size(); ++k)
            text += (k ? ", " : "") + std::to_string(values[k]);
        return text;
    };
    // The placer leaves out an item it finds no room for, so a draft may have fewer pairs than asked.
    if (o.allowAmbiguous)
        std::printf("%s: %s of %d x %d covered (--seed %llu); pairs placed of %d asked: %s; attempts %s\n", o.output.c_str(),
                    Count(o.count, "level").c_str(), size.width, size.height, static_cast<unsigned long long>(o.seed), pairs,
                    list(placed).c_str(), list(effort).c_str());
    else
        std::printf("%s: %s of %d x %d, each with one solution and %s (--seed %llu), tries %s\n", o.output.c_str(),
                    Count(o.count, "level").c_str(), size.width, size.height, Count(pairs, "pair").c_str(),
                    static_cast<unsigned long long>(o.seed), list(effort).c_str());
    return 0;
}

int Edit(const Options& o)
{
    const auto [items, catalogue, level, name] = OpenLevel(o);
    std::vector<std::string> notes;
    try {
        notes = LevelEdits::Apply(*level, o.edits, items);
    } catch (const AuthorError& e) {
        throw AuthorError(name + ": " + e.what());
    }
    WriteCatalogue(o.file, *catalogue, items);
    for (const std::string& note : notes)
        std::printf("%s: %s\n", name.c_str(), note.c_str());
    return 0;
}

int Catalogue(const Options& o)
{
    const ItemCatalogue items = LoadItems(o);
    const auto catalogue = LoadDraft(o.file, items);
    std::vector<std::string> notes;
    try {
        notes = CatalogueEdits::Apply(*catalogue, o.edits);
    } catch (const AuthorError& e) {
        throw AuthorError(o.file + ": " + e.what());
    }
    bool anyOpen = false;
    for (const auto& group : catalogue->groups) {
        for (const auto& level : group->levels)
            anyOpen = anyOpen || level->m_isUnlock;
    }
    // Moving the opening level away is easy to miss, and the game would then open nothing.
    if (!anyOpen && catalogue->levelCount() > 0)
        notes.push_back("no level is open from the start now (crystal-author edit " + o.file + " --level 1 set-unlocked yes opens the first)");
    WriteCatalogue(o.file, *catalogue, items);
    for (const std::string& note : notes)
        std::printf("%s: %s\n", o.file.c_str(), note.c_str());
    return 0;
}

int PackBuild(const Options& o, bool seedGiven)
{
    const ItemCatalogue items = LoadItems(o);
    LevelPack pack = LevelPack::Load(o.file, items.itemCount());
    if (seedGiven)
        pack.seed = o.seed;
    else if (!pack.hasSeed)
        throw AuthorError(o.file + ": seed: missing; give the pack a \"seed\" or pass --seed N");
    const auto started = std::chrono::steady_clock::now();
    PackBuilder::Built built;
    try {
        ProgressReport report(stderr, ProgressReport::StyleFor(stderr, o.quiet), static_cast<int>(pack.Levels().size()),
                              "pack build");
        built = PackBuilder::Build(pack, items, o.jobs, [&report] { report.LevelDone(); });
    } catch (const AuthorError& e) {
        throw AuthorError(o.file + ": " + e.what());
    }
    WriteCatalogue(o.output, *built.catalogue, items);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %s in %s from %s (seed %llu%s) in %.2f s on %s; %lld tries, at most %d (level %d of the pack), %s\n",
                o.output.c_str(), Count(built.catalogue->levelCount(), "level").c_str(),
                Count(built.catalogue->groupCount(), "group").c_str(), o.file.c_str(), static_cast<unsigned long long>(pack.seed),
                seedGiven ? ", from --seed" : "", seconds, Count(o.jobs, "thread").c_str(), built.tries, built.mostTries,
                built.mostTriesLevel + 1, Count(built.attempts, "placer attempt").c_str());
    return 0;
}

// "several solutions; two differ at cell [x, y]", "no solution", or empty for one solution.
std::string SolutionFault(const SolutionCounter::Solved& solved, const LinkPuzzle& puzzle)
{
    if (!solved.complete)
        return "too large for the solver to count its solutions";
    if (solved.solutions == 0)
        return "no solution";
    if (solved.solutions >= 2)
        return "several solutions; two of them differ at cell " + CellText::Write(puzzle.Coord(*solved.differingCell));
    return "";
}

// Gives each pair its line of the solver's first solution; whether any line changed.
bool TakeLines(GameLevel& level, const SolutionCounter::Solved& solved, const LinkPuzzle& puzzle)
{
    bool changed = false;
    for (std::size_t k = 0; k < level.targetPoints.size(); ++k) {
        std::vector<LatticeCoord> line;
        for (const int cell : solved.lines[k])
            line.push_back(puzzle.Coord(cell));
        changed = changed || line != level.targetPoints[k]->lineLatticeCoords;
        level.targetPoints[k]->lineLatticeCoords = std::move(line);
    }
    return changed;
}

int Check(const Options& o)
{
    const ItemCatalogue items = LoadItems(o);
    LevelCatalogueFile::Reading reading =
        LevelCatalogueFile::ParseAll(JsonFile::ReadText(o.file), items, o.file, LevelCatalogueFile::Rules::Game, kFaultLimit);
    const auto& catalogue = reading.catalogue;
    std::vector<std::string>& faults = reading.faults;
    bool anyOpen = false;
    for (int id = 0; id < catalogue->levelCount(); ++id) {
        if (std::find(reading.unread.begin(), reading.unread.end(), id + 1) != reading.unread.end())
            continue;
        const GameLevel& level = *catalogue->GetLevelByID(id);
        anyOpen = anyOpen || level.m_isUnlock;
        std::vector<std::string> found = SolutionCheck::Faults(level);
        if (found.empty() && !o.allowAmbiguous) {
            const LinkPuzzle puzzle = LinkPuzzle::FromLevel(level);
            if (const std::string fault = SolutionFault(SolutionCounter(puzzle).Solve(), puzzle); !fault.empty())
                found.push_back(fault + " (--allow-ambiguous passes it as a draft)");
        }
        for (const std::string& fault : found) {
            if (static_cast<int>(faults.size()) < kFaultLimit)
                faults.push_back(LevelName(o.file, level, *catalogue) + ": " + fault);
        }
    }
    if (!anyOpen && reading.unread.empty() && static_cast<int>(faults.size()) < kFaultLimit)
        faults.push_back(o.file + ": no level is open from the start (crystal-author edit " + o.file +
                         " --level 1 set-unlocked yes opens the first)");
    if (!faults.empty()) {
        for (const std::string& fault : faults)
            std::fprintf(stderr, "crystal-author: %s\n", fault.c_str());
        if (static_cast<int>(faults.size()) >= kFaultLimit)
            std::fprintf(stderr, "crystal-author: %s: stopped after %d faults; mend these and check again\n", o.file.c_str(), kFaultLimit);
        return 1;
    }
    std::printf("%s: %s in %s, each solved by its stored lines%s\n", o.file.c_str(), Count(catalogue->levelCount(), "level").c_str(),
                Count(catalogue->groupCount(), "group").c_str(), o.allowAmbiguous ? "" : ", and by nothing else");
    return 0;
}

int Solve(const Options& o)
{
    const auto [items, catalogue, level, name] = OpenLevel(o);
    const LinkPuzzle puzzle = LinkPuzzle::FromLevel(*level);
    const SolutionCounter::Solved solved = SolutionCounter(puzzle).Solve();
    if (const std::string fault = SolutionFault(solved, puzzle); !fault.empty())
        throw AuthorError(name + ": " + fault);
    const bool changed = TakeLines(*level, solved, puzzle);
    if (changed)
        WriteCatalogue(o.file, *catalogue, items);
    std::printf("%s: one solution; %s\n", name.c_str(), changed ? "its lines are written" : "the stored lines are that solution");
    return 0;
}

int Rate(const Options& o)
{
    const ItemCatalogue items = LoadItems(o);
    const auto catalogue = LoadDraft(o.file, items);
    constexpr std::uint64_t kCountCap = 1'000'000;
    for (int id = 0; id < catalogue->levelCount(); ++id) {
        const GameLevel& level = *catalogue->GetLevelByID(id);
        const LinkPuzzle puzzle = LinkPuzzle::FromLevel(level);
        const SolutionCounter::Count count = SolutionCounter(puzzle).CountSolutions(kCountCap);
        const DeductionSolver::Rating rating = DeductionSolver(puzzle).Rate();
        const std::string solutions = !count.complete             ? "solutions not counted (too large)"
                                      : count.solutions >= kCountCap ? "1000000 solutions or more"
                                                                     : Count(static_cast<long long>(count.solutions), "solution");
        const std::string how = !rating.solved        ? "the deductions do not finish it"
                                : rating.simpleOnly() ? "simple deductions decide it"
                                                      : Count(rating.deepSteps, "deeper step");
        std::printf("%s: %d x %d, %s, %s, rating %d (%s; %s of the simple rules)\n", LevelName(o.file, level, *catalogue).c_str(),
                    level.xCount(), level.yCount(), Count(level.targetPointCount(), "pair").c_str(), solutions.c_str(),
                    rating.score(), how.c_str(), Count(rating.rounds, "round").c_str());
    }
    return 0;
}

int Show(const Options& o)
{
    const auto [items, catalogue, level, name] = OpenLevel(o);
    int holes = 0;
    for (const LatticePtr& cell : level->latticeMatrix().getAllLattice())
        holes += cell->isNull ? 1 : 0;
    std::printf("%s: %d x %d, %s, %s%s\n", name.c_str(), level->xCount(), level->yCount(),
                Count(level->targetPointCount(), "pair").c_str(), Count(holes, "hole").c_str(),
                level->m_isUnlock ? ", open from the start" : "");
    std::fputs(BoardText::Show(*level).c_str(), stdout);
    return 0;
}

int Render(const Options& o)
{
    std::string extension = std::filesystem::path(o.output).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (extension != ".png")
        throw AuthorError("render: " + o.output + ": render writes PNG only; give the file a .png name");
    const auto [items, catalogue, level, name] = OpenLevel(o);
    bool stored = level->targetPointCount() > 0;
    for (const TargetPointPtr& pair : level->targetPoints)
        stored = stored && !pair->lineLatticeCoords.empty();
    std::string drawn = o.solution && stored ? ", with the stored lines" : "";
    std::optional<LatticeCoord> mark;
    if ((o.solution && !stored) || o.marks) {
        const LinkPuzzle puzzle = LinkPuzzle::FromLevel(*level);
        const SolutionCounter::Solved solved = SolutionCounter(puzzle).Solve();
        if (!solved.complete)
            throw AuthorError(name + ": too large for the solver to count its solutions");
        if (o.solution && !stored) {
            // Drawn only, never written: solve writes a level's lines.
            if (solved.solutions == 0)
                throw AuthorError(name + ": no solution to draw");
            TakeLines(*level, solved, puzzle);
            drawn = solved.solutions == 1 ? ", with the solver's lines (its one solution)" : ", with the solver's lines (one of several solutions)";
        }
        if (o.marks && solved.solutions >= 2) {
            mark = puzzle.Coord(*solved.differingCell);
            drawn += ", marked where two solutions differ: " + CellText::Write(*mark);
        } else if (o.marks) {
            drawn += solved.solutions == 1 ? ", one solution: nothing to mark" : ", no solution: nothing to mark";
        }
    }
    const BoardPicture picture = BoardPicture::Draw(*level, o.solution, o.cellPixels, mark);
    picture.WritePng(o.output);
    std::printf("%s: %s, %d x %d pixels%s\n", o.output.c_str(), name.c_str(), picture.width(), picture.height(), drawn.c_str());
    return 0;
}

// The game beside this program, as the build and an installation both place it.
std::filesystem::path GameProgram()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path(".") : self.parent_path()) / "crystal-link";
}

int Play(const Options& o)
{
    if (o.itemFile != Options().itemFile)
        throw AuthorError("play: the game plays with the shipped item catalogue, not " + o.itemFile);
    const ItemCatalogue items = LoadItems(o);
    // The game plays only what its loader takes; say so here, in the author's terms.
    std::shared_ptr<GameLevelManger> catalogue;
    try {
        catalogue = LevelCatalogueFile::Load(o.file, items);
    } catch (const CatalogueError& e) {
        throw AuthorError(std::string(e.what()) + " (the game plays a level once it has pairs; crystal-author check lists what is missing)");
    }
    const auto level = PickLevel(*catalogue, o.level, o.file);
    const std::filesystem::path game = GameProgram();
    if (!std::filesystem::exists(game))
        throw AuthorError("play: the game is not beside crystal-author (looked for " + game.string() + ")");

    // A store of its own, so trying a level neither spends nor spoils the player's progress.
    std::string dataDir = o.dataDir;
    const bool scratch = dataDir.empty();
    if (scratch) {
        std::string pattern = (std::filesystem::temp_directory_path() / "crystal-author-play-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw AuthorError("play: no folder for the trial's progress: " + std::string(std::strerror(errno)));
        dataDir = pattern;
    }
    std::vector<std::string> args{game.string(), "--catalogue", o.file, "--level", std::to_string(level->levelID() + 1),
                                  "--data-dir", dataDir};
    args.insert(args.end(), o.gameArgs.begin(), o.gameArgs.end());
    std::printf("%s: playing, progress kept in %s%s\n", LevelName(o.file, *level, *catalogue).c_str(), dataDir.c_str(),
                scratch ? " until the game closes" : "");
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::fprintf(stderr, "crystal-author: play: cannot start %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0)
        status = -1;
    if (scratch) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    if (child < 0)
        throw AuthorError("play: cannot start the game: " + std::string(std::strerror(errno)));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int Items(const Options& o)
{
    const ItemCatalogue items = LoadItems(o);
    const bool terminal = isatty(STDOUT_FILENO) != 0;
    for (const ItemPtr& item : items.items()) {
        const engine::Color& c = item->itemColor;
        const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        if (terminal)
            std::printf("\x1b[48;2;%d;%d;%dm    \x1b[0m ", byte(c.r), byte(c.g), byte(c.b));
        std::printf("%-12s #%02X%02X%02X%02X  [%g, %g, %g, %g]  icon %s\n", item->itemName.c_str(), byte(c.r), byte(c.g), byte(c.b),
                    byte(c.a), c.r, c.g, c.b, c.a, item->itemIcon.empty() ? "(none)" : item->itemIcon.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Makes, generates, edits, arranges, checks, solves, rates, shows, renders and plays Crystal Link levels,\n"
                 "and builds the level catalogue. "
                 "Levels are numbered from 1, as the map shows them; cells are x,y with 0,0 at the bottom left."};
    app.set_version_flag("--version", std::string("crystal-author ") + CRYSTAL_VERSION);
    app.require_subcommand(1);
    Options o;
    app.add_option("--item-file", o.itemFile, "The item catalogue (default: the shipped items.json)");
    std::vector<CLI::Option*> levelOptions;
    const auto levelOption = [&](CLI::App* command, const char* what) {
        levelOptions.push_back(command->add_option("--level", o.level, what));
        return levelOptions.back();
    };

    CLI::App* cmdNew = app.add_subcommand("new", "A level with no pair yet: a file of its own, or a new level in a catalogue");
    cmdNew->add_option("size", o.size, "The board size WxH, e.g. 6x8")->required();
    cmdNew->add_option("--holes", o.holes, "Holes, as cells \"x,y x,y ...\"");
    cmdNew->add_option("-o,--output", o.output, "The file: made when it is not there, else the level joins it (default: standard output)");
    levelOption(cmdNew, "In a catalogue: the number the new level gets (it joins the group holding that number)");
    cmdNew->add_option("--group", o.group, "In a catalogue: the group whose end the new level joins; in a new file: its group's name (Draft)");

    CLI::App* generate = app.add_subcommand("generate", "A catalogue of one group of levels, each with one solution: the pair placer's "
                                                         "levels with lines split where two solutions differ");
    generate->add_option("--size", o.size, "The board size WxH")->required();
    CLI::Option* itemsOption = generate->add_option("--items", o.items, "How many pairs, with items drawn from the item catalogue");
    generate->add_option("--item-names", o.itemNames, "The items by name, in this order: a,b,... (any case)")
        ->delimiter(',')
        ->excludes(itemsOption);
    CLI::Option* seedOption = generate->add_option("--seed", o.seedText, "The seed; level k gets its own seed made from it (default: a random one)");
    generate->add_option("--max-attempts", o.maxAttempts, "The most placing attempts per level")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000000));
    generate->add_option("--placed", o.placed, "Pairs the placer lays before lines are split (default: about half of --items)")
        ->check(CLI::Range(1, 1000))
        ->needs(itemsOption);
    generate->add_option("--max-tries", o.maxTries, "Seeds tried per level for one with one solution")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000000));
    generate->add_flag("--allow-ambiguous", o.allowAmbiguous, "The placer's covered levels as they are, as drafts (--items is then the items to place)");
    generate->add_option("--count", o.count, "How many levels")->capture_default_str()->check(CLI::Range(1, 10000));
    generate->add_option("--group", o.group, "The group's name (Generated)");
    generate->add_option("-o,--output", o.output, "The catalogue file to write (default: standard output)");
    generate->add_flag("-q,--quiet", o.quiet, "No progress on standard error");

    CLI::App* edit = app.add_subcommand("edit", "Edits one level of a catalogue in place");
    edit->footer(LevelEdits::Help());
    edit->add_option("file", o.file, "The catalogue file")->required();
    levelOption(edit, "The level, from 1 (may be left out when the file has one level)");
    edit->add_option("edits", o.edits, "The edits and their words (below)")->required();

    CLI::App* arrange = app.add_subcommand("catalogue", "Adds, removes and moves levels and groups of a catalogue in place");
    arrange->footer(CatalogueEdits::Help());
    arrange->add_option("file", o.file, "The catalogue file")->required();
    arrange->add_option("edits", o.edits, "The edits and their words (below)")->required();

    CLI::App* pack = app.add_subcommand("pack", "Level packs");
    pack->require_subcommand(1);
    CLI::App* packBuild = pack->add_subcommand("build", "Makes the whole catalogue from a pack description");
    packBuild->footer(kPackHelp);
    packBuild->add_option("pack", o.file, "The pack file")->required();
    packBuild->add_option("-o,--output", o.output, "The catalogue file to write")->required();
    CLI::Option* packSeedOption = packBuild->add_option("--seed", o.seedText, "The seed, in place of the pack's own");
    o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    packBuild->add_option("--jobs", o.jobs, "Threads that make levels (the result is the same for every number)")
        ->capture_default_str()
        ->check(CLI::Range(1, 256));
    packBuild->add_flag("-q,--quiet", o.quiet, "No progress on standard error");

    CLI::App* check = app.add_subcommand(
        "check", "The loader's checks, that every level's stored lines solve it, and that nothing else does; lists every fault");
    check->add_option("catalogue", o.file, "The catalogue file")->required();
    check->add_flag("--allow-ambiguous", o.allowAmbiguous, "Pass levels with several solutions (drafts)");

    CLI::App* solve = app.add_subcommand("solve", "Finds a level's one solution and writes it as its lines, or says why not");
    solve->add_option("catalogue", o.file, "The catalogue file")->required();
    levelOption(solve, "The level, from 1 (may be left out when the file has one level)");

    CLI::App* rate = app.add_subcommand("rate", "Each level's difficulty and solution count");
    rate->add_option("catalogue", o.file, "The catalogue file")->required();

    CLI::App* show = app.add_subcommand("show", "A level as text: '#' holes, capital letters tokens, small letters lines");
    show->add_option("catalogue", o.file, "The catalogue file")->required();
    levelOption(show, "The level, from 1 (may be left out when the file has one level)");

    CLI::App* render = app.add_subcommand("render", "A picture (PNG) of a level in the game's colours");
    render->add_option("catalogue", o.file, "The catalogue file")->required();
    levelOption(render, "The level, from 1 (may be left out when the file has one level)");
    render->add_option("-o,--output", o.output, "The PNG file to write (.png)")->required();
    render->add_flag("--solution", o.solution, "Draw the stored lines, or the solver's where the level has none");
    render->add_flag("--marks", o.marks, "Mark a cell where two solutions differ, where a pair or a hole could make the level unique");
    render->add_option("--cell", o.cellPixels, "Pixels per cell")->capture_default_str()->check(CLI::Range(8, 256));

    CLI::App* play = app.add_subcommand("play", "Starts the game on a level, with progress kept apart from the player's own");
    play->add_option("catalogue", o.file, "The catalogue file")->required();
    levelOption(play, "The level, from 1 (may be left out when the file has one level)");
    play->add_option("--data-dir", o.dataDir, "Keep the trial's progress here (default: a fresh folder, gone afterwards)");
    play->add_option("game", o.gameArgs, "After --: options for the game itself, e.g. -- --headless --autoplay");

    CLI::App* items = app.add_subcommand("items", "The item catalogue with its colours");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0)
            return app.exit(e);
        std::string message = e.what();
        if (app.get_subcommands().empty() && !app.remaining().empty())
            message = "unknown command \"" + app.remaining().front() +
                      "\" (the commands: new, generate, edit, catalogue, pack, check, solve, rate, show, render, play, items)";
        std::fprintf(stderr, "crystal-author: %s (see --help)\n", message.c_str());
        return 2;
    }

    try {
        if (!o.seedText.empty())
            o.seed = ParseSeed(o.seedText);
        for (const CLI::Option* option : levelOptions) {
            if (option->count() > 0 && o.level < 1)
                throw AuthorError("--level " + std::to_string(o.level) + ": there is no such level (levels are numbered from 1)");
        }
        if (cmdNew->parsed())
            return New(o);
        if (generate->parsed()) {
            const bool seedGiven = seedOption->count() > 0;
            if (!seedGiven) {
                std::random_device device;
                o.seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
            }
            return Generate(o, seedGiven);
        }
        if (edit->parsed())
            return Edit(o);
        if (arrange->parsed())
            return Catalogue(o);
        if (packBuild->parsed())
            return PackBuild(o, packSeedOption->count() > 0);
        if (check->parsed())
            return Check(o);
        if (solve->parsed())
            return Solve(o);
        if (rate->parsed())
            return Rate(o);
        if (show->parsed())
            return Show(o);
        if (render->parsed())
            return Render(o);
        if (play->parsed())
            return Play(o);
        if (items->parsed())
            return Items(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crystal-author: %s\n", e.what());
        return 1;
    }
    return 1;
}
