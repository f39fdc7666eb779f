// The carriers' association guarantee application's check, for the form's
// OK and for a stored query, and the declaration sentence of its print.
#pragma once
#include "core/carbonel/date.h"
#include "pluginlib/squery.h"

class CWnd;

namespace isterwick {

constexpr long kQueryType = 165;

// "Декларация-обязательсто ... от <date> (Декларация-обязательство)".
CString DeclarationText(const Date& date);

// 1 accepted, -11 refused (shown); control: the form's control to focus.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare);

} // namespace isterwick
