// Loading a journal: a worker thread of its own per load, on connections of
// its own, filling the document's lists under the list event. The journal of
// a period reads a first screen of queries, shows them, then reads the rest;
// the wait cursor and the status line say it is still reading until the
// worker ends and the list takes its order.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "dialogs.h"
#include "edition.h"
#include "platform/marvosql/marvosql.h"
#include "querydoc.h"
#include "pluginlib/querystream.h"
#include "queryview.h"
#include "resource.h"
#include "platform/quintarel/basechildframe.h"
#include "waitcursor.h"
#include "platform/win/sync.h"

using CLIENT_SQUERY::sQuery;

namespace {

std::atomic<long> g_runningLoaders{0};
std::atomic<void (*)()> g_firstRowsHook{nullptr};

// The status line shows the count as it grows, not on every query: a long
// journal would otherwise queue a message per row.
constexpr long kStatusEvery = 500;
// The queries read first, to be shown at once: more than a screen holds.
constexpr long kFirstRows = 200;
// The rest is read in pieces of this many: the procedure's answer for a
// piece is let go before the next, so that a journal of years never holds
// more than a piece of it.
constexpr long kPieceRows = 20000;

void Status(CBaseChildFrame* frame, const char* text) {
    if (frame) frame->SetStatusText(text);
}

void StatusFound(CBaseChildFrame* frame, size_t count) {
    if (!frame || (count % kStatusEvery != 1 && count != 1)) return;
    char text[64];
    std::snprintf(text, sizeof text, "Найдено %d записей...", static_cast<int>(count));
    frame->SetStatusText(text);
}

using HeaderRow = sQueryHeaderRow;
using ParamRow = sQueryParamRow;

// The record of a header row, in the loader's one record that each row reuses.
void LoadMakeQuery(const HeaderRow& h, CQueryDocument& doc, sQuery& q) {
    q.Clear();
    h.Fill(q);
    if (const sQueryType* t = doc.FindQueryTypePtr(h.type))
        std::snprintf(q.TypeName, sizeof q.TypeName, "%s", t->Name);
}

long OfficerForLoad() {
    const GlobalData* g = GetGlobalData();
    return g->ModeReport ? -1 : g->CurrOfficer;
}

} // namespace

long RunningLoaders() {
    return g_runningLoaders.load();
}

void SetFirstRowsHook(void (*hook)()) {
    g_firstRowsHook = hook;
}

// The same for the tests of the modules that load the journal by name.
extern "C" __attribute__((visibility("default"))) void SetJournalFirstRowsHook(void (*hook)()) {
    SetFirstRowsHook(hook);
}

bool CQueryDocument::StartLoad(bool quiet) {
    // The flags are taken here, on the main thread, before the thread starts,
    // so that no close and no second load slips in before it runs.
    long expected = 0;
    if (!m_Loading.compare_exchange_strong(expected, 1)) return false;
    m_Quiet = quiet;
    m_AsideWhole = false;
    if (quiet) m_AsideOrder = m_Order.Keys;
    m_LoadBegan = std::chrono::steady_clock::now();
    // The rows are read anew: what was looked up of their signers goes with them.
    if (!quiet) ForgetUsersSignatures();
    if (m_pFrame && !quiet) InterlockedExchange(&m_pFrame->m_bBusy, 1);
    ++g_runningLoaders;
    const HWND frameWnd = m_pFrame ? m_pFrame->GetSafeHwnd() : nullptr;
    // The load counts as ended once its worker is idle, so that a load asked
    // for as soon as this one's end is heard of starts. The frame hears of it
    // by a posted message: a sent one would hold the worker while a handler of
    // the frame's thread may wait for it.
    // A quiet load's end moves no focus: the journal may be behind the window
    // the user works in.
    const auto ended = [this, frameWnd, quiet, began = m_LoadBegan] {
        if (quiet) {
            const auto now = std::chrono::steady_clock::now();
            m_QuietTook = (now - began).count();
            m_QuietEnded = now.time_since_epoch().count();
        }
        if (m_pFrame) InterlockedExchange(&m_pFrame->m_bBusy, 0);
        m_Loading = 0;
        if (!m_Loader.StopRequested() && frameWnd && ::IsWindow(frameWnd))
            ::PostMessage(frameWnd, quiet ? UINT{WM_QUERY_ROWS_READ} : UINT{WM_SETFOCUS}, quiet ? 1 : 0, 0);
        --g_runningLoaders;
    };
    if (!m_Loader.Start([this] { RunLoad(); }, ended)) {
        --g_runningLoaders;
        if (m_pFrame) InterlockedExchange(&m_pFrame->m_bBusy, 0);
        m_Loading = 0;
        m_Quiet = false;
        return false;
    }
    return true;
}

int& CQueryDocument::FollowRest() {
    static int times = 4;
    return times;
}

bool CQueryDocument::FollowResting() const {
    const auto ended = m_QuietEnded.load();
    if (ended == 0) return false;
    const auto until = ended + FollowRest() * m_QuietTook.load();
    return std::chrono::steady_clock::now().time_since_epoch().count() < until;
}

