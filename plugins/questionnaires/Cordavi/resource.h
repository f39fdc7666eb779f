// Cordavi's resources: the questionnaire's dialog, its pages and its icon.
#pragma once
#include "platform/win/types.h"

#define IDD_CORDAVI_DIALOG 129
#define IDI_CORDAVI 130
#define IDD_ORGANIZATION 101
#define IDD_MARKER 131
#define IDD_STATEMENT 132
#define IDD_MAINFACES 137
#define IDD_CONTACTFACES 139
#define IDD_ORGACTIVITY 141
#define IDD_ATTACHED 154
#define IDD_APPLICATION 155
#define IDD_ATTACHED_IP 160

// The main dialog's controls.
#define IDC_FORMTYPE_LABEL 1004
#define IDC_FORMTYPE 1003
#define IDC_PAGES 1001
#define IDC_HINT1 1029
#define IDC_HINT_RADIO 1563
#define IDC_HINT2 1564
#define IDC_DRAFT 1000

// Strings.
#define IDS_PARAM_NOT_SET 1
#define IDS_BYR 29
#define IDS_BYN 30

namespace cordavi {
HINSTANCE ResourceModule();
} // namespace cordavi
