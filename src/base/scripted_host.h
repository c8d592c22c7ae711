#pragma once
// A host for tests: records every message and gives prepared answers, file
// dialog choices included. An unprepared question takes its first button.

#include <deque>

#include "base/host.h"

struct Shown_Message {
    std::string Text;
    Msg_Buttons Buttons = Msg_Buttons::OK;
    Msg_Icon Icon = Msg_Icon::None;
    std::string Title;
};

class Scripted_Host : public Host {
public:
    Msg_Answer Message(const std::string& text, Msg_Buttons buttons, Msg_Icon icon,
                       const std::string& title) override;
    void Do_Events() override;
    void Progress(const std::string& line) override { Progress_Lines.push_back(line); }
    bool Continue_Iterating(const Iteration_Query& query) override;
    File_Dialog_Result File_Dialog(const File_Dialog_Request& request) override;
    void Ending(int code) override { Ended = true; End_Code = code; }
    int Popup_Menu(const std::vector<Menu_Entry>& entries) override;
    void Beep() override { ++Beeps; }
    std::optional<int> Color_Dialog(int preset) override {
        Color_Presets.push_back(preset);
        if (Color_Choices.empty()) return std::nullopt;
        std::optional<int> choice = Color_Choices.front();
        Color_Choices.pop_front();
        return choice;
    }
    bool Printer_Dialog(const std::string& document) override;
    void Print(const Print_Document& document) override;

    // Prepared answers, used in order.
    std::deque<Msg_Answer> Answers;
    std::deque<File_Dialog_Result> File_Choices;
    std::deque<bool> Iteration_Answers;
    /// The caption each popup menu is answered with; "" or none left closes it
    /// without a choice, and so does a caption it lacks or cannot choose.
    std::deque<std::string> Popup_Choices;
    std::deque<std::optional<int>> Color_Choices;  // none left: cancelled
    std::vector<int> Color_Presets;
    std::deque<bool> Printer_Choices;     // true: a printer chosen; none left: cancelled
    bool Printer_Fails = false;           // printing throws Print_Failure
    /// Called on each Do_Events, for a test that acts while the engine runs.
    std::function<void()> On_Events;
    /// Called as each message is shown, for a test that looks at the windows behind it.
    std::function<void(const std::string&)> On_Message;

    // What happened.
    std::vector<Shown_Message> Messages;
    std::vector<File_Dialog_Request> File_Requests;
    std::vector<Iteration_Query> Iteration_Queries;
    std::vector<std::string> Progress_Lines;
    std::vector<std::vector<Menu_Entry>> Popups;
    int Beeps = 0;
    int Printer_Dialogs = 0;
    std::string Printer_Document;        // of the last printer dialog
    std::vector<Print_Document> Printed;
    long Events = 0;
    bool Ended = false;
    int End_Code = 0;

    /// The texts of the messages shown, in order.
    std::vector<std::string> Texts() const;
    void Clear();
};

/// Installs a host for the life of a scope.
class Host_Scope {
public:
    explicit Host_Scope(Host& host) : previous_(Set_Host(&host)) {}
    ~Host_Scope() { Set_Host(previous_); }
    Host_Scope(const Host_Scope&) = delete;
    Host_Scope& operator=(const Host_Scope&) = delete;

private:
    Host* previous_;
};
