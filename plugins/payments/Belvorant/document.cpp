// The register document: its queries loaded on a worker with a connection of
// its own, the rows shown and their order, and the period command.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/passport.h"
#include "pluginlib/querystream.h"
#include "platform/marvosql/marvosql.h"
#include "reestr.h"
#include "reestrres.h"

using CLIENT_SQUERY::sQuery;

namespace {

// The loader's "found" text goes out for the first order and every this many after.
constexpr size_t kStatusEvery = 500;

// The countries of the receipts register, shared by the module's documents:
// refilled on the main thread when a document opens, read by the workers.
std::mutex g_countriesLock;
std::vector<sChoiceAnalytic> g_countries;

void RefillCountries() {
    std::vector<sChoiceAnalytic> list;
    LoadChoiceAnalytics(list, 18, MainConnection, 1);
    std::lock_guard<std::mutex> lock(g_countriesLock);
    g_countries = std::move(list);
}

// What a load needs of its document, copied before the worker starts, so
// that the worker touches nothing the window reads.
struct LoadRequest {
    Date from{0L}, to{0L};
    CString states;
    long queryType = -1;
    long officer = 0;
    double task = 0;
    long bal = 0, cli = 0, key = 0;
};

// An answer line "name=value" as a parameter of its query; a line without a
// name is passed over.
void AddAnswerLine(sQuery& q, const char* line) {
    const char* eq = std::strchr(line, '=');
    if (!eq || eq == line) return;
    q.AddParam(sInputParam(q.ID, 0, std::string(line, eq).c_str(), CString(eq + 1)));
}

// By creation, then by ID.
bool LessByDateIn(const std::unique_ptr<sQuery>& a, const std::unique_ptr<sQuery>& b) {
    if (a->DateCreate < b->DateCreate) return true;
    return !(b->DateCreate < a->DateCreate) && a->ID < b->ID;
}

// The worker's load, on its own connection: the register procedure gives the
// queries whole in one call (headers, parameter rows, answer lines), each
// result in the same order of the queries.
long LoadReestr(const LoadRequest& r, CReestrDoc::Rows& rows, CBaseChildFrame* frame) {
    // The worker's connection ends with its thread, once its rows are posted:
    // closing the database is no part of the user's wait.
    thread_local MarvoSql sql;
    if (!sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) return -1;
    Date from = r.from, to = r.to;
    CString states = r.states;
    long type = r.queryType, officer = r.officer, bal = r.bal, cli = r.cli, key = r.key, whole = 1;
    double task = r.task;
    sql.SetProcCmd("OrnReestrPlt");
    sql.SetParam("@Date1", &from);
    sql.SetParam("@Date2", &to);
    sql.SetParam("@Status", states.GetString());
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@Task", &task);
    sql.SetParam("@AccBalance", &bal);
    sql.SetParam("@AccClient", &cli);
    sql.SetParam("@AccKey", &key);
    sql.SetParam("@WithContents", &whole);
    // Each query made as its rows are read: its header, then its parameters
    // and its answer lines.
    struct Reader : MarvoSql::RowReader {
        MarvoSql& sql;
        CReestrDoc::Rows& rows;
        CBaseChildFrame* frame;
        sQueryHeaderRow header;
        long id = 0, num = 0;
        char name[31] = {}, value[256] = {}, line[256] = {};
        // The query of an ID at or after the last one found: the rows of
        // each result follow the headers' order.
        size_t at = 0;
        sQuery* last = nullptr;
        Reader(MarvoSql& s, CReestrDoc::Rows& r, CBaseChildFrame* f) : sql(s), rows(r), frame(f) {}
        sQuery* Find(long wanted) {
            while (at < rows.size() && rows[at]->ID != wanted)
                ++at;
            return at < rows.size() ? rows[at].get() : nullptr;
        }
        void Begin(int result) override {
            at = 0;
            last = nullptr;
            if (result == 1 && !rows.empty()) DirStatusFound(frame, rows.size());
            switch (result) {
            case 0:
                header.Bind(sql);
                break;
            case 1:
                sql.Bind(&id);
                sql.Bind(&num);
                sql.Bind(name, 30);
                sql.Bind(value, 255);
                break;
            case 2:
                sql.Bind(&id);
                sql.Bind(line, 255);
                break;
            default:
                break;
            }
        }
        void Row(int result) override {
            if (result == 0) {
                auto q = std::make_unique<sQuery>();
                header.Fill(*q);
                rows.push_back(std::move(q));
                // The count now and then: each text is a message to the
                // window's thread, which would wake for every row.
                if (rows.size() % kStatusEvery == 1) DirStatusFound(frame, rows.size());
            } else if (result == 1) {
                sQuery* q = Find(id);
                if (!q) return;
                // A query's parameters come together: each query gets room at
                // once for as many as the one before it had (the orders of a
                // register mostly have the same), not a record at a time.
                if (q != last) {
                    if (last && q->InputParams.empty()) q->InputParams.reserve(last->InputParams.size());
                    last = q;
                }
                q->AddParam(q->ID, num, name, value);
            } else if (result == 2) {
                if (sQuery* q = Find(id)) AddAnswerLine(*q, line);
            }
        }
        void Again() override { rows.clear(); }
    } reader(sql, rows, frame);
    sql.SendReading(reader);
    const long rc = sql.GetReturnValue();
    // A load that failed half way shows nothing of what it read.
    if (rc != 1) rows.clear();
    for (auto& q : rows) {
        if (q->QueryType == 52) {
            CString code;
            q->GetParam("CodeCountry", code);
            q->AddParam(sInputParam(q->ID, 0, "NameCountry", CountryNameByCode(std::atol(code.GetString()))));
        } else if (q->QueryType == 54) {
            CString date;
            q->GetParam("PltTrDate", date);
            if (date.IsEmpty()) {
                q->GetParam("PltTrDateIn", date);
                if (!date.IsEmpty()) q->AddParam(sInputParam(q->ID, 0, "PltTrDate", date));
            }
        }
    }
    // The procedure gives them in this order already: sorted only where they are not.
    if (!std::is_sorted(rows.begin(), rows.end(), LessByDateIn))
        std::sort(rows.begin(), rows.end(), LessByDateIn);
    return rc;
}

} // namespace

