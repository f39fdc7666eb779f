/*
 * Builds three child windows, for signature positions, amount rules and a user's visibility
 * rights, and the dialog that edits one rule. Each window's document holds the data and a loader;
 * a read runs on a worker with its own connection and ends in a posted message, on which the view
 * joins the thread, takes the rows and then calls Done. Until then the document is busy, which
 * holds off closing and sorting. Positions and rules are stored at once over MainConnection and
 * the list is read again, while rights are edited in memory and stored on Apply or on closing.
 */
#include "signwindows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/xcontrols.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/profile.h"
#include "pluginlib/childwindows.h"
#include "pluginlib/textfuncs.h"
#include "wistromel.h"

namespace {

// The views share WM_LIST_LOADED but not its contents: the two lists leave their rows in the
// document under its mutex and post 0 as LPARAM, while the rights view receives there a heap
// vector that its handler has to free.
constexpr UINT WM_LIST_LOADED = WM_USER + 411, WM_RIGHTS_SAVED = WM_USER + 412;
constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
const char* const kBusyText = "Нельзя закрыть окно, пока выполняется запрос к базе данных!";

// Refusing to close keeps the window and its document alive for the worker, which posts to the
// window and, in the two lists, writes into the document through a raw pointer.
bool RefuseWhileBusy(const CListLoader& loader) {
    if (!loader.Busy()) return false;
    ::MessageBox(nullptr, kBusyText, "Предупреждение", MB_OK | MB_ICONERROR);
    return true;
}

int CompareLongs(long a, long b) {
    // Gives -1, 0 or 1 without subtracting, which could overflow for values far apart.
    return a < b ? -1 : a > b;
}

// Tells the window that opened this one that it goes, while that window is there.
void TellOwner(HWND owner, HWND frame) {
    // The owner may have been destroyed first, which IsWindow catches. SendMessage waits until the
    // owner has handled the news, so the owner can drop the handle before the cleanup of this
    // window goes on.
    if (owner && ::IsWindow(owner))
        ::SendMessage(owner, WM_CHILD_CLOSING, reinterpret_cast<WPARAM>(frame), 0);
}

// Shared by the two list windows. The view finds its document through the create context, and
// InitialUpdateFrame then brings it to OnInitialUpdate, which starts the first load; so the view
// has to exist before that call.
template <class Doc, class View>
CFrameWnd* OpenGridWindow(CBaseChildFrame* frame, Doc* doc, const CString& title, bool accelerators) {
    CModuleResourceManage resources(WistromelInstance());
    CCreateContext context;
    context.m_pNewViewClass = nullptr;
    context.m_pCurrentDoc = doc;
    // The frame is created without the context, which only the view below receives. If it cannot
    // be created, no view will ever attach to doc, so doc is deleted here.
    if (!frame->Create(nullptr, title, kWindowStyle, CFrameWnd::rectDefault, nullptr, nullptr)) {
        delete doc;
        return nullptr;
    }
    auto* view = new View;
    context.m_pCurrentFrame = frame;
    // AFX_IDW_PANE_FIRST marks the view as the frame's main pane: the MFC layout stretches it over
    // the client area, so the 100 by 100 rectangle is only a start, and InitialUpdateFrame finds
    // the view by this id to make it active.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame,
                      AFX_IDW_PANE_FIRST, &context)) {
        frame->DestroyWindow();
        return nullptr;
    }
    frame->SetWindowText(title);
    frame->InitialUpdateFrame(doc, TRUE);
    if (accelerators) frame->LoadAccelTable(MAKEINTRESOURCE(IDR_USERS_ACCEL));
    return frame;
}

// The rows of a list window are read on a worker with its own connection and
// built aside; the window takes them on its own thread when told.
template <class Document, class Data> void StartListLoad(CBaseGridView* view, Document* doc, Data copy) {
    const HWND self = view->GetSafeHwnd();
    // The job owns its copy of the data and its connection, but doc is a raw pointer, which holds
    // only because the window refuses to close while the loader is busy. An rc of -1 remains when
    // no connection could be made, and the window then reports it like a failed procedure.
    const bool started = doc->loader.Start([doc, self, copy]() mutable {
        long rc = -1;
        MarvoSql own;
        if (own.CreateConnect()) {
            rc = copy.LoadRows(own, false);
            own.ShutConnection();
        }
        {
            // The rows are handed over before the message is posted, so the window finds them in
            // place when the message arrives.
            std::lock_guard<std::mutex> lock(doc->mutex);
            doc->loaded = std::move(copy.rows);
        }
        ::PostMessage(self, WM_LIST_LOADED, static_cast<WPARAM>(rc), 0);
    });
    // The loader is still busy with an earlier job, so no message will answer this call; the wait
    // that Refresh began has to be ended here.
    if (!started) return view->EndWait1();
    if (doc->frame) {
        doc->frame->m_bBusy = 1;
        doc->frame->SetStatusText("Ждите...");
    }
}

template <class Document, class Compare>
void TakeLoadedList(CBaseGridView* view, Document* doc, long rc, Compare compare) {
    // Joins the worker first; it has already posted its message, so this takes no longer than its
    // last steps. Done comes after the rows are replaced and sorted, so whatever asks Busy before
    // that is still refused.
    doc->loader.Wait();
    {
        std::lock_guard<std::mutex> lock(doc->mutex);
        doc->data.rows = std::move(doc->loaded);
        doc->loaded.clear();
    }
    if (rc != 1) ShowError(rc, MainConnection, nullptr);
    // A reload keeps the order of the keys saved in the sort chain; without saved keys the rows
    // stay as the procedure delivered them.
    if (!doc->data.sort.Saved().empty()) SortByKeys(doc->data.rows, doc->data.sort.Saved(), compare);
    doc->loader.Done();
    if (doc->frame) {
        doc->frame->m_bBusy = 0;
        doc->frame->SetStatusText("Готово!");
    }
    view->EndWait1();
}

// Writes up to 1024 bytes, as the GetString methods do, so the buffer passed in has to be at least
// that large.
char* FrameTitle(CWnd* view, char* buffer) {
    CString title;
    if (CFrameWnd* f = view->GetParentFrame()) f->GetWindowText(title);
    std::snprintf(buffer, 1024, "%s", title.GetString());
    return buffer;
}

} // namespace

// The exchange of 0 for 1 lets one caller through; another gets false and its job is dropped. The
// last job's finished thread is joined first, because assigning to a std::thread that is still
// joinable ends the program. The flag is not cleared when the job returns: the window calls Done
// once it has taken the result.
bool CListLoader::Start(std::function<void()> job) {
    long expected = 0;
    if (!m_busy.compare_exchange_strong(expected, 1)) return false;
    if (m_thread.joinable()) m_thread.join();
    m_thread = std::thread(std::move(job));
    return true;
}

// Does nothing when no thread was started or it has been joined already, so it may be called
// again. It leaves the busy flag as it is.
void CListLoader::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

// ---------------------------------------------------------------- signature order

