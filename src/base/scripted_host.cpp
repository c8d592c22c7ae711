#include "base/scripted_host.h"

Msg_Answer Scripted_Host::Message(const std::string& text, Msg_Buttons buttons, Msg_Icon icon,
                                  const std::string& title) {
    Messages.push_back({text, buttons, icon, title});
    if (On_Message) On_Message(text);
    if (buttons == Msg_Buttons::OK) return Msg_Answer::OK;
    if (Answers.empty()) return First_Button(buttons);
    Msg_Answer answer = Answers.front();
    Answers.pop_front();
    return answer;
}

void Scripted_Host::Do_Events() {
    ++Events;
    if (On_Events) On_Events();
}

bool Scripted_Host::Continue_Iterating(const Iteration_Query& query) {
    Iteration_Queries.push_back(query);
    if (Iteration_Answers.empty()) return false;
    bool answer = Iteration_Answers.front();
    Iteration_Answers.pop_front();
    return answer;
}

File_Dialog_Result Scripted_Host::File_Dialog(const File_Dialog_Request& request) {
    File_Requests.push_back(request);
    if (File_Choices.empty()) return {};
    File_Dialog_Result choice = File_Choices.front();
    File_Choices.pop_front();
    return choice;
}

int Scripted_Host::Popup_Menu(const std::vector<Menu_Entry>& entries) {
    Popups.push_back(entries);
    if (Popup_Choices.empty()) return -1;
    std::string choice = Popup_Choices.front();
    Popup_Choices.pop_front();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Caption == choice && entries[i].Enabled) return static_cast<int>(i);
    return -1;
}

bool Scripted_Host::Printer_Dialog(const std::string& document) {
    ++Printer_Dialogs;
    Printer_Document = document;
    if (Printer_Choices.empty()) return false;
    bool chosen = Printer_Choices.front();
    Printer_Choices.pop_front();
    return chosen;
}

void Scripted_Host::Print(const Print_Document& document) {
    if (Printer_Fails) throw Print_Failure("the scripted printer fails");
    Printed.push_back(document);
}

std::vector<std::string> Scripted_Host::Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : Messages) texts.push_back(m.Text);
    return texts;
}

void Scripted_Host::Clear() {
    Messages.clear();
    File_Requests.clear();
    Iteration_Queries.clear();
    Progress_Lines.clear();
    Popups.clear();
    Beeps = 0;
    Printer_Dialogs = 0;
    Printed.clear();
    Events = 0;
    Ended = false;
}
