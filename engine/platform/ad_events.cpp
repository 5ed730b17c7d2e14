/*
 * Holds callbacks in one process-wide queue until their time comes. Posting stamps each with a due
 * time and a running number; dispatching drops those whose owner is gone and runs the due ones in
 * order. Nothing is locked, so both belong on one thread.
 */
#include "engine/platform/ad_events.h"

#include <algorithm>
#include <vector>

#include "engine/core/time.h"

namespace engine::ads {
namespace {

struct Pending {
    double due;
    uint64_t seq;
    std::weak_ptr<void> owner;
    std::function<void()> fn;
};

struct Queue {
    std::vector<Pending> items;
    uint64_t seq = 0;
};

Queue& queue() {
    static Queue q;
    return q;
}

double now() { return Runtime::exists() ? static_cast<double>(Time::unscaledTime()) : 0.0; }

}  // namespace

void post(const std::weak_ptr<void>& owner, float delaySeconds, std::function<void()> fn) {
    Queue& q = queue();
    q.items.push_back({now() + std::max(0.0f, delaySeconds), q.seq++, owner, std::move(fn)});
}

void dispatchDue() {
    Queue& q = queue();
    const double t = now() + 1e-9;
    // Due items leave the queue before any runs, because a callback may post and so reallocate the
    // items being walked.
    std::vector<Pending> due;
    std::erase_if(q.items, [&](Pending& p) {
        if (p.owner.expired()) return true;
        if (p.due > t) return false;
        due.push_back(std::move(p));
        return true;
    });
    // The running number keeps callbacks with equal due times in posting order.
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    // Checked again, as an earlier callback may have released this owner.
    for (Pending& p : due)
        if (!p.owner.expired()) p.fn();
}

size_t pendingEvents() { return queue().items.size(); }
void clearEvents() { queue().items.clear(); }

void install(Runtime& runtime) {
    if (!runtime.subsystem<AdsSubsystem>()) runtime.addSubsystem<AdsSubsystem>();
}

}  // namespace engine::ads
