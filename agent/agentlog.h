// The agent's own logs (errors always, reports on request), its events in the
// system journal, and the notifier of the configured recipients.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

struct AgentSettings;

// The log settings of the sessions, taken at every session start.
void SetAgentLogSettings(const AgentSettings& settings);
// Kind 1: an error line (and an error event); kind 0: a report line, written
// only when the settings ask for more than errors. Answers 1.
int WriteAgentLog(int kind, const char* text);
// A copy of every error line for whoever watches the agent (its standard
// error when it runs headless); null: none.
void SetAgentErrorEcho(void (*echo)(const char* text));
// 0 when the line was written, -1 when the file could not be opened.
int AppendLogLine(const char* text, const char* path);

// The events of the program: 0 started, 1 stopped, 0xC0000002 unhandled
// exception, 0xC0000003 an error line (the text as its string).
void ReportAgentEvent(DWORD eventId, const char* text = nullptr);

// What a message box of a loaded module becomes: a log line "caption - text"
// (an error line for the error icon with OK alone, of any modality; a
// warning's report line told on the console as well), and the answer 0.
int ReplacementMessageBox(HWND window, const char* text, const char* caption, UINT type);

// Tells the configured recipients what a session brought: a report-log line
// per recipient and a desktop notification where one can be shown. Nothing is
// started through a command line. A nonzero skip does nothing.
void NotifyRecipients(const char* text, int skip);
