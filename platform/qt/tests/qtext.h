// A UTF-8 literal as a QString, for the presenter's tests.
#pragma once
#include <QString>

inline QString U(const char8_t* s) {
    return QString::fromUtf8(reinterpret_cast<const char*>(s));
}
