/*
 * Loads the query manager at run time, has it create one query and returns the ID, showing load
 * and manager errors in a message box.
 */
#include "linkedlimits.h"

#include "classloader.h"
#include "querymng.h"
#include "platform/win/afx.h"

namespace orn::cards {

long MakeLinkedLimits(CWnd* owner, long queryType) {
    const HWND window = owner ? owner->GetSafeHwnd() : nullptr;
    CClassLoader loader;
    CIQueryMng* manager = nullptr;
    if (loader.LoadClass("CQueryMng", "Raventhal.dll") == 1) manager = AsQueryMng(loader.GetObject());
    if (!manager) {
        ::MessageBox(window, loader.GetErrorText(), "Ошибка", MB_OK | MB_ICONSTOP);
        return 0;
    }
    manager->SetWnd(window);
    CLIENT_SQUERY::sQuery query;
    query.QueryType = queryType;
    const int rc = manager->New(&query, 0);
    const char* error = manager->GetErrorText();
    // Error text outranks rc: it gives 0 even when rc is 1. Without a text, another rc gives 0
    // silently.
    if (error && *error) {
        ::MessageBox(window, error, "Ошибка", MB_OK | MB_ICONSTOP);
        return 0;
    }
    return rc == 1 ? query.ID : 0;
}

} // namespace orn::cards
