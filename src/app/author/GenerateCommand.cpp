// generate: a catalogue of one group of levels made by the puzzle gate: woven, or laid by the
// pair placer with lines split where two solutions differ; or the levels of made codes.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

#include "app/author/AuthorCommands.h"
#include "app/author/AuthorError.h"
#include "app/author/CellText.h"
#include "app/author/Counted.h"
#include "app/author/CoverAdvice.h"
#include "app/author/ProgressReport.h"
#include "generator/LevelMaking.h"
#include "generator/LineWeaver.h"
#include "generator/LevelRecipe.h"
#include "generator/PuzzleGate.h"
#include "progress/LevelCatalogueFile.h"

using namespace AuthorFiles;

namespace {

constexpr int kDefaultMaxAttempts = 10000;
constexpr int kDefaultMaxTries = 400;

struct Options {
    std::string code;
    // Kept to ask whether --code was given at all, which the text alone can't tell from an empty
    // value. The option belongs to the CLI11 command, which must therefore still exist when the
    // work runs. seedOption is used the same way.
    CLI::Option* codeOption = nullptr;
    std::string kind;
    std::string size;
    std::string output;
    // -1 until --items is given.
    int items = -1;
    std::vector<std::string> itemNames;
    // Held as text and read by ParseSeed when the command runs.
    std::string seedText;
    CLI::Option* seedOption = nullptr;
    int maxAttempts = kDefaultMaxAttempts;
    int maxTries = kDefaultMaxTries;
    // Pairs the placer lays before the gate's splits; 0 for the default.
    int placed = 0;
    int count = 1;
    std::string group;
    bool quiet = false;
    bool placer = false;
    bool allowAmbiguous = false;
    bool allowRough = false;
};

// The recipe the options ask for; `pairs` gets the finished levels' pair count.
LevelRecipe ReadRecipe(const Options& o, const ItemCatalogue& items, int& pairs)
{
    LevelRecipe recipe;
    const CellText::Size size = CellText::ParseSize(o.size, "generate: --size");
    recipe.width = size.width;
    recipe.height = size.height;
    // Both ways of naming the pairs are missing. The -1 tells "not given" from a given 0, which
    // gets the range message below.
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
        // Compares the items found, not the words typed, so the same name in two spellings of case
        // counts as named twice.
        for (const ItemPtr& taken : recipe.itemNames) {
            if (taken == item)
                throw AuthorError("generate: item \"" + item->itemName + "\" is named twice");
        }
        recipe.itemNames.push_back(item);
    }
    // Named items are the level's own: the placer lays them all and nothing is split.
    const bool named = !recipe.itemNames.empty();
    // `pairs` is what the finished level must have, while recipe.itemCount is what gets laid at
    // first. They differ only for the placer with splitting, in the next step.
    pairs = named ? static_cast<int>(recipe.itemNames.size()) : recipe.itemCount;
    // The placer starts with fewer pairs and the splits add the rest: for --items 9 it lays (9 +
    // 2) / 2 = 5, unless --placed says otherwise. Drafts are not split, so they keep the full
    // number, and so does weaving.
    if (!named && o.placer && !o.allowAmbiguous)
        recipe.itemCount = o.placed > 0 ? o.placed : std::max(1, (pairs + 2) / 2);
    if (o.placed > 0 && !o.placer)
        throw AuthorError("generate: --placed is for --placer, which splits lines after placing");
    // Splitting only adds pairs, so a start above the goal could never reach it: --placed 6 with
    // --items 4 is refused.
    if (recipe.placedCount() > pairs)
        throw AuthorError("generate: --placed " + std::to_string(recipe.placedCount()) + " is more than --items " + std::to_string(pairs));
    return recipe;
}

