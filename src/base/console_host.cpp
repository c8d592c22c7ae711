#include "base/console_host.h"

#include <iostream>

Msg_Answer Console_Host::Message(const std::string& text, Msg_Buttons buttons, Msg_Icon icon,
                                 const std::string& title) {
    Last_Message = text;
    ++Messages_Shown;
    std::cerr << (title.empty() ? "" : title + ": ") << text << "\n";
    switch (buttons) {
        case Msg_Buttons::OK:
        case Msg_Buttons::OK_Cancel: return Msg_Answer::OK;
        case Msg_Buttons::Abort_Retry_Ignore: return Msg_Answer::Abort;
        case Msg_Buttons::Yes_No_Cancel:
        case Msg_Buttons::Yes_No: return Msg_Answer::Yes;
        case Msg_Buttons::Retry_Cancel: return Msg_Answer::Cancel;
    }
    return Msg_Answer::OK;
}

void Console_Host::Progress(const std::string& line) { std::cerr << line << "\n"; }

bool Console_Host::Continue_Iterating(const Iteration_Query& query) {
    std::cerr << "Iteration limit reached at " << query.Time << " h: step ended\n";
    return false;
}

File_Dialog_Result Console_Host::File_Dialog(const File_Dialog_Request&) { return {}; }
