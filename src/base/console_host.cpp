#include "base/console_host.h"

#include <iostream>

Msg_Answer Console_Host::Message(const std::string& text, Msg_Buttons buttons, Msg_Icon icon,
                                 const std::string& title) {
    Last_Message = text;
    ++Messages_Shown;
    std::cerr << (title.empty() ? "" : title + ": ") << text << "\n";
    // Nobody is there to retry or to answer a question that would open a dialog.
    switch (buttons) {
        case Msg_Buttons::Retry_Cancel: return Msg_Answer::Cancel;
        case Msg_Buttons::Yes_No:
        case Msg_Buttons::Yes_No_Cancel: return Msg_Answer::No;
        default: return First_Button(buttons);
    }
}

void Console_Host::Progress(const std::string& line) { std::cerr << line << "\n"; }

bool Console_Host::Continue_Iterating(const Iteration_Query& query) {
    std::cerr << "Iteration limit reached at " << query.Time << " h: the run has been stopped. " << Balance_Text(query)
              << "\n";
    return false;
}

File_Dialog_Result Console_Host::File_Dialog(const File_Dialog_Request&) { return {}; }
