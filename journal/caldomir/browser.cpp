// The document browser: its reads, the journal windows it opened, its tree
// view and its frame.
#include "browser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/module.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "pluginlib/querystream.h"

namespace {

// The day's queries read at a time.
constexpr long kTodayPiece = 1000;

// In report mode the list procedures get -1 in place of the current officer's number. The three
// readers that pass an officer take it from here, so that the tree's parts agree.
long OfficerForLists() {
    const GlobalData* g = GetGlobalData();
    return g->ModeReport ? -1L : static_cast<long>(g->CurrOfficer);
}

// Called by the refresh worker once it has read, before it hands the result over.
std::atomic<void (*)()> g_browserReadHook{nullptr};

CWnd* MainWindowOfThread() {
    CWinThread* thread = AfxGetThread();
    return thread ? thread->m_pMainWnd : nullptr;
}

// Calls fn for the node and its subtree, depth first; stops at an answer
// other than true.
bool Walk(sBrowserNode& node, const std::function<bool(sBrowserNode&)>& fn) {
    // A parent is visited before its children, and a false from one node ends the whole walk, not
    // just its own branch. The callback must not add or remove children of the nodes being walked.
    if (!fn(node)) return false;
    for (auto& child : node.children)
        if (!Walk(*child, fn)) return false;
    return true;
}

// Reads the header rows of one answer of the list procedure on a connection
// of the first kind: each query comes as a result of its header, then one of
// its parameters closed by a row numbered -1. Of the header the tree takes the
// ID, the type and the account; of the parameters nothing but where they end.
template <class Take> void ReadQueryHeads(MarvoSql& sql, Take take) {
    long head[5] = {}, number = 0;
    // Tells which kind of result is due. A header result without a row leaves it true, so the next
    // result is again read as a header; after a header row the following results are parameters
    // until the row numbered -1.
    bool headerNext = true;
    if (!sql.Send()) return;
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        if (headerNext) {
            // The bindings follow the column order: ID, type, then the three parts of the account.
            for (long& column : head)
                sql.Bind(&column);
            if (sql.Fetch()) {
                take(head[0], head[1], Account(head[2], head[3], head[4]));
                headerNext = false;
            }
            continue;
        }
        sql.Bind(&number);
        while (sql.Fetch())
            if (number == -1) {
                headerNext = true;
                break;
            }
    }
}

} // namespace

// ------------------------------------------------------------------ document

CBrowserDocument::CBrowserDocument(CBrowserChildFrame* frame) : m_pFrame(frame) {
    // Windows gives the same number to everyone who registers this string, so separately loaded
    // modules and the frame's WindowProc agree on it. Zero means failure, and WindowProc then
    // ignores the message.
    m_destructorMsg = ::RegisterWindowMessage("BrowserDestructorMsg");
    if (m_destructorMsg == 0)
        ::MessageBox(nullptr, "Не могу зарегистрировать сообщение", "Внимание !", MB_OK);
}

CBrowserDocument::~CBrowserDocument() {
    // The worker never waits for a window, so it ends on its own.
    if (m_worker.joinable()) m_worker.join();
    // The link is cleared only if it still points to this document. The frame's destructor does
    // the same from its side, so either of the two may go first.
    if (m_pFrame && m_pFrame->m_pDoc == this) m_pFrame->m_pDoc = nullptr;
}

// Only a positive answer grants the task; zero and negative codes both count as no right.
bool CBrowserDocument::HoldsTask(MarvoSql& sql, double task) {
    sql.SetProcCmd("IsCheckRightsTask");
    sql.SetParam("@Task", &task);
    return sql.ExecProc() > 0;
}

long CBrowserDocument::LoadQueryTypes(MarvoSql& sql, BrowserModel& model) {
    model.types.clear();
    sQueryType scratch;
    long type = 0, forMail = 0;
    sql.SetProcCmd("OrnQueryTypesList");
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@ForMail", &forMail);
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            // The columns are bound to one scratch record that each Fetch overwrites, so each row
            // is copied into the list before the next is read.
            scratch.BindListColumns(sql);
            while (sql.Fetch())
                model.types.push_back(scratch);
        }
    return sql.GetReturnValue();
}

// Fills model.today piece by piece and returns the code of the last piece. With 2500 queries it
// reads 1000, 1000 and 500, and the short piece ends the loop; with exactly 2000 a third, empty
// piece does. A code other than 1 also ends it and leaves what was read so far in the list.
long CBrowserDocument::LoadTodayQueries(MarvoSql& sql, BrowserModel& model) {
    long officer = OfficerForLists(), type = -1;
    Date from = GetGlobalData()->OperDate;
    Date to = from;
    // A zero date is passed on as it is. Otherwise the period is stretched to 23:59:59 of the same
    // day, so queries entered late are still within it.
    if (from.ToLong() != 0) to.SetHour(23), to.SetMinute(59), to.SetSecond(59);
    long bal = 0, cli = 0, key = 0, forMail = 0, reestr = 0, offc = 0, id = 0;
    // The day's queries in pieces, in ID order from the last one read: the
    // answer for a piece is let go before the next, so that the memory of one
    // serves them all.
    long after = 0, rows = kTodayPiece, read = 0, rc = 1;
    const bool ado = sql.IsADO() == 1;
    auto take = [&](long query, long queryType, const Account& account) {
        model.today.push_back({queryType, account});
        // The next piece starts after this ID, so the rows have to come in ascending order;
        // otherwise queries would be skipped or read twice.
        after = query;
        ++read;
    };
    model.today.clear();
    do {
        sql.SetProcCmd("OrnQueryList");
        sql.SetParam("@Officer", &officer);
        sql.SetParam("@QueryType", &type);
        sql.SetParam("@AccBalance", &bal);
        sql.SetParam("@AccClient", &cli);
        sql.SetParam("@AccKey", &key);
        sql.SetParam("@DateIn1", &from);
        sql.SetParam("@DateIn2", &to);
        sql.SetParam("@ForMail", &forMail);
        sql.SetParam("@ReestrType", &reestr);
        sql.SetParam("@Offc", &offc);
        sql.SetParam("@QueryID", &id);
        sql.SetParam("@AfterID", &after);
        sql.SetParam("@Rows", &rows);
        // Counted afresh for each piece, since the loop compares it with the size of one piece and
        // not with the total.
        read = 0;
        // The two kinds of connection deliver the rows in different shapes, but both branches end
        // in the same take, so paging and counting work alike for them.
        if (ado)
            ReadQueryRows(
                sql, true,
                [&](const sQueryHeaderRow& h) { take(h.id, h.type, Account(h.bal, h.cli, h.key)); },
                [](const sQueryParamRow&) {}, [] {});
        else
            ReadQueryHeads(sql, take);
        rc = sql.GetReturnValue();
    } while (rc == 1 && read == rows);
    return rc;
}

