// The entrepreneur's identity data in the texts of a payment order: the
// "DOC" block at the head of a purpose, the personal number that starts it,
// and the organisation's own block from its settings. Window-free, for the
// check and the form alike.
#pragma once
#include "platform/win/cstring.h"

namespace abernyx {

// 1 when the text begins with "DOC" and holds a second "DOC" after it: start
// 0 and the block's length (up to and with the second "DOC"); -2 when that
// length exceeds 70; -1 otherwise.
int FindDocBlock(const char* text, int& start, int& length);
// 1 when the text's first word is the organisation's personal number
// (setting 19), else -1.
int StartsWithPersonalNumber(const char* text);
// The line lengths of "NaznText" and "NaznText1" in the order type's
// parameter descriptions (0 when a description has none).
void ReadPurposeLineLengths(long& first, long& second);
// Puts the organisation's block at the head of the text: in edition 13 (with
// flag 1) its personal number, elsewhere "DOC...DOC" of settings 10 and 11,
// the block also given back. With start 0 and a length, the text's first
// length characters go first. 1, or -1 when the settings give nothing.
int PutOrganisationBlock(CString& text, CString& block, int start, int length, int flag);
// 1 when the organisation's setting 12 (respectively 9, the entrepreneur
// mark) reads the number 1; 0 otherwise or when it cannot be read.
int IsSetting12On();
int IsSetting9On();

} // namespace abernyx
