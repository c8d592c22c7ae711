#pragma once
// A toolbar of keyed buttons, addressed from 1 in their order. Each button has
// its own pressed, visible and enabled flag, an icon and a tooltip.

#include <QAction>
#include <QIcon>
#include <QToolBar>
#include <vector>

enum class Button_Style {
    Command,  // a click does not change the pressed flag
    Check,    // a click toggles it
};

class Toolbar : public QToolBar {
    Q_OBJECT
public:
    Toolbar(QWidget* parent, const QString& name);

    /// Adds a button; its key is also its object name. Returns its index.
    int Add_Button(const QString& key, const QString& tooltip, const QIcon& icon,
                   Button_Style style = Button_Style::Command);
    void Add_Separator() { addSeparator(); }

    int Count() const { return static_cast<int>(buttons_.size()); }
    /// The index of a key, or 0.
    int Index(const QString& key) const;
    QString Key(int index) const;

    bool Pressed(int index) const;
    void Set_Pressed(int index, bool pressed);
    bool Button_Visible(int index) const;
    void Set_Button_Visible(int index, bool visible);
    bool Button_Enabled(int index) const;
    void Set_Button_Enabled(int index, bool enabled);
    void Set_Tooltip(int index, const QString& tooltip);
    void Set_Icon(int index, const QIcon& icon);

    /// The toolbar's image list, from 1, and a button showing one of its images.
    void Set_Images(std::vector<QIcon> images) { images_ = std::move(images); }
    void Set_Image(int index, int image);

    QAction* Action(int index) const;
    QWidget* Button_Widget(int index) const { return widgetForAction(Action(index)); }

signals:
    /// A click by the user; setting flags from code raises nothing.
    void Button_Click(int index, const QString& key);

private:
    struct Entry {
        QAction* Action;
        Button_Style Style;
    };
    const Entry& At(int index) const;
    std::vector<Entry> buttons_;
    std::vector<QIcon> images_;
};
