// Small helpers shared by the procedures.
#pragma once
#include <string>

#include "../database.h"
#include "../procedure.h"

// The current local time in the stored date layout.
#define NOW_SQL "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')"

// Header columns in the order the loaders bind them.
#define HEADER_COLUMNS(q)                                                                                    \
    q ".ID, " q ".QueryType, " q ".AccBalance, " q ".AccClient, " q ".AccKey, " q ".ErrorType, " q           \
      ".ErrorCode, " q ".Status, " q ".DateTimeSent, " q ".DateTimeIn, " q ".DateTimeAnswer, " q             \
      ".Officer, coalesce(" q ".Answer, ''), " q ".SignState, "                                              \
      "coalesce((SELECT a.IBAN FROM OrnAccounts a WHERE a.AccBalance = " q                                   \
      ".AccBalance AND a.AccClient = " q ".AccClient AND a.AccKey = " q                                      \
      ".AccKey ORDER BY a.Curr LIMIT 1), ''), "                                                              \
      "coalesce((SELECT a.Curr FROM OrnAccounts a WHERE a.AccBalance = " q                                   \
      ".AccBalance AND a.AccClient = " q ".AccClient AND a.AccKey = " q                                      \
      ".AccKey ORDER BY a.Curr LIMIT 1), 0)"

namespace orn::db {

// Characters of a UTF-8 text (the CP1251 length the callers count in).
inline size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// The first max characters of a UTF-8 text.
inline std::string Utf8Left(const std::string& s, size_t max) {
    size_t n = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == max) break;
            ++n;
        }
    }
    return s.substr(0, i);
}

inline Value L(int64_t v) {
    return Value(v);
}

} // namespace orn::db
