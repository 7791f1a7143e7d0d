// The level author's tool: makes, generates, edits, checks, shows and renders levels and
// builds the level catalogue from a pack description.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>

#include "app/AssetFolder.h"
#include "app/author/AuthorError.h"
#include "app/author/BoardPicture.h"
#include "app/author/BoardText.h"
#include "app/author/CellText.h"
#include "app/author/Counted.h"
#include "app/author/LevelEdits.h"
#include "app/author/PackBuilder.h"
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
out), then lines are split where two solutions differ until one is left. Level i (from 0,
across the groups in the pack's order) is made from its own seed, derived from the pack's seed
(or --seed) and i, so the catalogue is the same for every --jobs. "maxAttempts" (10000 when left
out) bounds the placer's attempts per try, "maxTries" (400) the tries per level. From the
second group on, every level needs a deeper step than the simple deductions; each group is
ordered by difficulty. Only the first level is open from the start.)";

struct Options {
    std::string itemFile = (AssetFolder() / "items.json").string();

    std::string size;
    std::string holes;
    std::string output;

    // -1 until --items is given.
    int items = -1;
    std::vector<std::string> itemNames;
    std::uint64_t seed = 0;
    int maxAttempts = kDefaultMaxAttempts;
    int maxTries = LevelPack::kDefaultMaxTries;
    // Pairs the placer lays before the gate's splits; 0 for the default.
    int placed = 0;
    int count = 1;
    std::string group = "Generated";

    std::string file;
    int level = 0;
    std::vector<std::string> edits;

    int jobs = 1;
    bool solution = false;
    bool allowAmbiguous = false;
    int cellPixels = BoardPicture::kDefaultCellPixels;
};

ItemCatalogue LoadItems(const Options& o) { return ItemCatalogue::Load(o.itemFile); }

// "FILE: level N (group g "Name", index j)"
std::string LevelName(const std::string& file, const GameLevel& level, const GameLevelManger& catalogue)
{
    const auto group = catalogue.GetGroup(level.myGroupID());
    return file + ": level " + std::to_string(level.levelID() + 1) + " (group " + std::to_string(level.myGroupID()) + " \"" +
           (group ? group->name : "") + "\", index " + std::to_string(level.levelInGroupID()) + ")";
}

std::shared_ptr<GameLevel> PickLevel(const GameLevelManger& catalogue, int number, const std::string& file)
{
    const int count = catalogue.levelCount();
    if (number < 1 || number > count)
        throw AuthorError(file + ": there is no level " + std::to_string(number) + " (levels are 1 to " + std::to_string(count) + ")");
    return catalogue.GetLevelByID(number - 1);
}

// Writes the catalogue once the game's loader has read the text back without a fault.
void WriteCatalogue(const std::string& path, const GameLevelManger& catalogue, const ItemCatalogue& items)
{
    LevelCatalogueFile::Parse(LevelCatalogueFile::Write(catalogue), items, path);
    LevelCatalogueFile::WriteFile(path, catalogue);
}