namespace {
// The numbered positions of the order menu after "Подпись не требуется".
void AppendOrderItems(CMenu* popup, long maxOrder) {
    // Position i gets the command ID_ORDER_NONE + i, which SetOrder turns back by subtraction: the
    // third position is ID_ORDER_NONE + 3.
    for (long i = 1; i <= maxOrder; ++i) {
        CString text;
        text.Format("%ld-я подпись", i);
        popup->AppendMenu(MF_STRING, ID_ORDER_NONE + static_cast<UINT>(i), text);
    }
}
} // namespace

CFrameWnd* OpenSignOrderWindow(CWnd* owner, long id, char kind, const std::string& name, long maxOrder) {
    auto* frame =
        new CBaseChildFrame(1, IDM_SIGN_ORDER, "Подписываемые запросы", WistromelInstance(), 0, "CQueryTypeSignView");
    // The document keeps the owner's window handle, not a pointer, so that TellOwner can test at
    // the end whether that window still exists.
    auto* doc =
        new CSignOrderDocument(frame, owner ? owner->GetSafeHwnd() : nullptr, id, kind, name, maxOrder);
    CString title;
    title.Format(kind == 'u' ? "Подписываемые запросы для пользователя %s"
                             : "Подписываемые запросы для группы %s",
                 name.c_str());
    CFrameWnd* opened = OpenGridWindow<CSignOrderDocument, CQueryTypeSignView>(frame, doc, title, true);
    // The order menu stands in the menu bar too, for the keyboard and a list
    // whose rows have no context menu at hand.
    if (opened && frame->m_hMenuDefault)
        if (HMENU popup = ::GetSubMenu(frame->m_hMenuDefault, 0))
            AppendOrderItems(CMenu::FromHandle(popup), maxOrder);
    return opened;
}

BOOL CSignOrderDocument::CanCloseFrame(CFrameWnd* f) {
    // The MFC frame asks the document before it closes, so the system menu and Escape are both
    // held back while the worker still uses this document.
    if (RefuseWhileBusy(loader)) return FALSE;
    return CDocument::CanCloseFrame(f);
}

namespace {
// Escape closes a rules window as it closes the other task windows.
void CloseFrameOf(CView* view) {
    // Goes by way of SC_CLOSE, not DestroyWindow, so that CanCloseFrame is still asked and can
    // refuse while a query runs.
    if (CFrameWnd* f = view->GetParentFrame()) f->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}
} // namespace

// The positions are handled as one range of commands, so the entries appended to the menus at run
// time need no lines of their own here, up to ID_ORDER_LAST.
BEGIN_MESSAGE_MAP(CQueryTypeSignView, CBaseGridView)
ON_COMMAND(ID_ITEM_EDIT, OnEditOrder)
ON_COMMAND(IDCANCEL, OnCloseCommand)
ON_COMMAND_RANGE(ID_ORDER_NONE, ID_ORDER_LAST, SetOrder)
ON_UPDATE_COMMAND_UI_RANGE(ID_ORDER_NONE, ID_ORDER_LAST, OnUpdateOrder)
ON_MESSAGE(WM_LIST_LOADED, OnLoaded)
END_MESSAGE_MAP()

void CQueryTypeSignView::OnInitialUpdate() {
    // The column count and the menu are set before the base call, the widths after it. Refresh
    // comes last; its answer is a posted message, so it is handled only after this method has
    // returned.
    m_nColCount = 4;
    SetIdMenu(IDM_SIGN_ORDER);
    CGXGridView::OnInitialUpdate();
    SetWidthColumn(1, 4);
    SetWidthColumn(2, 256);
    SetWidthColumn(3, 15);
    SetWidthColumn(4, 15);
    FitColumnsToRoom();
    // Kept for PostNcDestroy, where the view has no window left from which to find its frame.
    if (CFrameWnd* f = GetParentFrame()) m_frameWnd = f->GetSafeHwnd();
    Refresh();
}

void CQueryTypeSignView::OnCloseCommand() {
    CloseFrameOf(this);
}

// Every title whole, and the types' names in the room the other columns leave
// them in the window (never less than their title): the order and the amounts'
// columns, what the window is for, stand in sight beside them.
void CQueryTypeSignView::FitColumnsToRoom() {
    // Sizing messages already arrive while the window is being created, before the grid has its
    // parameters; they are passed over.
    if (!GetSafeHwnd() || !GetParam()) return;
    quintarel::FitColumnsToTitles(*this);
    // The amounts' button whole within its frame, whichever rows come.
    quintarel::FitColumnToTexts(*this, 4,
                                {CString(" ") + CQueryTypeSignDoc::AmountButton(2) + " ",
                                 CString(" ") + CQueryTypeSignDoc::AmountButton(1) + " "});
    int others = 0;
    for (ROWCOL c : {0u, 1u, 3u, 4u})
        others += GetColWidth(c);
    // The rows' scroll bar is left room for whether it is shown yet or not.
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_RANGE | SIF_PAGE;
    // The bar counts as shown only when the rows overflow the page: with a range of 0 to 9 and a
    // page of 10 everything fits and it does not.
    const bool shown = (::GetWindowLong(GetSafeHwnd(), GWL_STYLE) & WS_VSCROLL) &&
                       ::GetScrollInfo(GetSafeHwnd(), SB_VERT, &bar) && bar.nMax > bar.nMin &&
                       (bar.nPage == 0 || static_cast<int>(bar.nPage) <= bar.nMax - bar.nMin);
    // A bar that is shown is already missing from the grid's width; one that is not is taken off
    // ahead, so column 2 need not shrink when it appears. For a grid 600 wide, a bar of 17 and 300
    // for the other columns, client is 581 and column 2 gets 281, or its title's width if that is
    // more.
    const int client = GetGridRect().Width() - (shown ? 0 : ::GetSystemMetrics(SM_CXVSCROLL)) - 2;
    const int room = std::max(quintarel::TitleWidth(*this, 0, 2), client - others);
    if (room != GetColWidth(2)) SetColWidth(2, 2, room, nullptr, GX_NOREDRAW);
}

void CQueryTypeSignView::Refresh() {
    CSignOrderDocument* doc = Doc();
    BeginWait1();
    // The copy includes the present rows, so when the worker cannot connect, the same rows come
    // back along with the error and the list is not emptied.
    StartListLoad(this, doc, doc->data);
}

namespace {
// Each key of the sort chain names one column; a column outside 1 to 4 compares equal. Ascending,
// column 4 puts rows without a button first, then those with no rule set, then those with rules.
int CompareSignRows(const sSignOrderRow& a, const sSignOrderRow& b, int column) {
    switch (column) {
    case 1:
        return CompareLongs(a.type, b.type);
    case 2:
        return CompareBytes(a.name.c_str(), b.name.c_str());
    case 3:
        return CompareLongs(a.order, b.order);
    case 4:
        return CompareLongs(a.amountState, b.amountState);
    }
    return 0;
}
// Amounts are compared at two decimals, so values that the grid prints alike also sort as equal.
int CompareSumRows(const sSumRuleRow& a, const sSumRuleRow& b, int column) {
    switch (column) {
    case 1:
        return CompareLongs(a.currCode, b.currCode);
    case 2:
        return CompareBytes(a.currency.c_str(), b.currency.c_str());
    case 3:
        return CompareAmounts(a.minSum, b.minSum);
    case 4:
        return CompareAmounts(a.maxSum, b.maxSum);
    }
    return 0;
}
} // namespace

