// Checks of a text against the characters allowed in it.
#pragma once
#include <cstring>

// The first character of the text not among the allowed ones, 0 when all are
// allowed or the text is empty. With `replace` every such character becomes a
// space, and the last one found is answered.
inline char FindCharNotInSet(char* text, const char* allowed, bool replace) {
    char found = 0;
    for (char* p = text; p && *p; ++p) {
        if (std::strchr(allowed, *p)) continue;
        if (!replace) return *p;
        found = *p;
        *p = ' ';
    }
    return found;
}

inline char FindCharNotInSet(const char* text, const char* allowed) {
    for (const char* p = text; p && *p; ++p)
        if (!std::strchr(allowed, *p)) return *p;
    return 0;
}