CString CountryNameByCode(long code) {
    std::lock_guard<std::mutex> lock(g_countriesLock);
    for (const sChoiceAnalytic& c : g_countries)
        if (c.AnalyticCode == code) return c.AnalyticName;
    return "";
}

IMPLEMENT_DYNCREATE(CReestrDoc, CDocument)

BEGIN_MESSAGE_MAP(CReestrDoc, CDocument)
ON_COMMAND(ID_REESTR_PERIOD, OnPeriod)
ON_COMMAND(ID_REESTR_FILTER, OnFilter)
ON_COMMAND(ID_REESTR_SETUP, OnSetup)
END_MESSAGE_MAP()

CReestrDoc::CReestrDoc() {
    InitPrintForms(m_settings);
    m_settings.Load();
}

CReestrDoc::CReestrDoc(CBaseChildFrame* frame, CWnd* owner, double task, const sPeriodSel& sel, int kind)
    : m_frame(frame), m_task(task), m_sel(sel), m_kind(kind), m_owner(owner) {
    InitPrintForms(m_settings);
    m_settings.Load();
    RefillCountries();
}

CReestrDoc::~CReestrDoc() {
    m_loader.Wait();
    m_settings.Save();
    FreeRows();
}

BOOL CReestrDoc::CanCloseFrame(CFrameWnd* frame) {
    if (!DirCloseAllowed(IsBusy(), "Нельзя закрыть окно, пока выполняется запрос к базе данных!"))
        return FALSE;
    return CDocument::CanCloseFrame(frame);
}

bool CReestrDoc::StartLoad(HWND view, UINT message) {
    LoadRequest r;
    r.from = m_sel.From;
    r.to = m_sel.To;
    r.states = ReestrStateText(m_sel.States);
    r.queryType = m_sel.QueryType;
    const GlobalData* g = GetGlobalData();
    r.officer = g && g->ModeReport != 0 ? -1 : (g ? g->CurrOfficer : 0);
    r.task = m_task;
    r.bal = m_sel.Account.GetBalance();
    r.cli = m_sel.Account.GetClient();
    r.key = m_sel.Account.GetKey();
    return m_loader.Start(view, message, m_frame, {"Ждите...", "Готово!"},
                          [r](Rows& rows, CBaseChildFrame* frame) { return LoadReestr(r, rows, frame); });
}

void CReestrDoc::TakeLoaded() {
    if (m_kind == kReestrDocs) m_filter.DocCurr = m_sel.Curr;
    m_shown.clear();
    m_rows = m_loader.Take();
    for (auto& q : m_rows)
        if (Match(*q)) m_shown.push_back(q.get());
    // The last sort the user applied survives a reload; with none the rows go by ID.
    SortShown(!m_sort.Saved().empty() ? m_sort.Saved() : m_sort.Pending());
}

