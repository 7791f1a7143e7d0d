#include "content/ProgressHint.h"

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace {

// The most characters of a place the second line shows, as large as the first; a longer
// path keeps its end.
constexpr std::size_t kWhereLength = 32;

} // namespace

std::pair<std::string, std::string> ProgressHint::Lines()
{
    std::string where = engine::PlayerPrefs::where();
    if (where.size() > kWhereLength)
        where = "..." + where.substr(where.size() - (kWhereLength - 3));
    if (!engine::PlayerPrefs::lasting())
        return {"Progress lasts until the game closes.", "Kept in " + where};
    const std::string problem = engine::PlayerPrefs::saveProblem();
    if (!problem.empty())
        return {"Progress is not being saved: " + problem + ".", "Saved in " + where + " when it can be"};
    return {"Progress is saved as you play.", "Kept in " + where};
}

// The panel is shown seldom and briefly; while it is, the lines follow the store.
void ProgressHint::Update()
{
    const auto [first, second] = Lines();
    if (saving && saving->text() != first)
        saving->set_text(first);
    if (where && where->text() != second)
        where->set_text(second);
}