// One level of the set on its own seed; `effort` gets the placer's attempts or the gate's tries.
std::shared_ptr<GameLevel> MakeLevel(const Options& o, const LevelRecipe& recipe, int pairs, const ItemCatalogue& items,
                                     std::uint64_t setSeed, int k, int& effort)
{
    // The level's seed comes from the set's seed and k alone, so with the same other options a
    // higher --count keeps the earlier levels as they were.
    const std::uint64_t seed = LevelRecipe::LevelSeed(setSeed, k);
    const std::string at = " (level " + std::to_string(k + 1) + ", --seed " + std::to_string(setSeed) + ")";
    const std::string board = std::to_string(recipe.width) + " x " + std::to_string(recipe.height) + " board";
    // Drafts take the placer's first cover as it is and never reach the gate, so neither the
    // number of solutions nor the quality rules are tested, and --max-tries plays no part.
    if (o.allowAmbiguous) {
        engine::RandomSequence random(seed);
        const LevelRecipe::Made made = recipe.Make(random, items.items(), o.maxAttempts);
        // `placed` is false because these are the items the placer was given: it may leave some
        // out.
        if (!made.result.covered)
            throw AuthorError("generate: " + CoverAdvice::NoCover(recipe.width, recipe.height, pairs, false, items.itemCount(),
                                                                  " in " + Count(made.result.attempts, "attempt") + at, "--max-attempts"));
        effort = made.result.attempts;
        return made.level;
    }
    PuzzleGate::Rules rules;
    rules.pairs = pairs;
    rules.maxTries = o.maxTries;
    rules.rough = o.allowRough;
    // Both ways return the same kind of result, so the failures below are told apart by `covered`
    // and by o.placer.
    const PuzzleGate::Passed passed = o.placer ? PuzzleGate::Make(recipe, seed, items.items(), o.maxAttempts, rules)
                                               : PuzzleGate::Weave(recipe, seed, items.items(), rules);
    const std::string rough = o.allowRough ? "" : " that meets the quality rules";
    // Not one try even filled the board with lines, so the advice is about pairs and board size
    // rather than more tries.
    if (!o.placer && !passed.level && passed.covered == 0)
        throw AuthorError("generate: no cut of a " + board + " into " + Count(pairs, "line") + " of at least " +
                          std::to_string(LineWeaver::kShortestPiece) + " cells in " + Count(passed.tries, "try") + at +
                          "; fewer pairs or a larger board make one likelier");
    // Weaving has thrown above in this case, so only the placer gets here: none of its tries
    // covered the board. The message counts the pairs laid at the start, not the pairs wanted.
    if (!passed.level && passed.covered == 0)
        throw AuthorError("generate: " + CoverAdvice::NoCover(recipe.width, recipe.height, recipe.placedCount(), true, items.itemCount(),
                                                              " in " + Count(passed.tries, "try") + " of at most " +
                                                                  Count(o.maxAttempts, "attempt") + at,
                                                              "--max-attempts"));
    // Some tries did cover the board, but none of them passed the gate.
    if (!passed.level) {
        const bool named = !recipe.itemNames.empty();
        // More pairs only while the item catalogue has more items to give them.
        const bool more = !named && pairs < items.itemCount();
        // Advice is given only where it can help: weaving is offered more tries, named items more
        // names, and a count of items is raised only while the item catalogue has more.
        const std::string advice = !o.placer ? "; a higher --max-tries makes one likelier"
                                   : named   ? "; named items are never split, so more of them or a higher --max-tries make one likelier"
                                   : more    ? "; more --items or a higher --max-tries make one likelier"
                                             : "; a higher --max-tries makes one likelier";
        // Takes over the closing bracket that is cut off `at` below, so that both share one pair
        // of brackets: "(level 1, --seed 5; 3 had one solution)".
        const std::string unique = "; " + std::to_string(passed.unique) + " had one solution)";
        throw AuthorError("generate: no level with one solution" + rough + " and " + Count(pairs, "pair") + " on a " + board + " in " +
                          Count(passed.tries, "try") + at.substr(0, at.size() - 1) + unique + advice +
                          (o.placer ? " (--allow-ambiguous keeps the placer's levels as drafts)" : "") +
                          (o.allowRough ? "" : " (--allow-rough passes levels that break the quality rules, as drafts)"));
    }
    effort = passed.tries;
    return passed.level;
}

std::string List(const std::vector<int>& values)
{
    std::string text;
    for (std::size_t k = 0; k < values.size(); ++k)
        text += (k ? ", " : "") + std::to_string(values[k]);
    return text;
}