LRESULT CQueryTypeSignView::OnLoaded(WPARAM rc, LPARAM) {
    TakeLoadedList(this, Doc(), static_cast<long>(rc), CompareSignRows);
    FitColumnsToRoom(); // the rows' numbers and scroll bar take their room
    Redraw();
    return 0;
}

char* CQueryTypeSignView::GetTitleWnd(char* buffer) {
    return FrameTitle(this, buffer);
}

// With a double title the second heading line counts as a grid row, so the data starts at row 2:
// five rows give a count of 6, and grid row 2 is rows[0]. The other methods derive first from the
// same flag and have to agree with this.
ROWCOL CQueryTypeSignView::GetRowCount() {
    return static_cast<ROWCOL>((Doc() ? Doc()->data.rows.size() : 0) + (m_bDoubleTitle ? 1 : 0));
}

char* CQueryTypeSignView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    static const char* const titles[] = {"", "Тип", "Наименование запроса", "Очередность подписи",
                                         "С учетом суммы"};
    // Replaces the base text in row 0 only; the second line of a double title keeps what the base
    // class wrote.
    if (row == 0 && col >= 1 && col <= 4) std::strcpy(buffer, titles[col]);
    return buffer;
}

// Answers an index into data.rows, or -1 when no cell is current or it lies in a heading. ROWCOL
// is unsigned, so row < first is tested before the subtraction, which would otherwise wrap round
// to a huge number.
int CQueryTypeSignView::CurrentRow() {
    ROWCOL row = 0, col = 0;
    const ROWCOL first = m_bDoubleTitle ? 2 : 1;
    if (!GetCurrentCell(row, col) || row < first || row - first >= Doc()->data.rows.size()) return -1;
    return static_cast<int>(row - first);
}

char* CQueryTypeSignView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const ROWCOL first = m_bDoubleTitle ? 2 : 1;
    if (row < first || row - first >= Doc()->data.rows.size()) return buffer;
    const sSignOrderRow& r = Doc()->data.rows[row - first];
    // Column 4 stays empty here, as its text is the caption of the button that GetStyleRowCol
    // sets.
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%ld", r.type);
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", r.name.c_str());
        break;
    case 3:
        std::snprintf(buffer, 1024, "%s", CQueryTypeSignDoc::OrderText(r.order).c_str());
        break;
    }
    (void)style;
    return buffer;
}

BOOL CQueryTypeSignView::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL rc = CBaseGridView::GetStyleRowCol(row, col, style, mt, type);
    const ROWCOL first = m_bDoubleTitle ? 2 : 1;
    // The button is laid over the base style only for states 1 and 2, so a row with state 0 keeps
    // a plain empty cell that cannot be pressed.
    if (col == 4 && row >= first && Doc() && row - first < Doc()->data.rows.size())
        if (const long state = Doc()->data.rows[row - first].amountState; state > 0)
            style.SetControl(GX_IDS_CTRL_PUSHBTN).SetChoiceList(CQueryTypeSignDoc::AmountButton(state));
    return rc;
}

BOOL CQueryTypeSignView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CSignOrderDocument* doc = Doc();
    if (row == 0 && col >= 1) {
        // Rows are not sorted during a load, which is about to replace them. Busy is tested before
        // TitleClick, so a refused click does not enter the sort chain. A click sorts by the
        // pending keys, a reload by the saved ones.
        if (!doc->loader.Busy() && doc->data.sort.TitleClick(static_cast<int>(col))) {
            CWaitCursor wait;
            SortByKeys(doc->data.rows, doc->data.sort.Pending(), CompareSignRows);
            Redraw();
            SelectRange(CGXRange().SetCols(col));
        }
    } else {
        doc->data.sort.OtherClick();
    }
    return CBaseGridView::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CQueryTypeSignView::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    // EditOrder works on the current cell, so the clicked one is made current first: column 4
    // opens the rules, any other column moves the position on by one.
    if (row >= 1) SetCurrentCell(row, col), EditOrder();
    return TRUE;
}

BOOL CQueryTypeSignView::OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint point) {
    // The menu's check mark and the chosen command both act on CurrentRow, so the clicked row has
    // to become current before the menu opens. A click on the title leaves the current row as it
    // was.
    if (row >= 1) SetCurrentCell(row, col);
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowOrderMenu(screen);
    return TRUE;
}

BOOL CQueryTypeSignView::OnClickedButtonRowCol(ROWCOL row, ROWCOL col) {
    const ROWCOL first = m_bDoubleTitle ? 2 : 1;
    if (col == 4 && row >= first && row - first < Doc()->data.rows.size()) {
        const sSignOrderRow& r = Doc()->data.rows[row - first];
        if (r.amountState > 0) OpenSumWindow(r.type);
    }
    return TRUE;
}

void CQueryTypeSignView::ApplyOrder(size_t row, long order) {
    CWaitCursor wait;
    Doc()->data.SetOrder(row, order); // stores, shows a failure and recomputes the amount state
    // Follows success and failure alike, so the list is read again from the database and does not
    // rest on what was changed in memory.
    Refresh();
}

void CQueryTypeSignView::EditOrder() {
    const int r = CurrentRow();
    if (r < 0) return;
    ROWCOL row = 0, col = 0;
    GetCurrentCell(row, col);
    const sSignOrderRow& current = Doc()->data.rows[static_cast<size_t>(r)];
    // In the amount column the command does what the button does, and nothing for a row without
    // one. The position is stepped only from the other columns.
    if (col == 4) {
        if (current.amountState > 0) OpenSumWindow(current.type);
        return;
    }
    ApplyOrder(static_cast<size_t>(r), Doc()->data.NextOrder(current));
}

void CQueryTypeSignView::SetOrder(UINT command) {
    const int r = CurrentRow();
    if (r < 0) return;
    long order = static_cast<long>(command - ID_ORDER_NONE);
    // The message map lets commands through up to ID_ORDER_LAST whatever the number of users, so a
    // position beyond maxOrder is taken as no signature.
    if (order > Doc()->data.maxOrder) order = 0;
    ApplyOrder(static_cast<size_t>(r), order);
}

void CQueryTypeSignView::OnUpdateOrder(CCmdUI* ui) {
    // The item's distance from ID_ORDER_NONE is its position, so a row with position 0 checks
    // ID_ORDER_NONE itself. Without a current row no item is checked.
    const int r = CurrentRow();
    ui->SetCheck(r >= 0 && ui->m_nID - ID_ORDER_NONE ==
                               static_cast<UINT>(Doc()->data.rows[static_cast<size_t>(r)].order));
}

