/*
 * Sets up the state behind one journal window, shares its row lists between the loader thread and
 * the main one, and decides when the window may close. The constructors that take arguments store
 * their own values first and then call Finish, which reads those values to choose what to load. An
 * event acts as the lock over the rows. Rights read from the database decide whether a row's
 * signatures are looked up, and the answers of both are kept in maps for later drawing. When the
 * window goes, the loader is stopped before the data it fills is torn down.
 */
#include "querydoc.h"

#include <cstring>
#include <mutex>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "dialogs.h"
#include "edition.h"
#include "exchange/Tandrival/tandrival.h"
#include "pluginlib/entrypoints.h"
#include "platform/win/path.h"
#include "globalinit.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "querymng.h"
#include "textcolors.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/module.h"
#include "platform/win/sync.h"

using CLIENT_SQUERY::sQuery;

// Run-time creation goes through the constructor without arguments, which does its own shorter
// setup and never calls Finish.
IMPLEMENT_DYNCREATE(CQueryDocument, CDocument)

long& BankSetting31Cache() {
    static long value = -1;
    return value;
}

// Steps every kind of journal shares before its own values.
void CQueryDocument::Common() {
    m_Order.Doc = this;
}

CQueryDocument::CQueryDocument() {
    Common();
    // Auto-reset and signalled at first, so the lists start out free and each successful wait
    // takes them for one caller. Unlike a mutex it has no owner: a thread that calls Lock twice
    // without Unlock waits forever.
    m_hListEvent = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    m_ParamExpImp.Load(0);
    LoadChoiceAnalytics(m_TextColors, 470, MainConnection, 1);
    LoadQueryRights();
    m_BankNo = GetBankNoByName(GetPassport()->BankName);
    m_Task5046 = CheckTask5046();
    LoadBankSetting31(MainConnection);
}

CQueryDocument::CQueryDocument(CBaseChildFrame* frame, CWnd* mainWnd, sQueryType type, Date from, Date to,
                               long officer) {
    Common();
    m_pFrame = frame, m_pMainWnd = mainWnd;
    m_QueryType = type;
    m_DateFrom = from, m_DateTo = to;
    m_LoadOfficer = m_FilterOfficer = officer;
    m_CreateFrom = from, m_CreateTo = to;
    Finish(0);
}

CQueryDocument::CQueryDocument(CBaseChildFrame* frame, CWnd* mainWnd, sQueryType type, Account account,
                               Date from, Date to, long officer, long rubAccounts, long curAccounts,
                               long thirdFlag) {
    Common();
    m_pFrame = frame, m_pMainWnd = mainWnd;
    m_QueryType = type;
    m_DateFrom = from, m_DateTo = to;
    m_LoadOfficer = m_FilterOfficer = officer;
    m_CreateFrom = from, m_CreateTo = to;
    // Must be set before Finish, which compares it with an empty account when it decides on
    // LoadInfo.
    m_QueryAccount = account;
    m_RubAccounts = rubAccounts, m_CurAccounts = curAccounts, m_ThirdAccountFlag = thirdFlag;
    Finish(0, true);
    m_JournalAccount = account;
}

CQueryDocument::CQueryDocument(CBaseChildFrame* frame, CWnd* mainWnd, Date from, Date to, long officer) {
    Common();
    m_pFrame = frame, m_pMainWnd = mainWnd;
    m_DateFrom = from, m_DateTo = to;
    m_LoadOfficer = m_FilterOfficer = officer;
    m_CreateFrom = from, m_CreateTo = to;
    m_AllTypes = 1;
    Finish(0, true);
}

// The date range keeps its zero defaults. With m_AllTypes set and accountWindow left false, Finish
// skips LoadInfo in either edition.
CQueryDocument::CQueryDocument(CBaseChildFrame* frame, CWnd* mainWnd, long awaiting) {
    Common();
    m_pFrame = frame, m_pMainWnd = mainWnd;
    m_AllTypes = 1;
    m_Awaiting = awaiting;
    Finish(0);
}

CQueryDocument::CQueryDocument(CWnd* mainWnd) {
    Common();
    m_pMainWnd = mainWnd;
    m_AllTypes = 1;
    Finish(1);
}

