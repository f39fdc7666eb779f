// What the checks of the recall applications share: the parameters of a
// query record read and written by name, the refusal shown as the checks show
// it.
#pragma once
#include "pluginlib/squery.h"
#include "platform/win/types.h"
#include "platform/win/cstring.h"

class CWnd;

namespace cardindex {

// The value of the query's parameter, or null when the query has none.
sInputParam* FindQueryParam(CLIENT_SQUERY::sQuery& query, const char* name);
// The value, empty when the parameter is missing.
CString QueryParamText(CLIENT_SQUERY::sQuery& query, const char* name);
// Sets the value of a parameter the query has; false when it has none.
bool SetQueryParamText(CLIENT_SQUERY::sQuery& query, const char* name, const CString& value);

// A refusal's text in the box "Сообщение" (nothing for an empty text); -11.
long Refuse(CWnd* parent, const CString& text);

// CheckQueryInternal of a recall application: the control (and the page, when
// asked) reset to -1, then check(query, parent, control) under the module's
// resources and a wait cursor; -11 without a query or when the check throws
// (the error shown as place's).
using StoredCheck = long (*)(CLIENT_SQUERY::sQuery& query, CWnd* parent, long* control);
long RunStoredCheck(HINSTANCE module, const char* place, StoredCheck check, CLIENT_SQUERY::sQuery* query,
                    CWnd* parent, long* control, long* page);

} // namespace cardindex
