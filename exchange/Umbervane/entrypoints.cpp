// The export library's entry points, looked up by name by the agent after
// each mail session.
#include <exception>

#include "core/tevrand/textexchange.h"
#include "exports.h"

// C linkage keeps the names unmangled so a lookup by name finds them, and default visibility keeps
// them exported even when the library is built with hidden symbols.
#define UMBERVANE_EXPORT extern "C" __attribute__((visibility("default")))

UMBERVANE_EXPORT long OnUnload(CString* error, const char* options, CDWordArray* ids) {
    try {
        // Null options become an empty string here, so the parser gets a real string either way.
        CTextExchange text(options ? options : "");
        CString path;
        int deleteFlag = 0;
        text.GetNeedField("Path", path);
        text.GetNeedField("Delete", deleteFlag);
        CString failed;
        if (ExportStatementsText(path, ids, deleteFlag, &failed) != 1) {
            if (error) *error = "Не удалось записать файлы оборотов: " + failed;
            return 0;
        }
        return 1;
    } catch (const CString& text) {
        // Failures that end the text run arrive as CString, which is not a std::exception, so they
        // need this handler of their own to keep their message.
        if (error) *error = text;
        return 0;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return 0;
    } catch (...) {
        if (error) *error = "Неизвестное исключение в Umbervane.dll:OnUnload";
        return 0;
    }
}

UMBERVANE_EXPORT long OnUnloadXml(CString* error, const char* folder, CDWordArray* ids, long format) {
    try {
        // No exception may cross the C boundary into the agent, so whatever escapes the export is
        // turned into 0.
        return ExportXml(folder, ids, error, format) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