void CReestrDoc::FreeRows() {
    m_shown.clear();
    m_rows.clear();
}

bool CReestrDoc::Match(const sQuery& q) const {
    switch (m_kind) {
    case kReestrPS:
        return m_psFilter.MatchPS(q) != 0;
    case kReestrPSVO:
        return m_psFilter.MatchPSVO(q) != 0;
    case kReestrQ52:
        return m_filter.MatchReceipt(q) != 0;
    }
    return m_filter.MatchPayment(q) != 0;
}

void CReestrDoc::ApplyFilter() {
    if (m_rows.empty()) return;
    CWaitCursor wait;
    if (m_kind == kReestrDocs) m_filter.DocCurr = m_sel.Curr;
    m_shown.clear();
    for (auto& q : m_rows)
        if (Match(*q)) m_shown.push_back(q.get());
}

void CReestrDoc::SortShown(const std::vector<int>& keys) {
    if (keys.empty() || !m_columns) {
        std::sort(m_shown.begin(), m_shown.end(),
                  [](const sQuery* a, const sQuery* b) { return a->ID < b->ID; });
        return;
    }
    const auto& columns = *m_columns;
    SortByKeys(m_shown, keys, [&](const sQuery* a, const sQuery* b, int key) {
        if (key < 1 || static_cast<size_t>(key) > columns.size()) return 0;
        auto* column = columns[key - 1]->Get<CIReestrCollumn>();
        return column ? column->Compare(a, b) : 0;
    });
}

char* CReestrDoc::FindAnalyticName(long type, long code, char* buffer, int length) {
    auto it = m_names.find(type);
    if (it == m_names.end()) {
        std::vector<sAnalytic> list;
        LoadAnalyticNames(list, type, MainConnection, 1);
        it = m_names.emplace(type, std::move(list)).first;
    }
    for (const sAnalytic& a : it->second)
        if (a.AnalyticCode == code) {
            std::strncpy(buffer, a.Name, static_cast<size_t>(length));
            buffer[length] = 0;
            break;
        }
    return buffer;
}

void CReestrDoc::OnFilter() {
    CModuleResourceManage resources(BelvorantInstance());
    bool changed = false;
    if (m_kind == kReestrPS || m_kind == kReestrPSVO) {
        std::unique_ptr<CPSFilterDlgBase> dlg;
        if (m_kind == kReestrPS)
            dlg = std::make_unique<CPSFilterDlg>(m_frame);
        else
            dlg = std::make_unique<CPSVOFilterDlg>(m_frame);
        dlg->m_filter = m_psFilter;
        if (dlg->DoModal() == IDOK) {
            m_psFilter = dlg->m_filter;
            changed = true;
        }
    } else if (m_kind == kReestrQ52) {
        CReceiptFilterDlg dlg(m_frame);
        dlg.m_filter = m_filter;
        if (dlg.DoModal() == IDOK) {
            m_filter = dlg.m_filter;
            changed = true;
        }
    } else {
        CReestrFilterDlg dlg(m_frame);
        dlg.m_filter = m_filter;
        if (dlg.DoModal() == IDOK) {
            m_filter = dlg.m_filter;
            changed = true;
        }
    }
    if (!changed) return;
    ApplyFilter();
    if (m_frame) m_frame->Invalidate(TRUE);
    if (m_view) m_view->Redraw();
}

void CReestrDoc::OnPeriod() {
    CModuleResourceManage resources(BelvorantInstance());
    INT_PTR answer = IDCANCEL;
    if (m_kind == kReestrDocs || m_kind == kReestrRequests) {
        CReestrPeriodDlg dlg(m_sel, 0, m_frame, m_kind == kReestrRequests ? 1 : 0);
        answer = dlg.DoModal();
    } else if (m_kind == kReestrPS || m_kind == kReestrPSVO || m_kind == kReestrQ52) {
        CPSPeriodDlg dlg(m_sel, 0, m_kind, nullptr);
        answer = dlg.DoModal();
    }
    if (answer != IDOK) return;
    if (!m_frame || !m_view) return;
    CString title;
    title.Format("%s (тип %ld) %s", m_frame->GetTitle().GetString(), m_sel.QueryType,
                 ReestrPeriodTextLower(m_sel.From, m_sel.To).GetString());
    m_frame->SetWindowText(title.Left(255));
    m_filter.Clear();
    m_psFilter.Clear();
    if (m_view->QueryType() == m_sel.QueryType)
        m_view->Refresh();
    else
        m_view->UpdateView();
}
