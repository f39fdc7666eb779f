#include "progress.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "moduleresource.h"
#include "platform/win/process.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"

const UINT WM_THREADPROGRESS_POS = RegisterWindowMessage("MESSAGE_POS(CThreadProgressDialog)");
const UINT WM_THREADPROGRESS_RANGE = RegisterWindowMessage("MESSAGE_RANGE(CThreadProgressDialog)");
const UINT WM_THREADPROGRESS_TEXT = RegisterWindowMessage("MESSAGE_TEXT(CThreadProgressDialog)");

namespace {

constexpr UINT kNoId = 0xFFFF; // labels without an identifier

// The progress window: no caption, so the user cannot close it other than by
// asking the worker to stop.
const orn::res::Table g_progressResources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d;
    d.id = IDD_THREADPROGRESS;
    d.caption = "";
    d.style = WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_SETFONT;
    d.cx = 236;
    d.cy = 74;
    d.items = {
        {kNoId, "Button", "Процесс выполнения", WS_VISIBLE | BS_GROUPBOX, 7, 4, 222, 44},
        {IDC_THREADPROGRESS_BAR, "msctls_progress32", "", WS_VISIBLE | WS_BORDER, 14, 16, 208, 10},
        {kNoId, "Static", "Выполнено...", WS_VISIBLE | SS_LEFT, 14, 32, 60, 8},
        {IDC_THREADPROGRESS_PERCENT, "Static", "", WS_VISIBLE | SS_LEFT, 76, 32, 40, 8},
        {IDC_THREADPROGRESS_INFO, "Static", "", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 7, 54, 160, 16},
        {IDCANCEL, "Button", "Отмена", WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 179, 54, 50, 14},
    };
    t.dialogs.push_back(d);
    return t;
}();
const orn::res::Registrar g_progressRegistrar(g_progressResources);

// A name no other operation of this process (or of another) uses.
CString UniqueStopEventName() {
    static std::atomic<unsigned> counter{0};
    CString name;
    name.Format("%s#%lu.%u", THREADPROGRESS_STOPEVENT_PREFIX,
                static_cast<unsigned long>(GetCurrentProcessId()), ++counter);
    return name;
}

} // namespace

// ---------------------------------------------------------------- the window

BEGIN_MESSAGE_MAP(CThreadProgressDialog, CDialog)
ON_WM_CLOSE()
ON_REGISTERED_MESSAGE(WM_THREADPROGRESS_POS, OnProgressPos)
ON_REGISTERED_MESSAGE(WM_THREADPROGRESS_RANGE, OnProgressRange)
ON_REGISTERED_MESSAGE(WM_THREADPROGRESS_TEXT, OnProgressText)
END_MESSAGE_MAP()

CThreadProgressDialog::CThreadProgressDialog(const CString& stopEventName)
    : CDialog(IDD_THREADPROGRESS), m_strStopEvent(stopEventName) {}

BOOL CThreadProgressDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    OnProgressRange(0, 100);
    return TRUE;
}

void CThreadProgressDialog::RequestStop() {
    HANDLE event = OpenEvent(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, m_strStopEvent);
    if (!event) return;
    SetEvent(event);
    CloseHandle(event);
}

// Cancel (the button or the Escape key) only asks the worker to stop; the
// window stays until the worker has finished.
void CThreadProgressDialog::OnCancel() {
    RequestStop();
}

// A close request while the event is not signalled is a stop request; with the
// event signalled it is the worker's report that it has finished.
void CThreadProgressDialog::OnClose() {
    HANDLE event = OpenEvent(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, m_strStopEvent);
    if (!event) {
        DestroyWindow();
        return;
    }
    bool finished = WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
    if (finished) {
        ResetEvent(event);
        CloseHandle(event);
        DestroyWindow();
        return;
    }
    SetEvent(event);
    CloseHandle(event);
}

// The window is the thread's main window: its end ends the thread's loop.
void CThreadProgressDialog::PostNcDestroy() {
    PostQuitMessage(0);
}

LRESULT CThreadProgressDialog::OnProgressRange(WPARAM wParam, LPARAM lParam) {
    m_nLower = static_cast<long>(static_cast<LONG>(wParam));
    m_nUpper = static_cast<long>(static_cast<LONG>(lParam));
    m_dStep = (m_nUpper - m_nLower) * 0.01;
    // The full bounds: a range of more than 65535 steps still fills the bar right.
    SendDlgItemMessage(IDC_THREADPROGRESS_BAR, PBM_SETRANGE32, static_cast<WPARAM>(m_nLower),
                       static_cast<LPARAM>(m_nUpper));
    return OnProgressPos(0, 0);
}

LRESULT CThreadProgressDialog::OnProgressPos(WPARAM wParam, LPARAM) {
    long pos = static_cast<long>(static_cast<LONG>(wParam));
    SendDlgItemMessage(IDC_THREADPROGRESS_BAR, PBM_SETPOS, static_cast<WPARAM>(pos), 0);
    // An empty or reversed range shows 0%; a position outside the range shows
    // the nearer end, as the bar does.
    long percent = 0;
    if (m_dStep > 0) {
        double value = (pos - m_nLower) / m_dStep;
        percent = static_cast<long>(std::clamp(value, 0.0, 100.0));
    }
    CString text;
    text.Format("%ld%%", percent);
    SetDlgItemText(IDC_THREADPROGRESS_PERCENT, text);
    return 0;
}

