#include "compute/forms/frmDialogIterations.h"

#include <QTimer>

#include "base/number_text.h"

#include "compute/forms/run_windows.h"

#include "run_forms_fixture.h"

namespace {

struct Iteration_Dialog : Run_Forms_Test {
    Qt_Host windows_host;

    /// Asks through the windows' host as the run does; act runs on the shown
    /// dialog once the wait has begun.
    bool Ask(int iterations, std::function<void(frmDialogIterations&)> act, Iteration_Query query = {}) {
        Connect_Run_Windows();
        QTimer::singleShot(0, [act] {
            if (frmDialogIterations* dialog = Loaded_Form<frmDialogIterations>()) act(*dialog);
        });
        query.Iterations = iterations;
        return windows_host.Continue_Iterating(query);
    }
};

}  // namespace

TEST_F(Iteration_Dialog, YesGoesOnAndNoStops) {
    QString shown;
    EXPECT_TRUE(Ask(10, [&](frmDialogIterations& d) {
        shown = d.Label1[0]->text();
        EXPECT_EQ(run.Iteration_Answer, 1000);  // while the run waits
        EXPECT_EQ(d.windowTitle(), "Message");
        Click(d.OKButton);
    }));
    EXPECT_EQ(shown, "More than 10 have been performed.");
    EXPECT_EQ(run.Iteration_Answer, 1);
    EXPECT_EQ(Loaded_Form<frmDialogIterations>(), nullptr);  // it unloads itself

    EXPECT_FALSE(Ask(10, [&](frmDialogIterations& d) { Click(d.CancelButton); }));
    EXPECT_EQ(run.Iteration_Answer, 0);
    EXPECT_FALSE(Ask(17, [&](frmDialogIterations& d) { d.close(); }));  // the close box stops
    EXPECT_EQ(run.Iteration_Answer, 0);
}

TEST_F(Iteration_Dialog, TheQuestionSaysHowFarTheStepIsFromBalance) {
    struct Case {
        double largest, allowed;
        const char* where;
        const char* said;
    };
    const Case cases[] = {
        {52.3, 18.1, "node 145 in x direction",
         "The largest out-of-balance force is 52.3 N at node 145 in x direction; 18.1 N is allowed."},
        {1070.4, 10.4, "node 44 in x direction",
         "The largest out-of-balance force is 1070 N at node 44 in x direction; 10.4 N is allowed."},
        {0.25, 18.1, "node 3 in y direction",
         "The largest out-of-balance force is 0.25 N at node 3 in y direction; 18.1 N is allowed. "
         "The displacements have not settled."},
        {0, 0, "", "The forces are in balance; the displacements have not settled."},
    };
    std::vector<int> box_widths;
    for (const Case& c : cases) {
        Iteration_Query query;
        query.Out_Of_Balance = c.largest;
        query.Allowed = c.allowed;
        query.Where = c.where;
        QString shown;
        Ask(10, [&](frmDialogIterations& d) {
            shown = d.Label1[1]->text();
            // The sentence wraps whole within the dialog rather than stretch the boxes to its length.
            QLabel* said = d.Label1[1];
            EXPECT_GE(said->height(), said->heightForWidth(said->width())) << c.said;
            box_widths.push_back(d.Text1[1]->width());
            Click(d.CancelButton);
        }, query);
        EXPECT_EQ(shown, c.said);
    }
    ASSERT_EQ(box_widths.size(), std::size(cases));
    for (int width : box_widths) EXPECT_EQ(width, box_widths.back());
}

TEST_F(Iteration_Dialog, TheQuestionStartsAfreshOverTheLimitsOfTheRunSettings) {
    frmDialogIterations& limits = Load_Form<frmDialogIterations>();
    for (QLabel* line : limits.Label1) line->hide();
    limits.OKButton->setText("OK");
    limits.CancelButton->setEnabled(false);
    limits.Show();
    EXPECT_FALSE(Ask(10, [&](frmDialogIterations& d) {
        EXPECT_FALSE(d.Label1[1]->isHidden());
        EXPECT_EQ(d.OKButton->text(), "Yes");
        EXPECT_TRUE(d.CancelButton->isEnabled());
        Click(d.CancelButton);
    }));
}

TEST_F(Iteration_Dialog, TypedLimitsTakeEffectAndBadOnesShowTheOldValue) {
    frmDialogIterations& d = Load_Form<frmDialogIterations>();
    d.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    struct Case {
        int box;
        const char* typed;
        int limit;
    };
    const Case limits[] = {{0, "20", 20}, {0, "2.5", 2}, {0, "3,5", 4}, {0, "0", 4}, {0, "-3", 4}, {0, "0.3", 4},
                           {0, "3e9", 4}};
    for (const Case& c : limits) {
        Type(d.Text1[c.box], c.typed);
        EXPECT_EQ(settings.Iteration_Limit, c.limit) << c.typed;
        EXPECT_EQ(d.Text1[0]->Value(), c.limit) << c.typed;
    }
    EXPECT_TRUE(d.Text1[1]->hasFocus());  // Enter moves on to the next box

    Type(d.Text1[2], "0.0005");
    EXPECT_EQ(settings.Convergence_Limits[2], 0.0005);
    Type(d.Text1[3], "0");
    EXPECT_EQ(settings.Convergence_Limits[3], 0.001);
    EXPECT_EQ(d.Text1[3]->Value(), 0.001);
    // A limit too small for six decimals reads as itself, not as 0.000000.
    Type(d.Text1[1], "1e-9");
    EXPECT_EQ(settings.Convergence_Limits[1], 1e-9);
    EXPECT_EQ(d.Text1[1]->text().trimmed().toStdString(), Significant_Text(1e-9));
    d.Set_Text1();
    EXPECT_EQ(d.Text1[1]->text().trimmed().toStdString(), Significant_Text(1e-9));
}
