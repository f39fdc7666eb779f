#include "mainframe.h"

#include <algorithm>

#include "gallery.h"
#include "resource.h"
#include "database/visibility.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "tools/ulmaris/ulmaris.h"

#ifdef ORN_HOST_RIBBON
#include "platform/commandbars/commandbars.h"
#endif
#ifdef ORN_HAVE_OSTREVAN
#include "core/ostrevan/globaldata.h"
#include "platform/win/clock.h"
#endif
#ifdef ORN_HAVE_MARVOSQL
#include "platform/marvosql/marvosql.h"
#endif

namespace {
constexpr UINT kJournalClosed = 1801; // a journal's view went away
// The passport was saved: wParam 5, lParam the new operational date's text.
constexpr UINT kPassportSaved = 7900;
constexpr WPARAM kPassportDate = 5;
// The timer that looks at the calendar, at midnight and once a minute.
constexpr UINT_PTR kDayTimer = 7901;
#ifdef ORN_HOST_RIBBON
// What the ribbon journal's windows ask of the main window, and the ribbon's mail button.
constexpr UINT kGetCommandBars = 0x0722;
constexpr UINT kGetRibbonBar = 0x0723;
constexpr UINT kMailCommand = 32968;
constexpr double kMailTask = 6;
#endif
// Where the main window was left, in the user's profile.
const char* const kPlaceSection = "Windows\\Main";
} // namespace

LRESULT MdiClientWatch::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if ((message == WM_MDIACTIVATE || message == WM_MDIDESTROY) && changed) changed();
    return result;
}

BEGIN_MESSAGE_MAP(MainFrame, CMDIFrameWnd)
ON_COMMAND(ID_TASK_GALLERY, OnGallery)
ON_COMMAND(ID_APP_EXIT, OnExit)
ON_WM_CLOSE()
ON_COMMAND_RANGE(ID_TASK_FIRST, ID_TASK_LAST, OnTask)
ON_MESSAGE(kJournalClosed, OnJournalClosed)
ON_MESSAGE(kPassportSaved, OnPassportSaved)
ON_WM_SIZE()
ON_WM_MOVE()
ON_WM_DESTROY()
ON_WM_TIMER()
#ifdef ORN_HOST_RIBBON
ON_MESSAGE(kGetCommandBars, OnGetCommandBars)
ON_MESSAGE(kGetRibbonBar, OnGetRibbonBar)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_COMMAND(kMailCommand, OnMail)
#endif
END_MESSAGE_MAP()

MainFrame::MainFrame() = default;

MainFrame::~MainFrame() {
    for (HMODULE m : m_modules)
        FreeLibrary(m);
}

MainFrame* MainFrame::Open(std::function<void()> closed) {
    auto* frame = new MainFrame;
    // The window opens as the user left it; the first time it takes the whole screen.
    const int width = static_cast<int>(orn::profile::GetInt(kPlaceSection, "Width", 0));
    const int height = static_cast<int>(orn::profile::GetInt(kPlaceSection, "Height", 0));
    const bool left = width >= 200 && height >= 150;
    CRect place(0, 0, 1000, 700);
    if (left) {
        place.left = static_cast<int>(orn::profile::GetInt(kPlaceSection, "Left", 0));
        place.top = static_cast<int>(orn::profile::GetInt(kPlaceSection, "Top", 0));
        place.right = place.left + width;
        place.bottom = place.top + height;
    }
    const bool maximized = !left || orn::profile::GetInt(kPlaceSection, "Maximized", 0) != 0;
    if (!frame->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW, place, nullptr,
                       MAKEINTRESOURCE(IDR_MAIN))) {
        delete frame;
        return nullptr;
    }
    frame->m_closed = std::move(closed);
#ifdef ORN_HOST_RIBBON
    frame->m_commandBars = std::make_unique<CXTPCommandBars>(frame);
    frame->m_commandBars->AddRibbonBar("Ribbon");
#endif
    static const UINT indicators[] = {ID_SEPARATOR};
    if (frame->m_status.Create(frame)) frame->m_status.SetIndicators(indicators, 1);
#ifdef ORN_HAVE_OSTREVAN
    frame->m_operDate = CString(GetGlobalData()->OperDateStr).Left(23);
    frame->m_day = Date().ToLong();
    frame->ArmDayTimer();
