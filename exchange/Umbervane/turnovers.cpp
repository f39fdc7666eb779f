/*
 * Turns the stored answer items of a query into turnover rows, orders them and writes them as
 * bar-separated text, and keeps a small file with a date and a number. LoadTurnovers reads the
 * items over a connection of its own and BuildTurnovers walks them in sequence, so the position of
 * an item decides which row its value lands in. Rows are completed by FinishTurnoverRow before
 * they are sorted and printed, because the line layout relies on its padding. The counter file is
 * separate from the rows: Write acts only while the handle opened by Read is still held. Database
 * errors and unknown ISO codes are thrown as CString, while file errors come back as 0.
 */
#include "turnovers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/file.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"

namespace {

// Unreadable text gives the zero date, which TurnoverLine prints as an empty field and the counter
// file treats as no date.
Date ReadDayDate(const CString& text) {
    try {
        return Date(text.GetString(), DATE_DDMMYYYY);
    } catch (const DateError&) {
        return Date(0L);
    }
}

// An amount item counts only when it reads above zero.
bool PositiveAmount(const CString& value, Money& out) {
    // Text that is no number reads as 0 and fails too. On false, out is left untouched, so the row
    // keeps its zero amount.
    if (std::atof(value.GetString()) <= 0) return false;
    out = std::atof(value.GetString());
    return true;
}

// Cuts to size - 1 characters and terminates the text: the 4-byte currency field takes three
// letters.
void CopyCut(char* target, size_t size, const CString& text) {
    std::snprintf(target, size, "%.*s", static_cast<int>(size - 1), text.GetString());
}

// Cleans before cutting, so that removed line breaks do not use up the allowed length.
CString CleanCut(const CString& value, int length) {
    CString text = value;
    CleanPurposeText(text);
    return text.Left(length);
}

bool AnyAbove(const Money& a, const Money& b) {
    return a.CompareFromStr(0) > 0 || b.CompareFromStr(0) > 0;
}

// The code of a document's "I2": digits alone are the code, Latin capitals
// alone an ISO code; anything else is no code.
long CurrencyCodeOf(const CString& value) {
    // "840" gives 840 and "USD" is looked up as an ISO code, while "U5D", "usd" and an empty text
    // give 0. BuildTurnovers gives up on a 0.
    bool digits = false, latin = false;
    for (int i = 0; i < value.GetLength(); ++i) {
        const char c = value[i];
        if (c >= '0' && c <= '9') digits = true;
        if (c >= 'A' && c <= 'Z') latin = true;
    }
    if (digits && !latin) return std::atol(value.GetString());
    if (latin && !digits) return GetCurrencyCodeByIso(value.GetString());
    return 0;
}

CString IbanText(const IBAN& iban) {
    char text[IBAN::TextSize + 1] = {};
    iban.Get(text, sizeof text, IBAN_STORED);
    CString result = text;
    result.TrimRight();
    return result;
}

// The last n characters of a formatted field.
CString LastChars(const CString& text, int n) {
    return text.GetLength() > n ? text.Right(n) : text;
}

} // namespace

// Empties the list first, then adds the items in the order the procedure returns them, which
// BuildTurnovers depends on. The list may already be filled when the call throws.
int LoadAnswerItems(long queryId, CDocShowArray* items) {
    items->SetSize(0);
    MarvoSql own;
    own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    long id = queryId;
    char line[256] = {};
    own.SetProcCmd("OrnQueryAnswerList");
    own.SetParam("ID", &id);
    if (own.Send())
        while (own.Exec()) {
            // Results other than rows are passed over; only row results are bound and fetched.
            if (own.ResType != CS_ROW_RESULT) continue;
            own.Flush();
            own.Bind(line, 254);
            while (own.Fetch()) {
                const CString text = line;
                // Splits at the first "=" only: "Nazn=a=b" becomes code "Nazn" with value "a=b". A
                // line without "=" is all code with an empty value.
                const int eq = text.Find('=');
                sItemDocShow item(0, eq >= 0 ? text.Left(eq) : text, eq >= 0 ? text.Mid(eq + 1) : CString());
                item.ApplyCodeRule();
                items->Add(item);
            }
        }
    const long rc = own.GetReturnValue();
    // Closed before the check below, so that a bad return code does not throw past an open
    // connection.
    own.ShutConnection();
    if (rc != 1) throw CString("Ошибка при вызове процедуры OrnQueryAnswerList");
    return rc;
}

