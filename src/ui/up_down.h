#pragma once
// An up-down spinner: two arrow buttons, one above the other, that step
// through something the form keeps. It holds no value of its own.

#include <QToolButton>
#include <QWidget>

class Up_Down : public QWidget {
    Q_OBJECT
public:
    Up_Down(QWidget* parent, const QString& name);

    QToolButton* Up_Button() const { return up_; }
    QToolButton* Down_Button() const { return down_; }

signals:
    void Up_Click();
    void Down_Click();

private:
    QToolButton* up_;
    QToolButton* down_;
};
