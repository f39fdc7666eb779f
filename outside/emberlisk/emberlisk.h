// Emberlisk: the window of deal messages (query type 555) that the journal
// opens in place of a journal of that type.
#pragma once

// Opens the window listing the stored deal messages; both arguments are
// passed as 0. Answers the window (a CWnd*) as a number, or 0 when it cannot
// be opened.
extern "C" __attribute__((visibility("default"))) long Emberlisk(long, long);
