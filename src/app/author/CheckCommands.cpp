// check, solve and rate: whether levels are real puzzles, their lines from the solver, and
// how hard they are.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/author/AuthorCommands.h"
#include "app/author/AuthorError.h"
#include "app/author/Counted.h"
#include "app/author/SolutionCheck.h"
#include "generator/CatalogueReview.h"
#include "generator/LevelQuality.h"
#include "progress/JsonFile.h"
#include "progress/LevelCatalogueFile.h"
#include "solver/DeductionSolver.h"
#include "solver/SolutionCounter.h"
#include "solver/StepWords.h"
#include "solver/TechniqueSolver.h"

using namespace AuthorFiles;

namespace {

// Faults past this many are not listed: mending the first ones often clears the rest.
constexpr int kFaultLimit = 20;

// "gap, 3 steps at it (easy)".
std::string Describe(const TechniqueRating& rating)
{
    // Without steps there is no hardest rung to name, so this case is told apart by `solved`
    // alone.
    if (rating.steps == 0)
        return rating.solved ? "no step needed" : "no step found (unsolved)";
    const std::string band(BandName(BandOf(rating)));
    return "hardest rung " + std::to_string(rating.hardest) + ", " + Count(rating.stepsAtHardest, "step") + " at it, " +
           Count(rating.steps, "step") + " in all (" + band + ")";
}

// A group's levels on the technique scale.
struct TechniqueFigures {
    // Add appends to `scores` and `open` together, one entry per level, but Row sorts copies of
    // them separately, so the two medians of a row can come from different levels.
    std::vector<int> scores;
    std::vector<double> open;
    // One counter per band, indexed by the band's enum value. Row prints them in that order under
    // the heading "forced / easy / medium / hard / unsolved", so a change to the bands must be
    // made in all three places.
    int bands[5] = {0, 0, 0, 0, 0};

    void Add(const TechniqueRating& rating, double openShare)
    {
        scores.push_back(rating.score());
        open.push_back(openShare);
        ++bands[static_cast<int>(BandOf(rating))];
    }
    // The median rung, its steps and open share as table cells.
    std::string Row() const
    {
        // A group without levels still fills its four cells. Going on would make s.size() - 1 wrap
        // around and read outside the vector.
        if (scores.empty())
            return "– | – | – | –";
        std::vector<int> s = scores;
        std::vector<double> o = open;
        std::sort(s.begin(), s.end());
        std::sort(o.begin(), o.end());
        // The lower middle for an even count, so that the median is a level's own rating.
        const int middle = s[(s.size() - 1) / 2];
        // Unlike the score, the open share is averaged for an even count: 0.20 and 0.40 give 0.30,
        // while three shares give the middle one.
        const double openMiddle = o.size() % 2 == 1 ? o[o.size() / 2] : (o[o.size() / 2 - 1] + o[o.size() / 2]) / 2;
        char text[160];
        // The score is taken apart again for the table: the thousands digit is the technique and
        // the last three digits are the steps at it, so 3012 prints as 3 | 12. Digits above the
        // thousands are dropped, so 13012 prints the same.
        std::snprintf(text, sizeof text, "%d | %d | %.2f | %d / %d / %d / %d / %d", middle % 10000 / 1000, middle % 1000, openMiddle,
                      bands[0], bands[1], bands[2], bands[3], bands[4]);
        return text;
    }
};

std::string Cell(const LinkPuzzle& puzzle, int cell)
{
    const LatticeCoord c = puzzle.Coord(cell);
    return "[" + std::to_string(c.x) + ", " + std::to_string(c.y) + "]";
}

// The cells in the order given, parted by single spaces; no cells give an empty text.
std::string CellList(const LinkPuzzle& puzzle, const std::vector<int>& cells)
{
    std::string text;
    for (const int cell : cells)
        text += (text.empty() ? "" : " ") + Cell(puzzle, cell);
    return text;
}

// Each step as the hint says it, with the cells it decides and those that make it true.
void PrintSteps(const GameLevel& level, const LinkPuzzle& puzzle, const TechniqueSolver::Solution& solution)
{
    // One name per pair in the order of targetPoints, for StepWords to put into its sentences. A
    // pair without an item still gets an entry, "?", so that the names after it keep their places.
    std::vector<std::string> names;
    for (const TargetPointPtr& pair : level.targetPoints)
        names.push_back(pair->item ? pair->item->itemName : "?");
    int n = 0;
    for (const TechniqueStep& step : solution.steps)
        std::printf("  %d. %s (%s): decides %s; because of %s\n", ++n, StepWords::Sentence(step, names).c_str(),
                    std::string(TechniqueName(step.technique)).c_str(), CellList(puzzle, step.cells).c_str(),
                    CellList(puzzle, step.reason).c_str());
    // A conflict is reported in place of the general line about unsolved levels; a solved level
    // without one ends after its last step.
    if (solution.conflict.kind != Conflict::Kind::None)
        std::printf("  %s (%s)\n", StepWords::Sentence(solution.conflict, names).c_str(), CellList(puzzle, solution.conflict.cells).c_str());
    else if (!solution.solved)
        std::printf("  no technique decides the rest\n");
}

} // namespace

