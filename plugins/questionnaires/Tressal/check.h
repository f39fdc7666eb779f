// The questionnaire's whole-document check, shared by the dialog's OK and the
// CheckQuery entry point: the register binding, then the pages' rules in
// order. 1 accepted, -11 refused after the reason was shown.
#pragma once
#include "platform/win/cstring.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"

class CWnd;
class CDataExchange;

namespace tressal {

// The module's record of its query type and its parameter definitions.
sQueryType& QueryTypeRecord();
// Loads it afresh (type 502 and its input definitions).
void LoadQueryType();
// The caption of the parameter among the type's definitions; empty when none.
CString GetParamCaption(const char* name);

// The organisational-legal form against its dictionary (analytic type 487):
// a code the dictionary knows gives its name and clears other; else the
// trimmed name found there gives its code, and a name not found is another
// form (code -1, other 1).
void ResolveLegalForm(CString& text, int& code, int& other);

// ctrlId and page receive the control that holds a refused value and the
// page it lies on; doChecks 0 is the lenient check of a draft.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* window, int* ctrlId, int* page, int doChecks);

// The exchange of a locality or street type list (the kit's), under the
// name the module exports.
void ExchangeTypeCode(CDataExchange* pDX, int id, int& code);

} // namespace tressal
