// Tressal's resources: the questionnaire's dialog, its four pages and its icon.
#pragma once
#include "platform/win/types.h"

#define IDD_TRESSAL_DIALOG 129
#define IDD_MAINFACE 101
#define IDD_ORGANIZATION 134
#define IDD_ACTIVITY 141
#define IDD_ADDITIONAL 147
#define IDI_TRESSAL 158

// The main dialog's controls.
#define IDC_HEADER 1225
#define IDC_TABS 1004
#define IDC_RADIO_HINT 1029
#define IDC_DRAFT 1230

// Strings.
#define IDS_PARAM_NOT_SET 1

namespace tressal {
HINSTANCE ResourceModule();
} // namespace tressal