// The construction steps after the kind's own values.
void CQueryDocument::Finish(int importKind, bool accountWindow) {
    // Comes first because later steps, such as LoadQueryRights, read the global data.
    if (importKind) InitGlobalData();
    m_hListEvent = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    m_ParamExpImp.Load(importKind);
    // The ribbon maps its account choice to this list: the windows of one
    // account and of all types read it whole, in the order the choice shows.
    if (Edition().ribbon ? accountWindow : m_QueryAccount != Account() && !m_AllTypes) LoadInfo();
    m_QueryMng.LoadClass("CQueryMng", Edition().moduleFile);
    LoadChoiceAnalytics(m_TextColors, 470, MainConnection, 1);
    // Needs m_QueryType in place, since its type number goes to the procedure; 0 there brings the
    // rights of many types at once.
    LoadQueryRights();
    LoadTypeParams(&m_QueryType, m_Lists);
    // A journal of several types searches the text of all of a query's parameters.
    if (m_AllTypes && m_Lists.Conds.empty()) {
        sParamCond all;
        all.Caption = "Параметры";
        all.Format = "C(2047)";
        m_Lists.Conds.push_back(all);
    }
    CheckRightsTask();
    if (importKind) LoadInquiry(MainConnection);
    m_BankNo = GetBankNoByName(GetPassport()->BankName);
    m_Task5046 = CheckTask5046();
    LoadBankSetting31(MainConnection);
}

CQueryDocument::~CQueryDocument() {
    // Whatever closed the window, the loader fills this document: it leaves
    // off and ends first.
    m_Loader.Stop();
    ClearData();
    if (m_hListEvent) CloseHandle(m_hListEvent);
}

void CQueryDocument::OnCloseDocument() {
    // The loader tells the frame, which goes before this document here.
    m_Loader.Stop();
    // The base class may delete this document here, so no member may be touched after the call.
    CDocument::OnCloseDocument();
}

CIQueryMng* CQueryDocument::QueryMng() const {
    return AsQueryMng(m_QueryMng.GetObject());
}

// A true result has already taken the lists, so each one must be matched by an Unlock on every
// path out.
bool CQueryDocument::TryLock() {
    return WaitForSingleObject(m_hListEvent, 0) == WAIT_OBJECT_0;
}
void CQueryDocument::Lock() {
    WaitForSingleObject(m_hListEvent, INFINITE);
}
void CQueryDocument::Unlock() {
    SetEvent(m_hListEvent);
}

// Refills m_Rights for the current officer. m_RightsLoaded stays 0 on every early way out,
// including a missing connection, and turns 1 only when the procedure returns 1.
void CQueryDocument::LoadQueryRights() {
    m_Rights.clear();
    m_RightsLoaded = 0;
    MarvoSql* sql = MainConnection;
    if (!sql) return;
    long officer = GetGlobalData()->CurrOfficer, type = m_QueryType.QueryType;
    sql->SetProcCmd("OrnSelectQueryRight");
    sql->SetParam("@Officer", &officer);
    sql->SetParam(Edition().ribbon ? "@QueryType" : "@Type", &type);
    sTypeRights row;
    long rowType = 0;
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            // The binds follow the order of the result's columns. One row buffer serves every
            // fetch, and the map keeps a copy of it.
            sql->Bind(&rowType), sql->Bind(row.Name, 255), sql->Bind(&row.See), sql->Bind(&row.View);
            sql->Bind(&row.Change);
            while (sql->Fetch()) {
                // A journal of one type files the row under that type; with type 0 the row's own
                // number is the key.
                row.Type = type != 0 ? type : rowType;
                m_Rights[row.Type] = row;
            }
        }
    const long rc = sql->GetReturnValue();
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    m_RightsLoaded = 1;
}

// A null q leaves the three results as they were, so callers set them beforehand. The officer's
// own queries get full rights without a look at the map.
void CQueryDocument::GetQueryRights(long* first, long* view, long* change, const sQuery* q) {
    if (!q) return;
    if (q->Officer == GetGlobalData()->CurrOfficer) {
        *first = *view = *change = 1;
        return;
    }
    auto it = m_Rights.find(q->QueryType);
    if (it == m_Rights.end()) {
        // The defaults of a new record are all 1: after a good read, a type the server did not
        // list is fully open. The record is stored, so the answer holds until LoadQueryRights
        // clears the map.
        sTypeRights fresh;
        fresh.Type = q->QueryType;
        // Rights that could not be read give nothing on other officers' queries.
        if (!m_RightsLoaded) fresh.See = fresh.View = fresh.Change = 0;
        it = m_Rights.emplace(q->QueryType, fresh).first;
    }
    *first = it->second.See, *view = it->second.View, *change = it->second.Change;
}

