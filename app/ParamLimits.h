// What a parameter row may hold when it comes in through one of the program's file doors (effect
// import, PC mode recall, single-bank files): exactly what the pages take in, shown or not.
// - A row the pages read through a table (a value text, the EQ editor's curves) comes in as far
//   as the table reaches: the channel filters' frequencies, ranges and Q, the effect filters, the
//   reverb time, the EQ bands' frequencies and both Q indices. A band's gain comes in as far as
//   the curves read it (+24 dB); past that the curve formulas would overflow.
// - Every other row comes in as the file gives it: the pages show it as a number (a slider stops
//   at its end, its text shows the value), take in any value by a rule (the music input port, a
//   band's or a filter's type, the dynamics attack, release and ratio, the mute switches, the
//   work and link modes, a combo box past its items shows none), or do not read it (the master
//   volumes, which the import keeps, the band number of a band-select row, bands no page shows).
// So every state a processor reports, and every state the controls set, exports and imports
// again; a file with an index past a table's end does not.
#pragma once
#include <cstdint>

// The largest value (below the row's flag bit, as the pages read it) a file may bring into a
// row the pages read through a table; false for a row that takes any value, and outside the
// table.
bool GetParamLimit(int row, uint16_t* max);
// True when the row may come in from a file with this value; false outside the table.
bool IsAcceptedFileValue(int row, uint16_t value);
// The first row of the bytes files carry (0 .. 1381) whose value a file may not bring in, -1
// when there is none.
int FindRefusedFileValue(const uint8_t* image);
