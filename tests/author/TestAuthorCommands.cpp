// crystal-author run as its users run it: what every command refuses (one line on standard
// error, a non-zero exit, nothing written) and what it makes when it succeeds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>

#include <cstdint>

#include "AuthorRun.h"
#include "progress/JsonFile.h"

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

// The folder comes from a macro the build must define as a string literal. Of the tests here, the
// one on the size limit reads it, to take real levels from the shipped catalogue.
const std::string kAssets = CRYSTAL_ASSET_DIR;

// Level 1: five rows, one pair along each, tokens on the outer columns. Level 2: one pair whose
// line runs through all 25 cells, no token on the rightmost column. Level 3: 4 x 4, one line.
const char* const kCatalogue = R"({
  "format": "crystal-link-catalogue", "version": 1,
  "groups": [ { "name": "Fixture", "levels": [
    { "size": [5, 5], "unlocked": true, "levelType": "GetAllCrystal", "pairs": [
      { "item": "Ruby", "a": [0, 0], "b": [4, 0], "line": [[0, 0], [1, 0], [2, 0], [3, 0], [4, 0]] },
      { "item": "Sapphire", "a": [0, 1], "b": [4, 1], "line": [[0, 1], [1, 1], [2, 1], [3, 1], [4, 1]] },
      { "item": "Emerald", "a": [0, 2], "b": [4, 2], "line": [[0, 2], [1, 2], [2, 2], [3, 2], [4, 2]] },
      { "item": "Topaz", "a": [0, 3], "b": [4, 3], "line": [[0, 3], [1, 3], [2, 3], [3, 3], [4, 3]] },
      { "item": "Amethyst", "a": [0, 4], "b": [4, 4], "line": [[0, 4], [1, 4], [2, 4], [3, 4], [4, 4]] } ] },
    { "size": [5, 5], "unlocked": false, "levelType": "GetAllCrystal", "pairs": [
      { "item": "Ruby", "a": [0, 0], "b": [2, 0], "line": [[0, 0], [0, 1], [0, 2], [0, 3], [0, 4], [1, 4], [2, 4], [3, 4],
        [4, 4], [4, 3], [4, 2], [4, 1], [4, 0], [3, 0], [3, 1], [3, 2], [3, 3], [2, 3], [1, 3], [1, 2], [2, 2], [2, 1],
        [1, 1], [1, 0], [2, 0]] } ] },
    { "size": [4, 4], "unlocked": false, "levelType": "GetAllCrystal", "pairs": [
      { "item": "Ruby", "a": [0, 0], "b": [0, 3], "line": [[0, 0], [1, 0], [2, 0], [3, 0], [3, 1], [2, 1], [1, 1], [0, 1],
        [0, 2], [1, 2], [2, 2], [3, 2], [3, 3], [2, 3], [1, 3], [0, 3]] } ] } ] } ]
})";

// A catalogue the loader takes whose level 1 is not solved by its lines, in the way named.
std::string Unsolved(const std::string& pairs)
{
    // The pairs go in as raw JSON text, so a caller can leave out a line, misspell a key or pass
    // nothing. An empty argument gives "pairs": [], a level with no pair. The board is 2 x 2, so
    // one straight line of two cells always leaves a row over.
    return R"({ "format": "crystal-link-catalogue", "version": 1, "groups": [ { "name": "G", "levels": [
      { "size": [2, 2], "unlocked": true, "levelType": "GetAllCrystal", "pairs": [)" +
           pairs + "] } ] } ] }";
}

// Eight levels in two groups: 3 + 1 from the two recipes of One, where a recipe without "count"
// makes one level, and 4 from Two. The seed 77 is in the file, so a build needs no --seed, and
// passing one overrides it.
const char* const kSmallPack = R"({ "format": "crystal-link-pack", "version": 2, "seed": 77,
  "groups": [ { "name": "One", "levels": [ { "size": [5, 5], "pairs": 4, "count": 3 }, { "size": [6, 5], "pairs": 5 } ] },
              { "name": "Two", "levels": [ { "size": [7, 7], "pairs": 6, "rating": [1, 3], "count": 4 } ] } ] })";

// GoogleTest makes a new fixture object for each TEST_F, so a test starts with its own folder and
// the two input files as written here. Tests may therefore edit catalogue.json in place. Inside
// one test the folder is shared, and later runs see what earlier ones wrote. The tests pass a
// command's words to dir.Run and judge the exit code, standard output and standard error that come
// back.
class AuthorCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(dir / "catalogue.json", kCatalogue);
        WriteFile(dir / "pack.json", kSmallPack);
    }

    // Gives the full path as text, because the command words are strings. The same text turns up
    // in the tool's messages, so expected output is built from At() as well.
    std::string At(const std::string& name) const { return (dir / name).string(); }

    ScratchFolder dir;
};

// A PNG file's size and pixels as R, G, B, A bytes, read by stb_image; empty when it is not a
// PNG that decodes.
struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Four bytes a pixel, row after row from the top of the picture, with no padding between rows.
    // The length is width * height * 4, so a picture of 120 x 120 holds 57600 bytes.
    std::string rgba;

    // x counts from the left and y from the top, and both must lie inside the picture. In a
    // picture 120 wide, pixel (60, 100) starts at byte (100 * 120 + 60) * 4 = 48240. The pointer
    // leads into rgba and is good only while the Picture lives and is unchanged.
    const char* Pixel(std::uint32_t x, std::uint32_t y) const { return &rgba[(y * width + x) * 4]; }
};

Picture ReadPng(const std::string& file)
{
    // The eight signature bytes contain no zero byte, so the literal can be compared as a C
    // string. A file shorter than eight bytes compares unequal and takes the same way out as one
    // of another format.
    if (file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return {};
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file stores, so the result is RGBA
    // even for a picture without alpha. The file's own channel count lands in channels and is not
    // used, since going by it would give the wrong stride.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), static_cast<int>(file.size()),
                                            &width, &height, &channels, 4);
    if (!pixels)
        return {};
    // The pixels are copied into the string before stb's buffer is freed. The width is widened to
    // size_t first, so the whole product is worked out in that type and not in int.
    Picture picture{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                    std::string(reinterpret_cast<const char*>(pixels), static_cast<std::size_t>(width) * height * 4)};
    stbi_image_free(pixels);
    return picture;
}

} // namespace