CString GetRealBic(const char* code) {
    const sBankAnalytic* bank = CBankDict::GetAnalytic(code ? code : "");
    // When the whole text is not a known code, its last three digits are tried as a number:
    // "044000123" reads as 44000123 and gives 123. If that fails too, the result is empty.
    if (!bank) bank = CBankDict::GetAnalytic(std::atol(code ? code : "") % 1000);
    if (!bank) return "";
    return CBankDict::GetRealBICByDate(bank->AnalyticCode).c_str();
}

void CleanPurposeText(CString& text) {
    // A line break left in the text would split one document over two lines of the turnover file.
    text.Remove('\r');
    text.Remove('\n');
    text.Replace('\\', '/');
}

long GetCurrencyCodeByIso(const char* iso) {
    const long code = CCurrencyDictionary::GetCodeByISO(iso);
    if (code <= 0) throw CString("Ошибка при вызове процедуры GetCurrencyParamByISO");
    return code;
}

// Puts the label before the name and pads both texts to 250 characters. It must run once per row,
// as a second call would add the label again. A debit wins over a credit, and a row with neither
// gets no label.
void FinishTurnoverRow(sTurnoverRow& row) {
    const char* label = "";
    if (AnyAbove(row.debit, row.debitNat))
        label = "бенефициара :";
    else if (AnyAbove(row.credit, row.creditNat))
        label = "плательщика :";
    CString name;
    // The label takes 13 characters and the name at most 237, which together fill the 250 of the
    // field.
    name.Format("%s%.237s", label, row.corrName);
    std::snprintf(row.corrName, sizeof row.corrName, "%-250.250s", name.GetString());
    CString purpose = row.purpose;
    std::snprintf(row.purpose, sizeof row.purpose, "%-250.250s", purpose.GetString());
}

