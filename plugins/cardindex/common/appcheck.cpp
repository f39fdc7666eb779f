#include "appcheck.h"

#include <cstring>

#include "platform/win/afx.h"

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

} // namespace cardindex
