// What the journal and the plug-ins derive from a query type: its parameters
// as form parameters and as filter conditions, the analytic codes of
// parameters holding codes, the names of query states; the client and account
// information parameters; the list of all query types. One source for the
// journal, the import libraries and the plug-ins that build a query's
// parameters themselves.
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "core/ostrevan/choiceanalytic.h"
#include "cparam.h"
#include "querytype.h"
#include "platform/win/cstring.h"

class MarvoSql;

// One filter condition; the comparison "-нет-" leaves the parameter out.
struct sParamCond {
    virtual ~sParamCond() = default;
    CString Caption;
    CString Format;
    CString Compare = "-нет-";
    CString Value;
};
extern const char* const kNoCondition; // "-нет-"

// The codes of one parameter whose values are analytic codes.
struct sParamAnalytics {
    CString Name;
    long AnalyticType = 0;
    std::vector<sAnalytic> Codes;
};

struct sTypeLists {
    std::vector<CParam> Params;
    std::vector<sParamCond> Conds;
    std::vector<sAnalytic> StateNames;  // analytic type 550
    std::vector<sAnalytic> SecondNames; // analytic type 551
    std::vector<sParamAnalytics> Analytics;
};

// Every query type (OrnQueryTypesList for type 0); a failure is shown.
void LoadQueryTypeList(std::vector<sQueryType>& list, MarvoSql* sql);
// The type of that number from the list with its lists; 1, or 0 with nothing changed.
int FindQueryType(long type, const Account& account, const std::vector<sQueryType>& types,
                  Account* outAccount, sQueryType* outType, sTypeLists& lists);
void LoadTypeParams(sQueryType* type, sTypeLists& lists);
void LoadParamAnalytics(const std::vector<CParam>& params, std::vector<sParamAnalytics>& out);

// The client and account information parameters merged into the list.
void FillClientParams(std::vector<CParam>& params, long queryType, const Account* account);

// The name of bank setting n (analytic type 810); false when it does not exist.
bool ReadBankSettingName(long code, CString& name, bool& open, MarvoSql* sql = nullptr);
