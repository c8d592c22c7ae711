#include "materials/forms/frmMat2.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <algorithm>

frmMat2::frmMat2() : Form("frmMat2", 0, nullptr) {
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    MSFlexGrid1 = new Grid(this, "MSFlexGrid1");
    MSFlexGrid1->move(0, 0);
    MSFlexGrid1->setStyleSheet("QTableWidget { background: rgb(255, 255, 192); }"
                               "QHeaderView::section { background: rgb(192, 192, 192); }");
    MSFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void frmMat2::Set_Grid(const Creep_Grid& g) {
    setWindowTitle(QString::fromStdString(g.Caption));
    MSFlexGrid1->Set_Size(g.Rows, g.Cols, 2, 0);
    for (int c = 0; c < g.Cols; ++c) {
        MSFlexGrid1->Set_Col_Width(c, g.Column_Width);
        MSFlexGrid1->Set_Col_Alignment(c, Qt::AlignRight);
    }
    for (int r = 0; r < g.Rows; ++r)
        for (int c = 0; c < g.Cols; ++c) MSFlexGrid1->Set_Text_Matrix(r, c, QString::fromStdString(g.At(r, c)));
    // Columns as given, wider where a text needs it, so that nothing is cut off.
    QHeaderView* header = MSFlexGrid1->horizontalHeader();
    for (int c = 0; c < g.Cols; ++c) {
        MSFlexGrid1->resizeColumnToContents(c);
        header->resizeSection(c, std::max(header->sectionSize(c), Pixels(g.Column_Width)));
    }
    int frame = 2 * MSFlexGrid1->frameWidth();
    int width = std::max(Pixels(g.Grid_Width), header->length() + frame + 2);
    int height = std::max(Pixels(g.Grid_Height),
                          header->sizeHint().height() + MSFlexGrid1->verticalHeader()->length() + frame + 2);
    // Never beyond the screen: the grid scrolls instead, its header rows staying in view.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    width = std::min(width, room.width());
    height = std::min(height, room.height() - 40);
    setFixedSize(width, height);
    MSFlexGrid1->resize(width, height);
}
