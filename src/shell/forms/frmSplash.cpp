#include "shell/forms/frmSplash.h"

#include <QGuiApplication>
#include <algorithm>
#include <QPainter>
#include <QScreen>

#include "model/settings.h"
#include "ui/form.h"

namespace {
QLabel* Splash_Label(QWidget* parent, const QString& name, const QString& text, double points, QRect twips) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font("Arial");
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet("color: white; background: transparent;");
    // The designed place, widened to what the text needs in the font at hand.
    QRect place(Pixels(twips.x()), Pixels(twips.y()), Pixels(twips.width()), Pixels(twips.height()));
    QSize need = label->sizeHint();
    place.setWidth(std::max(place.width(), need.width()));
    place.setHeight(std::max(place.height(), need.height()));
    label->setGeometry(place);
    return label;
}
}  // namespace

frmSplash::frmSplash(const std::string& program_dir)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("frmSplash");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(800, 600);
    QString folder = QString::fromStdString(program_dir);
    background_.load(folder + "splash.png");

    // Form_Load: the title and the maker.
    Label1 = Splash_Label(this, "Label1", QString::fromStdString(settings.Program_Title), 36, {360, 0, 3735, 855});
    Label3 = Splash_Label(this, "Label3", "Version 8.6.2 (s)", 21.75, {4320, 240, 3375, 495});
    Label6 = Splash_Label(this, "Label6", "ORLANDEX b.v.", 21.75, {120, 4320, 11535, 495});
    // The title keeps as much clear of the top edge as of the left, and the
    // maker lines up under it.
    Label1->move(Label1->x(), Label1->x());
    Label6->setGeometry(Label1->x(), Label6->y(), std::max(Label6->sizeHint().width(), width() - 2 * Label1->x()),
                        Label6->height());
    // A title too long for the window goes on two lines: the name, then the
    // rest; the version goes below it when it no longer fits beside it.
    int room = width() - 2 * Label1->x();
    QString title = Label1->text();
    if (Label1->width() > room && title.contains(' ')) {
        title[title.indexOf(' ')] = '\n';
        Label1->setText(title);
        QSize need = Label1->sizeHint();
        Label1->setGeometry(Label1->x(), Label1->y(), std::min(need.width(), room), need.height());
    }
    if (Label3->x() < Label1->geometry().right() + 12 || Label3->geometry().right() > width())
        Label3->move(Label1->x(), Label1->geometry().bottom() + 8);
    else  // beside the title, on its line
        Label3->move(Label3->x(), Label1->geometry().bottom() - Label3->height());
    if (Label6->y() < Label3->geometry().bottom() + 8) Label6->move(Label6->x(), Label3->geometry().bottom() + 8);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    QPixmap emblem(folder + "splash_emblem.png");
    if (!emblem.isNull()) {
        Image1->setPixmap(emblem);
        Image1->setGeometry(40, height() - emblem.height() - 40, emblem.width(), emblem.height());
    }
}

void frmSplash::Show_Centred() {
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect whole = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    move(whole.x() + whole.width() / 2 - width() / 2, whole.y() + whole.height() / 2 - height() / 2);
    show();
    raise();
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!background_.isNull()) {
        painter.drawPixmap(rect(), background_);
        return;
    }
    // Without its picture the window still shows a calm face.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(40, 60, 90));
    gradient.setColorAt(1, QColor(120, 120, 115));
    painter.fillRect(rect(), gradient);
}