void CQueryTypeSignView::ShowOrderMenu(CPoint screen) {
    CModuleResourceManage resources(WistromelInstance());
    CMenu menu;
    // The menu is loaded afresh on each call and destroyed with the CMenu on leaving, so the
    // numbered entries are appended once to each copy and do not pile up.
    if (!menu.LoadMenu(IDM_SIGN_ORDER)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    AppendOrderItems(popup, Doc()->data.maxOrder);
    if (const int r = CurrentRow(); r >= 0)
        popup->CheckMenuItem(ID_ORDER_NONE +
                                 static_cast<UINT>(Doc()->data.rows[static_cast<size_t>(r)].order),
                             MF_BYCOMMAND | MF_CHECKED);
    // TPM_RETURNCMD hands the chosen id back and posts no WM_COMMAND, so SetOrder has to be called
    // directly below. A menu closed without a choice gives 0.
    const UINT command =
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this);
    // The numbered commands stop at the tenth position.
    if (command >= ID_ORDER_NONE && command <= ID_ORDER_LAST) SetOrder(command);
}

CFrameWnd* CQueryTypeSignView::OpenSumWindow(long type) {
    CSignOrderDocument* doc = Doc();
    const long isGroup = doc->data.itemKind != 1 ? 1 : 0;
    // Its commands stand in the menu bar: an empty list has no row to ask a context menu of.
    auto* frame = new CBaseChildFrame(1, IDM_SUM_RULES, "Настройка сумм", WistromelInstance(), 0, nullptr);
    // This view is the owner of the rules window, so the WM_CHILD_CLOSING that window sends when
    // it goes arrives in WindowProc below.
    auto* sumDoc = new CSumRulesDocument(frame, GetSafeHwnd(), doc->data.itemId, type, isGroup);
    CString title;
    title.Format(isGroup ? "Настройка сумм [Группа: %s , Запрос: %i]"
                         : "Настройка сумм [Пользователь: %s , Запрос: %i]",
                 doc->data.itemName.c_str(), static_cast<int>(type));
    CFrameWnd* opened = OpenGridWindow<CSumRulesDocument, CQueryTypeSumSignView>(frame, sumDoc, title, true);
    // Remembered so that WM_DESTROY can close the rules windows together with this one;
    // WM_CHILD_CLOSING takes the entry out again.
    if (opened) doc->amountWindows.push_back(opened);
    return opened;
}

LRESULT CQueryTypeSignView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        // Set before the rules windows are told to close: each answers with WM_CHILD_CLOSING as it
        // goes, and the flag spares a round of queries and a redraw for a list that is being
        // destroyed.
        m_closing = true;
        SendToChildWindows(Doc()->amountWindows, WM_CLOSE);
    } else if (message == WM_CHILD_CLOSING) {
        ForgetChildWindow(Doc()->amountWindows, reinterpret_cast<HWND>(wParam));
        if (!m_closing) {
            // Rules may have been added or deleted in the window that closed, so the state of each
            // row is asked again and the buttons change their captions to match.
            for (auto& row : Doc()->data.rows)
                Doc()->data.CheckSumRules(*MainConnection, row);
            Redraw();
        }
        return 0;
    }
    const LRESULT r = CBaseGridView::WindowProc(message, wParam, lParam);
    // Comes after the base class has handled the new size, because the column widths are computed
    // from the grid's rectangle and scroll bar as they then stand.
    if (message == WM_SIZE) FitColumnsToRoom();
    return r;
}

void CQueryTypeSignView::PostNcDestroy() {
    // The owner is told before the base call, since CView deletes the view in PostNcDestroy and no
    // member may be touched after it.
    if (CSignOrderDocument* doc = Doc()) TellOwner(doc->owner, m_frameWnd);
    CBaseGridView::PostNcDestroy();
}

// ---------------------------------------------------------------- amount rules

BOOL CSumRulesDocument::CanCloseFrame(CFrameWnd* f) {
    if (RefuseWhileBusy(loader)) return FALSE;
    return CDocument::CanCloseFrame(f);
}

BEGIN_MESSAGE_MAP(CQueryTypeSumSignView, CBaseGridView)
ON_COMMAND(ID_ITEM_ADD, OnAdd)
ON_COMMAND(IDCANCEL, OnCloseCommand)
ON_COMMAND(ID_ITEM_EDIT, OnChange)
ON_COMMAND(ID_ITEM_DELETE, OnDelete)
ON_UPDATE_COMMAND_UI(ID_ITEM_EDIT, OnUpdateRowCommand)
ON_UPDATE_COMMAND_UI(ID_ITEM_DELETE, OnUpdateRowCommand)
ON_MESSAGE(WM_LIST_LOADED, OnLoaded)
END_MESSAGE_MAP()

void CQueryTypeSumSignView::OnInitialUpdate() {
    m_nColCount = 4;
    SetIdMenu(IDM_SUM_RULES);
    CGXGridView::OnInitialUpdate();
    SetWidthColumn(1, 10);
    SetWidthColumn(2, 20);
    SetWidthColumn(3, 10);
    SetWidthColumn(4, 10);
    quintarel::FitColumnsToTitles(*this);
    if (CFrameWnd* f = GetParentFrame()) m_frameWnd = f->GetSafeHwnd();
    Refresh();
}

void CQueryTypeSumSignView::OnCloseCommand() {
    CloseFrameOf(this);
}

void CQueryTypeSumSignView::Refresh() {
    CSumRulesDocument* doc = Doc();
    BeginWait1();
    // Only the three keys go to the worker, not the present rows. If it cannot connect, the rows
    // it hands back are therefore empty and the list is cleared along with the error.
    StartListLoad(this, doc, CQueryTypeSumSignDoc(doc->data.itemId, doc->data.type, doc->data.isGroup));
}

LRESULT CQueryTypeSumSignView::OnLoaded(WPARAM rc, LPARAM) {
    TakeLoadedList(this, Doc(), static_cast<long>(rc), CompareSumRows);
    Redraw();
    return 0;
}

char* CQueryTypeSumSignView::GetTitleWnd(char* buffer) {
    return FrameTitle(this, buffer);
}

ROWCOL CQueryTypeSumSignView::GetRowCount() {
    return static_cast<ROWCOL>((Doc() ? Doc()->data.rows.size() : 0) + (m_bDoubleTitle ? 1 : 0));
}

char* CQueryTypeSumSignView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    static const char* const titles[] = {"", "Код валюты", "Валюта", "Минимум", "Максимум"};
    if (row == 0 && col >= 1 && col <= 4) std::strcpy(buffer, titles[col]);
    return buffer;
}

int CQueryTypeSumSignView::CurrentRow() {
    ROWCOL row = 0, col = 0;
    const ROWCOL first = m_bDoubleTitle ? 2 : 1;
    if (!GetCurrentCell(row, col) || row < first || row - first >= Doc()->data.rows.size()) return -1;
    return static_cast<int>(row - first);
}

