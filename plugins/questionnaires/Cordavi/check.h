// The financing questionnaire's whole-document check, shared by the dialog's
// OK and the CheckQuery entry point: the register binding, the rules of the
// form the register line asks for, then the print values written into the
// query. 1 accepted, -11 refused after the reason was shown.
#pragma once
#include "platform/win/cstring.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"

class CWnd;
class CDataExchange;

namespace cordavi {

constexpr long kQueryType = 505;

// The module's record of its query type and its parameter definitions.
sQueryType& QueryTypeRecord();
// Loads it afresh (type 505 and its input definitions).
void LoadQueryType();

// ctrlId and page receive the control that holds a refused value and the tab
// it lies on (page left alone: a control of the dialog itself).
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* window, int* ctrlId, int* page, int doChecks);

// The exchange of a type-code list (the kit's), under the name the module exports.
void ExchangeTypeCode(CDataExchange* pDX, int id, int& code);

// Why a questionnaire whose register line tells no form is neither opened nor stored.
CString UnknownFormText(long reestrId, long numDoc);

} // namespace cordavi
