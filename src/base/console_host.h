#pragma once
// The host of windowless runs: messages and progress go to stderr, a notice
// is taken as read, questions are declined, file dialogs are cancelled and
// iteration stops at its limit.

#include "base/host.h"

class Console_Host : public Host {
public:
    Msg_Answer Message(const std::string& text, Msg_Buttons buttons, Msg_Icon icon,
                       const std::string& title) override;
    void Do_Events() override {}
    void Progress(const std::string& line) override;
    bool Continue_Iterating(const Iteration_Query& query) override;
    File_Dialog_Result File_Dialog(const File_Dialog_Request& request) override;

    /// The last message shown, for a caller that reports it at exit.
    std::string Last_Message;
    int Messages_Shown = 0;
};