char* CQueryTypeSumSignView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle&) {
    buffer[0] = 0;
    const ROWCOL first = m_bDoubleTitle ? 2 : 1;
    if (row < first || row - first >= Doc()->data.rows.size()) return buffer;
    const sSumRuleRow& r = Doc()->data.rows[row - first];
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%i", static_cast<int>(r.currCode));
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", r.currency.c_str());
        break;
    case 3:
        std::snprintf(buffer, 1024, "%s", AmountText(r.minSum).c_str());
        break;
    case 4:
        std::snprintf(buffer, 1024, "%s", MaxText(r.maxSum).c_str());
        break;
    }
    return buffer;
}

BOOL CQueryTypeSumSignView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CSumRulesDocument* doc = Doc();
    if (row == 0 && col >= 1) {
        if (!doc->loader.Busy() && doc->data.sort.TitleClick(static_cast<int>(col))) {
            CWaitCursor wait;
            SortByKeys(doc->data.rows, doc->data.sort.Pending(), CompareSumRows);
            Redraw();
            SelectRange(CGXRange().SetCols(col));
        }
    } else {
        doc->data.sort.OtherClick();
    }
    return CBaseGridView::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CQueryTypeSumSignView::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    // OnChange takes the current row, so the clicked cell is made current first. On the second
    // line of a double title CurrentRow answers -1 and no dialog opens.
    if (row >= 1) SetCurrentCell(row, col), OnChange();
    return TRUE;
}

void CQueryTypeSumSignView::OnUpdateRowCommand(CCmdUI* ui) {
    // Changing and deleting are greyed when no row is current; adding has no such handler and so
    // stays open for an empty list.
    ui->Enable(CurrentRow() >= 0);
}

void CQueryTypeSumSignView::OnAdd() {
    CModuleResourceManage resources(WistromelInstance());
    CSumRulesDocument* doc = Doc();
    sSumRuleRow row;
    row.officer = doc->data.itemId, row.type = doc->data.type, row.isGroup = doc->data.isGroup;
    CSumRuleDlg dlg(nullptr, doc->data);
    // EditRule fills row even after Cancel, so its answer, not the row's contents, decides whether
    // the rule is stored.
    if (dlg.EditRule(row, 1)) doc->data.Add(row); // refuses a second range of a currency
    Refresh();
}

void CQueryTypeSumSignView::OnChange() {
    const int r = CurrentRow();
    if (r < 0) return;
    CModuleResourceManage resources(WistromelInstance());
    CSumRulesDocument* doc = Doc();
    // Works on a copy, because the dialog writes its values into it even on Cancel and the list
    // must go on showing the rule as it was loaded.
    sSumRuleRow row = doc->data.rows[static_cast<size_t>(r)];
    CSumRuleDlg dlg(this, doc->data);
    if (dlg.EditRule(row, 0)) doc->data.Change(row);
    Refresh();
}

void CQueryTypeSumSignView::OnDelete() {
    CModuleResourceManage resources(WistromelInstance());
    const int r = CurrentRow();
    if (r < 0) return;
    // An answer of 0 covers the user's No, after which the list is still as it was; any other
    // answer, an error's too, reads it again.
    if (Doc()->data.Delete(static_cast<size_t>(r)) != 0) Refresh();
}

void CQueryTypeSumSignView::PostNcDestroy() {
    if (CSumRulesDocument* doc = Doc()) TellOwner(doc->owner, m_frameWnd);
    CBaseGridView::PostNcDestroy();
}

// ---------------------------------------------------------------- the rule dialog

BEGIN_MESSAGE_MAP(CSumRuleDlg, CDialog)
ON_BN_CLICKED(IDC_RULE_MAXBUTTON, OnMaxButton)
END_MESSAGE_MAP()

CSumRuleDlg::CSumRuleDlg(CWnd* parent, CQueryTypeSumSignDoc& owner)
    : CDialog(IDD_SUM_RULE, parent), m_type(owner.type), m_currencyCombo(std::make_unique<CurrComboBox>()),
      m_minEdit(std::make_unique<MoneyEdit>()), m_maxEdit(std::make_unique<MoneyEdit>()) {}

// Defined here, where the control classes held by unique_ptr are complete types, as deleting them
// requires.
CSumRuleDlg::~CSumRuleDlg() = default;

// Answers 1 after an OK that passed the checks and 0 after Cancel. When a rule is edited, its type
// and currency are not written back, since the dialog does not let them be changed; the amounts
// are written back in both cases.
int CSumRuleDlg::EditRule(sSumRuleRow& row, int add) {
    if (!add) {
        m_type = row.type, m_currency = row.currCode, m_max = row.maxSum, m_min = row.minSum;
        m_add = 0;
    }
    DoModal();
    if (add) row.type = m_type, row.currCode = m_currency;
    row.maxSum = m_max.ToDouble(), row.minSum = m_min.ToDouble();
    // The currency's text is looked up from the code once the dialog is done, for Add names it in
    // its message; a code that is not found leaves it empty.
    sCurrISOCode iso;
    row.currency = iso.Select(row.currCode) == 1 ? iso.ISO : "";
    return m_confirmed;
}

void CSumRuleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The first transfer, made by CDialog::OnInitDialog, attaches the three controls to the
    // dialog's items; later transfers find them attached and only move values.
    DDX_Control(pDX, IDC_RULE_CURRENCY, *m_currencyCombo);
    DDX_Control(pDX, IDC_RULE_MIN, *m_minEdit);
    DDX_Control(pDX, IDC_RULE_MAX, *m_maxEdit);
    DDX_Text(pDX, IDC_RULE_TYPE, m_label);
    DDX_CurrCode(pDX, IDC_RULE_CURRENCY, m_currency);
    DDX_Money(pDX, IDC_RULE_MIN, m_min);
    DDX_Money(pDX, IDC_RULE_MAX, m_max);
}

// The edit field and a fixed text trade places, and the text is disabled so that nothing can be
// typed there. OnOK and OnMaxButton go by m_maxMode, so it has to change together with what is
// visible.
void CSumRuleDlg::ShowMax(bool on) {
    m_maxMode = on ? 1 : 0;
    GetDlgItem(IDC_RULE_MAXTEXT)->ShowWindow(on ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_RULE_MAX)->ShowWindow(on ? SW_HIDE : SW_SHOW);
    if (on) {
        SetDlgItemText(IDC_RULE_MAXTEXT, "Максимум");
        GetDlgItem(IDC_RULE_MAXTEXT)->EnableWindow(FALSE);
    }
}

