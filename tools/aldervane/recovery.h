// Recovery packages: folders "OrnREC..." of the upgrade folder with copies
// of the client's queries that the bank sends back, read from their data
// files and stored again as new, active or archived queries.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/carbonel/date.h"
#include "platform/win/afx.h"

class MarvoSql;

struct sRecoveryCounters {
    long QueryType = 0, Replaced = 0, Skipped = 0, Processed = 0, Loaded = 0;
};
using RecoveryCounters = std::map<long, sRecoveryCounters>;

struct sRecoveryParam {
    long NumParam = 0;
    CString Name, Value;
};

struct sRecoveryQuery {
    long ID = 0, QueryType = 0, AccBalance = 0, AccClient = 0, AccKey = 0, Status = 0;
    CString DateTimeIn, DateTimeSent, Answer;
    std::vector<sRecoveryParam> Params;
    long where = 0; // 0 new, 1 in the active table, 2 in the archive
};

// The records of a data file: each from one RS (0x1E) through the next.
// False when an opening RS has no closing one.
bool SplitRecords(const std::string& text, std::vector<std::string>& records);
// A QUERY or PARAM record: 1 valid (its number in number), -1 invalid.
int ParseOneQuery(const std::string& record, long& number, sRecoveryQuery& query);
int ParseOneInParam(const std::string& record, long& number, sRecoveryParam& param);

// The package's settings ("Setup.ini" of its folder).
struct sRecoveryPackage {
    CString folder;
    CString dateFrom, dateTo, queryTypes, statuses;
    long duplicate = -1; // 0 replace, 1 skip
    long countQuery = 0;
    long backup = 0;
    void Read();
};

// What the run asks of its window: boxes, the progress and the counters.
struct RecoveryView {
    std::function<int(const CString& text, const char* caption, UINT type)> ask;
    std::function<void(int position)> progress; // -1: no percentage can be given
    std::function<void(const sRecoveryCounters& current, const sRecoveryCounters& totals)> counters;
    // Whether the user asked to stop (and confirmed it) before the next query.
    std::function<bool()> stopped;
};

// The run of one package on its own connection: each query's statements in
// one transaction, values bound. 1 when all was read and stored.
class RecoveryRun {
public:
    RecoveryRun(const sRecoveryPackage& package, RecoveryView view, RecoveryCounters& counters);
    int Run();
    Date started{0L}, ended{0L};

private:
    int Store(sRecoveryQuery& q);
    int FindExisting(sRecoveryQuery& q);
    bool Exec(const CString& sql, const std::vector<CString>& texts, const std::vector<long>& numbers);
    void Fail(const CString& text);
    void WriteMarker(const char* text);
    const sRecoveryPackage& m_package;
    RecoveryView m_view;
    RecoveryCounters& m_counters;
    MarvoSql* m_sql = nullptr;
};

// The counters as a package's QueryTypes gives them, all zero.
void ResetCounters(RecoveryCounters& counters, const CString& queryTypes);
// The report of a run.
CString RecoveryReportText(const sRecoveryPackage& package, const RecoveryCounters& counters,
                           const Date& started, const Date& ended);
