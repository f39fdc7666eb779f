/*
 * Writes table cells, testing the value before the text is touched; a null value passes and gives
 * "key=~".
 */
#include "tabletext.h"

#include <cstring>

namespace orn::tabletext {

bool CanHold(const char* value) {
    return !value || !std::strchr(value, kCellEnd);
}

bool AppendCell(CString& text, const char* key, const char* value) {
    if (!CanHold(value)) return false;
    text += key;
    text += "=";
    text += value ? value : "";
    text += kCellEnd;
    return true;
}

} // namespace orn::tabletext
