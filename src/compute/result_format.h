#pragma once
// The bytes of the result files: one record per storage in every channel file,
// and the header with the step and storage times and, per quantity slot, the
// extremes and scales. Little-endian, no magic number, no counts of their own.
//
// Header, with Nt steps and Ns storages:
//   Nt (Long), Step_Times 1..Nt (Doubles), Ns (Long), Storage_Times 1..Ns,
//   then for slots 1 to 40: Extreme_Min, Extreme_Max, Scale_Min, Scale_Max
//   (Doubles), Extreme_Min_Storage, Extreme_Max_Storage (Integers).
// Files of projects before version 108 hold Nt as an Integer.

#include <cstdint>
#include <string>

struct Project_State;

/// The header's length in bytes.
std::int64_t Header_Size(std::int64_t num_time_steps, std::int64_t num_storages, bool old_layout = false);

/// Appends one storage of every channel of the set in use. Throws File_Error
/// when a file cannot be written.
void Write_Step_Results(const Project_State& project, int set);

/// The first quantity that a storage of the present state would hold as
/// infinite or not a number in single precision, as a message names it
/// ("maturities"); empty when every value can be stored.
std::string Unstorable_Quantity(const Project_State& project);
/// The same, with the Gauss points' bits that the commit's pass gathered.
std::string Unstorable_Quantity(const Project_State& project, unsigned gauss_bits);
/// A bit per Gauss-point quantity, then one for the stresses, that some point
/// of element e cannot store.
unsigned Unstorable_Bits(int e, bool stresses);

/// Holds the storage numbers of the extremes of slots 1 to 30 to the storages made.
void Clamp_Extreme_Steps();

/// Writes the set's header from the run's step times, storages and extremes.
/// Throws File_Error when it cannot be written.
void Write_Results_Header(int set);

/// Reads the set's header into the step and storage times and the extremes,
/// converted to the display units, and checks the whole set against it and the
/// present mesh. False when the header is damaged or short, or the set cannot
/// be shown (Result_Set_Refusal says why).
bool Read_Results_Header(const Project_State& project, int set);

/// Why the last header read refused a whole set: another mesh's, a channel
/// shorter or longer than its storages, values that are no numbers. Empty
/// when the header itself failed or nothing was refused.
const std::string& Result_Set_Refusal();
