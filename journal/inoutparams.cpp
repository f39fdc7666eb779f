// The window of one query's parameters: its input parameters with the
// captions and formats of its type, then the fields of the bank's answers.
// The list is read by a worker of its own; titles sort it.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "childframe.h"
#include "edition.h"
#include "core/tevrand/moduleresource.h"
#include "inoutparams.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/marvosql/marvosql.h"
#include "queryexport.h"
#include "querymngimpl.h"
#include "passport.h"
#include "pluginlib/ftable.h"
#include "resource.h"
#include "toolresource.h"
#include "platform/win/profile.h"
#include "squery.h"
#include "platform/win/sync.h"

using CLIENT_SQUERY::sQuery;

// The frame creates the view from its runtime class, which ShowQueryInOutParams puts into the
// create context.
IMPLEMENT_DYNCREATE(CInOutParamsDoc, CDocument)
IMPLEMENT_DYNCREATE(CInOutParamsView, CBaseGridView)

namespace {
// The value as a person reads it: the files an attached-file table names, by
// their names without the folders they were taken from, one after another
// with between; any other value, or a table that does not read, as stored.
CString ShownValue(const sInOutParamRow& r, const char* between) {
    // Without a dot Find gives -1 and Mid(0) is the whole name, so both "_FTable" and "12._FTable"
    // are recognised.
    const int dot = r.Name.Find('.');
    if (r.Header || r.Direction != 0 || r.Name.Mid(dot + 1) != "_FTable") return r.Value;
    return FTableShownNames(r.Value, between);
}

// Registering gives a number of its own for this text, which cannot meet the private messages of
// the grid classes. The message map keeps the variable's address, so the number is looked up on
// dispatch.
const UINT kInOutRowsInMessage = ::RegisterWindowMessage("OrnInOutParamsRowsIn");
}

BEGIN_MESSAGE_MAP(CInOutParamsView, CBaseGridView)
ON_REGISTERED_MESSAGE(kInOutRowsInMessage, OnRowsIn)
ON_COMMAND(ID_IP_SHOW, OnShowParam)
ON_UPDATE_COMMAND_UI(ID_IP_SHOW, OnUpdateShowParam)
END_MESSAGE_MAP()

CInOutParamsDoc::CInOutParamsDoc(CQueryChildFrame* frame, CWnd* owner, long queryId)
    : m_pFrame(frame), m_pOwner(owner), m_QueryID(queryId) {}

// The body runs before the members are destroyed, so m_Rows and m_Mutex still exist while the
// worker finishes.
CInOutParamsDoc::~CInOutParamsDoc() {
    // Whatever closed the window, the worker reads into this document: it ends first.
    m_Worker.Stop();
}

BOOL CInOutParamsDoc::CanCloseFrame(CFrameWnd* frame) {
    // The worker fills the rows: the window stays until it has ended.
    if (m_Busy) return FALSE;
    return CDocument::CanCloseFrame(frame);
}

// Starts the one load allowed at a time: the exchange from 0 to 1 succeeds for a single caller,
// and another gets false until the flag is down again. The rows themselves arrive later, announced
// to the view by kInOutRowsInMessage.
bool CInOutParamsDoc::StartLoad() {
    long expected = 0;
    if (!m_Busy.compare_exchange_strong(expected, 1)) return false;
    // Bare window handles are taken here, on the window's thread, so that the worker need not
    // touch the window objects.
    const HWND frame = m_pFrame ? m_pFrame->GetSafeHwnd() : nullptr;
    const HWND view = m_viewWnd;
    // The flag goes down once the worker is idle, the frame told after it.
    const auto ended = [this, frame] {
        m_Busy = 0;
        // Posted, not sent: the worker must not wait for the window's thread, which may itself be
        // waiting in Stop. The handle is tested because the frame may be gone.
        if (frame && ::IsWindow(frame)) ::PostMessage(frame, WM_SETFOCUS, 0, 0);
    };
    if (!m_Worker.Start([this, view] { Load(view); }, ended)) {
        // Left at 1, the flag would bar every later load and keep CanCloseFrame from letting the
        // window close.
        m_Busy = 0;
        return false;
    }
    return true;
}

