// A day written "DD.MM.YYYY" in a statement's answer lines.
#pragma once
#include <cstdio>

#include "platform/win/cstring.h"
#include "core/carbonel/date.h"

namespace statements {

// The day, or the zero date when the text is no day.
inline Date DayOf(const CString& text) {
    int d = 0, m = 0, y = 0;
    if (std::sscanf(text.GetString(), "%d.%d.%d", &d, &m, &y) != 3) return Date(0L);
    try {
        return Date(static_cast<unsigned char>(d), static_cast<unsigned char>(m), y);
    } catch (...) {
        return Date(0L);
    }
}

} // namespace statements