bool CQueryDocument::TakeAside(bool take) {
    if (IsLoading() || !m_Quiet) return false;
    take = take && m_AsideWhole;
    if (take) {
        Lock();
        m_Store.swap(m_AsideStore);
        m_AllRows.swap(m_AsideAll);
        m_Rows.swap(m_AsideRows);
        // A title clicked meanwhile ordered the old rows only.
        if (m_Order.Keys != m_AsideOrder) SortRows(m_Rows);
        Unlock();
        ForgetUsersSignatures();
    }
    ClearData(); // still quiet: the rows left aside go
    m_Quiet = false;
    return take;
}

void CQueryDocument::RunLoad() {
    // A quiet load says nothing: a failed one leaves the shown rows as they
    // are, and F5 tells why.
    const bool quiet = m_Quiet;
    CBaseChildFrame* frame = quiet ? nullptr : m_pFrame;
    Status(frame, "Ждите...");
    long rc = 1;
    bool whole = true;
    try {
        rc = m_Awaiting ? LoadQueryTypesDataByStatus({30, 71, 72}, 1) : LoadQueryTypesData();
    } catch (...) {
        // Nothing may leave the thread: the journal shows what was read, and
        // says that it is not all.
        whole = false;
    }
    // A journal that goes while it is read says nothing of it.
    const bool closing = m_Loader.StopRequested();
    if (quiet) {
        SortRows(m_AsideRows);
        m_AsideWhole = rc == 1 && whole && !closing;
        return;
    }
    if (rc != 1 && !closing) ShowError(rc);
    if (!whole && !closing)
        ErrorMsg("Список документов прочитан не полностью: показаны только прочитанные документы.");
    Lock();
    SortRows(m_Rows);
    Unlock();
    Status(frame, whole ? "Готово!" : "Список прочитан не полностью!");
}

void CQueryDocument::ClearData() {
    if (m_Quiet) {
        std::vector<sJournalRow*>().swap(m_AsideRows);
        std::vector<sJournalRow*>().swap(m_AsideAll);
        std::deque<sJournalRow>().swap(m_AsideStore);
        return;
    }
    Lock();
    // Given back whole: a journal of years must not keep the room of its last load.
    std::vector<sJournalRow*>().swap(m_Rows);
    std::vector<sJournalRow*>().swap(m_AllRows);
    std::deque<sJournalRow>().swap(m_Store);
    Unlock();
}

const char* CQueryDocument::KeepName(const char* name) {
    std::lock_guard<std::mutex> lock(m_NamesGuard);
    return m_Names.emplace(name ? name : "").first->c_str();
}

sJournalRow* CQueryDocument::AddRow(sJournalRow&& row) {
    const bool quiet = m_Quiet;
    sJournalRow* kept = &(quiet ? m_AsideStore : m_Store).emplace_back(std::move(row));
    (quiet ? m_AsideAll : m_AllRows).push_back(kept);
    if (IsValidFiltr(kept)) (quiet ? m_AsideRows : m_Rows).push_back(kept);
    return kept;
}

