#pragma once
// The help object: opens the user manual, an HTML file beside the program, in
// the program's own viewer window. One instance, made at first use; every
// display reuses the one viewer window and brings it to the front.

#include <QPointer>
#include <QTextBrowser>
#include <QWidget>
#include <filesystem>
#include <string>

class Button;

/// The viewer: a top-level window with the manual and its links.
class frmManual : public QWidget {
    Q_OBJECT
public:
    frmManual();
    QTextBrowser* Browser;
    Button* Command1;  // back
    Button* Command2;  // forward
    Button* Command3;  // contents

    /// Loads the file's first page; false when it cannot be read.
    bool Show_File(const std::filesystem::path& file);
};

class HTMLHelp {
public:
    std::filesystem::path CHMFile;

    /// Checks the file and shows it; the handle is the caller's and changes nothing.
    void HHDisplayTopicURL(long& HH_hWnd);
    /// True when the file exists; otherwise warns and gives false.
    bool EnsureFileExists(const std::filesystem::path& FileToFind);
    void HH_Private_Warning_Box(const std::string& text);

    /// The viewer, while it is open.
    frmManual* Viewer() const { return viewer_; }

private:
    QPointer<frmManual> viewer_;
};

HTMLHelp& Help_Object();

/// "&Help" of the main window and "Practicle values" of the thermal border dialog.
void Open_Manual();
