// Table parameters kept as one text of cells "key=value~" ("_FTable",
// "_Table", "_Table2"...): one reader and one writer for every family, so
// that a value can never be cut at a "~" that was typed into it.
#pragma once
#include <string>

#include "platform/win/cstring.h"

namespace orn::tabletext {

// The separator that ends a cell; a value may not hold it.
constexpr char kCellEnd = '~';

enum class WalkResult {
    Done,      // the whole text was read
    BadFormat, // a cell without its "~", or a cell without "=" before more cells
    Stopped,   // the item callback refused a cell
};

// Calls item(key, value) for each cell in order (std::string arguments; the
// value cut of leading blanks when trimValue is set). A last piece without "="
// and without "~" ends the text; one with "=" but no "~" is a format error, as
// is a cell without "=" that more cells follow. The callback answers false to
// stop the walk.
template <class F> WalkResult Walk(const char* text, F item, bool trimValue = false) {
    std::string rest = text ? text : "";
    while (!rest.empty()) {
        const size_t end = rest.find(kCellEnd);
        if (end == std::string::npos)
            return rest.find('=') == std::string::npos ? WalkResult::Done : WalkResult::BadFormat;
        std::string cell = rest.substr(0, end);
        rest.erase(0, end + 1);
        const size_t eq = cell.find('=');
        if (eq == std::string::npos) {
            if (rest.empty()) return WalkResult::Done;
            return WalkResult::BadFormat;
        }
        std::string value = cell.substr(eq + 1);
        if (trimValue) value.erase(0, value.find_first_not_of(' ') == std::string::npos
                                          ? value.size()
                                          : value.find_first_not_of(' '));
        if (!item(cell.substr(0, eq), value)) return WalkResult::Stopped;
    }
    return WalkResult::Done;
}

// True when the value can be kept in a cell (it holds no "~").
bool CanHold(const char* value);

// Appends "key=value~"; false (nothing appended) when the value holds "~".
bool AppendCell(CString& text, const char* key, const char* value);

} // namespace orn::tabletext