// Handles two layouts. Without "I1" items each "DocDate" opens a row in the national currency;
// with them, the items are walked once per "I1" value and a row opens at each matching "I2". Rows
// are appended, so the caller passes an empty list to get this statement alone.
int BuildTurnovers(const CDocShowArray& items, TurnoverRows& rows, const IBAN& account) {
    const GlobalData* g = GetGlobalData();
    std::vector<CString> keys;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (items.GetAt(i).strCode == "I1") keys.push_back(items.GetAt(i).strValue);
    auto value = [&](INT_PTR i) {
        CString v = items.GetAt(i).strValue;
        v.Trim();
        return v;
    };
    sTurnoverRow* row = nullptr;
    // Completes the previous row before opening the next; the last row has no successor and is
    // completed after the loops.
    auto start = [&]() {
        if (row) FinishTurnoverRow(*row);
        rows.push_back(std::make_unique<sTurnoverRow>());
        // The pointer survives later growth of the vector, because the vector moves only the
        // owning pointers and not the rows.
        row = rows.back().get();
        row->account = account;
    };
    if (keys.empty()) {
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            const CString& code = items.GetAt(i).strCode;
            const CString v = value(i);
            if (code == "DocDate") {
                start();
                row->date = ReadDayDate(v);
                CopyCut(row->currency, sizeof row->currency, g->NatCurrencyISO);
                row->currencyCode = g->NatCurrency;
                continue;
            }
            // Items before the first document have no row to go to.
            if (!row) continue;
            // There is a single currency in this layout, so one amount fills both the plain and
            // the national field.
            Money amount;
            if (code == "Num")
                row->docNumber = std::atol(v.GetString());
            else if (code == "Opr")
                row->operation = std::atol(v.GetString());
            else if (code == "Acc")
                row->corrAccount = IBAN(v.GetString());
            else if (code == "Nazn")
                CopyCut(row->purpose, sizeof row->purpose, CleanCut(v, 250));
            else if (code == "Db" && PositiveAmount(v, amount))
                row->debit = row->debitNat = amount;
            else if (code == "Credit" && PositiveAmount(v, amount))
                row->credit = row->creditNat = amount;
            else if (code == "Cod")
                row->corrBic = GetRealBic(v.GetString());
            else if (code == "KorName")
                CopyCut(row->corrName, sizeof row->corrName, CleanCut(v, 250));
        }
    } else {
        for (const CString& key : keys) {
            INT_PTR docStart = 0;
            bool inside = false;
            for (INT_PTR i = 0; i < items.GetSize(); ++i) {
                const CString& code = items.GetAt(i).strCode;
                const CString v = value(i);
                if (code == "DocDate") {
                    // Remembers where the document begins, since its date, number and purpose come
                    // before the "I2" that shows whether the document is wanted. A new document
                    // also stops the collecting for the previous row.
                    docStart = i;
                    inside = false;
                } else if (code == "I2" && v == key) {
                    start();
                    // Goes back over the head of the document: with "DocDate" at 4, "Num" at 5 and
                    // "I2" at 6, items 4 and 5 are read into the new row, and the outer loop goes
                    // on from 7.
                    for (INT_PTR j = docStart; j < i; ++j) {
                        const CString& c = items.GetAt(j).strCode;
                        const CString w = value(j);
                        if (c == "DocDate")
                            row->date = ReadDayDate(w);
                        else if (c == "Num")
                            row->docNumber = std::atol(w.GetString());
                        else if (c == "Opr")
                            row->operation = std::atol(w.GetString());
                        else if (c == "Cod")
                            row->corrBic = GetRealBic(w.GetString());
                        else if (c == "Nazn")
                            CopyCut(row->purpose, sizeof row->purpose, CleanCut(w, 250));
                    }
                    CopyCut(row->currency, sizeof row->currency, v);
                    row->currencyCode = CurrencyCodeOf(v);
                    // Reached with 0 for mixed or empty text; an unknown ISO code has already
                    // thrown. The rows built so far stay in the list, the last one not completed,
                    // so they are not for use after a 0.
                    if (row->currencyCode < 1) return 0;
                    inside = true;
                } else if (inside) {
                    // "DebQ" and "CreQ" fill the amounts in the row's currency, "Deb" and "Cre"
                    // those in the national one.
                    Money amount;
                    if (code == "Acc")
                        row->corrAccount = IBAN(v.GetString());
                    else if (code == "DebQ" && PositiveAmount(v, amount))
                        row->debit = amount;
                    else if (code == "CreQ" && PositiveAmount(v, amount))
                        row->credit = amount;
                    else if (code == "Deb" && PositiveAmount(v, amount))
                        row->debitNat = amount;
                    else if (code == "Cre" && PositiveAmount(v, amount))
                        row->creditNat = amount;
                    else if (code == "KorName")
                        CopyCut(row->corrName, sizeof row->corrName, CleanCut(v, 250));
                }
            }
        }
    }
    // No row at all is not an error: the result is 1 with nothing added.
    if (row) FinishTurnoverRow(*row);
    return 1;
}

int LoadTurnovers(long queryId, TurnoverRows& rows, IBAN account) {
    CDocShowArray items;
    // The result needs no check, as anything but 1 is thrown.
    LoadAnswerItems(queryId, &items);
    return BuildTurnovers(items, rows, account);
}

void SortTurnovers(TurnoverRows& rows) {
    // Currencies keep the order of their first appearance; within one
    // currency the debit rows (no credit) come first, the credit rows after
    // them by ascending credit, then the debit rows by ascending debit. Both
    // comparisons are strict weak orders, so the sort is well defined.
    std::vector<long> order;
    for (const auto& r : rows)
        if (std::find(order.begin(), order.end(), r->currencyCode) == order.end())
            order.push_back(r->currencyCode);
    // The place of a currency is its index in the list: codes 840, 978, 840 give 840 rank 0 and
    // 978 rank 1. Each code was collected above, so the search always finds it.
    auto rank = [&](long code) { return std::find(order.begin(), order.end(), code) - order.begin(); };
    // Means no debit rather than a credit present, so a row without any amount sorts among the
    // credits and, being zero, ahead of them.
    auto isCredit = [](const sTurnoverRow& r) { return !AnyAbove(r.debit, r.debitNat); };
    // The stable sort leaves rows with equal keys in the order of the answer items.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        if (a->currencyCode != b->currencyCode) return rank(a->currencyCode) < rank(b->currencyCode);
        const bool ca = isCredit(*a), cb = isCredit(*b);
        // True when a is the debit row, which puts the debits of a currency before its credits.
        if (ca != cb) return !ca;
        if (ca) {
            if (a->credit != b->credit) return a->credit < b->credit;
            return a->creditNat < b->creditNat;
        }
        // The national amount decides only between equal amounts in the row's currency.
        if (a->debit != b->debit) return a->debit < b->debit;
        return a->debitNat < b->debitNat;
    });
}

