// The start of the database backup program from inside the host.
#pragma once
#include <cstdint>

// The block "SharedMainHWND" that the backup program reads to close the host:
// the main window's handle as a 32-bit value, then the host's process id.
struct SharedMainWindow {
    uint32_t window = 0;
    uint32_t processId = 0;
};

// Asks the user, hands the main window over and starts the backup program;
// the host keeps running until that program closes it.
void RunDatabaseBackup();
