// The shared pictures, menu and message texts of the library, for every
// plug-in: bitmaps load with LoadBitmap on g_StdResInstance, the strings come
// through the resource chain in which the library takes part.
#pragma once
#include "platform/win/types.h"

// The library's module handle, set when the library is loaded.
extern HINSTANCE g_StdResInstance;

#define IDB_STD_LINE_HELP 21999
#define IDB_STD_ARROW 22000
#define IDB_STD_SAVE 22001
#define IDB_STD_SEARCH 22002
#define IDB_STD_HELP 22003
#define IDB_STD_CLEAR 22004
#define IDR_STD_ROWMENU 20012
#define ID_STD_ROW_ADD 50001
#define ID_STD_ROW_EDIT 50002
#define ID_STD_ROW_DELETE 50003
#define IDI_STD_GROUP 21000
#define IDS_STD_PARAM_NOT_SET 20000
#define IDS_STD_ACCOUNT_WRONG 20001
#define IDS_STD_PARAM_ZERO 20002
#define IDS_STD_PARAM_CONVERT 20003
#define IDS_STD_CODE_NOT_IN_ANALYTIC 20004
#define IDS_STD_BANK_ACCOUNT_WRONG 20005
#define IDS_STD_DOC_PARAM_NOT_SET 20006
#define IDS_STD_QUERY_NOT_FOUND 20007
#define IDS_STD_QUERY_TYPE_NOT_FOUND 20008
#define IDS_STD_AMOUNT_FRACTION 20009
#define IDS_STD_MODULE_NOT_LOADED 20010
#define IDS_STD_EXPORT_NOT_FOUND 20011
#define IDS_STD_FILE_NAME_TOO_LONG 20013
