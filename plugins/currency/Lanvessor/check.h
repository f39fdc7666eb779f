// The check of the currency operation information (query type 252): its
// rules, the loan's term, and the derived parameters a valid query gets.
#pragma once
#include "core/carbonel/date.h"
#include "pluginlib/loanterm.h"
#include "plugins/currency/common/ftframe.h"

class CWnd;

namespace lanvessor {

constexpr long kQueryType = 252;

sQueryType& QueryTypeRecord();
HINSTANCE Instance();

// The term code of analytic 1004 from the loan's receipt to its end.
using ::GetLoanTermCode;

// CVneshCtrDlg::CheckQueryInternal: 1 valid (derived parameters set), -1
// after the loan dates' message, -11 after any other failure.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare);

} // namespace lanvessor
