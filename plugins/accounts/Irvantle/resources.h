// Irvantle's resources: the account request forms, the account dialog, the
// bank answer import dialog with its accounts page, and the strings.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace irvantle {

// Each value needs a template in g_resources. Windows looks resources up by type and id together,
// so IDD_ACC_REQ_SYNC and IDR_PAGE_MENU can both be 9305.
enum : UINT {
    IDD_ACC_PAGE = 101,
    IDD_ACC_PROP = 9290,
    IDD_ACC_REQ = 9303,
    IDD_ACC_IMPORT = 9304,
    IDD_ACC_REQ_SYNC = 9305,
};

// Kept distinct across all the dialogs, so a control of the accounts page cannot be mistaken for
// one of the import dialog that contains it.
enum : UINT {
    IDC_ACC_RUB = 9000,
    IDC_ACC_ACCOUNT = 9001,
    IDC_ACC_CURRENCY_KIND = 9002,
    IDC_ACC_OFFICER = 9003,
    IDC_ACC_OPEN = 9004,
    IDC_ACC_CBU_CODE = 9005,
    IDC_ACC_DESCRIPTION = 9006,
    IDC_REQ_DATE = 9007,
    IDC_ACC_TYPE = 9008,
    IDC_REQ_ALL = 9009,
    IDC_REQ_CHANGES = 9010,
    IDC_PAGE_REGISTRY = 9011,
    IDC_PAGE_RECEIVED = 9012,
    IDC_OPT_CLOSE_ALL = 9013,
    IDC_OPT_ONLY_OPEN = 9014,
    IDC_OPT_ONLY_CLOSE = 9015,
    IDC_ACC_CBU_NAME = 9016,
    IDC_ACC_CO = 9017,
    IDC_ACC_CBU_CODE_LABEL = 9018,
    IDC_ACC_CBU_NAME_LABEL = 9019,
    IDC_IMPORT_TABS = 9020,
    IDC_PAGE_REGISTRY_GROUP = 9021,
    IDC_PAGE_RECEIVED_GROUP = 9022,
    IDC_ACC_CURRENCY = 9025,
    IDC_OPT_GROUP = 9028,
};

// The ID_ values travel in WM_COMMAND without the menu they came from, so they must differ from
// one another.
enum : UINT {
    IDR_ACCS_MENU = 9340,
    IDR_ACCS_ACCEL = 9350,
    ID_ACC_ADD = 11771,
    ID_ACC_PROPERTIES = 11772,
    ID_ACC_QUERIES = 11773,
    IDR_PAGE_MENU = 9305,
    ID_PAGE_PROPERTIES = 11774,
    IDI_ACC_IMPORT = 9308,
};

// The table also uses 5 to 8, written as plain numbers, for the headings after IDS_COL_ACCOUNT; a
// new string must avoid them.
enum : UINT {
    IDS_PARAM_NOT_SET = 1,
    IDS_ACCS_FILE = 2,
    IDS_COL_ACCOUNT = 4,
    IDS_IMPORTED = 9,
    IDS_ACC_CLOSED_EXISTS = 10,
    IDS_ACC_OPEN_EXISTS = 11,
};

HINSTANCE Instance();
CString LoadModuleString(UINT id);

} // namespace irvantle
