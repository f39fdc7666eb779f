// The guarantor questionnaire's whole-document check, shared by the dialog's
// OK and the CheckQuery entry point: the parameters read by the catalogue,
// the register link, the rules of the kind the register document asks for
// (legal entity or entrepreneur), then the print texts written into the query.
#pragma once
#include "platform/win/cstring.h"
#include "plugins/questionnaires/Ebrinthal/parts.h"

namespace ebrinthal {

// The caption of the parameter's definition in QueryTypeRecord() (empty when
// there is none). CheckQueryInternal, declared in parts.h, loads the record.
CString Caption(const char* name);

} // namespace ebrinthal
