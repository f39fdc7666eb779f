// Ulvestra's resources: the application form, the document dialog, the
// document list's context menu and the check's string.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace ulvestra {

enum : UINT { IDD_ULVESTRA = 129, IDD_DOC = 130, IDR_DOCMENU = 129 };

// The application form.
enum : UINT {
    IDC_ACC_OLD = 1000,
    IDC_ACC_NEW = 1001,
    IDC_BANK_SEND = 1002,
    IDC_BANK_OLD = 1003,
    IDC_BANK_NEW = 1004,
    IDC_DOCS = 1013,
    IDC_DATE = 1014,
    IDC_CLIENT = 1016,
};

// The document dialog.
enum : UINT {
    IDC_DOC_NUMBER = 1005,
    IDC_DOC_DATE = 1006,
    IDC_DOC_SUM = 1007,
    IDC_DOC_NAME = 1008,
};

// The document list's menu.
enum : UINT { ID_DOC_EDIT = 32771, ID_DOC_ADD = 32772, ID_DOC_DELETE = 32773 };

// "Параметр  \"%s\" (%s) не задан либо выбрано некорректное значение"
enum : UINT { IDS_PARAM_NOT_SET = 1 };

HINSTANCE Instance();
CString LoadModuleString(UINT id);

} // namespace ulvestra
