#include "compute/step_results.h"

#include <span>
#include <vector>

#include "base/binary_file.h"
#include "compute/result_files.h"
#include "compute/result_quantities.h"
#include "model/project_state.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/units.h"

namespace {

/// The record of the storage as stored; empty when the channel is not open.
std::vector<float> Read_Stored(int set, int channel, int storage) {
    Binary_File* file = Open_Channel(set, channel);
    int count = results.Result_Files[set][static_cast<std::size_t>(channel)].Values_Per_Record;
    std::vector<float> values(static_cast<std::size_t>(count > 0 ? count : 0));
    if (!file || values.empty()) return {};
    file->Seek(static_cast<std::int64_t>(storage - 1) * 4 * count);
    file->Read_Singles(values);
    return values;
}

/// The value c (from 1) of a place in display units.
double Displayed(const Channel_Row& channel, int c, float stored) {
    return To_Display(channel.Categories[static_cast<std::size_t>(c - 1)], stored);
}

/// The record in display units, each value rounded to a Single again.
std::vector<float> Read_Record(int set, const Channel_Row& channel, int storage) {
    std::vector<float> values = Read_Stored(set, channel.Channel, storage);
    int n = channel.Components;
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(Displayed(channel, static_cast<int>(i % static_cast<std::size_t>(n)) + 1, values[i]));
    return values;
}

/// The extremes of the step: the first value sets both.
class Shown_Range {
public:
    void Take(double v) {
        if (!seen_) {
            results.Shown_Max = results.Shown_Min = v;
            seen_ = true;
            return;
        }
        if (v > results.Shown_Max) results.Shown_Max = v;
        if (v < results.Shown_Min) results.Shown_Min = v;
    }

private:
    bool seen_ = false;
};

/// What a channel's step gives the range of: the shown quantity when it is
/// read from this channel, else, for a channel of one value per place, its values.
struct Shown_Quantity {
    const Value_Source* Source = nullptr;
    bool From_Zero = false;  // the range starts at 0
};

Shown_Quantity Shown_In(const Channel_Row& channel) {
    static constexpr Value_Source Plain{};
    const Result_Quantity_Row* row = Quantity_Row(results.Result_Quantity);
    if (row && row->Source.Channel == channel.Channel) return {&row->Source, row->Start == Range_Start::From_Zero};
    return {channel.Components == 1 ? &Plain : nullptr};
}

/// The step's range of the shown quantity, place by place.
class Place_Range {
public:
    explicit Place_Range(Shown_Quantity shown) : shown_(shown) {
        if (shown_.Source && shown_.From_Zero) range_.Take(0);
    }
    void Take(const Place_Values& place) {
        if (!shown_.Source) return;
        range_.Take(Source_Value(*shown_.Source, place, 1));
        if (shown_.Source->Ends == 2) range_.Take(Source_Value(*shown_.Source, place, 2));
    }

private:
    Shown_Quantity shown_;
    Shown_Range range_;
};

/// Places of a flat record: the values of place p (from 0) at index 1 on.
Place_Values Place_Of(const std::vector<float>& v, int n, std::size_t p) {
    Place_Values place{};
    for (int c = 1; c <= n; ++c) place[static_cast<std::size_t>(c)] = v[p * static_cast<std::size_t>(n) + static_cast<std::size_t>(c) - 1];
    return place;
}

void Ensure_Size(const Project_State& project, List<float>& list, std::size_t count) {
    if (list.Count() < static_cast<int>(count)) list.Resize(static_cast<int>(count));
}

void Ensure_Size(const Project_State& project, List<Corner_Block>& list) {
    if (list.Count() < project.Num_Elements) list.Resize(project.Num_Elements);
}

void Read_Nodal(const Project_State& project, int set, const Channel_Row& channel, int storage) {
    std::vector<float> v = Read_Record(set, channel, storage);
    if (v.empty()) return results.Nodal_Values.Clear();
    Ensure_Size(project, results.Nodal_Values, v.size());
    for (std::size_t i = 0; i < v.size(); ++i) results.Nodal_Values[static_cast<int>(i) + 1] = v[i];
    Place_Range range(Shown_In(channel));
    int n = channel.Components;
    for (std::size_t p = 0; p < v.size() / static_cast<std::size_t>(n); ++p) range.Take(Place_Of(v, n, p));
}

void Read_Corners(const Project_State& project, int set, const Channel_Row& channel, int storage,
                  List<Corner_Block>& into, bool shown) {
    std::vector<float> v = Read_Record(set, channel, storage);
    if (v.empty()) return into.Clear();
    Ensure_Size(project, into);
    Place_Range range(shown ? Shown_In(channel) : Shown_Quantity{});
    int n = channel.Components;
    std::size_t p = 0;
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (int k = 1; k <= 4; ++k, ++p) {
            Place_Values place = Place_Of(v, n, p);
            for (int c = 1; c <= n; ++c) into[e](c, k) = static_cast<float>(place[static_cast<std::size_t>(c)]);
            range.Take(place);
        }
}

// The interface and bar records hold Doubles: their values are converted
// without a second rounding.
template <class State>
void Read_Items(int set, const Channel_Row& channel, int storage, List<State>& states, int count) {
    std::vector<float> v = Read_Stored(set, channel.Channel, storage);
    if (states.Count() < count) states.Resize(count);
    Place_Range range(Shown_In(channel));
    std::size_t n = static_cast<std::size_t>(channel.Components);
    std::size_t i = 0;
    for (int j = 1; j <= count && i + n <= v.size(); ++j, i += n) {
        Place_Values place{};
        for (int c = 1; c <= channel.Components; ++c) {
            place[static_cast<std::size_t>(c)] = Displayed(channel, c, v[i + static_cast<std::size_t>(c) - 1]);
            Item_Component(states[j], c) = place[static_cast<std::size_t>(c)];
        }
        range.Take(place);
    }
}

/// Values first to first + into.size() - 1 (from 0) of the storage's record, in display units as
/// Read_Record gives them; false when the channel is not open or holds no values.
bool Read_Slice(int set, const Channel_Row& channel, int storage, std::size_t first, std::span<float> into) {
    Binary_File* file = Open_Channel(set, channel.Channel);
    int count = results.Result_Files[set][static_cast<std::size_t>(channel.Channel)].Values_Per_Record;
    if (!file || count <= 0) return false;
    file->Seek((static_cast<std::int64_t>(storage - 1) * count + static_cast<std::int64_t>(first)) * 4);
    file->Read_Singles(into);
    std::size_t n = static_cast<std::size_t>(channel.Components);
    for (std::size_t i = 0; i < into.size(); ++i)
        into[i] = static_cast<float>(Displayed(channel, static_cast<int>((first + i) % n) + 1, into[i]));
    return true;
}

/// The corner blocks of the elements, sized as Read_Corners sizes them.
void Read_Element_Corners(const Project_State& project, int set, const Channel_Row& channel, int storage,
                          List<Corner_Block>& into, std::span<const int> elements) {
    int count = results.Result_Files[set][static_cast<std::size_t>(channel.Channel)].Values_Per_Record;
    if (!Open_Channel(set, channel.Channel) || count <= 0) return into.Clear();
    Ensure_Size(project, into);
    int n = channel.Components;
    std::vector<float> v(4 * static_cast<std::size_t>(n));
    for (int e : elements) {
        if (e < 1 || e > project.Num_Elements) continue;
        Read_Slice(set, channel, storage, static_cast<std::size_t>(e - 1) * v.size(), v);
        for (int k = 1; k <= 4; ++k)
            for (int c = 1; c <= n; ++c)
                into[e](c, k) = v[static_cast<std::size_t>((k - 1) * n + c - 1)];
    }
}

/// The nodal values at the elements' corners, or their degrees of freedom, sized as Read_Nodal sizes them.
void Read_Element_Nodes(const Project_State& project, int set, const Channel_Row& channel, int storage,
                        std::span<const int> elements) {
    int count = results.Result_Files[set][static_cast<std::size_t>(channel.Channel)].Values_Per_Record;
    if (!Open_Channel(set, channel.Channel) || count <= 0) return results.Nodal_Values.Clear();
    Ensure_Size(project, results.Nodal_Values, static_cast<std::size_t>(count));
    bool dofs = channel.Place == Value_Place::Node_Dofs;
    for (int e : elements) {
        if (e < 1 || e > project.Num_Elements) continue;
        const Element_Record& element = project.Elements[e];
        for (int k = 1; k <= (dofs ? 8 : 4); ++k) {
            int place = dofs ? element.Dof_Nodes[static_cast<std::size_t>(k)] : element.Corner[static_cast<std::size_t>(k)];
            if (place < 1 || place > count) continue;  // the full read holds no such place either
            float value = 0;
            Read_Slice(set, channel, storage, static_cast<std::size_t>(place - 1), std::span<float>(&value, 1));
            results.Nodal_Values[place] = value;
        }
    }
}

}  // namespace

