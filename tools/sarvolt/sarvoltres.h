// Resource numbers of the backup program.
#pragma once

#define IDD_BACKUP 102
#define IDC_ARCHIVE_NAME 1000
#define IDC_BROWSE 1001
#define IDC_STATUS 1002
