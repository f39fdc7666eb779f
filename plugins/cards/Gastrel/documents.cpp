#include "documents.h"

#include <cstdio>
#include <string>

#include "cardrules.h"
#include "tabletext.h"

namespace gastrel {

bool DocumentsToText(const Documents& rows, CString& text) {
    CString out;
    int n = 0;
    for (const CString& row : rows) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", ++n);
        if (!orn::tabletext::AppendCell(out, "tNDoc", number) || !orn::tabletext::AppendCell(out, "tTextDoc", row))
            return false;
    }
    text = out;
    return true;
}

int TextToDocuments(const char* text, Documents& rows, CString& error, const char* tableCaption) {
    const auto walk = orn::tabletext::Walk(
        text,
        [&](const std::string& key, const std::string& value) {
            if (key == "tTextDoc") rows.push_back(value.substr(0, 254).c_str());
            return true;
        },
        true);
    if (walk == orn::tabletext::WalkResult::Done && orn::cards::CellsEndWhole(text)) return 1;
    error.Format("Параметр \"%s\" (%s) - содержит неверную форматную строку.", tableCaption ? tableCaption : "",
                 "_Table");
    return 0;
}

} // namespace gastrel