// Unlike the list of today's queries, model.awaiting is not reset beforehand, so a caller with a
// fresh model has to put the earlier count in first, as StartRefresh does.
long CBrowserDocument::LoadAwaitingCount(MarvoSql& sql, BrowserModel& model) {
    long officer = OfficerForLists(), type = -1;
    Date first("01.01.1900", static_cast<sDateFormat>(3));
    Date second = first;
    sql.SetProcCmd("OrnQueryListStatusCountMulti");
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@StatusChar", "30,71,");
    sql.SetParam("DateAnswer1", &first);
    sql.SetParam("DateAnswer2", &second);
    long count = 0;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&count);
            while (sql.Fetch())
                model.awaiting = count; // the last row wins; none keeps the count
        }
    return sql.GetReturnValue();
}

// Appends to the given vector without clearing it, so the caller passes an empty one.
long CBrowserDocument::LoadAccounts(MarvoSql& sql, std::vector<sBrowserAccount>& accounts) {
    long officer = OfficerForLists(), client = 0, open = 1;
    sql.SetProcCmd("OrnAccountsList");
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@ClientCode", &client);
    sql.SetParam("@IsOpen", &open);
    long bal = 0, cli = 0, key = 0, kind = 0, l5 = 0, l6 = 0, l7 = 0, l12 = 0, curr = 0;
    char description[51] = {}, t9[256] = {}, centre[51] = {}, t11[256] = {}, iban[251] = {};
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            // The fourteen bindings must stay in column order. l5, l6, l7, t9, t11 and l12 are not
            // used afterwards; they hold the places of their columns, and dropping one would shift
            // those after it. The text buffers are one byte larger than the size given, which
            // leaves room for the terminator.
            sql.Bind(&bal), sql.Bind(&cli), sql.Bind(&key), sql.Bind(&kind), sql.Bind(&l5), sql.Bind(&l6);
            sql.Bind(&l7), sql.Bind(description, 50), sql.Bind(t9, 255), sql.Bind(centre, 50);
            sql.Bind(t11, 255), sql.Bind(&l12), sql.Bind(iban, 250), sql.Bind(&curr);
            while (sql.Fetch())
                accounts.push_back({Account(bal, cli, key), kind, description, centre, iban, curr});
        }
    return sql.GetReturnValue();
}

// For the tests: a refresh held once it has read.
extern "C" __attribute__((visibility("default"))) void SetBrowserReadHook(void (*hook)()) {
    g_browserReadHook = hook;
}

bool CBrowserDocument::StartRefresh() {
    int idle = 0;
    // The exchange from 0 to 1 is the claim on the model: a refresh and a recount both need it, so
    // they cannot overlap. After a refresh it is given back by OnRefreshed and not by the worker,
    // because the result still has to be put into the tree.
    if (!m_busy.compare_exchange_strong(idle, 1)) return false;
    // The previous worker may have posted its result and still not be joined; assigning a new
    // thread over a joinable one would end the program.
    if (m_worker.joinable()) m_worker.join();
    // The grouping is taken here: the view may change it while the worker reads.
    auto model = std::make_unique<BrowserModel>();
    model->groupType = m_model.groupType;
    model->unite = m_model.unite;
    // If the count query returns no row, the new model shows the last known number instead of
    // starting from nothing.
    model->awaiting = m_model.awaiting;
    m_worker = std::thread([this, model = std::move(model)]() mutable { RefreshWorker(std::move(model)); });
    return true;
}

// Runs on the worker thread and fills only its own model; the document's m_model stays with the
// window's thread. The result goes through the fields under m_lock and is picked up by
// TakeRefreshed.
void CBrowserDocument::RefreshWorker(std::unique_ptr<BrowserModel> model) {
    model->ibanMode = GetGlobalData()->IbanMode == 1;
    bool rights[3] = {false, false, false};
    std::vector<long> failures;
    {
        // The worker reads on a connection of its own, as the main one is used by the window's
        // thread, for example in Recount. The block closes it before the result is handed over.
        MarvoSql own;
        own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
        std::vector<sBrowserAccount> accounts;
        // A braced list is evaluated from left to right, so the four reads run in this order, and
        // all of them run even if one fails. The codes are kept for OnRefreshed, which shows them
        // on the window's thread.
        for (long rc : {LoadQueryTypes(own, *model), LoadTodayQueries(own, *model),
                        LoadAwaitingCount(own, *model), LoadAccounts(own, accounts)})
            if (rc != 1) failures.push_back(rc);
        // Needs the types, today's queries and the accounts, so it comes after all four reads.
        model->Build(accounts);
        // The order of the slots matters: FillTree looks up 0 for the root of kind A, 1 for Q and
        // 2 for U.
        rights[0] = HoldsTask(own, 10.1);
        rights[1] = HoldsTask(own, 10.0);
        rights[2] = HoldsTask(own, 10.2);
        own.ShutConnection();
    }
    if (auto hook = g_browserReadHook.load()) hook();
    HWND view = nullptr;
    {
        // Model, rights and failures change together under the lock, so a reader never gets the
        // rights of one refresh with the tree of another. The window handle is copied here and
        // used after the lock is released.
        std::lock_guard<std::mutex> hold(m_lock);
        m_refreshed = std::move(model);
        std::memcpy(m_refreshRights, rights, sizeof rights);
        m_failures = std::move(failures);
        view = m_viewWnd;
    }
    // The window's thread takes the result; the worker never waits for it.
    if (view) ::PostMessage(view, WM_BROWSER_REFRESHED, 0, 0);
}

