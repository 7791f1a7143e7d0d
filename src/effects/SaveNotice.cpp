#include "effects/SaveNotice.h"

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/GUI.h"

#include <algorithm>

namespace {

constexpr float kMargin = 12;
// The top of the panel, as a share of the screen's height: below the play screen's clock,
// stars and counters, and the map's title.
constexpr float kTopShare = 0.215f;
// A notice shown while saves land (that they land again, say) goes after this long.
constexpr float kPassingSeconds = 6;
// The text's share of the screen's height; the default label size is the least.
constexpr float kHeightShare = 1.0f / 28;
// A character's width, as a share of the text size, wide enough for the widest line.
constexpr float kCharacterWidth = 0.56f;

SaveNotice* g_shown = nullptr;

} // namespace

void SaveNotice::Show(const std::string& text)
{
    if (g_shown)
        engine::Destroy(g_shown->gameObject());
    engine::GameObject* object = engine::GameObject::Create("SaveNotice");
    SaveNotice* notice = object->AddComponent<SaveNotice>();
    notice->text_ = text;
    notice->untilSaved_ = !engine::PlayerPrefs::saveProblem().empty();
    g_shown = notice;
}

int SaveNotice::fontSize()
{
    return std::max(engine::GUI::fontSize(), static_cast<int>(static_cast<float>(engine::Screen::height()) * kHeightShare));
}

std::vector<std::string> SaveNotice::Lines(const std::string& text)
{
    const float width = static_cast<float>(engine::Screen::width()) - 2 * kMargin;
    const std::size_t most = std::max<std::size_t>(8, static_cast<std::size_t>(width / (fontSize() * kCharacterWidth)));
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > most) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void SaveNotice::Awake() { engine::DontDestroyOnLoad(gameObject()); }

engine::Rect SaveNotice::panel() const
{
    const float height = static_cast<float>(Lines(text_).size() * fontSize()) * 1.25f + kMargin;
    return {kMargin / 2, static_cast<float>(engine::Screen::height()) * kTopShare,
            static_cast<float>(engine::Screen::width()) - kMargin, height};
}

// A notice of saves that do not land is gone once they land (a store that lasts no longer than
// the game never does); any other after a few seconds. Either goes when the player taps it.
void SaveNotice::Update()
{
    const engine::Rect at = panel();
    const float fromTop = static_cast<float>(engine::Screen::height()) - engine::Input::mousePosition().y;
    const bool tapped = engine::Input::GetMouseButtonDown(0) && fromTop >= at.y && fromTop <= at.yMax();
    shownFor_ += engine::Time::unscaledDeltaTime();
    const bool over = untilSaved_ ? engine::PlayerPrefs::saveProblem().empty() && engine::PlayerPrefs::lasting()
                                  : shownFor_ >= kPassingSeconds;
    if (tapped || over)
        engine::Destroy(gameObject());
}

void SaveNotice::OnDestroy()
{
    if (g_shown == this)
        g_shown = nullptr;
}

void SaveNotice::OnGUI()
{
    const engine::Color colourBefore = engine::GUI::color();
    const int sizeBefore = engine::GUI::fontSize();
    // A dark panel under light text, readable over any scene.
    const engine::Rect at = panel();
    engine::GUI::set_color(engine::Color(0.05f, 0.04f, 0.12f, 0.88f));
    engine::GUI::Box(at);
    engine::GUI::set_color(engine::Color(1.0f, 0.9f, 0.55f, 1.0f));
    const int size = fontSize();
    engine::GUI::set_fontSize(size);
    const float lineHeight = static_cast<float>(size) * 1.25f;
    float y = at.y + kMargin / 2;
    for (const std::string& line : Lines(text_)) {
        engine::GUI::Label(engine::Rect(kMargin, y, static_cast<float>(engine::Screen::width()) - 2 * kMargin, lineHeight),
                           line);
        y += lineHeight;
    }
    engine::GUI::set_fontSize(sizeBefore);
    engine::GUI::set_color(colourBefore);
}