// Declares the options and returns the work to be done once the command line is parsed. CLI11
// writes into the options after this function has returned, so they live in a shared_ptr that the
// returned function holds too. `itemFile` is held by reference and must outlive that function. The
// add functions below are built the same way.
AuthorCommand::Run AddCheckCommand(CLI::App& command, const ItemFile& itemFile)
{
    struct Options {
        std::string file;
        bool allowAmbiguous = false;
        bool allowRough = false;
    };
    const auto o = std::make_shared<Options>();
    command.add_option("catalogue", o->file, "The catalogue file")->required();
    command.add_flag("--allow-ambiguous", o->allowAmbiguous, "Pass levels with several solutions (drafts)");
    command.add_flag("--allow-rough", o->allowRough, "Pass levels and catalogues that break the quality rules (drafts)");
    return [o, &itemFile] {
        const ItemCatalogue items = itemFile.Load();
        // ParseAll gathers reading faults up to the limit instead of stopping at the first, and
        // lists the levels it could not read in `unread`. The faults found below join the same
        // list, so the limit holds for both together.
        LevelCatalogueFile::Reading reading =
            LevelCatalogueFile::ParseAll(JsonFile::ReadText(o->file), items, o->file, LevelCatalogueFile::Rules::Game, kFaultLimit);
        const auto& catalogue = reading.catalogue;
        std::vector<std::string>& faults = reading.faults;
        bool anyOpen = false;
        for (int id = 0; id < catalogue->levelCount(); ++id) {
            // `unread` holds level numbers from 1 and `id` counts from 0, hence id + 1: the level
            // with id 4 is looked up as 5. Such a level has its reading fault already and can't be
            // examined further.
            if (std::find(reading.unread.begin(), reading.unread.end(), id + 1) != reading.unread.end())
                continue;
            const GameLevel& level = *catalogue->GetLevelByID(id);
            // Noted before the level is examined, so a faulty level that is open still counts as
            // open.
            anyOpen = anyOpen || level.m_isUnlock;
            std::vector<std::string> found = SolutionCheck::Faults(level);
            // The tests run from basic to fine, each only when the ones before found nothing:
            // first the stored lines, then the number of solutions, then the quality rules. A
            // level with broken lines thus gets no further messages that only follow from them,
            // and no solver run is spent on it.
            if (found.empty() && !o->allowAmbiguous) {
                const LinkPuzzle puzzle = LinkPuzzle::FromLevel(level);
                if (const std::string fault = SolutionCheck::CountFault(SolutionCounter(puzzle).Solve(), puzzle); !fault.empty())
                    found.push_back(fault + " (--allow-ambiguous passes it as a draft)");
            }
            if (found.empty() && !o->allowRough) {
                for (const std::string& fault : LevelQuality::Faults(level))
                    found.push_back(fault + " (--allow-rough passes it as a draft)");
            }
            for (const std::string& fault : found) {
                // The loop goes on past the limit, but further faults are dropped.
                if (static_cast<int>(faults.size()) < kFaultLimit)
                    faults.push_back(LevelName(o->file, level, *catalogue) + ": " + fault);
            }
        }
        // Judged only when every level could be read, since an unread one might be the level that
        // is open.
        if (!anyOpen && reading.unread.empty() && static_cast<int>(faults.size()) < kFaultLimit)
            faults.push_back(o->file + ": no level is open from the start (crystal-author edit " + o->file +
                             " --level 1 set-unlocked yes opens the first)");
        // The catalogue's own rules, once every level is sound.
        if (faults.empty() && !o->allowRough) {
            for (const std::string& fault : CatalogueReview::Of(*catalogue).faults) {
                if (static_cast<int>(faults.size()) < kFaultLimit)
                    faults.push_back(o->file + ": " + fault + " (--allow-rough passes it as a draft)");
            }
        }
        // Any fault makes the command return 1, with the messages on standard error. The closing
        // note appears from the limit on, so exactly 20 faults bring it too.
        if (!faults.empty()) {
            for (const std::string& fault : faults)
                std::fprintf(stderr, "crystal-author: %s\n", fault.c_str());
            if (static_cast<int>(faults.size()) >= kFaultLimit)
                std::fprintf(stderr, "crystal-author: %s: stopped after %d faults; mend these and check again\n", o->file.c_str(),
                             kFaultLimit);
            return 1;
        }
        // The sentence claims only what was tested: each allow flag takes its own part out.
        std::printf("%s: %s in %s, each solved by its stored lines%s%s\n", o->file.c_str(), Count(catalogue->levelCount(), "level").c_str(),
                    Count(catalogue->groupCount(), "group").c_str(), o->allowAmbiguous ? "" : ", and by nothing else",
                    o->allowRough ? "" : "; the quality rules are met");
        return 0;
    };
}

