// One import of one file: reading query blocks (or payment-order records),
// checking each parameter, completing and storing each query, and the
// counts and messages of the run. No window of its own: everything the user
// sees or answers goes through IImportUi, which the progress dialog serves on
// its own thread, so that the run itself works and is tested without one.
#pragma once
#include <atomic>
#include <functional>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/carbonel/account.h"
#include "core/ostrevan/choiceanalytic.h"
#include "ibanlookup.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ui/driver.h"
#include "pluginlib/paramexpimp.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "pluginlib/typelists.h"
#include "pluginlib/ftable.h"
#include "pluginlib/textfuncs.h"

class CImportFieldMaps;
class CCheckModules;

class IImportUi {
public:
    virtual ~IImportUi() = default;
    virtual int Box(const CString& text, const char* caption, UINT type) = 0;
    virtual int CheckBox(const CString& text, const char* caption, UINT type, const char* checkText,
                         int& state) = 0;
    // The duplicate dialog: 6 go on, 7 skip, 2 cancel; applyToAll its box.
    virtual int AskDuplicate(int& applyToAll) = 0;
    // The account choice dialog over the rows; the index chosen, -1 cancelled.
    virtual int ChooseAccount(const char* label, std::vector<sIbanAccChoice>& rows) = 0;
    virtual void Progress(int position) = 0;
    virtual void Status(const CString& text) = 0;
    virtual void FrameStatus(const CString& text) = 0;
    virtual void Finished() = 0;
    virtual HWND Window() = 0;
    // The parent of the windows a check opens, and a call on the window's
    // thread (the type's own check may open windows of its own).
    virtual CWnd* Parent() = 0;
    virtual long OnUiThread(const std::function<long()>& call) = 0;
};

// A value that would break the list it goes into ("~" or "|").
inline bool HoldsListSeparator(const CString& s) {
    return s.Find('~') >= 0 || s.Find('|') >= 0;
}

// A text as a view of its bytes, for comparisons that make no copy.
inline std::string_view TextView(const CString& s) {
    return {s.GetString(), static_cast<size_t>(s.GetLength())};
}
// The part of a parameter's name after its first point, or the whole name
// (CParam::ShortName without a copy).
inline std::string_view ShortParamName(const CString& name) {
    const std::string_view all = TextView(name);
    const size_t dot = all.find('.');
    return dot == std::string_view::npos ? all : all.substr(dot + 1);
}
// The mark of a parameter the file has not given.
inline bool IsNotGiven(const CString& value) {
    return TextView(value) == "???";
}

// The settings and lists a run works with; the lists are the caller's.
struct sImportContext {
    sParamExpImp Settings;
    int AllTypes = 1;
    int Mode = 0; // 0 interactive, 1 automatic
    CString Path;
    sQueryType CurrentType;
    Account CurrentAccount;
    std::vector<sQueryType>* Types = nullptr;
    sTypeLists* Lists = nullptr;
};

// Result codes of one query.
enum : long {
    IMP_OK = 1,
    IMP_SKIPPED = -111,
    IMP_CANCELLED = -112,
    IMP_REFUSED = -11,
    IMP_BAD_VALUE = -10,
    IMP_PENDING = -113, // read and checked, stored with the next ones
};

constexpr int kOldFormat = 2;
// Queries read and checked before they are stored together.
constexpr size_t kPendingQueries = 50;
// 2 for a record file, -1 for a query-block file (or one that cannot be read).
int ProbeImportFileFormat(const char* path);
// The queries (headers or records) of the file; -1 when it cannot be read.
int CountImportQueries(const char* path, int format, const CString& separator);
// The general text of a result code; empty for codes without one.
CString ImportErrorText(long code);
// An amount as an accounting program writes it: without a point, a last comma
// followed by one or two digits is the decimal point.
CString NormaliseAmountText(const CString& value);

// Lines of a file read in pieces of at most max-1 characters, as fgets does.
class CLineReader {
public:
    explicit CLineReader(std::FILE* file) : m_file(file) {}
    // False when no more data; a piece without its line end at the end of the
    // file sets AtEnd.
    bool Read(CString& out, size_t max);
    bool AtEnd() const { return m_atEnd; }

private:
    std::FILE* m_file;
    bool m_atEnd = false;
    std::string m_piece; // the piece being read, its room kept from line to line
};

class CImportRun {
public:
    CImportRun(sImportContext& context, IImportUi& ui);
    ~CImportRun();
    CImportRun(const CImportRun&) = delete;
    CImportRun& operator=(const CImportRun&) = delete;

    // Set by the dialog's cancel, read by the worker between lines.
    void Cancel() { m_cancel = true; }
    void SetTotal(int total) { m_total = total; }
    // The worker's whole work on the file, end steps and summary included.
    void Run(int format);