// One table drives the whole test. The rows share one folder, which works because a refused
// command must leave nothing behind: the checks after each run prove it before the next row
// starts. Checks in the loop are EXPECT and not ASSERT, so one failing row does not hide the rows
// after it.
TEST_F(AuthorCommands, RefusalsSayWhyOnOneLineAndWriteNothing)
{
    WriteFile(dir / "bad-key.pack", R"({ "format": "crystal-link-pack", "version": 2, "seed": 1, "groups": [
      { "name": "G", "levels": [ { "size": [5, 5], "pairs": 3, "colour": 2 } ] } ] })");
    WriteFile(dir / "many-items.pack", R"({ "format": "crystal-link-pack", "version": 2, "seed": 1, "groups": [
      { "name": "G", "levels": [ { "size": [5, 5], "pairs": 99 } ] } ] })");
    // Three lines of at least 4 cells need 12 cells and a 3 x 3 board has 9, so the second recipe
    // can never be cut. It comes after a recipe that can be made, so the message has to count:
    // recipe 2 of its group, level 2 of the pack.
    WriteFile(dir / "no-cover.pack", R"({ "format": "crystal-link-pack", "version": 2, "seed": 1, "maxTries": 3,
      "groups": [ { "name": "G", "levels": [ { "size": [5, 5], "pairs": 4 }, { "size": [3, 3], "pairs": 3 } ] } ] })");
    // Both groups hold the same recipe, yet the message expected below names group B's level and
    // not group A's.
    WriteFile(dir / "simple.pack", R"({ "format": "crystal-link-pack", "version": 2, "seed": 1,
      "groups": [ { "name": "A", "levels": [ { "size": [5, 5], "pairs": 4 } ] }, { "name": "B", "levels": [ { "size": [5, 5], "pairs": 4 } ] } ] })");
    // The range [40, 40] accepts a single rating, and maxTries keeps the search for it to 50
    // tries.
    WriteFile(dir / "too-hard.pack", R"({ "format": "crystal-link-pack", "version": 2, "seed": 1, "maxTries": 50,
      "groups": [ { "name": "G", "levels": [ { "size": [5, 5], "pairs": 4, "rating": [40, 40] } ] } ] })");
    WriteFile(dir / "no-line.json", Unsolved(R"({ "item": "Ruby", "a": [0, 0], "b": [1, 0] })"));
    // The line covers the bottom row of the 2 x 2 board, [0, 0] and [1, 0]. That leaves the row
    // above, and [0, 1] is the first cell check names.
    WriteFile(dir / "uncovered.json", Unsolved(R"({ "item": "Ruby", "a": [0, 0], "b": [1, 0], "line": [[0, 0], [1, 0]] })"));
    WriteFile(dir / "unknown-key.json", Unsolved(R"({ "item": "Ruby", "a": [0, 0], "b": [1, 0], "lien": [] })"));
    WriteFile(dir / "draft.json", Unsolved(""));
    // Far too open to count: two pairs on 30 x 30 cells.
    WriteFile(dir / "open.json", R"({ "format": "crystal-link-catalogue", "version": 1, "groups": [ { "name": "G", "levels": [
      { "size": [30, 30], "unlocked": true, "levelType": "GetAllCrystal", "pairs": [
        { "item": "Ruby", "a": [0, 0], "b": [29, 29] }, { "item": "Jade", "a": [0, 29], "b": [29, 0] } ] } ] } ] })");
    // No "seed" in the file, and the row that builds it passes no --seed either, so the build has
    // nothing to start from. A later test builds a pack of this kind with --seed and succeeds.
    WriteFile(dir / "no-seed.pack", R"({ "format": "crystal-link-pack", "version": 2, "groups": [
      { "name": "G", "levels": [ { "size": [5, 5], "pairs": 4 } ] } ] })");
    const std::string cat = At("catalogue.json");
    // Most rows that give an output share this one name, so a single existence check after each
    // run covers them. A file left by one row would also change what later rows meet, since new
    // treats an existing output differently.
    const std::string out = At("out.json");
    // An output that is no file is refused before anything opens it: a pipe opened to be read
    // first would wait for a writer for good.
    const std::string pipe = At("pipe.png");
    // This must be an ASSERT: without the pipe, the rows below that write to it would find a free
    // name and make an ordinary file there.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);

    // The words after the program's name, and a piece of text that standard error must contain. It
    // need not be the whole message.
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Expected texts are fragments, long enough to show which rule refused. Topaz's ends in a line
    // break to prove that no nearest name is offered, while Rubi gets one. Numbers follow from the
    // boards: 17 lines of 4 cells need 68, more than the 42 cells of 7 x 6, so no cut exists.
    // Level 2's line first meets the rightmost column at [4, 4], but the message names [4, 0], the
    // lowest cell there.
    const Case cases[] = {
        // The command line itself.
        {{"frobnicate"}, "frobnicate"},
        {{"new"}, "size is required"},
        {{"new", "5by5"}, "\"5by5\" is not a board size WxH"},
        {{"new", "0x5"}, "0x5 is outside 1x1 to 32x32"},
        {{"new", "5x5", "--holes", "9,9", "-o", out}, "new: set-holes: [9, 9] is off the 5 x 5 board"},
        {{"new", "5x5", "--holes", "1,1 1,1", "-o", out}, "new: set-holes: [1, 1] is a hole already"},
        {{"new", "5x5", "-o", cat}, "catalogue.json exists; --level N or --group NAME adds the new level to it"},
        {{"new", "5x5", "-o", cat, "--level", "2", "--group", "Fixture"}, "give --level N or --group NAME, not both"},
        {{"new", "5x5", "-o", cat, "--level", "5"}, "new: add-level: there is no place 5 (places are 1 to 4, or a group's name)"},
        {{"new", "5x5", "-o", cat, "--group", "Fixtures"}, "there is no group \"Fixtures\" (the nearest name is Fixture)"},
        {{"new", "5x5", "-o", out, "--level", "2"}, "--level 2: a new file starts at level 1"},
        {{"new", "5x5", "--holes", "1;1", "-o", out}, "\"1;1\" is not a cell x,y"},
        // Generating.
        {{"generate", "--size", "5x5", "-o", out}, "give --items N or --item-names"},
        {{"generate", "--size", "5x5", "--items", "99", "-o", out}, "--items 99 is outside 1 to 17"},
        {{"generate", "--size", "5x5", "--items", "0", "-o", out}, "--items 0 is outside 1 to 17"},
        {{"generate", "--size", "5x5", "--item-names", "Ruby,Saphire", "-o", out}, "unknown item \"Saphire\" (the nearest name is \"Sapphire\")"},
        {{"generate", "--size", "5x5", "--item-names", "Ruby,ruby", "-o", out}, "\"Ruby\" is named twice"},
        {{"generate", "--size", "5x5", "--items", "3", "--item-names", "Ruby", "-o", out}, "excludes"},
        {{"generate", "--size", "9x9", "--items", "1", "--seed", "1", "--max-attempts", "5", "--placer", "-o", out},
         "no cover of a 9 x 9 board with 1 pair placed in 400 tries of at most 5 attempts (level 1, --seed 1); more pairs placed "
         "(about 9 cover a board of this size quickly) or a higher --max-attempts make a cover likelier"},
        {{"generate", "--size", "9x9", "--items", "1", "--seed", "1", "--max-attempts", "5", "--allow-ambiguous", "-o", out},
         "no cover of a 9 x 9 board with 1 item in 5 attempts (level 1, --seed 1); more items (about 9 cover a board of this size "
         "quickly) or a higher --max-attempts make a cover likelier"},
        {{"generate", "--size", "9x9", "--items", "8", "--seed", "4", "--max-tries", "3", "--placer", "--allow-rough", "-o", out},
         "no level with one solution and 8 pairs on a 9 x 9 board in 3 tries (level 1, --seed 4; 0 had one solution); more --items"},
        // The placer's splits leave short lines: its unique levels seldom meet the quality rules.
        {{"generate", "--size", "5x5", "--items", "5", "--seed", "1", "--max-tries", "3", "--placer", "-o", out},
         "no level with one solution that meets the quality rules and 5 pairs on a 5 x 5 board in 3 tries (level 1, --seed 1; 2 had one "
         "solution); more --items or a higher --max-tries make one likelier (--allow-ambiguous keeps the placer's levels as drafts) "
         "(--allow-rough passes levels that break the quality rules, as drafts)"},
        {{"generate", "--size", "5x5", "--items", "4", "--placed", "5", "--placer", "-o", out}, "--placed 5 is more than --items 4"},
        {{"generate", "--size", "5x5", "--items", "4", "--placed", "2", "-o", out}, "--placed is for --placer"},
        // Advice only where it can help: no pair fits on one cell, and --items stops at the item catalogue's size.
        {{"generate", "--size", "1x1", "--items", "1", "--seed", "1", "--allow-ambiguous", "-o", out},
         "no cover of a 1 x 1 board with 1 item in 10000 attempts (level 1, --seed 1); a 1 x 1 board has no room for a pair, so "
         "nothing covers it: make the board larger"},
        {{"generate", "--size", "1x1", "--items", "1", "--seed", "1", "--max-tries", "2", "-o", out},
         "no cut of a 1 x 1 board into 1 line of at least 4 cells in 2 tries (level 1, --seed 1); fewer pairs or a larger board make "
         "one likelier"},
        {{"generate", "--size", "32x32", "--items", "17", "--seed", "1", "--max-attempts", "1", "--allow-ambiguous", "-o", out},
         "; 17 items is all the item catalogue allows, so a higher --max-attempts or a smaller board make a cover likelier"},
        {{"generate", "--size", "16x16", "--items", "16", "--seed", "1", "--max-attempts", "1", "--allow-ambiguous", "-o", out},
         "; more items (up to 17) or a higher --max-attempts"},
        {{"generate", "--size", "7x6", "--items", "17", "--seed", "2", "--max-tries", "1", "--placer", "--allow-rough", "-o", out},
         "no level with one solution and 17 pairs on a 7 x 6 board in 1 try (level 1, --seed 2; 0 had one solution); a higher "
         "--max-tries makes one likelier (--allow-ambiguous keeps"},
        {{"generate", "--size", "7x6", "--items", "17", "--seed", "2", "--max-tries", "1", "-o", out}, "no cut of a 7 x 6 board into 17 lines"},
        {{"generate", "--size", "5x5", "--items", "4", "--count", "0", "-o", out}, "--count"},
        // Editing: each would be refused silently by the level, or leave a file the game cannot load.
        {{"edit", cat, "--level", "1", "remove-column"}, "level 1 (group Fixture, level 1 of 3): remove-column: refused: [4, 0] on the rightmost column holds a token of Ruby"},
        {{"edit", cat, "--level", "1", "remove-row"}, "remove-row: refused: [0, 4] on the top row holds a token of Amethyst"},
        {{"edit", cat, "--level", "2", "remove-column"}, "remove-column: refused: the line of Ruby passes [4, 0] on the rightmost column"},
        {{"edit", cat, "--level", "3", "remove-column"}, "remove-column: refused: the board is only 4 columns wide"},
        {{"edit", cat, "--level", "3", "remove-row"}, "remove-row: refused: the board is only 4 rows high"},
        {{"edit", cat, "--level", "9", "clear-pairs"}, "there is no level 9 (levels are 1 to 3)"},
        {{"edit", cat, "--level", "3", "remove-pair", "Rubi"}, "remove-pair: the level has no pair of \"Rubi\" (the nearest is Ruby)"},
        {{"edit", cat, "--level", "3", "remove-pair", "Topaz"}, "remove-pair: the level has no pair of \"Topaz\"\n"},
        {{"edit", cat, "--level", "1", "set-holes", "2,2"}, "set-holes: [2, 2] is on the line of Emerald"},
        {{"edit", cat, "--level", "1", "set-holes", "0,0"}, "set-holes: [0, 0] holds a token of Ruby"},
        {{"edit", cat, "--level", "1", "clear-holes", "1,1"}, "clear-holes: [1, 1] is not a hole"},
        {{"edit", cat, "--level", "1", "set-unlocked", "maybe"}, "set-unlocked: \"maybe\" is neither yes nor no"},
        {{"edit", cat, "--level", "1", "add-pair", "rUBY", "1,1", "2,2"}, "add-pair: the level has a pair of Ruby already"},
        {{"edit", cat, "--level", "1", "add-pair", "Rubby", "1,1", "2,2"}, "add-pair: unknown item \"Rubby\" (the nearest name is \"Ruby\")"},
        {{"edit", cat, "--level", "2", "add-pair", "Topaz", "1,1", "3,3"}, "add-pair: token A [1, 1] is on the line of Ruby"},
        {{"edit", cat, "--level", "3", "clear-pairs", "add-pair", "Ruby", "0,0", "9,9"}, "add-pair: token B [9, 9] is off the 4 x 4 board"},
        {{"edit", cat, "--level", "3", "clear-pairs", "add-pair", "Ruby", "0,0", "0,0"}, "add-pair: both tokens are on [0, 0]"},
        {{"edit", cat, "--level", "3", "clear-pairs", "add-pair", "Ruby", "0,0", "1,1", "0,0 1,1"}, "line cell [1, 1] is not next to [0, 0]"},
        {{"edit", cat, "--level", "3", "clear-pairs", "add-pair", "Ruby", "0,0", "1,0", "0,0 0,1 1,1"}, "the line must run from A [0, 0] to B [1, 0]"},
        {{"edit", cat, "--level", "3", "clear-pairs", "add-pair", "Ruby"}, "add-pair: cell A is missing"},
        {{"edit", cat, "--level", "3", "add-column", "frobnicate"}, "unknown edit \"frobnicate\""},
        {{"edit", cat, "add-row"}, "catalogue.json: holds 3 levels; say which with --level N (from 1)"},
        // Catalogue edits, all or nothing: a refusal late in the words leaves the file as it was.
        {{"catalogue", cat, "add-group", "Forest", "remove-level", "9"}, "remove-level: there is no level 9 (levels are 1 to 3)"},
        {{"catalogue", cat, "move-level", "1", "5"}, "move-level: there is no place 5 (places are 1 to 3, or a group's name)"},
        {{"catalogue", cat, "move-level", "1", "fixtur"}, "move-level: there is no group \"fixtur\" (the nearest name is Fixture)"},
        {{"catalogue", cat, "move-level", "1", "Forest"}, "move-level: there is no group \"Forest\" (the groups are Fixture)"},
        {{"catalogue", cat, "remove-group", "fixture"}, "remove-group: refused: Fixture is the only group, and a catalogue needs one"},
        {{"catalogue", cat, "add-group", "fixture"}, "add-group: there is a group Fixture already"},
        {{"catalogue", cat, "add-group", "Forest", "3"}, "add-group: there is no group position 3 (positions are 1 to 2)"},
        {{"catalogue", cat, "rename-group", "Fixture"}, "rename-group: NEW is missing"},
        {{"catalogue", cat, "shuffle"}, "unknown edit \"shuffle\""},
        {{"edit", At("missing.json"), "--level", "1", "add-row"}, "missing.json: cannot read"},
        // Packs and checks.
        {{"pack", "build", At("bad-key.pack"), "-o", out}, "groups[0].levels[0].colour: unknown key"},
        {{"pack", "build", At("many-items.pack"), "-o", out}, "groups[0].levels[0].pairs: 99 is outside 1 to 17"},
        {{"pack", "build", At("no-cover.pack"), "-o", out},
         "group G, recipe 2 (3 x 3, 3 pairs): no cut of the board into 3 lines of at least 4 cells in 3 tries (level 2 of the pack); "
         "fewer pairs make one likelier"},
        {{"pack", "build", At("simple.pack"), "-o", out},
         "simple.pack: the catalogue would break the quality rules: group B, level 1: decided by the simple rules before the first move"},
        {{"pack", "build", At("too-hard.pack"), "-o", out}, "group G, recipe 1 (5 x 5, 4 pairs): no level with one solution and rating 40 "
                                                             "in 50 tries (level 1 of the pack"},
        {{"pack", "build", At("no-seed.pack"), "-o", out}, "no-seed.pack: seed: missing; give the pack a \"seed\" or pass --seed N"},
        {{"pack", "build", At("pack.json")}, "--output is required"},
        {{"pack", "build", At("pack.json"), "-o", out, "--seed", "-1"}, "--seed -1: a seed is a whole number from 0 to 18446744073709551615"},
        {{"generate", "--size", "5x5", "--items", "3", "--seed", "18446744073709551616", "-o", out}, "--seed 18446744073709551616: a seed is"},
        {{"solve", At("open.json")}, "open.json: level 1 (group G, level 1 of 1): too large for the solver to count its solutions"},
        {{"check", At("no-line.json")}, "level 1 (group G, level 1 of 1): pairs[0] (Ruby): no stored line"},
        {{"check", At("uncovered.json")}, "level 1 (group G, level 1 of 1): cell [0, 1] is on no line"},
        {{"check", At("draft.json")}, "draft.json: level 1 (group G, level 1 of 1): pairs: a level needs at least one pair"},
        {{"play", At("draft.json")}, "pairs: a level needs at least one pair (the game plays a level once it has pairs"},
        {{"check", At("unknown-key.json")}, "pairs[0].lien: unknown key"},
        {{"show", cat, "--level", "0"}, "--level 0: there is no such level (levels are numbered from 1)"},
        {{"render", cat, "--level", "4", "-o", At("out.png")}, "there is no level 4"},
        {{"render", cat, "--level", "1", "-o", At("no-such-folder/out.png")}, "cannot write"},
        {{"render", cat, "--level", "1", "-o", At("out.jpg")}, "out.jpg: render writes PNG only; give the file a .png name"},
        {{"render", At("draft.json"), "--solution", "-o", At("out.png")}, "level 1 (group G, level 1 of 1): no solution to draw"},
        {{"--item-file", At("items.json"), "play", cat}, "play: the game plays with the shipped item catalogue, not"},
        {{"--item-file", At("missing-items.json"), "items"}, "missing-items.json: cannot read"},
        // Outputs that are no file.
        {{"generate", "--size", "5x5", "--items", "4", "--seed", "1", "-o", pipe}, "pipe.png: not written: it is a pipe (FIFO), not a file"},
        {{"pack", "build", At("pack.json"), "-o", pipe}, "pipe.png: not written: it is a pipe (FIFO)"},
        {{"render", cat, "--level", "1", "-o", pipe}, "pipe.png: not written: it is a pipe (FIFO)"},
        {{"new", "5x5", "-o", "/dev/full"}, "/dev/full: not written: it is a device, not a file"},
    };
    // Read before the first row, so the comparison after each run is with the fixture as written,
    // and a change made by any row shows up at that row.
    const std::string catalogueBefore = ReadFile(cat);
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += " " + a;
        // Adds the row's words to any failure in this pass. Without it a failed check would give
        // the same line of code for every row and not say which command went wrong.
        SCOPED_TRACE(shown);
        const AuthorRun run = dir.Run(c.args);
        EXPECT_NE(run.exitCode, 0);
        // Exactly one line: a second one, such as a usage text or a follow-up error, fails the row
        // as surely as silence does.
        EXPECT_EQ(run.errLines(), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the program's name.
        EXPECT_EQ(run.err.rfind("crystal-author: ", 0), 0u) << run.err;
        // The first of the checks that nothing was written: no output under any of the three plain
        // names the rows use, and the catalogue byte for byte as before, which also catches an
        // edit saved halfway through a list of words.
        EXPECT_FALSE(std::filesystem::exists(out));
        EXPECT_FALSE(std::filesystem::exists(At("out.png")));
        EXPECT_FALSE(std::filesystem::exists(At("out.jpg")));
        EXPECT_EQ(ReadFile(cat), catalogueBefore);
    }
}

