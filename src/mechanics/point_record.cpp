#include "mechanics/point_record.h"

#include <stdexcept>

#include "mechanics/creep_step.h"
#include "mechanics/mech_model.h"
#include "model/database.h"
#include "model/project_state.h"

namespace {

/// Where a part of size bytes lies: at the end so far, which it then extends.
int Place_Part(int& end, std::size_t size) {
    int at = end;
    end += static_cast<int>((size + 7) / 8 * 8);
    return at;
}

void Start_Parts(std::byte* law, std::byte* point, const Point_Layout& layout) {
    new (point + layout.Core_At) Point_Core{};
    for (int u = 0; u <= layout.Kept_Units; ++u)
        new (point + layout.Stress_At + u * static_cast<int>(sizeof(Vector_Pair))) Vector_Pair{};
    if (layout.Law_Size > 0) new (law) Law_Record{};
    if (layout.Inelastic_At >= 0) new (point + layout.Inelastic_At) Vector_Pair{};
    if (layout.Kelvin_At >= 0) new (point + layout.Kelvin_At) Vector_Pair{};
    if (layout.Crack_At >= 0) new (point + layout.Crack_At) Crack_Record{};
}

}  // namespace

Point_Layout Point_Layout_Of(const Material_Record& m) {
    static_assert(alignof(Law_Record) <= 8 && alignof(Crack_Record) <= 8);
    Point_Layout layout;
    int units = Creep_Units(m);
    if (units > Max_Creep_Units) throw std::length_error("a creep chain with more units than a point carries");
    Mechanical_Kind kind = m.Mechanical_Model.Of();
    bool chain = units > 0 && kind == Mechanical_Kind::Maxwell_Chain;
    layout.Units = units;
    // Only a chain reads its units' stresses; the Burger model's Kelvin body has a strain of its own.
    layout.Kept_Units = chain ? units : 0;
    if (Has_Stiffness(m)) {
        int law = 0;
        Place_Part(law, sizeof(Law_Record));
        layout.Law_Size = law;
    }
    int end = 0;
    layout.Core_At = Place_Part(end, sizeof(Point_Core));
    layout.Stress_At = Place_Part(end, sizeof(Vector_Pair) * static_cast<std::size_t>(layout.Kept_Units + 1));
    bool crack_active = false, transient = false;
    if (m.Has_Mechanical) {
        const Crack_Model* crack = Crack_Model_Of(m);
        bool creep = kind == Mechanical_Kind::Maxwell_Chain || kind == Mechanical_Kind::Burger_Model;
        crack_active = crack && (crack->Softening || (creep && crack->EPFL));
        transient = (kind == Mechanical_Kind::Maxwell_Chain && m.Maxwell.Transient_Creep) ||
                    (kind == Mechanical_Kind::Burger_Model && m.Burger.Transient_Creep);
    }
    if (crack_active || transient) layout.Inelastic_At = Place_Part(end, sizeof(Vector_Pair));
    if (m.Has_Mechanical && kind == Mechanical_Kind::Burger_Model) layout.Kelvin_At = Place_Part(end, sizeof(Vector_Pair));
    if (crack_active) layout.Crack_At = Place_Part(end, sizeof(Crack_Record));
    layout.Size = end;
    return layout;
}

void Make_Point_Records(const Project_State& project) {
    Point_Store& store = run.Mech_Points;
    store.Layouts.assign(static_cast<std::size_t>(database.Num_Materials) + 1, Point_Layout{});
    for (int m = 0; m <= database.Num_Materials; ++m)
        store.Layouts[static_cast<std::size_t>(m)] = Point_Layout_Of(database.Materials[m]);
    store.Elements.assign(static_cast<std::size_t>(project.Num_Elements) + 1, Point_Store::Place{});
    std::size_t bytes = 0;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        int m = run.Element_States[e].Material_No;
        if (m < 0 || m > database.Num_Materials) throw std::out_of_range("an element's material is not in the database");
        Point_Store::Place& place = store.Elements[static_cast<std::size_t>(e)];
        place.At = bytes;
        place.Layout = m;
        bytes += static_cast<std::size_t>(store.Layouts[static_cast<std::size_t>(m)].Element_Size());
    }
    store.Data.assign(bytes / sizeof(double), 0.0);
    auto* data = reinterpret_cast<std::byte*>(store.Data.data());
    for (int e = 1; e <= project.Num_Elements; ++e) {
        const Point_Store::Place& place = store.Elements[static_cast<std::size_t>(e)];
        const Point_Layout& layout = store.Layouts[static_cast<std::size_t>(place.Layout)];
        for (int k = 1; k <= 4; ++k) {
            Point_Record g(data + place.At, k, layout);
            Start_Parts(g.Law_Start(), g.Start(), layout);
        }
    }
}

Point_Record Mech_Point(Point_Store& store, int element, int k) {
    const Point_Store::Place& place = store.Elements.at(static_cast<std::size_t>(element));
    if (k < 1 || k > 4) throw std::out_of_range("Gauss point outside 1..4");
    const Point_Layout& layout = store.Layouts[static_cast<std::size_t>(place.Layout)];
    auto* data = reinterpret_cast<std::byte*>(store.Data.data());
    return {data + place.At, k, layout};
}

Const_Point_Record Mech_Point(const Point_Store& store, int element, int k) {
    const Point_Store::Place& place = store.Elements.at(static_cast<std::size_t>(element));
    if (k < 1 || k > 4) throw std::out_of_range("Gauss point outside 1..4");
    const Point_Layout& layout = store.Layouts[static_cast<std::size_t>(place.Layout)];
    auto* data = reinterpret_cast<const std::byte*>(store.Data.data());
    return {data + place.At, k, layout};
}