// --kind WxH:band: the levels endless play makes for that kind, on codes drawn from the seed.
int GenerateKind(const Options& o, const ItemFile& itemFile)
{
    // The size stands before the colon and the band after it; without a colon the word can't be
    // split and is refused.
    const std::size_t colon = o.kind.find(':');
    const std::string what = "generate: --kind " + o.kind;
    if (colon == std::string::npos)
        throw AuthorError(what + ": give WxH:easy, WxH:medium or WxH:hard");
    const CellText::Size size = CellText::ParseSize(o.kind.substr(0, colon), "generate: --kind");
    std::optional<LevelMaking::Difficulty> band;
    // The word must equal a band's name exactly, so case counts here, though the size may be
    // written with x or X.
    for (LevelMaking::Difficulty d : {LevelMaking::Difficulty::Easy, LevelMaking::Difficulty::Medium, LevelMaking::Difficulty::Hard})
        if (o.kind.substr(colon + 1) == LevelMaking::DifficultyName(d))
            band = d;
    if (!band)
        throw AuthorError(what + ": the band is easy, medium or hard");
    // A seed is demanded here instead of being drawn at random as in Generate.
    if (o.seedOption->count() == 0)
        throw AuthorError(what + ": give --seed S, from which each level's code is drawn");
    const std::uint64_t seed = ParseSeed(o.seedText);
    const ItemCatalogue items = itemFile.Load();
    auto catalogue = std::make_shared<GameLevelManger>();
    std::vector<int> effort;
    {
        // The inner block ends the progress report before the catalogue or the summary is printed.
        ProgressReport report(stderr, ProgressReport::StyleFor(stderr, o.quiet), o.count, "generate");
        for (int k = 0; k < o.count; ++k) {
            // Each level has its own code, made from the seed and k, and the level is then made
            // from that code alone. The group's name therefore suffices to get the level again
            // with --code.
            const LevelCode code =
                LevelMaking::ForBoard(size.width, size.height, *band, LevelRecipe::LevelSeed(seed, k), items.itemCount());
            // The size has passed the catalogue's bounds only; LevelMaking may still refuse it,
            // and says why before any try is made.
            if (const std::string refusal = LevelMaking::Refusal(code, items.itemCount()); !refusal.empty())
                throw AuthorError("generate: " + refusal);
            LevelMaking making(code, items.items());
            const std::shared_ptr<GameLevel> level = making.Run();
            if (!level)
                throw AuthorError("generate: " + code.Text() + ": no level in " + Count(making.tries(), "try"));
            // Only the first level starts open; the others are locked.
            level->m_isUnlock = k == 0;
            catalogue->AddGroup();
            catalogue->groups.back()->name = "Code " + code.Text();
            catalogue->groups.back()->AddLevel(level);
            effort.push_back(making.tries());
            report.LevelDone();
        }
    }
    catalogue->LinkLevels();
    if (o.output.empty()) {
        std::fputs(LevelCatalogueFile::Write(*catalogue).c_str(), stdout);
        return 0;
    }
    WriteCatalogue(o.output, *catalogue, items);
    std::printf("%s: %s of %d x %d %s, one group each named by its code (--seed %llu), tries %s\n", o.output.c_str(),
                Count(o.count, "level").c_str(), size.width, size.height, LevelMaking::DifficultyName(*band),
                static_cast<unsigned long long>(seed), List(effort).c_str());
    return 0;
}

// Settles which of three ways is meant, --code, then --kind, then a recipe from --size, and
// carries out the last one itself. Nothing is written until every level is made, so a failure at a
// late level leaves no partial catalogue.
int Generate(const Options& o, const ItemFile& itemFile)
{
    // Comes first, so that an output that can't be used is refused before the long work starts.
    RefuseOutput(o.output);
    if (o.codeOption->count() > 0)
        return WriteLevelOfCode(o.code, o.output, itemFile, "generate: --code " + o.code);
    if (!o.kind.empty())
        return GenerateKind(o, itemFile);
    if (o.size.empty())
        throw AuthorError("generate: give --size WxH, or --code CODE");
    const bool seedGiven = o.seedOption->count() > 0;
    std::uint64_t seed = 0;
    if (seedGiven) {
        seed = ParseSeed(o.seedText);
    } else {
        std::random_device device;
        // Two draws of 32 bits fill the upper and lower half of the 64-bit seed.
        seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }
    const ItemCatalogue items = itemFile.Load();
    int pairs = 0;
    // Read once for the whole set: the levels share the recipe and differ by their seeds.
    const LevelRecipe recipe = ReadRecipe(o, items, pairs);

    auto catalogue = OneGroup(o.group.empty() ? "Generated" : o.group);
    std::vector<int> effort;
    std::vector<int> placed;
    {
        ProgressReport report(stderr, ProgressReport::StyleFor(stderr, o.quiet), o.count, "generate");
        for (int k = 0; k < o.count; ++k) {
            int tries = 0;
            const std::shared_ptr<GameLevel> level = MakeLevel(o, recipe, pairs, items, seed, k, tries);
            // `effort` and `placed` get one entry per level in level order, so their lists in the
            // summary can be read side by side.
            effort.push_back(tries);
            level->m_isUnlock = k == 0;
            catalogue->groups.back()->AddLevel(level);
            placed.push_back(level->targetPointCount());
            report.LevelDone();
        }
    }
    // Done once, when the group has all its levels.
    catalogue->LinkLevels();
    if (o.output.empty()) {
        std::fputs(LevelCatalogueFile::Write(*catalogue).c_str(), stdout);
        // A seed drawn at random is told, since the levels could not be made again without it. It
        // goes to standard error to keep the catalogue on standard output whole; a seed the caller
        // gave needs no mention.
        if (!seedGiven)
            std::fprintf(stderr, "crystal-author: generate: made with --seed %llu\n", static_cast<unsigned long long>(seed));
        return 0;
    }
    WriteCatalogue(o.output, *catalogue, items);
    // The placer leaves out an item it finds no room for, so a draft may have fewer pairs than asked.
    if (o.allowAmbiguous)
        std::printf("%s: %s of %d x %d covered (--seed %llu); pairs placed of %d asked: %s; attempts %s\n", o.output.c_str(),
                    Count(o.count, "level").c_str(), recipe.width, recipe.height, static_cast<unsigned long long>(seed), pairs,
                    List(placed).c_str(), List(effort).c_str());
    else
        std::printf("%s: %s of %d x %d, each with one solution and %s (--seed %llu), tries %s\n", o.output.c_str(),
                    Count(o.count, "level").c_str(), recipe.width, recipe.height, Count(pairs, "pair").c_str(),
                    static_cast<unsigned long long>(seed), List(effort).c_str());
    return 0;
}

} // namespace

