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

using namespace AuthorFiles;

namespace {

// Faults past this many are not listed: mending the first ones often clears the rest.
constexpr int kFaultLimit = 20;

} // namespace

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
        LevelCatalogueFile::Reading reading =
            LevelCatalogueFile::ParseAll(JsonFile::ReadText(o->file), items, o->file, LevelCatalogueFile::Rules::Game, kFaultLimit);
        const auto& catalogue = reading.catalogue;
        std::vector<std::string>& faults = reading.faults;
        bool anyOpen = false;
        for (int id = 0; id < catalogue->levelCount(); ++id) {
            if (std::find(reading.unread.begin(), reading.unread.end(), id + 1) != reading.unread.end())
                continue;
            const GameLevel& level = *catalogue->GetLevelByID(id);
            anyOpen = anyOpen || level.m_isUnlock;
            std::vector<std::string> found = SolutionCheck::Faults(level);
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
                if (static_cast<int>(faults.size()) < kFaultLimit)
                    faults.push_back(LevelName(o->file, level, *catalogue) + ": " + fault);
            }
        }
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
        if (!faults.empty()) {
            for (const std::string& fault : faults)
                std::fprintf(stderr, "crystal-author: %s\n", fault.c_str());
            if (static_cast<int>(faults.size()) >= kFaultLimit)
                std::fprintf(stderr, "crystal-author: %s: stopped after %d faults; mend these and check again\n", o->file.c_str(),
                             kFaultLimit);
            return 1;
        }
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
        o->level.Check();
        const auto [items, catalogue, level, name] = OpenLevel(itemFile, o->file, o->level.number);
        const LinkPuzzle puzzle = LinkPuzzle::FromLevel(*level);
        const SolutionCounter::Solved solved = SolutionCounter(puzzle).Solve();
        if (const std::string fault = SolutionCheck::CountFault(solved, puzzle); !fault.empty())
            throw AuthorError(name + ": " + fault);
        const bool changed = SolutionCheck::TakeLines(*level, solved, puzzle);
        if (changed)
            WriteCatalogue(o->file, *catalogue, items);
        std::printf("%s: one solution; %s\n", name.c_str(), changed ? "its lines are written" : "the stored lines are that solution");
        return 0;
    };
}

AuthorCommand::Run AddRateCommand(CLI::App& command, const ItemFile& itemFile)
{
    const auto file = std::make_shared<std::string>();
    command.add_option("catalogue", *file, "The catalogue file")->required();
    return [file, &itemFile] {
        const ItemCatalogue items = itemFile.Load();
        const auto catalogue = LoadDraft(*file, items);
        constexpr std::uint64_t kCountCap = 1'000'000;
        for (int id = 0; id < catalogue->levelCount(); ++id) {
            const GameLevel& level = *catalogue->GetLevelByID(id);
            const LinkPuzzle puzzle = LinkPuzzle::FromLevel(level);
            const SolutionCounter::Count count = SolutionCounter(puzzle).CountSolutions(kCountCap);
            const DeductionSolver::Rating rating = DeductionSolver(puzzle).Rate();
            const std::string solutions = !count.complete              ? "solutions not counted (too large)"
                                          : count.solutions >= kCountCap ? "1000000 solutions or more"
                                                                         : Count(static_cast<long long>(count.solutions), "solution");
            const std::string how = !rating.solved        ? "the deductions do not finish it"
                                    : rating.simpleOnly() ? "simple deductions decide it"
                                                          : Count(rating.deepSteps, "deeper step");
            std::string rough;
            for (const std::string& fault : LevelQuality::Faults(level))
                rough += "; " + fault;
            std::printf("%s: %d x %d, %s, %s, rating %d (%s; %s of the simple rules)%s\n", LevelName(*file, level, *catalogue).c_str(),
                        level.xCount(), level.yCount(), Count(level.targetPointCount(), "pair").c_str(), solutions.c_str(),
                        rating.score(), how.c_str(), Count(rating.rounds, "round").c_str(), rough.c_str());
        }
        // The catalogue as a whole: its figures by group and the rules over all its levels.
        const CatalogueReview review = CatalogueReview::Of(*catalogue);
        std::printf("\n%s", review.Table().c_str());
        std::printf("\nrank correlation of rating with level number: %.3f\n", review.rankCorrelation);
        for (const std::string& fault : review.faults)
            std::printf("%s: %s\n", file->c_str(), fault.c_str());
        for (const std::string& fault : review.climbFaults)
            std::printf("%s: %s\n", file->c_str(), fault.c_str());
        if (review.faults.empty() && review.climbFaults.empty())
            std::printf("%s: the catalogue's quality rules are met\n", file->c_str());
        return 0;
    };
}