TEST_F(AuthorCommands, EveryCommandHasHelp)
{
    // Help counts as success: exit code 0, text on standard output and nothing on standard error.
    // The list is a temporary, which the range-based for keeps alive until the loop ends. For
    // "pack build" a failure prints only args[0], so it reads "pack".
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"new", "--help"}, {"generate", "--help"}, {"edit", "--help"}, {"pack", "build", "--help"},
             {"check", "--help"}, {"show", "--help"}, {"render", "--help"}, {"items", "--help"},
             {"catalogue", "--help"}, {"solve", "--help"}, {"rate", "--help"}, {"play", "--help"}}) {
        const AuthorRun run = dir.Run(args);
        EXPECT_EQ(run.exitCode, 0) << args[0];
        EXPECT_NE(run.out.find("Usage"), std::string::npos) << args[0];
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
    // The edit words and pack keys are no commands of their own, so a user can find them only in
    // the help of the command that takes them. One sample of each is looked for.
    EXPECT_NE(dir.Run({"edit", "--help"}).out.find("remove-column"), std::string::npos);
    EXPECT_NE(dir.Run({"catalogue", "--help"}).out.find("move-group NAME AT"), std::string::npos);
    EXPECT_NE(dir.Run({"pack", "build", "--help"}).out.find("\"count\""), std::string::npos);
}

