#include "base/host.h"

#include "base/console_host.h"

namespace {
Host* current = nullptr;
}

Host& The_Host() {
    if (!current) {
        static Console_Host fallback;
        current = &fallback;
    }
    return *current;
}

Host* Set_Host(Host* host) {
    Host* previous = current;
    current = host;
    return previous;
}

void End_Program(int code) {
    The_Host().Ending(code);
    throw Program_End{code};
}
