#include "base/host.h"

#include "base/console_host.h"
#include "base/number_text.h"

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

Msg_Answer First_Button(Msg_Buttons buttons) {
    switch (buttons) {
        case Msg_Buttons::OK:
        case Msg_Buttons::OK_Cancel: return Msg_Answer::OK;
        case Msg_Buttons::Abort_Retry_Ignore: return Msg_Answer::Abort;
        case Msg_Buttons::Yes_No_Cancel:
        case Msg_Buttons::Yes_No: return Msg_Answer::Yes;
        case Msg_Buttons::Retry_Cancel: return Msg_Answer::Retry;
    }
    return Msg_Answer::OK;
}

void End_Program(int code) {
    The_Host().Ending(code);
    throw Program_End{code};
}

std::string Balance_Text(const Iteration_Query& query) {
    if (!(query.Allowed > 0)) return "The forces are in balance; the displacements have not settled.";
    std::string where = query.Where.empty() ? "" : " at " + query.Where;
    std::string said = "The largest out-of-balance force is " + Significant_Text(query.Out_Of_Balance) + " N" + where +
                       "; " + Significant_Text(query.Allowed) + " N is allowed.";
    if (query.Out_Of_Balance <= query.Allowed) said += " The displacements have not settled.";
    return said;
}
