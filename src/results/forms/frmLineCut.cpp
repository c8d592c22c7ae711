#include "results/forms/frmLineCut.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "base/host.h"
#include "base/number_text.h"
#include "compute/result_quantities.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "model/units.h"
#include "plot/picture_file.h"
#include "base/change_events.h"
#include "results/forms/result_requests.h"
#include "results/line_cut.h"
#include "results/result_exports.h"
#include "ui/number_box.h"
#include "ui/picture.h"
#include "ui/qt_text.h"

namespace {

constexpr Color Reduced_Strength = Rgb(200, 150, 0);

/// Every piece as a segment of its own, at its own positions.
void Add_Pieces(Graph& graph, const List<Linecut_Piece>& pieces, double factor, Color colour, const QString& name) {
    for (int i = 1; i <= pieces.Count(); ++i) {
        const Linecut_Piece& p = pieces[i];
        Graph_Curve c;
        c.Colour = colour;
        c.Points = {{p.Position[1], factor * p.Value[1]}, {p.Position[2], factor * p.Value[2]}};
        if (i == 1) c.Name = name;
        graph.Curves.push_back(c);
    }
}

}  // namespace

frmLineCut::frmLineCut() : Form("frmLineCut", 0, Client_Window() ? Client_Window() : Main_Window()) {
    // A child window of the main window, below the result tabs, so that it never covers them.
    Become_Child_Window();
    setWindowTitle("Form1");
    // Below the tabs the room may be short: then the window scrolls, and never covers them.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("Scroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    content_ = new QWidget(scroll);
    QWidget* content = content_;
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    if (parentWidget()) parentWidget()->installEventFilter(this);

    Label1 = new QLabel("Results from linecut", content);
    Label1->setObjectName("Label1");
    Picture1 = new Picture(content, "Picture1");
    Picture1->setMinimumSize(Pixels(3696), Pixels(1500));
    Picture1->installEventFilter(this);

    auto* frame1 = new QGroupBox(content);
    frame1->setObjectName("Frame1");
    auto* limits = new QGridLayout(frame1);
    const char* captions[] = {"Maximum", "Minimum"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(captions[i], frame1);
        label->setObjectName(i == 0 ? "Label2" : "Label3");
        Text1[i] = new NumberBox(frame1, QString("Text1_%1").arg(i), 12, 3);
        limits->addWidget(label, i, 0);
        limits->addWidget(Text1[i], i, 1);
        connect(Text1[i], &NumberBox::Accepted, this, [this, i](double v) { Text1_Accepted(i, v); });
    }
    Check1 = new Check_Box(frame1, "Check1", "Fixed axis");
    limits->addWidget(Check1, 2, 0, 1, 2);

    Frame2 = new QGroupBox(content);
    Frame2->setObjectName("Frame2");
    auto* factor = new QHBoxLayout(Frame2);
    auto* label13 = new QLabel("Factor", Frame2);
    label13->setObjectName("Label13");
    Text2 = new NumberBox(Frame2, "Text2", 8, 3);
    factor->addWidget(label13);
    factor->addWidget(Text2);
    connect(Text2, &NumberBox::Accepted, this, &frmLineCut::Text2_Accepted);

    Command1 = new Button(content, "Command1", "Store picture");
    Command2 = new Button(content, "Command2", "Store results from linecut in a file");
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(frame1);
    boxes->addWidget(Frame2, 0, Qt::AlignTop);
    boxes->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(Label1);
    layout->addWidget(Picture1, 1);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (results.Line_Cut_Shown) Store_Picture(*Picture1);
    });
    connect(Command2, &QPushButton::clicked, this, [] {
        if (results.Line_Cut_Shown) Store_Linecut_Data();
    });
    // Its values, titles and fixed limits are in the units shown: a switch draws it anew.
    units_ = Subscribe<Units_Changed>([this](const Units_Changed&) {
        if (!Unloaded() && results.Line_Cut_Shown) Plot_Cut();
    });
}

namespace {
/// The unit category of a quantity's values along a cut; 0 for none, as of a ratio.
int Cut_Category(const Result_Quantity_Row& row) {
    const Channel_Row* channel = Channel_Of(row.Source.Channel);
    int c = row.Source.Component;
    if (!channel || row.Ratio_To_Ft || c < 1 || c > channel->Components) return 0;
    return channel->Categories[static_cast<std::size_t>(c - 1)];
}
}  // namespace

