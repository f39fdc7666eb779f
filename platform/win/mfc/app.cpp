/*
 * Runs threads as objects: CreateThread starts a system thread that waits at a gate, records its
 * object in t_thread, then calls either the given procedure or InitInstance, Run and ExitInstance.
 * Run alternates idle work with PumpMessage, which offers each message to PreTranslateMessage
 * before dispatching it, until GetMessage reports the quit message. The application object is a
 * thread object too, but it is found through g_app and its thread id, since t_thread is set only
 * on threads started here. Its profile calls, help and message boxes are handed on to other
 * modules.
 */
#include "platform/win/mfc/app.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/win/exceptions.h"
#include "platform/win/profile.h"
#include "platform/win/thread.h"
#include "platform/win/window/window_internal.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
std::atomic<CWinApp*> g_app{nullptr};
thread_local CWinThread* t_thread = nullptr;

CCmdTarget& WaitTarget() {
    static CCmdTarget target;
    return target;
}
} // namespace

CWinApp* AfxGetApp() {
    return g_app.load();
}

// On the thread that built the application object t_thread is null, so the id comparison finds it.
// A thread that is neither that one nor started by CreateThread gets null.
CWinThread* AfxGetThread() {
    if (t_thread) return t_thread;
    CWinApp* app = AfxGetApp();
    if (app && app->m_nThreadID == orn::wnd::CurrentThreadId()) return app;
    return nullptr;
}

// A thread without an m_pMainWnd of its own answers with the application's window, even if its
// m_pActiveWnd is set.
CWnd* AfxGetMainWnd() {
    CWinThread* thread = AfxGetThread();
    if (thread && thread->m_pMainWnd) return thread->GetMainWnd();
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

CCmdTarget& CWaitCursor::AfxGetAppOrTarget() {
    if (CWinApp* app = AfxGetApp()) return *app;
    return WaitTarget();
}

// ---- CWinThread ----

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID param) : m_pfnThreadProc(proc), m_pThreadParams(param) {}

CWinThread::~CWinThread() {
    if (m_hThread) CloseHandle(m_hThread);
    if (t_thread == this) t_thread = nullptr;
}

CWnd* CWinThread::GetMainWnd() {
    if (m_pActiveWnd) return m_pActiveWnd;
    return m_pMainWnd;
}

namespace {
// Unwinds a thread of the class library to its start, where it ends with the code.
struct ThreadExit {
    UINT code;
};
} // namespace

// Holds a suspended thread until ResumeThread.
struct CWinThread::StartGate {
    std::mutex mx;
    std::condition_variable cv;
    bool open = true;
};

// A null procedure selects the InitInstance path. A false InitInstance skips the message loop and
// goes straight to ExitInstance, whose result becomes the exit code.
BOOL CWinThread::CreateThread(DWORD createFlags, UINT, void*) {
    DWORD id = 0;
    CWinThread* self = this;
    m_gate = std::make_shared<StartGate>();
    m_gate->open = !(createFlags & CREATE_SUSPENDED);
    // The new thread holds its own share of the gate, so the gate does not depend on the thread
    // object's lifetime.
    auto gate = m_gate;
    m_hThread = orn::thread::Start(
        [self, gate]() -> DWORD {
            {
                std::unique_lock lock(gate->mx);
                gate->cv.wait(lock, [&] { return gate->open; });
            }
            t_thread = self;
            UINT code = 0;
            try {
                if (self->m_pfnThreadProc) {
                    code = self->m_pfnThreadProc(self->m_pThreadParams);
                } else if (self->InitInstance()) {
                    code = static_cast<UINT>(self->Run());
                } else {
                    code = static_cast<UINT>(self->ExitInstance());
                }
            } catch (CException* e) {
                // Exceptions of this family are thrown by pointer, so the catcher has to release
                // them; the thread then ends with code 0xFFFFFFFF.
                e->Delete();
                code = static_cast<UINT>(-1);
            } catch (const ThreadExit& exit) {
                code = exit.code;
            }
            // Cleared before Delete, which may destroy the object: self must not be used after
            // that, so the exit code is kept in a local.
            t_thread = nullptr;
            if (self->m_bAutoDelete) self->Delete();
            return code;
        },
        &id);
    m_nThreadID = id;
    return m_hThread != nullptr;
}

// Answers 1 if the thread was still held, 0 if it was already released, and -1 before
// CreateThread. This is no counter: a single call opens the gate for good.
DWORD CWinThread::ResumeThread() {
    if (!m_gate) return static_cast<DWORD>(-1);
    std::lock_guard lock(m_gate->mx);
    DWORD previous = m_gate->open ? 0 : 1;
    m_gate->open = true;
    m_gate->cv.notify_all();
    return previous;
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostThreadMessage(m_nThreadID, message, wParam, lParam);
}

