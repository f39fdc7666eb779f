// The start of the database backup program from inside the host.
#pragma once
#include "tools/common/closehost.h" // SharedMainWindow, the block the host hands over

// Asks the user, hands the main window over and starts the backup program;
// the host keeps running until that program closes it.
void RunDatabaseBackup();