AuthorCommand::Run AddSolveCommand(CLI::App& command, const ItemFile& itemFile)
{
    const auto o = std::make_shared<LevelInFile>();
    o->Add(command, "catalogue");
    return [o, &itemFile] {
        // The level number is checked before any file is opened.
        o->level.Check();
        const auto [items, catalogue, level, name] = OpenLevel(itemFile, o->file, o->level.number);
        const LinkPuzzle puzzle = LinkPuzzle::FromLevel(*level);
        const SolutionCounter::Solved solved = SolutionCounter(puzzle).Solve();
        // A fault in the count of solutions ends the command here, before the level or the file is
        // touched.
        if (const std::string fault = SolutionCheck::CountFault(solved, puzzle); !fault.empty())
            throw AuthorError(name + ": " + fault);
        // TakeLines changes the level in place, inside the catalogue it was opened from, so
        // writing the catalogue stores the new lines. When the stored lines are already the
        // solution, the file is left alone.
        const bool changed = SolutionCheck::TakeLines(*level, solved, puzzle);
        if (changed)
            WriteCatalogue(o->file, *catalogue, items);
        std::printf("%s: one solution; %s\n", name.c_str(), changed ? "its lines are written" : "the stored lines are that solution");
        return 0;
    };
}

// Prints a line per level, then tables and rules for the catalogue as a whole. Quality faults are
// only reported here: the command returns 0 with or without them, unlike check.
AuthorCommand::Run AddRateCommand(CLI::App& command, const ItemFile& itemFile)
{
    struct Options {
        std::string file;
        bool steps = false;
    };
    const auto o = std::make_shared<Options>();
    command.add_option("catalogue", o->file, "The catalogue file")->required();
    command.add_flag("--steps", o->steps, "Print each level's solving steps, one sentence each");
    return [o, &itemFile] {
        const ItemCatalogue items = itemFile.Load();
        const std::string& file = o->file;
        // Read as a draft, so that unfinished catalogues can be rated too.
        const auto catalogue = LoadDraft(file, items);
        constexpr std::uint64_t kCountCap = 1'000'000;
        std::vector<TechniqueFigures> byGroup(catalogue->groups.size());
        // `id` runs on across the groups while `k` starts again in each: with 25 levels in the
        // first group, the second group's first level has id 25. GetLevelByID needs the running
        // number, and byGroup the group's.
        int id = 0;
        for (std::size_t g = 0; g < catalogue->groups.size(); ++g) {
            for (std::size_t k = 0; k < catalogue->groups[g]->levels.size(); ++k, ++id) {
                const GameLevel& level = *catalogue->GetLevelByID(id);
                const LinkPuzzle puzzle = LinkPuzzle::FromLevel(level);
                const SolutionCounter::Count count = SolutionCounter(puzzle).CountSolutions(kCountCap);
                const DeductionSolver::Rating rating = DeductionSolver(puzzle).Rate();
                const TechniqueSolver techniques(puzzle);
                // Solved once and used twice, for the rating and for the printed steps, so the two
                // can't disagree.
                const TechniqueSolver::Solution solution = techniques.Solve();
                const TechniqueRating byTechnique = TechniqueSolver::RatingOf(solution);
                const double open = techniques.OpenShareAtStart();
                byGroup[g].Add(byTechnique, open);
                // An incomplete count is tested first, because its number of solutions says
                // nothing final. A count that reaches the cap is given as a lower bound, not as an
                // exact figure.
                const std::string solutions = !count.complete              ? "solutions not counted (too large)"
                                              : count.solutions >= kCountCap ? "1000000 solutions or more"
                                                                             : Count(static_cast<long long>(count.solutions), "solution");
                const std::string how = !rating.solved        ? "the deductions do not finish it"
                                        : rating.simpleOnly() ? "simple deductions decide it"
                                                              : Count(rating.deepSteps, "deeper step");
                std::string rough;
                // The quality faults go to the end of the level's own line, each after a
                // semicolon; a level without faults adds nothing.
                for (const std::string& fault : LevelQuality::Faults(level))
                    rough += "; " + fault;
                std::printf("%s: %d x %d, %s, %s, rating %d (%s; %s of the simple rules); techniques: %s; %.0f %% open at the start%s\n",
                            LevelName(file, level, *catalogue).c_str(), level.xCount(), level.yCount(),
                            Count(level.targetPointCount(), "pair").c_str(), solutions.c_str(), rating.score(), how.c_str(),
                            Count(rating.rounds, "round").c_str(), Describe(byTechnique).c_str(), open * 100, rough.c_str());
                if (o->steps)
                    PrintSteps(level, puzzle, solution);
            }
        }
        // The catalogue as a whole: its figures by group and the rules over all its levels.
        const CatalogueReview review = CatalogueReview::Of(*catalogue);
        std::printf("\n%s", review.Table().c_str());
        std::printf("\nby technique (medians):\n\n| group | hardest technique | steps at it | open at the start | forced / easy / medium / hard / unsolved |\n"
                    "|---|---|---|---|---|\n");
        for (std::size_t g = 0; g < byGroup.size(); ++g)
            std::printf("| %s | %s |\n", catalogue->groups[g]->name.c_str(), byGroup[g].Row().c_str());
        std::printf("\nrank correlation of rating with level number: %.3f\n", review.rankCorrelation);
        for (const std::string& fault : review.faults)
            std::printf("%s: %s\n", file.c_str(), fault.c_str());
        for (const std::string& fault : review.climbFaults)
            std::printf("%s: %s\n", file.c_str(), fault.c_str());
        // Said only when both lists are empty, the general faults and the climb faults.
        if (review.faults.empty() && review.climbFaults.empty())
            std::printf("%s: the catalogue's quality rules are met\n", file.c_str());
        return 0;
    };
}
