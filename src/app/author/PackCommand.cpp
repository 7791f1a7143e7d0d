// pack build: the whole catalogue made from a pack description.
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/author/AuthorCommands.h"
#include "app/author/AuthorError.h"
#include "app/author/Counted.h"
#include "app/author/PackBuilder.h"
#include "app/author/ProgressReport.h"
#include "generator/LevelPack.h"

using namespace AuthorFiles;

namespace {

// A raw string, so the quotes and line breaks of the JSON sample need no escapes. It becomes the
// footer of the command's help.
const char* const kPackHelp = R"(The pack file:
  { "format": "crystal-link-pack", "version": 2, "seed": 20261230, "maxTries": 100000,
    "groups": [ { "name": "Meadow",
                  "levels": [ { "size": [5, 5], "pairs": 4, "rating": [1, 3], "count": 22 }, ... ] }, ... ] }
Each entry of "levels" stands for "count" levels (1 when left out) of that size, each with
exactly one solution, "pairs" pairs and the quality rules met (check lists them), woven as one
path through the board cut into lines. Their ratings (rate shows them) are spread evenly over
"rating" ([0, 0] when left out), in order. Every level is made from its own seed, derived from
the pack's seed (or --seed, which the pack may then leave out) and the level's place in the
pack's order, so the catalogue is the same for every --jobs. "maxTries" (100000 when left out)
bounds the tries per level. Each group is ordered by difficulty; only the first level is open
from the start.)";

// Filled in by the option parser and read by PackBuild afterwards. The parser keeps references to
// these fields, so the object has to outlive the parse.
struct Options {
    std::string file;
    std::string output;
    std::string seedText;
    // Kept because its count tells whether --seed was given at all; the text alone could not tell
    // an absent option from an empty one.
    CLI::Option* seedOption = nullptr;
    int jobs = 1;
    bool quiet = false;
};

int PackBuild(const Options& o, const ItemFile& itemFile)
{
    // Stands ahead of loading and building, so that a refusal comes before the long work and not
    // after it.
    RefuseOutput(o.output);
    const bool seedGiven = o.seedOption->count() > 0;
    const std::uint64_t seed = seedGiven ? ParseSeed(o.seedText) : 0;
    const ItemCatalogue items = itemFile.Load();
    LevelPack pack = LevelPack::Load(o.file, items.itemCount());
    // A seed from the command line wins over the pack's own. What decides is that the option was
    // given, not its value, so --seed 0 counts as a seed too.
    if (seedGiven)
        pack.seed = seed;
    else if (!pack.hasSeed)
        throw AuthorError(o.file + ": seed: missing; give the pack a \"seed\" or pass --seed N");
    const auto started = std::chrono::steady_clock::now();
    PackBuilder::Built built;
    // The report lives only inside this block. It is destroyed on success and on an error alike,
    // which stops its thread and ends the bar's line before the summary or the error message is
    // printed.
    try {
        ProgressReport report(stderr, ProgressReport::StyleFor(stderr, o.quiet), static_cast<int>(pack.Levels().size()),
                              "pack build");
        // The callback runs on the worker threads; it needs no lock because LevelDone only adds to
        // an atomic counter.
        built = PackBuilder::Build(pack, items, o.jobs, [&report] { report.LevelDone(); });
    } catch (const AuthorError& e) {
        throw AuthorError(o.file + ": " + e.what());
    }
    WriteCatalogue(o.output, *built.catalogue, items);
    // Read after the catalogue is written, so the time shown covers both making and writing it.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The level needing the most tries is counted from 0 in Built and shown from 1, so index 0
    // prints as level 1.
    std::printf("%s: %s in %s from %s (seed %llu%s) in %.2f s on %s; %lld tries, at most %d (level %d of the pack), %lld unique\n",
                o.output.c_str(), Count(built.catalogue->levelCount(), "level").c_str(),
                Count(built.catalogue->groupCount(), "group").c_str(), o.file.c_str(), static_cast<unsigned long long>(pack.seed),
                seedGiven ? ", from --seed" : "", seconds, Count(o.jobs, "thread").c_str(), built.tries, built.mostTries,
                built.mostTriesLevel + 1, built.unique);
    return 0;
}

} // namespace

AuthorCommand::Run AddPackCommand(CLI::App& command, const ItemFile& itemFile)
{
    const auto o = std::make_shared<Options>();
    command.require_subcommand(1);
    CLI::App* build = command.add_subcommand("build", "Makes the whole catalogue from a pack description");
    build->footer(kPackHelp);
    build->add_option("pack", o->file, "The pack file")->required();
    build->add_option("-o,--output", o->output, "The catalogue file to write")->required();
    o->seedOption = build->add_option("--seed", o->seedText, "The seed, in place of the pack's own");
    // hardware_concurrency may return 0 when the number is unknown; the lower bound of 1 keeps the
    // default usable.
    o->jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    build->add_option("--jobs", o->jobs, "Threads that make levels (the result is the same for every number)")
        ->capture_default_str()
        ->check(CLI::Range(1, 256));
    build->add_flag("-q,--quiet", o->quiet, "No progress on standard error");
    // The options are shared with the returned function and so stay alive, but itemFile is held by
    // reference: the caller must keep it until the command has run.
    return [o, &itemFile] { return PackBuild(*o, itemFile); };
}
