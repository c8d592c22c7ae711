#pragma once
// The seam between the engine and whoever runs it: the windows, the console
// of run_project, or a scripted host in tests. The engine shows nothing itself.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

enum class Msg_Icon { None, Critical, Question, Exclamation, Information };
enum class Msg_Buttons { OK, OK_Cancel, Abort_Retry_Ignore, Yes_No_Cancel, Yes_No, Retry_Cancel };
// The values of the platform's message-box answers, which some code compares.
enum class Msg_Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct File_Dialog_Request {
    std::string Title;
    std::string Filter;          // text and pattern pairs separated by "|"
    int Filter_Index = 1;        // from 1
    std::filesystem::path Initial_Dir;
    std::string File_Name;       // proposed name
    bool Save = false;           // save dialog, else open
    bool Must_Exist = false;     // open: the chosen file must exist
    bool Overwrite_Prompt = false;
};

struct File_Dialog_Result {
    bool Chosen = false;         // false when cancelled
    std::filesystem::path Path;  // full path of the choice
    int Filter_Index = 1;        // the filter in force when chosen
};

/// An entry of a popup menu; a heading shows but cannot be chosen.
struct Menu_Entry {
    std::string Caption;
    bool Enabled = true;
};

/// What the iteration dialog needs to ask whether to go on.
struct Iteration_Query {
    int Iterations = 0;
    double Time = 0;           // end of the step [h]
    std::vector<double> Norms; // last convergence measures
    // How far the step is from balance: its largest out-of-balance force [N],
    // where it acts, and what the limit allows there [N] (0: nothing loads it).
    double Out_Of_Balance = 0;
    double Allowed = 0;
    std::string Where;         // "node 12 in x direction"
};

/// How far the step of a question is from balance, in one sentence.
std::string Balance_Text(const Iteration_Query& query);

/// A listing for the printer: lines of items, each item at a column counted
/// from 1 in average character widths of its line's font. A line without
/// items is an empty line.
struct Print_Font {
    std::string Name;
    int Points = 10;
    bool Bold = false;
    bool Fixed_Pitch = false;   // a hint for the stand-in face
    bool operator==(const Print_Font&) const = default;
};
struct Print_Item {
    int Column = 1;
    std::string Text;
    bool operator==(const Print_Item&) const = default;
};
struct Print_Line {
    Print_Font Font;
    std::vector<Print_Item> Items;
    bool operator==(const Print_Line&) const = default;
};
using Print_Document = std::vector<Print_Line>;

/// A document could not be printed; nothing of it came out.
struct Print_Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Host {
public:
    virtual ~Host() = default;
    virtual Msg_Answer Message(const std::string& text, Msg_Buttons buttons = Msg_Buttons::OK,
                               Msg_Icon icon = Msg_Icon::None, const std::string& title = "") = 0;
    /// Lets the user's events run; the real host throttles it by the clock.
    virtual void Do_Events() = 0;
    /// One line of progress for a console; windows show progress in their forms.
    virtual void Progress(const std::string& line) {}
    /// The iteration limit was reached: true to go on iterating.
    virtual bool Continue_Iterating(const Iteration_Query& query) = 0;
    virtual File_Dialog_Result File_Dialog(const File_Dialog_Request& request) = 0;
    /// The printer dialog for a document of that name (the job's, and the
    /// file's that it proposes): true when a printer or a file was chosen.
    virtual bool Printer_Dialog(const std::string& document) { return false; }
    /// Prints a whole document on the printer chosen last; throws Print_Failure.
    virtual void Print(const Print_Document& document) { throw Print_Failure("no printer"); }
    /// The program is about to end with this code; the caller then throws Program_End.
    virtual void Ending(int code) {}
    /// Hourglass on or off.
    virtual void Busy(bool on) {}
    /// Shows a popup menu at the mouse and waits until it closes: the index of
    /// the entry chosen, or -1 when it closed without a choice.
    virtual int Popup_Menu(const std::vector<Menu_Entry>& entries) { return -1; }
    /// The short warning sound of a refused click.
    virtual void Beep() {}
    /// The colour dialog, preset to a colour (red + 256 green + 65536 blue):
    /// the colour chosen, or none when it was cancelled.
    virtual std::optional<int> Color_Dialog(int preset) { return std::nullopt; }
};

/// Thrown to end the program; the outermost loop catches it and quits.
struct Program_End {
    int Code = 0;
};

/// A failure whose message has been shown already: the caller stops quietly.
struct Quiet_Failure : std::runtime_error {
    Quiet_Failure() : std::runtime_error("failure already reported") {}
};

Host& The_Host();
/// Installs a host for the rest of the program (or a test) and returns the previous one.
Host* Set_Host(Host* host);

/// Shows a message through the host.
inline Msg_Answer Msg_Box(const std::string& text, Msg_Buttons buttons = Msg_Buttons::OK,
                          Msg_Icon icon = Msg_Icon::None, const std::string& title = "") {
    return The_Host().Message(text, buttons, icon, title);
}
inline void Do_Events() { The_Host().Do_Events(); }
/// The answer of a question's first button, which a host without a user gives.
Msg_Answer First_Button(Msg_Buttons buttons);
[[noreturn]] void End_Program(int code);
