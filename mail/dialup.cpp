// Dialling before an exchange: the default connection, then the call list in
// its order, each entry as often as it may be called, pass after pass.
#include "maildialog.h"
#include "mailmodule.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/sync.h"

int CMailDialog::DialUp() {
    TollivaneV2& mail = brennox::Transport();
    CQueryWnd& engine = m_wndQuery;
    CString def = DefaultRAS.Find("--- Нет") >= 0 ? CString() : DefaultRAS;
    bool defaultNext = true, repeat = false, autoMode = IsAutoMode() != 0;
    size_t pos = 0;
    long callsMade = 0, calls = 0, noCall = 0, attempt = 1;
    int turns = 0;
    auto pause = [&](DWORD ms) {
        if (!autoMode) Sleep(ms);
    };
    while (true) {
        if (autoMode && ++turns > 100 * kMaxAutoDialTurns) return 0;
        CString current;
        bool fromDefault = defaultNext;
        if (defaultNext) {
            current = def;
            repeat = !def.IsEmpty();
            if (!m_CallList.empty()) {
                callsMade = 0;
                calls = m_CallList[0].Calls;
                noCall = m_CallList[0].NoCall;
                if (def.IsEmpty()) repeat = noCall == 0 && calls > 0;
            }
            if (def.IsEmpty()) {
                defaultNext = false;
                if (m_CallList.empty()) return 0;
                continue;
            }
        } else {
            if (!(callsMade < calls && noCall == 0 && pos < m_CallList.size())) {
                ++pos;
                if (pos >= m_CallList.size()) {
                    if (!repeat) return 0;
                    defaultNext = true;
                    pos = 0;
                    callsMade = 0;
                }
                if (m_CallList.empty()) {
                    defaultNext = true;
                    continue;
                }
                callsMade = 0;
                calls = m_CallList[pos].Calls;
                noCall = m_CallList[pos].NoCall;
            }
            if (noCall != 0 || callsMade >= calls) continue;
            current = m_CallList[pos].Name;
            repeat = true;
            fromDefault = false;
        }
        if (engine.m_bAbort) {
            SetStatusText("Пользователь прервал звонок...");
            pause(1000);
            SetStatusText("Пользователь прервал звонок!");
            return 0;
        }
        if (autoMode && attempt > kMaxAutoDialTurns) return 0;
        CString status;
        status.Format("\"%s\" : попытка %ld (%ld)  ...", current.GetString(),
                      fromDefault ? 1L : callsMade + 1, attempt);
        SetStatusText(status);
        int rc = mail.ConnectRAS(current, 0);
        if (mail.IsUserBreakRAS()) engine.m_bAbort = 1;
        if (rc == 1) {
            status.Format("\"%s\" - соединение установилось УСПЕШНО!", current.GetString());
            SetStatusText(status);
            pause(500);
            return 1;
        }
        WriteLog(".....ERROR: " + mail.GetLastError(0) + "\r\n", 0);
        if (!engine.m_bAbort) {
            status.Format("\"%s\" - ОШИБКА!!!", current.GetString());
            SetStatusText(status);
            pause(1500);
            SetStatusText(mail.GetLastError(1));
            pause(2000);
        }
        // A call right after a wrap-around is not counted against the entry.
        if (!defaultNext) ++callsMade;
        ++attempt;
        defaultNext = false;
    }
}
