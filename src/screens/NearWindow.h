// Objects laid out along z, of which only those closer than a distance to a point are
// switched on. Moving the point visits only the objects that cross the window's edges, so
// a long map costs each frame what is near its view, however many objects it holds.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

class NearWindow {
public:
    // The objects and their z, in any order; none is switched until the first ShowAround.
    void Set(std::vector<std::pair<float, engine::GameObject*>> objects);
    // Switches on exactly the objects with |z - at| < distance, the others off.
    void ShowAround(float at, float distance);

private:
    std::vector<std::pair<float, engine::GameObject*>> objects_; // by z
    std::size_t from_ = 0, to_ = 0; // the objects switched on: [from_, to_)
    bool placed_ = false;           // every object has been switched once
};
