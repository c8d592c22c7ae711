#pragma once
// A tabbed panel whose tabs stand in rows and keep their indexes. A disabled
// tab cannot be clicked but may stay current, with its page shown; a hidden
// tab leaves no gap, the tabs after it move up.

#include <QWidget>
#include <vector>

class QGridLayout;
class QStackedWidget;
class Tab_Button;

class Tabs : public QWidget {
    Q_OBJECT
public:
    /// count tabs, from 0, tabs_per_row to a row; rows run top to bottom.
    Tabs(QWidget* parent, const QString& name, int count, int tabs_per_row);

    int Count() const { return static_cast<int>(buttons_.size()); }
    int Tab() const { return current_; }
    /// Makes a tab current, enabled or not.
    void Set_Tab(int index);
    /// The page of a tab, to hold its controls.
    QWidget* Page(int index) const;

    QString Caption(int index) const;
    void Set_Caption(int index, const QString& caption);
    bool Tab_Enabled(int index) const;
    void Set_Tab_Enabled(int index, bool enabled);
    bool Tab_Visible(int index) const;
    void Set_Tab_Visible(int index, bool visible);
    /// The clickable tab itself, named "<name>_Tab<index>".
    QWidget* Tab_Widget(int index) const;

signals:
    /// The current tab changed, by the user or from code.
    void Click(int previous_tab);

private:
    Tab_Button* Button(int index) const;
    /// The shown tabs in index order, row by row.
    void Arrange();
    std::vector<Tab_Button*> buttons_;
    std::vector<bool> hidden_;
    QGridLayout* rows_;
    int per_row_;
    std::vector<QWidget*> pages_;
    QStackedWidget* stack_;
    int current_ = 0;
};
