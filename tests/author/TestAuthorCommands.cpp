// crystal-author run as its users run it: what every command refuses (one line on standard
// error, a non-zero exit, nothing written) and what it makes when it succeeds.
#include <gtest/gtest.h>

#include <cctype>

#include <cstdint>

#include "AuthorRun.h"

namespace {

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
    return R"({ "format": "crystal-link-catalogue", "version": 1, "groups": [ { "name": "G", "levels": [
      { "size": [2, 2], "unlocked": true, "levelType": "GetAllCrystal", "pairs": [)" +
           pairs + "] } ] } ] }";
}

const char* const kSmallPack = R"({ "format": "crystal-link-pack", "version": 1, "seed": 77,
  "groups": [ { "name": "One", "levels": [ { "size": [5, 5], "items": 4, "count": 3 }, { "size": [6, 5], "items": 5 } ] },
              { "name": "Two", "levels": [ { "size": [7, 7], "items": 6, "count": 4 } ] } ] })";

class AuthorCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(dir / "catalogue.json", kCatalogue);
        WriteFile(dir / "pack.json", kSmallPack);
    }

    std::string At(const std::string& name) const { return (dir / name).string(); }

    ScratchFolder dir;
};

// Reads a PNG whose image data lies in stored deflate blocks (as the tool writes them): the
// size, and the pixels as R, G, B, A bytes; empty when a checksum or the layout is wrong.
struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string rgba;

    const char* Pixel(std::uint32_t x, std::uint32_t y) const { return &rgba[(y * width + x) * 4]; }
};

