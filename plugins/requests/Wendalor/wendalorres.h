// Resource numbers of the local budget accounts library.
#pragma once
#include "platform/win/types.h"

constexpr unsigned IDR_WENDALOR_MENU = 133, IDR_WENDALOR_ACCEL = 10137;
// Menu entries, accelerator keys and the view's message map meet only through these numbers. A
// number used twice would make two commands run the same handler.
constexpr unsigned ID_ACCOUNT_ADD = 32771, ID_ACCOUNT_EDIT = 32772, ID_ACCOUNT_DELETE = 32774,
                   ID_ACCOUNT_IMPORT = 32775;
constexpr unsigned IDD_ACCOUNT_EDIT = 129, IDD_ACCOUNT_IMPORT = 130;
constexpr unsigned IDC_IMPORT_PATH = 1005, IDC_IMPORT_BROWSE = 1006, IDC_IMPORT_READ = 1008,
                   IDC_IMPORT_STORED = 1009, IDC_IMPORT_STATE = 1010, IDC_IMPORT_STORE_BAR = 1011,
                   IDC_IMPORT_READ_BAR = 1014;

HINSTANCE WendalorInstance();
