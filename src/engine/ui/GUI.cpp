/*
 * Queues labels and boxes in one file-wide list, each entry keeping the colour and font size set
 * when it was asked for. Label, Box and labels() first drop what an earlier frame left, so no call
 * is needed at a frame's end.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<GUI::LabelCall> g_labels;
long g_frame = -1;

void StartFrameIfNew()
{
    if (g_frame != Time::frameCount()) {
        g_labels.clear();
        g_frame = Time::frameCount();
    }
}
} // namespace

void GUI::Label(const Rect& position, const std::string& text)
{
    StartFrameIfNew();
    g_labels.push_back({position, text, color_, fontSize_});
}

void GUI::Box(const Rect& position)
{
    StartFrameIfNew();
    g_labels.push_back({position, "", color_, fontSize_, true});
}

const std::vector<GUI::LabelCall>& GUI::labels()
{
    StartFrameIfNew();
    return g_labels;
}

void GUI::Reset()
{
    g_labels.clear();
    g_frame = -1;
    color_ = Color::white();
    fontSize_ = 18;
}

} // namespace engine
