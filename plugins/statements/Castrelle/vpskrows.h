// The documents of a received statement: the answer lines of a statement
// attachment query turned into rows, the statement-wide texts, the filter of
// the shown rows and the row order chosen by column keys.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "plugins/statements/common/answerlines.h"
#include "platform/win/cstring.h"

// One statement document. Texts keep at most the widths the bank's records
// have (255 characters, the purpose 511, the UNP 63, the currency 3).
struct sVpskRow {
    sVpskRow() = default;
    sVpskRow(const sVpskRow&) = default;
    sVpskRow(sVpskRow&&) noexcept = default;
    sVpskRow& operator=(const sVpskRow&) = default;
    sVpskRow& operator=(sVpskRow&&) noexcept = default;
    virtual ~sVpskRow() = default;
    long Num = 0;        // 1-based place in the answer (editions 9 and 15), else 0
    Date DocDate{0L};    // "OpDate": the document's own date
    IBAN Account;        // "Acc": the correspondent's account
    CString KorName;     // "KorName"
    CString KorNameOnly; // "KorNameOnly"
    CString BankName;    // "BankName"
    Money Debit;         // "Db" (rouble), "DebQ" (currency)
    Money Credit;        // "Credit" (rouble), "CreQ" (currency)
    Money Deb;           // "Deb" (currency)
    Money Cre;           // "Cre" (currency)
    Money Amount;        // Debit + Credit
    Money Amount2;       // Deb + Cre (currency)
    CString Currency;    // "BYR" (rouble), "I2" (currency)
    Date OperDate{0L};   // "DocDate": the operation date
    CString DocNum;      // "Num"
    CString KindName;    // subtype name and/or the "DocType" name
    CString Purpose;     // "Nazn" + "Nazn2"
    long SubType = 0;    // 1, 2, 4, 8, 16, 32, 64; 0 none
    double DocID = 0;    // "DocID": names the attachment files
    CString UNN;         // "UNNRec"
    long IsRTF = 0;      // 2 RTF, 1 text, 0 not given
};

// What a statement says of itself besides its documents.
struct sVpskStatement {
    CString KeySign;  // "KeySign"
    CString BankSig;  // "BANK_SIG"
    CString BankDate; // "BANK_DATE"
};

// The filter of the form: ranges, the account (empty: all) and the type flags
// ("11111111": positions for subtypes 1, 2, 4, 8, none, 16, 32, 64).
struct sVpskFilter {
    virtual ~sVpskFilter() = default;
    Date DocFrom{0L}, DocTo{0L};
    IBAN Account;
    Date OperFrom{0L}, OperTo{0L};
    char Flags[12] = {};
};

// The name of a "DocSubType" code text ("Отсутствует" for an unknown one).
const char* GetSubTypeName(const CString& code);

// Rows of a rouble (currency false) or currency statement from its answer
// lines; edition is the bank edition. Lines before the first "DocDate" belong
// to the first document; an item that cannot be converted is passed over.
void ParseVpskAnswers(const std::vector<sAnswerItem>& items, bool currency, int edition,
                      std::vector<sVpskRow>& rows, sVpskStatement& statement);

// The rows of a statement as a load makes them: a row never moves once made,
// however many follow it.
using VpskRows = std::deque<sVpskRow>;

// The same rows made line by line as the lines are read: Add each line in
// its order (the value's text terminated where the view ends), then Finish.
// The correspondents' accounts of one statement, each text read once: a
// statement names the same accounts over and over.
class CVpskAccounts {
public:
    // The account of the text (ended where the view ends), as IBAN reads it.
    const IBAN& Read(std::string_view text);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    static constexpr size_t kMost = 4096; // beyond these, texts are read each time
    std::unordered_map<std::string, IBAN, Hash, std::equal_to<>> m_read;
    IBAN m_last;
};

