#include "conditions/function_number.h"

#include <algorithm>
#include <stdexcept>

#include "base/host.h"
#include "base/rounding.h"
#include "model/project.h"

namespace {
struct Kind_Texts {
    const char* Word;
    const char* Count_Text;  // the question's start
};

// By Function_Kind.
constexpr Kind_Texts Kinds[Num_Function_Kinds] = {
    {"Temperature", "The actual number of temperature functions is "},
    {"Radiation", "The actual number of radiation functions is "},
    {"Flow", "The actual number of flow functions is "},
    {"Displacement", "The actual number of displacement functions is "},
    {"Spring", "The actual number of spring functions is "},
    {"Moisture Potential", "The actual number of Moisture functions is "},
    {"Water Pressure", "The actual number of water pressure functions is "},
    {"Load", "The actual number of load functions is "},
};

const Kind_Texts& Texts(Function_Kind kind) {
    int k = static_cast<int>(kind);
    if (k < 0 || k >= Num_Function_Kinds) throw std::invalid_argument("no such function kind");
    return Kinds[k];
}
}  // namespace

const char* Function_Kind_Word(Function_Kind kind) { return Texts(kind).Word; }

std::string Function_Count_Question(Function_Kind kind, int count) {
    return Texts(kind).Count_Text + std::to_string(count) + " !  Do you want to add a function ?";
}

int Add_Function_Copy(Function_Kind kind) {
    int& count = project.Num_Functions(kind);
    List<Time_Function>& functions = project.Functions(kind);
    Time_Function copy = count >= 1 && count <= functions.Count() ? functions[count] : Default_Time_Function(kind);
    count += 1;
    functions.Resize(std::max(functions.Count(), count));
    functions[count] = copy;
    return count;
}

int Accept_Function_Number(Function_Kind kind, double x, int stored) {
    // Beyond the 2-byte range a number is only ever "above the count".
    int number = Round_To_Int(std::clamp(x, 1.0, 32767.0));
    int count = project.Num_Functions(kind);
    if (number <= count) return number;
    Msg_Answer answer = Msg_Box(Function_Count_Question(kind, count), Msg_Buttons::Yes_No, Msg_Icon::Question);
    return answer == Msg_Answer::Yes ? Add_Function_Copy(kind) : stored;
}
