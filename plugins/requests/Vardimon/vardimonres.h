// Resource numbers of the budget code library.
#pragma once

// The choice of a code.
constexpr unsigned IDS_SELECT_TITLE = 46123;
constexpr unsigned IDD_PAYCODE_SELECT = 135, IDC_SELECT_GRID = 1043, IDC_SELECT_KIND = 1028,
                   IDC_SELECT_FILTER = 1022;
// The filter of the choice.
constexpr unsigned IDD_PAYCODE_FILTER = 136, IDC_FILTER_GIVEN = 1023, IDC_FILTER_ACCOUNT = 1024,
                   IDC_FILTER_BANK = 1025, IDC_FILTER_CURRENCY = 1031, IDC_FILTER_PRVF = 1028;
// The budget payment codes window.
constexpr unsigned IDR_PAYCODES_MENU = 132, IDR_PAYCODES_ACCEL = 133;
constexpr unsigned ID_PAYCODE_ADD = 32776, ID_PAYCODE_EDIT = 32777, ID_PAYCODE_DELETE = 32778;
constexpr unsigned IDD_PAYCODE_EDIT = 134;
constexpr unsigned IDC_CHAPTER = 46123, IDC_ARTICLE = 1016, IDC_NAME = 46125;
constexpr unsigned IDC_INSPECT_PAY = 46126, IDC_FINANCIAL_PAY = 1020, IDC_CUSTOM_PAY = 1014, IDC_FSZN = 1022,
                   IDC_EKS_PAY = 1015, IDC_PRVF = 1023, IDC_PRVS = 1017;
// The tax inspection codes window.
constexpr unsigned IDR_INSPECT_MENU = 13361, IDR_INSPECT_ACCEL = 13360;
constexpr unsigned ID_INSPECT_ADD = 46121, ID_INSPECT_EDIT = 46120, ID_INSPECT_DELETE = 46122;
constexpr unsigned IDD_INSPECT_EDIT = 13362;
constexpr unsigned IDC_BANK_CODE = 1011, IDC_INSPECT_ACCOUNT = 1030, IDC_INSPECT_CURRENCY = 1029;
// The codificator of budget payment signs and the treasury client types.
constexpr unsigned IDR_SIGNS_MENU = 13362, IDR_SIGNS_ACCEL = 13361;
constexpr unsigned ID_SIGN_ADD = 32779, ID_SIGN_EDIT = 32780, ID_SIGN_DELETE = 32781;
constexpr unsigned IDD_SIGN_EDIT = 137, IDC_SIGN = 1034, IDC_SIGN_NAME = 1035;
constexpr unsigned IDR_TYPES_MENU = 13363, IDR_TYPES_ACCEL = 13362;
constexpr unsigned ID_TYPE_ADD = 32782, ID_TYPE_EDIT = 32783, ID_TYPE_DELETE = 32784;
constexpr unsigned IDD_TYPE_EDIT = 13363, IDC_TYPE_LETTER = 1036, IDC_TYPE_NUMERAL = 1037,
                   IDC_TYPE_BUDGET = 1038, IDC_TYPE_NAME = 1039;

// The library's own module (its resources).
#include "platform/win/types.h"
HINSTANCE VardimonInstance();
