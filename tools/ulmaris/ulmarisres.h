// Resource numbers of the exit check.
#pragma once

#define IDD_UNPROCESSED 129
#define IDC_UNPROCESSED_HEAD 1000
#define IDC_UNPROCESSED_LIST 1002
#define IDC_UNPROCESSED_TEXT 1003