// Runs on the worker. The rows are gathered in a local list and handed over in one move, so the
// window sees the old list or the new one, not a half-filled one.
void CInOutParamsDoc::Load(HWND view) {
    std::vector<sInOutParamRow> rows;
    try {
        // The worker opens a connection of its own and so does not share one with the window's
        // thread.
        MarvoSql own;
        own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
        sQuery q;
        q.ID = m_QueryID;
        // A heading is an ordinary row with Header set; its Direction puts it into the group it
        // heads, and Sort relies on both.
        const auto heading = [&rows](long direction, const char* caption) {
            sInOutParamRow row;
            row.Direction = direction;
            row.Caption = caption;
            row.Header = true;
            rows.push_back(row);
        };
        heading(0, "ВХОДНЫЕ ПАРАМЕТРЫ:");
        // If the query does not load, the list still gets both headings, with no rows under them.
        if (q.Load(&own, 1, 1, 1, nullptr) == 1) {
            sQueryType type;
            type.QueryType = q.QueryType;
            type.Load(&own);
            type.LoadParams(0, &own, 1);
            for (const auto& p : q.InputParams) {
                sInOutParamRow row;
                row.Direction = 0;
                row.Name = p.Name;
                row.Value = p.Value;
                for (const auto& d : type.Params) {
                    const CString id = d.IdParam;
                    // The description matches by its full id or by the part after the first dot:
                    // id "7.Summa" serves the parameter "Summa". The first match wins; without
                    // one, caption and format stay empty.
                    if (id == p.Name || id.Mid(id.Find('.') + 1) == p.Name) {
                        row.Caption = d.NameParam;
                        row.Format = d.Type;
                        break;
                    }
                }
                rows.push_back(row);
            }
            heading(1, "ВЫХОДНЫЕ ПАРАМЕТРЫ:");
            // Values are trimmed; edition 8 keeps leading blanks, edition 5
            // those of "NaznText1".
            const int edition = GetBankNoByCode(GetPassport()->MFO % 1000);
            for (auto& [name, value] : ReadAnswers(q.ID, &own)) {
                // Answers under these names are left out of the list.
                if (name == "-01" || name == "-02" || name == "101" || name == "ER_SEND") continue;
                sInOutParamRow row;
                row.Direction = 1;
                row.Name = name;
                row.Value = value;
                if (!(edition == 8 || (edition == 5 && name == "NaznText1"))) row.Value.TrimLeft();
                row.Value.TrimRight();
                rows.push_back(row);
            }
        } else {
            heading(1, "ВЫХОДНЫЕ ПАРАМЕТРЫ:");
        }
        own.ShutConnection();
    } catch (...) {
        // What was read is shown.
    }
    {
        // The lock covers only the move, so the window's thread is not held up while the database
        // is read.
        std::lock_guard lock(m_Mutex);
        m_Rows = std::move(rows);
    }
    // Posted after the rows are in place, because the view asks for their count and text as soon
    // as it redraws.
    if (view && ::IsWindow(view)) ::PostMessage(view, kInOutRowsInMessage, 0, 0);
}

// The key is the number of the clicked column. The sort is stable, so sorting by name and then by
// format leaves the names in order within each format.
void CInOutParamsDoc::Sort(long key) {
    std::lock_guard lock(m_Mutex);
    // The groups and their heading rows stay in place: rows are sorted
    // inside their group.
    std::stable_sort(m_Rows.begin(), m_Rows.end(), [key](const sInOutParamRow& a, const sInOutParamRow& b) {
        if (a.Direction != b.Direction) return a.Direction < b.Direction;
        if (a.Header != b.Header) return a.Header;
        switch (key) {
        case 1:
            // The directions are equal by the time this is reached, so the result is false and the
            // rows keep their present order.
            return a.Direction < b.Direction;
        case 2:
            return std::strcmp(a.Name, b.Name) < 0;
        case 3:
            return std::strcmp(a.Caption, b.Caption) < 0;
        case 4:
            return std::strcmp(a.Format, b.Format) < 0;
        default:
            // Values are compared as text, byte by byte: "10" comes before "9".
            return std::strcmp(a.Value, b.Value) < 0;
        }
    });
}

size_t CInOutParamsDoc::Count() {
    std::lock_guard lock(m_Mutex);
    return m_Rows.size();
}

bool CInOutParamsDoc::Row(size_t index, sInOutParamRow& out) {
    std::lock_guard lock(m_Mutex);
    // Count and Row take the lock separately, so the list can change between the two calls; an
    // index that no longer exists gives false.
    if (index >= m_Rows.size()) return false;
    // The row is copied out, so the caller holds no reference into m_Rows after the lock is
    // released.
    out = m_Rows[index];
    return true;
}

