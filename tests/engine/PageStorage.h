// The browser's storage as the store's medium sees it: items shared by every page of the
// site, which refuse writes while full, as a real page's storage does.
#pragma once

#include "engine/store/ItemStore.h"

#include <map>
#include <memory>
#include <string>

struct PageStorageItems {
    std::map<std::string, std::string> items;
    bool full = false;
    bool unreadable = false; // neither read nor written: a store the start cannot get at
};

class PageStorage : public engine::Items {
public:
    explicit PageStorage(std::shared_ptr<PageStorageItems> shared) : shared_(std::move(shared)) {}
    std::optional<std::string> Get(const std::string& name) const override
    {
        if (shared_->unreadable)
            return std::nullopt;
        const auto it = shared_->items.find(name);
        return it == shared_->items.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Set(const std::string& name, const std::string& text, std::string& error) override
    {
        if (shared_->full || shared_->unreadable) {
            error = "QuotaExceededError";
            return false;
        }
        shared_->items[name] = text;
        return true;
    }
    void Remove(const std::string& name) override { shared_->items.erase(name); }
    std::vector<std::string> Names() const override
    {
        std::vector<std::string> names;
        for (const auto& [name, text] : shared_->items)
            names.push_back(name);
        return names;
    }

private:
    std::shared_ptr<PageStorageItems> shared_;
};

// A page's store over the shared local storage, with the page's own session storage as journal.
inline std::unique_ptr<engine::ItemStore> PageStore(std::shared_ptr<PageStorageItems> local,
                                                    std::shared_ptr<PageStorageItems> session)
{
    return std::make_unique<engine::ItemStore>(std::make_unique<PageStorage>(std::move(local)), "crystal-link/",
                                               std::make_unique<PageStorage>(std::move(session)),
                                               "this browser's storage");
}