TEST_F(AuthorCommands, NewMakesADraftEveryCommandReads)
{
    // Without -o the new catalogue goes to standard output, so its text can be compared without
    // reading a file. The two holes are opposite corners of the board: [5, 6] is the last cell of
    // a board of 6 x 7.
    const AuthorRun run = dir.Run({"new", "6x7", "--holes", "0,0 5,6"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string flat = run.out;
    // White space is dropped so that the check holds for the content and key order but not for the
    // layout. The parameter is unsigned char because isspace is undefined for negative values,
    // which a plain char may hold.
    std::erase_if(flat, [](unsigned char c) { return std::isspace(c) != 0; });
    EXPECT_EQ(flat, R"({"format":"crystal-link-catalogue","version":1,"groups":[{"name":"Draft","levels":[)"
                    R"({"size":[6,7],"unlocked":true,"levelType":"GetAllCrystal","holes":[[0,0],[5,6]],"pairs":[]}]}]})");

    // A file of one level needs no --level.
    const std::string file = At("n.json");
    const AuthorRun made = dir.Run({"new", "6x7", "-o", file});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.out.find(file + ": level 1 (group Draft, level 1 of 1): a new 6 x 7 board with no pair yet"), std::string::npos)
        << made.out;
    // The item is typed in lower case and comes back as Sapphire: names match in either case, and
    // the tool answers with the catalogue's spelling. The pair is given no line, which a draft may
    // lack.
    const AuthorRun edited = dir.Run({"edit", file, "add-pair", "sapphire", "1,0", "2,0"});
    ASSERT_EQ(edited.exitCode, 0) << edited.err;
    EXPECT_NE(edited.out.find("add-pair: Sapphire on [1, 0] and [2, 0], with no line yet"), std::string::npos) << edited.out;
    const AuthorRun shown = dir.Run({"show", file});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("6 x 7, 1 pair, 0 holes, open from the start"), std::string::npos) << shown.out;
    EXPECT_EQ(dir.Run({"render", file, "--cell", "8", "-o", At("n.png")}).exitCode, 0);
    EXPECT_EQ(dir.Run({"edit", file, "clear-pairs"}).exitCode, 0) << "a draft may lose its last pair";

    // Inside a catalogue: at a number, which the new level then has, or at a group's end.
    const std::string cat = At("catalogue.json");
    // The new board takes number 2, and the old levels 2 and 3 become 3 and 4. The next run names
    // a group instead of a number and so appends: 3 + 1 + 1 makes it level 5.
    const AuthorRun second = dir.Run({"new", "5x4", "-o", cat, "--level", "2"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.out.find("level 2 (group Fixture, level 2 of 4): a new 5 x 4 board"), std::string::npos) << second.out;
    ASSERT_EQ(dir.Run({"new", "4x4", "-o", cat, "--group", "fixture", "--holes", "3,3"}).exitCode, 0);
    const AuthorRun last = dir.Run({"show", cat, "--level", "5"});
    // The line break right after "1 hole" is part of the check: a level that is open from the
    // start would have more words there. So a level added to a catalogue is closed, while the
    // first one in a new file is unlocked.
    EXPECT_NE(last.out.find("level 5 (group Fixture, level 5 of 5): 4 x 4, 0 pairs, 1 hole\n"), std::string::npos) << last.out;
    EXPECT_NE(dir.Run({"show", cat, "--level", "3"}).out.find("5 x 5, 1 pair"), std::string::npos) << "the old level 2 is level 3";
}

// Each edit works on the numbering the one before it left. With N for the new 6 x 6 board, Fixture
// is [1, 2, 3] and Forest [N]. Moving level 3 gives [1, 2] and [N, 3]. Meadow goes in front,
// empty, so no number changes. Moving level 1 to place 4 gives [2] and [N, 3, 1]. Fixture becomes
// Hills, Forest moves to the front and Meadow goes.
TEST_F(AuthorCommands, CatalogueEditsArrangeLevelsAndGroups)
{
    const std::string cat = At("catalogue.json");
    // Level 1 is 5 x 5 with five pairs, level 2 5 x 5 with one, level 3 4 x 4.
    const AuthorRun run = dir.Run({"catalogue", cat, "add-group", "Forest", "add-level", "6x6", "forest", "move-level", "3", "Forest",
                                   "add-group", "Meadow", "1", "move-level", "1", "4", "rename-group", "fixture", "Hills",
                                   "move-group", "Forest", "1", "remove-group", "Meadow"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The numbers in a message are those right after its own edit and not those of the finished
    // catalogue, where the 6 x 6 board ends up as level 1.
    EXPECT_NE(run.out.find("add-level: level 4 (group Forest, level 1 of 1) is a new 6 x 6 board with no pair yet"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("move-level: level 3 (group Fixture, level 3 of 3) is level 4 (group Forest, level 2 of 2) now"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("remove-group: group Meadow is gone with its 0 levels"), std::string::npos) << run.out;
    // Forest (the new 6 x 6, the old levels 3 and 1) first, then Hills (the old level 2).
    const char* const expected[][2] = {{"1", "(group Forest, level 1 of 3): 6 x 6, 0 pairs"},
                                       {"2", "(group Forest, level 2 of 3): 4 x 4, 1 pair"},
                                       {"3", "(group Forest, level 3 of 3): 5 x 5, 5 pairs, 0 holes, open from the start"},
                                       {"4", "(group Hills, level 1 of 1): 5 x 5, 1 pair"}};
    // Each level is shown by a run of its own, so this reads the saved file and not what the edit
    // command claimed. Standard error is in the failure text because a refused show prints nothing
    // useful on standard output.
    for (const auto& [level, says] : expected) {
        const AuthorRun show = dir.Run({"show", cat, "--level", level});
        EXPECT_NE(show.out.find(says), std::string::npos) << show.out << show.err;
    }

    // Holes and the opening level are edits of a level; check then names what still keeps it from shipping.
    EXPECT_EQ(dir.Run({"catalogue", cat, "remove-level", "1"}).out.find("no level is open"), std::string::npos);
    // With the 6 x 6 board removed, level 2 is the fixture's first level, the one that was open.
    // Closing it leaves no open level. The edit is still accepted, and the catalogue command after
    // it says so.
    ASSERT_EQ(dir.Run({"edit", cat, "--level", "2", "set-unlocked", "no"}).exitCode, 0);
    EXPECT_NE(dir.Run({"catalogue", cat, "move-group", "Hills", "1"}).out.find("no level is open from the start now"), std::string::npos);
    ASSERT_EQ(dir.Run({"catalogue", cat, "move-group", "Forest", "1"}).exitCode, 0);
    // The added row is y = 4 on a board now 4 x 5. Three of its cells become holes and one is
    // given back, so 2 are left, and [2, 4] and [3, 4] are usable cells that no line passes.
    const AuthorRun holes = dir.Run({"edit", cat, "--level", "1", "add-row", "set-holes", "0,4 1,4 2,4", "clear-holes", "2,4"});
    ASSERT_EQ(holes.exitCode, 0) << holes.err;
    EXPECT_NE(holes.out.find("clear-holes: 1 hole fewer, 2 left"), std::string::npos) << holes.out;
    // The fixture's snake of level 2 has several solutions: a draft.
    const AuthorRun check = dir.Run({"check", cat, "--allow-ambiguous", "--allow-rough"});
    // The whole of standard error is compared, which fixes the order, level faults before the
    // catalogue's own, and the count. Of the two bare cells of level 1 just the first, [2, 4], is
    // named.
    EXPECT_EQ(check.err, "crystal-author: " + cat + ": level 1 (group Forest, level 1 of 2): cell [2, 4] is on no line\n" +
                             "crystal-author: " + cat + ": no level is open from the start (crystal-author edit " + cat +
                             " --level 1 set-unlocked yes opens the first)\n");
    // Given no cells, clear-holes clears them all, and the next word is read as a new edit. Taking
    // the row away brings back the 4 x 4 board its line covers, so check passes once a level is
    // open too.
    ASSERT_EQ(dir.Run({"edit", cat, "--level", "1", "clear-holes", "remove-row", "set-unlocked", "yes"}).exitCode, 0);
    EXPECT_EQ(dir.Run({"check", cat, "--allow-ambiguous", "--allow-rough"}).exitCode, 0);
}

TEST_F(AuthorCommands, CheckListsEveryFaultInTheLoadersForm)
{
    // Level 1 sound but rough, level 2 without a pair, level 3 not covered, group 2 with no level, level 4 an unknown key.
    const char* const level = R"({ "size": [2, 1], "unlocked": true, "levelType": "GetAllCrystal", "pairs": [
        { "item": "Ruby", "a": [0, 0], "b": [1, 0], "line": [[0, 0], [1, 0]] } ] })";
    // Each level carries another kind of fault, so the report shows both that check goes on after
    // the first one and in what order it lists them. Level 3 has a line of 2 cells as well as a
    // bare cell.
    WriteFile(dir / "faults.json", std::string(R"({ "format": "crystal-link-catalogue", "version": 1, "groups": [
      { "name": "Meadow", "levels": [ )") + level + R"(,
        { "size": [2, 1], "unlocked": false, "levelType": "GetAllCrystal", "pairs": [] },
        { "size": [3, 1], "unlocked": false, "levelType": "GetAllCrystal", "pairs": [
          { "item": "Ruby", "a": [0, 0], "b": [1, 0], "line": [[0, 0], [1, 0]] } ] } ] },
      { "name": "Empty", "levels": [] },
      { "name": "Forest", "levels": [ { "size": [2, 1], "colour": 1 } ] } ] })");
    const AuthorRun run = dir.Run({"check", At("faults.json")});
    EXPECT_EQ(run.exitCode, 1);
    const std::string file = "crystal-author: " + At("faults.json");
    // Faults of form come first, in file order: levels 2 and 4 and the empty group. Then come
    // those that need the lines. Level 1 breaks two quality rules: 2 cells where 3 are the least,
    // and 1 pair where 2 / 6 rounds down to 0. Level 3's equally short line is not reported, only
    // its bare cell.
    EXPECT_EQ(run.err, file + ": level 2 (group Meadow, level 2 of 3): pairs: a level needs at least one pair\n" +
                           file + ": groups[1].levels: a group needs at least one level\n" +
                           file + ": level 4 (group Forest, level 1 of 1): colour: unknown key\n" +
                           file + ": level 1 (group Meadow, level 1 of 3): pairs[0] (Ruby), [0, 0] to [1, 0]: a line of 2 cells (at least 3) "
                                  "(--allow-rough passes it as a draft)\n" +
                           file + ": level 1 (group Meadow, level 1 of 3): 1 pair on 2 usable cells (at most 0: one per 6 cells) "
                                  "(--allow-rough passes it as a draft)\n" +
                           file + ": level 3 (group Meadow, level 3 of 3): cell [2, 0] is on no line\n");

    // At most twenty lines of faults, then one that says the list stops there.
    std::string many = R"({ "format": "crystal-link-catalogue", "version": 1, "groups": [ { "name": "G", "levels": [ )";
    // Twenty-five levels with one fault each, five more than the list may hold. The comma goes in
    // front of each level but the first, which keeps the text valid JSON.
    for (int i = 0; i < 25; ++i)
        many += std::string(i ? ", " : "") + R"({ "size": [2, 1], "unlocked": true, "levelType": "GetAllCrystal", "pairs": [] })";
    WriteFile(dir / "many.json", many + "] } ] }");
    const AuthorRun capped = dir.Run({"check", At("many.json")});
    // Twenty faults and the closing line. Without a cap this would be 25.
    EXPECT_EQ(capped.errLines(), 21);
    EXPECT_NE(capped.err.find("many.json: stopped after 20 faults; mend these and check again\n"), std::string::npos) << capped.err;
}

// What the tool says it made, each row the words a command prints on success.
TEST_F(AuthorCommands, SuccessesSayWhatWasMade)
{
    WriteFile(dir / "no-seed.pack", R"({ "format": "crystal-link-pack", "version": 2, "groups": [
      { "name": "Meadow", "levels": [ { "size": [5, 5], "pairs": 4, "count": 2 } ] } ] })");
    // Laid out like the table of refusals, but here the text is looked for on standard output and
    // standard error must stay empty.
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The rows run in order in one folder, so the edit that takes level 3's only pair comes after
    // the row that renders it. The seed 18446744073709551615 is the largest 64-bit value, one
    // below the number refused earlier. The picture name ends in .PNG, so the ending may be in
    // capitals. Without --cell a cell is 48 pixels: 4 cells and half a cell on either side make 5
    // * 48 = 240.
    const Case cases[] = {
        // A 5 x 5 board has no room for 12 pairs: the count placed is what the level has.
        {{"generate", "--size", "5x5", "--items", "12", "--seed", "1", "--allow-ambiguous", "-o", At("g.json")},
         "1 level of 5 x 5 covered (--seed 1); pairs placed of 12 asked: 5; attempts 1"},
        {{"generate", "--size", "5x5", "--item-names", "sapphire,RUBY,Onyx", "--seed", "2", "--allow-ambiguous", "-o", At("h.json")},
         "pairs placed of 3 asked: 3"},
        {{"pack", "build", At("no-seed.pack"), "--seed", "3", "-o", At("p.json"), "--jobs", "1"}, "2 levels in 1 group from " + At("no-seed.pack") + " (seed 3, from --seed)"},
        {{"pack", "build", At("pack.json"), "-o", At("q.json"), "--jobs", "1"}, " (seed 77) in "},
        {{"generate", "--size", "5x5", "--items", "3", "--seed", "18446744073709551615", "-o", At("s.json")}, "(--seed 18446744073709551615)"},
        {{"show", At("catalogue.json"), "--level", "2"}, "level 2 (group Fixture, level 2 of 3): 5 x 5, 1 pair"},
        {{"render", At("catalogue.json"), "--level", "3", "-o", At("r.PNG")}, "level 3 (group Fixture, level 3 of 3), 240 x 240 pixels"},
        {{"edit", At("catalogue.json"), "--level", "3", "remove-pair", "RUBY"}, "level 3 (group Fixture, level 3 of 3): remove-pair: Ruby is gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const AuthorRun run = dir.Run(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "") << "off a terminal a short run prints no progress";
    }
    // Reads back the file of the first row: the level must hold the 5 pairs that were placed, not
    // the 12 asked for.
    EXPECT_NE(dir.Run({"show", At("g.json")}).out.find("5 x 5, 5 pairs"), std::string::npos);
}

