/*
 * Reads a pack description strictly and unrolls it into single levels. Load fetches the text and
 * Parse checks it from the root down through groups to level kinds, stopping at the first fault,
 * so a pack that is returned has passed every check here. Levels then relies on those checks,
 * dividing by a count that must be at least 1. A pack filled in by hand has to keep the same
 * ranges.
 */
#include "generator/LevelPack.h"

#include "progress/JsonFile.h"
#include "progress/LevelCatalogueFile.h"

namespace {

using json = nlohmann::json;

// Builds the field paths for error messages step by step: "groups" and 1 give "groups[1]", which
// later grows into "groups[1].levels[0].size".
std::string Index(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

// Both bounds are allowed values. The value must first be a whole number, so a wrong type is
// reported as such and not as out of range.
int Bounded(const json& value, const std::string& prefix, const std::string& field, int least, int most)
{
    const int n = JsonFile::WholeNumber(value, prefix, field);
    if (n < least || n > most)
        JsonFile::Fail(prefix, field, std::to_string(n) + " is outside " + std::to_string(least) + " to " + std::to_string(most));
    return n;
}

} // namespace

// The path also serves as the name that begins each error message.
LevelPack LevelPack::Load(const std::string& path, int itemLimit) { return Parse(JsonFile::ReadText(path), path, itemLimit); }

LevelPack LevelPack::Parse(const std::string& text, const std::string& name, int itemLimit)
{
    const json root = JsonFile::Parse(text, name);
    const std::string prefix = name + ": ";
    if (!root.is_object())
        throw Error(prefix + "must be a JSON object");
    // Refusing unknown keys matters most for the optional ones: a misspelt "maxTries" would
    // otherwise quietly leave the default in force.
    JsonFile::RefuseUnknownKeys(root, {"format", "version", "seed", "maxTries", "groups"}, prefix, "");
    if (JsonFile::Text(JsonFile::Required(root, "format", prefix, ""), prefix, "format") != kFormat)
        JsonFile::Fail(prefix, "format", std::string("must be \"") + kFormat + "\"");
    // Checked before the groups, so a pack of another version is refused for its version and not
    // for some field inside its groups.
    const int version = JsonFile::WholeNumber(JsonFile::Required(root, "version", prefix, ""), prefix, "version");
    if (version != kVersion)
        JsonFile::Fail(prefix, "version", std::to_string(version) + " is not supported (only " + std::to_string(kVersion) + ")");

    LevelPack pack;
    if (const auto seed = root.find("seed"); seed != root.end()) {
        // The JSON library keeps whole numbers from 0 up as unsigned, so negative numbers,
        // fractions and numbers too large for 64 bits all fail this test.
        if (!seed->is_number_unsigned())
            JsonFile::Fail(prefix, "seed", "must be a whole number from 0 to 18446744073709551615");
        pack.seed = seed->get<std::uint64_t>();
        // Tells a seed of 0 in the file from no seed at all, as both leave `seed` at 0.
        pack.hasSeed = true;
    }
    if (const auto bound = root.find("maxTries"); bound != root.end())
        pack.maxTries = Bounded(*bound, prefix, "maxTries", 1, 1000000);

    const json& groups = JsonFile::Required(root, "groups", prefix, "");
    if (!groups.is_array() || groups.empty())
        JsonFile::Fail(prefix, "groups", "must be a list of at least one group");
    // The side limit is the catalogue file's own, since the pack's levels end up in a catalogue.
    const int side = LevelCatalogueFile::kMaxSide;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::string field = Index("groups", g);
        const json& entry = groups[g];
        if (!entry.is_object())
            JsonFile::Fail(prefix, field, "must be an object");
        JsonFile::RefuseUnknownKeys(entry, {"name", "levels"}, prefix, field + ".");
        Group group;
        group.name = JsonFile::Text(JsonFile::Required(entry, "name", prefix, field + "."), prefix, field + ".name");
        if (group.name.empty())
            JsonFile::Fail(prefix, field + ".name", "must not be empty");
        const json& levels = JsonFile::Required(entry, "levels", prefix, field + ".");
        if (!levels.is_array() || levels.empty())
            JsonFile::Fail(prefix, field + ".levels", "must be a list of at least one level");
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const std::string at = Index(field + ".levels", k);
            const json& level = levels[k];
            if (!level.is_object())
                JsonFile::Fail(prefix, at, "must be an object");
            JsonFile::RefuseUnknownKeys(level, {"size", "pairs", "rating", "count"}, prefix, at + ".");
            const json& size = JsonFile::Required(level, "size", prefix, at + ".");
            if (!size.is_array() || size.size() != 2)
                JsonFile::Fail(prefix, at + ".size", "must be [width, height]");
            LevelKind kind;
            kind.width = Bounded(size[0], prefix, at + ".size", 1, side);
            kind.height = Bounded(size[1], prefix, at + ".size", 1, side);
            // Bounded by the items alone; whether the board has room for that many pairs is not
            // checked here.
            kind.pairs = Bounded(JsonFile::Required(level, "pairs", prefix, at + "."), prefix, at + ".pairs", 1, itemLimit);
            if (const auto rating = level.find("rating"); rating != level.end()) {
                if (!rating->is_array() || rating->size() != 2)
                    JsonFile::Fail(prefix, at + ".rating", "must be [least, most]");
                kind.leastRating = Bounded((*rating)[0], prefix, at + ".rating", 0, 999);
                // The least rating just read is the lower bound here, so the order of these two
                // lines matters. [3, 2] is refused as "2 is outside 3 to 999", and the span in
                // Levels is at least 1.
                kind.mostRating = Bounded((*rating)[1], prefix, at + ".rating", kind.leastRating, 999);
            }
            if (const auto count = level.find("count"); count != level.end())
                kind.count = Bounded(*count, prefix, at + ".count", 1, 10000);
            group.levels.push_back(kind);
        }
        pack.groups.push_back(std::move(group));
    }
    return pack;
}

// The order of the result is the play order, and a level's number is its place in it. Inserting a
// kind or changing a count therefore renumbers every level after it, and the seeds made from those
// numbers change too.
std::vector<LevelPack::Entry> LevelPack::Levels() const
{
    std::vector<Entry> levels;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t k = 0; k < groups[g].levels.size(); ++k) {
            const LevelKind& kind = groups[g].levels[k];
            for (int i = 0; i < kind.count; ++i) {
                Entry entry;
                entry.group = static_cast<int>(g);
                entry.kind = static_cast<int>(k);
                entry.recipe.width = kind.width;
                entry.recipe.height = kind.height;
                entry.recipe.itemCount = kind.pairs;
                // Evenly from least to most, in order.
                const int span = kind.mostRating - kind.leastRating + 1;
                // Multiplying before dividing spreads the levels evenly: [1, 3] over 22 levels
                // gives 8 of rating 1, then 7 of 2 and 7 of 3. With fewer levels than ratings some
                // are skipped: over 2 levels it gives 1 and 2, and a single level gets the least.
                // At the largest values Parse allows, the product stays near ten million, well
                // within an int.
                entry.rating = kind.leastRating + i * span / kind.count;
                levels.push_back(std::move(entry));
            }
        }
    }
    return levels;
}
