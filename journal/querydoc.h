// CQueryDocument: the document of one journal window. It holds the queries
// the last load returned and those the filter shows, the query type whose
// parameters form the extra columns, the filter and the order, the officer's
// rights on other officers' queries, the export and import settings and a
// query manager. A worker thread of its own fills it (queryload.cpp); the
// filter and the order are in queryfilter.cpp.
#pragma once
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "classloader.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "journalrow.h"
#include "paramexpimp.h"
#include "querytype.h"
#include "squery.h"
#include "pluginlib/typelists.h"
#include "platform/win/afx.h"
#include "platform/win/docworker.h"

class CBaseChildFrame;
class CQueryView;
class CIQueryMng;
class MarvoSql;

// The rights of the current officer on other officers' queries of a type.
struct sTypeRights {
    char Name[256] = {};
    long Type = -1;
    long See = 1, View = 1, Change = 1;
};

// The order of the shown rows: the sort keys in the order of the clicks.
struct sSortOrder {
    long Accumulating = 0;
    class CQueryDocument* Doc = nullptr;
    std::vector<long> Keys;
};

class CQueryDocument : public CDocument {
    DECLARE_DYNCREATE(CQueryDocument)
public:
    CQueryDocument();
    // One query type.
    CQueryDocument(CBaseChildFrame* frame, CWnd* mainWnd, sQueryType type, Date from, Date to, long officer);
    // One query type and account.
    CQueryDocument(CBaseChildFrame* frame, CWnd* mainWnd, sQueryType type, Account account, Date from,
                   Date to, long officer, long rubAccounts, long curAccounts, long thirdFlag);
    // All query types.
    CQueryDocument(CBaseChildFrame* frame, CWnd* mainWnd, Date from, Date to, long officer);
    // Queries awaiting processing.
    CQueryDocument(CBaseChildFrame* frame, CWnd* mainWnd, long awaiting);
    // Import only.
    explicit CQueryDocument(CWnd* mainWnd);
    ~CQueryDocument() override;

    BOOL CanCloseFrame(CFrameWnd* frame) override;
    // Whether the query gone online still stands in the online state (50).
    bool OnlineQueryWaits() const;
    void OnCloseDocument() override;

    // ---- access for the view and the dialogs ----
    // A copy of shown row index; 0 while the lists are taken or the index is outside them.
    int GetQuery(long index, CLIENT_SQUERY::sQuery* out);
    // The mark the "Подписи" column shows for shown row index, whose record
    // is q: its signature state, or -1 where that says its rights are all
    // signed while the rules still ask a user's or group's signature of it
    // (UsersSignaturesAsked). Looked up once for a query while its row
    // stays as read, and only for the rows drawn, of a query whose text the
    // user may view; without lookUp (the columns' widths) a row not looked
    // up yet reads -1.
    // The rows after it that a screen draws are looked up with it, in one
    // call (UsersSignaturesOf).
    long ShownSignState(long index, const CLIENT_SQUERY::sQuery& q, bool lookUp = true);
    static constexpr long kUsersSignsScreen = 64;
    // Forgets what ShownSignState looked up of a query (its row read anew),
    // or of every one (id 0).
    void ForgetUsersSignatures(long id = 0);
    // Whether ShownSignState would look up the users' signatures of q.
    bool UsersSignaturesWanted(const CLIENT_SQUERY::sQuery& q);
    int PrepareForQueryType(long type, Account account);
    sQueryType* FindQueryTypePtr(long type);
    void GetQueryRights(long* first, long* view, long* change, const CLIENT_SQUERY::sQuery* query);
    long HasSettingsRight() const { return m_SettingsRight; }
    void WriteParamExpImp();
    int ExecImport(long context, CWnd* parent, void* request);
    void LoadInquiry(MarvoSql* sql);
    CIQueryMng* QueryMng() const;
    long GetParamCount() const { return static_cast<long>(m_Lists.Params.size()); }
    // Takes the lists with a zero wait (the main thread's rule); false when the loader has them.
    bool TryLock();
    void Lock();
    void Unlock();
    HANDLE ListEvent() const { return m_hListEvent; }

    // ---- loading (queryload.cpp) ----
    // Starts the loader on the main thread: false when a load runs already.
    // A quiet load (the journal following other programs' commits) builds its
    // rows aside, the shown ones staying usable meanwhile; TakeAside puts them
    // in on the main thread once it ended.
    bool StartLoad(bool quiet = false);
    bool QuietLoad() const { return m_Quiet.load(); }
    // After a quiet load: true when its rows, read whole and taken, are now
    // the shown ones; false (they are dropped) when it failed, was stopped or
    // is not to be taken.
    bool TakeAside(bool take = true);
    // The follow's rest: after a quiet load a new one waits FollowRest() times
    // as long as that load took (4), so that on a busy server the open
    // journals spend at most a fifth of their time reading what others changed.
    static int& FollowRest();
    bool FollowResting() const;
    long LoadQueryTypesData();
    long LoadQueryTypesDataByStatus(std::vector<long> states, long clear);
    void ClearData();
    // Keeps the row (the list event taken): in the list of all rows, and in
    // the shown one when the filter passes it.
    sJournalRow* AddRow(sJournalRow&& row);
    // The document's one copy of a type name, for its rows to point at.
    const char* KeepName(const char* name);
    void LoadInfo();
    bool IsLoading() const { return m_Loading.load() != 0; }

