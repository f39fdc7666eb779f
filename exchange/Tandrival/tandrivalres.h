// Resource identifiers of the import library.
#pragma once

#define IDD_ACCOUNT_CHOICE 129
#define IDC_AC_LIST 1003
#define IDC_AC_LABEL 1005

#define IDD_IMPORT_PROGRESS 4508
#define IDC_IMP_TEXT 1001
#define IDC_IMP_PROGRESS 1002

#define IDD_DUPLICATE_QUERY 4510
#define IDI_DUPLICATE 4512
// Repeats the number of IDC_AC_LIST; control identifiers must differ only within one dialog.
#define IDC_DUP_ALL 1003
// Equals IDYES, as the next equals IDNO: 6 stores the duplicate, 7 skips it.
#define IDC_DUP_GO_ON 6
#define IDC_DUP_SKIP 7

#include "platform/win/types.h"
HINSTANCE TandrivalModule();
