// Resource and command numbers of the users module's windows.
#pragma once
#include "platform/win/afx.h"

// Window menus and the accelerators of the users and roles windows.
constexpr UINT IDR_USERS_MENU = 3530, IDR_ROLES_MENU = 3531, IDR_USERS_ACCEL = 3531;
// Context menus of the trees.
constexpr UINT IDM_ROOT = 153, IDM_GROUP = 203, IDM_ROLE = 3535, IDM_USER_ROLE = 192, IDM_ROLE_TASK = 195,
               IDM_ROLE_TASK_BLOCKED = 3534, IDM_USER_TASK = 3533, IDM_USER_TASK_BLOCKED = 3532,
               IDM_ROLES_TASK = 155, IDM_USER = 154, IDM_MEMBER = 204;
// Context menus of the signature order and rights grids.
constexpr UINT IDM_SIGN_ORDER = 207, IDM_SUM_RULES = 3535, IDM_RIGHTS = 208;
// The button bar of the users and roles windows.
constexpr UINT IDD_USERS_BAR = 2571;
// The amount rule dialog and the visibility rights form.
constexpr UINT IDD_SUM_RULE = 205, IDD_QUERY_RIGHTS = 101;
constexpr int IDC_RULE_TYPE = 1039, IDC_RULE_CURRENCY = 1035, IDC_RULE_MIN = 1036, IDC_RULE_MAX = 1034,
              IDC_RULE_MAXTEXT = 1037, IDC_RULE_MAXBUTTON = 1040;
constexpr int IDC_RIGHTS_GRID = 1046, IDC_RIGHTS_ALL = 1052, IDC_RIGHTS_NONE = 1051, IDC_RIGHTS_APPLY = 1049,
              IDC_RIGHTS_CLOSE = 1041;

// Commands.
constexpr UINT ID_ITEM_ADD = 2574, ID_ITEM_EDIT = 2576, ID_ITEM_DELETE = 2577, ID_TASK_DELETE = 2579,
               ID_ROLE_EXCLUDE = 32782, ID_TASK_BLOCK = 32783, ID_PASSWORD = 32785, ID_ACCOUNTS = 32786,
               ID_SIGNING = 32787, ID_REFRESH_ALL = 32781, ID_CERT_NEW = 99, ID_CERT_OLD = 98,
               ID_VISIBILITY = 100;
constexpr UINT ID_ORDER_NONE = 32793, ID_ORDER_LAST = 32803;
constexpr UINT ID_COLUMN_SET = 32815, ID_COLUMN_CLEAR = 32812, ID_ALL_SET = 32807, ID_ALL_CLEAR = 32805;

// Private messages: the users document finished loading; a window opened
// from another one is closing (wParam: its frame's window handle).
constexpr UINT WM_USERS_LOADED = 7542, WM_CHILD_CLOSING = 1801;
