// The progress store's medium in the browser: the entries live in the page's local storage,
// whose writes are whole and kept once the call returns, so a reload straight after a win
// keeps the win. Saves the local storage refuses are journaled in the page's session storage,
// which has room of its own.
#include "engine/core/Log.h"
#include "engine/store/ItemStore.h"
#include "engine/store/PlayerPrefs.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// `session` picks the page's session storage over its local storage. Each call owns the texts
// it gets back (allocated here with malloc) and frees them.
EM_JS(int, storage_readable, (int session), {
    try {
        const storage = session ? sessionStorage : localStorage;
        return storage !== null && typeof storage.length === "number" ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, storage_get, (int session, const char* name), {
    const text = (session ? sessionStorage : localStorage).getItem(UTF8ToString(name));
    return text === null ? 0 : allocateUTF8(text);
});

EM_JS(char*, storage_set, (int session, const char* name, const char* text), {
    try {
        (session ? sessionStorage : localStorage).setItem(UTF8ToString(name), UTF8ToString(text));
        return 0;
    } catch (e) {
        return allocateUTF8(String(e && e.name || e));
    }
});

EM_JS(void, storage_remove, (int session, const char* name),
      { (session ? sessionStorage : localStorage).removeItem(UTF8ToString(name)); });

EM_JS(int, storage_count, (int session), { return (session ? sessionStorage : localStorage).length; });

EM_JS(char*, storage_name, (int session, int index), {
    const name = (session ? sessionStorage : localStorage).key(index);
    return name === null ? 0 : allocateUTF8(name);
});

std::optional<std::string> Take(char* text)
{
    if (!text)
        return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

class PageStorage : public engine::Items {
public:
    explicit PageStorage(bool session) : session_(session) {}
    std::optional<std::string> Get(const std::string& name) const override
    {
        return Take(storage_get(session_, name.c_str()));
    }
    bool Set(const std::string& name, const std::string& text, std::string& error) override
    {
        const std::optional<std::string> failure = Take(storage_set(session_, name.c_str(), text.c_str()));
        if (failure)
            error = *failure;
        return !failure;
    }
    void Remove(const std::string& name) override { storage_remove(session_, name.c_str()); }
    std::vector<std::string> Names() const override
    {
        std::vector<std::string> names;
        for (int i = 0, n = storage_count(session_); i < n; ++i)
            if (std::optional<std::string> name = Take(storage_name(session_, i)))
                names.push_back(*name);
        return names;
    }

private:
    int session_;
};

// A page the browser gives no storage: progress lasts for this visit, and the player is told.
class VisitOnly : public engine::ItemStore {
public:
    VisitOnly()
        : ItemStore(std::make_unique<engine::MemoryItems>(), "", nullptr, "this visit only", false)
    {
    }
    engine::StoreOpening Open() override
    {
        return {true, "the browser gives this page no storage", "progress lasts for this visit only.", false};
    }
    std::string Notice(const std::string&) const override
    {
        return "Your progress lasts for this visit only: the browser gives this page no storage.";
    }
};

// The shipped game's entries; a store of another file (another catalogue's progress) has its
// own prefix beside it, never inside it.
constexpr const char* kPrefix = "crystal-link/";

std::string PrefixFor(const std::string& fileName)
{
    return fileName == engine::PlayerPrefs::kDefaultFileName ? kPrefix : "crystal-link:" + fileName + "/";
}

} // namespace

namespace engine {

// The folder has no meaning here: the page's storage is the browser's own, one per site. A
// storage that is full is still read: only its writes are refused.
std::unique_ptr<StoreMedium> PlatformStoreMedium(const std::string& /*dataDir*/, const std::string& fileName)
{
    if (!storage_readable(0))
        return std::make_unique<VisitOnly>();
    std::unique_ptr<Items> journal;
    if (storage_readable(1))
        journal = std::make_unique<PageStorage>(true);
    return std::make_unique<ItemStore>(std::make_unique<PageStorage>(false), PrefixFor(fileName), std::move(journal),
                                       "this browser's storage");
}

} // namespace engine
