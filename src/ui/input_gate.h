#pragma once
// While a gate stands, the user's clicks, keys and wheel reach only the windows
// it names, modal dialogs and menus; painting, timers and the windows' close
// boxes go on as before. A run holds one, so that yielding to the message loop
// cannot start anything that changes the model under it.

#include <QObject>
#include <QSet>
#include <QString>

class QWidget;

class Input_Gate : public QObject {
public:
    /// Opens the windows with these object names (and whatever lies inside them).
    explicit Input_Gate(QSet<QString> open_windows);
    ~Input_Gate() override;

    /// Whether user input aimed at this widget passes.
    bool Lets_Through(const QWidget* target) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<QString> open_;
};
