// The settings panel's two lines on progress: whether it is being saved, and where it is kept.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <utility>

namespace engine {
class Text;
}

class ProgressHint : public engine::Behaviour {
public:
    // The two lines as the store stands now.
    static std::pair<std::string, std::string> Lines();

    engine::Text* saving = nullptr;
    engine::Text* where = nullptr;

    void Update() override;
};