    // ---- filter and order (queryfilter.cpp) ----
    int IsValidFiltr(const sJournalRow* row);
    void Remove();
    char* GetStrParam(char* buffer, const CLIENT_SQUERY::sQuery* row, const CParam* column, long index);
    char* GetStrParam(char* buffer, const sJournalRow* row, const CParam* column, long index);
    void FindLoadedAnalyticName(const CString& name, long code, char* buffer);
    CParam* FindParamFromID(const CString& name);
    static long CompareQuery(const sJournalRow* a, const sJournalRow* b, const std::vector<long>& keys,
                             CQueryDocument* doc);
    void SortRows(std::vector<sJournalRow*>& rows);
    static void MakeTitleWnd(const Date& from, const Date& to, CString* out);

    // ---- members ----
    std::deque<sJournalRow> m_Store;     // the rows read (a deque: a row never moves)
    std::vector<sJournalRow*> m_AllRows; // in the order read
    std::vector<sJournalRow*> m_Rows;    // shown
    // Of the queries drawn, by ID, whether the rules still ask a user's or
    // group's signature (ShownSignState; the main thread's alone).
    std::map<long, bool> m_UsersLacking;
    // The types for which the rules ask no user's or group's signature at
    // all, as a query of each told it: none of theirs is looked up again.
    std::set<long> m_TypesUnasked;
    sSortOrder m_Order;
    std::atomic<long> m_Loading{0};
    std::atomic<bool> m_Quiet{false};
    // When the last load began (the main thread's), and when the last quiet
    // one ended and how long it took (the loader's), in steady clock ticks.
    std::chrono::steady_clock::time_point m_LoadBegan;
    std::atomic<std::chrono::steady_clock::rep> m_QuietEnded{0}, m_QuietTook{0};
    // A quiet load's rows, the loader's alone until TakeAside.
    std::deque<sJournalRow> m_AsideStore;
    std::vector<sJournalRow*> m_AsideAll, m_AsideRows;
    bool m_AsideWhole = false;
    std::vector<long> m_AsideOrder; // the order as the quiet load began

    sQueryType m_QueryType;
    sTypeLists m_Lists;
    std::vector<sChoiceAnalytic> m_TextColors;
    std::vector<sQueryType> m_QueryTypes;
    std::vector<struct sAccListRec> m_Accounts;

    Date m_DateFrom{0L}, m_DateTo{0L};
    long m_LoadOfficer = 0;
    long m_LoadQueryID = 0;
    // The type and the account the last full load listed: a quiet load reads
    // the same again, whatever a form made of m_QueryType and m_QueryAccount
    // meanwhile (the loads never overlap).
    bool m_Listed = false;
    long m_ListedType = 0;
    Account m_ListedAccount;
    // The query to be the current row when the next load ends (0: the row
    // number stays); with -1 there, the newest query above m_CurrentAbove
    // (a form that stores without telling its new ID).
    long m_CurrentAfterLoad = 0;
    long m_CurrentAbove = 0;
    Account m_QueryAccount;
    Account m_JournalAccount;
    Account m_FilterAccount;
    Date m_CreateFrom{0L}, m_CreateTo{0L};
    Date m_SendFrom{0L}, m_SendTo{0L};
    Date m_AnswerFrom{0L}, m_AnswerTo{0L};
    long m_FilterID = 0;
    long m_FilterOfficer = 0;
    long m_FilterType = -5;
    long m_FilterState = -5;

    CBaseChildFrame* m_pFrame = nullptr;
    CWnd* m_pMainWnd = nullptr;
    CQueryView* m_pView = nullptr;
    long m_AllTypes = 0;
    long m_Awaiting = 0;
    long m_RubAccounts = 0, m_CurAccounts = 0, m_ThirdAccountFlag = 0;
    CLIENT_SQUERY::sQuery m_Scratch;
    long m_OnlineRunning = 0, m_OnlineSecond = 0, m_OnlineRow = 0, m_OnlineIndex = -1;
    CLIENT_SQUERY::sQuery m_OnlineQuery;
    long m_OnlineCode = 0;
    std::vector<std::pair<HWND, HMODULE>> m_ModuleWindows;

    sParamExpImp m_ParamExpImp;
    CClassLoader m_QueryMng;
    std::map<long, sTypeRights> m_Rights;
    long m_RightsLoaded = 0; // 0 when OrnSelectQueryRight failed: others' queries get no rights
    long m_SettingsRight = 0;
    long m_Task5046 = 0;
    long m_BankNo = 0;
    long m_BankSetting31 = 0;

private:
    // The text of a parameter cell from a row's parameters (name and value by position).
    template <class Params>
    char* ParamCell(char* buffer, const Params& params, const CParam* column, long index);
    void Common();
    void Finish(int importKind, bool accountWindow = false);
    void LoadQueryRights();
    void CheckRightsTask();
    long CheckTask5046();
    void LoadBankSetting31(MarvoSql* sql);

    // The loader's job: the load, the order, the status line.
    void RunLoad();

    HANDLE m_hListEvent = nullptr;
    std::mutex m_NamesGuard;
    std::set<std::string> m_Names;
    CDocLoadWorker m_Loader; // last: it ends before the members its load fills
};

// Process-wide: the bank setting 31 once it was read (-1 unknown).
long& BankSetting31Cache();
