#pragma once
// The convection-coefficient wizard: a surface coefficient from the wind
// speed, free or under cover layers, handed to the thermal border dialog's
// current period. It keeps nothing between openings.

#include <QGroupBox>
#include <vector>

#include "conditions/convection.h"
#include "ui/controls.h"
#include "ui/property_dialog.h"
#include "ui/up_down.h"

/// The wizard's coefficient [W/m2K] for the thermal border dialog's current
/// period; Stay when the wizard stays open.
struct Convection_Computed {
    double Coefficient;
    bool Stay;
};

class frmConvection : public Property_Dialog {
    Q_OBJECT
public:
    frmConvection();

    double wind_speed = 0.2;               // [m/s]
    bool Free_Surface = true;
    int actual_layer = 1;                  // the layer shown, 1 to the number of layers (0: none)
    std::vector<Cover_Layer> Layers{{}};   // 18 mm of plywood
    /// The coefficient as computed [W/m2K]; Label8 shows it rounded.
    double Result() const { return result_; }

    NumberBox* Text1;      // wind speed [m/s or mph]
    Combo_Box* Combo2;     // Beaufort 0 to 12
    Option_Group* Option1; // 0 "Free surface", 1 "Covered surface"
    QGroupBox* Frame2;     // the layers, for a covered surface
    NumberBox* Text2;      // number of layers
    QLabel* Label4;        // header of the layer row
    QLabel* Label5;        // the layer shown
    Combo_Box* Combo1;     // its material
    NumberBox* Text3;      // its thickness [mm or in]
    Up_Down* UpDown1;
    QLabel* Label8;        // the computed coefficient
    QLabel* Label7;        // its unit

protected:
    void Stored(bool closing) override;

private:
    void Compute_Convection();
    void Show_Layer();
    void Set_Layers(double x);
    Cover_Layer* Layer();
    double result_ = 0;
};
