// CStdLog: the one writer of the shared error log "error.log" in the program
// folder. Every process of the system appends to it under the named mutex
// "MutexToProtectLog", one line per event.
#pragma once
#include "platform/win/object.h"
#include "platform/win/types.h"

class CStdLog : public CObject {
    DECLARE_DYNAMIC(CStdLog)
public:
    CStdLog();
    // The mutex belongs to the process, not to an object: it stays open.
    ~CStdLog() override;

    // Level 0 "error", 1 "warning", 2 "event", any other an empty column.
    // Never fails its caller. A line that cannot go into "error.log" (the
    // mutex stays busy, the file cannot be opened or written) is not lost
    // silently: it goes to "error-nolock.log" beside it and to standard error.
    static void WriteToLog(long level, const char* user, const char* place, const char* message);

    // The named mutex, created when the library is loaded.
    static HANDLE m_hLogMutex;
};