std::unique_ptr<BrowserModel> CBrowserDocument::TakeRefreshed(std::vector<long>& failures) {
    std::lock_guard<std::mutex> hold(m_lock);
    std::memcpy(m_rights, m_refreshRights, sizeof m_rights);
    failures = std::move(m_failures);
    // Moving leaves the stored pointer null, so a second call without a new refresh returns null,
    // and OnRefreshed then leaves the tree alone.
    return std::move(m_refreshed);
}

// The section holds both the passport's ID and the user name, so each pair keeps its own tree
// state. Without a user name the section ends with the underscore.
CString CBrowserDocument::StateSection() const {
    const char* user = MarvoSql::GetMainUserName();
    return CString("Windows\\CCaldomir\\TreeState\\") + GetPassport()->ID + "_" + (user ? user : "");
}

void CBrowserDocument::LoadTreeState() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    const CString section = StateSection();
    m_scrollPos = static_cast<int>(app->GetProfileInt(section, "ScrollPos", 0));
    m_selectedKey = app->GetProfileString(section, "SelectedItem", "");
    m_model.groupType = static_cast<int>(app->GetProfileInt(section, "GroupType", 0));
    m_model.unite = static_cast<int>(app->GetProfileInt(section, "GroupUngrouped", 0));
    m_expanded.clear();
    HKEY key = nullptr;
    // The names of the expanded nodes are not known beforehand, so they are enumerated straight
    // from the registry. This path has to name the place where SaveTreeState writes through the
    // application's profile; if one changes, the other must follow.
    const CString path = "SOFTWARE\\Veltrani\\OrnClient\\" + section + "\\Expanding";
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (DWORD i = 0;; ++i) {
        char name[256] = {};
        // RegEnumValue overwrites both sizes with what it returned, so they are set anew for each
        // value; carried over, a short name would limit the next one.
        DWORD nameSize = sizeof name - 1, type = 0, data = 0, dataSize = sizeof data;
        if (RegEnumValue(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<LPBYTE>(&data),
                         &dataSize) != ERROR_SUCCESS)
            break;
        // Only the low byte is kept, so a stored 0x101 reads as 1.
        m_expanded.emplace_back(name, static_cast<int>(data & 0xFF));
    }
    RegCloseKey(key);
}

void CBrowserDocument::SaveTreeState() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    // The view first brings the fields up to date from the live tree. Without a view, what was
    // last captured or loaded is written.
    if (m_pView) m_pView->CaptureTreeState();
    const CString section = StateSection();
    app->WriteProfileInt(section, "ScrollPos", m_scrollPos);
    app->WriteProfileString(section, "SelectedItem", m_selectedKey);
    app->WriteProfileInt(section, "GroupType", m_model.groupType);
    app->WriteProfileInt(section, "GroupUngrouped", m_model.unite);
    for (const auto& [name, expanded] : m_expanded)
        app->WriteProfileInt(section + "\\Expanding", name, expanded);
}

int CBrowserDocument::IsNodeExpanded(const sBrowserNode& node) const {
    const CString key = GetNodeKey(node);
    for (const auto& [name, expanded] : m_expanded)
        if (name == key) return expanded;
    // A node that was not in the saved state, such as a type new to this user, starts closed.
    return 0;
}

int CBrowserDocument::IsNodeSelected(const sBrowserNode& node) const {
    return GetNodeKey(node) == m_selectedKey ? 1 : 0;
}

// Forgets the entries whose windows are gone. It shifts the positions, so an index into m_windows
// holds only until the next purge.
void CBrowserDocument::PurgeWindows() {
    std::erase_if(m_windows, [](const sBrowserWindow& w) { return !::IsWindow(w.wnd); });
}

void CBrowserDocument::AddWindow(HWND wnd, long type, const Account& account, HMODULE module, int all,
                                 int awaiting) {
    PurgeWindows();
    if (!wnd || !::IsWindow(wnd)) return;
    m_windows.push_back({wnd, module, type, account, all, awaiting});
}

int CBrowserDocument::FindWindow(long type, const Account& account, int all, int awaiting) {
    PurgeWindows();
    for (size_t i = 0; i < m_windows.size(); ++i) {
        const sBrowserWindow& w = m_windows[i];
        // As soon as either side has a type or an account, both must match and the flags are not
        // looked at. Only when both sides are blank do the flags decide: a call with type 0, a
        // zero account and all = 1 finds the entry opened with all = 1, while an entry of type 128
        // does not match it.
        const bool keyed = w.queryType != 0 || w.account != 0L || type != 0 || account != 0L;
        const bool match = keyed ? w.queryType == type && w.account == account
                                 : (w.all == 1 && all == 1) || (w.awaiting == 1 && awaiting == 1);
        if (match) return static_cast<int>(i);
    }
    return -1;
}

int CBrowserDocument::ReleaseWindowModule(HWND wnd) {
    for (sBrowserWindow& w : m_windows)
        if (w.wnd == wnd && w.module) {
            FreeLibrary(w.module);
            // Clearing the handle makes the release happen once, although both the destructor
            // message and CloseAllWindows may ask for the same window.
            w.module = nullptr;
            return 1;
        }
    return 0;
}

// Closes the windows in the order they were opened and stops at the first that refuses, returning
// 0; those closed before it stay closed. The entries are not erased here but by the next purge.
int CBrowserDocument::CloseAllWindows() {
    CWnd* owner = MainWindowOfThread();
    HWND ownerWnd = owner ? owner->GetSafeHwnd() : nullptr;
    // A window that closes may take others with it: each entry is looked at afresh.
    for (size_t i = 0; i < m_windows.size(); ++i) {
        // The handle is copied and the list walked by index, because handling WM_CLOSE may change
        // m_windows, which would invalidate a reference or an iterator.
        const HWND wnd = m_windows[i].wnd;
        if (::SendMessage(wnd, WM_CLOSE, 0, 0) != 0) {
            ::MessageBox(ownerWnd,
                         "Не могу послать сообщение о закрытии одному из дочерних окон навигатора !",
                         "Ошибка", MB_OK | MB_ICONERROR);
            return 0;
        }
        // A handled WM_CLOSE says nothing about the outcome: a window may answer 0 and stay open,
        // for instance when the user cancels. Its module must then remain loaded.
        if (::IsWindow(wnd)) {
            ::MessageBox(ownerWnd, "Не могу закрыть одно из окон запросов !", "Ошибка", MB_OK | MB_ICONERROR);
            return 0;
        }
        ReleaseWindowModule(wnd);
    }
    return 1;
}

