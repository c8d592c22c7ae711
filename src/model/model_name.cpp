#include "model/model_name.h"

Mechanical_Kind Mechanical_Kind_Of(std::string_view line) {
    if (line == "Linear Elastic") return Mechanical_Kind::Linear_Elastic;
    if (line == "Maxwell Chain") return Mechanical_Kind::Maxwell_Chain;
    if (line == "Burger Model") return Mechanical_Kind::Burger_Model;
    return Mechanical_Kind::Other;
}

Hydration_Kind Hydration_Kind_Of(std::string_view keyword) {
    if (keyword == "CONS") return Hydration_Kind::Constant;
    if (keyword == "CORE") return Hydration_Kind::Core;
    if (keyword == "DANI") return Hydration_Kind::Dani;
    if (keyword == "PIWI") return Hydration_Kind::Piwi;
    return Hydration_Kind::None;
}
