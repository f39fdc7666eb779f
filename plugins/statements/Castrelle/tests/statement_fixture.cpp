/*
 * Brings up a statement window from the Castrelle module against a temporary installation and
 * drives it as a user would. SetUp creates the main frame and the opener and loads the module.
 * Store then yields the query ID that Zip and Open take. Open sets the frame and its handle, which
 * Pane, Grid, Column and Click work on, so a successful Open must come before them. TearDown
 * relies on the handle alone to find a window still standing.
 */
#include "statement_fixture.h"

#include <algorithm>

#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace test {
TempFolderEnv::TempFolderEnv(const Installation& inst) : m_path(orn::path::NativeString(inst.path("tmp"))) {
    std::filesystem::create_directories(m_path);
    if (const char* old = std::getenv("TMPDIR")) {
        // Copied because the setenv below may invalidate the pointer from getenv. The flag keeps a
        // variable that was set but empty apart from one that was not set, which the destructor
        // has to unset.
        m_old = old;
        m_had = true;
    }
    setenv("TMPDIR", m_path.c_str(), 1);
}
TempFolderEnv::~TempFolderEnv() {
    if (m_had)
        setenv("TMPDIR", m_old.c_str(), 1);
    else
        unsetenv("TMPDIR");
}
} // namespace test

namespace ct {

BEGIN_MESSAGE_MAP(Opener, CWnd)
ON_MESSAGE(1801, OnClosed)
END_MESSAGE_MAP()

void StatementWindow::SetUp() {
    // Never deleted here: an MFC frame window deletes itself once its window is destroyed.
    main = new CMDIFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "Клиент", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 900)));
    AfxGetApp()->m_pMainWnd = main;
    ASSERT_TRUE(opener.CreateEx(0, AfxRegisterWndClass(0), "Журнал", WS_CHILD, CRect(0, 0, 10, 10), main, 1));
    std::filesystem::create_directories(orn::path::NativeString(session.installation().path("Docs")));
    module = ::LoadLibrary("Castrelle.dll");
    ASSERT_NE(nullptr, module);
}

void StatementWindow::TearDown() {
    // The order matters: the window's code lives in the module, so the window goes first, then
    // Pump delivers what is still queued while the opener exists, and the library is freed last.
    if (frameWnd && ::IsWindow(frameWnd)) ::DestroyWindow(frameWnd);
    Pump();
    AfxGetApp()->m_pMainWnd = nullptr;
    opener.DestroyWindow();
    if (main) main->DestroyWindow();
    if (module) ::FreeLibrary(module);
}

long StatementWindow::Store(long type, std::vector<std::pair<const char*, const char*>> params,
                            const std::vector<std::string>& lines) {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = type;
    q.Err.Status = 4;
    q.Officer = 1;
    q.IBAN.Set("BY71DEMO30120012345678900933");
    for (auto& [name, value] : params)
        q.AddParam(sInputParam(0, 0, name, value));
    EXPECT_EQ(1, q.Insert(&sql, 1));
    long num = 0;
    for (const std::string& line : lines) {
        // Answer lines are numbered from 1 in the order given: {"a", "b"} becomes rows 1 and 2 of
        // the query.
        ++num;
        long id = q.ID;
        sql.SetLangCmd("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (@Q, @N, @T)");
        sql.SetParam("@Q", &id);
        sql.SetParam("@N", &num);
        sql.SetParam("@T", line.c_str());
        EXPECT_EQ(1, sql.ExecProc());
    }
    return q.ID;
}

void StatementWindow::Zip(long id, const std::vector<std::pair<std::string, std::string>>& items) {
    HZIP zip = nullptr;
    // The archive is named by the query ID, so 17 gives Docs/17.zip; SetUp has already created the
    // folder.
    const CString path = session.installation().path(("Docs/" + std::to_string(id) + ".zip").c_str());
    ASSERT_EQ(ZR_OK, ZipCreateFileA(&zip, path, nullptr));
    for (auto& [name, content] : items)
        ASSERT_EQ(ZR_OK,
                  ZipAddBufferA(zip, name.c_str(), content.data(), static_cast<DWORD>(content.size())));
    ZipClose(zip);
}

CFrameWnd* StatementWindow::Open(long id) {
    CLIENT_SQUERY::sQuery q;
    q.ID = id;
    EXPECT_EQ(1, q.Load(&sql, 1, 1, 1, nullptr));
    using Entry = CWnd* (*)(CWnd*, CLIENT_SQUERY::sQuery*);
    auto entry = reinterpret_cast<Entry>(::GetProcAddress(module, "OrnDocApplication"));
    if (!entry) return nullptr;
    frame = dynamic_cast<CFrameWnd*>(entry(&opener, &q));
    if (!frame) return nullptr;
    // Kept before the wait, so TearDown can destroy the window even if the load never reports its
    // end.
    frameWnd = frame->m_hWnd;
    // The load ends with "Готово!" in the status line and the rows in the grid.
    test::Dialog(frame->m_hWnd).pumpUntil([this] {
        CString status;
        if (CWnd* bar = frame->GetDlgItem(AFX_IDW_STATUS_BAR)) bar->GetWindowText(status);
        return frame->GetMessageText() == "Готово!" || status == "Готово!";
    });
    Pump();
    return frame;
}

HWND StatementWindow::Pane(int col) const {
    // MFC gives a splitter the same ID as its first pane, and numbers the panes of the top row on
    // from it by column. With a single pane every column answers the grid, so Form and Grid then
    // name the same window.
    HWND first = ::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST);
    // A window of one pane has its grid there; a split one its splitter.
    if (dynamic_cast<CGXGridView*>(CWnd::FromHandlePermanent(first))) return first;
    return first ? ::GetDlgItem(first, AFX_IDW_PANE_FIRST + col) : nullptr;
}

CGXGridCore* StatementWindow::Grid() const {
    return dynamic_cast<CGXGridView*>(CWnd::FromHandlePermanent(Pane(1)));
}

std::vector<std::string> StatementWindow::Column(ROWCOL col) const {
    std::vector<std::string> texts;
    CGXGridCore* grid = Grid();
    // Row 0 holds the titles, so data starts at 1. Without a grid the result is empty.
    for (ROWCOL r = 1; grid && r <= grid->GetRowCount(); ++r) {
        CGXStyle style;
        grid->GetStyleRowCol(r, col, style);
        texts.push_back(style.GetValue().GetString());
    }
    return texts;
}

void StatementWindow::Click(ROWCOL row, ROWCOL col) {
    // A user scrolls a column the pane cannot show into view before clicking it.
    Grid()->ScrollCellInView(std::max<ROWCOL>(row, 1), col);
    // Taken after the scroll, which moves the cell. For a title the scroll aims at row 1, but the
    // rectangle is still that of row 0.
    const CRect r = Grid()->CalcRectFromRowCol(row, col);
    const LPARAM at = MAKELPARAM(r.left + 3, r.top + 3);
    ::SendMessage(Pane(1), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessage(Pane(1), WM_LBUTTONUP, 0, at);
}

void StatementWindow::Pump() {
    MSG msg;
    // Returns as soon as the queue is empty; it does not wait for later messages.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

} // namespace ct