// A class started without a procedure must override this and answer TRUE to reach Run.
BOOL CWinThread::InitInstance() {
    return FALSE;
}

int CWinThread::ExitInstance() {
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* msg) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), msg->message, 0, 0);
    if (!e) return FALSE;
    AFX_MSGCALL c;
    c.nMsg = msg->message;
    c.wParam = msg->wParam;
    c.lParam = msg->lParam;
    e->pfn(this, c);
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
    // Messages posted to the thread itself carry no window, so the object's own message map gets
    // them first; TRUE keeps them from being translated and dispatched.
    if (!msg->hwnd && DispatchThreadMessageEx(msg)) return TRUE;
    return AfxPreTranslateMessage(msg);
}

BOOL CWinThread::PumpMessage() {
    // On quit m_msgCur holds the quit message, from whose wParam ExitInstance takes the exit code.
    if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) return FALSE;
    // WM_KICKIDLE only wakes the loop: it is dropped here, yet counts as an idle message, so Run
    // starts a new idle round.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::OnIdle(LONG count) {
    if (count <= 0) CWnd::DeleteTempMap();
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* msg) {
    return msg->message != WM_PAINT && msg->message != WM_TIMER && msg->message != WM_MOUSEMOVE;
}

int CWinThread::Run() {
    LONG idleCount = 0;
    while (true) {
        MSG peek;
        // OnIdle repeats while it answers TRUE and the queue is empty; after that PumpMessage
        // blocks. With the base OnIdle, the first empty queue passes 0 and clears the temporary
        // window map. A timer message leaves the count at 1, so the next pass clears nothing; a
        // key press resets it to 0.
        while (!::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++)) break;
        if (!PumpMessage()) return ExitInstance();
        if (IsIdleMessage(&m_msgCur)) idleCount = 0;
    }
}

void CWinThread::Delete() {
    if (m_bAutoDelete) delete this;
}

CWinThread* AfxBeginThread(CWinThread::AFX_THREADPROC proc, LPVOID param, int, UINT, DWORD createFlags,
                           void*) {
    auto* thread = new CWinThread(proc, param);
    if (!thread->CreateThread(createFlags)) {
        delete thread;
        return nullptr;
    }
    return thread;
}

CWinThread* AfxBeginThread(CRuntimeClass* threadClass, int, UINT, DWORD createFlags, void*) {
    if (!threadClass) return nullptr;
    auto* thread = dynamic_cast<CWinThread*>(threadClass->CreateObject());
    if (!thread) return nullptr;
    if (!thread->CreateThread(createFlags)) {
        delete thread;
        return nullptr;
    }
    return thread;
}

void AfxEndThread(UINT exitCode, BOOL) {
    // Throwing runs the destructors on the way up to the handler in CreateThread; a catch-all in
    // between that does not rethrow would keep the thread running. On threads without t_thread the
    // call simply returns.
    if (t_thread) throw ThreadExit{exitCode};
}

// ---- CWinApp ----

CWinApp::CWinApp(LPCTSTR appName) {
    if (appName) {
        m_appName = appName;
        m_pszAppName = m_appName;
        orn::ui::SetAppTitle(m_appName);
    }
    m_nThreadID = orn::wnd::CurrentThreadId();
    // Makes Delete leave the application object alone.
    m_bAutoDelete = FALSE;
    g_app.store(this);
}

CWinApp::~CWinApp() {
    CWinApp* self = this;
    // Clears the pointer only if it still names this object, so a later application object stays
    // registered.
    g_app.compare_exchange_strong(self, nullptr);
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}
int CWinApp::ExitInstance() {
    return static_cast<int>(m_msgCur.wParam);
}

int CWinApp::DoMessageBox(LPCTSTR prompt, UINT type, UINT) {
    CString title = m_pszAppName ? CString(m_pszAppName) : orn::ui::AppTitle();
    return ::MessageBox(GetMainWnd() ? GetMainWnd()->GetSafeHwnd() : nullptr, prompt, title, type);
}

void CWinApp::WinHelp(DWORD_PTR data, UINT command) {
    orn::ui::CurrentDriver().Help(m_pszHelpFilePath ? CString(m_pszHelpFilePath) : CString(), command, data);
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
    return orn::profile::GetString(section, entry, defaultValue);
}
UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
    return orn::profile::GetInt(section, entry, defaultValue);
}
BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    return orn::profile::WriteString(section, entry, value);
}
BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    return orn::profile::WriteInt(section, entry, value);
}

void CWinApp::SetRegistryKey(LPCTSTR key) {
    m_registryKey = key ? key : "";
    m_pszRegistryKey = m_registryKey;
}

void CWinApp::SetRegistryKey(UINT idKey) {
    CString key;
    key.LoadString(idKey);
    SetRegistryKey(key);
}
