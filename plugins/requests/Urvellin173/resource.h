// Urvellin173's resources: the certificate form, the payment order dialog and
// the payment order grid's context menu.
#pragma once
#include "platform/win/types.h"

#define IDD_REFPAYTAX 129
#define IDD_PAYTAX_EDIT 130
#define IDR_PAYTAX_MENU 131
#define ID_PAYTAX_EDIT 32771

// Controls of the form.
#define IDC_DATE 1000
#define IDC_ACC 1001
#define IDC_CLIENT 1002
#define IDC_ORDERS 1007
#define IDC_GRID 1008
#define IDC_DOPINFO 1009
#define IDC_MONTH 1014
#define IDC_YEAR 1015
#define IDC_PERIOD_MONTH 1016
#define IDC_PERIOD_OTHER 1017
#define IDC_PERIOD 1018
#define IDC_YEAR_LABEL 1019
#define IDC_STATUS 1023
#define IDC_CBU 1024
#define IDC_CBU_ADDRESS 1025
// Controls of the payment order dialog.
#define IDC_PP_DATE 1000
#define IDC_PP_NAME 1010
#define IDC_PP_NUMBER 1011
#define IDC_PP_SUM 1013

namespace urvellin {
HINSTANCE ResourceModule();
} // namespace urvellin
