// The progress thread: a long operation runs in a worker thread while a small
// progress window, in a user-interface thread of its own, shows a bar, a
// percentage and a line of text over the caller's window (which is disabled
// meanwhile). The worker drives the window through three registered messages
// and is asked to stop through an event.
//
// Every operation has its own stop event, named "CThreadProgress_stopEvent"
// followed by a suffix unique to the operation, so that a Cancel in one
// progress window never stops (or finishes) another operation running at the
// same time.
//
// The worker's duty at its end, also after an error or a stop request: signal
// the stop event (GetStopEvent) and send WM_CLOSE to the progress window
// (GetDialog). Until then the caller's window stays disabled.
#pragma once
#include "platform/win/afx.h"

typedef UINT (*AFX_THREADPROC)(LPVOID);

// Registered when the library is loaded: "MESSAGE_POS(CThreadProgressDialog)"
// (wParam the position), "MESSAGE_RANGE(CThreadProgressDialog)" (wParam the
// lower bound, lParam the upper), "MESSAGE_TEXT(CThreadProgressDialog)"
// (lParam a zero-terminated text, needed only for the call).
extern const UINT WM_THREADPROGRESS_POS;
extern const UINT WM_THREADPROGRESS_RANGE;
extern const UINT WM_THREADPROGRESS_TEXT;

// The prefix of every operation's stop event name.
#define THREADPROGRESS_STOPEVENT_PREFIX "CThreadProgress_stopEvent"

// The progress window's template and controls.
#define IDD_THREADPROGRESS 6700
#define IDC_THREADPROGRESS_BAR 1047
#define IDC_THREADPROGRESS_PERCENT 1022
#define IDC_THREADPROGRESS_INFO 1051

class CThreadProgress;

// What the worker receives: the progress object and the caller's argument.
struct sThreadProgressPair {
    CThreadProgress* pProgress = nullptr;
    LPVOID pParam = nullptr;
};

class CThreadProgressDialog : public CDialog {
public:
    // stopEventName: the name of this operation's stop event.
    explicit CThreadProgressDialog(const CString& stopEventName);

    long GetLower() const { return m_nLower; }
    long GetUpper() const { return m_nUpper; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnClose();
    afx_msg LRESULT OnProgressPos(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgressRange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgressText(WPARAM wParam, LPARAM lParam);

private:
    // Signals this operation's stop event, opened by its name.
    void RequestStop();

    CString m_strStopEvent;
    long m_nLower = 0;
    long m_nUpper = 100;
    double m_dStep = 1.0; // one hundredth of the range

    DECLARE_MESSAGE_MAP()
};

class CThreadProgress : public CWinThread {
    DECLARE_DYNCREATE(CThreadProgress)
public:
    CThreadProgress();
    CThreadProgress(HWND caller, AFX_THREADPROC worker, LPVOID param, UINT message);
    ~CThreadProgress() override;

    // Called by the worker: each sends its message to the progress window and
    // answers what the window answers.
    long SetRange(long lower, long upper);
    long SetPos(long pos);
    long SetInfoText(const char* text);

    HANDLE GetStopEvent() const { return m_hStopEvent; }
    CThreadProgressDialog* GetDialog() const { return m_pDialog; }
    // The stop event's name, unique to this operation.
    const CString& GetStopEventName() const { return m_strStopEvent; }

    BOOL InitInstance() override;
    int ExitInstance() override;

    CThreadProgressDialog* m_pDialog = nullptr;
    HANDLE m_hStopEvent = nullptr;
    HWND m_hCaller = nullptr;
    CWnd* m_pCaller = nullptr;
    AFX_THREADPROC m_pfnWorker = nullptr;
    LPVOID m_pParam = nullptr;
    UINT m_nMessage = 0;
    sThreadProgressPair m_Pair;

private:
    // Sends to the progress window; 0 when it is gone.
    long SendToDialog(UINT message, WPARAM wParam, LPARAM lParam);

    CString m_strStopEvent;
    // The worker's thread; kept so that the worker never outlives a wait on it.
    HANDLE m_hWorker = nullptr;
    // Set once the starter has its answer: the thread touches nothing before,
    // so that the object (which deletes itself) outlives the start.
    HANDLE m_hStarted = nullptr;

    friend int StdThreadProgress(CWnd*, AFX_THREADPROC, LPVOID, UINT);

    DECLARE_MESSAGE_MAP()
};

// Starts the progress thread for the caller's window and returns at once; the
// caller learns of the end by the message it chose (both parameters 0).
// Answers non-zero when the thread was created.
int StdThreadProgress(CWnd* parent, AFX_THREADPROC worker, LPVOID param, UINT message);
