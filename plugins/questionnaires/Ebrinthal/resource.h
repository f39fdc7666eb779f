// Ebrinthal's resources: the main dialog, its title and attachment pages.
// The tables (tables/), the company and entrepreneur pages (pages/) keep
// their identifiers in headers of their own folders.
#pragma once
#include "platform/win/types.h"

#define IDD_EBRINTHAL_DIALOG 129
#define IDI_EBRINTHAL 130
#define IDD_STATEMENT 132
#define IDD_ATTACHED 154
#define IDD_ATTACHED_IP 160
#define IDD_ATTACHED_SIMPLE 161

// The main dialog's controls.
#define IDC_DRAFT 1000
#define IDC_PAGES 1001
#define IDC_FORMTYPE 1003
#define IDC_FORMTYPE_LABEL 1004
#define IDC_HINT1 1029
#define IDC_HINT_RADIO 1563
#define IDC_HINT2 1564

// Window ids of the attachments pages.
#define IDW_ATTACHED 161
#define IDW_ATTACHED_IP 160

// The title page's controls.
#define IDC_TITLE_HEADING 1005
#define IDC_CREDIT_NAME 1426
#define IDC_BORROWER_HINT 1487
#define IDC_COLLATERAL_GROUP 1429
#define IDC_BOND_GOODS 1018
#define IDC_BOND_ASSET 1019
#define IDC_BOND_REALTY 1020
#define IDC_BOND_AUTO 1021
#define IDC_GARANT_DEPOSIT 1022
#define IDC_OTHER_PROP 1026
#define IDC_OTHER_PROP_TEXT 1027

// The attachments pages' controls.
#define IDC_FILL_DATE 1115
#define IDC_NOTELL 1254

namespace ebrinthal {
HINSTANCE ResourceModule();
} // namespace ebrinthal