void CQueryDocument::CheckRightsTask() {
    if (!MainConnection) return;
    double task = 15;
    MainConnection->SetProcCmd("IsCheckRightsTask");
    MainConnection->SetParam("@Task", &task);
    if (MainConnection->ExecProc() == 1) m_SettingsRight = 1;
}

// Asks over a connection of its own, closed again before the return. Any code other than 1, a
// failed call included, counts as no right.
long CQueryDocument::CheckTask5046() {
    MarvoSql own;
    own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    double task = 5046;
    own.SetProcCmd("IsCheckRightsTask");
    own.SetParam("@Task", &task);
    const long rc = own.ExecProc();
    own.ShutConnection();
    return rc == 1 ? 1 : 0;
}

void CQueryDocument::LoadBankSetting31(MarvoSql* sql) {
    long& cache = BankSetting31Cache();
    // Both 0 and 1 are finished answers; only the initial -1 leads to a read.
    if (cache >= 0) {
        m_BankSetting31 = cache;
        return;
    }
    m_BankSetting31 = 0;
    CString name;
    bool open = false;
    // Only a setting that was read and is open reaches the cache: the name "2" gives 0, any other
    // name 1. Otherwise this document works with 0 and the next one asks again.
    if (ReadBankSettingName(31, name, open, sql) && open) {
        m_BankSetting31 = name != "2" ? 1 : 0;
        cache = m_BankSetting31;
    }
}

int CQueryDocument::GetQuery(long index, sQuery* out) {
    if (!TryLock()) return 0;
    // Checked with the lists taken, as the loader may change the number of rows. With 3 rows the
    // indexes 0 to 2 pass.
    if (index < 0 || index >= static_cast<long>(m_Rows.size()) || !out) {
        Unlock();
        return 0;
    }
    m_Rows[index]->ToQuery(*out);
    Unlock();
    return 1;
}

bool CQueryDocument::UsersSignaturesWanted(const sQuery& q) {
    // The test on the record's own values comes first, so most of the work is spared where no
    // signature is asked.
    if (!UsersSignaturesAsked(q.SignState, q.Err.Status) || !MainConnection) return false;
    // Another officer's query whose text the user may not view tells nothing of its signers.
    long see = 0, view = 0, change = 0;
    GetQueryRights(&see, &view, &change, &q);
    return view && !m_TypesUnasked.count(q.QueryType);
}

long CQueryDocument::ShownSignState(long index, const sQuery& q, bool lookUp) {
    if (!UsersSignaturesWanted(q)) return q.SignState;
    auto known = m_UsersLacking.find(q.ID);
    if (known == m_UsersLacking.end()) {
        if (!lookUp) return -1;
        // The row and those drawn after it on a screen, in one call.
        std::vector<long> ids;
        std::map<long, long> types;
        // For index 10 the batch covers rows 10 to 73. It ends sooner when GetQuery fails, whether
        // past the last row or because the lists are taken.
        const long last = index + kUsersSignsScreen;
        for (long i = index; i < last; ++i) {
            sQuery r;
            if (i == index)
                r = q;
            else if (!GetQuery(i, &r))
                break;
            // Later rows already known or not wanted are left out; the row asked for is always in.
            if (i != index && (!UsersSignaturesWanted(r) || m_UsersLacking.count(r.ID))) continue;
            ids.push_back(r.ID);
            types[r.ID] = r.QueryType;
        }
        std::map<long, UsersSigns> signs;
        UsersSignaturesOf(*MainConnection, ids, signs);
        for (const auto& [id, one] : signs) {
            // One such answer settles the whole type: UsersSignaturesWanted then turns down its
            // other queries without a call. The types map is needed because the answers come back
            // by ID alone.
            if (one == UsersSigns::None) m_TypesUnasked.insert(types[id]);
            m_UsersLacking[id] = one == UsersSigns::Lacking;
        }
        known = m_UsersLacking.find(q.ID);
        // No answer came for this query. Nothing is remembered, so the next drawing asks again,
        // and the record's own state is shown meanwhile.
        if (known == m_UsersLacking.end()) return q.SignState;
    }
    return known->second ? -1 : q.SignState;
}

// Forgetting a single query leaves its type in m_TypesUnasked; only id 0 makes such a type be
// asked about again.
void CQueryDocument::ForgetUsersSignatures(long id) {
    if (id == 0) {
        m_UsersLacking.clear();
        m_TypesUnasked.clear();
    } else
        m_UsersLacking.erase(id);
}