void Read_Element_Results(const Project_State& project, int channel, int storage, int set,
                          std::span<const int> elements) {
    const Channel_Row* row = Channel_Of(channel);
    if (!row || (row->Place != Value_Place::Nodes && row->Place != Value_Place::Node_Dofs &&
                 row->Place != Value_Place::Corners))
        return Read_Step_Results(project, channel, storage, set);
    if (row->Place == Value_Place::Corners)
        Read_Element_Corners(project, set, *row, storage, results.Corner_Values, elements);
    else
        Read_Element_Nodes(project, set, *row, storage, elements);
    if (project.Mech_Included) Read_Element_Corners(project, set, *Channel_Of(7), storage, results.Corner_Ft, elements);
}

void Read_Step_Results(const Project_State& project, int channel, int storage, int set) {
    // A step without values (a channel not stored, a set without supports)
    // shows nothing: neither the values nor the extremes of what was read before.
    results.Shown_Max = results.Shown_Min = 0;
    if (const Channel_Row* row = Channel_Of(channel)) {
        switch (row->Place) {
            case Value_Place::Nodes:
            case Value_Place::Node_Dofs:
            case Value_Place::Supports: Read_Nodal(project, set, *row, storage); break;
            case Value_Place::Corners: Read_Corners(project, set, *row, storage, results.Corner_Values, true); break;
            case Value_Place::Interfaces: Read_Items(set, *row, storage, run.Interface_States, project.Num_Interfaces); break;
            case Value_Place::Rebars: Read_Items(set, *row, storage, run.Rebar_States, project.Num_Rebars); break;
        }
    }
    if (project.Mech_Included) Read_Corners(project, set, *Channel_Of(7), storage, results.Corner_Ft, false);
}