TEST_F(AuthorCommands, GenerateMakesCoveredLevelsOnePerSeed)
{
    // The words common to all runs, kept apart from the output so that the runs differ in nothing
    // but where the catalogue goes: a file, another file, or standard output when -o is left out.
    const std::vector<std::string> args = {"generate", "--size", "7x6", "--items", "5", "--seed", "42", "--count", "3", "--group", "Trial"};
    std::vector<std::string> first = args;
    first.insert(first.end(), {"-o", At("a.json")});
    std::vector<std::string> second = args;
    second.insert(second.end(), {"-o", At("b.json")});
    const AuthorRun run = dir.Run(first);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("3 levels of 7 x 6, each with one solution and 5 pairs (--seed 42)"), std::string::npos) << run.out;
    ASSERT_EQ(dir.Run(second).exitCode, 0);
    const std::string made = ReadFile(dir / "a.json");
    EXPECT_EQ(made, ReadFile(dir / "b.json")) << "one seed, one set of levels";
    EXPECT_EQ(dir.Run(args).out, made) << "standard output gets the same catalogue";

    // No allowance is passed, so this is the full check: stored lines that cover the board, a
    // single solution and the quality rules. The drafts made below with --allow-ambiguous are
    // checked with both allowances instead.
    const AuthorRun check = dir.Run({"check", At("a.json")});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_NE(check.out.find("3 levels in 1 group, each solved by its stored lines, and by nothing else"), std::string::npos);
    // The placer alone makes drafts: covered, not always unique.
    const AuthorRun drafts = dir.Run({"generate", "--size", "7x6", "--items", "5", "--seed", "42", "--count", "3", "--allow-ambiguous",
                                      "-o", At("d.json")});
    ASSERT_EQ(drafts.exitCode, 0) << drafts.err;
    EXPECT_NE(drafts.out.find("3 levels of 7 x 6 covered (--seed 42); pairs placed of 5 asked: "), std::string::npos) << drafts.out;
    EXPECT_EQ(dir.Run({"check", At("d.json"), "--allow-ambiguous", "--allow-rough"}).exitCode, 0);
    EXPECT_NE(made.find("\"name\": \"Trial\""), std::string::npos);

    // The list is one command word split at commas, so a name may contain a space, as Rose Quartz
    // does. Four names also set the number of pairs, with no --items.
    const AuthorRun named = dir.Run({"generate", "--size", "5x5", "--item-names", "Rose Quartz,Onyx,Ruby,Jade", "--seed", "1", "-o", At("c.json")});
    ASSERT_EQ(named.exitCode, 0) << named.err;
    const std::string show = dir.Run({"show", At("c.json"), "--level", "1"}).out;
    for (const char* name : {"Rose Quartz", "Onyx", "Ruby", "Jade"})
        EXPECT_NE(show.find(name), std::string::npos) << name;
}