std::uint32_t Be32(const std::string& s, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

// Bit by bit, as the format's appendix defines it.
std::uint32_t SlowCrc(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

Picture ReadPng(const std::string& file)
{
    Picture picture;
    if (file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return {};
    std::string zlib;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = Be32(file, at);
        const std::string body = file.substr(at + 4, 4 + length);
        if (SlowCrc(body) != Be32(file, at + 8 + length))
            return {};
        const std::string type = body.substr(0, 4);
        if (type == "IHDR") {
            picture.width = Be32(body, 4);
            picture.height = Be32(body, 8);
            if (body.substr(12, 5) != std::string("\x08\x06\x00\x00\x00", 5))
                return {};
        } else if (type == "IDAT") {
            zlib += body.substr(4);
        } else if (type == "IEND") {
            // The same four bytes end every PNG file.
            if (Be32(file, at + 8) != 0xAE426082u)
                return {};
            break;
        }
        at += 12 + length;
    }
    std::string raw;
    std::size_t at = 2;
    for (bool last = false; !last && at + 5 <= zlib.size();) {
        last = (zlib[at] & 1) != 0;
        const std::size_t size = static_cast<unsigned char>(zlib[at + 1]) | static_cast<unsigned char>(zlib[at + 2]) << 8;
        raw += zlib.substr(at + 5, size);
        at += 5 + size;
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    if (at + 4 > zlib.size() || Be32(zlib, at) != (b << 16 | a) || raw.size() != (picture.width * 4 + 1) * picture.height)
        return {};
    for (std::uint32_t y = 0; y < picture.height; ++y)
        picture.rgba += raw.substr(y * (picture.width * 4 + 1) + 1, picture.width * 4);
    return picture;
}

} // namespace

TEST_F(AuthorCommands, RefusalsSayWhyOnOneLineAndWriteNothing)
{
    WriteFile(dir / "bad-key.pack", R"({ "format": "crystal-link-pack", "version": 1, "seed": 1, "groups": [
      { "name": "G", "levels": [ { "size": [5, 5], "items": 3, "colour": 2 } ] } ] })");
    WriteFile(dir / "many-items.pack", R"({ "format": "crystal-link-pack", "version": 1, "seed": 1, "groups": [
      { "name": "G", "levels": [ { "size": [5, 5], "items": 99 } ] } ] })");
    WriteFile(dir / "no-cover.pack", R"({ "format": "crystal-link-pack", "version": 1, "seed": 1, "maxAttempts": 3,
      "groups": [ { "name": "G", "levels": [ { "size": [5, 5], "items": 4 }, { "size": [9, 9], "items": 1 } ] } ] })");
    WriteFile(dir / "no-line.json", Unsolved(R"({ "item": "Ruby", "a": [0, 0], "b": [1, 0] })"));
    WriteFile(dir / "uncovered.json", Unsolved(R"({ "item": "Ruby", "a": [0, 0], "b": [1, 0], "line": [[0, 0], [1, 0]] })"));
    WriteFile(dir / "unknown-key.json", Unsolved(R"({ "item": "Ruby", "a": [0, 0], "b": [1, 0], "lien": [] })"));
    const std::string cat = At("catalogue.json");
    const std::string out = At("out.json");

    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        // The command line itself.
        {{"frobnicate"}, "frobnicate"},
        {{"new"}, "size is required"},
        {{"new", "5by5"}, "\"5by5\" is not a board size WxH"},
        {{"new", "0x5"}, "0x5 is outside 1x1 to 32x32"},
        {{"new", "5x5", "--holes", "9,9", "-o", out}, "hole [9, 9] is off the 5 x 5 board"},
        {{"new", "5x5", "--holes", "1,1 1,1", "-o", out}, "hole [1, 1] is given twice"},
        {{"new", "5x5", "--holes", "1;1", "-o", out}, "\"1;1\" is not a cell x,y"},
        // Generating.
        {{"generate", "--size", "5x5", "-o", out}, "give --items N or --item-names"},
        {{"generate", "--size", "5x5", "--items", "99", "-o", out}, "--items 99 is outside 1 to 17"},
        {{"generate", "--size", "5x5", "--items", "0", "-o", out}, "--items 0 is outside 1 to 17"},
        {{"generate", "--size", "5x5", "--item-names", "Ruby,Nope", "-o", out}, "unknown item \"Nope\""},
        {{"generate", "--size", "5x5", "--item-names", "Ruby,Ruby", "-o", out}, "\"Ruby\" is named twice"},
        {{"generate", "--size", "5x5", "--items", "3", "--item-names", "Ruby", "-o", out}, "excludes"},
        {{"generate", "--size", "9x9", "--items", "1", "--seed", "1", "--max-attempts", "5", "-o", out},
         "no cover of a 9 x 9 board with 1 pair placed in 400 tries of at most 5 attempts (level 1, --seed 1); more --items"},
        {{"generate", "--size", "9x9", "--items", "1", "--seed", "1", "--max-attempts", "5", "--allow-ambiguous", "-o", out},
         "no cover of a 9 x 9 board with 1 item in 5 attempts (level 1, --seed 1); more items"},
        {{"generate", "--size", "9x9", "--items", "8", "--seed", "4", "--max-tries", "3", "-o", out},
         "no level with one solution and 8 pairs on a 9 x 9 board in 3 tries (level 1, --seed 4); more --items"},
        {{"generate", "--size", "5x5", "--items", "4", "--placed", "5", "-o", out}, "--placed 5 is more than --items 4"},
        {{"generate", "--size", "5x5", "--items", "4", "--count", "0", "-o", out}, "--count"},
        // Editing: each would be refused silently by the level, or leave a file the game cannot load.
        {{"edit", cat, "--level", "1", "remove-column"}, "level 1 (group 0 \"Fixture\", index 0): remove-column: refused: [4, 0] on the rightmost column holds a token of Ruby"},
        {{"edit", cat, "--level", "1", "remove-row"}, "remove-row: refused: [0, 4] on the top row holds a token of Amethyst"},
        {{"edit", cat, "--level", "2", "remove-column"}, "remove-column: refused: the line of Ruby passes [4, 0] on the rightmost column"},
        {{"edit", cat, "--level", "3", "remove-column"}, "remove-column: refused: the board is only 4 columns wide"},
        {{"edit", cat, "--level", "3", "remove-row"}, "remove-row: refused: the board is only 4 rows high"},
        {{"edit", cat, "--level", "9", "clear-pairs"}, "there is no level 9 (levels are 1 to 3)"},
        {{"edit", cat, "--level", "1", "clear-pairs"}, "the edits leave no pair"},
        {{"edit", cat, "--level", "3", "remove-pair", "Ruby"}, "the edits leave no pair"},
        {{"edit", cat, "--level", "3", "remove-pair", "Topaz"}, "remove-pair: the level has no pair of \"Topaz\""},
        {{"edit", cat, "--level", "1", "add-pair", "Ruby", "1,1", "2,2"}, "add-pair: the level has a pair of Ruby already"},
        {{"edit", cat, "--level", "1", "add-pair", "Nope", "1,1", "2,2"}, "add-pair: unknown item \"Nope\""},
        {{"edit", cat, "--level", "2", "add-pair", "Topaz", "1,1", "3,3"}, "add-pair: token A [1, 1] is on the line of Ruby"},
        {{"edit", cat, "--level", "3", "clear-pairs", "add-pair", "Ruby", "0,0", "9,9"}, "add-pair: token B [9, 9] is off the 4 x 4 board"},
        {{"edit", cat, "--level", "3", "clear-pairs", "add-pair", "Ruby", "0,0", "0,0"}, "add-pair: both tokens are on [0, 0]"},
        {{"edit", cat, "--level", "3", "clear-pairs", "add-pair", "Ruby", "0,0", "1,1", "0,0 1,1"}, "line cell [1, 1] is not next to [0, 0]"},
        {{"edit", cat, "--level", "3", "clear-pairs", "add-pair", "Ruby", "0,0", "1,0", "0,0 0,1 1,1"}, "the line must run from A [0, 0] to B [1, 0]"},
        {{"edit", cat, "--level", "3", "clear-pairs", "add-pair", "Ruby"}, "add-pair: cell A is missing"},
        {{"edit", cat, "--level", "3", "add-column", "frobnicate"}, "unknown edit \"frobnicate\""},
        {{"edit", cat, "add-row"}, "--level is required"},
        {{"edit", At("missing.json"), "--level", "1", "add-row"}, "missing.json: cannot read"},
        // Packs and checks.
        {{"pack", "build", At("bad-key.pack"), "-o", out}, "groups[0].levels[0].colour: unknown key"},
        {{"pack", "build", At("many-items.pack"), "-o", out}, "groups[0].levels[0].items: 99 is outside 1 to 17"},
        {{"pack", "build", At("no-cover.pack"), "-o", out}, "group G, recipe 2 (9 x 9, 1 pair, 1 placed): no cover of a 9 x 9 board"},
        {{"pack", "build", At("pack.json")}, "--output is required"},
        {{"check", At("no-line.json")}, "level 1 (group 0 \"G\", index 0): pairs[0] (Ruby): no stored line"},
        {{"check", At("uncovered.json")}, "level 1 (group 0 \"G\", index 0): cell [0, 1] is on no line"},
        {{"check", At("unknown-key.json")}, "pairs[0].lien: unknown key"},
        {{"show", cat, "--level", "0"}, "there is no level 0 (levels are 1 to 3)"},
        {{"render", cat, "--level", "4", "-o", At("out.png")}, "there is no level 4"},
        {{"render", cat, "--level", "1", "-o", At("no-such-folder/out.png")}, "cannot write"},
        {{"--item-file", At("missing-items.json"), "items"}, "missing-items.json: cannot read"},
    };
    const std::string catalogueBefore = ReadFile(cat);
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += " " + a;
        SCOPED_TRACE(shown);
        const AuthorRun run = dir.Run(c.args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(run.errLines(), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.rfind("crystal-author: ", 0), 0u) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out));
        EXPECT_FALSE(std::filesystem::exists(At("out.png")));
        EXPECT_EQ(ReadFile(cat), catalogueBefore);
    }
}

