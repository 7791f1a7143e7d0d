// The progress store in the browser: the entries live in the page's local storage, whose writes
// are whole and kept once the call returns, so a reload straight after a win keeps the win.
#include "engine/core/Log.h"
#include "engine/store/ItemStore.h"
#include "engine/store/PlayerPrefs.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// Each call owns the texts it gets back (allocated here with malloc) and frees them.
EM_JS(int, storage_available, (), {
    try {
        const probe = "crystal-link.probe";
        localStorage.setItem(probe, probe);
        localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, storage_get, (const char* name), {
    const text = localStorage.getItem(UTF8ToString(name));
    return text === null ? 0 : allocateUTF8(text);
});

EM_JS(char*, storage_set, (const char* name, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 0;
    } catch (e) {
        return allocateUTF8(String(e && e.name || e));
    }
});

EM_JS(void, storage_remove, (const char* name), { localStorage.removeItem(UTF8ToString(name)); });

EM_JS(int, storage_count, (), { return localStorage.length; });

EM_JS(char*, storage_name, (int index), {
    const name = localStorage.key(index);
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

class LocalStorage : public engine::Items {
public:
    std::optional<std::string> Get(const std::string& name) const override { return Take(storage_get(name.c_str())); }
    bool Set(const std::string& name, const std::string& text, std::string& error) override
    {
        const std::optional<std::string> failure = Take(storage_set(name.c_str(), text.c_str()));
        if (failure)
            error = "the browser refused it: " + *failure;
        return !failure;
    }
    void Remove(const std::string& name) override { storage_remove(name.c_str()); }
    std::vector<std::string> Names() const override
    {
        std::vector<std::string> names;
        for (int i = 0, n = storage_count(); i < n; ++i)
            if (std::optional<std::string> name = Take(storage_name(i)))
                names.push_back(*name);
        return names;
    }
};

// The shipped game's entries; a store of another file (another catalogue's progress) has its
// own prefix beside it, never inside it.
constexpr const char* kPrefix = "crystal-link/";

std::string PrefixFor(const std::string& fileName)
{
    return fileName == engine::PlayerPrefs::kDefaultFileName ? kPrefix : "crystal-link:" + fileName + "/";
}

std::unique_ptr<engine::Items> g_items;
std::unique_ptr<engine::ItemStore> g_store;
engine::PlayerPrefs::CommitListener g_listener;
engine::PlayerPrefs::ProblemListener g_problemListener;

void Use(std::unique_ptr<engine::Items> items, const std::string& prefix)
{
    g_store.reset();
    g_items = std::move(items);
    g_store = std::make_unique<engine::ItemStore>(*g_items, prefix);
    g_store->set_commit_listener([](const std::string& key, const std::string& kind, const std::string& value) {
        if (g_listener)
            g_listener(key, kind, value);
    });
    g_store->set_problem_listener([](const std::string& notice) {
        if (g_problemListener)
            g_problemListener(notice);
    });
}

// A closed store acts as an empty one in memory rather than failing the caller.
engine::ItemStore& Store()
{
    if (!g_store)
        engine::PlayerPrefs::OpenInMemory();
    return *g_store;
}

} // namespace

namespace engine {

// The folder has no meaning here: the page's storage is the browser's own, one per site.
bool PlayerPrefs::Open(const std::string& /*dataDir*/, const std::string& fileName)
{
    if (!storage_available()) {
        Debug::Log("Progress store: the browser gives this page no storage; progress is kept in memory for this "
                   "session only.");
        OpenInMemory();
        return false;
    }
    Use(std::make_unique<LocalStorage>(), PrefixFor(fileName));
    return true;
}

void PlayerPrefs::OpenInMemory() { Use(std::make_unique<MemoryItems>(), kPrefix); }

// Kept sets that never landed are lost with the page, as on the desktop with the game.
void PlayerPrefs::Close()
{
    if (g_store)
        g_store->TryKept();
    g_store.reset();
    g_items.reset();
}

std::string PlayerPrefs::path() { return {}; }

void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::RaiseInt(const std::string& key, int value) { Store().RaiseInt(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

void PlayerPrefs::RetryKept()
{
    if (g_store)
        g_store->RetryKept();
}

// The page cannot wait for the storage: one more try, whatever `seconds` allows.
std::vector<std::string> PlayerPrefs::SaveKept(double /*seconds*/) { return Store().TryKept(); }

std::string PlayerPrefs::saveProblem() { return g_store ? g_store->saveProblem() : std::string(); }

bool PlayerPrefs::ExportTo(const std::string& file, std::string& error)
{
    error = file + ": progress stays in the browser's storage; the page has no files to copy it to";
    return false;
}

bool PlayerPrefs::ImportFrom(const std::string& file, std::string& error)
{
    error = file + ": progress stays in the browser's storage; the page has no files to take it from";
    return false;
}

void PlayerPrefs::set_commit_listener(CommitListener listener) { g_listener = std::move(listener); }
void PlayerPrefs::set_problem_listener(ProblemListener listener) { g_problemListener = std::move(listener); }

} // namespace engine
