// Ids of the host shell's own dialogs and controls.
#pragma once

enum : unsigned {
    IDR_MAIN = 100,
    ID_TASK_GALLERY = 32771,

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
