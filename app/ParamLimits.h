// What a parameter row may hold when it comes in through one of the program's file doors (effect
// import, PC mode recall, single-bank files): what the program's controls can set and what its
// value tables give, so that a file brings the processor nothing the user could not have set.
// - A level, volume, mix, delay, repeat, tap level, feedback mode or dynamics threshold comes in
//   up to what its control reaches (where two controls share a row, the farther one: the tap
//   level slider over its switch, the feedback slider over its combo box); a band's gain up to
//   what the band's slider and handle reach (+12 dB). The row's flag bit (ParamFlagMask) may be
//   set or clear.
// - A row the pages read through a table comes in within the entries the controls and handles
//   use: a channel filter's frequency the first 144 filter frequencies (with the x100 range an
//   index above 123 comes in as 124, NormalizeFileValues), its range the three factors, its Q and
//   a band's two Q indices the Q table, a band's frequency the band frequency table, the effect
//   filters and the reverb time their tables.
// - A row the pages take whole by a rule comes in as it is: the music input port (above 3 counts
//   as 0), a band's or a filter's type (past the last as bypass, as no item shown), the dynamics
//   attack, release and ratio (past their tables as the first entry), the mute switches (any
//   nonzero is muted), the work and link modes (bit 7 Auto, any other bit disco; past "both" no
//   side), the band-select rows (only the EQ pass bit is read).
// - So do the master volumes, which the import keeps from the program, and rows no page reads.
// Every state the controls set, and every state a processor reports within these rules, goes out
// through a file and comes back; a file with a value outside them is refused whole.
#pragma once
#include <cstdint>

// The largest value (below the row's flag bit) a file may bring into a row; false for a row that
// takes any value, and outside the table.
bool GetParamLimit(int row, uint16_t* max);
// True when the row may come in from a file with this value; false outside the table.
bool IsAcceptedFileValue(int row, uint16_t value);
// The first row of the bytes files carry (0 .. 1381) whose value a file may not bring in, -1
// when there is none.
int FindRefusedFileValue(const uint8_t* image);
// What a door makes of an image it accepted, before anything is sent: every channel filter block
// (both sides, whatever the link mode shows) whose range is x100 and whose frequency index is
// above 123 gets 124, as the pages write it; nothing else changes.
void NormalizeFileValues(uint8_t* image);
