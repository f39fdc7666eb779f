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

// The set-up sheet's page, its grid and menu, and the print-form dialog.
constexpr unsigned IDD_REESTR_SETUP = 135;
constexpr unsigned IDC_SETUP_STORELAST = 1020;
constexpr unsigned IDC_SETUP_GRID = 1050;
constexpr unsigned IDR_SETUP_MENU = 143;
constexpr unsigned ID_SETUP_EDIT = 32776;
constexpr unsigned IDD_REESTR_FORM = 144;
constexpr unsigned IDC_FORM_TYPE = 1051;
constexpr unsigned IDC_FORM_ID = 1052;

// The filter of receipts.
constexpr unsigned IDD_RECEIPT_FILTER = 145;
constexpr unsigned IDC_RECEIPT_DATE_FROM = 1058;
constexpr unsigned IDC_RECEIPT_DATE_TO = 1055;
constexpr unsigned IDC_RECEIPT_AMOUNT_FROM = 1059;
constexpr unsigned IDC_RECEIPT_AMOUNT_TO = 1060;
constexpr unsigned IDC_RECEIPT_COUNTRY = 1056;
constexpr unsigned IDC_RECEIPT_CURR = 1057;
constexpr unsigned IDC_RECEIPT_CLEAR = 1061;

// The filters of deal passports (137) and of their applications (138).
constexpr unsigned IDD_PS_FILTER = 137;
constexpr unsigned IDD_PSVO_FILTER = 138;
constexpr unsigned IDC_PSF_TIME_FROM = 1035;
constexpr unsigned IDC_PSF_TIME_TO = 1036;
constexpr unsigned IDC_PSF_PSNUM = 1037;
constexpr unsigned IDC_PSF_STATUS = 1038;   // the payment date from in 138
constexpr unsigned IDC_PSF_CURR = 1039;
constexpr unsigned IDC_PSF_AMOUNT_FROM = 1040;
constexpr unsigned IDC_PSF_AMOUNT_TO = 1041;
constexpr unsigned IDC_PSF_CONTRNUM = 1042; // the payment date to in 138
constexpr unsigned IDC_PSF_CONTR_FROM = 1043;
constexpr unsigned IDC_PSF_CONTR_TO = 1044;
constexpr unsigned IDC_PSF_ADDNUM = 1045;
constexpr unsigned IDC_PSF_PAID_FROM = 1046;
constexpr unsigned IDC_PSF_PAID_TO = 1047;
constexpr unsigned IDC_PSF_PRESENTED = 1048;
constexpr unsigned IDC_PSF_CONTRNAME = 1049;