int New(const Options& o)
{
    const CellText::Size size = CellText::ParseSize(o.size, "new: size");
    GameLevel level;
    level.SetXYCount(size.width, size.height);
    for (const LatticeCoord& c : CellText::ParseCells(o.holes, "new: hole")) {
        const LatticePtr cell = level.GetLattice(c);
        if (!cell)
            throw AuthorError("new: hole " + CellText::Write(c) + " is off the " + std::to_string(size.width) + " x " +
                              std::to_string(size.height) + " board");
        if (cell->isNull)
            throw AuthorError("new: hole " + CellText::Write(c) + " is given twice");
        cell->isNull = true;
    }
    nlohmann::ordered_json entry;
    entry["size"] = {size.width, size.height};
    entry["unlocked"] = false;
    entry["levelType"] = "GetAllCrystal";
    nlohmann::ordered_json holes = nlohmann::ordered_json::array();
    for (const LatticePtr& cell : level.latticeMatrix().getAllLattice()) {
        if (cell->isNull)
            holes.push_back({cell->x(), cell->y()});
    }
    if (!holes.empty())
        entry["holes"] = std::move(holes);
    entry["pairs"] = nlohmann::ordered_json::array();
    const std::string text = JsonFile::Write(entry);
    if (o.output.empty()) {
        std::fputs(text.c_str(), stdout);
    } else {
        JsonFile::WriteText(o.output, text);
        std::printf("%s: an empty %d x %d level; give it pairs (with their lines) before a catalogue takes it\n",
                    o.output.c_str(), size.width, size.height);
    }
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
        const ItemPtr item = items.Find(name);
        if (!item)
            throw AuthorError("generate: unknown item \"" + name + "\" (crystal-author items lists them)");
        for (const ItemPtr& taken : recipe.itemNames) {
            if (taken == item)
                throw AuthorError("generate: item \"" + name + "\" is named twice");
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

    auto catalogue = std::make_shared<GameLevelManger>();
    catalogue->AddGroup();
    catalogue->groups.back()->name = o.group;
    std::vector<int> effort;
    for (int k = 0; k < o.count; ++k) {
        const std::uint64_t seed = LevelRecipe::LevelSeed(o.seed, k);
        const std::string at = " (level " + std::to_string(k + 1) + ", --seed " + std::to_string(o.seed) + ")";
        std::shared_ptr<GameLevel> level;
        if (o.allowAmbiguous) {
            const LevelRecipe::Made made = recipe.Make(seed, items.items(), o.maxAttempts);
            if (!made.result.covered) {
                const int suggested = static_cast<int>(std::lround(std::sqrt(static_cast<double>(size.width * size.height))));
                throw AuthorError("generate: no cover of a " + board + " with " + Count(pairs, "item") + " in " +
                                  Count(made.result.attempts, "attempt") + at + "; more items (about " + std::to_string(suggested) +
                                  " or more cover a board of this size quickly) or a higher --max-attempts make a cover likelier");
            }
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
                                  "; more --items (and --placed) or a higher --max-attempts make a cover likelier");
            if (!passed.level)
                throw AuthorError("generate: no level with one solution and " + Count(pairs, "pair") + " on a " + board + " in " +
                                  Count(passed.tries, "try") + at + (named ? "; named items are never split, so more of them" : "; more --items") +
                                  " or a higher --max-tries make one likelier (--allow-ambiguous keeps the placer's levels as drafts)");
            level = passed.level;
            effort.push_back(passed.tries);
        }
        level->m_isUnlock = k == 0;
        catalogue->groups.back()->AddLevel(level);
    }
    catalogue->LinkLevels();
    if (o.output.empty()) {
        std::fputs(LevelCatalogueFile::Write(*catalogue).c_str(), stdout);
        if (!seedGiven)
            std::fprintf(stderr, "crystal-author: generate: made with --seed %llu\n", static_cast<unsigned long long>(o.seed));
        return 0;
    }
    WriteCatalogue(o.output, *catalogue, items);
    std::string counts;
    for (std::size_t k = 0; k < effort.size(); ++k)
        counts += (k ? ", " : "") + std::to_string(effort[k]);
    if (o.allowAmbiguous)
        std::printf("%s: %s of %d x %d covered with %s (--seed %llu), attempts %s\n", o.output.c_str(), Count(o.count, "level").c_str(),
                    size.width, size.height, Count(pairs, "item").c_str(), static_cast<unsigned long long>(o.seed), counts.c_str());
    else
        std::printf("%s: %s of %d x %d, each with one solution and %s (--seed %llu), tries %s\n", o.output.c_str(),
                    Count(o.count, "level").c_str(), size.width, size.height, Count(pairs, "pair").c_str(),
                    static_cast<unsigned long long>(o.seed), counts.c_str());
    return 0;
}

int Edit(const Options& o)
{
    const ItemCatalogue items = LoadItems(o);
    const auto catalogue = LevelCatalogueFile::Load(o.file, items);
    const auto level = PickLevel(*catalogue, o.level, o.file);
    const std::string name = LevelName(o.file, *level, *catalogue);
    std::vector<std::string> notes;
    try {
        notes = LevelEdits::Apply(*level, o.edits, items);
    } catch (const AuthorError& e) {
        throw AuthorError(name + ": " + e.what());
    }
    if (level->targetPointCount() == 0)
        throw AuthorError(name + ": the edits leave no pair, and a level needs at least one (add pairs after clear-pairs in the same edit)");
    WriteCatalogue(o.file, *catalogue, items);
    for (const std::string& note : notes)
        std::printf("%s: %s\n", name.c_str(), note.c_str());
    return 0;
}

int PackBuild(const Options& o, bool seedGiven)
{
    const ItemCatalogue items = LoadItems(o);
    LevelPack pack = LevelPack::Load(o.file, items.itemCount());
    if (seedGiven)
        pack.seed = o.seed;
    const auto started = std::chrono::steady_clock::now();
    PackBuilder::Built built;
    try {
        built = PackBuilder::Build(pack, items, o.jobs, isatty(STDERR_FILENO) != 0);
    } catch (const AuthorError& e) {
        throw AuthorError(o.file + ": " + e.what());
    }
    WriteCatalogue(o.output, *built.catalogue, items);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %s in %s from %s (seed %llu) in %.2f s on %s; %lld tries, at most %d (level %d of the pack), %s\n",
                o.output.c_str(), Count(built.catalogue->levelCount(), "level").c_str(),
                Count(built.catalogue->groupCount(), "group").c_str(), o.file.c_str(), static_cast<unsigned long long>(pack.seed),
                seconds, Count(o.jobs, "thread").c_str(), built.tries, built.mostTries, built.mostTriesLevel + 1,
                Count(built.attempts, "placer attempt").c_str());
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

