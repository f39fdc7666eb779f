// Faldoric's resources: the application's dialog, its pages and its icon.
#pragma once
#include "platform/win/types.h"

#define IDD_FALDORIC_DIALOG 129
#define IDI_FALDORIC 130
#define IDD_ORGANIZATION 101
#define IDD_STATEMENT 132
#define IDD_MAINFACES 137
#define IDD_CONTACTFACES 139
#define IDD_ORGACTIVITY 141
#define IDD_ATTACHED 154

// The main dialog's controls.
#define IDC_PAGES 1001
#define IDC_HINT1 1029
#define IDC_HINT_RADIO 1563
#define IDC_HINT2 1564
#define IDC_DRAFT 1000

// Strings.
#define IDS_PARAM_NOT_SET 1

namespace faldoric {
HINSTANCE ResourceModule();
} // namespace faldoric
