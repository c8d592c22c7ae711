#include "ui/form.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <set>

#include "base/rounding.h"
#include "model/settings.h"

int Pixels(double twips) { return Round_To_Int(twips / Twips_Per_Pixel); }
int Twips(int pixels) { return pixels * Twips_Per_Pixel; }

namespace {
QPointer<QWidget> main_window;
std::optional<QPoint> frame_offset;  // of the client area in its frame, once a frame was seen

std::set<Form*>& Live_Forms() {
    static std::set<Form*> forms;
    return forms;
}

bool Valid_Form_Number(int number) { return number >= 1 && number <= Num_Form_Positions; }

bool On_Some_Screen(const QPoint& top_left) {
    // The title bar must be reachable, so the top left corner must lie on a screen.
    return QGuiApplication::screenAt(top_left + QPoint(20, 10)) != nullptr;
}
}  // namespace

QWidget* Main_Window() { return main_window; }
void Set_Main_Window(QWidget* window) { main_window = window; }

namespace {
QPointer<QWidget> client_window;
}
QWidget* Client_Window() { return client_window; }
void Set_Client_Window(QWidget* area) { client_window = area; }

QPoint Default_Form_Place() {
    double left = settings.Main_Left, top = settings.Main_Top, width = settings.Main_Width;
    if (main_window) {
        QRect frame = main_window->frameGeometry();
        left = Twips(frame.left());
        top = Twips(frame.top());
        width = Twips(frame.width());
    }
    return {Round_To_Int(left + width / 2 - 1000), Round_To_Int(top + 500)};
}

Form::Form(const QString& name, int form_number, QWidget* parent) : QDialog(parent), form_number_(form_number) {
    Live_Forms().insert(this);
    setObjectName(name);
    // A dialog's close box only; no help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

Form::~Form() {
    Live_Forms().erase(this);
    Release();
}

void Unload_All_Forms() {
    std::set<Form*> all = Live_Forms();
    for (Form* form : all)
        if (Live_Forms().count(form)) form->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Form::Release() {
    if (release_) {
        auto release = std::move(release_);
        release_ = nullptr;
        release();
    }
}

void Form::Become_Child_Window() {
    if (!parentWidget() || parentWidget() != Client_Window()) return;
    setWindowFlags(Qt::Widget);
    setAutoFillBackground(true);
}

void Form::Move_Frame_To(QPoint place) {
    placed_ = true;
    place_ = place;
    if (isWindow() && frame_offset && !Learn_Frame()) {
        if (!testAttribute(Qt::WA_Resized)) adjustSize();
        setGeometry(QRect(place + *frame_offset, size()));
    } else {
        move(place);
    }
}

void Form::Place() {
    if (placed_) return;
    placed_ = true;
    if (!Valid_Form_Number(form_number_)) return;  // the window system centres it over its parent
    const Form_Position& stored = settings.Form_Positions[form_number_];
    QPoint place(Pixels(stored.Left), Pixels(stored.Top));
    if (!On_Some_Screen(place)) {
        QPoint fallback = Default_Form_Place();
        place = {Pixels(fallback.x()), Pixels(fallback.y())};
    }
    // The client area goes where the frame's place puts it: a window manager
    // that has not yet drawn the frame would take a plain move as the client
    // area's place, and the window would creep up.
    Move_Frame_To(place);
}

bool Form::Learn_Frame() {
    if (!isWindow() || !isVisible() || frameGeometry().topLeft() == geometry().topLeft()) return false;  // none yet
    frame_offset = geometry().topLeft() - frameGeometry().topLeft();
    return true;
}

void Form::Keep_Place() {
    if (!place_ || !Learn_Frame()) return;
    QPoint place = *place_;
    place_.reset();
    // Moved as the window manager took it, with the client area at the frame's
    // place; a window the user has moved meanwhile stays where it is.
    if (geometry().topLeft() == place) move(place);
}

void Form::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    Keep_Place();
}

void Form::Store_Place() {
    if (!Valid_Form_Number(form_number_) || !placed_) return;
    Learn_Frame();
    settings.Form_Positions[form_number_] = {Twips(pos().x()), Twips(pos().y())};
}

void Form::Watch_Frame() {
    // The frame comes when the window manager has drawn it, with or without a move.
    for (int ms : {50, 200, 500})
        QTimer::singleShot(ms, this, [this] { Keep_Place(); });
}

void Form::Show() {
    if (unloaded_) return;  // a filling that found nothing to show unloaded it
    Place();
    show();
    Watch_Frame();
    raise();
    activateWindow();
}

void Form::Show_Modal() {
    if (unloaded_) return;
    if (isVisible() && !isModal()) hide();
    Place();
    setWindowModality(Qt::ApplicationModal);
    Watch_Frame();
    exec();
}

void Form::Hide() {
    Store_Place();
    hide();
}

void Form::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    Form_Unload();
    Store_Place();
    Release();
    hide();
    deleteLater();
}

int Caption_Width(const QString& caption) {
    if (caption.isEmpty()) return 0;
    // Title bars take a bold face on some desktops; the icon and three buttons take about ten lines' height.
    QFont font = QApplication::font();
    font.setBold(true);
    QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + 10 * metrics.height();
}

void Form::Fit_Caption() {
    if (!isWindow()) return;
    int need = Caption_Width(windowTitle());
    if (QLayout* l = layout()) {
        // A fixed-size layout sets the window's width from its items: the room is one of them.
        if (!caption_room_) {
            caption_room_ = new QSpacerItem(need, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
            auto* box = qobject_cast<QBoxLayout*>(l);
            if (box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop))
                box->addSpacerItem(caption_room_);
            else if (auto* grid = qobject_cast<QGridLayout*>(l))
                grid->addItem(caption_room_, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
            else
                delete caption_room_, caption_room_ = nullptr;
        } else {
            caption_room_->changeSize(need, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
            l->invalidate();
        }
        l->activate();
    }
    if (!caption_room_) setMinimumWidth(std::max(minimumWidth(), need));
    if (width() < need) resize(need, height());
}

void Form::showEvent(QShowEvent* event) {
    Fit_Caption();
    QDialog::showEvent(event);
}

void Form::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && isVisible()) Fit_Caption();
}

void Form::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    QSize old = event->oldSize();
    if (old.isValid() && (event->size().width() > old.width() || event->size().height() > old.height()))
        Keep_On_Screen();
}

void Form::Keep_On_Screen() {
    // A box that shows more rows or columns grows where it stands; what it shows must stay reachable.
    if (!isWindow() || !isVisible()) return;
    QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!screen) screen = this->screen();
    if (!screen) return;
    QRect room = screen->availableGeometry(), frame = frameGeometry();
    QPoint shift(std::max(0, frame.right() - room.right()), std::max(0, frame.bottom() - room.bottom()));
    // The title bar is never pushed off the top or left.
    shift.setX(std::min(shift.x(), std::max(0, frame.left() - room.left())));
    shift.setY(std::min(shift.y(), std::max(0, frame.top() - room.top())));
    if (!shift.isNull()) move(pos() - shift);
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Enter is the focused control's. Escape in a modal dialog is its close
    // box, as Cancel; a window beside the others stays, for Escape there
    // belongs to the design picture or to nothing.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: event->ignore(); return;
        case Qt::Key_Escape:
            if (isModal() && !unloaded_) {
                Close_Box();
                return;
            }
            event->ignore();
            return;
        default: QDialog::keyPressEvent(event);
    }
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!unloaded_) Close_Box();
}

void Form::reject() {
    if (!unloaded_) Close_Box();
}