CInOutParamsView::CInOutParamsView() {
    m_nColCount = 5;
    SetIdMenu(IDR_INOUT_MENU);
}

// Turns the current grid cell into an index in the document's list, or -1 for a title, a heading
// or no cell. Grid row 3 is index 2, or index 1 when the title takes two rows.
long CInOutParamsView::CurrentIndex() {
    ROWCOL row = 0, col = 0;
    if (!Doc() || !GetCurrentCell(row, col) || row == 0) return -1;
    const long index = static_cast<long>(row) - 1 - (m_bDoubleTitle ? 1 : 0);
    sInOutParamRow r;
    return index >= 0 && Doc()->Row(static_cast<size_t>(index), r) && !r.Header ? index : -1;
}

void CInOutParamsView::ShowParam(long index) {
    sInOutParamRow row;
    if (!Doc() || index < 0 || !Doc()->Row(static_cast<size_t>(index), row)) return;
    // Constructed ahead of the dialog so that it is in force while the dialog's template is loaded
    // from the journal's module.
    CModuleResourceManage resources(JournalModule());
    // The dialog keeps the pointer without copying the row; the local row lasts until DoModal has
    // returned.
    CInOutViewParamDlg dialog(&row, Doc()->m_pFrame);
    dialog.DoModal();
}

void CInOutParamsView::OnShowParam() {
    ShowParam(CurrentIndex());
}

void CInOutParamsView::OnUpdateShowParam(CCmdUI* ui) {
    // The same test decides what OnShowParam opens, so the command is offered only on a
    // parameter's row.
    ui->Enable(CurrentIndex() >= 0);
}

BOOL CInOutParamsView::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    // The cell under the mouse is not taken from the arguments but from the grid's current cell;
    // on a heading the index is -1 and nothing opens.
    ShowParam(CurrentIndex());
    return TRUE;
}

// ---------------------------------------------------------------- one parameter

BEGIN_MESSAGE_MAP(CInOutViewParamDlg, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CInOutViewParamDlg::CInOutViewParamDlg(const sInOutParamRow* row, CWnd* parent)
    : CDialog(IDD_INOUT_PARAM, parent), m_row(row) {
    if (CWinApp* app = AfxGetApp()) m_icon = app->LoadIcon(IDI_HOST);
}

CInOutViewParamDlg::~CInOutViewParamDlg() = default;

CString CInOutViewParamDlg::SizeSection() const {
    // The section contains the passport's ID, so each passport ID has a window size of its own.
    return CString("DialogParameters\\") + GetPassport()->ID + "\\Raventhal\\CInOutViewParamDlg";
}

void CInOutViewParamDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_IP_NAME, m_Name);
    DDX_Text(dx, IDC_IP_CAPTION, m_Caption);
    DDX_Text(dx, IDC_IP_FORMAT, m_Format);
    DDX_Text(dx, IDC_IP_VALUE, m_Value);
}

BOOL CInOutViewParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);
    LOGFONT lf = {};
    if (CWnd* name = GetDlgItem(IDC_IP_NAME); name && name->GetFont()) name->GetFont()->GetLogFont(&lf);
    // A negative height counts the characters' own height, a positive one the whole cell, so the
    // size grows away from zero: -11 becomes -13 and 13 becomes 15.
    lf.lfHeight += lf.lfHeight < 0 ? -2 : 2;
    lf.lfWeight = FW_BOLD;
    m_bold.CreateFontIndirect(&lf);
    for (int id : {IDC_IP_NAME, IDC_IP_CAPTION, IDC_IP_FORMAT, IDC_IP_VALUE_LABEL})
        if (CWnd* w = GetDlgItem(id)) w->SetFont(&m_bold);
    if (m_row) {
        m_Name = m_row->Name;
        m_Caption = m_row->Caption.IsEmpty() ? CString("-") : m_row->Caption;
        m_Format = m_row->Format.IsEmpty() ? CString("-") : m_row->Format;
        m_Value = ShownValue(*m_row, "\r\n");
    }
    // The base OnInitDialog has already exchanged the still empty members, so the filled ones need
    // a second pass.
    UpdateData(FALSE);
    CRect outer;
    GetWindowRect(&outer);
    const CString section = SizeSection();
    // The size the dialog was created with is the default when nothing is stored yet.
    const int cx = static_cast<int>(orn::profile::GetInt(section, "XSize", outer.Width()));
    const int cy = static_cast<int>(orn::profile::GetInt(section, "YSize", outer.Height()));
    // SWP_NOMOVE makes the two zeros count for nothing: only the size is restored.
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
    return TRUE;
}

void CInOutViewParamDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // The first call has no earlier size to compare with and only records one. Later calls shift
    // the controls by the difference: 20 pixels more width moves the OK button 10 to the right and
    // widens the value by 20.
    if (m_lastCx != 0) {
        const int dx = cx - m_lastCx, dy = cy - m_lastCy;
        auto move = [this](int id, int mx, int my, int wx, int wy) {
            CWnd* w = GetDlgItem(id);
            if (!w) return;
            CRect r;
            w->GetWindowRect(&r);
            // GetWindowRect answers in screen coordinates, while SetWindowPos places a child in
            // its parent's client area.
            ScreenToClient(&r);
            w->SetWindowPos(nullptr, r.left + mx, r.top + my, r.Width() + wx, r.Height() + wy, SWP_NOZORDER);
        };
        move(IDOK, dx / 2, dy, 0, 0);
        move(IDC_IP_CAPTION, 0, 0, dx, 0);
        move(IDC_IP_LINE, 0, 0, dx, 0);
        move(IDC_IP_VALUE, 0, 0, dx, dy);
    }
    m_lastCx = cx;
    m_lastCy = cy;
    CRect outer;
    GetWindowRect(&outer);
    // The outer size is kept apart from the client size above, because OnInitDialog restores the
    // outer one.
    m_width = outer.Width();
    m_height = outer.Height();
}

void CInOutViewParamDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = 410;
    info->ptMinTrackSize.y = 385;
}

void CInOutViewParamDlg::OnDestroy() {
    // Both are still zero if OnSize never ran, and then the stored size is left alone.
    if (m_width > 0 && m_height > 0) {
        orn::profile::WriteInt(SizeSection(), "XSize", m_width);
        orn::profile::WriteInt(SizeSection(), "YSize", m_height);
    }
    CDialog::OnDestroy();
}

CInOutParamsDoc* CInOutParamsView::Doc() const {
    // Gives null for a missing document or one of another class, so the callers test the result.
    return dynamic_cast<CInOutParamsDoc*>(GetDocument());
}

void CInOutParamsView::OnInitialUpdate() {
    CBaseGridView::OnInitialUpdate();
    SetReadOnly(TRUE);
    SetWidthColumn(1, 10);
    SetWidthColumn(2, 20);
    SetWidthColumn(3, 30);
    SetWidthColumn(4, 10);
    SetWidthColumn(5, 50);
    if (CInOutParamsDoc* doc = Doc()) {
        // Must be set before StartLoad, which copies the handle for the worker; otherwise the rows
        // would arrive without a message and the grid would not be redrawn.
        doc->m_viewWnd = GetSafeHwnd();
        doc->StartLoad();
    }
}

LRESULT CInOutParamsView::OnRowsIn(WPARAM, LPARAM) {
    // The widths are fitted once, when there is text to fit them to, so that a later message does
    // not undo widths the user has set.
    if (!m_rowsShown) {
        m_rowsShown = true;
        // A long value (the sum in words) takes the room the window has left.
        quintarel::FitColumnsToWindow(*this, 0, 200);
    }
    Redraw();
    return 0;
}

BOOL CInOutParamsView::ProcessKeys(UINT message, UINT ch, UINT repeat, UINT flags) {
    // GetKeyState is negative while a key is down, so only Escape without Ctrl and Alt closes the
    // window.
    if (message == WM_KEYDOWN && ch == VK_ESCAPE && ::GetKeyState(VK_CONTROL) >= 0 &&
        ::GetKeyState(VK_MENU) >= 0) {
        // Posted so that the view is not destroyed inside its own key handler. The close takes the
        // usual way, and CanCloseFrame can still refuse it.
        if (CFrameWnd* frame = GetParentFrame()) frame->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    }
    return CBaseGridView::ProcessKeys(message, ch, repeat, flags);
}

CString CInOutParamsView::GetClassNameA() {
    return "CInOutParamsView";
}

char* CInOutParamsView::GetTitleWnd(char* buffer) {
    // The caller's buffer has to hold at least 1024 characters, here and in the other text methods
    // below.
    std::snprintf(buffer, 1024, "Входные/выходные параметры запроса ID=%ld", Doc() ? Doc()->m_QueryID : 0L);
    return buffer;
}

