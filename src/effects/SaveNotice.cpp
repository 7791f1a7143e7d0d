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
    g_shown = notice;
}

void SaveNotice::Tell(const std::string& text)
{
    if (text.empty())
        return;
    Show(text);
    g_shown->until_ = engine::Time::unscaledTimeAsDouble() + kToldSeconds;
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

// Gone once the saves land (a store that lasts no longer than the game never does), or its
// time is up, or when the player taps it.
void SaveNotice::Update()
{
    const float bottom = kMargin + static_cast<float>(Lines(text_).size() * fontSize()) * 1.25f;
    const bool tapped =
        engine::Input::GetMouseButtonDown(0) && engine::Input::mousePosition().y >= engine::Screen::height() - bottom;
    const bool over = until_ >= 0 ? engine::Time::unscaledTimeAsDouble() >= until_
                                  : engine::PlayerPrefs::saveProblem().empty() && engine::PlayerPrefs::lasting();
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
    engine::GUI::set_color(engine::Color(1.0f, 0.85f, 0.3f, 1.0f));
    const int size = fontSize();
    engine::GUI::set_fontSize(size);
    const float lineHeight = static_cast<float>(size) * 1.25f;
    float y = kMargin;
    for (const std::string& line : Lines(text_)) {
        engine::GUI::Label(engine::Rect(kMargin, y, static_cast<float>(engine::Screen::width()) - 2 * kMargin, lineHeight),
                           line);
        y += lineHeight;
    }
    engine::GUI::set_fontSize(sizeBefore);
    engine::GUI::set_color(colourBefore);
}
