#include "engine/core/handle.h"

#include <vector>

namespace engine::handles {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

// Objects live on the main thread only (background scene loads prepare plain
// data), so the table needs no lock.
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the empty handle
    uint32_t freeHead = 0;
    size_t live = 0;
};

Table& table() {
    static Table* t = new Table;  // never destroyed: objects may outlive static teardown
    return *t;
}

}  // namespace

HandleId acquire(Object* object) {
    Table& t = table();
    uint32_t index;
    if (t.freeHead != 0) {
        index = t.freeHead;
        t.freeHead = t.slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    Slot& s = t.slots[index];
    s.object = object;
    s.nextFree = 0;
    ++t.live;
    return {index, s.generation};
}

void release(HandleId id) {
    if (id.empty()) return;
    Table& t = table();
    Slot& s = t.slots[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    s.nextFree = t.freeHead;
    t.freeHead = id.index;
    --t.live;
}

Object* resolve(HandleId id) {
    if (id.empty()) return nullptr;
    Table& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t liveCount() {
    Table& t = table();
    return t.live;
}

}  // namespace engine::handles