int Check(const Options& o)
{
    const ItemCatalogue items = LoadItems(o);
    const auto catalogue = LevelCatalogueFile::Load(o.file, items);
    int faulty = 0;
    for (int id = 0; id < catalogue->levelCount(); ++id) {
        const GameLevel& level = *catalogue->GetLevelByID(id);
        std::string fault = SolutionCheck::FirstFault(level);
        if (fault.empty() && !o.allowAmbiguous) {
            const LinkPuzzle puzzle = LinkPuzzle::FromLevel(level);
            fault = SolutionFault(SolutionCounter(puzzle).Solve(), puzzle);
            if (!fault.empty())
                fault += " (--allow-ambiguous passes it as a draft)";
        }
        if (!fault.empty()) {
            std::fprintf(stderr, "crystal-author: %s: %s\n", LevelName(o.file, level, *catalogue).c_str(), fault.c_str());
            ++faulty;
        }
    }
    if (faulty > 0)
        return 1;
    std::printf("%s: %s in %s, each solved by its stored lines%s\n", o.file.c_str(), Count(catalogue->levelCount(), "level").c_str(),
                Count(catalogue->groupCount(), "group").c_str(), o.allowAmbiguous ? "" : ", and by nothing else");
    return 0;
}

int Solve(const Options& o)
{
    const ItemCatalogue items = LoadItems(o);
    const auto catalogue = LevelCatalogueFile::Load(o.file, items);
    const auto level = PickLevel(*catalogue, o.level, o.file);
    const std::string name = LevelName(o.file, *level, *catalogue);
    const LinkPuzzle puzzle = LinkPuzzle::FromLevel(*level);
    const SolutionCounter::Solved solved = SolutionCounter(puzzle).Solve();
    if (const std::string fault = SolutionFault(solved, puzzle); !fault.empty())
        throw AuthorError(name + ": " + fault);
    bool changed = false;
    for (std::size_t k = 0; k < level->targetPoints.size(); ++k) {
        std::vector<LatticeCoord> line;
        for (const int cell : solved.lines[k])
            line.push_back(puzzle.Coord(cell));
        changed = changed || line != level->targetPoints[k]->lineLatticeCoords;
        level->targetPoints[k]->lineLatticeCoords = std::move(line);
    }
    if (changed)
        WriteCatalogue(o.file, *catalogue, items);
    std::printf("%s: one solution; %s\n", name.c_str(), changed ? "its lines are written" : "the stored lines are that solution");
    return 0;
}

int Rate(const Options& o)
{
    const ItemCatalogue items = LoadItems(o);
    const auto catalogue = LevelCatalogueFile::Load(o.file, items);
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
    const ItemCatalogue items = LoadItems(o);
    const auto catalogue = LevelCatalogueFile::Load(o.file, items);
    const auto level = PickLevel(*catalogue, o.level, o.file);
    int holes = 0;
    for (const LatticePtr& cell : level->latticeMatrix().getAllLattice())
        holes += cell->isNull ? 1 : 0;
    std::printf("%s: %d x %d, %s, %s%s\n", LevelName(o.file, *level, *catalogue).c_str(), level->xCount(), level->yCount(),
                Count(level->targetPointCount(), "pair").c_str(), Count(holes, "hole").c_str(),
                level->m_isUnlock ? ", open from the start" : "");
    std::fputs(BoardText::Show(*level).c_str(), stdout);
    return 0;
}

