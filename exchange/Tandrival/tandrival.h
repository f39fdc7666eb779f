// The import library's entry points, as its callers look them up by name.
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/choiceanalytic.h"
#include "pluginlib/cparam.h"
#include "pluginlib/paramexpimp.h"
#include "pluginlib/querytype.h"
#include "pluginlib/typelists.h"

class CBaseChildFrame;
class CWnd;
class MarvoSql;

// The interactive import of one file: -1 when the converter refused it, else 1.
typedef int (*PFN_EXECIMPORTEXT)(CBaseChildFrame* frame, sQueryType type, Account account, const char* path,
                                 CWnd* parent, void* caller, sParamExpImp* settings, int allTypes,
                                 std::vector<sQueryType>* types, std::vector<CParam>* params,
                                 std::vector<sParamCond>* rows, std::vector<sAnalytic>* names550,
                                 std::vector<sAnalytic>* names551, std::vector<sParamAnalytics>* analytics);
// Every "*.txt" file of the folder of "INI\AutoImport.ini": 0 nothing to do,
// -1 the converter refused a file, 1 every file was imported.
typedef int (*PFN_EXECAUTOIMPORT)(CWnd* parent);
// The IBAN account of a national account: 1 chosen, 0 no connection or
// cancelled, -1 none.
typedef long (*PFN_GETIBANACCBY13ACC)(Account account, long& currency, IBAN& iban, long& client, long& key,
                                      MarvoSql* sql, CWnd* parent);
typedef long (*PFN_GETIBANIDBYACCOUNINIT)(const char* iban, long& currency, long& client, long& key,
                                          MarvoSql* sql, CWnd* parent);

#define TANDRIVAL_MODULE "Tandrival.dll"