// The pointer leads into m_QueryTypes itself and is good only until that list is refilled; null
// means the type is not in it.
sQueryType* CQueryDocument::FindQueryTypePtr(long type) {
    for (auto& t : m_QueryTypes)
        if (t.QueryType == type) return &t;
    return nullptr;
}

int CQueryDocument::PrepareForQueryType(long type, Account account) {
    // Saved first, because FindQueryType is given the address of m_QueryAccount and can replace
    // it.
    m_JournalAccount = m_QueryAccount;
    return FindQueryType(type, account, m_QueryTypes, &m_QueryAccount, &m_QueryType, m_Lists);
}

void CQueryDocument::WriteParamExpImp() {
    m_ParamExpImp.Save();
}

void* TandrivalEntry(const char* name) {
    // Loaded once and kept: the lists it fills hold records made by its code.
    static std::mutex guard;
    static HMODULE module = nullptr;
    std::lock_guard<std::mutex> lock(guard);
    // A failed load leaves module null, so the next call tries again. The result is null both then
    // and when the module has no entry of that name.
    if (!module) module = LoadLibrary(orn::path::ProgramFolder() + "\\" TANDRIVAL_MODULE);
    return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}

int CQueryDocument::ExecImport(long context, CWnd* parent, void* request) {
    // The context is the file to import.
    const char* path = reinterpret_cast<const char*>(context);
    auto import = reinterpret_cast<PFN_EXECIMPORTEXT>(TandrivalEntry("ExecImportExt"));
    if (!import) {
        ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr,
                     "Не могу загрузить модуль импорта " TANDRIVAL_MODULE ".\r\nИмпорт запросов недоступен.",
                     "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    // The module receives the addresses of this document's own lists and settings, not copies, so
    // what it changes there is changed in the document.
    return import(m_pFrame, m_QueryType, m_QueryAccount, path, parent, request, &m_ParamExpImp,
                  static_cast<int>(m_AllTypes), &m_QueryTypes, &m_Lists.Params, &m_Lists.Conds,
                  &m_Lists.StateNames, &m_Lists.SecondNames, &m_Lists.Analytics);
}

void CQueryDocument::LoadInquiry(MarvoSql* sql) {
    LoadQueryTypeList(m_QueryTypes, sql);
}

bool CQueryDocument::OnlineQueryWaits() const {
    // The online processing runs while its query stands in the online state; once whatever
    // processes it has moved it on (or it is gone) nothing runs, and nothing holds the window.
    sQuery stored;
    // Reads into a separate record, leaving m_OnlineQuery untouched. An ID of 0 answers false
    // before any database read.
    stored.ID = m_OnlineQuery.ID;
    return stored.ID > 0 && stored.Load(nullptr, 1, 1, 0, nullptr) == 1 && stored.Err.Status == 50;
}

BOOL CQueryDocument::CanCloseFrame(CFrameWnd* frame) {
    HWND owner = frame ? frame->GetSafeHwnd() : nullptr;
    // Following other programs' commits never holds the window open.
    if (IsLoading() && QuietLoad()) m_Loader.Stop();
    if ((m_pFrame && m_pFrame->m_bBusy) || IsLoading()) {
        ::MessageBox(owner, "Не могу закрыть окно, пока выполняется запрос к базе данных !", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // The flag may outlive the processing, so the stored state is checked before the flag is
    // allowed to refuse.
    if (m_OnlineRunning && !OnlineQueryWaits()) m_OnlineRunning = 0;
    if (m_OnlineRunning) {
        ::MessageBox(owner, "Не могу закрыть окно, пока выполняется онлайн запрос !", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return FALSE;
    }
    for (auto& [wnd, module] : m_ModuleWindows) {
        if (!::IsWindow(wnd)) continue;
        ::SendMessage(wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        // SendMessage returns only after the window has handled the close, so a window still there
        // has declined, and this one stays open too.
        if (::IsWindow(wnd)) return FALSE;
        // Freed only once its window is gone, since the window's code may lie in that library.
        if (module && !FreeLibrary(module)) {
            if (::MessageBox(nullptr, "Не могу выгрузить динамическую библиотеку! Закрыть окно?", "Ошибка",
                             MB_OKCANCEL | MB_ICONWARNING) != IDOK)
                return FALSE;
        }
        // The loop variables are references, so this clears the handle in the list itself and the
        // entry no longer names a library already released.
        module = nullptr;
    }
    return CDocument::CanCloseFrame(frame);
}
