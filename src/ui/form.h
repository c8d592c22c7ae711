#pragma once
// A form: one instance, made at first use by Load_Form. Hide keeps its state;
// Unload drops it (deleted later, as a form may unload itself in its own
// handler). No button is the default: Enter belongs to the control that has
// the focus; Escape closes a modal form as its close box does. A form with a
// number keeps its place in Form_Positions.

#include <QDialog>
#include <functional>
#include <optional>

class QKeyEvent;
class QCloseEvent;

inline constexpr int Twips_Per_Pixel = 15;
int Pixels(double twips);
int Twips(int pixels);

/// The main window, which the forms sit over and place themselves by.
QWidget* Main_Window();
void Set_Main_Window(QWidget* window);
/// The main window's client area, where its child windows sit; null without one.
QWidget* Client_Window();
void Set_Client_Window(QWidget* area);

/// Where a dialog goes when it has no place of its own yet: 1000 twips left of
/// the main window's centre line and 500 twips below its top [twips].
QPoint Default_Form_Place();

class Form : public QDialog {
    Q_OBJECT
public:
    /// name is the form's object name; a form number from 1 to 50 keeps its place.
    explicit Form(const QString& name, int form_number = 0, QWidget* parent = Main_Window());
    ~Form() override;

    /// Shows the form without blocking.
    void Show();
    /// Shows the form modally; returns when it is hidden or unloaded.
    void Show_Modal();
    void Hide();
    /// Stores the place, drops the instance and deletes the form later.
    void Unload();
    bool Unloaded() const { return unloaded_; }

    int Form_Number() const { return form_number_; }

    /// Puts the window's frame, title bar included, at a place on the screen,
    /// also before the window manager has drawn this window's frame.
    void Move_Frame_To(QPoint place);

    /// Set by Load_Form: forgets the instance when the form goes.
    void Set_Release(std::function<void()> release) { release_ = std::move(release); }

protected:
    /// Makes a form made over the client area a child window inside it.
    void Become_Child_Window();
    /// The close box; unloads unless a form says otherwise.
    virtual void Close_Box() { Unload(); }
    /// Runs as the form unloads, before its place is stored.
    virtual void Form_Unload() {}

    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Place();
    void Store_Place();
    void Release();

    /// Learns where the client area sits in the frame; false while there is no frame.
    bool Learn_Frame();
    /// Moves a window whose frame the window manager drew after it was placed.
    void Keep_Place();
    void Watch_Frame();
    /// A window at least as wide as its title bar needs for the whole caption.
    void Fit_Caption();
    /// Moves a window that grew past its screen's edge back onto the screen.
    void Keep_On_Screen();

    int form_number_;
    bool placed_ = false;
    std::optional<QPoint> place_;  // the frame's place, until the frame is known
    bool unloaded_ = false;
    std::function<void()> release_;
    class QSpacerItem* caption_room_ = nullptr;  // in the layout, as wide as the caption needs
};

/// The width [pixels] a window needs to show a caption whole in its title bar,
/// with the icon and the buttons beside it.
int Caption_Width(const QString& caption);

template <class F>
F*& Form_Instance() {
    static F* instance = nullptr;
    return instance;
}

/// The form's one instance, made now when it does not exist.
template <class F>
F& Load_Form() {
    F*& instance = Form_Instance<F>();
    if (!instance) {
        instance = new F;
        instance->Set_Release([] { Form_Instance<F>() = nullptr; });
    }
    return *instance;
}

/// The form's instance, or null when it is not loaded.
template <class F>
F* Loaded_Form() {
    return Form_Instance<F>();
}

template <class F>
void Unload_Form() {
    if (F* form = Loaded_Form<F>()) form->Unload();
}

/// What a menu entry that opens a dialog does: loads the form, fills it by
/// its procedure and shows it modally, unless the filling unloaded it.
template <class F, class Base>
std::function<void()> Modal_Opener(void (Base::*fill)()) {
    return [fill] {
        F& form = Load_Form<F>();
        (form.*fill)();
        if (Loaded_Form<F>() == &form && !form.Unloaded()) form.Show_Modal();
    };
}

/// Unloads every form that exists and deletes them now (a test's clean start).
void Unload_All_Forms();
