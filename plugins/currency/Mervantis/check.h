// The check of the foreign-trade payment by a resident (query type 56): the
// foreign-trade frame's account rules alone.
#pragma once
#include "plugins/currency/common/ftframe.h"

namespace mervantis {

constexpr long kQueryType = 56;

sQueryType& QueryTypeRecord();
HINSTANCE Instance();

// CStdFormDlg::CheckQueryInternal of the plug-in; changes no parameter.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page);

} // namespace mervantis
