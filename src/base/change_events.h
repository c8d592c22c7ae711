#pragma once
// What changed in the model, announced by the engine to whichever windows listen.
// The engine never names a window; a window listens for as long as it holds the
// subscription.
//
//   Announce(Mesh_Changed{});                                      // the engine, once the mesh is built
//   Subscription mesh_ = Subscribe<Mesh_Changed>([this](const Mesh_Changed&) { Redraw(); });
//                                                                  // a window's member: it listens while it lives
//   Require(Database_Missing{});                                   // some window must act: throws No_Listener if none
//   if (Model_Held()) return;                                      // an editor refuses edits while a run computes
//
// A handler runs at once, inside Announce; one that unsubscribes another (or
// itself) is safe. Handlers that subscribe during a delivery are first called by
// the next announcement.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

// ------------------------------------------------------------------ the changes

/// A project was opened or made new: the design's view, options and drawing follow it.
struct Project_Replaced {};
/// The design drawing changed.
struct Design_Changed {};
/// Nodes and elements were built again.
struct Mesh_Changed {};
/// A circuit no longer fits the mesh it was integrated into: no run until it is integrated again.
struct Circuits_Unfitted {};
/// The material database was read or emptied; which object modes have materials.
struct Materials_Changed {
    bool Interfaces = false;
    bool Reinforcement = false;
};
/// The material database could not be read: the project cannot stay.
struct Database_Missing {
    static constexpr const char* What = "the project to be made new";
};
/// The title of the open project and database.
struct Title_Changed {
    std::string Title;
};
/// The unit system in force changed (also while it is tried in the units dialog).
struct Units_Changed {};
/// The user settled on the unit system in force; Switched when it differs from before.
struct Units_Chosen {
    bool Switched = false;
};

/// A run began computing; nothing that could change or replace the model may run until Run_Finished.
struct Run_Started {};
/// A time step begins.
struct Run_Step {
    int Step = 0;
    int Num_Steps = 0;
    int Storages = 0;  // stored so far
};
/// An iteration of the mechanical solution, counted over the step.
struct Run_Iteration {
    long long Iterations = 0;
};
/// The step extremes are known up to this diagnostic index.
struct Run_Diagnostics {
    int Index = 0;
};
/// The run ended, whatever its outcome.
struct Run_Finished {};

/// True while a run computes: whatever could change or replace the model waits.
bool Model_Held();
/// Set by the run before its Run_Started and cleared before its Run_Finished.
void Hold_Model(bool held);

// ------------------------------------------------------------------ listening

/// A required change that no window takes.
struct No_Listener : std::logic_error {
    using std::logic_error::logic_error;
};

/// A handler's hold on its changes; it stops listening when it goes.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(int id) : id_(id) {}
    Subscription(Subscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }
    void Cancel();
    bool Active() const;

private:
    int id_ = 0;
};

namespace change_detail {
using Handler = std::function<void(const void*)>;
int Add(std::type_index kind, Handler handler);
/// Calls every handler of the kind; returns how many there were.
int Deliver(std::type_index kind, const void* change);
}  // namespace change_detail

template <class Change>
[[nodiscard]] Subscription Subscribe(std::function<void(const Change&)> handler) {
    return Subscription(change_detail::Add(typeid(Change), [h = std::move(handler)](const void* change) {
        h(*static_cast<const Change*>(change));
    }));
}

/// Calls every handler of the change; false when none listens.
template <class Change>
bool Announce(const Change& change) {
    return change_detail::Deliver(typeid(Change), &change) > 0;
}

/// Announces a change that some window must act on; no listener is a fault.
template <class Change>
void Require(const Change& change) {
    if (change_detail::Deliver(typeid(Change), &change) == 0)
        throw No_Listener(std::string("No window is open for ") + Change::What);
}

/// How many handlers listen for a kind of change.
int Listener_Count(std::type_index kind);
/// Forgets every handler (a test's clean start); subscriptions still held become inert.
void Reset_Subscriptions();
