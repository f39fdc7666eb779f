// The pre-acceptance application in roubles (Verizaz, query type 42) and in
// currency (Lumbrate, 142): one source for both. The recipients travel in the
// parameter "_Table" as rows of six "key=value~" cells; the check reads them
// strictly, completes the query and may rewrite the table.
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "platform/win/cstring.h"
#include "platform/win/resources/resources.h"
#include "platform/win/types.h"
#include "pluginlib/cparam.h"
#include "pluginlib/squery.h"

class Account;
class sQueryType;
class CWnd;

namespace cardindex {

struct sPreAcceptKind {
    long queryType;     // 42 or 142
    bool currency;      // Lumbrate: "Val", no "MFO1", "BIC", "Version"
    const char* text1;  // the request sentence of the term 0
    const char* text2;  // the request sentence of a term of %d days
    int otherInfoLimit; // characters of the recipient's other information
    int otherInfoWidth; // width of its grid column
    HINSTANCE (*resources)();
};

// One recipient: beneficiary, contract number and date, charges code (0 none,
// 1 the payer's, 2 the beneficiary's, 3 shared), other information.
struct sVerizazRow {
    CString Name;
    CString Number;
    Date ContractDate;
    long Charges = 1;
    CString Expense;
    sVerizazRow();
};

enum {
    IDD_PREACCEPT = 129,
    IDR_PREACCEPT_MENU = 130,
    IDD_PREACCEPT_DOC = 131,
    IDC_PA_TERM_BY_DAY = 1000,
    IDC_PA_TERM_DAY0 = 1001,
    IDC_PA_NUMBER = 1008,
    IDC_PA_DATE = 1011,
    IDC_PA_DAY = 1012,
    IDC_PA_ADD = 1013,
    IDC_PA_DELETE = 1014,
    IDC_PA_EDIT = 1015,
    IDC_PA_GRID = 1021,
    IDC_PA_CURRENCY = 1062,
    IDC_PD_NAME = 1003,
    IDC_PD_CLIENT = 1016,
    IDC_PD_NUMBER = 1007,
    IDC_PD_DATE = 1002,
    IDC_PD_NONE = 1018,
    IDC_PD_PAYER = 1019,
    IDC_PD_BENEFICIARY = 1020,
    IDC_PD_SHARED = 1022,
    IDC_PD_EXPENSE = 1017,
    ID_PA_ADD = 32772,
    ID_PA_DELETE = 32774,
    ID_PA_EDIT = 32775,
};

// The "_Table" text of the rows, numbered from 1.
CString BuildRecipientTable(const std::vector<sVerizazRow>& rows);
// The form's reading of a stored table: unchecked, charges 0 for empty or 0,
// 1 and 2 as they are, any other 3.
std::vector<sVerizazRow> ReadRecipientTable(const CString& text);

// The type record with its parameter definitions, loaded once per type.
class sQueryType& PreAcceptType(long queryType);

// The check: 1 valid; -11 after the reason was shown, controlId naming the
// control to focus. marker is the query type when the form saves, else 0. It
// may rewrite "_Table", "Srok", "Paragraf", "MFO1", "BIC" and "Version" of
// the record. No exception leaves it.
long CheckPreAccept(const sPreAcceptKind& kind, CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId,
                    int* second, long marker);

// The form run modally: 1 saved, 2 cancelled.
int RunPreAcceptForm(const sPreAcceptKind& kind, int mode, std::vector<CParam>* params, Account* account,
                     long id, long status, CWnd* parent);

// The plug-in's resources: the form, the recipient dialog, the menu, the
// regular-client list and its dialogs, and the strings.
orn::res::Table PreAcceptResources(const sPreAcceptKind& kind);

} // namespace cardindex