// The rows of a load in the order SortVpskRows gives them by the keys, kept
// as the rows are made: each run of finished rows is sorted and merged into
// those before it, so that the end of a load has only its last rows to place.
// What the filter form is given of a load's rows, gathered as they are placed:
// the first row of each account text, and the limits of the dates.
struct sVpskRowsSummary {
    void Add(const sVpskRow& row);
    std::vector<const sVpskRow*> accountRows;
    Date operFrom{99999L}, operTo{0L}, docFrom{99999L}, docTo{0L};

private:
    std::unordered_set<std::string_view> m_accountTexts;
};

class CVpskRowsOrder {
public:
    CVpskRowsOrder(bool currency, int edition, std::vector<int> keys);
    // Places the rows from the first not yet placed up to count (rows never move).
    void Place(VpskRows& rows, size_t count);
    const std::vector<int>& Keys() const { return m_keys; }
    // The rows placed, in their order.
    std::vector<sVpskRow*>& Rows() { return m_sorted; }
    // Of the rows placed, gathered beside the placing: the window's thread
    // need not go through them all again.
    sVpskRowsSummary& Summary() { return m_summary; }

private:
    bool m_currency;
    int m_edition;
    std::vector<int> m_keys;
    std::vector<sVpskRow*> m_sorted;
    sVpskRowsSummary m_summary;
};

class CVpskRowsBuilder {
public:
    // With order, the rows are placed in it as they are finished.
    CVpskRowsBuilder(bool currency, int edition, VpskRows& rows, sVpskStatement& statement,
                     CVpskRowsOrder* order = nullptr);
    void Add(std::string_view key, std::string_view value);
    // Places the rows finished so far in the order (the one still open waits).
    void Settle();
    void Finish();

private:
    sVpskRow& Current();
    void Close();
    CVpskRowsOrder* m_order;
    bool m_currency;
    int m_edition;
    VpskRows& m_rows;
    sVpskStatement& m_statement;
    sVpskRow m_before; // what comes before the first document belongs to it
    bool m_open = false;
    CVpskAccounts m_accounts;
};

// The lines of a statement made into rows on a thread of their own while the
// caller reads the next ones: Add takes a line as the builder would, in the
// same order; Finish waits for the last and ends the builder (a failure of
// the builder comes out of Finish, called once): the lines not yet handed
// over it makes itself when the thread has made all the others. The lines
// are copied a batch at a time; without a thread to be had, each goes into
// its row at once.
class CVpskRowsPipe {
public:
    explicit CVpskRowsPipe(CVpskRowsBuilder& builder);
    ~CVpskRowsPipe();
    CVpskRowsPipe(const CVpskRowsPipe&) = delete;
    CVpskRowsPipe& operator=(const CVpskRowsPipe&) = delete;
    void Add(std::string_view key, std::string_view value);
    void Finish();

private:
    struct Shared;
    std::unique_ptr<Shared> m_shared;
};

// Whether the row passes the filter in the edition.
bool VpskRowPasses(const sVpskRow& row, const sVpskFilter& filter, int edition);

// The distinct correspondent accounts of the rows, ascending.
std::vector<IBAN> DistinctAccounts(const std::vector<sVpskRow*>& rows);
// The same of rows whose summary was gathered as they were placed.
std::vector<IBAN> DistinctAccounts(const sVpskRowsSummary& summary, const std::vector<sVpskRow*>& rows);

// Row order: the keys are 1-based column numbers of the view's layout, the
// first deciding first. -1, 0 or 1.
int CompareBYRRows(const sVpskRow& a, const sVpskRow& b, const std::vector<int>& keys);
int CompareBYRRowsExt(const sVpskRow& a, const sVpskRow& b, const std::vector<int>& keys);
int CompareCURRows(const sVpskRow& a, const sVpskRow& b, const std::vector<int>& keys);
int CompareCURRowsExt(const sVpskRow& a, const sVpskRow& b, const std::vector<int>& keys);
// Sorts the range stably by the comparison of the kind of statement and the
// edition (9 takes the extended layout).
void SortVpskRows(std::vector<sVpskRow*>::iterator first, std::vector<sVpskRow*>::iterator last,
                  bool currency, int edition, std::vector<int> keys);