BOOL CBrowserDocument::CanCloseFrame(CFrameWnd* frame) {
    // While the flag is set, a worker or a recount is using the document, so closing is refused
    // instead of waiting.
    if (m_busy.load() != 0) {
        HWND over = m_pView ? m_pView->GetSafeHwnd() : nullptr;
        ::MessageBox(over, "Не могу закрыть окно, пока идет обращение к базе данных!", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return FALSE;
    }
    PurgeWindows();
    if (!CloseAllWindows()) return FALSE;
    // Saved only after all the windows have agreed to close, and before the base goes on, while
    // the tree still exists to be captured.
    SaveTreeState();
    return CDocument::CanCloseFrame(frame);
}

// ------------------------------------------------------------------ view

IMPLEMENT_DYNCREATE(CBrowserView, CView)

BEGIN_MESSAGE_MAP(CBrowserView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_COMMAND(ID_BROWSER_REFRESH, OnRefresh)
ON_COMMAND(ID_BROWSER_CLOSE_ALL, OnCloseAll)
ON_COMMAND(ID_BROWSER_COLLAPSE, OnCollapse)
ON_MESSAGE(WM_BROWSER_REFRESHED, OnRefreshed)
ON_MESSAGE(WM_BROWSER_CERTIFICATE, OnCertificatePrompt)
ON_NOTIFY(NM_RETURN, IDC_BROWSER_TREE, OnTreeReturn)
ON_NOTIFY(NM_DBLCLK, IDC_BROWSER_TREE, OnTreeDblClk)
ON_COMMAND(ID_BROWSER_GROUPING, OnGrouping)
ON_NOTIFY(NM_RCLICK, IDC_BROWSER_TREE, OnTreeRClick)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_BROWSER_TREE, OnTreeCustomDraw)
END_MESSAGE_MAP()

CBrowserView::CBrowserView() = default;

int CBrowserView::OnCreate(LPCREATESTRUCT cs) {
    if (CView::OnCreate(cs) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    // The tree is created without WS_VISIBLE; OnRefreshed shows it once it is filled. Returning -1
    // makes the creation of the whole view fail.
    if (!m_tree.Create(WS_CHILD | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                           TVS_SHOWSELALWAYS,
                       client, this, IDC_BROWSER_TREE))
        return -1;
    return 0;
}

void CBrowserView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    // A size message can arrive before the tree has been created, hence the test of its handle.
    if (m_tree.GetSafeHwnd()) m_tree.MoveWindow(0, 0, cx, cy);
}

namespace {
// The icons of the tree's images, by image.
const UINT kTreeIcons[] = {133,  140,  141,  1542, 1543, 1544, 192,  1544, 1544, 1544, 158, 1546, 1549, 1550,
                           1548, 1547, 1545, 193,  1544, 1544, 1544, 159,  145,  186,  185, 188,  187};
} // namespace

const UINT* BrowserTreeIcons(size_t& count) {
    count = sizeof kTreeIcons / sizeof kTreeIcons[0];
    return kTreeIcons;
}

void CBrowserView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    if (CBrowserDocument* doc = GetDoc()) {
        doc->m_pView = this;
        // The worker posts its result to this handle, so it has to be known before the first
        // refresh starts below.
        doc->SetViewWindow(GetSafeHwnd());
    }
    if (!m_images.GetSafeHandle() && m_images.Create(16, 16, ILC_MASK, 6, 4)) {
        // The icons go in strictly in table order, because NodeImage returns positions in that
        // table. The handle test above keeps them from being added twice.
        for (UINT icon : kTreeIcons)
            m_images.Add(AfxGetApp() ? AfxGetApp()->LoadIcon(icon) : nullptr);
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    }
    OnRefresh();
}

// Picks the image by kind, with a second one for nodes that have queries today. The distance
// between the two is 11 for the images 0 to 10 and 2 for 23 and 24, and RecountImage relies on it;
// Q has one image for both cases.
int CBrowserView::NodeImage(const sBrowserNode& node) {
    const bool day = node.count != 0;
    switch (node.kind) {
    case 'A':
        return day ? 11 : 0;
    case 'B':
        return day ? 12 : 1;
    case 'C':
        return day ? 13 : 2;
    case 'b':
        return day ? 14 : 3;
    case 'c':
        return day ? 15 : 4;
    case 'q':
        return day ? 16 : 5;
    case 'G':
        return day ? 17 : 6;
    case 'U':
        return day ? 21 : 10;
    case 'Q':
        return 22;
    case 'V':
        return day ? 25 : 23;
    case 'R':
        return day ? 26 : 24;
    default:
        return 0;
    }
}

// Switches between the plain and the day image without knowing the node's kind. With a count of 3,
// image 1 becomes 12 and 12 stays 12; with a count of 0, 12 goes back to 1. Image 22 is in none of
// the ranges and never changes.
int CBrowserView::RecountImage(int image, long count) {
    if (count != 0) {
        if (image <= 10) return image + 11;
        if (image == 23 || image == 24) return image + 2;
    } else {
        if (image >= 11 && image <= 21) return image - 11;
        if (image == 25 || image == 26) return image - 2;
    }
    return image;
}

