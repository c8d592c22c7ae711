#include "results/evolution_import.h"

#include <cmath>

#include "base/number_text.h"
#include "base/sequential_file.h"
#include "base/text_file.h"
#include "compute/point_values.h"
#include "model/project.h"
#include "model/results_state.h"
#include "results/result_picking.h"

namespace {

struct Field {
    std::string Text;
    int Line;
};

std::vector<Field> Fields_Of(const std::string& text, int& last_line) {
    std::vector<Field> fields;
    int line = 1;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) fields.push_back({current, line});
        current.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            flush();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (i + 1 < text.size()) ++line;
        } else if (c == ',' || c == ' ' || c == '\t') {
            flush();
        } else {
            current += c;
        }
    }
    flush();
    last_line = line;
    return fields;
}

bool Whole(const Field& f, int low, int high, int& value) {
    std::optional<double> n = Typed_Number(f.Text);
    if (!n || *n != std::floor(*n) || *n < low || *n > high) return false;
    value = static_cast<int>(*n);
    return true;
}

}  // namespace

Import_Outcome Read_Evolution_File(const std::string& text, bool supports) {
    Import_Outcome out;
    if (int line = Decimal_Comma_Line(text)) {
        out.Error_Line = line;
        return out;
    }
    int last_line = 1;
    std::vector<Field> fields = Fields_Of(text, last_line);
    std::size_t next = 0;
    auto missing = [&] {
        out.Entries.clear();
        out.Error_Line = last_line;
        return out;
    };
    auto bad = [&](const Field& f) {
        out.Entries.clear();
        out.Error_Line = f.Line;
        return out;
    };
    if (next >= fields.size()) return missing();
    int count = 0;
    if (!Whole(fields[next], 0, 32767, count)) return bad(fields[next]);
    ++next;
    for (int j = 0; j < count; ++j) {
        Imported_Entry entry;
        int running = 0;
        if (next >= fields.size()) return missing();
        if (!Whole(fields[next], -2147483647, 2147483647, running)) return bad(fields[next]);
        entry.Line = fields[next++].Line;
        if (supports) {
            if (next >= fields.size()) return missing();
            if (!Whole(fields[next], 1, project.Num_Mesh_Supports, entry.Support)) return bad(fields[next]);
            ++next;
        } else {
            for (double* coordinate : {&entry.X, &entry.Y}) {
                if (next >= fields.size()) return missing();
                std::optional<double> n = Typed_Number(fields[next].Text);
                if (!n || !std::isfinite(*n)) return bad(fields[next]);
                *coordinate = *n;
                ++next;
            }
        }
        out.Entries.push_back(entry);
    }
    return out;
}

std::vector<int> Add_Imported_Points(const std::vector<Imported_Entry>& entries) {
    Results_State& r = results;
    std::vector<int> not_added;
    double t = r.Actual_Storage >= 1 && r.Actual_Storage <= r.Storage_Times.Count() ? r.Storage_Times[r.Actual_Storage] : 0;
    for (const Imported_Entry& e : entries) {
        Element_Point found = Locate_Element(e.X, e.Y, e.X, e.Y, t);
        if (found.Element == 0) {
            not_added.push_back(e.Line);
            continue;
        }
        History_Point point{found.Element, found.Xi, found.Eta, Element_Local_X(project, found.Element, found.Xi,
                found.Eta),
                            Element_Local_Y(project, found.Element, found.Xi, found.Eta)};
        r.Num_History_Points = r.History_Points.Add(point);
    }
    return not_added;
}

void Add_Imported_Supports(const std::vector<Imported_Entry>& entries) {
    Results_State& r = results;
    for (const Imported_Entry& e : entries) r.Num_History_Supports = r.History_Supports.Add(e.Support);
}

Import_Outcome Read_Evolution_File_At(const std::filesystem::path& path, bool supports) {
    // The most entries a file may count, as long numbers, come to a few megabytes.
    constexpr std::uintmax_t most = std::uintmax_t{16} << 20;
    try {
        return Read_Evolution_File(To_Utf8(Read_File_Bytes(path, most)), supports);
    } catch (const File_Error&) {
        Import_Outcome failed;
        failed.Error_Line = 1;
        return failed;
    }
}

std::string Import_Error_Message(int line) { return "Error in file, line " + std::to_string(line); }

std::string Not_Added_Message(const std::vector<int>& lines) {
    if (lines.empty()) return {};
    std::string text = lines.size() == 1 ? "Not added, no element at the shown time: line "
                                         : "Not added, no element at the shown time: lines ";
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? ", " : "") + std::to_string(lines[i]);
    return text;
}