#endif
    frame->m_status.SetPaneText(0, frame->StatusLine());
    frame->LoadTasks();
    if (HMENU bar = frame->GetMenuHandle()) frame->m_ownMenuItems = ::GetMenuItemCount(bar);
    if (frame->m_hWndMDIClient && frame->m_clientWatch.SubclassWindow(frame->m_hWndMDIClient))
        frame->m_clientWatch.changed = [frame] { frame->SyncChildMenu(); };
    frame->m_normal = place;
    frame->ShowWindow(maximized ? SW_MAXIMIZE : SW_SHOW);
    frame->RecalcLayout();
    return frame;
}

// The tasks of the task table (DLLFuncSelect32) that name an export and that
// the logged-on user holds (IsCheckRightsTask, the answer every module asks
// for), ahead of the gallery in the menu "Задачи".
void MainFrame::LoadTasks() {
#ifdef ORN_HAVE_MARVOSQL
    MarvoSql* sql = MainConnection;
    if (!sql) return;
    char module[128] = {}, caption[128] = {}, entry[256] = {};
    long v1 = 0, v2 = 0, v3 = 0;
    double code = 0;
    std::vector<Task> table;
    bool refused = false;
    sql->SetProcCmd("DLLFuncSelect32");
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            sql->Bind(module, 127), sql->Bind(caption, 127), sql->Bind(entry, 255);
            sql->Bind(&v1), sql->Bind(&v2), sql->Bind(&v3), sql->Bind(&code);
            while (sql->Fetch())
                if (entry[0]) table.push_back({caption, module, entry, v1, code});
        }
    for (Task& t : table) {
        if (m_tasks.size() > ID_TASK_LAST - ID_TASK_FIRST) break;
        double task = t.code;
        sql->SetProcCmd("IsCheckRightsTask");
        sql->SetParam("@Task", &task);
        if (sql->ExecProc() == 1)
            m_tasks.push_back(std::move(t));
        else
            refused = true;
    }
    // A task left out is no error to show.
    if (refused) {
        sql->SetProcCmd("ErrorsClear");
        sql->ExecProc();
    }
    HMENU menu = GetMenuHandle();
    HMENU tasks = menu ? ::GetSubMenu(menu, 0) : nullptr;
    if (!tasks) return;
    UINT position = 0;
    for (size_t i = 0; i < m_tasks.size(); ++i)
        ::InsertMenu(tasks, position++, MF_BYPOSITION | MF_STRING, ID_TASK_FIRST + i, m_tasks[i].caption);
    if (!m_tasks.empty()) {
        ::InsertMenu(tasks, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    } else {
        // A user whose rights give him no task is told so, and whom to ask,
        // where the tasks would be.
        ::InsertMenu(tasks, position++, MF_BYPOSITION | MF_STRING | MF_GRAYED, 0, kNoTasksText);
        ::InsertMenu(tasks, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    }
#endif
}

void MainFrame::RunTask(size_t index) {
    if (index >= m_tasks.size()) return;
    const Task& t = m_tasks[index];
    if (t.kind != kCallPlain && t.kind != kCallWithWindow && t.kind != kCallWithCode) {
        CString text;
        text.Format("Задача \"%s\": неизвестный способ вызова функции %s (%ld).", t.caption.GetString(),
                    t.entry.GetString(), t.kind);
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    // Only a module of the program's folders (the program's own, then its
    // document modules' "Res"), named as a file, is loaded: the table is
    // data, never a path to run code from.
    HMODULE module = nullptr;
    CString file = t.module;
#ifdef ORN_HOST_RIBBON
    // The ribbon edition's journal stands behind the same entry points.
    if (file.CompareNoCase("RAVENTHAL.DLL") == 0) file = "SOLTREVIN.DLL";
#endif
    if (orn::db::IsPlainModuleName(file.GetString())) {
        module = LoadLibrary(file);
        if (!module) module = LoadLibrary("Res\\" + file);
    }
    if (!module) {
        CString text;
        text.Format("Не могу загрузить модуль %s.", file.GetString());
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    m_modules.push_back(module); // its windows live on; freed with the shell
    FARPROC entry = GetProcAddress(module, t.entry);
    if (!entry) {
        CString text;
        text.Format("В модуле %s не найдена функция %s.", file.GetString(), t.entry.GetString());
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    // What an entry point answers (a window, a code) is its own affair: its
    // windows live on in the shell.
    if (t.kind == kCallWithWindow)
        reinterpret_cast<void* (*)(CWnd*)>(entry)(this);
    else if (t.kind == kCallWithCode)
        reinterpret_cast<void* (*)(double)>(entry)(t.code);
    else
        reinterpret_cast<long (*)()>(entry)();
}

void MainFrame::OnTask(UINT id) {
    RunTask(id - ID_TASK_FIRST);
}

LRESULT MainFrame::OnJournalClosed(WPARAM, LPARAM) {
    return 0;
}

CString MainFrame::StatusLine() const {
    CString line = "Организация не указана";
#ifdef ORN_HAVE_OSTREVAN
    const Passport* p = GetPassport();
    if (p->NameFirma[0]) line = p->NameFirma;
    if (p->BankName[0]) line += CString(", ") + p->BankName;
#endif
    if (!m_operDate.IsEmpty()) line += CString(", ") + m_operDate;
    return line;
}

LRESULT MainFrame::OnPassportSaved(WPARAM wParam, LPARAM lParam) {
    if (wParam != kPassportDate) return 0;
    // The text is the sender's and lives only for the call: it is copied.
    if (const char* date = reinterpret_cast<const char*>(lParam)) m_operDate = CString(date).Left(23);
    if (m_status.GetSafeHwnd()) m_status.SetPaneText(0, StatusLine());
    return 0;
}

#ifdef ORN_HAVE_OSTREVAN
void MainFrame::ArmDayTimer() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const ULONGLONG intoDay = ((now.wHour * 60ULL + now.wMinute) * 60 + now.wSecond) * 1000 + now.wMilliseconds;
    const ULONGLONG toMidnight = 24ULL * 3600 * 1000 - intoDay;
    SetTimer(kDayTimer, static_cast<UINT>(std::min<ULONGLONG>(toMidnight + 1, 60000)), nullptr);
}

void MainFrame::OnTimer(UINT_PTR id) {
    if (id != kDayTimer) return CMDIFrameWnd::OnTimer(id);
    const long day = Date().ToLong();
    if (day != m_day) {
        m_day = day;
        // A running program that passed midnight dates its documents today.
        if (CatchUpOperDate()) {
            m_operDate = CString(GetGlobalData()->OperDateStr).Left(23);
            if (m_status.GetSafeHwnd()) m_status.SetPaneText(0, StatusLine());
        }
    }
    ArmDayTimer();
}
#else
void MainFrame::ArmDayTimer() {}
void MainFrame::OnTimer(UINT_PTR id) {
    CMDIFrameWnd::OnTimer(id);
}
#endif

void MainFrame::SyncChildMenu() {
    HMENU bar = GetMenuHandle();
    if (!bar || m_ownMenuItems < 0) return;
    // The items after the shell's own belong to child windows; their menus
    // stay theirs (removed, never destroyed here).
    while (::GetMenuItemCount(bar) > m_ownMenuItems)
        ::RemoveMenu(bar, static_cast<UINT>(m_ownMenuItems), MF_BYPOSITION);
    // The bar is drawn again whatever it now holds.
    struct Redraw {
        HWND hwnd;
        ~Redraw() { ::DrawMenuBar(hwnd); }
    } redraw{m_hWnd};
    CMDIChildWnd* child = MDIGetActive();
    if (!child || !child->m_hMenuDefault || !::IsMenu(child->m_hMenuDefault)) return;
    // The window's first menu under the name its frame gives it (the
    // directories' "Операции", a dictionary's name that its module switches
    // the menu by); any further menu under its own name.
    CString caption = child->GetMenuCaption();
    if (caption.IsEmpty()) child->GetWindowText(caption);
    const int count = ::GetMenuItemCount(child->m_hMenuDefault);
    for (int i = 0; i < count; ++i) {
        HMENU popup = ::GetSubMenu(child->m_hMenuDefault, i);
        if (!popup) continue;
        char name[128] = {};
        ::GetMenuString(child->m_hMenuDefault, static_cast<UINT>(i), name, sizeof name, MF_BYPOSITION);
        ::AppendMenu(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                     i > 0 && name[0] ? name : caption.GetString());
    }
}

void MainFrame::OnUpdateFrameTitle(BOOL addToTitle) {
    CMDIFrameWnd::OnUpdateFrameTitle(addToTitle);
    SyncChildMenu();
}

void MainFrame::OnSize(UINT type, int cx, int cy) {
    CMDIFrameWnd::OnSize(type, cx, cy);
    KeepNormalPlace();
}

void MainFrame::OnMove(int x, int y) {
    CMDIFrameWnd::OnMove(x, y);
    KeepNormalPlace();
}

// The place the window has while neither maximized nor minimized: the one it
// opens at next time.
void MainFrame::KeepNormalPlace() {
    if (!m_hWnd || IsZoomed() || IsIconic() || !IsWindowVisible()) return;
    GetWindowRect(&m_normal);
}

void MainFrame::OnDestroy() {
    if (m_normal.Width() > 0 && m_normal.Height() > 0) {
        orn::profile::WriteInt(kPlaceSection, "Left", m_normal.left);
        orn::profile::WriteInt(kPlaceSection, "Top", m_normal.top);
        orn::profile::WriteInt(kPlaceSection, "Width", m_normal.Width());
        orn::profile::WriteInt(kPlaceSection, "Height", m_normal.Height());
        orn::profile::WriteInt(kPlaceSection, "Maximized", IsZoomed() ? 1 : 0);
    }
    CMDIFrameWnd::OnDestroy();
}

void MainFrame::OnGallery() {
    GalleryDialog dlg(this);
    dlg.DoModal();
}

void MainFrame::OnExit() {
    SendMessage(WM_CLOSE);
}

void MainFrame::CheckIbanMigration() {
    if (!PathFileExists(orn::path::InProgramFolder("OrnIBANUpgrade.rar"))) return;
    HMODULE module = LoadLibrary("Brisendel.dll");
    if (!module) return;
    if (auto check = reinterpret_cast<int (*)()>(GetProcAddress(module, "OrnCheckAndInstUpgradeIBAN")))
        check();
    FreeLibrary(module);
}

// Before the shell closes, the exit check lists the queries waiting for
// processing; the user may open their journal instead. A close for
// maintenance (close code 42) is not held up.
void MainFrame::OnClose() {
#ifdef ORN_HAVE_OSTREVAN
    if (GetGlobalData()->CloseCode != 42)
        if (HMODULE module = LoadLibrary("Ulmaris.dll")) {
            auto check =
                reinterpret_cast<PFN_CheckUnprocessedDocs>(GetProcAddress(module, "CheckUnprocessedDocs"));
            sModuleWindow window;
            const int answer = check ? check(1, &window, nullptr) : 2;
            if (window.hModule) m_modules.push_back(window.hModule); // the journal's, freed with the shell
            FreeLibrary(module);
            if (answer == 1) return;
        }
#endif
    CMDIFrameWnd::OnClose();
}

void MainFrame::PostNcDestroy() {
    auto closed = std::move(m_closed);
    CMDIFrameWnd::PostNcDestroy(); // deletes this
    if (closed) closed();
}

#ifdef ORN_HOST_RIBBON
LRESULT MainFrame::OnGetCommandBars(WPARAM place, LPARAM) {
    if (place) *reinterpret_cast<CXTPCommandBars**>(place) = m_commandBars.get();
    return 0;
}

LRESULT MainFrame::OnGetRibbonBar(WPARAM place, LPARAM) {
    if (place && m_commandBars) *reinterpret_cast<CXTPRibbonBar**>(place) = m_commandBars->GetRibbonBar();
    return 0;
}

LRESULT MainFrame::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    if (m_commandBars) m_commandBars->UpdateCommandBars();
    return 0;
}

// The ribbon's mail button: the mail exchange of the task table.
void MainFrame::OnMail() {
    for (size_t i = 0; i < m_tasks.size(); ++i)
        if (m_tasks[i].code == kMailTask) {
            RunTask(i);
            return;
        }
    MessageBox("Почтовый модуль не установлен.", "Ошибка", MB_OK | MB_ICONERROR);
}

// The ribbon along the top, the workspace and the status line below it.
void MainFrame::RecalcLayout(BOOL notify) {
    CMDIFrameWnd::RecalcLayout(notify);
    CXTPRibbonBar* ribbon = m_commandBars ? m_commandBars->GetRibbonBar() : nullptr;
    if (!ribbon || !ribbon->m_hWnd || !m_hWndMDIClient) return;
    CRect client;
    GetClientRect(&client);
    // Without a tab (no journal open) the ribbon has nothing to show: the
    // workspace takes its place.
    const bool shown = ribbon->GetTabCount() > 0;
    const int height = shown ? ribbon->GetHeight() : 0;
    ribbon->MoveWindow(0, 0, client.Width(), std::max(height, 1));
    ribbon->ShowWindow(shown ? SW_SHOWNA : SW_HIDE);
    CRect work;
    ::GetWindowRect(m_hWndMDIClient, &work);
    ScreenToClient(&work);
    work.top = std::max<LONG>(work.top, height);
    ::MoveWindow(m_hWndMDIClient, work.left, work.top, work.Width(), std::max<LONG>(work.Height(), 0), TRUE);
}
#endif
