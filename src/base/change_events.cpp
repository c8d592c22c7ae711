#include "base/change_events.h"

#include <algorithm>
#include <vector>

namespace {
bool model_held = false;

struct Listener {
    int Id;
    std::type_index Kind;
    std::shared_ptr<change_detail::Handler> Handle;
};

struct Listeners {
    std::vector<Listener> All;
    int Last_Id = 0;
};

// Never destroyed: a subscription held in a static object may be cancelled
// after every other static is gone, at program exit.
Listeners& Registry() {
    static Listeners* listeners = new Listeners;
    return *listeners;
}

auto Find(int id) {
    auto& all = Registry().All;
    return std::find_if(all.begin(), all.end(), [id](const Listener& l) { return l.Id == id; });
}
}  // namespace

void Subscription::Cancel() {
    if (id_ == 0) return;
    auto& all = Registry().All;
    if (auto it = Find(id_); it != all.end()) all.erase(it);
    id_ = 0;
}

bool Subscription::Active() const { return id_ != 0 && Find(id_) != Registry().All.end(); }

namespace change_detail {
int Add(std::type_index kind, Handler handler) {
    Listeners& r = Registry();
    r.All.push_back({++r.Last_Id, kind, std::make_shared<Handler>(std::move(handler))});
    return r.Last_Id;
}

int Deliver(std::type_index kind, const void* change) {
    // Handlers may subscribe or unsubscribe while they run: deliver to the
    // listeners of the moment that are still there when their turn comes.
    std::vector<std::pair<int, std::shared_ptr<Handler>>> now;
    for (const Listener& l : Registry().All)
        if (l.Kind == kind) now.emplace_back(l.Id, l.Handle);
    for (auto& [id, handle] : now)
        if (Find(id) != Registry().All.end()) (*handle)(change);
    return static_cast<int>(now.size());
}
}  // namespace change_detail

int Listener_Count(std::type_index kind) {
    const auto& all = Registry().All;
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const Listener& l) { return l.Kind == kind; }));
}

void Reset_Subscriptions() { Registry().All.clear(); }

bool Model_Held() { return model_held; }

void Hold_Model(bool held) { model_held = held; }