// The name holds just the account and the day, so two statements of one account for one day get
// the same name. A day printed as "05.03.24" becomes "050324".
CString MakeTurnoverFileName(const IBAN& account, const Date& date) {
    char text[Date::StrSize] = {};
    date.ToStr(text, sizeof text, DATE_DDMMYY);
    CString day = text;
    day.Remove('.');
    return IbanText(account) + "_" + day.Left(6) + ".v2";
}

CString TurnoverLine(const sTurnoverRow& row) {
    CString line, field;
    // A zero date leaves the field empty, but its bar is still written, so the fields after it
    // keep their place.
    if (row.date.ToLong() != 0 || row.date.TimeToLong() != 0)
        field.Format("%02d/%02d/%04ld", row.date.GetDay(), row.date.GetMonth(), row.date.GetYear());
    line += field + "|";
    line += IbanText(row.corrAccount) + "|";
    CString bic = row.corrBic;
    bic.TrimRight();
    line += bic + "|";
    line += IbanText(row.account) + "|";
    for (const Money* amount : {&row.debit, &row.credit}) {
        char text[Money::StrSize] = {};
        // A zero amount prints as 18 blanks and not as a number.
        if (amount->CompareFromStr(0) > 0) amount->ToStr(text);
        field.Format("%18s", text);
        line += LastChars(field, 18) + "|";
    }
    field.Format("%3s", row.currency);
    line += LastChars(field, 3) + "|";
    field.Format("%3ld", row.currencyCode);
    line += LastChars(field, 3) + "|";
    field.Format("%6ld", row.docNumber);
    // The format pads short numbers but does not cut long ones, so the right end is kept: 42 gives
    // four blanks and "42", and 1234567 gives "234567".
    line += LastChars(field, 6) + "|";
    field.Format("%2ld", row.operation);
    line += LastChars(field, 2) + "|";
    // No padding here: the name has its full width only if FinishTurnoverRow has run. The purpose
    // would likewise be pushed to the right edge without it.
    line += CString(row.corrName).Left(250) + "|";
    field.Format("%250s", row.purpose);
    line += field.Left(250) + "|\r\n";
    return line;
}

int WriteTurnoverFile(const IBAN& account, const Date& date, const char* folder, const TurnoverRows& rows,
                      int /*counter*/) {
    CString path = folder ? folder : "";
    if (!path.IsEmpty() && path.Right(1) != "\\" && path.Right(1) != "/") path += "\\";
    path += MakeTurnoverFileName(account, date);
    // Made anew beside its name and put under it whole (the folder may be
    // shared with others): a failed write leaves no part of it.
    orn::privacy::NewFile file(orn::path::Native(path).GetString(), orn::privacy::NewFile::kAsUmask);
    std::FILE* f = file.Stream();
    if (!f) return 0;
    for (const auto& row : rows) {
        const CString line = TurnoverLine(*row);
        // Recoded after the line is put together, since the widths are counted in CP1251
        // characters.
        const std::string oem = Cp1251ToCp866(std::string_view(line.GetString(), line.GetLength()));
        std::fwrite(oem.data(), 1, oem.size(), f);
    }
    return file.Commit() ? 1 : 0;
}

// ---------------------------------------------------------------- counter file

namespace {

const char* const kCounterSection = "NumImport";
const char* const kCounterDate = "LastDateImport";
const char* const kCounterNumber = "LastNumImport";

CString CounterFilePath() {
    return orn::path::ProgramFolder() + "/Umbervane.ini";
}

} // namespace