void CBrowserView::OnRefresh() {
    CBrowserDocument* doc = GetDoc();
    if (!doc) return;
    // Asked while the tree is read or recounted: it runs once that ends,
    // never dropped with the old tree left as its answer.
    if (doc->m_busy.load() != 0) {
        m_refreshAsked = true;
        return;
    }
    m_refreshAsked = false;
    // The first refresh takes the state saved by an earlier session, unless default windows are
    // asked for. Later ones take it from the tree on screen, which has to happen before the items
    // are deleted below.
    if (doc->m_firstRefresh && !GetGlobalData()->DefaultWindow)
        doc->LoadTreeState();
    else
        CaptureTreeState();
    if (!doc->StartRefresh()) return;
    if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Ждите...");
    m_tree.ShowWindow(SW_HIDE);
    // The items hold pointers to nodes of the model that OnRefreshed is about to replace, so they
    // are removed before that can happen.
    m_tree.DeleteAllItems();
}

LRESULT CBrowserView::OnRefreshed(WPARAM, LPARAM) {
    CBrowserDocument* doc = GetDoc();
    if (!doc) return 0;
    std::vector<long> failures;
    std::unique_ptr<BrowserModel> model = doc->TakeRefreshed(failures);
    if (!model) return 0;
    for (long rc : failures)
        ShowError(rc);
    // A grouping chosen meanwhile stays for the refresh it asked for.
    if (m_refreshAsked) model->groupType = doc->m_model.groupType, model->unite = doc->m_model.unite;
    // The old nodes end here, together with the pointers to them; FillTree then builds items for
    // the new ones.
    doc->m_model = std::move(*model);
    FillTree();
    m_tree.ShowWindow(SW_SHOW);
    if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Готово!");
    if (doc->m_firstRefresh) {
        // Posted and not called, so the question appears only after this handler has finished and
        // the document is no longer busy.
        PostMessage(WM_BROWSER_CERTIFICATE, 0, 0);
        // The passport's identifier for the programs that start without a logon.
        WritePrivateProfileString("Passport", "ID", GetPassport()->ID,
                                  orn::path::ProgramFolder() + "\\Setup.ini");
    }
    doc->m_firstRefresh = 0;
    // Released only when tree and model match again. It has to come before the pending refresh,
    // since OnRefresh would otherwise find the document busy and merely set its flag again.
    doc->m_busy.store(0);
    if (m_refreshAsked) OnRefresh();
    return 0;
}

void CBrowserView::FillTree() {
    CBrowserDocument* doc = GetDoc();
    m_tree.SetRedraw(FALSE);
    m_tree.DeleteAllItems();
    for (auto& node : doc->m_model.roots) {
        // Three kinds of root depend on a right, by its slot in m_rights; -1 marks the roots shown
        // to everyone. A root without its right is left out with its whole subtree, though it
        // stays in the model, which is why the walks test node.item.
        const int right = node->kind == 'A' ? 0 : node->kind == 'Q' ? 1 : node->kind == 'U' ? 2 : -1;
        if (right >= 0 && !doc->m_rights[right]) continue;
        InsertNode(*node, TVI_ROOT);
    }
    m_tree.SetRedraw(TRUE);
    // The tree scrolled as it was left.
    m_tree.SetRedraw(FALSE);
    m_tree.SetScrollPos(SB_VERT, doc->m_scrollPos);
    m_tree.SetRedraw(TRUE);
}

void CBrowserView::InsertNode(sBrowserNode& node, HTREEITEM parent) {
    const bool bold = node.kind == 'G' || ((node.kind == 'B' || node.kind == 'C') && !node.parent);
    const int image = NodeImage(node);
    // The item carries the node's address, so a node has to live as long as its item.
    node.item = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE,
                                  node.text, image, image, bold ? TVIS_BOLD : 0, TVIS_BOLD,
                                  reinterpret_cast<LPARAM>(&node), parent, TVI_LAST);
    for (auto& child : node.children)
        InsertNode(*child, node.item);
    CBrowserDocument* doc = GetDoc();
    // Expanding comes after the children are inserted, because an item without children cannot be
    // expanded.
    if (doc->IsNodeExpanded(node) && !node.children.empty()) m_tree.Expand(node.item, TVE_EXPAND);
    if (doc->IsNodeSelected(node)) m_tree.SelectItem(node.item);
}