// Each of the two new lines covers 8 cells, Ruby rows 0 and 1 and Topaz rows 2 and 3, which
// together make up the 16 cells of the board. The old pair has to go first: its line runs through
// all the cells, and a second pair of Ruby would be refused.
TEST_F(AuthorCommands, EditsApplyInOrderAndKeepTheCatalogueLoadable)
{
    const std::string cat = At("catalogue.json");
    // Level 3 gets a new solution: the old pair goes, two pairs take its place.
    const AuthorRun run = dir.Run({"edit", cat, "--level", "3", "clear-pairs", "add-pair", "Ruby", "0,0", "3,0",
                                   "0,0 0,1 1,1 1,0 2,0 2,1 3,1 3,0", "add-pair", "Topaz", "0,2", "0,3",
                                   "0,2 1,2 2,2 3,2 3,3 2,3 1,3 0,3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("add-pair: Topaz on [0, 2] and [0, 3], line of 8 cells"), std::string::npos) << run.out;
    // The fixture's levels are drafts with more than one solution.
    EXPECT_EQ(dir.Run({"check", cat, "--allow-ambiguous", "--allow-rough"}).exitCode, 0);
    const AuthorRun show = dir.Run({"show", cat, "--level", "3"});
    // The top row is printed first, as on the board. Letters follow the order of the pairs, a for
    // Ruby and b for Topaz, and a capital marks a token.
    EXPECT_NE(show.out.find("3  B b b b\n"
                            "2  B b b b\n"
                            "1  a a a a\n"
                            "0  A a a A\n"),
              std::string::npos)
        << show.out;

    // A new column: the file still loads, but the stored lines no longer solve the level.
    const AuthorRun grown = dir.Run({"edit", cat, "--level", "3", "add-column"});
    ASSERT_EQ(grown.exitCode, 0) << grown.err;
    EXPECT_NE(grown.out.find("the board is 5 x 4 now; the stored lines do not cover the new column"), std::string::npos);
    // Run without allowances, so other faults of these drafts may be listed too. That is why the
    // text is searched for and not compared whole. Of the four new cells, [4, 0] to [4, 3], the
    // lowest is named.
    const AuthorRun check = dir.Run({"check", cat});
    EXPECT_NE(check.exitCode, 0);
    EXPECT_NE(check.err.find("level 3 (group Fixture, level 3 of 3): cell [4, 0] is on no line"), std::string::npos) << check.err;

    // And it shrinks back.
    ASSERT_EQ(dir.Run({"edit", cat, "--level", "3", "remove-column"}).exitCode, 0);
    EXPECT_EQ(dir.Run({"check", cat, "--allow-ambiguous", "--allow-rough"}).exitCode, 0);
}

TEST_F(AuthorCommands, ShowDrawsHolesTokensAndLines)
{
    WriteFile(dir / "ring.json", R"({ "format": "crystal-link-catalogue", "version": 1, "groups": [ { "name": "Ring", "levels": [
      { "size": [3, 3], "unlocked": true, "levelType": "GetAllCrystal", "holes": [[1, 1]], "pairs": [
        { "item": "Ruby", "a": [0, 0], "b": [1, 0], "line": [[0, 0], [0, 1], [0, 2], [1, 2], [2, 2], [2, 1], [2, 0], [1, 0]] } ] } ] } ] })");
    const AuthorRun run = dir.Run({"show", At("ring.json"), "--level", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Compared in full, so row numbers, column numbers, the # of the hole and the list of pairs
    // are all fixed. The board's last row is followed by its column numbers, and the pair's line
    // counts 8 cells: 9 less the hole.
    EXPECT_EQ(run.out, At("ring.json") + ": level 1 (group Ring, level 1 of 1): 3 x 3, 1 pair, 1 hole, open from the start\n"
                                         "2  a a a\n"
                                         "1  a # a\n"
                                         "0  A A a\n"
                                         "   0 1 2\n"
                                         "  A  Ruby  [0, 0] to [1, 0], line of 8 cells\n");
    // No allowance is needed: the ring has one way round, and its 8 usable cells permit 8 / 6 = 1
    // pair, rounded down, which is what it has.
    EXPECT_EQ(dir.Run({"check", At("ring.json")}).exitCode, 0) << "a hole needs no line";
}

TEST_F(AuthorCommands, RenderDrawsTokensInTheirColoursAndTheLinesWhenAsked)
{
    const std::string cat = At("catalogue.json");
    ASSERT_EQ(dir.Run({"render", cat, "--level", "2", "--cell", "20", "-o", At("puzzle.png")}).exitCode, 0);
    const AuthorRun solved = dir.Run({"render", cat, "--level", "2", "--cell", "20", "--solution", "-o", At("solved.png")});
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    EXPECT_NE(solved.out.find("120 x 120 pixels, with the stored lines"), std::string::npos) << solved.out;

    const Picture puzzle = ReadPng(ReadFile(dir / "puzzle.png"));
    const Picture lines = ReadPng(ReadFile(dir / "solved.png"));
    // An ASSERT, because the pixel positions below are worked out for a picture of this size. One
    // that did not decode has width 0 and stops the test here, before Pixel reads outside it.
    ASSERT_EQ(puzzle.width, 120u) << "5 cells of 20 pixels and half a cell around";
    ASSERT_EQ(puzzle.height, 120u);
    ASSERT_EQ(lines.width, 120u);
    // The centre of cell (x, y): row 0 of the board is at the bottom of the picture.
    const auto centre = [](int x, int y) { return std::pair<std::uint32_t, std::uint32_t>(10 + x * 20 + 10, 10 + (4 - y) * 20 + 10); };
    // True when red, green and blue are each within 3 of the wanted value and the pixel is fully
    // opaque. The casts matter where char is signed: a red of 242 would otherwise read as -14.
    const auto near = [](const char* pixel, int r, int g, int b) {
        return std::abs(static_cast<unsigned char>(pixel[0]) - r) <= 3 && std::abs(static_cast<unsigned char>(pixel[1]) - g) <= 3 &&
               std::abs(static_cast<unsigned char>(pixel[2]) - b) <= 3 && static_cast<unsigned char>(pixel[3]) == 255;
    };
    // Ruby is [0.95, 0.09, 0.03] in the shipped item catalogue.
    for (const Picture* picture : {&puzzle, &lines}) {
        // Cell [2, 0] is centred on x = 10 + 40 + 10 = 60 and y = 10 + 80 + 10 = 100. Its colour
        // is the item's times 255, rounded: 0.95, 0.09 and 0.03 give 242, 23 and 8. The token must
        // show with and without the solution.
        const auto [tx, ty] = centre(2, 0);
        EXPECT_TRUE(near(picture->Pixel(tx, ty), 242, 23, 8)) << "the token on [2, 0]";
    }
    // No token lies on [3, 3], but the line passes it, at pixel (80, 40). So the same spot must be
    // Ruby's colour in one picture and the plain crystal in the other.
    const auto [cx, cy] = centre(3, 3);
    EXPECT_TRUE(near(lines.Pixel(cx, cy), 242, 23, 8)) << "the line through [3, 3]";
    EXPECT_FALSE(near(puzzle.Pixel(cx, cy), 242, 23, 8)) << "no line without --solution";
    EXPECT_TRUE(near(puzzle.Pixel(cx, cy), 184, 230, 255)) << "the crystal on [3, 3]";

    // The snake of level 2 has several solutions: --marks rings a cell where two differ.
    const AuthorRun marked = dir.Run({"render", cat, "--level", "2", "--cell", "20", "--marks", "-o", At("marked.png")});
    ASSERT_EQ(marked.exitCode, 0) << marked.err;
    const std::size_t at = marked.out.find("marked where two solutions differ: [");
    ASSERT_NE(at, std::string::npos) << marked.out;
    int mx = -1, my = -1;
    // The text searched for is 36 characters long, so reading starts just behind its bracket. The
    // cell is taken from the message because the test does not settle which cell the solver picks.
    // Both numbers must be read before they serve as a position.
    ASSERT_EQ(std::sscanf(marked.out.c_str() + at + 36, "%d, %d]", &mx, &my), 2) << marked.out;
    const Picture ring = ReadPng(ReadFile(dir / "marked.png"));
    const auto [rx, ry] = centre(mx, my);
    // At 20 pixels a cell, 0.42 of a cell is 8.4, so 8 pixels to the right of the centre falls on
    // the ring. The next check looks at the same pixel without --marks, to show that the colour
    // comes from the ring.
    EXPECT_TRUE(near(ring.Pixel(rx + 8, ry), 255, 214, 51)) << "the ring, 0.42 of a cell out from the centre";
    EXPECT_FALSE(near(puzzle.Pixel(rx + 8, ry), 255, 214, 51));

    // A draft whose pairs have no lines yet: --solution draws the solver's one solution.
    WriteFile(dir / "unsolved.json", R"({ "format": "crystal-link-catalogue", "version": 1, "groups": [ { "name": "G", "levels": [
      { "size": [3, 3], "unlocked": true, "levelType": "GetAllCrystal", "pairs": [
        { "item": "Ruby", "a": [0, 0], "b": [2, 0] }, { "item": "Jade", "a": [0, 1], "b": [1, 1] } ] } ] } ] })");
    const std::string before = ReadFile(dir / "unsolved.json");
    const AuthorRun drawn = dir.Run({"render", At("unsolved.json"), "--cell", "20", "--solution", "--marks", "-o", At("drawn.png")});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    // 3 cells and half a cell on either side at 20 pixels make 80. Since the level has one
    // solution, --marks finds no cell to ring and says so instead of failing.
    EXPECT_NE(drawn.out.find("80 x 80 pixels, with the solver's lines (its one solution), one solution: nothing to mark"),
              std::string::npos)
        << drawn.out;
    const Picture solver = ReadPng(ReadFile(dir / "drawn.png"));
    // Cell [1, 0] of a 3 x 3 board is at (40, 60): on Ruby's line along the bottom row.
    EXPECT_TRUE(near(solver.Pixel(40, 60), 242, 23, 8)) << "the solver's line through [1, 0]";
    EXPECT_EQ(ReadFile(dir / "unsolved.json"), before) << "render writes no lines into the level";
}

