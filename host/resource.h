// Ids of the host shell's own dialogs and controls.
#pragma once

enum : unsigned {
    IDR_MAIN = 100,
    ID_TASK_GALLERY = 32771,

    IDD_LOGON = 120,
    IDC_LOGON_USER = 1201,
    IDC_LOGON_PASSWORD = 1202,
    IDD_NEW_PASSWORD = 121,
    IDC_NEW_PASSWORD = 1211,
    IDC_NEW_PASSWORD2 = 1212,
    ID_TASK_FIRST = 33000, // the tasks of the task table, in its order
    ID_TASK_LAST = 33099,

    IDD_GALLERY = 110,
    IDC_G_MONEY = 1101,
    IDC_G_NUMBER = 1102,
    IDC_G_FLOAT = 1103,
    IDC_G_ACCOUNT = 1104,
    IDC_G_ACCMASK = 1105,
    IDC_G_DATE = 1106,
    IDC_G_TIME = 1107,
    IDC_G_STRING = 1108,
    IDC_G_PHONE = 1109,
    IDC_G_PASSPORT = 1110,
    IDC_G_SWIFT = 1111,
    IDC_G_PURPOSE = 1112,
    IDC_G_CONTRACT = 1113,
};
