// The guarantor questionnaire's whole-document check, shared by the dialog's
// OK and the CheckQuery entry point: the parameters read by the catalogue,
// the register link, the rules of the kind the register document asks for
// (legal entity or entrepreneur), then the print texts written into the query.
#pragma once
#include "platform/win/cstring.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"

class CWnd;

namespace ebrinthal {

constexpr long kQueryType = 506;

// The module's record of its query type and its parameter definitions.
sQueryType& QueryTypeRecord();
// Loads it afresh (type 506 and its input definitions).
void LoadQueryType();
// The caption of the parameter's definition (empty when there is none).
CString Caption(const char* name);

// mode 1 checks every rule, 0 (a draft) only reads the parameters and writes
// the print texts. On a refusal, shown to the user in window, ctrlId gets the
// control that holds the value and page the index of its tab (left alone for
// a control of the dialog itself). 1 accepted, -11 refused.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* window, int* ctrlId, int* page, int mode);

// What the CheckQuery entry point answers: the full check without a page to show.
long CheckQuestionnaire(CLIENT_SQUERY::sQuery* query, CWnd* parent);

// Why a questionnaire whose register document tells no kind is not stored.
CString UnknownKindText(long reestrId, long numDoc);

} // namespace ebrinthal
