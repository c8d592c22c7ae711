#include "ui/period_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "base/host.h"
#include "model/settings.h"
#include "ui/form.h"

namespace {
constexpr int Number_Col = 0, From_Col = 1, Until_Col = 2;
constexpr int Shown_Rows = 6;  // rows below the header before the table scrolls
const QColor Red(255, 0, 0);
}  // namespace

Period_Grid::Period_Grid(QWidget* parent, const QString& name) : QFrame(parent) {
    setObjectName(name);
    FlexA = new Number_Grid(this, "FlexA");
    FlexA->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FlexA->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Text6 = new NumberBox(FlexA, "Text6");
    Text6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FlexA->Adopt_Editor(Text6, From_Col, Until_Col);
    FlexA->Set_Arrow_Rule([this](int key, int& row, int& col) { return Arrow(key, row, col); });

    Frame3 = new QWidget(this);
    Frame3->setObjectName("Frame3");
    Command2 = new Button(Frame3, "Command2", "Delete selected period");
    Command6 = new Button(Frame3, "Command6", "Delete all periods but 1");
    Add_Button(Command2, Number_Col, Until_Col, 0);
    Add_Button(Command6, Number_Col, Until_Col, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FlexA);
    layout->addWidget(Frame3);
    layout->addStretch();

    connect(FlexA, &Number_Grid::Cell_Chosen, this, &Period_Grid::Place_Editor);
    connect(Text6, &NumberBox::Accepted, this, &Period_Grid::Enter);
    connect(Command2, &QPushButton::clicked, this, &Period_Grid::Delete_Selected);
    connect(Command6, &QPushButton::clicked, this, &Period_Grid::Delete_All_But_First);
}

void Period_Grid::Add_Button(QWidget* button, int first_col, int last_col, int row) {
    button->setParent(Frame3);
    buttons_.push_back({button, first_col, last_col, row});
}

void Period_Grid::Place_Buttons() {
    // Each button stands under the columns it acts on, as wide as they are together.
    for (const Column_Button& b : buttons_) {
        if (b.Last >= FlexA->Cols()) continue;
        int span = 0;
        for (int c = b.First; c <= b.Last; ++c) span += FlexA->columnWidth(c);
        int wanted = b.Button->sizeHint().width();
        if (wanted > span) FlexA->setColumnWidth(b.Last, FlexA->columnWidth(b.Last) + wanted - span);
    }
    int line = 0;
    for (const Column_Button& b : buttons_) line = std::max(line, b.Button->sizeHint().height());
    int lines = 0;
    for (const Column_Button& b : buttons_) {
        if (b.Last >= FlexA->Cols()) {
            b.Button->hide();
            continue;
        }
        int left = FlexA->frameWidth(), width = 0;
        for (int c = 0; c < b.First; ++c) left += FlexA->columnWidth(c);
        for (int c = b.First; c <= b.Last; ++c) width += FlexA->columnWidth(c);
        b.Button->setGeometry(left, b.Row * (line + 2), width, line);
        lines = std::max(lines, b.Row + 1);
    }
    Frame3->setFixedHeight(lines * (line + 2));
}

void Period_Grid::Add_Column(Period_Column column) { columns_.push_back(std::move(column)); }

QString Period_Grid::Time_Text(double hours) const {
    return Number_Display(hours, 0, settings_.Time_Width, settings_.Time_Decimals);
}

void Period_Grid::Headers() {
    FlexA->Set_Text_Matrix(0, Number_Col, "Period");
    FlexA->Set_Text_Matrix(0, From_Col, "From");
    FlexA->Set_Text_Matrix(0, Until_Col, "Until");
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        const Period_Column& column = columns_[k];
        const char* header = !settings.SI_Units && column.Imperial_Header ? column.Imperial_Header : column.Header;
        FlexA->Set_Text_Matrix(0, Until_Col + 1 + int(k), header);
    }
    // Each column at least its designed width, and wide enough for its header and numbers.
    QFontMetrics metrics = FlexA->fontMetrics();
    auto width = [&](int col, int twips, int digits) {
        int header = metrics.horizontalAdvance(FlexA->Text_Matrix(0, col)) + 16;
        int numbers = metrics.horizontalAdvance(QString(digits, QChar('8'))) + 16;
        FlexA->setColumnWidth(col, std::max({Pixels(twips), header, numbers}));
    };
    width(Number_Col, 600, 5);
    width(From_Col, 800, settings_.Time_Width);
    width(Until_Col, 800, settings_.Time_Width);
    for (std::size_t k = 0; k < columns_.size(); ++k)
        width(Until_Col + 1 + int(k), columns_[k].Twips, columns_[k].Width);
    Place_Buttons();
}

void Period_Grid::Fill() {
    if (!list_) return;
    FlexA->Set_Size(Count() + 2, Last_Col() + 1, 1, 0);
    for (int c = 0; c <= Last_Col(); ++c) FlexA->Set_Col_Alignment(c, Qt::AlignRight);
    Headers();
    FlexA->verticalHeader()->setDefaultSectionSize(std::max(FlexA->verticalHeader()->defaultSectionSize(),
                                                            Text6->sizeHint().height()));
    Fill_Cells();
    Fit_Height();
    Go(1, From_Col);
}

