#pragma once
// How the third dimension behaves: plane stress, plane strain with its
// dilatation and two rotations each free or fixed, or an axisymmetrical
// section with the radius Ro of its X = 0 line.

#include <QGroupBox>
#include <array>

#include "model/records.h"
#include "ui/controls.h"
#include "ui/property_dialog.h"

class frmOutofPlane : public Property_Dialog {
    Q_OBJECT
public:
    frmOutofPlane();
    /// Fills from the project's record; there is always one.
    void Set_OutofPlane();

    Out_Of_Plane_Record Out_Of_Plane_Edit;
    Option_Group* Option5;  // 0 "Plane stress", 1 "Plane strain", 2 "Axisymmetrical"
    /// The control array Option6 in its three frames, one choice in each:
    /// 0/1 rotation X free/fixed, 3/2 rotation Y, 5/4 dilatation.
    std::array<Option_Group*, 3> Option6_Frames;
    void Option6_Set(int index);
    QRadioButton* Option6(int index) const;
    QLabel* Label27;        // "Ro [mm] ="
    NumberBox* Text7;       // Offset_Radius
    QGroupBox* Frame13;     // the plane-strain block

protected:
    void Stored(bool closing) override;

private:
    void Show_Out_Of_Plane();
    void Option5_Click(int index);
    void Option6_Click(int index);
};