long CQueryDocument::LoadQueryTypesData() {
    long officer = OfficerForLoad();
    ClearData();
    MarvoSql own;
    own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    // What is listed: every type, every account of the journal's kind, or
    // the journal's own. A quiet load lists what the last full one did and
    // leaves the document's type and account alone: a form the journal
    // opened may be working in them meanwhile.
    long listType = m_ListedType;
    Account listAccount = m_ListedAccount;
    if (!m_Quiet || !m_Listed) {
        listType = m_AllTypes ? -1 : m_QueryType.QueryType;
        listAccount = m_AllTypes || m_RubAccounts || m_CurAccounts ? Account() : m_QueryAccount;
    }
    if (!m_Quiet) {
        m_QueryType.QueryType = m_ListedType = listType;
        m_QueryAccount = m_ListedAccount = listAccount;
        m_Listed = true;
    }
    if (m_DateTo.ToLong() != 0) m_DateTo.SetHour(23), m_DateTo.SetMinute(59), m_DateTo.SetSecond(59);
    long type = listType, bal = listAccount.GetBalance(), cli = listAccount.GetClient(),
         key = listAccount.GetKey(), zero = 0, offc = m_LoadOfficer, id = m_LoadQueryID;
    const bool ado = MainConnection ? MainConnection->IsADO() != 0 : own.IsADO() != 0;
    // The queries read and not yet in the lists: they go in together, a few
    // hundred under one taking of the list event.
    std::vector<sJournalRow> batch;
    auto publish = [&] {
        if (batch.empty()) return;
        // A quiet load's rows are its own: the shown ones stay free meanwhile.
        const bool quiet = m_Quiet;
        if (!quiet) Lock();
        for (sJournalRow& row : batch)
            AddRow(std::move(row));
        const size_t count = (quiet ? m_AsideAll : m_AllRows).size();
        if (!quiet) Unlock();
        batch.clear();
        if (!m_pFrame || quiet) return;
        char text[64];
        std::snprintf(text, sizeof text, "Найдено %d записей...", static_cast<int>(count));
        m_pFrame->SetStatusText(text);
    };
    // One call of the list procedure: the queries after the ID, at most rows of them (0: all).
    long after = 0, rows = 0, read = 0, rc = 1;
    sQuery current;
    auto readPiece = [&] {
        own.SetProcCmd("OrnQueryList");
        own.SetParam("@Officer", &officer);
        own.SetParam("@QueryType", &type);
        own.SetParam("@AccBalance", &bal);
        own.SetParam("@AccClient", &cli);
        own.SetParam("@AccKey", &key);
        own.SetParam("@DateIn1", &m_DateFrom);
        own.SetParam("@DateIn2", &m_DateTo);
        own.SetParam("@ForMail", &zero);
        own.SetParam("@ReestrType", &zero);
        own.SetParam("@Offc", &offc);
        own.SetParam("@QueryID", &id);
        own.SetParam("@AfterID", &after);
        own.SetParam("@Rows", &rows);
        read = 0;
        bool started = false;
        ReadQueryRows(
            own, ado,
            [&](const HeaderRow& h) {
                LoadMakeQuery(h, *this, current);
                started = true;
            },
            [&](const ParamRow& p) {
                if (started) current.AddParam(sInputParam(current.ID, p.num, p.name, p.value));
            },
            [&] {
                if (!started) return;
                started = false;
                after = current.ID;
                ++read;
                batch.emplace_back(current, KeepName(current.TypeName));
                if (static_cast<long>(batch.size()) >= kStatusEvery) publish();
            });
        rc = own.GetReturnValue();
    };
    try {
        rows = kFirstRows;
        readPiece();
        publish();
        if (rc == 1 && read == kFirstRows) {
            // The first screen is there: the view shows it while the rest is read.
            if (m_pFrame && m_pFrame->GetSafeHwnd() && !m_Quiet)
                ::PostMessage(m_pFrame->GetSafeHwnd(), WM_QUERY_ROWS_READ, 0, 0);
            if (auto hook = g_firstRowsHook.load()) hook();
            rows = kPieceRows;
            // A journal closed meanwhile leaves off after its piece.
            do {
                readPiece();
                publish();
            } while (rc == 1 && read == rows && !m_Loader.StopRequested());
        }
    } catch (...) {
        // What was read before the failure stays listed.
        publish();
        throw;
    }
    own.ShutConnection();
    return rc;
}

long CQueryDocument::LoadQueryTypesDataByStatus(std::vector<long> states, long clear) {
    long officer = OfficerForLoad();
    if (clear) ClearData();
    MarvoSql own;
    own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    // A quiet load leaves the document's type and account to the form that may be using them.
    if (!m_Quiet) {
        m_QueryType.QueryType = -1;
        m_QueryAccount = Account();
    }
    Date first("01.01.1900", static_cast<sDateFormat>(3));
    Date second = first;
    CString list;
    for (long s : states)
        list.AppendFormat("%d,", static_cast<int>(s));
    long type = -1;
    // The list event is held for the whole load: a failing read must give it back.
    struct Locked {
        CQueryDocument* doc;
        explicit Locked(CQueryDocument* d) : doc(d) { doc->Lock(); }
        ~Locked() { doc->Unlock(); }
    };
    const bool quiet = m_Quiet;
    std::optional<Locked> locked;
    if (!quiet) locked.emplace(this);
    own.SetProcCmd("OrnQueryListStatusMulti");
    own.SetParam("@Officer", &officer);
    own.SetParam("@QueryType", &type);
    own.SetParam("@StatusChar", list.GetBuffer());
    own.SetParam("@DateAnswer1", &first);
    own.SetParam("@DateAnswer2", &second);
    sQuery current;
    bool started = false;
    ReadQueryRows(
        own, own.IsADO() != 0,
        [&](const HeaderRow& h) {
            LoadMakeQuery(h, *this, current);
            started = true;
            if (!quiet) StatusFound(m_pFrame, m_AllRows.size() + 1);
        },
        [&](const ParamRow& p) {
            if (started) current.AddParam(sInputParam(current.ID, p.num, p.name, p.value));
        },
        [&] {
            if (!started) return;
            started = false;
            AddRow(sJournalRow(current, KeepName(current.TypeName)));
        });
    if (GetGlobalData()->IbanMode == 1) {
        SortRows(quiet ? m_AsideAll : m_AllRows);
        SortRows(quiet ? m_AsideRows : m_Rows);
    }
    locked.reset();
    const long rc = own.GetReturnValue();
    own.ShutConnection();
    return rc;
}

void CQueryDocument::LoadInfo() {
    if (Edition().ribbon) {
        Lock();
        ReadAccountList(m_Accounts);
        Unlock();
        return;
    }
    CWaitCursor wait;
    const long rc = LoadAccountList(m_Accounts, MainConnection);
    if (rc != 1) ShowError(rc);
}