void Period_Grid::Fill_Cells() {
    int n = Count();
    FlexA->Clear_Cells();
    if (FlexA->Rows() != n + 2) FlexA->Set_Rows(n + 2);
    for (int i = 1; i <= n; ++i) {
        FlexA->Set_Text_Matrix(i, Number_Col, QString::number(i));
        // Rows 2 on show the end before them: the start that follows from it.
        FlexA->Set_Text_Matrix(i, From_Col, Time_Text(i == 1 ? list_->From(1) : list_->Until(i - 1)));
        if (i > 1) FlexA->Set_Cell_Color(i, From_Col, Red);
        FlexA->Set_Text_Matrix(i, Until_Col, Time_Text(list_->Until(i)));
        for (std::size_t k = 0; k < columns_.size(); ++k) {
            const Period_Column& column = columns_[k];
            FlexA->Set_Text_Matrix(i, Until_Col + 1 + int(k),
                                   Number_Display(column.Value(i), column.Category, column.Width, column.Decimals));
        }
    }
    FlexA->Set_Text_Matrix(n + 1, From_Col, Time_Text(n >= 1 ? list_->Until(n) : 0));
    FlexA->Set_Cell_Color(n + 1, From_Col, Red);
    if (selected_ >= 1 && selected_ <= n) FlexA->Set_Text_Matrix(selected_, Number_Col, "-> " + QString::number(selected_));
}

void Period_Grid::Fit_Height() {
    int rows = std::min(Count() + 1, Shown_Rows);
    int height = FlexA->horizontalHeader()->sizeHint().height() + 2 * FlexA->frameWidth();
    for (int r = 0; r < rows; ++r) height += FlexA->rowHeight(r);
    int width = 2 * FlexA->frameWidth();
    for (int c = 0; c <= Last_Col(); ++c) width += FlexA->columnWidth(c);
    if (Count() + 1 > Shown_Rows) width += FlexA->verticalScrollBar()->sizeHint().width();
    FlexA->setFixedSize(width, height);
}

void Period_Grid::Go(int row, int col) { FlexA->Go(row, col); }

void Period_Grid::Place_Editor() {
    if (!list_) return;
    int n = Count();
    int r = FlexA->Row(), c = std::max(FlexA->Col(), From_Col);
    if (r > 1 && c < Until_Col) c = Until_Col;  // only the first period's start is typed
    if (r != FlexA->Row() || c != FlexA->Col()) FlexA->Set_Row_Col(r, c);

    if (r == n + 1) {
        Text6->Set_Format(settings_.Time_Width, settings_.Time_Decimals);
        Text6->Set_Unit_Category(0);
        Text6->Set_Empty();  // the new row's end, and conditions of a period yet to come
    } else if (c <= Until_Col) {
        Text6->Set_Unit_Category(0);
        Text6->Set_Format(settings_.Time_Width, settings_.Time_Decimals);
        Text6->Set_Value(c == From_Col ? list_->From(1) : list_->Until(r));
    } else {
        const Period_Column& column = columns_[c - Until_Col - 1];
        Text6->Set_Unit_Category(column.Category);
        Text6->Set_Format(column.Width, column.Decimals);
        Text6->Set_Value(column.Value(r));
    }
    FlexA->Place_Editor();

    selected_ = r >= 1 && r <= n ? r : 0;
    for (int i = 1; i <= n; ++i)
        FlexA->Set_Text_Matrix(i, Number_Col, (i == r ? "-> " : "") + QString::number(i));
    emit Editor_Placed();
    FlexA->Focus_Editor();
}

void Period_Grid::Enter(double x) {
    int n = Count();
    int r = FlexA->Row(), c = FlexA->Col();
    if (r == 1 && c == From_Col) {
        if (list_->Set_First_Start(x)) emit Periods_Changed();
        Fill_Cells();
        Go(1, Until_Col);
    } else if (c == Until_Col && r == n + 1) {
        Period_Rows::Entry entry = list_->Add_End(x);
        Fill_Cells();
        Fit_Height();
        if (entry.Changed) emit Periods_Changed();
        Go(entry.Row, Until_Col);
    } else if (c == Until_Col) {
        Period_Rows::Entry entry = list_->Change_End(r, x);
        Fill_Cells();
        if (entry.Changed) emit Periods_Changed();
        if (!columns_.empty()) Go(entry.Row, Until_Col + 1);
        else if (settings_.Next_Row_When_Kept && entry.Row == r) Go(std::min(r + 1, Count() + 1), Until_Col);
        else Go(entry.Row, Until_Col);
    } else if (r <= n) {
        columns_[c - Until_Col - 1].Accept(r, x);
        emit Periods_Changed();
        Fill_Cells();
        FlexA->Set_Row_Col(r, c);
        Move_On(r, c);
    } else {
        Move_On(r, c);  // the new-period row has no period to take a condition
    }
}

void Period_Grid::Move_On(int r, int c) {
    Do_Events();
    if (c == From_Col) Go(r, Until_Col);
    else if (c < Last_Col()) Go(r, c + 1);
    else if (r < Count() + 1) Go(r + 1, Until_Col);
    else if (QWidget* stop = last_stop_ ? last_stop_() : nullptr; stop && stop->isVisible() && stop->isEnabled())
        stop->setFocus();
}

void Period_Grid::Enter_Value(double value) {
    Text6->Set_Value(value);
    Enter(value);
}

bool Period_Grid::Arrow(int key, int& r, int& c) const {
    // The cell moves; what was typed without Enter is not stored.
    switch (key) {
        case Qt::Key_Left: c = std::max(c - 1, r == 1 ? From_Col : Until_Col); break;
        case Qt::Key_Right: c = std::min(c + 1, Last_Col()); break;
        case Qt::Key_Up: r = std::max(r - 1, 1); break;
        case Qt::Key_Down:
            if (r == Count() + 1) return false;
            r += 1;
            c = std::max(c, Until_Col);
            break;
    }
    return true;
}

void Period_Grid::Delete_Selected() {
    if (!list_ || !list_->Remove(FlexA->Row())) return;
    emit Periods_Changed();
    Fill();
}

void Period_Grid::Delete_All_But_First() {
    if (!list_ || !list_->Keep_First()) return;
    emit Periods_Changed();
    Fill();
}
