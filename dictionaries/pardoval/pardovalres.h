// Pardoval's resources: string, dialog, menu and control numbers.
#pragma once
#include "platform/win/types.h"

// Strings.
#define IDS_TITLE_NEW 3
#define IDS_DELETE_CAPTION 5
#define IDS_TITLE_EDIT 7
#define IDS_TITLE_SELECT 8
#define IDS_QUESTION 9
#define IDS_DELETE_RECORD 10
#define IDS_VALUE_TOO_LONG 11
#define IDS_CLIENT_NOT_FOUND 12
#define IDS_CHOOSE_FILE 13
#define IDS_EXPORT_DONE 14
#define IDS_EXPORT_FAILED 15
#define IDS_CLEAR_BEFORE_IMPORT 16
#define IDS_IMPORT_CAPTION 17
#define IDS_IMPORT_DONE 18
#define IDS_IMPORT_FAILED 19
#define IDS_SELECT_BYR 20
#define IDS_SELECT_VAL 21
#define IDS_IMPORT_BANK_CODE 22
#define IDS_DELETE_RECORDS 23
#define IDS_OTHER_DICTIONARIES 24
#define IDS_IMPORT_NOTHING 25
#define IDS_IMPORT_ERRORS 26

// Dialogs.
#define IDD_CONSTFIRM_PAGE 129
#define IDD_USERDICT_CHOICE 130
#define IDD_EXPORT_KIND 132
#define IDD_OPERCODES 133
#define IDD_CLIENT_BYR 135
#define IDD_STAFF_LIST 139
#define IDD_STAFF_EDIT 140
#define IDD_STAFF_IMPORT_MODE 141
#define IDD_USERDICT_SELECT 3712
#define IDD_CLIENTS_SELECT 3713
#define IDD_CLIENT_FILTER 3714
#define IDD_STAFF_PROGRESS 21134
#define IDD_CLIENT_VAL 21133

// Menus.
#define IDR_CONSTFIRM_OBJECTS 131
#define IDR_STAFF_MENU 144
#define IDR_CLIENTS_MENU 6338

// Commands of the list menus.
#define ID_LIST_ADD 3270
#define ID_LIST_EDIT 3271
#define ID_LIST_DELETE 3272
#define ID_LIST_EXPORT 32774
#define ID_LIST_IMPORT 32775
#define ID_STAFF_SORT_UP 32773
#define ID_STAFF_SORT_DOWN 32774

// Controls.
#define IDC_CLIENTS_GRID 1043
#define IDC_CLIENTS_ADD 1034
#define IDC_CLIENTS_EDIT 1035
#define IDC_CLIENTS_DELETE 1036
#define IDC_CLIENTS_FILTER 1037
#define IDC_CLIENTS_EXPORT 1009
#define IDC_CLIENTS_IMPORT 1010
#define IDC_CLIENTS_NOTE 1044
#define IDC_EXPORT_KINDS 1012
#define IDC_USERDICT_COMBO 1008

class CString;

// The module's instance, for the resource switches of its operations.
HINSTANCE PardovalInstance();
// A string of the module's table, empty when it has none.
CString LoadPardovalString(UINT id);
