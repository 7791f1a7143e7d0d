// Materials: a shader name and named colour properties ("_Color", "_EmissionColor"), a main
// texture with an offset. Shared between renderers; loaded from small JSON files.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Texture;

class Material {
public:
    Material() = default;
    explicit Material(std::string shader) : shader_(std::move(shader)) {}

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // The drawing style: "Sprite" (tinted image), "Gray" (image in gray tones), "Unlit", "Line",
    // "Additive" (adds light), "Vignette" (a full-screen pass darkening the edges)...
    const std::string& shader() const { return shader_; }

    // The "_Color" property.
    Color color() const { return GetColor("_Color"); }
    void set_color(Color c) { SetColor("_Color", c); }
    bool HasProperty(std::string_view name) const { return FindColor(name) != nullptr; }
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color c);

    std::shared_ptr<Texture> mainTexture() const { return mainTexture_; }
    void set_mainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); }
    Vector2 mainTextureOffset() const { return mainTextureOffset_; }
    void set_mainTextureOffset(Vector2 o) { mainTextureOffset_ = o; }
    Vector2 mainTextureScale() const { return mainTextureScale_; }
    void set_mainTextureScale(Vector2 s) { mainTextureScale_ = s; }

    // Named numbers ("_Intensity" of a vignette); `fallback` when absent.
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }

    // Resource loading: {"shader": "Gray", "colors": {"_Color": [r, g, b, a]}, "floats": {"_Intensity": 0.5}}.
    static std::span<const std::string_view> resourceExtensions();
    static std::shared_ptr<Material> LoadResource(const std::filesystem::path& file);

private:
    const Color* FindColor(std::string_view name) const;

    std::string name_;
    std::string shader_ = "Sprite";
    // A material has a few colours: a list walked by name is the quickest to search, and
    // setting a colour that exists allocates nothing.
    std::vector<std::pair<std::string, Color>> colors_;
    std::shared_ptr<Texture> mainTexture_;
    Vector2 mainTextureOffset_;
    Vector2 mainTextureScale_{1, 1};
    std::map<std::string, float> floats_;
};

} // namespace engine
