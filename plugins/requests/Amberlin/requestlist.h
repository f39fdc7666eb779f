// The IBAN account request list on its own: the rows and their table text,
// the check of a list, the three import layouts, the answer's exports and the
// rows file of the saved staff lists. Nothing here opens a window except the
// check's one message.
#pragma once
#include <string>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "interfaces.h"
#include "platform/win/cstring.h"
#include "squery.h"

class CWnd;
class CDocShowArray;

namespace amberlin {

constexpr long kQueryType = 208;
constexpr int kRefused = -11;
extern const char* const kDefaultAccountType; // "Значение по умолчанию"

// One employee of the list; keys 0 name, 1 account, 2 amount, 3 account type.
class CStaff : public CICompareClass {
public:
    CStaff() = default;
    CStaff(const CString& name, const CString& account, const Money& sum = Money(),
           const CString& type = amberlin::kDefaultAccountType)
        : Name(name), Account(account), Sum(sum), TypeAccount(type) {}
    CStaff(const CStaff& o) : CICompareClass(), Name(o.Name), Account(o.Account), Sum(o.Sum), TypeAccount(o.TypeAccount) {}
    CStaff& operator=(const CStaff& o) {
        Name = o.Name;
        Account = o.Account;
        Sum = o.Sum;
        TypeAccount = o.TypeAccount;
        return *this;
    }
    int Compare(int column, CICompareClass* other) override;
    int GetData(int column, char* buffer, int size) override;
    int GetData(int column, Money* value) override;

    CString Name, Account;
    Money Sum;
    CString TypeAccount;
};

// "Npp1=%d~Name1=%s~Nch1=%s~Sum1=%s~TypeAccount=%s~" a row; sum is the text
// of Sum1 for every row.
CString WriteTable(const std::vector<CStaff>& rows, const CString& sum);
// The rows of a table text: a row is complete at its Nch1, its name the last
// Name1 before it.
std::vector<CStaff> ReadTable(const CString& text);

// 1, or -11 after the message; control 1000 (date) or 1004 (rows) with the
// row (from 1) and column (1 name, 2 account) of a row fault.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* row, int* column);

// What an import gives: the rows, the list date when the file names one,
// the FSZN lines, and the refusal (empty when the file was taken).
struct ImportResult {
    std::vector<CStaff> rows;
    Date date{0L};
    CString fsznLines; // "Row=<line>~" a line
    CString error;
    bool keepRows = false; // the list keeps what was read before the fault
};
// text: the whole file; path only for the messages.
ImportResult ImportOwnLayout(const std::string& text, const CString& path);
ImportResult ImportFszn(const std::string& text, const CString& path);
// The text in the OEM code page, as the payroll program writes it.
// A line that does not read is refused by its number.
ImportResult ImportModis(const std::string& text, const CString& path);

// The answer's rows as a CSV text: the heading and a line a group "Npp2".
std::string AnswerCsv(CDocShowArray& fields);
// The FSZN lines with the IBAN of each row the bank answered.
std::string AnswerFszn(const CString& tableFszn, CDocShowArray& fields);

// The rows file of the saved staff lists: "code;account;name" a line.
bool AppendStaffList(const std::string& path, long code, const std::vector<CStaff>& rows);
enum class LoadResult { Loaded, NoFile, Empty };
LoadResult LoadStaffList(const std::string& path, long code, std::vector<CStaff>& target);
// Keeps the lines of the listed codes only (through a temporary file).
bool KeepStaffLists(const std::string& path, const std::vector<long>& codes);

} // namespace amberlin
