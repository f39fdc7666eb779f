// The settings sheet: connection, general and statements pages.
#pragma once

class CWnd;
struct AgentSettings;

// Runs the sheet modally on a copy of the settings; on OK, 1 with the pages'
// fields in a freshly constructed record.
int RunAgentSettingsSheet(CWnd* parent, const AgentSettings& current, AgentSettings& result);
