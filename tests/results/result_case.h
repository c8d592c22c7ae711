#pragma once
// The case project, run once per test program, with the result panels opened
// on its results for each test and unloaded after it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <memory>

#include "base/scripted_host.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "support/test_folder.h"
#include "ui/number_box.h"

/// One cooling circuit of some pipes in place of the project's, without
/// records until they are added; the project and run come back at the end.
class One_Circuit {
public:
    explicit One_Circuit(int pipes);
    ~One_Circuit();
    /// Records at dt, 2 dt, ... hours, every section at 0 °C.
    void Add_Records(int count, double dt);

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

class frmResA;
class frmresB;
class Toolbar;

class Result_Case : public ::testing::Test {
protected:
    /// Opens the case and runs it; with two sets the wall is also computed as old concrete.
    static void Run_Case(bool two_sets);
    static void SetUpTestSuite() { Run_Case(false); }
    static void TearDownTestSuite();

    void SetUp() override;
    void TearDown() override;

    void Click(Toolbar* toolbar, int index);
    /// Types a text into a box and confirms it with Enter.
    void Type(NumberBox* box, const QString& text);
    /// The colour of the result picture at a world point [mm].
    QRgb Colour_At(double x, double y);
    /// The band colour that a value takes on the scale of a slot.
    QRgb Band_Colour(double value, int slot);
    /// The centre [mm] of an element and the mean of its corner temperatures.
    void Element_Centre(int element, double& x, double& y);

    static std::unique_ptr<Scripted_Host> host;
    static std::unique_ptr<Test_Folder> folder;
    static std::filesystem::path previous_folder;
    static Settings_State saved_settings;

    frmResA* panel = nullptr;
    frmresB* tabs = nullptr;
};