void CBrowserView::CaptureTreeState() {
    CBrowserDocument* doc = GetDoc();
    doc->m_expanded.clear();
    doc->m_selectedKey.Empty();
    doc->m_scrollPos = 0;
    // Selection and expansion are stored as keys and not as pointers, since the nodes are replaced
    // by the next refresh and only the keys can be found again in the new tree.
    if (HTREEITEM selected = m_tree.GetSelectedItem())
        if (auto* node = reinterpret_cast<sBrowserNode*>(m_tree.GetItemData(selected)))
            doc->m_selectedKey = CBrowserDocument::GetNodeKey(*node);
    doc->m_scrollPos = m_tree.GetScrollPos(SB_VERT);
    for (auto& root : doc->m_model.roots)
        Walk(*root, [&](sBrowserNode& node) {
            // Only the kinds B, C, R, V and G have their expansion remembered. Closed ones are
            // stored too, as 0, so that saving overwrites an earlier 1.
            if (node.item && std::strchr("BCRVG", node.kind)) {
                const bool open = (m_tree.GetItemState(node.item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
                doc->m_expanded.emplace_back(CBrowserDocument::GetNodeKey(node), open ? 1 : 0);
            }
            return true;
        });
}

// Brings the day's numbers up to date without rebuilding the tree, so selection, scrolling and
// open branches stay. It reads on the main connection in the window's thread and changes the
// document's own model in place.
void CBrowserView::Recount() {
    CBrowserDocument* doc = GetDoc();
    MarvoSql* sql = MainConnection;
    if (!doc || !sql) return;
    int idle = 0;
    // If a refresh is already running, nothing is done here, as that refresh brings new numbers
    // anyway.
    if (!doc->m_busy.compare_exchange_strong(idle, 1)) return;
    for (long rc : {doc->LoadTodayQueries(*sql, doc->m_model), doc->LoadAwaitingCount(*sql, doc->m_model)})
        if (rc != 1) ShowError(rc);
    // The totals must be formed from the newly read list before UpdateNodeCount takes each node's
    // share of them.
    doc->m_model.Tally();
    for (auto& root : doc->m_model.roots)
        Walk(*root, [&](sBrowserNode& node) {
            doc->m_model.UpdateNodeCount(node);
            if (!node.item) return true;
            m_tree.SetItemText(node.item, node.text);
            int image = 0, selected = 0;
            // The new image is worked out from the one on display, so only the day variant
            // changes.
            if (m_tree.GetItemImage(node.item, image, selected)) {
                image = RecountImage(image, node.count);
                m_tree.SetItemImage(node.item, image, image);
            }
            return true;
        });
    doc->m_busy.store(0);
    // A refresh asked for while the recount held the flag was only noted; it starts now that the
    // flag is free.
    if (m_refreshAsked) OnRefresh();
}

void CBrowserView::OnCollapse() {
    m_tree.ShowWindow(SW_HIDE);
    for (auto& root : GetDoc()->m_model.roots)
        Walk(*root, [&](sBrowserNode& node) {
            if (node.item) m_tree.Expand(node.item, TVE_COLLAPSE);
            return true;
        });
    m_tree.ShowWindow(SW_SHOW);
}

void CBrowserView::OnCloseAll() {
    GetDoc()->CloseAllWindows();
}

void CBrowserView::OnGrouping() {
    CBrowserDocument* doc = GetDoc();
    CGroupingDlg dialog(this);
    dialog.m_groupType = doc->m_model.groupType;
    dialog.m_unite = doc->m_model.unite;
    if (dialog.DoModal() != IDOK) return;
    // The choice is written to the current model, from which StartRefresh copies it. If a refresh
    // is already under way, OnRefreshed carries the choice over into the arriving model, and the
    // refresh asked for here then uses it.
    doc->m_model.groupType = dialog.m_groupType;
    doc->m_model.unite = dialog.m_unite;
    OnRefresh();
}

void CBrowserView::OnTreeRClick(NMHDR*, LRESULT* result) {
    *result = 0;
    CMenu menu;
    if (!menu.LoadMenu(IDR_BROWSER_MENU)) return;
    // Grouping is offered to the clients of one bank's edition only.
    if (GetBankNo() != 9) menu.RemoveMenu(ID_BROWSER_GROUPING, MF_BYCOMMAND);
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    CPoint at;
    ::GetCursorPos(&at);
    // The view is the owner, so the chosen command arrives in its own message map.
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, GetSafeHwnd());
}

void CBrowserView::OnTreeCustomDraw(NMHDR* header, LRESULT* result) {
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    // Notifications for single items come only if this first stage asks for them; without that
    // answer the colouring below would never run.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return;
    const auto item = reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec);
    const bool highlighted = (draw->nmcd.uItemState & (CDIS_SELECTED | CDIS_FOCUS)) != 0;
    // Highlighted text takes the window's background colour, but only where the item's own
    // background differs from it; on an equal background the text would vanish, so the ordinary
    // colour is used.
    if (highlighted && draw->clrTextBk != ::GetSysColor(COLOR_WINDOW)) {
        draw->clrText = ::GetSysColor(COLOR_WINDOW);
        return;
    }
    const auto* node = reinterpret_cast<const sBrowserNode*>(m_tree.GetItemData(item));
    // Only the lowest bit of the flags greys a node: a value of 3 is grey, 2 is black.
    draw->clrText = node && (node->flags & 1) ? ::GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
}

// Enter opens or closes a branch and opens the journal of a leaf.
void CBrowserView::OnTreeReturn(NMHDR*, LRESULT* result) {
    *result = 0;
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item) return;
    if (m_tree.ItemHasChildren(item)) {
        const bool expanded = (m_tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        m_tree.Expand(item, expanded ? TVE_COLLAPSE : TVE_EXPAND);
        return;
    }
    if (auto* node = reinterpret_cast<sBrowserNode*>(m_tree.GetItemData(item))) OpenNode(*node);
}

void CBrowserView::OnTreeDblClk(NMHDR*, LRESULT* result) {
    *result = 0;
    HTREEITEM item = m_tree.GetSelectedItem();
    // A double click on a branch does nothing here; the zero result leaves the expanding to the
    // tree control.
    if (!item || m_tree.ItemHasChildren(item)) return;
    if (auto* node = reinterpret_cast<sBrowserNode*>(m_tree.GetItemData(item))) OpenNode(*node);
}

const char* CBrowserView::JournalModuleName() {
    // The program's name as the host's application object gives it, else its file's.
    char path[MAX_PATH] = {};
    const CWinApp* app = AfxGetApp();
    if (app && app->m_pszExeName && *app->m_pszExeName)
        std::snprintf(path, sizeof path, "%s", app->m_pszExeName);
    else
        GetModuleFileName(nullptr, path, sizeof path);
    const char* name = std::strrchr(path, '/');
    // Both separators are looked for and the later one wins, so a path with mixed slashes still
    // gives the bare file name.
    if (const char* back = std::strrchr(path, '\\'); back && (!name || back > name)) name = back;
    name = name ? name + 1 : path;
    CString program(name);
    // The extension is cut at the last dot, so "OrnClientRB.exe" is compared as "OrnClientRB" and
    // gives Soltrevin.dll. A dot in first place is not taken for an extension.
    if (int dot = program.ReverseFind('.'); dot > 0) program = program.Left(dot);
    return program.CompareNoCase("OrnClientRB") == 0 ? "Soltrevin.dll" : "Raventhal.dll";
}

// On success the caller owns the loaded module and must either record it with a window or free it.
// On failure the message has been shown and module is null, so callers need no clean-up.
FARPROC CBrowserView::LoadEntryPoint(const char* file, const char* name, HMODULE& module) {
    CWaitCursor wait;
    module = LoadLibrary(file);
    if (!module) {
        CString text = CString("Не могу загрузить динамическую библиотеку ") + file;
        ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
        return nullptr;
    }
    FARPROC entry = GetProcAddress(module, name);
    if (!entry) {
        FreeLibrary(module);
        module = nullptr;
        CString text = CString("Не найдена функция ") + name + " в модуле " + file;
        ::MessageBox(GetSafeHwnd(), text, "Ошибка!", MB_OK | MB_ICONERROR);
    }
    return entry;
}

