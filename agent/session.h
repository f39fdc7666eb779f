// One unattended mail session and the set-up it needs, kept between sessions.
#pragma once
#include <functional>
#include <memory>

#include "settings.h"
#include "platform/win/collections.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CWnd;
class Date;

class AgentSession {
public:
    AgentSession();
    virtual ~AgentSession();
    AgentSession(const AgentSession&) = delete;
    AgentSession& operator=(const AgentSession&) = delete;

    // 1 when a session runs, 0 when it could not start (the reason is in the error log).
    int Start(CWnd* parent, int settingsChanged);
    // The set-up a session needs (modules, connection, the start-up after
    // logon) without a session: 1, or 0 with the reason in the error log.
    int SetUp();
    // The end of the running session (message 0x4595) with the after-session work; 1.
    int Finish();
    void Release();
    int IsRunning() const { return m_running; }
    int IsInitialised() const { return m_initialised; }

    // What the last session brought (read after it ended).
    const CDWordArray& Answered() const { return m_answered; }
    // Why the last session could not start or did not end as a session
    // (as its error line says); empty when it ran.
    const CString& LastFailure() const { return m_failure; }
    long Flags() const { return m_flags; }

    // The text of the notification for the answers and flags of a session.
    static CString NotificationText(int answered, long flags);

protected:
    void Initialise();
    // 1 with MainConnection open; 0 with what is missing or refused in reason.
    int Connect(CString& reason);
    // Runs a set-up step: 1, or 0 with its failure written to the error log
    // (and kept as LastFailure).
    int Guarded(const std::function<void()>& work);
    // Whether the open connection still reaches its database: 0 with the
    // database's reason.
    static int DatabaseReachable(CString& reason);
    int KeyLogon();
    void Run();
    void AfterSession();
    void LoadDbfExport();
    void LoadTextExport();
    void LoadXmlExport();
    void ExportDbf();
    void ExportTxt();
    void ExportXml();
    void FreeModules();

    typedef CWnd* (*PFN_KALDRIN)(long, long, CDWordArray*, CWnd*);
    typedef CWnd* (*PFN_KALDRIN2)(long, long, CDWordArray*, CWnd*, long*);
    typedef long (*PFN_SETAUTO)(const char*, long, long);
    typedef long (*PFN_AUTOUNLOAD)(CString*);
    typedef long (*PFN_UNLOAD)(CString*, Date, const char*, long, long);
    typedef long (*PFN_TXTUNLOAD)(CString*, const char*, CDWordArray*);
    typedef long (*PFN_XMLUNLOAD)(CString*, const char*, CDWordArray*, long);

    CDWordArray m_answered;
    CString m_failure;
    long m_flags = 0;
    CWnd* m_mailDialog = nullptr;
    CWnd* m_parent = nullptr;
    int m_running = 0;
    int m_initialised = 0;
    AgentSettings m_settings;
    PFN_KALDRIN m_kaldrin = nullptr;
    PFN_KALDRIN2 m_kaldrin2 = nullptr;
    void* m_exportQuery = nullptr;
    PFN_AUTOUNLOAD m_onAutoUnload = nullptr;
    PFN_UNLOAD m_onUnload = nullptr;
    PFN_TXTUNLOAD m_onUnloadTxt = nullptr;
    PFN_XMLUNLOAD m_onUnloadXml = nullptr;
    HMODULE m_journal = nullptr;
    HMODULE m_mail = nullptr;
    HMODULE m_dbf = nullptr;
    HMODULE m_export = nullptr;
    CString m_savedProfileKey;
    long m_officer = 0; // of the database login; 0 after a key logon
};

// The names in a recipients text, split at commas and blanks.
#include <vector>
std::vector<CString> SplitRecipients(const CString& text);