BOOL CSumRuleDlg::OnInitDialog() {
    // The base call attaches the controls and makes the first transfer. The label and, for type 9,
    // the currency are chosen after it, so the UpdateData(FALSE) at the end is needed to bring
    // them to the screen.
    CDialog::OnInitDialog();
    GetDlgItem(IDC_RULE_MAXTEXT)->ShowWindow(SW_HIDE);
    if (m_add) {
        SetWindowText("Добавление правила");
    } else {
        GetDlgItem(IDC_RULE_CURRENCY)->EnableWindow(FALSE);
        SetWindowText("Редактирование правила");
        // A stored maximum of 0 opens in the mode without an upper bound. As an ordinary amount,
        // CheckRule would refuse it on OK for a minimum of 0 or more.
        if (AmountIsZero(m_max.ToDouble())) {
            ShowMax(true);
            SetDlgItemText(IDC_RULE_MAXBUTTON, "Изм");
        }
    }
    switch (m_type) {
    case 9:
        m_label = "9 - Рублевая платежка.";
        // Type 9 takes the currency from the global data whatever the rule held before, and the
        // choice is locked for a new rule as well.
        m_currency = GetGlobalData()->NatCurrency;
        GetDlgItem(IDC_RULE_CURRENCY)->EnableWindow(FALSE);
        break;
    case 18:
        m_label = "18 - Валютная платежка.";
        break;
    case 29:
        m_label = "29 - Платежное требование.";
        break;
    case 48:
        m_label = "48 - Сообщение ТМ103.";
        break;
    case 49:
        m_label = "49 - Сообщение ТМ103 в Россию.";
        break;
    case 62:
        m_label = "62 - Уведмл об изм. целевг. испол. приобрет. ин. вал.";
        break;
    default:
        m_label.Empty();
    }
    UpdateData(FALSE);
    return TRUE;
}

void CSumRuleDlg::OnMaxButton() {
    // Only the display changes. An amount typed before stays in the hidden field and is there
    // again when the user switches back.
    if (m_maxMode) {
        ShowMax(false);
        SetDlgItemText(IDC_RULE_MAXBUTTON, "MAX");
    } else {
        ShowMax(true);
        SetDlgItemText(IDC_RULE_MAXBUTTON, "Изм.");
    }
}

void CSumRuleDlg::OnOK() {
    // The transfer reads the hidden maximum field too, so in MAX mode the 0 has to be put in after
    // it. When a field cannot be read, UpdateData answers FALSE and the dialog stays open.
    if (!UpdateData(TRUE)) return;
    if (m_maxMode) m_max = 0.0;
    const std::string problem = CheckRule(m_currency, m_min.ToDouble(), m_max.ToDouble(), m_maxMode != 0);
    if (!problem.empty()) {
        // Caption and icon are chosen by the text itself, so this literal must stay identical to
        // the one in CheckRule; otherwise a reversed range would get the ordinary warning.
        const bool reversed = problem == "Минимальная сумма больше максимальной.";
        ::MessageBox(GetSafeHwnd(), problem.c_str(), reversed ? "Внимание" : "Предупреждение",
                     MB_OK | (reversed ? MB_ICONERROR : MB_ICONWARNING));
        return;
    }
    // Set only once the checks have passed, as EditRule answers this value and its callers store
    // the rule on it.
    m_confirmed = 1;
    CDialog::OnOK();
}

void CSumRuleDlg::OnCancel() {
    m_confirmed = 0;
    CDialog::OnCancel();
}

// ---------------------------------------------------------------- visibility rights

CFrameWnd* OpenRightsWindow(CWnd* owner, long userId, const std::string& name) {
    CModuleResourceManage resources(WistromelInstance());
    auto* frame = new QueryRightBaseFrame;
    // Follows the steps of OpenGridWindow with a form view in place of a grid view: the document
    // reaches the view through the create context, and InitialUpdateFrame leads to the first load.
    auto* doc = new CQueryRightsDocument(frame, owner ? owner->GetSafeHwnd() : nullptr, userId);
    CString title;
    title.Format("Видимость документов пользователей - %s", name.c_str());
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, title, kWindowStyle, CFrameWnd::rectDefault, nullptr, nullptr)) {
        delete doc;
        return nullptr;
    }
    context.m_pCurrentFrame = frame;
    auto* view = new QueryRightView;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), frame,
                      AFX_IDW_PANE_FIRST, &context)) {
        frame->DestroyWindow();
        return nullptr;
    }
    frame->SetWindowText(title);
    frame->InitialUpdateFrame(doc, TRUE);
    return frame;
}

BOOL CQueryRightsDocument::CanCloseFrame(CFrameWnd* f) {
    if (RefuseWhileBusy(loader)) return FALSE;
    return CDocument::CanCloseFrame(f);
}

BEGIN_MESSAGE_MAP(QueryRightBaseFrame, CBaseChildFrame)
ON_WM_CLOSE()
END_MESSAGE_MAP()

void QueryRightBaseFrame::OnClose() {
    auto* view = dynamic_cast<QueryRightView*>(GetActiveView());
    CQueryRightsDocument* doc = view ? view->Doc() : nullptr;
    if (doc) {
        // Asked before the question about changed rights, so that no save over MainConnection is
        // offered while a worker is still reading or storing the same rights.
        if (RefuseWhileBusy(doc->loader)) return;
        // Changed rights are saved on the question; a failed save keeps the
        // window open with the edits.
        if (!doc->data.ConfirmClose(*MainConnection)) return;
    }
    // The frame's show state and place, under its placement name.
    if (!GetKind().IsEmpty() && GetKind() != "BaseGrid") {
        CRect r;
        GetWindowRect(&r);
        // The frame is a child window, and a child is placed in its parent's client coordinates,
        // so the screen rectangle is converted before it is stored.
        if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
        CString state, coords;
        state.Format("%d", IsZoomed() ? SW_SHOWMAXIMIZED : IsIconic() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
        coords.Format("%d, %d, %d, %d", static_cast<int>(r.left), static_cast<int>(r.top),
                      static_cast<int>(r.right), static_cast<int>(r.bottom));
        const CString section = CString("Windows\\") + GetKind();
        orn::profile::WriteString(section, "State Window", state);
        orn::profile::WriteString(section, "Coordinates", coords);
        if (view) view->Grid().StoreParam();
    }
    // The base call comes last because closing destroys the frame and the view, while the
    // placement and the grid's parameters have to be read from live windows.
    CBaseChildFrame::OnClose();
}

BEGIN_MESSAGE_MAP(CQueryRightGrid, CBaseGridWnd)
ON_COMMAND(ID_COLUMN_SET, OnColumnSet)
ON_COMMAND(ID_COLUMN_CLEAR, OnColumnClear)
ON_COMMAND(ID_ALL_SET, OnAllSet)
ON_COMMAND(ID_ALL_CLEAR, OnAllClear)
END_MESSAGE_MAP()

char* CQueryRightGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Видимость документов пользователей");
    return buffer;
}

ROWCOL CQueryRightGrid::GetRowCount() {
    CQueryRightsDocument* doc = m_view->Doc();
    return static_cast<ROWCOL>((doc ? doc->data.rows.size() : 0) + (m_bDoubleTitle ? 1 : 0));
}

char* CQueryRightGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    static const char* const titles[] = {"№",         "Тип",      "Наименование запроса",
                                         "Видимость", "Просмотр", "Редактирование"};
    if (row == 0 && col <= 5) std::strcpy(buffer, titles[col]);
    if (!IsWindowEnabled()) style.SetTextColor(RGB(128, 128, 128));
    return buffer;
}

char* CQueryRightGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    CQueryRightsDocument* doc = m_view->Doc();
    const ROWCOL first = m_bDoubleTitle ? 2 : 1;
    if (!doc || row < first || row - first >= doc->data.rows.size()) return buffer;
    const sQueryRightRow& r = doc->data.rows[row - first];
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%ld", r.type);
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", r.name.c_str());
        break;
    case 3:
    case 4:
    case 5: {
        // The three check columns differ only in the flag they show. The box is drawn from the
        // text, so any value other than 0 becomes "1".
        const long flag = col == 3 ? r.watch : col == 4 ? r.view : r.edit;
        std::strcpy(buffer, flag ? "1" : "0");
        style.SetControl(GX_IDS_CTRL_CHECKBOX);
        break;
    }
    }
    return buffer;
}

void CQueryRightGrid::Refresh() {
    m_view->StartLoad();
}

BOOL CQueryRightGrid::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CQueryRightsDocument* doc = m_view->Doc();
    if (row == 0 && col >= 1) {
        if (!doc->loader.Busy() && doc->data.sort.TitleClick(static_cast<int>(col))) {
            CWaitCursor wait;
            doc->data.Sort();
            Redraw();
            SelectRange(CGXRange().SetCols(col));
        }
    } else {
        doc->data.sort.OtherClick();
    }
    return CBaseGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CQueryRightGrid::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    // The click before it has toggled the box already.
    return TRUE;
}

// A box's click or Space, through its cell control: the right changes in the
// rows, the cell shows the rows again (the control's own value is dropped).
BOOL CQueryRightGrid::OnClickedButtonRowCol(ROWCOL row, ROWCOL col) {
    CQueryRightsDocument* doc = m_view->Doc();
    const ROWCOL first = m_bDoubleTitle ? 2 : 1;
    // Stands before the tests, so that a click refused during a load or a save does not leave the
    // control's own value in the cell either.
    StoreStyleRowCol(row, col, nullptr, gxRemove);
    if (!doc || doc->loader.Busy() || row < first || col < 3 || col > 5 ||
        row - first >= doc->data.rows.size())
        return TRUE;
    doc->data.Toggle(row - first, static_cast<int>(col));
    Redraw();
    return TRUE;
}

BOOL CQueryRightGrid::OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint point) {
    if (row >= 1) SetCurrentCell(row, col);
    CModuleResourceManage resources(WistromelInstance());
    CMenu menu;
    if (!menu.LoadMenu(IDM_RIGHTS)) return TRUE;
    CPoint screen = point;
    ClientToScreen(&screen);
    if (CMenu* popup = menu.GetSubMenu(0)) {
        const UINT command =
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this);
        // With TPM_RETURNCMD the menu posts nothing, so the chosen id is sent on as WM_COMMAND and
        // reaches the same handlers as any other command.
        if (command) SendMessage(WM_COMMAND, command, 0);
    }
    return TRUE;
}

void CQueryRightGrid::SetCurrentColumn(long value) {
    ROWCOL row = 0, col = 0;
    // Edits are refused while the loader is busy: a load will replace these rows, and a save works
    // on a copy taken when it started. The column changed is that of the current cell, so without
    // one nothing happens.
    if (m_view->Doc()->loader.Busy() || !GetCurrentCell(row, col)) return;
    m_view->Doc()->data.SetColumn(static_cast<int>(col), value);
    Redraw();
}

void CQueryRightGrid::OnColumnSet() {
    SetCurrentColumn(1);
}

void CQueryRightGrid::OnColumnClear() {
    SetCurrentColumn(0);
}

void CQueryRightGrid::OnAllSet() {
    if (m_view->Doc()->loader.Busy()) return;
    m_view->Doc()->data.SetAll(1);
    Redraw();
}

void CQueryRightGrid::OnAllClear() {
    if (m_view->Doc()->loader.Busy()) return;
    m_view->Doc()->data.SetAll(0);
    Redraw();
}

BEGIN_MESSAGE_MAP(QueryRightView, CFormView)
ON_WM_SIZE()
ON_BN_CLICKED(IDC_RIGHTS_ALL, OnAll)
ON_BN_CLICKED(IDC_RIGHTS_NONE, OnNone)
ON_BN_CLICKED(IDC_RIGHTS_APPLY, OnApply)
ON_BN_CLICKED(IDC_RIGHTS_CLOSE, OnCloseButton)
ON_MESSAGE(WM_LIST_LOADED, OnLoaded)
ON_MESSAGE(WM_RIGHTS_SAVED, OnSaved)
END_MESSAGE_MAP()

QueryRightView::QueryRightView()
    : CFormView(IDD_QUERY_RIGHTS), m_grid(std::make_unique<CQueryRightGrid>(this)) {}

QueryRightView::~QueryRightView() = default;

void QueryRightView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    if (CFrameWnd* f = GetParentFrame()) m_frameWnd = f->GetSafeHwnd();
    // The grid takes over a control of the dialog template, so it has no window before this line.
    // The column count follows before its initial update, and the widths come after.
    m_grid->SubclassDlgItem(IDC_RIGHTS_GRID, this);
    m_grid->Initialize();
    m_grid->m_nColCount = 5;
    m_grid->CBaseGridWnd::OnInitialUpdate();
    m_grid->SetWidthColumn(1, 5);
    m_grid->SetWidthColumn(2, 100);
    // The check columns as wide as their titles.
    m_grid->SetWidthColumn(3, 12);
    m_grid->SetWidthColumn(4, 11);
    m_grid->SetWidthColumn(5, 17);
    CRect client;
    GetClientRect(&client);
    // The sizes that came before the grid was attached were passed over by OnSize, so the layout
    // is done once by hand, ahead of the first load.
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    StartLoad();
}

void QueryRightView::StartLoad() {
    CQueryRightsDocument* doc = Doc();
    const HWND self = GetSafeHwnd();
    const long user = doc->data.userId;
    auto rows = std::make_shared<std::vector<sQueryRightRow>>();
    // The worker gets the window's handle, the user's id and a shared vector, but no pointer to
    // the view or the document. An rc of -1 remains when it could not connect.
    const bool started = doc->loader.Start([self, user, rows] {
        long rc = -1;
        MarvoSql own;
        if (own.CreateConnect()) {
            rc = CQueryViewDoc::ReadRights(own, user, *rows);
            own.ShutConnection();
        }
        // The rows go with the message; the window takes them on its thread.
        auto* taken = new std::vector<sQueryRightRow>(std::move(*rows));
        // Once posted, the vector belongs to OnLoaded. If the message cannot be posted, for
        // instance because the window is gone, no one else would free it, so it is deleted here.
        if (!::PostMessage(self, WM_LIST_LOADED, static_cast<WPARAM>(rc), reinterpret_cast<LPARAM>(taken)))
            delete taken;
    });
    if (!started) return;
    if (doc->frame) {
        doc->frame->m_bBusy = 1;
        doc->frame->SetStatusText("Ждите...");
    }
}

