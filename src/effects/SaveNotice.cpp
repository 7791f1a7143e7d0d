#include "effects/SaveNotice.h"

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/GUI.h"

void SaveNotice::Show(const std::string& text)
{
    engine::GameObject* object = engine::GameObject::Create("SaveNotice");
    SaveNotice* notice = object->AddComponent<SaveNotice>();
    notice->text_ = text;
}

void SaveNotice::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void SaveNotice::Update()
{
    shown_ += engine::Time::unscaledDeltaTime();
    if (shown_ >= kSeconds)
        engine::Destroy(gameObject());
}

void SaveNotice::OnGUI()
{
    const engine::Color before = engine::GUI::color();
    engine::GUI::set_color(engine::Color(1.0f, 0.85f, 0.3f, 1.0f));
    const float margin = 12;
    engine::GUI::Label(engine::Rect(margin, margin, static_cast<float>(engine::Screen::width()) - 2 * margin, 48),
                       text_);
    engine::GUI::set_color(before);
}