ROWCOL CInOutParamsView::GetRowCount() {
    // Asked of the document each time, so the grid follows the list without a count of its own; it
    // is zero until the rows are in.
    return Doc() ? static_cast<ROWCOL>(Doc()->Count()) : 0;
}

char* CInOutParamsView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    static const char* const kTitles[] = {"Вид", "Параметр", "Наименование", "Формат", "Значение"};
    // The order of the titles is also that of the sort keys in Sort and of the texts in GetString.
    if (row == 0 && col >= 1 && col <= 5) std::snprintf(buffer, 1024, "%s", kTitles[col - 1]);
    return buffer;
}

CGXRange* CInOutParamsView::GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGXRange& range) {
    sInOutParamRow r;
    if (row > 0 && col >= 1 && col <= 5 && Doc() && Doc()->Row(row - 1, r) && r.Header) {
        // A heading takes the whole width as one cell, and GetString therefore gives its text in
        // column 1 alone.
        range.SetCells(row, 1, row, 5);
        return &range;
    }
    return CBaseGridView::GetCoveredCellsRowCol(row, col, range);
}

char* CInOutParamsView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    sInOutParamRow r;
    // Row 0 is the title, so grid row 1 is the first row of the list. A row that has gone
    // meanwhile shows as empty.
    if (!Doc() || row == 0 || !Doc()->Row(row - 1, r)) return buffer;
    // Indexed by the column less one: column 2 takes Name and column 4 takes Format. Columns 1 and
    // 5 have branches of their own below.
    const CString* texts[] = {nullptr, &r.Name, &r.Caption, &r.Format, &r.Value};
    if (r.Header) {
        // A heading is drawn bold on yellow.
        style.SetFont(CGXFont().SetWeight(FW_BOLD)).SetInterior(RGB(255, 255, 0));
        if (col == 1) std::snprintf(buffer, 1024, "%s", r.Caption.GetString());
    } else if (col == 1)
        std::snprintf(buffer, 1024, "%s", r.Direction == 0 ? "Входной" : "Выходной");
    else if (col == 5)
        std::snprintf(buffer, 1024, "%s", ShownValue(r, ", ").GetString());
    else if (col <= 5)
        std::snprintf(buffer, 1024, "%s", texts[col - 1]->GetString());
    return buffer;
}

BOOL CInOutParamsView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    if (row == 0 && col > 0 && Doc()) {
        // The column number is passed as the sort key; clicks below the title row change nothing.
        Doc()->Sort(static_cast<long>(col));
        Redraw();
    }
    return TRUE;
}

extern "C" __attribute__((visibility("default"))) CFrameWnd* ShowQueryInOutParams(CWnd* parent,
                                                                                  long queryId) {
    // Callers come in through a C interface, so an exception ends here and is reported as a null
    // frame.
    try {
        // Without a parent window a wrong number is refused silently.
        if (queryId <= 0) {
            if (parent)
                ::MessageBox(parent->GetSafeHwnd(),
                             "Не задан параметр lQueryID при вызове метода ShowQueryInOutParams в модуле "
                             "Raventhal.dll.",
                             "Внимание", MB_OK | MB_ICONWARNING);
            return nullptr;
        }
        CModuleResourceManage resources(JournalModule());
        CString title;
        title.Format("Входные/выходные параметры запроса ID=%ld", queryId);
        // An edition with a frame factory of its own supplies the frame; the others get the plain
        // one.
        CQueryChildFrame* frame = Edition().newFrame
                                      ? Edition().newFrame(title)
                                      : new CQueryChildFrame(1, 0, title, JournalModule(), 0, "");
        auto* doc = new CInOutParamsDoc(frame, parent, queryId);
        // From this context the frame creates the view and ties it to the document during Create.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CInOutParamsView);
        context.m_pCurrentDoc = doc;
        if (!frame->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                           CFrameWnd::rectDefault, nullptr, &context)) {
            // No load is running yet, since StartLoad is first called from the view's
            // OnInitialUpdate.
            delete doc;
            return nullptr;
        }
        // Leads to the view's OnInitialUpdate, which starts the worker; the frame is returned
        // while the list is still being read.
        frame->InitialUpdateFrame(doc, TRUE);
        return frame;
    } catch (...) {
        return nullptr;
    }
}
