// The button of every screen: the toolkit's button plus one game click handler that
// receives the button's object, an on/off state for that handler, a label and a gray look.
#pragma once

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

class GUI_Button : public engine::Button {
public:
    // The game's click handler: called with the scene object that carries the button.
    using OnGUI_ButtonEventClick = std::function<void(engine::GameObject*)>;
    // Whether the game handler is raised; EditorAndRuntime is never used.
    enum class EventCallState { Off = 0, EditorAndRuntime = 1, RuntimeOnly = 2 };

    // Empty at first; SetNewListener replaces whatever it holds.
    engine::Event<engine::GameObject*> onButtonEventClick;
    EventCallState buttonEventState = EventCallState::RuntimeOnly;
    // The label; when unset at start, the first text on the button's object or below it.
    engine::Ref<engine::Text> buttonText;

    void Awake() override;
    void Start() override;

    // Does nothing without a label.
    void SetText(const std::string& str);
    // Gray picture ("Materials/ImageMaterialGray") and the game handler off.
    void SetGrayShader();
    // Normal picture ("Materials/ImageMaterial") and the game handler on.
    void CancelGrayShader();
    // On: normal and shown. Off: gray and hidden.
    void SetActive(bool active);
    // Shows the picture on the button's target graphic when that is an image (the icon of a
    // switch, say); nothing otherwise.
    void SetTargetSprite(std::shared_ptr<engine::Sprite> sprite);
    // `action` becomes the only game handler: every handler added before is dropped.
    void SetNewListener(OnGUI_ButtonEventClick action);
    // The same with a handler of a screen: a click calls it while the screen lives and does
    // nothing once the screen is gone.
    template <class Owner>
    void SetNewListener(Owner* owner, void (Owner::*handler)(engine::GameObject*))
    {
        SetNewListener([self = engine::Ref<Owner>(owner), handler](engine::GameObject* go) {
            if (Owner* o = self.get())
                (o->*handler)(go);
        });
    }
    // The toolkit's click: raises the game handler while the state is RuntimeOnly.
    void OnClick();

private:
    void SetTargetMaterial(const std::string& path);
};
