// CWinThread and CWinApp: message pumps of the user-interface threads, worker
// threads, the application object with its profile.
#pragma once
#include <memory>

#include "platform/win/mfc/wnd.h"

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    typedef UINT (*AFX_THREADPROC)(LPVOID);
    CWinThread();
    CWinThread(AFX_THREADPROC proc, LPVOID param);
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;

    operator HANDLE() const { return m_hThread; }
    // Starts the thread: a worker runs its function, a user-interface thread
    // runs InitInstance and then its message loop.
    BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0, void* security = nullptr);
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A thread created with CREATE_SUSPENDED starts running here (answers the previous count).
    DWORD ResumeThread();
    DWORD SuspendThread() { return 0; }
    int GetThreadPriority() { return 0; }
    BOOL SetThreadPriority(int) { return TRUE; }
    virtual CWnd* GetMainWnd();

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL PumpMessage();
    virtual BOOL OnIdle(LONG count);
    virtual BOOL IsIdleMessage(MSG* msg);
    virtual void Delete();

    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
    MSG m_msgCur;

protected:
    // A thread message of the map (ON_THREAD_MESSAGE): answers whether one took it.
    BOOL DispatchThreadMessageEx(MSG* msg);

private:
    struct StartGate;
    std::shared_ptr<StartGate> m_gate;
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    BOOL InitInstance() override;
    int ExitInstance() override;
    virtual BOOL InitApplication() { return TRUE; }
    virtual int DoMessageBox(LPCTSTR prompt, UINT type, UINT promptId);
    virtual void WinHelp(DWORD_PTR data, UINT command = 0x0001);

    // The application profile (the registry of the original, a file here).
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    void SetRegistryKey(LPCTSTR key);
    void SetRegistryKey(UINT idKey);

    HCURSOR LoadCursor(LPCTSTR name) const { return reinterpret_cast<HCURSOR>(const_cast<char*>(name)); }
    HCURSOR LoadCursor(UINT id) const { return reinterpret_cast<HCURSOR>(static_cast<UINT_PTR>(id)); }
    HCURSOR LoadStandardCursor(LPCTSTR name) const { return LoadCursor(name); }
    HICON LoadIcon(UINT id) const { return reinterpret_cast<HICON>(static_cast<UINT_PTR>(id)); }
    HICON LoadIcon(LPCTSTR name) const { return reinterpret_cast<HICON>(const_cast<char*>(name)); }
    HICON LoadStandardIcon(LPCTSTR name) const { return LoadIcon(name); }
    void BeginWaitCursor() { CCmdTarget::BeginWaitCursor(); }
    void EndWaitCursor() { CCmdTarget::EndWaitCursor(); }

private:
    CString m_appName;
    CString m_registryKey;
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
// Runs pfn(param) on a worker thread; the thread object deletes itself when it ends.
CWinThread* AfxBeginThread(CWinThread::AFX_THREADPROC proc, LPVOID param, int priority = 0,
                           UINT stackSize = 0, DWORD createFlags = 0, void* security = nullptr);
// Starts a user-interface thread of the class (a CWinThread with dynamic creation).
CWinThread* AfxBeginThread(CRuntimeClass* threadClass, int priority = 0, UINT stackSize = 0,
                           DWORD createFlags = 0, void* security = nullptr);
void AfxEndThread(UINT exitCode, BOOL deleteThread = TRUE);

// The wait cursor for the life of the object (through the UI driver).
class CWaitCursor {
public:
    CWaitCursor() { AfxGetAppOrTarget().BeginWaitCursor(); }
    ~CWaitCursor() { AfxGetAppOrTarget().EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { AfxGetAppOrTarget().RestoreWaitCursor(); }

private:
    static CCmdTarget& AfxGetAppOrTarget();
};

#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_IDLE (-15)
#define CREATE_SUSPENDED 0x00000004
