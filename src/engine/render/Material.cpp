/*
 * Finds and sets a material's named colours and numbers, and builds a material from a JSON file.
 * Colour reads and writes search one list by exact name, and loading goes through the same
 * setters, so a name occurs in that list at most once.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {

// The pointer leads into colors_ itself: adding a colour can move the list's storage, so use the
// result before the next SetColor.
const Color* Material::FindColor(std::string_view name) const
{
    for (const auto& [key, color] : colors_)
        if (key == name)
            return &color;
    return nullptr;
}

Color Material::GetColor(std::string_view name) const
{
    const Color* color = FindColor(name);
    return color ? *color : Color::white();
}

void Material::SetColor(std::string_view name, Color c)
{
    for (auto& [key, color] : colors_)
        if (key == name) {
            color = c;
            return;
        }
    colors_.emplace_back(std::string(name), c);
}

float Material::GetFloat(const std::string& name, float fallback) const
{
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

std::span<const std::string_view> Material::resourceExtensions()
{
    static constexpr std::string_view kExtensions[] = {".json"};
    return kExtensions;
}

std::shared_ptr<Material> Material::LoadResource(const std::filesystem::path& file)
{
    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, an unopened, empty or malformed file parses to a discarded value, which
    // is no object, so all of these return null here.
    if (!doc.is_object())
        return nullptr;
    auto material = std::make_shared<Material>(doc.value("shader", std::string("Sprite")));
    material->set_name(file.stem().string());
    if (auto colors = doc.find("colors"); colors != doc.end() && colors->is_object())
        for (const auto& [name, value] : colors->items()) {
            // One bad entry rejects the whole file, whereas a missing "colors" section is just
            // skipped. Whole numbers pass too: [1, 0, 0, 1] becomes opaque red.
            if (!value.is_array() || value.size() != 4)
                return nullptr;
            for (const auto& channel : value)
                if (!channel.is_number())
                    return nullptr;
            material->SetColor(name, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                      value[3].get<float>()});
        }
    if (auto floats = doc.find("floats"); floats != doc.end() && floats->is_object())
        for (const auto& [name, value] : floats->items()) {
            if (!value.is_number())
                return nullptr;
            material->SetFloat(name, value.get<float>());
        }
    return material;
}

} // namespace engine
