#include "shell/forms/work_windows.h"

#include <map>
#include <string>

namespace {
std::map<std::string, std::vector<Subscription>>& Connections() {
    // Never destroyed: at the program's end its subscriptions would outlive the listeners' registry.
    static auto* connections = new std::map<std::string, std::vector<Subscription>>;
    return *connections;
}
}  // namespace

Work_Windows& Work() {
    static Work_Windows windows;
    return windows;
}

std::vector<Subscription>& Connection(const char* connector) {
    std::vector<Subscription>& held = Connections()[connector];
    held.clear();
    return held;
}

void Reset_Connections() {
    Work() = Work_Windows{};
    Connections().clear();
}
