// Upper-casing of imported texts: Latin, Russian and Belarusian letters of
// code page 1251 ("ё", "і" and "ў" included); every other character stays.
#pragma once
#include "platform/win/cstring.h"

void MakeUpperCyrBel(CString* text);
