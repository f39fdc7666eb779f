#include "appcheck.h"

#include <cstring>

#include "core/tevrand/moduleresource.h"
#include "platform/win/afx.h"
#include "pluginlib/checkmsg.h"

namespace cardindex {

sInputParam* FindQueryParam(CLIENT_SQUERY::sQuery& query, const char* name) {
    for (sInputParam& p : query.InputParams)
        if (std::strcmp(p.Name, name) == 0) return &p;
    return nullptr;
}

CString QueryParamText(CLIENT_SQUERY::sQuery& query, const char* name) {
    const sInputParam* p = FindQueryParam(query, name);
    return p ? p->Value : CString();
}

bool SetQueryParamText(CLIENT_SQUERY::sQuery& query, const char* name, const CString& value) {
    sInputParam* p = FindQueryParam(query, name);
    if (!p) return false;
    p->Value = value;
    return true;
}

long Refuse(CWnd* parent, const CString& text) {
    if (!text.IsEmpty())
        ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Сообщение", MB_OK | MB_ICONEXCLAMATION);
    return -11;
}

long RunStoredCheck(HINSTANCE module, const char* place, StoredCheck check, CLIENT_SQUERY::sQuery* query,
                    CWnd* parent, long* control, long* page) {
    long ignored = -1;
    if (!control) control = &ignored;
    *control = -1;
    if (page) *page = -1;
    if (!query) return -11;
    CModuleResourceManage resources(module);
    CWaitCursor wait;
    return orn::checkmsg::Guard(place, -11, [&] { return static_cast<int>(check(*query, parent, control)); });
}

} // namespace cardindex
