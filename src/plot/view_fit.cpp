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

void Place_And_Fit(QWidget& form, Picture& picture, const Placement& place) {
    auto size = [](int twips) { return Pixels(twips > 0 ? twips : Smallest_Size); };
    int width = std::max(size(Twips(form.width()) - place.Less_Width), 1);
    int height = std::max(size(Twips(form.height()) - place.Less_Height), 1);
    picture.Set_Scale_Units(Scale_Units::Pixels);
    picture.setGeometry(Pixels(place.Left), Pixels(place.Top), width, height);
    Fit_View(Fit_Region(), width, height);
}

}  // namespace

void Fit_Design_View(QWidget& form, Picture& picture) { Place_And_Fit(form, picture, Design_Place); }

void Set_View_Scale(QWidget& form, Picture& picture) { Place_And_Fit(form, picture, Mesh_Place); }