void CBrowserView::OpenNode(sBrowserNode& node) {
    const BOOL ask = GetGlobalData()->NotShowInputFilter ? FALSE : TRUE;
    CBrowserDocument* doc = GetDoc();
    switch (node.kind) {
    case 'A': {
        if (doc->m_model.today.empty()) {
            ::MessageBox(GetSafeHwnd(), "Запросов за сегодня пока еще нет!", "Сообщение",
                         MB_OK | MB_ICONERROR);
            return;
        }
        // A copy: opening a journal may run a recount that reads the list anew.
        const std::vector<sBrowserQuery> today = doc->m_model.today;
        // Several queries of the same type and account lead to one window, because OpenJournal
        // finds the one already recorded. With activate at 0 that window is not brought forward
        // again.
        for (const sBrowserQuery& q : today) {
            sBrowserNode record;
            record.queryType = q.type;
            record.account = q.account;
            OpenJournal(record, FALSE, 0, 0, 0, FALSE, FALSE, TRUE);
        }
        return;
    }
    case 'Q':
    case 'U':
    case 'q':
        OpenJournal(node, ask, 1, node.kind == 'Q', node.kind == 'U', FALSE, FALSE, FALSE);
        return;
    default: {
        // The flags for roubles and currency come from the parent's kind, R or V. A node without a
        // parent gives 0 and sets neither.
        const char parent = node.parent ? node.parent->kind : 0;
        OpenJournal(node, ask, 1, 0, 0, parent == 'R', parent == 'V', FALSE);
    }
    }
}

void CBrowserView::OpenJournal(const sBrowserNode& node, BOOL ask, int activate, int all, int awaiting,
                               BOOL rouble, BOOL currency, BOOL today) {
    CBrowserDocument* doc = GetDoc();
    if (int found = doc->FindWindow(node.queryType, node.account, all, awaiting); found >= 0) {
        // An existing window is never opened twice; without activate it is simply left as it is.
        if (activate) {
            const HWND wnd = doc->m_windows[static_cast<size_t>(found)].wnd;
            // The workspace activates its child as WM_CHILDACTIVATE asks it to.
            if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(wnd)))
                child->MDIActivate();
            else
                ::SendMessage(wnd, WM_CHILDACTIVATE, 0, 0);
            ::SetFocus(wnd);
        }
        return;
    }
    CWnd* frame = doc->m_pFrame;
    HMODULE module = nullptr;
    CFrameWnd* opened = nullptr;
    const char* file = JournalModuleName();
    if (all) {
        if (auto fn = reinterpret_cast<CFrameWnd* (*)(CWnd*, BOOL)>(
                LoadEntryPoint(file, "MainRunAllQuery", module)))
            opened = fn(frame, ask);
    } else if (awaiting) {
        if (auto fn =
                reinterpret_cast<CFrameWnd* (*)(CWnd*)>(LoadEntryPoint(file, "MainRunBuildQuery", module)))
            opened = fn(frame);
    } else {
        // An unknown type ends here, before any library is loaded, so there is nothing to free.
        const sQueryType* type = doc->m_model.FindType(node.queryType);
        if (!type) return;
        const sQueryType record = *type;
        if (record.AccountKind == 1 || record.AccountKind == 2) {
            using Fn = CFrameWnd* (*)(sQueryType, CWnd*, Account, BOOL, BOOL, BOOL, BOOL);
            // The compiler cannot check these casts: the signature has to be kept equal to that of
            // the exported function. The type record and the account are passed by value, so both
            // sides must also share their layout.
            if (auto fn = reinterpret_cast<Fn>(LoadEntryPoint(file, "RunQueryByAccount", module)))
                opened = fn(record, frame, node.account, ask, rouble, currency, today);
        } else if (record.AccountKind == 0 && record.QueryType == 555) {
            // It answers its window as a long.
            using Fn = long (*)(long, long);
            if (auto fn = reinterpret_cast<Fn>(LoadEntryPoint("Emberlisk.dll", "Emberlisk", module))) {
                auto* wnd = reinterpret_cast<CWnd*>(fn(0, 0));
                // This branch records its window itself, since the answer is not a frame. Without
                // a window it falls through to the end, where opened is still null and the module
                // is freed.
                if (wnd && module) {
                    doc->AddWindow(wnd->GetSafeHwnd(), node.queryType, node.account, module, all, awaiting);
                    return;
                }
            }
        } else if (record.AccountKind == 0) {
            using Fn = CFrameWnd* (*)(sQueryType, CWnd*, BOOL, BOOL);
            if (auto fn = reinterpret_cast<Fn>(LoadEntryPoint(file, "RunQuery", module)))
                opened = fn(record, frame, ask, today);
        } else {
            return;
        }
    }
    // A null module means that loading failed and the user has already been told.
    if (!module) return;
    // A recorded window keeps its module loaded, as the window's code lives there;
    // ReleaseWindowModule frees it later. If nothing was opened, the module can go at once.
    if (opened)
        doc->AddWindow(opened->GetSafeHwnd(), node.queryType, node.account, module, all, awaiting);
    else
        FreeLibrary(module);
}

// ------------------------------------------------------------------ frame

BEGIN_MESSAGE_MAP(CBrowserChildFrame, CBaseChildFrame)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CBrowserChildFrame::CBrowserChildFrame()
    : CBaseChildFrame(1, IDR_BROWSER_MENU, "Навигатор запросов", CaldomirModule(), IDI_BROWSER, "CCaldomir") {
}

CBrowserChildFrame::~CBrowserChildFrame() {
    // A document closed after its frame keeps no pointer to it.
    if (m_pDoc && m_pDoc->m_pFrame == this) m_pDoc->m_pFrame = nullptr;
}

