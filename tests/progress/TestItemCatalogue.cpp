// The item catalogue file: reading, refusals, and writing back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "progress/ItemCatalogue.h"
#include "ReadAll.h"

namespace {

// Reads item catalogues from a file and from literal text, and checks the items found, the exact
// wording of each refusal and the text written back. Load takes a path, while Parse takes the text
// itself and a name that opens its error messages. Refusal turns a thrown CatalogueError into a
// string, which lets a table pair each faulty text with its message.
const std::string kData = CRYSTAL_TEST_DATA "/catalogue/";

// Returns the message of the CatalogueError that Parse throws, or a marker that no expected
// message equals, so a text that loads by mistake fails the comparison. An exception of another
// type passes through to the test.
std::string Refusal(const std::string& text)
{
    try {
        ItemCatalogue::Parse(text, "items.json");
    } catch (const CatalogueError& error) {
        return error.what();
    }
    return "<loaded>";
}

} // namespace

TEST(ItemCatalogue, ReadsNamesColoursAndIcons)
{
    const ItemCatalogue items = ItemCatalogue::Load(kData + "items.json");
    ASSERT_EQ(items.itemCount(), 3);
    const ItemPtr emerald = items.Find("Emerald");
    ASSERT_TRUE(emerald);
    EXPECT_EQ(emerald->itemColor, engine::Color(0.05f, 0.7f, 0.25f, 0.5f));
    EXPECT_EQ(emerald->GetUIShowTexture(), "");
    EXPECT_EQ(items.Find("Ruby")->itemIcon, "ruby");
    // Lookup respects case, although reading a file refuses Ruby and RUBY together as one name
    // used twice.
    EXPECT_EQ(items.Find("ruby"), nullptr);
    // Text that is parsed and written again must not change. The next check asks more: items.json
    // must already be in the writer's exact layout.
    EXPECT_EQ(ItemCatalogue::Parse(items.Write(), "again").Write(), items.Write());
    EXPECT_EQ(items.Write(), ReadAll(kData + "items.json"));
}

TEST(ItemCatalogue, AddRefusesTakenAndEmptyNames)
{
    ItemCatalogue items;
    EXPECT_TRUE(items.Add(Item("Ruby", "ruby", engine::Color(1, 0, 0))));
    EXPECT_FALSE(items.Add(Item("Ruby", "other", engine::Color(0, 1, 0))));
    EXPECT_FALSE(items.Add(Item("", "none", engine::Color(0, 1, 0))));
    EXPECT_EQ(items.itemCount(), 1);
    // The refused second Ruby has not replaced the icon of the first.
    EXPECT_EQ(items.Find("Ruby")->itemIcon, "ruby");
}

TEST(ItemCatalogue, Refusals)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // Whole messages are compared: file name, path to the field with indices from 0, and reason.
    // The range holds for alpha as for the other channels, so 1.5 fails in red and -0.1 in alpha.
    // A list of the wrong length, or with a string in it, gets the message about the form instead.
    const Case cases[] = {
        {"[]", "items.json: must be a JSON object"},
        {"{}", "items.json: items: missing"},
        {R"({"items": [], "version": 1})", "items.json: version: unknown key"},
        {R"({"items": {}})", "items.json: items: must be an array"},
        {R"({"items": []})", "items.json: items: the catalogue has no item"},
        {R"({"items": ["Ruby"]})", "items.json: items[0]: must be an object"},
        {R"({"items": [{"name": "Ruby", "colour": [1, 0, 0, 1], "icon": "ruby"}]})",
         "items.json: items[0].colour: unknown key"},
        {R"({"items": [{"color": [1, 0, 0, 1], "icon": "ruby"}]})", "items.json: items[0].name: missing"},
        {R"({"items": [{"name": "", "color": [1, 0, 0, 1], "icon": "ruby"}]})",
         "items.json: items[0].name: must not be empty"},
        {R"({"items": [{"name": "Ruby", "color": [1, 0, 0, 1], "icon": "ruby"},
                       {"name": "Ruby", "color": [0, 1, 0, 1], "icon": "ruby2"}]})",
         R"(items.json: items[1].name: "Ruby" is used by items[0] too)"},
        {R"({"items": [{"name": "Ruby", "color": [1, 0, 0, 1], "icon": "ruby"},
                       {"name": "RUBY", "color": [0, 1, 0, 1], "icon": "ruby2"}]})",
         R"(items.json: items[1].name: "RUBY" is used by items[0] too)"},
        {R"({"items": [{"name": "Ruby", "icon": "ruby"}]})", "items.json: items[0].color: missing"},
        {R"({"items": [{"name": "Ruby", "color": [1, 0, 0], "icon": "ruby"}]})",
         "items.json: items[0].color: must be [r, g, b, a] with each from 0 to 1"},
        {R"({"items": [{"name": "Ruby", "color": [1, 0, "0", 1], "icon": "ruby"}]})",
         "items.json: items[0].color: must be [r, g, b, a] with each from 0 to 1"},
        {R"({"items": [{"name": "Ruby", "color": [1.5, 0, 0, 1], "icon": "ruby"}]})",
         "items.json: items[0].color: 1.5 is outside 0 to 1"},
        {R"({"items": [{"name": "Ruby", "color": [1, 0, 0, -0.1], "icon": "ruby"}]})",
         "items.json: items[0].color: -0.1 is outside 0 to 1"},
        {R"({"items": [{"name": "Ruby", "color": [1, 0, 0, 1], "icon": 3}]})",
         "items.json: items[0].icon: must be a string"},
        {R"({"items": [{"name": "Ruby", "color": [1, 0, 0, 1]}]})", "items.json: items[0].icon: missing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.text), c.message) << c.text;
}
