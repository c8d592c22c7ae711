#pragma once
// The Host of the windows, and the application whose event delivery holds the
// one catch for what nobody foresaw: such a failure becomes a message box and
// the program stays up, so the project can still be saved.

#include <QApplication>
#include <chrono>

#include "base/host.h"

class Qt_Host : public Host {
public:
    Msg_Answer Message(const std::string& text, Msg_Buttons buttons, Msg_Icon icon,
                       const std::string& title) override;
    /// Lets events run, at most once per Events_Interval, so calling it often is free.
    /// Not while a mouse press is being delivered: the click's release would
    /// reach its button before the press, and the click would be lost.
    void Do_Events() override;
    bool Continue_Iterating(const Iteration_Query& query) override;
    File_Dialog_Result File_Dialog(const File_Dialog_Request& request) override;
    void Ending(int code) override;
    bool Printer_Dialog(const std::string& document) override;
    void Print(const Print_Document& document) override;
    void Busy(bool on) override;
    int Popup_Menu(const std::vector<Menu_Entry>& entries) override;
    void Beep() override;
    std::optional<int> Color_Dialog(int preset) override;

    std::chrono::milliseconds Events_Interval{30};
    /// The iteration dialog, once the run windows have registered it; until
    /// then a question box asks.
    static inline std::function<bool(const Iteration_Query&)> Iteration_Dialog;
    /// Called before a message box shows, so that the windows behind it show
    /// what it speaks of: a run's window its last steps, not the last it drew.
    static inline std::function<void()> Before_Message;

private:
    std::chrono::steady_clock::time_point last_events_{};
    int busy_ = 0;
};

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    /// How many mouse presses are being delivered, one inside another.
    static inline int Presses_Delivered = 0;
};

/// The text shown for a failure that reached the event loop.
std::string Unforeseen_Failure_Text(const std::string& what);
