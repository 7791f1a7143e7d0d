// The GPU's textures: each engine texture (texts included) uploaded once and kept while it is
// drawn, in colour or in gray; small ones drawn frame after frame move onto shared pages, so
// that more items batch; textures no longer drawn become spares that the next upload of their
// size fills again.
#pragma once

#include "engine/render/Rasterizer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

class SdlTextureAtlas {
public:
    // `beforeChange` is told of an SDL texture about to be filled again or handed back, so that
    // what was drawn from it goes first.
    SdlTextureAtlas(SDL_Renderer* renderer, std::function<void(SDL_Texture*)> beforeChange);
    ~SdlTextureAtlas();
    SdlTextureAtlas(const SdlTextureAtlas&) = delete;
    SdlTextureAtlas& operator=(const SdlTextureAtlas&) = delete;

    // Where a texture's texels lie in the SDL texture that holds them.
    struct Placement {
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0;          // its top-left texel there
        float width = 1, height = 1; // its texels
        float holderWidth = 1, holderHeight = 1;
    };
    // The state's texture uploaded in frame `frame`, on a shared page or in a texture of its own.
    Placement Place(const DrawState& state, long frame);
    // Lets go of the textures not drawn for a while, as of frame `frame`.
    void Expire(long frame);
    // A texture of these pixels: a spare one of their size filled again, or a new one.
    SDL_Texture* Upload(const std::uint32_t* pixels, int width, int height, bool gray);
    // Keeps a texture no longer drawn as a spare (a few of them), and forgets it.
    void Release(SDL_Texture*& texture);

private:
    // A texture's place on a shared page, as of a round of filling the pages.
    struct Slot {
        int page, x, y;
        int area; // texels taken, border included
        long round;
    };
    struct Uploaded {
        SDL_Texture* color = nullptr; // of its own, until it moves to a page
        SDL_Texture* gray = nullptr;
        std::optional<Slot> slots[2]; // colour, gray
        std::uint64_t version = 0;
        long usedAt = 0, drawnSince = 0;
    };
    struct Page {
        SDL_Texture* texture;
        int x = 0, y = 0, shelf = 0; // where the next texture goes, and the shelf's height
    };
    struct Spare {
        SDL_Texture* texture;
        int width, height;
    };
    // Puts a texture on a page; false when none has room (the pages then start over if most of
    // what they hold is no longer drawn).
    bool Share(const Texture& texture, bool gray, Slot& slot);
    // Gives up a texture's place on its page.
    void Unshare(std::optional<Slot>& slot);
    // Both forms of a texture and its places on the pages.
    void Drop(Uploaded& up);
    // Pixels in the upload order, in gray when asked, with a border of `border` edge texels.
    const std::uint32_t* Prepare(const std::uint32_t* pixels, int width, int height, bool gray, int border);

    SDL_Renderer* renderer_;
    std::function<void(SDL_Texture*)> beforeChange_;
    std::unordered_map<std::uint64_t, Uploaded> textures_; // by Texture::serial()
    std::vector<Spare> spare_;
    // The order of a texture's bytes that the renderer takes fastest (an SDL_PixelFormatEnum),
    // and the pixels put in that order on their way.
    std::uint32_t uploadFormat_;
    std::vector<std::uint32_t> staging_;
    std::vector<Page> pages_;
    long pagesRound_ = 0;
    long sharedLive_ = 0; // texels on the pages of textures still drawn
};

} // namespace engine
