#include "paramcheck.h"

#include "entrypoints.h"
#include "paycommon.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/ui/driver.h"
#include "squery.h"

long RunParamCheckLibrary(long queryType, CLIENT_SQUERY::sQuery& query, CWnd* owner) {
    const CString path = GetProgramFolder() + "/Kestlewin.dll";
    HWND hwnd = owner ? owner->GetSafeHwnd() : nullptr;
    CPluginModule module(path.GetString());
    if (!module) {
        CString t;
        t.Format(
            "Не могу загрузить модуль проверки параметров %s!\nЗапрос не может быть сохранен без проверки.",
            path.GetString());
        ::MessageBox(hwnd, t, "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    auto check = module.Entry<PFN_KESTLEWIN>("Kestlewin");
    if (!check) {
        CString t;
        t.Format("В модуле %s не найдена функция Kestlewin.\nЗапрос не может быть сохранен без проверки.",
                 path.GetString());
        ::MessageBox(hwnd, t, "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    char text[1024] = {};
    // Caught at the call, while the module is still loaded.
    const LONG rc = CallParamCheck(check, path, static_cast<DWORD>(queryType), &query.InputParams, 1, text);
    if (rc != 1) ::MessageBox(hwnd, text, "Проверка параметров", MB_OK | MB_ICONERROR);
    return rc;
}