void frmLineCut::Plot_Cut() {
    const Results_State& r = results;
    static constexpr Result_Quantity_Row None{};
    const Result_Quantity_Row* found = Quantity_Row(r.Result_Quantity);
    const Result_Quantity_Row& row = found ? *found : None;
    bool stress = row.Strength_Lines;
    double s_min = 0, s_max = 0, v_min = 0, v_max = 0;
    auto widen = [&](const List<Linecut_Piece>& pieces, bool first) {
        for (int i = 1; i <= pieces.Count(); ++i)
            for (std::size_t k : {1u, 2u}) {
                const Linecut_Piece& p = pieces[i];
                if (first && i == 1 && k == 1) {
                    s_min = s_max = p.Position[k];
                    v_min = v_max = p.Value[k];
                    continue;
                }
                s_min = std::min(s_min, p.Position[k]), s_max = std::max(s_max, p.Position[k]);
                v_min = std::min(v_min, p.Value[k]), v_max = std::max(v_max, p.Value[k]);
            }
    };
    // A cut that crosses no element has no range: every range is 0, and the limits keep what they hold.
    bool crossed = r.Num_Linecut_Pieces > 0;
    if (crossed) {
        widen(r.Linecut_Pieces, true);
        if (stress) widen(r.Linecut_Ft_Pieces, false);
    }
    Text2->Set_Value(r.Ft_Factor);
    if (crossed) Take_Value_Limits(row, v_min, v_max);
    if (s_max <= s_min) s_max = s_min + 1;
    if (v_max <= v_min) v_max = v_min + 1;
    if (crossed && row.Cut_Within_One) {
        s_min = v_min = 0;
        s_max = std::min(s_max, 1.0), v_max = std::min(v_max, 1.0);
        if (s_max <= 0) s_max = 1;
        if (v_max <= 0) v_max = 1;
    }
    double length = crossed ? (s_max - s_min) * r.Linecut_Length / 1000 : 0;
    if (!settings.SI_Units) length = UnitConv(true, 7, length);

    if (const Graph_Title& title = row.Cut_Graph; *title.Title.SI) {
        title_ = Q(In_Units(title.Title));
        auto [max_text, min_text] = crossed ? Range_Texts(title, v_min, v_max)
                                            : std::pair{Unpadded_Number(0, title.Width, title.Decimals),
                                                        Unpadded_Number(0, title.Width, title.Decimals)};
        max_text_ = Q(max_text);
        min_text_ = Q(min_text);
    } else {
        title_.clear(), max_text_.clear(), min_text_.clear();  // no zeros under another quantity's title
    }

    Graph graph;
    graph.X.Caption = settings.SI_Units ? "Distance [m]" : "Distance [yd]";
    graph.X.Min = s_min, graph.X.Max = s_max, graph.X.Intervals = 10, graph.X.Tick_Labels = false;
    graph.X.Labels = {{s_min, "0"}, {s_max, Q(Unpadded_Number(length, 7, 3))}};
    graph.Y.Caption = title_;
    graph.Y.Min = v_min, graph.Y.Max = v_max, graph.Y.Intervals = 10, graph.Y.Tick_Labels = false;
    if (!max_text_.isEmpty()) graph.Y.Labels = {{v_min, min_text_}, {v_max, max_text_}};
    Add_Pieces(graph, r.Linecut_Pieces, 1, stress ? settings.Color_Pending : settings.Color_Curve,
               stress ? "stress" : QString());
    if (stress) {
        Add_Pieces(graph, r.Linecut_Ft_Pieces, 1, settings.Color_Curve, "ft");
        Add_Pieces(graph, r.Linecut_Ft_Pieces, r.Ft_Factor, Reduced_Strength, "factor * ft");
    }
    layout_ = Draw_Graph(*Picture1, graph);
    Frame2->setVisible(row.Ft_Factor || stress);
}

void frmLineCut::Take_Value_Limits(const Result_Quantity_Row& row, double& v_min, double& v_max) {
    // Limits held for a quantity of another unit would hide this one's curve off the axis.
    if (Check1->Value() == 1 && limits_unit_ != row.Unit.SI) Check1->Set_Value(0);
    limits_unit_ = row.Unit.SI;
    if (Check1->Value() == 1) {
        // Limits fixed in the other unit system are the same values in this one.
        if (int category = Cut_Category(row); limits_si_ != settings.SI_Units && category != 0) {
            v_max_ = UnitConv(!settings.SI_Units, category, v_max_);
            v_min_ = UnitConv(!settings.SI_Units, category, v_min_);
            Text1[0]->Set_Value(v_max_);
            Text1[1]->Set_Value(v_min_);
        }
        v_max = v_max_, v_min = v_min_;
    } else {
        v_max_ = v_max, v_min_ = v_min;
        Text1[0]->Set_Value(v_max);
        Text1[1]->Set_Value(v_min);
    }
    limits_si_ = settings.SI_Units;
}

QSize frmLineCut::sizeHint() const {
    // The whole content, so that the window scrolls only where the room is short.
    return content_->sizeHint() + QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0);
}

void frmLineCut::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    Keep_Below_Tabs();
}

void frmLineCut::Keep_Below_Tabs() {
    if (isWindow()) return;
    Announce(Line_Cut_Placing{this});
}

bool frmLineCut::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) Keep_Below_Tabs();
    // The graph lays itself out from the picture's size.
    if (watched == Picture1 && event->type() == QEvent::Resize && results.Line_Cut_Shown) Plot_Cut();
    return Form::eventFilter(watched, event);
}

void frmLineCut::Text1_Accepted(int index, double value) {
    // The window holds the limits; text typed without Enter is never read.
    limits_si_ = settings.SI_Units;
    double& limit = index == 0 ? v_max_ : v_min_;
    double before = limit;
    limit = value;
    if (v_max_ <= v_min_) {
        if (index == 0)
            v_max_ = v_min_ + 1;
        else
            v_min_ = v_max_ - 1;
        // Beyond 1E16 one is lost in the rounding: the axis keeps the limit it had rather than no range at all.
        if (v_max_ <= v_min_) limit = before;
        Text1[index]->Refuse(limit, "Maximum < Minimum");
    }
    Text1[index]->Set_Value(index == 0 ? v_max_ : v_min_);
    Plot_Cut();
}

void frmLineCut::Text2_Accepted(double value) {
    results.Ft_Factor = value;
    Announce(Ft_Factor_Typed{value});
    Plot_Cut();
}
