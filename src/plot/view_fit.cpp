#include "plot/view_fit.h"

#include <QWidget>
#include <algorithm>

#include "model/view_transform.h"
#include "ui/form.h"
#include "ui/picture.h"

namespace {

struct Placement {
    int Left, Top, Less_Width, Less_Height;  // [twips]
};

constexpr Placement Design_Place{1800, 80, 1900, 600};
constexpr Placement Mesh_Place{360, 80, 600, 600};
constexpr int Smallest_Size = 50;  // [twips]
// The widest mark around a point: a temperature point's circle of 5 with its pen.
constexpr int Drawing_Margin = 8;  // [pixels]

void Place(QWidget& form, Picture& picture, const Placement& place) {
    auto size = [](int twips) { return Pixels(twips > 0 ? twips : Smallest_Size); };
    int width = std::max(size(Twips(form.width()) - place.Less_Width), 1);
    int height = std::max(size(Twips(form.height()) - place.Less_Height), 1);
    picture.Set_Scale_Units(Scale_Units::Pixels);
    picture.setGeometry(Pixels(place.Left), Pixels(place.Top), width, height);
}

}  // namespace

void Fit_Drawing_View(int width, int height) { Fit_View(Fit_Region(), width, height, Drawing_Margin); }

void Fit_Design_View(QWidget& form, Picture& picture) {
    Place(form, picture, Design_Place);
    Fit_Drawing_View(picture.width(), picture.height());
}

void Set_View_Scale(QWidget& form, Picture& picture) {
    Place(form, picture, Mesh_Place);
    Fit_View(Fit_Region(), picture.width(), picture.height());
}