TEST_F(AuthorCommands, EveryCommandHasHelp)
{
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"new", "--help"}, {"generate", "--help"}, {"edit", "--help"}, {"pack", "build", "--help"},
             {"check", "--help"}, {"show", "--help"}, {"render", "--help"}, {"items", "--help"}}) {
        const AuthorRun run = dir.Run(args);
        EXPECT_EQ(run.exitCode, 0) << args[0];
        EXPECT_NE(run.out.find("Usage"), std::string::npos) << args[0];
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
    EXPECT_NE(dir.Run({"edit", "--help"}).out.find("remove-column"), std::string::npos);
    EXPECT_NE(dir.Run({"pack", "build", "--help"}).out.find("\"count\""), std::string::npos);
}

TEST_F(AuthorCommands, NewGivesAnEmptyLevelWithItsHoles)
{
    const AuthorRun run = dir.Run({"new", "6x7", "--holes", "0,0 5,6"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string flat = run.out;
    std::erase_if(flat, [](unsigned char c) { return std::isspace(c) != 0; });
    EXPECT_EQ(flat, R"({"size":[6,7],"unlocked":false,"levelType":"GetAllCrystal","holes":[[0,0],[5,6]],"pairs":[]})");

    ASSERT_EQ(dir.Run({"new", "6x7", "-o", At("new.json")}).exitCode, 0);
    EXPECT_NE(ReadFile(dir / "new.json").find("\"size\": [6, 7]"), std::string::npos);
}

TEST_F(AuthorCommands, GenerateMakesCoveredLevelsOnePerSeed)
{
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

    const AuthorRun check = dir.Run({"check", At("a.json")});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_NE(check.out.find("3 levels in 1 group, each solved by its stored lines, and by nothing else"), std::string::npos);
    // The placer alone makes drafts: covered, not always unique.
    const AuthorRun drafts = dir.Run({"generate", "--size", "7x6", "--items", "5", "--seed", "42", "--count", "3", "--allow-ambiguous",
                                      "-o", At("d.json")});
    ASSERT_EQ(drafts.exitCode, 0) << drafts.err;
    EXPECT_NE(drafts.out.find("3 levels of 7 x 6 covered with 5 items (--seed 42)"), std::string::npos) << drafts.out;
    EXPECT_EQ(dir.Run({"check", At("d.json"), "--allow-ambiguous"}).exitCode, 0);
    EXPECT_NE(made.find("\"name\": \"Trial\""), std::string::npos);

    const AuthorRun named = dir.Run({"generate", "--size", "5x5", "--item-names", "Rose Quartz,Onyx,Ruby,Jade", "--seed", "1", "-o", At("c.json")});
    ASSERT_EQ(named.exitCode, 0) << named.err;
    const std::string show = dir.Run({"show", At("c.json"), "--level", "1"}).out;
    for (const char* name : {"Rose Quartz", "Onyx", "Ruby", "Jade"})
        EXPECT_NE(show.find(name), std::string::npos) << name;
}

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
    EXPECT_EQ(dir.Run({"check", cat, "--allow-ambiguous"}).exitCode, 0);
    const AuthorRun show = dir.Run({"show", cat, "--level", "3"});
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
    const AuthorRun check = dir.Run({"check", cat});
    EXPECT_NE(check.exitCode, 0);
    EXPECT_NE(check.err.find("level 3 (group 0 \"Fixture\", index 2): cell [4, 0] is on no line"), std::string::npos) << check.err;

    // And it shrinks back.
    ASSERT_EQ(dir.Run({"edit", cat, "--level", "3", "remove-column"}).exitCode, 0);
    EXPECT_EQ(dir.Run({"check", cat, "--allow-ambiguous"}).exitCode, 0);
}

TEST_F(AuthorCommands, ShowDrawsHolesTokensAndLines)
{
    WriteFile(dir / "ring.json", R"({ "format": "crystal-link-catalogue", "version": 1, "groups": [ { "name": "Ring", "levels": [
      { "size": [3, 3], "unlocked": true, "levelType": "GetAllCrystal", "holes": [[1, 1]], "pairs": [
        { "item": "Ruby", "a": [0, 0], "b": [1, 0], "line": [[0, 0], [0, 1], [0, 2], [1, 2], [2, 2], [2, 1], [2, 0], [1, 0]] } ] } ] } ] })");
    const AuthorRun run = dir.Run({"show", At("ring.json"), "--level", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, At("ring.json") + ": level 1 (group 0 \"Ring\", index 0): 3 x 3, 1 pair, 1 hole, open from the start\n"
                                         "2  a a a\n"
                                         "1  a # a\n"
                                         "0  A A a\n"
                                         "   0 1 2\n"
                                         "  A  Ruby  [0, 0] to [1, 0], line of 8 cells\n");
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
    ASSERT_EQ(puzzle.width, 120u) << "5 cells of 20 pixels and half a cell around";
    ASSERT_EQ(puzzle.height, 120u);
    ASSERT_EQ(lines.width, 120u);
    // The centre of cell (x, y): row 0 of the board is at the bottom of the picture.
    const auto centre = [](int x, int y) { return std::pair<std::uint32_t, std::uint32_t>(10 + x * 20 + 10, 10 + (4 - y) * 20 + 10); };
    const auto near = [](const char* pixel, int r, int g, int b) {
        return std::abs(static_cast<unsigned char>(pixel[0]) - r) <= 3 && std::abs(static_cast<unsigned char>(pixel[1]) - g) <= 3 &&
               std::abs(static_cast<unsigned char>(pixel[2]) - b) <= 3 && static_cast<unsigned char>(pixel[3]) == 255;
    };
    // Ruby is [0.9, 0.1, 0.15] in the shipped item catalogue.
    for (const Picture* picture : {&puzzle, &lines}) {
        const auto [tx, ty] = centre(2, 0);
        EXPECT_TRUE(near(picture->Pixel(tx, ty), 230, 26, 38)) << "the token on [2, 0]";
    }
    const auto [cx, cy] = centre(3, 3);
    EXPECT_TRUE(near(lines.Pixel(cx, cy), 230, 26, 38)) << "the line through [3, 3]";
    EXPECT_FALSE(near(puzzle.Pixel(cx, cy), 230, 26, 38)) << "no line without --solution";
    EXPECT_TRUE(near(puzzle.Pixel(cx, cy), 184, 230, 255)) << "the crystal on [3, 3]";
}

