// The turnover file of a received statement: one fixed-width line per
// document, for accounting programs, and the export counter kept beside the
// program ("Umbervane.ini").
#pragma once
#include <cstdio>
#include <memory>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

class CDocShowArray;

struct sTurnoverRow {
    Date date{0L};
    IBAN corrAccount;
    CString corrBic;
    IBAN account;
    Money debit;
    Money credit;
    Money debitNat;
    Money creditNat;
    char currency[4] = {};
    long currencyCode = 0;
    long docNumber = 0;
    long operation = 0;
    char corrName[251] = {};
    char purpose[251] = {};
};
using TurnoverRows = std::vector<std::unique_ptr<sTurnoverRow>>;

// The answer texts of a query as items (code before the first "=", value
// after it). Throws the CString "Ошибка при вызове процедуры OrnQueryAnswerList".
int LoadAnswerItems(long queryId, CDocShowArray* items);
// 1, or 0 when a document's currency is unusable; an unknown ISO code throws.
int LoadTurnovers(long queryId, TurnoverRows& rows, IBAN account);
// Builds the rows from answer items already read (the part of LoadTurnovers
// that needs no database).
int BuildTurnovers(const CDocShowArray& items, TurnoverRows& rows, const IBAN& account);
CString GetRealBic(const char* code);
void CleanPurposeText(CString& text);
long GetCurrencyCodeByIso(const char* iso);
void FinishTurnoverRow(sTurnoverRow& row);
void SortTurnovers(TurnoverRows& rows);
CString MakeTurnoverFileName(const IBAN& account, const Date& date);
// 1 when written, 0 on a file error.
int WriteTurnoverFile(const IBAN& account, const Date& date, const char* folder, const TurnoverRows& rows,
                      int counter);
CString TurnoverLine(const sTurnoverRow& row);

// The export counter file, open for the whole run.
class CExportCounterFile {
public:
    ~CExportCounterFile();
    // Reads the date and the counter (both adjusted to the operational
    // date); 1, or 0 when the file cannot be created or read.
    int Read(Date& date, int& counter);
    // Writes them back: the file is saved anew (made beside it and renamed
    // over it, the user's alone); errors are ignored.
    void Write(const Date& date, int counter);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
};
