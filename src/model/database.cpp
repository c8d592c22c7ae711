#include "model/database.h"

namespace {
constexpr std::int32_t RGB(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
}  // namespace

Material_Database database;
Database_Settings database_settings;

List<std::int32_t> Material_Database::Default_Colors() {
    static const std::int32_t colors[] = {RGB(200, 200, 200), RGB(0, 0, 225),   RGB(0, 128, 255), RGB(0, 255, 255),
                                          RGB(0, 255, 128),   RGB(0, 255, 0),   RGB(128, 255, 0), RGB(255, 255, 0),
                                          RGB(255, 128, 0),   RGB(255, 0, 0)};
    List<std::int32_t> list;
    for (std::int32_t c : colors) list.Add(c);
    return list;
}
