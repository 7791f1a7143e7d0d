/*
 * Turns JSON text into a list of shared, read-only items and back, and looks items up by name.
 * Parse checks the document from the outside in, then its entries in order, and throws at the
 * first fault, so a caller gets a complete catalogue or none. Names stay unique with case aside,
 * in Parse and in Add alike, and the lookups lean on that.
 */
#include "progress/ItemCatalogue.h"

#include <vector>

#include "progress/JsonFile.h"
#include "progress/NameMatch.h"

namespace {

using json = nlohmann::json;

std::string Index(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Whole numbers pass as well as fractions, so 1 and 1.0 give the same channel. The fault names the
// colour field, not which of the four channels is wrong.
float Channel(const json& value, const std::string& prefix, const std::string& field)
{
    if (!value.is_number())
        JsonFile::Fail(prefix, field, "must be [r, g, b, a] with each from 0 to 1");
    const double c = value.get<double>();
    // Both ends are allowed. The range is negated as a whole so that a NaN, for which both
    // comparisons are false, would be refused too.
    if (!(c >= 0.0 && c <= 1.0))
        JsonFile::Fail(prefix, field, value.dump() + " is outside 0 to 1");
    return static_cast<float>(c);
}

} // namespace

ItemCatalogue ItemCatalogue::Load(const std::string& path) { return Parse(JsonFile::ReadText(path), path); }

ItemCatalogue ItemCatalogue::Parse(const std::string& text, const std::string& name)
{
    const json root = JsonFile::Parse(text, name);
    const std::string prefix = name + ": ";
    if (!root.is_object())
        throw Error(prefix + "must be a JSON object");
    JsonFile::RefuseUnknownKeys(root, {"items"}, prefix, "");
    const json& list = JsonFile::Required(root, "items", prefix, "");
    if (!list.is_array())
        JsonFile::Fail(prefix, "items", "must be an array");
    if (list.empty())
        JsonFile::Fail(prefix, "items", "the catalogue has no item");

    ItemCatalogue catalogue;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string field = Index("items", i);
        if (!entry.is_object())
            JsonFile::Fail(prefix, field, "must be an object");
        JsonFile::RefuseUnknownKeys(entry, {"name", "color", "icon"}, prefix, field + ".");

        Item item;
        item.itemName = JsonFile::Text(JsonFile::Required(entry, "name", prefix, field + "."), prefix, field + ".name");
        if (item.itemName.empty())
            JsonFile::Fail(prefix, field + ".name", "must not be empty");
        // An entry is either appended or throws, so _items[k] came from list[k] and k can name the
        // earlier holder in the message.
        for (std::size_t k = 0; k < i; ++k) {
            // Authors type names in any case, so two names may not differ in case alone.
            if (NameMatch::Same(catalogue._items[k]->itemName, item.itemName))
                JsonFile::Fail(prefix, field + ".name", "\"" + item.itemName + "\" is used by " + Index("items", k) + " too");
        }

        const json& color = JsonFile::Required(entry, "color", prefix, field + ".");
        if (!color.is_array() || color.size() != 4)
            JsonFile::Fail(prefix, field + ".color", "must be [r, g, b, a] with each from 0 to 1");
        const std::string colorField = field + ".color";
        item.itemColor = engine::Color(Channel(color[0], prefix, colorField), Channel(color[1], prefix, colorField),
                                       Channel(color[2], prefix, colorField), Channel(color[3], prefix, colorField));

        item.itemIcon = JsonFile::Text(JsonFile::Required(entry, "icon", prefix, field + "."), prefix, field + ".icon");
        // Items are shared as const, so a pointer handed out cannot be used to rename one.
        // LevelReader compares these pointers to tell whether two pairs use one item.
        catalogue._items.push_back(std::make_shared<const Item>(std::move(item)));
    }
    return catalogue;
}

std::string ItemCatalogue::Write() const
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ItemPtr& item : _items) {
        const engine::Color& c = item->itemColor;
        nlohmann::ordered_json entry;
        entry["name"] = item->itemName;
        // The braces make an array of four numbers. JsonFile::Write shortens them, so a channel of
        // 0.3f comes out as 0.3.
        entry["color"] = {c.r, c.g, c.b, c.a};
        entry["icon"] = item->itemIcon;
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["items"] = std::move(list);
    return JsonFile::Write(root);
}

void ItemCatalogue::WriteFile(const std::string& path) const { JsonFile::WriteText(path, Write()); }

ItemPtr ItemCatalogue::FindIgnoringCase(const std::string& name) const
{
    // Names differ by more than case, so the first match is the only one.
    for (const ItemPtr& item : _items) {
        if (NameMatch::Same(item->itemName, name))
            return item;
    }
    return nullptr;
}

std::string ItemCatalogue::UnknownItem(const std::string& name) const
{
    std::vector<std::string> names;
    for (const ItemPtr& item : _items)
        names.push_back(item->itemName);
    // An empty result means there is no name to suggest, and the hint in brackets is left out.
    const std::string nearest = NameMatch::Nearest(name, names);
    return "unknown item \"" + name + "\"" + (nearest.empty() ? "" : " (the nearest name is \"" + nearest + "\")");
}

// Case counts here. Level files are read through this lookup, so "ruby" does not find "Ruby"
// there.
ItemPtr ItemCatalogue::Find(const std::string& name) const
{
    for (const ItemPtr& item : _items) {
        if (item->itemName == name)
            return item;
    }
    return nullptr;
}

bool ItemCatalogue::Add(const Item& item)
{
    if (item.itemName.empty() || FindIgnoringCase(item.itemName))
        return false;
    _items.push_back(std::make_shared<const Item>(item));
    return true;
}
