// Resource and command numbers of the administration library.
#pragma once

// The administrator window's tree.
#define IDC_ADMIN_TREE 1007

// The list windows' commands (the same numbers in every list window).
#define ID_LIST_ADD 2776
#define ID_LIST_EDIT 2777
#define ID_LIST_DELETE 2771
#define ID_LIST_FILTER 2778

// Error texts: menu, accelerators and the edit dialog.
#define IDR_ERRORS_MENU 130
#define IDR_ERRORS_ACCEL 131
#define IDD_ERROR_EDIT 132
#define IDC_ERROR_NAME 1000
#define IDC_ERROR_COMMENT 1001
#define IDC_ERROR_CODE 1002

// Task list: menu and the edit dialog.
#define IDR_TASKS_MENU 4152
#define IDD_TASK_EDIT 4151
#define IDC_TASK_NUMBER 1003
#define IDC_TASK_NAME 1004

// The users' sessions of an office's database server: menu.
#define IDR_SESSIONS_MENU 4153

// Task menu editor: menu and the edit dialog.
#define IDR_MENU_EDITOR 3172
#define IDD_MENU_ITEM 2159
#define IDC_ITEM_MULTI 1005
#define IDC_ITEM_TASK 1006
#define IDC_ITEM_MODULE 1007
#define IDC_ITEM_MENU 1008
#define IDC_ITEM_FUNCTION 1009
#define IDC_ITEM_GROUP 1010
#define IDC_ITEM_ORDER 1011

HINSTANCE VantreelInstance();

// The passport sheet: the main page and the query ID dialog.
#define IDD_PASSPORT_MAIN 175
#define IDD_CHANGE_QUERY_ID 171
#define IDC_QID_PREVIOUS 1074
#define IDC_QID_NEW 1075
#define IDC_QID_OK 1078
#define IDC_QID_CANCEL 1077
#define IDC_PP_NAME 1000
#define IDC_PP_ADDRESS 1001
#define IDC_PP_SYSTEM_NAME 1002
#define IDC_PP_FACE1 1003
#define IDC_PP_FACE2 1004
#define IDC_PP_DATE 1005
#define IDC_PP_UNN 1006
#define IDC_PP_CRYPTO 1009
#define IDC_PP_VERSION 1010
#define IDC_PP_LIMIT 1011
#define IDC_PP_RIGHTS 1014
#define IDC_PP_POSITION1 1068
#define IDC_PP_LOCALITY 1072
#define IDC_PP_CHANGE_ID 1073
#define IDC_PP_COMMITTEE 1074
#define IDC_PP_TRUST_UNN 1075
#define IDC_PP_RESIDENT 1086
#define IDC_PP_NONRESIDENT 1087
#define IDC_PP_SIGN_MODE 1088
#define IDC_PP_LATIN 1094
#define IDC_PP_TRUST_LABEL 1097
#define IDC_PP_POSITION2 1103

// Archive clearing.
#define IDD_CLEAR_ARCHIVE 161
#define IDC_CA_BEGIN 1012
#define IDC_CA_END 1006
#define IDC_CA_STATUS 1013

// Query deletion and its special settings.
#define IDD_DELETE_QUERIES 165
#define IDD_DELETE_SETTINGS 166
#define IDC_DQ_BEGIN 1015
#define IDC_DQ_END 1016
#define IDC_DQ_LOWER_BAR 1020
#define IDC_DQ_RUN 1021
#define IDC_DQ_TEXT 1022
#define IDC_DQ_TYPES 1023
#define IDC_DQ_STATES 1024
#define IDC_DQ_TYPES_ALL 1025
#define IDC_DQ_TYPES_NONE 1026
#define IDC_DQ_STATES_ALL 1027
#define IDC_DQ_STATES_NONE 1028
#define IDC_DQ_STOP 1029
#define IDC_DQ_UPPER_BAR 1030
#define IDC_DQ_PERCENT 1031
#define IDC_DQ_SETTINGS 1032
#define IDC_DS_HEADERS 1033
#define IDC_DS_ANSWERS 1034
#define IDC_DS_INPUTS 1035
#define IDC_DS_ORPHAN_ANSWERS 1036
#define IDC_DS_ORPHAN_INPUTS 1037
#define IDC_DS_ARCHIVE 1038

// Restoration of deleted queries.
#define IDD_RESTORE_QUERIES 168
#define IDC_RQ_BEGIN 1042
#define IDC_RQ_END 1043
#define IDC_RQ_RUN 1045