    int Stored() const { return m_stored; }
    int Processed() const { return m_processed; }
    const CString& Summary() const { return m_summary; }
    const CString& Errors() const { return m_errors; }
    bool FileDeleted() const { return m_deleted; }

private:
    struct sHeader;
    void RunBlocks(CLineReader& reader);
    void RunRecords(CLineReader& reader);
    // 0 go on with the query, 1 skip it, -1 end the run.
    int ReadHeader(const CString& line, long& type, Account& account, const sQueryType*& record);
    int HeaderError(const CString& text);
    long ImportQuery(long type, const Account& account, CLineReader& reader);
    long ImportOldQuery(CLineReader& reader);
    long ReadParams(long type, CLineReader& reader);
    long CheckParam(long type, const CString& name, const CString& value, const CString& line);
    // An attached file the import file names must lie in the folder the
    // import reads from or in the import folder the user chose: any other
    // path would attach whatever the user may read to a query for the bank.
    // A relative path is taken in the import file's folder and path becomes
    // the full one; false, with the row's error text, for a path elsewhere.
    bool AttachedFileAllowed(CString& path, CString& error) const;
    // The client parameters of the account (FillClientParams), read once per
    // type and account for the run.
    void FillClientRows(std::vector<CParam>& params, long type, const Account& account);
    long CompleteAndStore(long type, const sQueryType& record, const Account& account, bool old);
    long StoreQuery(long type, const sQueryType& record, const Account& account, bool old);
    long CheckOnServer(CLIENT_SQUERY::sQuery& q);
    int FixAmountInWords(long type, int strict);
    // The name forms of a currency for the amounts in words, read once for
    // the run; null when they cannot be read.
    const sQuantityNames* QuantityNames(long currency);
    void FixAmountText();
    // A query read and checked, waiting to be stored with the ones after it.
    struct sPending {
        CLIENT_SQUERY::sQuery Query;
        long Type = 0;
        bool Option1 = false;
        bool Old = false;
        long Run = 1;
        long Line = 0;
        int Seen = 0;
        bool DuplicateAccepted = false;
    };
    // Stores the pending queries, as many as go in one transaction (each in a
    // part of its own, so that one refused leaves the others), then tells
    // their outcomes in their order; questions are asked between transactions.
    void FlushPending();
    // One pending query with its register links in its own part of the open
    // transaction: IMP_OK, else nothing of it is kept and box holds the text to show.
    long StorePending(sPending& pending, CString& box);
    long StoreLinks(CLIENT_SQUERY::sQuery& q, long type, CString& box);
    long AddRequestToRegister(CLIENT_SQUERY::sQuery& request, long registerId, CString& box);
    long LinkRegisterRequests(long registerId, const CString& number, const Date& date,
                              const std::vector<struct sReqListItem>& list, CString& box);
    // The account of an IBAN: 1 found; failure holds the text of a failed look-up.
    long Lookup(const CString& ibanText, long currency, long& client, long& key, CString& failure);
    void ReportFailure(long code);
    // What one query's outcome means for the run: counted and shown, asked
    // about, or a failure for the caller to report.
    enum class Next { Go, Stop, Failed };
    Next TakeOutcome(long rc, int seen);
    void Log(const CString& text);
    bool m_utf8 = false; // the file was UTF-8, read converted to 1251
    CParam* FindParam(const char* name);
    void End();

    class FlushingUi;
    sImportContext& m_ctx;
    // The dialog's answers, taken through m_ui: before the run shows or asks
    // anything, the queries read before are stored and their outcomes told.
    std::unique_ptr<IImportUi> m_flushingUi;
    IImportUi& m_ui;
    std::unique_ptr<CImportFieldMaps> m_maps;
    // The check modules, loaded once for the run and freed at its end.
    std::unique_ptr<CCheckModules> m_modules;
    MarvoSql m_sql;
    bool m_connected = false;
    std::atomic<bool> m_cancel{false};
    int m_total = 0, m_seen = 0, m_stored = 0, m_processed = 0;
    long m_line = 0;
    std::vector<long> m_notTaken; // lines counted as a query's header and not read as one
    long m_run = 1;               // "Run" of "Kestlewin.ini", read per query
    long m_bicMode = 0;           // "IBANBICImportMode" of "INI\IBAN.ini"
    int m_bicChecked = 0;         // the bank-code replacement box ticked in this query
    CString m_detail;             // the failing check's text of the current query
    CLIENT_SQUERY::sQuery m_query;
    CString m_errors = "Список ошибок импорта:\r\n";
    bool m_anyError = false;
    CString m_summary;
    bool m_deleted = false;
    // The IBAN of the last header looked up, with the account found for it.
    CString m_cacheIban;
    long m_cacheCurr = 0;
    Account m_cacheAccount;
    // The duplicate answer remembered for the rest of this run, per format.
    int m_dupAnswer[2] = {0, 0};
    bool m_stop = false;
    std::vector<sPending> m_pending;
    bool m_flushing = false;
    bool m_oldFormat = false;
    std::vector<sChoiceAnalytic> m_currencies;
    struct sClientRows {
        long Type;
        Account Acc;
        std::vector<CParam> Rows;
    };
    std::vector<sClientRows> m_clientRows; // the record format's currency list
    // A query type's record and lists as loaded for its first query of the
    // run: every later query of that type starts from a copy of them.
    struct sTypeHeld {
        sQueryType Record;
        sTypeLists Lists;
    };
    std::deque<sTypeHeld> m_types;
    std::vector<std::pair<long, std::unique_ptr<sQuantityNames>>> m_quantityNames;
    long m_listsType = 0; // the type whose held lists are in the context's lists
    // The held record of the type with its lists in the context, each
    // parameter marked not given ("???"), and the query's account in acc; null
    // when the type cannot be found.
    const sQueryType* FindType(long type, const Account& account, Account& acc);
};

// The table form of an attached file: copied into the program's "TXT" folder
// (a free numbered name when another file has the name), its group of the
// rewritten text in group. 1, or 0 with the error text.
int CopyAttachedFileRow(sFTableRow& row, const char* name, const char* caption, CString& group,
                        CString& error);
// The text of a database result code (ErrorsSelect), sent to the window that
// shows database errors when one is set.
CString GetErrorTextByCode(long code, CString* text, MarvoSql* sql, HWND owner);
