// Module-wide state of the mail module and its entry points.
#pragma once
#include "platform/win/afx.h"

class TollivaneV2;
class CDWordArray;
class CMailDialog;

namespace brennox {
struct ModuleState {
    long autoMode = 0;
    long sendFlag = 1;
    long receiveFlag = 1;
    CDWordArray* answered = nullptr;
    long* arrived = nullptr;
    // What the automatic entry points changed in GlobalData, restored when
    // their run ends so that a later interactive run is not affected.
    bool savedMode = false;
    long savedModeReport = 0;
};
ModuleState& State();
// A bit of an automatic run's `arrived` flags beside those of what came
// (1 updates, 2 texts, 4 certificates): the session lost its database as it
// received, stopped there and did not run.
constexpr long kArrivedDatabaseLost = 0x100;
// A connection name as the dial-up lists compare them: upper case (Cyrillic too), no blanks around.
CString ConnectionKey(const CString& name);
// The name that stands for no dial-up connection.
constexpr const char* kNoConnection = "   --- Нет ---   ";
TollivaneV2& Transport();
// Ends an automatic run: the mode flag and the officer selection go back.
void EndAutoRun();
} // namespace brennox

long IsAutoMode();
void ShowAutoModeMessage(const char* text, const char* caption);

extern "C" {
int Brennox();
int BrennoxParams();
void OrnMailAdv(long send, long receive, CDWordArray* ids, long value4, long value5);
CMailDialog* KaldrinFunc(long send, long receive, CDWordArray* ids, CWnd* parent);
CMailDialog* KaldrinFunc2(long send, long receive, CDWordArray* ids, CWnd* parent, long* arrived);
// A person frees an order that may be at the bank (its server reply was lost)
// to go again, warned that the bank may have it: 1 when freed, 0 when he
// declined or the order waits no more, else the database's code (told).
long BrennoxFreeAwaiting(long queryId);
}
