#pragma once
// The splash window: frameless, on top, 800 × 600 pixels in the middle of the
// screen while the program starts. Clicks and keys change nothing; it goes
// when the start-up unloads it.

#include <QLabel>
#include <QWidget>
#include <string>

class frmSplash : public QWidget {
    Q_OBJECT
public:
    /// program_dir: the folder with the window's pictures, ending in a separator.
    explicit frmSplash(const std::string& program_dir);

    QLabel* Label1;  // the application title
    QLabel* Label3;  // the version
    QLabel* Label6;  // the maker
    QLabel* Image1;

    /// Shows the window on top, centred on the screen, without taking the focus.
    void Show_Centred();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override {}
    void mouseReleaseEvent(QMouseEvent* event) override {}
    void mouseDoubleClickEvent(QMouseEvent* event) override {}
    void keyPressEvent(QKeyEvent* event) override {}

private:
    QPixmap background_;
};
