#include "base/window_hooks.h"

Window_Hooks& Windows() {
    static Window_Hooks hooks;
    return hooks;
}