TEST_F(AuthorCommands, PackBuildGivesTheSameCatalogueOnAnyNumberOfThreads)
{
    // The build on one thread is the measure for the others. Three threads and eight share out the
    // 8 levels differently, so a result that depended on which thread made a level, or on which
    // finished first, would show as a difference in the files.
    const AuthorRun one = dir.Run({"pack", "build", At("pack.json"), "-o", At("one.json"), "--jobs", "1"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_NE(one.out.find("8 levels in 2 groups from " + At("pack.json") + " (seed 77)"), std::string::npos) << one.out;
    ASSERT_EQ(dir.Run({"pack", "build", At("pack.json"), "-o", At("three.json"), "--jobs", "3"}).exitCode, 0);
    ASSERT_EQ(dir.Run({"pack", "build", At("pack.json"), "-o", At("eight.json"), "--jobs", "8"}).exitCode, 0);
    const std::string built = ReadFile(dir / "one.json");
    EXPECT_EQ(built, ReadFile(dir / "three.json"));
    EXPECT_EQ(built, ReadFile(dir / "eight.json"));
    EXPECT_EQ(dir.Run({"check", At("one.json")}).exitCode, 0);

    // The groups as named, only the first level open, and another seed another catalogue.
    EXPECT_NE(built.find("\"name\": \"One\""), std::string::npos);
    EXPECT_NE(built.find("\"name\": \"Two\""), std::string::npos);
    std::size_t open = 0;
    // Counts the open levels by their text. The search starts again one character after each
    // match, without which it would find the same one for ever, and ends when find gives npos.
    for (std::size_t at = 0; (at = built.find("\"unlocked\": true", at)) != std::string::npos; ++at)
        ++open;
    EXPECT_EQ(open, 1u);
    // Together with the count of one, this places the open level: it comes before the first closed
    // one, so it is the first level of the catalogue.
    EXPECT_LT(built.find("\"unlocked\": true"), built.find("\"unlocked\": false"));
    // The --seed on the command line wins over the 77 in the pack, or the result would equal the
    // earlier build.
    ASSERT_EQ(dir.Run({"pack", "build", At("pack.json"), "-o", At("other.json"), "--seed", "78"}).exitCode, 0);
    EXPECT_NE(ReadFile(dir / "other.json"), built);
}

TEST_F(AuthorCommands, ItemsListsTheCatalogueWithColours)
{
    const AuthorRun run = dir.Run({"items"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // One line for each item and no heading. It is the same 17 that bounds --items and a pack's
    // pairs, so an item added to the shipped catalogue changes those expected texts too.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 17);
    // The hex form is the four fractions times 255, rounded: F2 is 242, 17 is 23, 08 is 8 and FF
    // is 255, the alpha of 1.
    EXPECT_NE(run.out.find("Ruby         #F21708FF  [0.95, 0.09, 0.03, 1]  icon ruby\n"), std::string::npos) << run.out;
}

// 3 x 3 levels: one with two solutions (corner to corner through every cell), one with one,
// and one with none.
TEST_F(AuthorCommands, CheckRefusesAmbiguousLevelsAndSolveWritesTheOneSolution)
{
    const auto level = [](const std::string& pairs) {
        return R"({ "size": [3, 3], "unlocked": true, "levelType": "GetAllCrystal", "pairs": [ )" + pairs + " ] }";
    };
    const std::string ambiguous =
        level(R"({ "item": "Ruby", "a": [0, 0], "b": [2, 2], "line": [[0, 0], [1, 0], [2, 0], [2, 1], [1, 1], [0, 1], [0, 2], [1, 2], [2, 2]] })");
    // Ruby along the bottom row, Jade round the top two rows: nothing else fits.
    const std::string unique = level(R"({ "item": "Ruby", "a": [0, 0], "b": [2, 0] }, { "item": "Jade", "a": [0, 1], "b": [1, 1] })");
    // Cell [2, 0] makes this impossible. It touches only [1, 0] and [2, 1], so Ruby's line would
    // have to pass through it on the way to its end at [1, 0]. But the other neighbours of [2, 1]
    // are [1, 1] and [2, 2], both tokens of Jade, so Ruby cannot get there.
    const std::string none = level(R"({ "item": "Ruby", "a": [0, 0], "b": [1, 0] }, { "item": "Jade", "a": [1, 1], "b": [2, 2] })");
    // Joins any number of levels into one group, with a comma before each but the first, so the
    // same three levels can be tested alone or together.
    const auto catalogue = [](const std::vector<std::string>& levels) {
        std::string list;
        for (const std::string& l : levels)
            list += (list.empty() ? "" : ", ") + l;
        return R"({ "format": "crystal-link-catalogue", "version": 1, "groups": [ { "name": "G", "levels": [ )" + list + " ] } ] }";
    };
    WriteFile(dir / "ambiguous.json", catalogue({ambiguous}));
    const AuthorRun refused = dir.Run({"check", At("ambiguous.json")});
    EXPECT_EQ(refused.exitCode, 1);
    // One line because the ambiguity is the level's single fault: the line covers all 9 cells, and
    // 9 / 6 permits the 1 pair it has.
    EXPECT_EQ(refused.errLines(), 1) << refused.err;
    EXPECT_NE(refused.err.find("level 1 (group G, level 1 of 1): several solutions; two of them differ at cell ["), std::string::npos)
        << refused.err;
    EXPECT_EQ(dir.Run({"check", At("ambiguous.json"), "--allow-ambiguous"}).exitCode, 0);

    WriteFile(dir / "three.json", catalogue({unique, ambiguous, none}));
    // This run changes the file: level 1 had pairs without lines, and solve stores the ones it
    // found. The second solve of the same level must then find them there.
    const AuthorRun solved = dir.Run({"solve", At("three.json"), "--level", "1"});
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    EXPECT_NE(solved.out.find("one solution; its lines are written"), std::string::npos) << solved.out;
    EXPECT_NE(dir.Run({"show", At("three.json"), "--level", "1"}).out.find("2  b b b\n1  B B b\n0  A a A\n"), std::string::npos);
    EXPECT_NE(dir.Run({"solve", At("three.json"), "--level", "1"}).out.find("the stored lines are that solution"), std::string::npos);
    // Taken after level 1 was solved, so the comparison below concerns the two refused runs alone:
    // with several solutions or none, solve must leave the file as it is.
    const std::string before = ReadFile(dir / "three.json");
    EXPECT_NE(dir.Run({"solve", At("three.json"), "--level", "2"}).err.find("several solutions"), std::string::npos);
    EXPECT_NE(dir.Run({"solve", At("three.json"), "--level", "3"}).err.find("no solution"), std::string::npos);
    EXPECT_EQ(ReadFile(dir / "three.json"), before);

    // Every fault gets its own line: level 1's two pairs crowding nine cells, level 2's solutions,
    // and each pair of level 3 without a line.
    const AuthorRun all = dir.Run({"check", At("three.json")});
    // 1 + 1 + 2. Level 1 now has its lines but keeps 2 pairs where 9 / 6 permits 1, level 2 has
    // more than one solution, and both pairs of level 3 lack a line.
    EXPECT_EQ(all.errLines(), 4) << all.err;

    const AuthorRun rated = dir.Run({"rate", At("three.json")});
    // Rating is a report and not a judgement: the exit code is 0 although level 2 has two
    // solutions and level 3 none. Without --level all three are rated.
    ASSERT_EQ(rated.exitCode, 0) << rated.err;
    EXPECT_NE(rated.out.find("level 1 (group G, level 1 of 3): 3 x 3, 2 pairs, 1 solution, rating 0 (simple deductions decide it"),
              std::string::npos)
        << rated.out;
    EXPECT_NE(rated.out.find("level 2 (group G, level 2 of 3): 3 x 3, 1 pair, 2 solutions"), std::string::npos) << rated.out;
    EXPECT_NE(rated.out.find("level 3 (group G, level 3 of 3): 3 x 3, 2 pairs, 0 solutions"), std::string::npos) << rated.out;
    // The steps as the hint says them: level 1 starts at Ruby's token, walled in by Jade's.
    const AuthorRun steps = dir.Run({"rate", At("three.json"), "--steps"});
    ASSERT_EQ(steps.exitCode, 0) << steps.err;
    EXPECT_NE(rated.out.find("techniques: hardest rung 1, 6 steps at it, 6 steps in all (forced)"), std::string::npos) << rated.out;
    // Ruby's token on [0, 0] touches [1, 0] and [0, 1], and the second holds Jade's token, so the
    // line must go to [1, 0]. The text checked runs on into step 2, which fixes the order and the
    // numbering from 1.
    EXPECT_NE(steps.out.find("\n  1. Ruby's token has only one free neighbour, so its line must go there. (token-one-way): decides [1, 0]; "
                             "because of [0, 0] [0, 1]\n  2. This cell has one way out, so Ruby's line must go on here."),
              std::string::npos)
        << steps.out;
}

// The size limit is on what is read: a compact catalogue just under it, whose readable layout
// would be several times the limit, is edited and stays loadable.
TEST_F(AuthorCommands, ACompactCatalogueNearTheLimitIsEditedAndStaysLoadable)
{
    std::ifstream in(kAssets + "/levels/catalogue.json");
    const nlohmann::json shipped = nlohmann::json::parse(in);
    // Levels are taken from the shipped catalogue's first group, so the big file holds levels of
    // real shape and length. It must have at least one, because the filling loop below takes the
    // remainder by their number.
    const nlohmann::json& levels = shipped["groups"][0]["levels"];
    nlohmann::json big = {{"format", shipped["format"]}, {"version", shipped["version"]}};
    // The outer braces make an array of one element and the inner ones an object of name and
    // levels, which is why groups[0] can be indexed on the next line.
    big["groups"] = {{{"name", "Big"}, {"levels", nlohmann::json::array()}}};
    // A reference into big, so what is pushed here lands in the catalogue itself. It holds because
    // big gets no further keys or groups after this point.
    nlohmann::json& into = big["groups"][0]["levels"];
    std::size_t perLevel = 0;
    // The size of the longest level in compact form, and one byte for the comma after it. Counting
    // each level at this size can only overestimate, so the loop needs no dump of the growing
    // catalogue to know it is under the limit.
    for (const nlohmann::json& level : levels)
        perLevel = std::max(perLevel, level.dump().size() + 1);
    // Stops 1 MiB (1 << 20 bytes) short of the limit, which leaves room for the text around the
    // levels and for what the edit adds. The levels are taken in turn and start again from the
    // first when the list runs out.
    while (static_cast<long long>((into.size() + 1) * perLevel) < JsonFile::kMaxBytes - (1 << 20))
        into.push_back(levels[into.size() % levels.size()]);
    const std::string cat = At("big.json");
    WriteFile(cat, big.dump());

    // The edit changes one level, but the tool has to write the whole file again. This is where a
    // readable layout would push it past the limit.
    const AuthorRun run = dir.Run({"edit", cat, "--level", "1", "add-row"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_LE(static_cast<long long>(std::filesystem::file_size(cat)), JsonFile::kMaxBytes);
    // Reading the file once more is the real proof that it still loads. The first level was 5 x 5,
    // so the added row shows as 5 x 6.
    const AuthorRun show = dir.Run({"show", cat, "--level", "1"});
    EXPECT_NE(show.out.find("5 x 6"), std::string::npos) << show.out;
}