LRESULT QueryRightView::OnLoaded(WPARAM rc, LPARAM rows) {
    // Takes ownership first, so the vector is freed on every way out of the handler.
    std::unique_ptr<std::vector<sQueryRightRow>> taken(reinterpret_cast<std::vector<sQueryRightRow>*>(rows));
    CQueryRightsDocument* doc = Doc();
    // The thread is joined and the rows are taken before Done, so box clicks and menu edits are
    // refused until the new rows are in place.
    doc->loader.Wait();
    doc->data.TakeRows(taken ? std::move(*taken) : std::vector<sQueryRightRow>{});
    if (static_cast<long>(rc) != 1) ShowError(static_cast<long>(rc), MainConnection, nullptr);
    doc->loader.Done();
    if (doc->frame) {
        doc->frame->m_bBusy = 0;
        doc->frame->SetStatusText("Готово!");
    }
    FitColumns();
    m_grid->Redraw();
    return 0;
}

void QueryRightView::OnApply() {
    CQueryRightsDocument* doc = Doc();
    const HWND self = GetSafeHwnd();
    const long user = doc->data.userId;
    // A copy of the rows at this moment. The worker stores it and sends it back, and OnSaved makes
    // that very copy the saved state, not whatever the grid holds by then.
    auto rows = std::make_shared<std::vector<sQueryRightRow>>(doc->data.rows);
    const bool started = doc->loader.Start([self, user, rows] {
        long rc = -1;
        MarvoSql own;
        if (own.CreateConnect()) {
            rc = CQueryViewDoc::StoreRights(own, user, *rows);
            own.ShutConnection();
        }
        auto* stored = new std::vector<sQueryRightRow>(*rows);
        if (!::PostMessage(self, WM_RIGHTS_SAVED, static_cast<WPARAM>(rc), reinterpret_cast<LPARAM>(stored)))
            delete stored;
    });
    // A load or an earlier save is still running; the click is dropped and the edits stay in the
    // grid.
    if (!started) return;
    if (doc->frame) {
        doc->frame->m_bBusy = 1;
        doc->frame->SetStatusText("Ждите...");
    }
}

LRESULT QueryRightView::OnSaved(WPARAM rc, LPARAM rows) {
    std::unique_ptr<std::vector<sQueryRightRow>> stored(reinterpret_cast<std::vector<sQueryRightRow>*>(rows));
    CQueryRightsDocument* doc = Doc();
    doc->loader.Wait();
    // Only a whole save becomes the stored state; after a failure nothing
    // was stored and the edits stay to be saved again.
    if (static_cast<long>(rc) == 1 && stored)
        doc->data.saved = *stored;
    else
        ShowError(static_cast<long>(rc), MainConnection, nullptr);
    doc->loader.Done();
    if (doc->frame) {
        doc->frame->m_bBusy = 0;
        doc->frame->SetStatusText("Готово!");
    }
    m_grid->Redraw();
    return 0;
}

void QueryRightView::OnAll() {
    if (Doc()->loader.Busy()) return;
    Doc()->data.SetAll(1);
    m_grid->Redraw();
}

void QueryRightView::OnNone() {
    if (Doc()->loader.Busy()) return;
    Doc()->data.SetAll(0);
    m_grid->Redraw();
}

void QueryRightView::OnCloseButton() {
    // WM_CLOSE reaches QueryRightBaseFrame::OnClose, so the busy test and the question about
    // changed rights apply to this button as well.
    if (CFrameWnd* f = GetParentFrame()) f->SendMessage(WM_CLOSE);
}

// The titles whole, and the types' names in the room the window leaves them.
void QueryRightView::FitColumns() {
    CQueryRightGrid& g = *m_grid;
    if (!g.GetSafeHwnd() || !g.GetParam()) return;
    quintarel::FitColumnsToTitles(g);
    // Whatever width the names had (kept from a larger window, or set while
    // the window took its size), they take exactly what the others leave
    // beside the rows' scroll bar, never less than their title.
    int others = 0;
    for (ROWCOL c : {0u, 1u, 3u, 4u, 5u})
        others += g.GetColWidth(c);
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_RANGE | SIF_PAGE;
    const bool shown = (::GetWindowLong(g.GetSafeHwnd(), GWL_STYLE) & WS_VSCROLL) &&
                       ::GetScrollInfo(g.GetSafeHwnd(), SB_VERT, &bar) && bar.nMax > bar.nMin &&
                       (bar.nPage == 0 || static_cast<int>(bar.nPage) <= bar.nMax - bar.nMin);
    const int client = g.GetGridRect().Width() - (shown ? 0 : ::GetSystemMetrics(SM_CXVSCROLL));
    // With the bar shown, a grid 580 wide and 280 for the other columns, the names get 300; with a
    // bar of 17 still hidden they get 283.
    const int room = std::max(quintarel::TitleWidth(g, 0, 2), client - others);
    if (room != g.GetColWidth(2)) g.SetColWidth(2, 2, room, nullptr, GX_NOREDRAW);
}

void QueryRightView::OnSize(UINT type, int cx, int cy) {
    CFormView::OnSize(type, cx, cy);
    if (!m_grid->GetSafeHwnd()) return;
    // For a client area of 600 by 400 the grid takes 580 by 310 from (10, 20) and the buttons
    // start at 350, 20 below it. The lower limit of 0 keeps a very small window from giving
    // negative sizes.
    m_grid->MoveWindow(10, 20, std::max(0, cx - 20), std::max(0, cy - 90));
    FitColumns();
    int x = 10;
    const int top = cy - 50;
    for (int id : {IDC_RIGHTS_ALL, IDC_RIGHTS_NONE, IDC_RIGHTS_APPLY, IDC_RIGHTS_CLOSE}) {
        CWnd* button = GetDlgItem(id);
        if (!button) continue;
        CRect r;
        button->GetWindowRect(&r);
        if (id == IDC_RIGHTS_CLOSE) x += 60; // 70 after "Применить" in all
        button->MoveWindow(x, top, r.Width(), r.Height());
        // With four buttons 75 wide the first three start at 10, 95 and 180, and the last, with
        // its extra 60, at 325.
        x += r.Width() + 10;
    }
}

void QueryRightView::PostNcDestroy() {
    if (CQueryRightsDocument* doc = Doc()) {
        // A worker may still run if the frame is destroyed without being asked to close. It is
        // joined before the base call deletes the view; posting does not wait for the window, so
        // the join cannot block on it.
        doc->loader.Wait();
        TellOwner(doc->owner, m_frameWnd);
    }
    CFormView::PostNcDestroy();
}