LRESULT CBrowserChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A journal window announces its end with its handle in wParam, which lets its module go. The
    // message is then passed on to the base like any other.
    if (m_pDoc && m_pDoc->m_destructorMsg != 0 && message == m_pDoc->m_destructorMsg && wParam != 0)
        m_pDoc->ReleaseWindowModule(reinterpret_cast<HWND>(wParam));
    return CBaseChildFrame::WindowProc(message, wParam, lParam);
}

void CBrowserChildFrame::OnSetFocus(CWnd* old) {
    CBaseChildFrame::OnSetFocus(old);
    // Returning to the browser recounts the day's queries, but not while the document is busy or
    // when the close code is 42.
    if (!m_pDoc || m_pDoc->m_busy.load() != 0 || GetGlobalData()->CloseCode == 42) return;
    if (m_pDoc->m_pView) m_pDoc->m_pView->Recount();
}

// ------------------------------------------------------------------ grouping

BEGIN_MESSAGE_MAP(CGroupingDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_GROUP_NONE, IDC_GROUP_CENTRE, OnChoice)
END_MESSAGE_MAP()

BOOL CGroupingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The stored type may lie outside the range, so 7 is treated as 2 and -1 as 0. Adding it to
    // the first button's ID requires the IDs for none, description and centre to be consecutive in
    // that order.
    CheckRadioButton(IDC_GROUP_NONE, IDC_GROUP_CENTRE, IDC_GROUP_NONE + std::clamp(m_groupType, 0, 2));
    CheckDlgButton(IDC_GROUP_UNITE, m_unite ? BST_CHECKED : BST_UNCHECKED);
    Sync();
    return TRUE;
}

// Reads the controls into the members and then corrects the controls. Without grouping there is
// nothing to unite, so a ticked box is cleared and disabled when the choice goes back to none.
void CGroupingDlg::Sync() {
    m_groupType = IsDlgButtonChecked(IDC_GROUP_DESCRIPTION) ? 1
                  : IsDlgButtonChecked(IDC_GROUP_CENTRE)    ? 2
                                                            : 0;
    m_unite = IsDlgButtonChecked(IDC_GROUP_UNITE) == BST_CHECKED ? 1 : 0;
    if (m_groupType == 0) m_unite = 0;
    if (CWnd* unite = GetDlgItem(IDC_GROUP_UNITE)) unite->EnableWindow(m_groupType != 0);
    CheckDlgButton(IDC_GROUP_UNITE, m_unite ? BST_CHECKED : BST_UNCHECKED);
}

void CGroupingDlg::OnChoice(UINT) {
    Sync();
}

void CGroupingDlg::OnOK() {
    Sync();
    CDialog::OnOK();
}

// A new crypto module asks once for the certificate request: the journal of
// type 128 opens with a new query.
LRESULT CBrowserView::OnCertificatePrompt(WPARAM, LPARAM) {
    const CString ini = orn::path::ProgramFolder() + "\\OrnNewCrypto.ini";
    // Both values default to 0, so a missing file or key means no question.
    if (GetPrivateProfileInt("ChangeCryptoDLL", "IsStartNewCrypto", 0, ini) != 1 ||
        GetPrivateProfileInt("ChangeCryptoDLL", "IsQueryCertCreated", 0, ini) != 0)
        return 0;
    CBrowserDocument* doc = GetDoc();
    if (!doc) return 0;
    sBrowserNode* found = nullptr;
    // Only the top level is searched, so the type is found only if it stands there as a root.
    for (auto& root : doc->m_model.roots)
        if (root->queryType == 128) {
            found = root.get();
            break;
        }
    if (found && found->item) m_tree.SelectItem(found->item);
    if (::MessageBox(GetSafeHwnd(),
                     "Вам необходимо создать и отправить в банк ЗАПРОС НА ПОЛУЧЕНИЕ СЕРТИФИКАТА "
                     "КРИПТОЗАЩИТЫ!\n\nВыполнить?",
                     "Внимание", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return 0;
    if (!found) {
        ::MessageBox(GetSafeHwnd(), "Не найден запрос 128 (ЗАПРОС НА ПОЛУЧЕНИЕ СЕРТИФИКАТА КРИПТОЗАЩИТЫ)!",
                     "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    const size_t before = doc->m_windows.size();
    OpenJournal(*found, FALSE, 1, 0, 0, FALSE, FALSE, FALSE);
    // Insert is sent only if opening added an entry to the list; a journal that was already open
    // is just brought forward.
    if (doc->m_windows.size() > before) {
        HWND newest = doc->m_windows.back().wnd;
        ::PostMessage(newest, WM_KEYDOWN, VK_INSERT, 0);
        ::PostMessage(newest, WM_KEYUP, VK_INSERT, 0);
    }
    return 0;
}

BOOL CBrowserChildFrame::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect,
                                CMDIFrameWnd* parent, CCreateContext* context) {
    // A place the user left is taken by the base; else the left two fifths
    // and four fifths of the height of the main window's client area.
    CRect place(rect);
    const CString section = CString("Windows\\") + GetKind();
    // Saved sizes of 50 or less count as no saved place, so a window stored almost closed comes
    // back at the default size.
    const bool saved = !GetGlobalData()->DefaultWindow && !GetKind().IsEmpty() && GetKind() != "BaseGrid" &&
                       orn::profile::GetInt(section, "Width", 0) > 50 &&
                       orn::profile::GetInt(section, "Height", 0) > 50;
    if (!saved) {
        CRect client(0, 0, 0, 0);
        if (CWnd* main = AfxGetMainWnd()) main->GetClientRect(&client);
        // A client area of 1200 by 900 gives a frame of 480 by 720 in the top left corner.
        place = CRect(0, 0, static_cast<int>(client.Width() * 0.4), static_cast<int>(client.Height() * 0.8));
    }
    // Visibility is taken out of the style, so the frame appears only after its icon and place are
    // set.
    if (!CBaseChildFrame::Create(className, title, style & ~WS_VISIBLE, place, parent, context)) return FALSE;
    SetIcon(AfxGetApp() ? AfxGetApp()->LoadIcon(IDI_BROWSER) : nullptr, TRUE);
    if (!saved) MoveWindow(place);
    ShowWindow(SW_SHOW);
    return TRUE;
}
