#pragma once
// The live instances of one drawable component type, in creation order, for
// the 3D view to walk. Components add themselves in Awake and leave in
// OnDestroy (and their destructor, for an engine reset).

#include <algorithm>
#include <vector>

namespace mvz {

template <class T>
class Registry {
public:
    static const std::vector<T*>& all() { return list(); }
    static void add(T* item) {
        auto& l = list();
        if (std::find(l.begin(), l.end(), item) == l.end()) l.push_back(item);
    }
    static void remove(T* item) { std::erase(list(), item); }

private:
    // Never destroyed: the engine, a static too, may destroy components
    // (which leave the list) after the statics made later than it are gone.
    static std::vector<T*>& list() {
        static auto* items = new std::vector<T*>();
        return *items;
    }
};

}  // namespace mvz