// Covers a run that ends by an exception between Read and Write; the file then keeps the values it
// had.
CExportCounterFile::~CExportCounterFile() {
    Close();
}

void CExportCounterFile::Close() {
    if (m_file) std::fclose(m_file);
    // Cleared so that a second Close does nothing and Write can tell that the file is no longer
    // held.
    m_file = nullptr;
}

// Creates an empty file when there is none, and an existing one is the normal case. A key that is
// absent leaves the caller's value as it was, so date and counter should come in as zero for the
// reset at the end to work.
int CExportCounterFile::Read(Date& date, int& counter) {
    Close();
    const std::string path = orn::path::Native(CounterFilePath()).GetString();
    // The counter is a setting of the user's: a new file is his alone, and
    // one made open to others by an older program is closed to them.
    if (const int made = orn::privacy::CreateNewFile(path); made >= 0)
        ::close(made);
    else if (errno != EEXIST)
        return 0;
    // Read through no link: a link planted under the name is refused, not followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return 0;
    // From here the stream owns the descriptor and closes it; only when this call fails must it be
    // closed by hand.
    m_file = ::fdopen(fd, "rb");
    if (!m_file) {
        ::close(fd);
        return 0;
    }
    struct stat st {};
    // Acts on the opened file itself and only when the user owns it. Mode 0644 has bits 044 for
    // group and others, so it is set to 0600.
    if (::fstat(::fileno(m_file), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077))
        ::fchmod(::fileno(m_file), 0600);
    CString dateKey, numberKey;
    dateKey.Format("%s=", kCounterDate);
    numberKey.Format("%s=", kCounterNumber);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, m_file)) {
        const CString line = buffer;
        int at = line.Find(dateKey);
        if (at >= 0) {
            CString rest = line.Mid(at + dateKey.GetLength());
            // Removes the line end, and after the number also the blanks that Write may have
            // added.
            rest.Trim();
            date = ReadDayDate(rest);
            continue;
        }
        at = line.Find(numberKey);
        if (at >= 0) {
            CString rest = line.Mid(at + numberKey.GetLength());
            rest.Trim();
            counter = std::atoi(rest.GetString());
        }
    }
    // The reading loop ends the same way at the end of the file and on an error, so the two are
    // told apart here. Closing makes a later Write do nothing.
    if (std::ferror(m_file)) {
        Close();
        return 0;
    }
    const Date operational = GetPassport()->CurrDate;
    const bool emptyDate = date.ToLong() == 0 && date.TimeToLong() == 0;
    // Starts the count again on a new day: a stored 4 March with number 7 becomes 5 March with 1
    // once the passport date is 5 March. A stored date equal to or later than that is kept with
    // its number.
    if (counter == 0 || emptyDate || date.ToLong() < operational.ToLong()) {
        date = operational;
        counter = 1;
    }
    return 1;
}

void CExportCounterFile::Write(const Date& date, int counter) {
    // The handle only shows that Read succeeded; the saving below goes by path. The call therefore
    // has to come before Close.
    if (!m_file) return;
    char day[Date::StrSize] = {};
    date.ToStr(day, sizeof day, DATE_DDMMYYYY);
    CString text;
    text.Format("[%s]\r\n%s=%s\r\n%s=%d", kCounterSection, kCounterDate, day, kCounterNumber, counter);
    // Saved as the other settings are: the new text made anew beside the
    // file and renamed over it, so that a crash or a full disk never leaves
    // half a counter. The file keeps its layout of old, never shorter than
    // it was: blanks cover what a longer earlier text left.
    orn::file::UpdateLocked(orn::path::Native(CounterFilePath()).GetString(), true,
                            [&](const std::string& old) -> std::optional<std::string> {
                                std::string saved(text.GetString(), static_cast<size_t>(text.GetLength()));
                                // Equal length is padded too: 60 characters over an old 60 are
                                // saved as 61.
                                if (saved.size() <= old.size()) saved.resize(old.size() + 1, ' ');
                                return saved;
                            });
}
