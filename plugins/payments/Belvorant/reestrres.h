// Resource identifiers of the register library.
#pragma once

constexpr unsigned IDR_REESTR = 132; // the window's menu and accelerators
constexpr unsigned IDD_REESTR_PERIOD = 129;
constexpr unsigned IDD_PS_PERIOD = 136;
constexpr unsigned IDC_PS_GROUP = 1032;
constexpr unsigned ID_REESTR_FILTER = 32771;
constexpr unsigned ID_REESTR_PERIOD = 32772;
constexpr unsigned ID_REESTR_SETUP = 32773;
constexpr unsigned ID_REESTR_PRINT = 32774;
constexpr unsigned ID_REESTR_DBF = 32778;

// Controls of the period dialog.
constexpr unsigned IDC_PERIOD_FROM = 1000;
constexpr unsigned IDC_PERIOD_TO = 1001;
constexpr unsigned IDC_PERIOD_STATE = 1002;
constexpr unsigned IDC_PERIOD_MONTHMODE = 1014;
constexpr unsigned IDC_PERIOD_OTHER = 1015;
constexpr unsigned IDC_PERIOD_MONTH = 1016;
constexpr unsigned IDC_PERIOD_ONESTATE = 1017;
constexpr unsigned IDC_PERIOD_STATELIST_MODE = 1018;
constexpr unsigned IDC_PERIOD_STATELIST = 1019;
constexpr unsigned IDC_PERIOD_TYPE = 1022;
constexpr unsigned IDC_PERIOD_CURR = 1026;
constexpr unsigned IDC_PERIOD_ACC = 1028;

// Controls of the filter dialog of documents and requests.
constexpr unsigned IDD_REESTR_FILTER = 130;
constexpr unsigned IDC_FILTER_BANK = 1004;
constexpr unsigned IDC_FILTER_ACC = 1005;
constexpr unsigned IDC_FILTER_CLIENT = 1006;
constexpr unsigned IDC_FILTER_PURPOSE = 1007;
constexpr unsigned IDC_FILTER_MARK = 1008;
constexpr unsigned IDC_FILTER_DATE_FROM = 1009;
constexpr unsigned IDC_FILTER_NUMBER = 1010;
constexpr unsigned IDC_FILTER_AMOUNT_FROM = 1011;
constexpr unsigned IDC_FILTER_AMOUNT_TO = 1012;
constexpr unsigned IDC_FILTER_CLEAR = 1013;
constexpr unsigned IDC_FILTER_DATE_TO = 1014;