TEST_F(AuthorCommands, PackBuildGivesTheSameCatalogueOnAnyNumberOfThreads)
{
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
    for (std::size_t at = 0; (at = built.find("\"unlocked\": true", at)) != std::string::npos; ++at)
        ++open;
    EXPECT_EQ(open, 1u);
    EXPECT_LT(built.find("\"unlocked\": true"), built.find("\"unlocked\": false"));
    ASSERT_EQ(dir.Run({"pack", "build", At("pack.json"), "-o", At("other.json"), "--seed", "78"}).exitCode, 0);
    EXPECT_NE(ReadFile(dir / "other.json"), built);
}

TEST_F(AuthorCommands, ItemsListsTheCatalogueWithColours)
{
    const AuthorRun run = dir.Run({"items"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 17);
    EXPECT_NE(run.out.find("Ruby         #E61A26FF  [0.9, 0.1, 0.15, 1]  icon ruby\n"), std::string::npos) << run.out;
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
    const std::string none = level(R"({ "item": "Ruby", "a": [0, 0], "b": [1, 0] }, { "item": "Jade", "a": [1, 1], "b": [2, 2] })");
    const auto catalogue = [](const std::vector<std::string>& levels) {
        std::string list;
        for (const std::string& l : levels)
            list += (list.empty() ? "" : ", ") + l;
        return R"({ "format": "crystal-link-catalogue", "version": 1, "groups": [ { "name": "G", "levels": [ )" + list + " ] } ] }";
    };
    WriteFile(dir / "ambiguous.json", catalogue({ambiguous}));
    const AuthorRun refused = dir.Run({"check", At("ambiguous.json")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.errLines(), 1) << refused.err;
    EXPECT_NE(refused.err.find("level 1 (group 0 \"G\", index 0): several solutions; two of them differ at cell ["), std::string::npos)
        << refused.err;
    EXPECT_EQ(dir.Run({"check", At("ambiguous.json"), "--allow-ambiguous"}).exitCode, 0);

    WriteFile(dir / "three.json", catalogue({unique, ambiguous, none}));
    const AuthorRun solved = dir.Run({"solve", At("three.json"), "--level", "1"});
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    EXPECT_NE(solved.out.find("one solution; its lines are written"), std::string::npos) << solved.out;
    EXPECT_NE(dir.Run({"show", At("three.json"), "--level", "1"}).out.find("2  b b b\n1  B B b\n0  A a A\n"), std::string::npos);
    EXPECT_NE(dir.Run({"solve", At("three.json"), "--level", "1"}).out.find("the stored lines are that solution"), std::string::npos);
    const std::string before = ReadFile(dir / "three.json");
    EXPECT_NE(dir.Run({"solve", At("three.json"), "--level", "2"}).err.find("several solutions"), std::string::npos);
    EXPECT_NE(dir.Run({"solve", At("three.json"), "--level", "3"}).err.find("no solution"), std::string::npos);
    EXPECT_EQ(ReadFile(dir / "three.json"), before);

    // Every faulty level gets its own line.
    const AuthorRun all = dir.Run({"check", At("three.json")});
    EXPECT_EQ(all.errLines(), 2) << all.err;

    const AuthorRun rated = dir.Run({"rate", At("three.json")});
    ASSERT_EQ(rated.exitCode, 0) << rated.err;
    EXPECT_NE(rated.out.find("level 1 (group 0 \"G\", index 0): 3 x 3, 2 pairs, 1 solution, rating 0 (simple deductions decide it"),
              std::string::npos)
        << rated.out;
    EXPECT_NE(rated.out.find("level 2 (group 0 \"G\", index 1): 3 x 3, 1 pair, 2 solutions"), std::string::npos) << rated.out;
    EXPECT_NE(rated.out.find("level 3 (group 0 \"G\", index 2): 3 x 3, 2 pairs, 0 solutions"), std::string::npos) << rated.out;
}