// Ties the options to each other where CLI11 can do it, by excludes, needs and ranges, so such
// mistakes are refused while parsing. What depends on the item catalogue or on several values at
// once is left to ReadRecipe.
AuthorCommand::Run AddGenerateCommand(CLI::App& command, const ItemFile& itemFile)
{
    const auto o = std::make_shared<Options>();
    CLI::Option* codeOption = command.add_option("--code", o->code, "The level a level code names (one level; the other options are the code's)");
    o->codeOption = codeOption;
    CLI::Option* kindOption =
        command.add_option("--kind", o->kind, "The levels endless play makes for a kind, WxH:easy, WxH:medium or WxH:hard "
                                              "(needs --seed; each level is a group named by its code)")
            ->excludes(codeOption);
    command.add_option("--size", o->size, "The board size WxH")->excludes(codeOption)->excludes(kindOption);
    CLI::Option* itemsOption = command.add_option("--items", o->items, "How many pairs, with items drawn from the item catalogue")
        ->excludes(codeOption)
        ->excludes(kindOption);
    // Excludes --items because the number of names is the number of pairs.
    command.add_option("--item-names", o->itemNames, "The items by name, in this order: a,b,... (any case)")
        ->delimiter(',')
        ->excludes(itemsOption);
    o->seedOption = command.add_option("--seed", o->seedText, "The seed; level k gets its own seed made from it (default: a random one)");
    command.add_flag("--placer", o->placer, "Lay pairs with the pair placer and split lines where two solutions differ, "
                                            "instead of weaving lines");
    command.add_option("--max-attempts", o->maxAttempts, "With --placer: the most placing attempts per try")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000000));
    // Needs --items, since it is a part of that number; the range starts at 1, so 0 is left to
    // mean "not given".
    command.add_option("--placed", o->placed, "With --placer: pairs laid before lines are split (default: about half of --items)")
        ->check(CLI::Range(1, 1000))
        ->needs(itemsOption);
    command.add_option("--max-tries", o->maxTries, "Tries per level for one with one solution")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000000));
    command.add_flag("--allow-ambiguous", o->allowAmbiguous,
                     "The placer's covered levels as they are, as drafts (--items is then the items to place; implies --placer)");
    command.add_flag("--allow-rough", o->allowRough, "Pass levels that break the quality rules (check lists them), as drafts");
    command.add_option("--count", o->count, "How many levels")->capture_default_str()->check(CLI::Range(1, 10000));
    command.add_option("--group", o->group, "The group's name (Generated)");
    command.add_option("-o,--output", o->output, "The catalogue file to write (default: standard output)");
    command.add_flag("-q,--quiet", o->quiet, "No progress on standard error");
    return [o, &itemFile] {
        // Must come before Generate: ReadRecipe refuses --placed without `placer`, and a draft
        // made with --allow-ambiguous alone counts as the placer's.
        o->placer = o->placer || o->allowAmbiguous;
        return Generate(*o, itemFile);
    };
}