LRESULT CThreadProgressDialog::OnProgressText(WPARAM, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    SetDlgItemText(IDC_THREADPROGRESS_INFO, text ? text : "");
    return 0;
}

// ---------------------------------------------------------------- the thread

IMPLEMENT_DYNCREATE(CThreadProgress, CWinThread)

BEGIN_MESSAGE_MAP(CThreadProgress, CWinThread)
END_MESSAGE_MAP()

CThreadProgress::CThreadProgress() : m_strStopEvent(UniqueStopEventName()) {
    m_Pair.pProgress = this;
}

CThreadProgress::CThreadProgress(HWND caller, AFX_THREADPROC worker, LPVOID param, UINT message)
    : m_hCaller(caller), m_pfnWorker(worker), m_pParam(param), m_nMessage(message),
      m_strStopEvent(UniqueStopEventName()) {
    m_Pair.pProgress = this;
    m_Pair.pParam = param;
}

CThreadProgress::~CThreadProgress() {
    delete m_pDialog;
    if (m_hStopEvent) CloseHandle(m_hStopEvent);
    if (m_hWorker) CloseHandle(m_hWorker);
    if (m_hStarted) CloseHandle(m_hStarted);
}

long CThreadProgress::SendToDialog(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND dialog = m_pDialog ? m_pDialog->GetSafeHwnd() : nullptr;
    if (!dialog || !IsWindow(dialog)) return 0;
    return static_cast<long>(::SendMessage(dialog, message, wParam, lParam));
}

long CThreadProgress::SetRange(long lower, long upper) {
    return SendToDialog(WM_THREADPROGRESS_RANGE, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}

long CThreadProgress::SetPos(long pos) {
    return SendToDialog(WM_THREADPROGRESS_POS, static_cast<WPARAM>(pos), 0);
}

long CThreadProgress::SetInfoText(const char* text) {
    return SendToDialog(WM_THREADPROGRESS_TEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

BOOL CThreadProgress::InitInstance() {
    if (m_hStarted) WaitForSingleObject(m_hStarted, INFINITE);
    m_bAutoDelete = TRUE;
    m_pCaller = CWnd::FromHandle(m_hCaller);

    m_pDialog = new CThreadProgressDialog(m_strStopEvent);
    if (!m_pDialog->Create(IDD_THREADPROGRESS, m_pCaller)) {
        delete m_pDialog;
        m_pDialog = nullptr;
        return FALSE;
    }

    // The caller's window belongs to its own thread: read and change it there.
    HWND dialog = m_pDialog->GetSafeHwnd();
    bool show = false;
    RECT callerRect{};
    if (IsWindow(m_hCaller)) {
        orn::wnd::RunOnThread(GetWindowThreadProcessId(m_hCaller, nullptr), [&] {
            ::GetWindowRect(m_hCaller, &callerRect);
            show = ::IsWindowVisible(m_hCaller) && !::IsIconic(m_hCaller);
            if (show) ::EnableWindow(m_hCaller, FALSE);
        });
    }
    RECT own{};
    ::GetWindowRect(dialog, &own);
    int width = own.right - own.left, height = own.bottom - own.top;
    int left = callerRect.left + ((callerRect.right - callerRect.left) - width) / 2;
    int top = callerRect.top + ((callerRect.bottom - callerRect.top) - height) / 2;
    left = std::max(left, static_cast<int>(callerRect.left));
    top = std::max(top, static_cast<int>(callerRect.top));
    ::SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (show) m_pDialog->ShowWindow(SW_SHOW);
    m_pMainWnd = m_pDialog;

    m_hStopEvent = CreateEvent(nullptr, TRUE, FALSE, m_strStopEvent);

    sThreadProgressPair* pair = &m_Pair;
    AFX_THREADPROC worker = m_pfnWorker;
    m_hWorker = orn::thread::Start([worker, pair]() -> DWORD { return worker ? worker(pair) : 0; });
    return TRUE;
}

int CThreadProgress::ExitInstance() {
    delete m_pDialog;
    m_pDialog = nullptr;
    if (IsWindow(m_hCaller)) {
        HWND caller = m_hCaller;
        orn::wnd::RunOnThread(GetWindowThreadProcessId(caller, nullptr), [caller] {
            if (!IsWindow(caller)) return;
            ::EnableWindow(caller, TRUE);
            ::SetActiveWindow(caller);
        });
        ::PostMessage(caller, m_nMessage, 0, 0);
    }
    // The worker hands its last message over before it returns; the pair and
    // the stop event it was given live in this object, so the object waits for it.
    if (m_hWorker) WaitForSingleObject(m_hWorker, INFINITE);
    if (m_hStopEvent) {
        CloseHandle(m_hStopEvent);
        m_hStopEvent = nullptr;
    }
    return CWinThread::ExitInstance();
}

int StdThreadProgress(CWnd* parent, AFX_THREADPROC worker, LPVOID param, UINT message) {
    CModuleResourceManage resources(orn::res::ModuleOfTable(&g_progressResources));
    auto* progress = new CThreadProgress(parent ? parent->GetSafeHwnd() : nullptr, worker, param, message);
    progress->m_hStarted = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (!progress->CreateThread()) {
        delete progress;
        return 0;
    }
    SetEvent(progress->m_hStarted);
    return 1;
}
