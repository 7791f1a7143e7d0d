/*
 * Keeps a z-sorted list of objects and switches on the run of them near a point. Set forgets the
 * old window, and ShowAround finds the new one by binary search and remembers it for the next
 * call.
 */
#include "screens/NearWindow.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

void NearWindow::Set(std::vector<std::pair<float, engine::GameObject*>> objects)
{
    objects_ = std::move(objects);
    std::stable_sort(objects_.begin(), objects_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    from_ = to_ = 0;
    placed_ = false;
}

void NearWindow::ShowAround(float at, float distance)
{
    const auto near = [&](float z) { return std::fabs(z - at) < distance; };
    // The near objects are one run of the sorted list.
    const auto begin = objects_.begin();
    // With z of 5, 8, 12 and 14, at 10 and distance 3, first is 1 and last is 3, so 8 and 12 are
    // on.
    const auto first = std::partition_point(begin, objects_.end(), [&](const auto& o) { return o.first < at && !near(o.first); });
    const auto last = std::partition_point(first, objects_.end(), [&](const auto& o) { return o.first <= at || near(o.first); });
    const std::size_t from = static_cast<std::size_t>(first - begin), to = static_cast<std::size_t>(last - begin);
    const auto set = [&](std::size_t i, bool on) {
        if (engine::GameObject* object = objects_[i].second)
            object->SetActive(on);
    };
    if (!placed_) {
        for (std::size_t i = 0; i < objects_.size(); ++i)
            set(i, i >= from && i < to);
        placed_ = true;
    } else {
        // Objects in both the old and the new window are not touched.
        for (std::size_t i = from_; i < to_; ++i)
            if (i < from || i >= to)
                set(i, false);
        for (std::size_t i = from; i < to; ++i)
            if (i < from_ || i >= to_)
                set(i, true);
    }
    from_ = from;
    to_ = to;
}
