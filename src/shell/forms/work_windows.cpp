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

QWidget* Work_Window_Of(Work_Window which) {
    QWidget* window = nullptr;
    Announce(Work_Window_Wanted{which, &window});
    return window;
}

std::vector<Subscription>& Connection(const char* connector) {
    std::vector<Subscription>& held = Connections()[connector];
    held.clear();
    return held;
}

void Reset_Connections() {
    Connections().clear();
}
