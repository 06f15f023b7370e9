// What a parameter row may hold when it comes in through one of the program's file doors (effect
// import, PC mode recall, single-bank files). A row is taken as the file gives it when
// - a control of the program can set that value: below the row's flag bit (ParamFlagMask), a
//   value from 0 to the largest a control sets there (a slider's top, a combo box's last item,
//   a radio group's last value, an EQ band field's table end);
// - the pages take in any value of the row by their rule for it, as a processor may report it:
//   the music input port (above 3 counts as 0), a band's type (above 3 counts as 0), the
//   dynamics attack, release and ratio (past their tables as the first entry), the mute
//   switches (any nonzero is muted), the work mode (bit 7 Auto, any other bit disco) and the
//   link modes (past "both" no side is shown checked and no side is written);
// - the import does not use it: the master volumes stay the program's;
// - no control shows it.
// Every state the program holds from its controls or takes in from a processor so passes; a
// file with a value nothing in the program produces does not.
#pragma once
#include <cstdint>

struct ParamLimit {
  uint16_t flagMask;  // the flag bit a control keeps in the row, 0 for none
  uint16_t max;       // the largest value below the flag bit a control sets
};

// The limit of a row a control sets; false for a row no control sets or a row outside the table.
bool GetParamLimit(int row, ParamLimit* out);
// True when a control can set the row to this value (any value for a row no control sets).
bool IsSettableParamValue(int row, uint16_t value);
// True for a row whose every value the pages take in by their rule.
bool IsTakenWholeParam(int row);
// True when the row may come in from a file with this value, by the rules above.
bool IsAcceptedFileValue(int row, uint16_t value);
// The first row of the bytes files carry (0 .. 1381) whose value a file may not bring in, -1
// when there is none.
int FindRefusedFileValue(const uint8_t* image);
