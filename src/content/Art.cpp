// The game's pictures by name: the table of what each is drawn by and how it is placed, and the
// cache of the sprites drawn.
#include "content/Art.h"

#include "content/ArtKit.h"
#include "content/ArtPictures.h"

#include <array>
#include <map>
#include <string>

namespace {

using artkit::Compositor;
using artkit::V;
using namespace pictures;

struct Entry {
    std::string_view name;
    // Takes no arguments and runs only when Get misses its cache, so listing a picture costs no
    // drawing.
    Compositor (*draw)();
    float pixelsPerUnit;
    // In fractions of the picture, from 0 to 1 on both axes: {0.5, 0.5} is the middle, and the
    // connector's {0, 0.5} the middle of its left edge, so it stretches and turns about that end.
    V pivot;
};

// IconRotate needs a flag that the table's draw pointer cannot pass, so each direction gets a
// wrapper.
Compositor RotateLeft() { return IconRotate(true); }
Compositor RotateRight() { return IconRotate(false); }

constexpr float kPpu = 100;
const V kCentre{0.5f, 0.5f};

// Get takes the first row whose name matches, so a repeated name would hide the later row. The row
// order is also the order of Names(). The table must stay below kCentre, which is copied into it.
const std::array kEntries = {
    Entry{"crystal", Crystal, kPpu, kCentre},
    Entry{"app_icon", AppIcon, kPpu, kCentre},
    Entry{"cell", Cell, kPpu, kCentre},
    Entry{"highlight", Highlight, kPpu, kCentre},
    Entry{"dot", Dot, kPpu, kCentre},
    Entry{"pulse", Pulse, kPpu, kCentre},
    Entry{"connector", Connector, kPpu, {0, 0.5f}},
    Entry{"exclamation", Exclamation, kPpu, kCentre},
    Entry{"glow", Glow, kPpu, kCentre},
    Entry{"token", Token, kPpu, kCentre},
    Entry{"token_flash", TokenFlash, kPpu, kCentre},
    Entry{"ruby", IconRuby, kPpu, kCentre},
    Entry{"sapphire", IconSapphire, kPpu, kCentre},
    Entry{"emerald", IconEmerald, kPpu, kCentre},
    Entry{"topaz", IconTopaz, kPpu, kCentre},
    Entry{"amethyst", IconAmethyst, kPpu, kCentre},
    Entry{"amber", IconAmber, kPpu, kCentre},
    Entry{"turquoise", IconTurquoise, kPpu, kCentre},
    Entry{"rose_quartz", IconRoseQuartz, kPpu, kCentre},
    Entry{"pearl", IconPearl, kPpu, kCentre},
    Entry{"onyx", IconOnyx, kPpu, kCentre},
    Entry{"peridot", IconPeridot, kPpu, kCentre},
    Entry{"garnet", IconGarnet, kPpu, kCentre},
    Entry{"lapis", IconLapis, kPpu, kCentre},
    Entry{"jade", IconJade, kPpu, kCentre},
    Entry{"spinel", IconSpinel, kPpu, kCentre},
    Entry{"bronze", IconBronze, kPpu, kCentre},
    Entry{"moonstone", IconMoonstone, kPpu, kCentre},
    Entry{"level_disc", LevelDisc, kPpu, kCentre},
    Entry{"level_lock", LevelLock, kPpu, kCentre},
    Entry{"star_on", StarOn, kPpu, kCentre},
    Entry{"star_off", StarOff, kPpu, kCentre},
    Entry{"marker", Marker, kPpu, kCentre},
    Entry{"cloud", Cloud, kPpu, kCentre},
    Entry{"path_dot", PathDot, kPpu, kCentre},
    Entry{"sparkle", Sparkle, kPpu, kCentre},
    Entry{"button", Button, kPpu, kCentre},
    Entry{"button_round", ButtonRound, kPpu, kCentre},
    Entry{"panel", Panel, kPpu, kCentre},
    Entry{"icon_pause", IconPause, kPpu, kCentre},
    Entry{"icon_home", IconHome, kPpu, kCentre},
    Entry{"icon_restart", IconRestart, kPpu, kCentre},
    Entry{"icon_next", IconNext, kPpu, kCentre},
    Entry{"icon_music", IconMusic, kPpu, kCentre},
    Entry{"icon_sound", IconSound, kPpu, kCentre},
    Entry{"icon_music_off", IconMusicOff, kPpu, kCentre},
    Entry{"icon_sound_off", IconSoundOff, kPpu, kCentre},
    Entry{"icon_settings", IconSettings, kPpu, kCentre},
    Entry{"icon_close", IconClose, kPpu, kCentre},
    Entry{"icon_rotate_left", RotateLeft, kPpu, kCentre},
    Entry{"icon_rotate_right", RotateRight, kPpu, kCentre},
    Entry{"icon_undo", IconUndo, kPpu, kCentre},
    Entry{"icon_hint", IconHint, kPpu, kCentre},
    Entry{"hand", Hand, kPpu, kCentre},
    Entry{"star_big", StarBig, kPpu, kCentre},
    Entry{"curtain", Curtain, kPpu, kCentre},
    Entry{"white", White, kPpu, kCentre},
    Entry{"fade", Fade, kPpu, kCentre},
};

// Derived from the table so that the two lists cannot drift apart. It must stay below kEntries,
// since such objects in one source file are initialised in the order they are defined.
const std::array<std::string_view, kEntries.size()> kNames = [] {
    std::array<std::string_view, kEntries.size()> names{};
    for (size_t i = 0; i < kEntries.size(); ++i)
        names[i] = kEntries[i].name;
    return names;
}();

std::shared_ptr<engine::Sprite> Make(const std::string& name, const Compositor& picture, float ppu, V pivot)
{
    auto texture = picture.ToTexture(name);
    // Repeat lets coordinates past the curtain's edge wrap round, so it can tile. The mode is set
    // here because the texture is moved into the sprite below and cannot be reached through this
    // pointer afterwards.
    if (name == "curtain")
        texture->set_wrapMode(engine::TextureWrapMode::Repeat);
    const engine::Rect whole(0, 0, static_cast<float>(picture.width()), static_cast<float>(picture.height()));
    auto sprite = engine::Sprite::Create(std::move(texture), whole, pivot, ppu);
    sprite->set_name(name);
    return sprite;
}

} // namespace

namespace Art {

std::shared_ptr<engine::Sprite> Get(std::string_view name)
{
    // std::less<> lets find compare a string_view with the stored strings directly, so a hit
    // builds no temporary string. Callers asking for one name share one sprite.
    static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    for (const Entry& e : kEntries)
        if (e.name == name) {
            auto sprite = Make(std::string(name), e.draw(), e.pixelsPerUnit, e.pivot);
            cache.emplace(std::string(name), sprite);
            return sprite;
        }
    // Kept outside the cache, so unlisted names add no entries, however many are asked for; they
    // share one sprite, which is called "unknown" whatever was asked.
    static const std::shared_ptr<engine::Sprite> unknown = Make("unknown", UnknownSquare(), kPpu, kCentre);
    return unknown;
}

std::span<const std::string_view> Names() { return kNames; }

std::shared_ptr<engine::Texture> DrawIcon(int size, bool fullBleed)
{
    // The icon is laid out on 128 units, so size 512 gives scale 4 and size 64 gives 0.5. The
    // result bypasses the cache: each call draws a new texture.
    return AppIconAt(static_cast<float>(size) / 128, fullBleed).ToTexture("app_icon");
}

} // namespace Art
