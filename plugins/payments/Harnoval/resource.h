// The resources of the register plug-ins (Harnoval, Ilvastre): each module
// registers its own table, made by MakeResources for its kind.
#pragma once
#include "platform/win/resources/resources.h"
#include "platform/win/types.h"

namespace reestr {
struct Kind;
}

#define IDD_REESTR_FORM 129
#define IDD_REESTR_ROW 131
#define IDD_REESTR_PERIOD 132
#define IDD_REESTR_FRAME 148
#define IDR_REESTR_MENU 130

#define ID_REESTR_FILL 32771
#define ID_REESTR_ADD 32772
#define ID_REESTR_DELETE 32774
#define ID_REESTR_EDIT 32775

// Controls of the form.
#define IDC_R_NUMBER 1000
#define IDC_R_DATE 1001
#define IDC_R_STATUSLINE 1006
#define IDC_R_ADD 1011
#define IDC_R_FILL 1012
#define IDC_R_GRID 1023
#define IDC_R_NAME 1302
#define IDC_R_BANK 1315
#define IDC_R_ACC 1316
#define IDC_R_UNN 1318
// Controls of the row dialog.
#define IDC_ROW_NUMBER 1000
#define IDC_ROW_DATE 1001
#define IDC_ROW_ID 1004
#define IDC_ROW_DOCNUM 1007
#define IDC_ROW_DOCDATE 1008
#define IDC_ROW_AMOUNT 1009
#define IDC_ROW_SELECT 1010
// Controls of the period dialog.
#define IDC_RP_TO 1002
#define IDC_RP_FROM 1005

namespace reestr {
orn::res::Table MakeResources(const Kind& kind);
// The module of the running plug-in's table (defined by each plug-in).
HINSTANCE ResourceModule();
} // namespace reestr
