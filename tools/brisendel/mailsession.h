// One automatic mail exchange run from inside the IBAN wizard through the
// mail module's KaldrinFunc2, with the agent's send and receive switches and
// its error log; the mail module's message boxes are silenced.
#pragma once
#include "platform/win/afx.h"
#include "platform/win/module.h"

class CMailSession {
public:
    CMailSession();
    ~CMailSession();
    CMailSession(const CMailSession&) = delete;
    CMailSession& operator=(const CMailSession&) = delete;

    // 1 when an exchange runs (its end is posted to the parent as 0x4595), 0 when none started.
    int Start(CWnd* parent, int reload);
    int Finish();
    int IsRunning() const { return m_running; }
    // The IDs of the queries whose answers arrived, and the result bits.
    const CDWordArray& Answered() const { return m_ids; }
    long Result() const { return m_result; }

private:
    struct Settings {
        long send = 1, accept = 1;
        CString path;
        long pathDiv = 1;
        CString errorFile = "kaldrin_err.log", reportFile = "kaldrin_rep.log";
        long errorsOnly = 1;
    };
    void ReadSettings();
    bool LoadMailModule(CString& error);
    void UnloadMailModule();
    void WriteLog(int kind, const CString& text);
    Settings m_settings;
    CDWordArray m_ids; // the mail module appends while the exchange runs
    long m_result = 0;
    CWnd* m_dialog = nullptr;
    CWnd* m_parent = nullptr;
    int m_running = 0;
    int m_loaded = 0;
    HMODULE m_module = nullptr;
    FARPROC m_func = nullptr;
    FARPROC m_func2 = nullptr;
    class CImportFuncEntriesChanger* m_silencer = nullptr;
};
