// The customs guarantee application's check, for the form's OK and for a
// stored query, and the amount phrase the form and the check print.
#pragma once
#include "core/carbonel/money.h"
#include "pluginlib/squery.h"

class CWnd;

namespace lendravo {

constexpr long kQueryType = 166;

// "Эквивалент EUR1.250,00 по официальному курсу ..." (the resource's text).
CString AmountPhrase(const Money& amount);

// 1 accepted, -11 refused (shown); control: the form's control to focus.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare);

} // namespace lendravo
