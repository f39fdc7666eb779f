// Character tests of the payment purpose text (positions from 0).
#pragma once
#include "platform/win/cstring.h"

// Sets found to position when found is still -1 and the text holds "-" or ":" there.
void CheckDashOrColonAt(const CString& text, int position, int& found);
// 1 with the index of the first "/" in found; 0 when there is none (found -1),
// or when the text is empty (found untouched).
int FindFirstSlash(const CString& text, int& found);
