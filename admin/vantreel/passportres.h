// Resource numbers of the passport sheet's further pages and controls.
#pragma once
#include "vantreelres.h"

#define IDI_PASSPORT 174

// Main page: the crypto module list of one bank's edition and the address counter.
#define IDC_PP_CRYPTO_LIST 1105
#define IDC_PP_ADDRESS_COUNT 1108

// Bank page.
#define IDD_PASSPORT_BANK 177
#define IDC_PB_CODE 1007
#define IDC_PB_NAME 1008
#define IDC_PB_BIC 1009
#define IDC_PB_ACCOUNT 1067
#define IDC_PB_CBU_CODE 1069
#define IDC_PB_CBU_PLACE 1070
#define IDC_PB_CBU_ADDRESS 1071
#define IDC_PB_CBU_CODE_LABEL 1098
#define IDC_PB_CBU_PLACE_LABEL 1101
#define IDC_PB_CBU_ADDRESS_LABEL 1102

// Individual-entrepreneur page.
#define IDD_PASSPORT_IP 178
#define IDC_PI_COMPOSITE 1075
#define IDC_PI_ENTREPRENEUR 1081
#define IDC_PI_ISSUER 1082
#define IDC_PI_GROUP 1085
#define IDC_PI_TYPE 1089
#define IDC_PI_NUMBER 1090
#define IDC_PI_DATE 1091
#define IDC_PI_PERSONAL 1092

// Additional-information page.
#define IDD_PASSPORT_ORG 179
#define IDC_PO_HEAD_UNN 1012
#define IDC_PO_SUBSIDIARIES 1074
#define IDC_PO_HEAD_NAME 1095
#define IDC_PO_LEGAL_FORM 1107