int Render(const Options& o)
{
    const ItemCatalogue items = LoadItems(o);
    const auto catalogue = LevelCatalogueFile::Load(o.file, items);
    const auto level = PickLevel(*catalogue, o.level, o.file);
    const BoardPicture picture = BoardPicture::Draw(*level, o.solution, o.cellPixels);
    picture.WritePng(o.output);
    std::printf("%s: %s, %d x %d pixels%s\n", o.output.c_str(), LevelName(o.file, *level, *catalogue).c_str(), picture.width(),
                picture.height(), o.solution ? ", with the stored lines" : "");
    return 0;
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
    CLI::App app{"Makes, generates, edits, checks, shows and renders Crystal Link levels, and builds the level catalogue.\n"
                 "Levels are numbered from 1, as the map shows them; cells are x,y with 0,0 at the bottom left."};
    app.set_version_flag("--version", std::string("crystal-author ") + CRYSTAL_VERSION);
    app.require_subcommand(1);
    Options o;
    app.add_option("--item-file", o.itemFile, "The item catalogue (default: the shipped items.json)");

    CLI::App* cmdNew = app.add_subcommand("new", "An empty level (a level entry of the catalogue's layout, with no pair yet)");
    cmdNew->add_option("size", o.size, "The board size WxH, e.g. 6x8")->required();
    cmdNew->add_option("--holes", o.holes, "Holes, as cells \"x,y x,y ...\"");
    cmdNew->add_option("-o,--output", o.output, "Write the level here instead of to standard output");

    CLI::App* generate = app.add_subcommand("generate", "A catalogue of one group of levels, each with one solution: the pair placer's "
                                                         "levels with lines split where two solutions differ");
    generate->add_option("--size", o.size, "The board size WxH")->required();
    CLI::Option* itemsOption = generate->add_option("--items", o.items, "How many pairs, with items drawn from the item catalogue");
    generate->add_option("--item-names", o.itemNames, "The items by name, in this order: a,b,...")->delimiter(',')->excludes(itemsOption);
    CLI::Option* seedOption = generate->add_option("--seed", o.seed, "The seed; level k gets its own seed made from it (default: a random one)");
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
    generate->add_option("--group", o.group, "The group's name")->capture_default_str();
    generate->add_option("-o,--output", o.output, "The catalogue file to write (default: standard output)");

    CLI::App* edit = app.add_subcommand("edit", "Edits one level of a catalogue in place");
    edit->footer(LevelEdits::Help());
    edit->add_option("file", o.file, "The catalogue file")->required();
    edit->add_option("--level", o.level, "The level, from 1")->required();
    edit->add_option("edits", o.edits, "The edits and their words (below)")->required();

    CLI::App* pack = app.add_subcommand("pack", "Level packs");
    pack->require_subcommand(1);
    CLI::App* packBuild = pack->add_subcommand("build", "Makes the whole catalogue from a pack description");
    packBuild->footer(kPackHelp);
    packBuild->add_option("pack", o.file, "The pack file")->required();
    packBuild->add_option("-o,--output", o.output, "The catalogue file to write")->required();
    CLI::Option* packSeedOption = packBuild->add_option("--seed", o.seed, "The seed, in place of the pack's own");
    o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    packBuild->add_option("--jobs", o.jobs, "Threads that make levels (the result is the same for every number)")
        ->capture_default_str()
        ->check(CLI::Range(1, 256));

    CLI::App* check = app.add_subcommand("check", "The loader's checks, that every level's stored lines solve it, and that nothing else does");
    check->add_option("catalogue", o.file, "The catalogue file")->required();
    check->add_flag("--allow-ambiguous", o.allowAmbiguous, "Pass levels with several solutions (drafts)");

    CLI::App* solve = app.add_subcommand("solve", "Finds a level's one solution and writes it as its lines, or says why not");
    solve->add_option("catalogue", o.file, "The catalogue file")->required();
    solve->add_option("--level", o.level, "The level, from 1")->required();

    CLI::App* rate = app.add_subcommand("rate", "Each level's difficulty and solution count");
    rate->add_option("catalogue", o.file, "The catalogue file")->required();

    CLI::App* show = app.add_subcommand("show", "A level as text: '#' holes, capital letters tokens, small letters lines");
    show->add_option("catalogue", o.file, "The catalogue file")->required();
    show->add_option("--level", o.level, "The level, from 1")->required();

    CLI::App* render = app.add_subcommand("render", "A picture (PNG) of a level in the game's colours");
    render->add_option("catalogue", o.file, "The catalogue file")->required();
    render->add_option("--level", o.level, "The level, from 1")->required();
    render->add_option("-o,--output", o.output, "The PNG file to write")->required();
    render->add_flag("--solution", o.solution, "Draw the stored lines");
    render->add_option("--cell", o.cellPixels, "Pixels per cell")->capture_default_str()->check(CLI::Range(8, 256));

    CLI::App* items = app.add_subcommand("items", "The item catalogue with its colours");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0)
            return app.exit(e);
        std::string message = e.what();
        if (app.get_subcommands().empty() && !app.remaining().empty())
            message = "unknown command \"" + app.remaining().front() + "\" (the commands: new, generate, edit, pack, check, solve, rate, show, render, items)";
        std::fprintf(stderr, "crystal-author: %s (see --help)\n", message.c_str());
        return 2;
    }

    try {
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
        if (items->parsed())
            return Items(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crystal-author: %s\n", e.what());
        return 1;
    }
    return 1;
}
