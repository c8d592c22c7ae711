#pragma once
// Keeps every announcement of one kind of change while it lives.

#include <vector>

#include "base/change_events.h"

template <class Change>
struct Recorded {
    std::vector<Change> Seen;
    Subscription Listening = Subscribe<Change>([this](const Change& c) { Seen.push_back(c); });

    int Count() const { return static_cast<int>(Seen.size()); }
};
