// show, render and items: a level as text or as a picture, and the item catalogue.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/author/AuthorCommands.h"
#include "app/author/AuthorError.h"
#include "app/author/BoardPicture.h"
#include "app/author/BoardText.h"
#include "app/author/CellText.h"
#include "app/author/Counted.h"
#include "app/author/SolutionCheck.h"
#include "solver/SolutionCounter.h"

using namespace AuthorFiles;

AuthorCommand::Run AddShowCommand(CLI::App& command, const ItemFile& itemFile)
{
    const auto o = std::make_shared<LevelInFile>();
    o->Add(command, "catalogue");
    return [o, &itemFile] {
        // Checked when the command runs, not when it is set up, because the option values exist
        // only after parsing.
        o->level.Check();
        const auto [items, catalogue, level, name] = OpenLevel(itemFile, o->file, o->level.number);
        int holes = 0;
        for (const LatticePtr& cell : level->latticeMatrix().getAllLattice())
            holes += cell->isNull ? 1 : 0;
        std::printf("%s: %d x %d, %s, %s%s\n", name.c_str(), level->xCount(), level->yCount(),
                    Count(level->targetPointCount(), "pair").c_str(), Count(holes, "hole").c_str(),
                    level->m_isUnlock ? ", open from the start" : "");
        std::fputs(BoardText::Show(*level).c_str(), stdout);
        return 0;
    };
}

namespace {

// output must end in .png, in upper or lower case; solution and marks can be combined, and one run
// of the solver then serves both.
struct RenderOptions {
    LevelInFile in;
    std::string output;
    bool solution = false;
    bool marks = false;
    int cellPixels = BoardPicture::kDefaultCellPixels;
};

int Render(const RenderOptions& o, const ItemFile& itemFile)
{
    RefuseOutput(o.output);
    std::string extension = std::filesystem::path(o.output).extension().string();
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (extension != ".png")
        throw AuthorError("render: " + o.output + ": render writes PNG only; give the file a .png name");
    const auto [items, catalogue, level, name] = OpenLevel(itemFile, o.in.file, o.in.level.number);
    // True only when there is at least one pair and every pair has a line. A single pair without
    // one makes the whole level count as unsolved, and --solution then asks the solver.
    bool stored = level->targetPointCount() > 0;
    for (const TargetPointPtr& pair : level->targetPoints)
        stored = stored && !pair->lineLatticeCoords.empty();
    std::string drawn = o.solution && stored ? ", with the stored lines" : "";
    std::optional<LatticeCoord> mark;
    // The solver can be slow on a large board, so it runs only when its lines or its count are
    // needed. Stored lines without --marks are drawn as they are.
    if ((o.solution && !stored) || o.marks) {
        const LinkPuzzle puzzle = LinkPuzzle::FromLevel(*level);
        const SolutionCounter::Solved solved = SolutionCounter(puzzle).Solve();
        // An unfinished count could pass off a level with several solutions as unique, so neither
        // the lines nor the mark are taken from it.
        if (!solved.complete)
            throw AuthorError(name + ": too large for the solver to count its solutions");
        if (o.solution && !stored) {
            // Drawn only, never written: solve writes a level's lines.
            if (solved.solutions == 0)
                throw AuthorError(name + ": no solution to draw");
            // Overwrites the lines of the level in memory, including those of pairs that had
            // stored ones, so that the picture shows one solution throughout and no mixture of
            // two.
            SolutionCheck::TakeLines(*level, solved, puzzle);
            drawn = solved.solutions == 1 ? ", with the solver's lines (its one solution)" : ", with the solver's lines (one of several solutions)";
        }
        // differingCell is read only with two or more solutions, since a single solution has no
        // cell to differ at.
        if (o.marks && solved.solutions >= 2) {
            mark = puzzle.Coord(*solved.differingCell);
            drawn += ", marked where two solutions differ: " + CellText::Write(*mark);
        } else if (o.marks) {
            // A count of 0 arrives here only when the solver's lines were not asked for; otherwise
            // the missing solution has already ended the command.
            drawn += solved.solutions == 1 ? ", one solution: nothing to mark" : ", no solution: nothing to mark";
        }
    }
    // mark is still empty when --marks was not given or found nothing to mark.
    const BoardPicture picture = BoardPicture::Draw(*level, o.solution, o.cellPixels, mark);
    picture.WritePng(o.output);
    std::printf("%s: %s, %d x %d pixels%s\n", o.output.c_str(), name.c_str(), picture.width(), picture.height(), drawn.c_str());
    return 0;
}

} // namespace

AuthorCommand::Run AddRenderCommand(CLI::App& command, const ItemFile& itemFile)
{
    // Shared with the returned function, since the parser writes into it after this function has
    // returned and the command reads it later still.
    const auto o = std::make_shared<RenderOptions>();
    o->in.Add(command, "catalogue");
    command.add_option("-o,--output", o->output, "The PNG file to write (.png)")->required();
    command.add_flag("--solution", o->solution, "Draw the stored lines, or the solver's where the level has none");
    command.add_flag("--marks", o->marks, "Mark a cell where two solutions differ, where a pair or a hole could make the level unique");
    command.add_option("--cell", o->cellPixels, "Pixels per cell")->capture_default_str()->check(CLI::Range(8, 256));
    return [o, &itemFile] {
        o->in.level.Check();
        return Render(*o, itemFile);
    };
}

// The command has no options of its own, so the parser object is left unnamed; the file to list
// comes from the program-wide item file.
AuthorCommand::Run AddItemsCommand(CLI::App&, const ItemFile& itemFile)
{
    return [&itemFile] {
        const ItemCatalogue items = itemFile.Load();
        // The colour samples are escape sequences, so they are left out when the output goes to a
        // file or a pipe.
        const bool terminal = isatty(STDOUT_FILENO) != 0;
        for (const ItemPtr& item : items.items()) {
            const engine::Color& c = item->itemColor;
            // Limits the channel to 0..1 before scaling, so the result fits two hex digits: 0.5
            // gives 127.5, rounded to 128 and shown as 80, and 1.2 gives FF.
            const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            if (terminal)
                std::printf("\x1b[48;2;%d;%d;%dm    \x1b[0m ", byte(c.r), byte(c.g), byte(c.b));
            // The hex form uses the limited bytes while the brackets show the values as stored, so
            // a channel outside 0..1 can still be spotted there.
            std::printf("%-12s #%02X%02X%02X%02X  [%g, %g, %g, %g]  icon %s\n", item->itemName.c_str(), byte(c.r), byte(c.g), byte(c.b),
                        byte(c.a), c.r, c.g, c.b, c.a, item->itemIcon.empty() ? "(none)" : item->itemIcon.c_str());
        }
        return 0;
    };
}
