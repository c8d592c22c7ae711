#pragma once
// The result file sets of a run, one per computation variant: their names,
// file numbers, opening and closing. Channel 1 is the header, 12 the
// cooling-circuit text file, the others binary channels of stored values.

#include <filesystem>
#include <stdexcept>
#include <string>

struct Project_State;

class Binary_File;

constexpr int Header_Channel = 1;
constexpr int Circuit_Channel = 12;

/// How a set is opened.
enum class Open_Mode { Run = 1, Read = 2 };

/// A result file name that cannot name a set.
struct Result_Name_Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The header name of set s of n: RUN.RES, or RUN1.RES ... with several sets.
/// The base is the output name in upper case, less a final ".RES".
std::string Result_Set_Name(const std::string& output_file, int set, int num_sets);

/// The file of a channel of the set whose header is named header_name.
std::string Channel_File_Name(const std::string& header_name, int channel);

/// The channel's letter, or 0 for the header and the cooling-circuit file.
char Channel_Letter(int channel);

/// Where a result file of that name lies.
std::filesystem::path Result_Path(const std::string& name);

/// Where the channel's file of the set lies: beside its final name while a run
/// writes the set, which replaces the set before it only when complete.
std::filesystem::path Channel_Path(int set, int channel);

/// Asks for the result file name, sets project.Output_File and names the sets.
/// False, after its message, when no usable name was taken.
bool Select_Result_File(Project_State& project);

/// Sizes the set bookkeeping for project.Num_Variants (at least 1) and fills
/// the names and file numbers. Throws Result_Name_Error for a name of fewer
/// than four characters.
void Set_Result_File_Names(Project_State& project);

/// Whether the channel of the set is opened and written in a run with the
/// present model: one rule for opening, writing and reading.
bool Channel_In_Use(const Project_State& project, int channel);

/// Opens the channels of one set. For a run every file is created empty beside
/// the set it will replace; for reading only existing files are opened and none is created. False after the
/// message when a file that must be there cannot be opened.
bool Open_Result_Files(const Project_State& project, int set, Open_Mode mode);

/// How many sets, from set 1 on, have their header on disk: a run stopped in a
/// later variant leaves only the sets before it.
int Leading_Result_Sets();

/// Opens the leading sets on hand for reading (set 1 at least) and counts them
/// in results.Sets_On_Hand, against the mesh supports, bar elements and extra
/// nodes that a run makes from the project; false, after one message, at the
/// first set that fails.
bool Open_All_Result_Files(Project_State& project);

/// Closes the set's binary channels but the header, so that a write that
/// failed shows before the header is written. Throws File_Error naming the file.
void Complete_Channels(int set);

/// Closes the channels of one set and lets events run. False after the message
/// when a file could not be closed completely.
bool Close_Result_Files(int set);

/// Closes every open result file without a word and drops the sets a run was
/// writing: after a failed run. The sets before them stay as they were.
void Abandon_Result_Files();

/// Closes the set's files; when a run was writing it, its files are removed
/// and the set before it stays whole.
void Discard_Result_Set(int set);

/// Puts the complete set that a run wrote, closed, in place of the set before
/// it. False, after its message, when it could not; the set before stays.
bool Replace_Result_Set(int set);

/// Closes the set and removes its files, the header first, so that a set
/// half removed reads as never computed.
void Remove_Result_Set(int set);

/// The open binary file of a channel of the set, or null when it is not open.
Binary_File* Open_Channel(int set, int channel);
