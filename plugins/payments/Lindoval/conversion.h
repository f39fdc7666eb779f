// What the conversion payment order's form and its check share, window-free:
// the character sets of its texts, today's date, the order of the payer's
// accounts, the bank editions, the entrepreneur's document block of a
// purpose, the "/OUROUR/" urgency mark, the purpose length and the
// conversion sentence with its kind code.
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

struct sQueryType;

namespace lindoval {

constexpr long kQueryType = 62;

// The character sets the texts are checked with: B, Latin and Russian
// letters with digits and punctuation; C, the same without the Russian
// letters. Set A is GetAccountSymbolSet.
const char* GetCyrSymbolSet();
const char* GetLatinSymbolSet();

// The first character of text outside set, 0 when there is none. With
// replace, every such character becomes a blank and the last one is answered.
char FindInvalidSymbol(char* text, const char* set, bool replace = false);
char FindInvalidSymbol(const CString& text, const char* set);
// Latin and Cyrillic letters to capitals, in place.
void MakeUpperCString(CString& text);
// Today in universal time, time of day 0.
void GetTodayDate(Date& date);

// One account of the payer's account list: 'B' an account in the national
// currency, 'C' one in another.
struct sPayerAccount {
    char Type = 'B';
    Account Acc;
    IBAN Iban;
    CString Text; // the IBAN as shown
    long Currency = 0;
    CString ISO;
    CString Text1, Text2;
};
// The national currency's accounts first, then by IBAN text.
int ComparePayerAccounts(const sPayerAccount& a, const sPayerAccount& b);
void SortPayerAccounts(std::vector<sPayerAccount>& accounts);

// The bank edition of the form: by the passport's bank name, 3 for the firm
// numbers of that edition's branches.
int FormBankNo();
// The bank edition of the check: by the passport's bank code, with the same
// branch rule.
int CheckBankNo();

// A code that is not a bank of the national directory: a non-empty code not
// found by BIC, or one whose bank answers another BIC. russian is set for such
// a code of nine characters beginning "04".
bool IsForeignCode(const char* code, bool* russian);

// The payer name without the entrepreneur's document block the form appended.
CString CutDocBlock(const char* name, const char* appended);

// The passport block at the start of a purpose ("DOC...DOC"): 1 found with
// its start and length, -1 none, -2 longer than 70 characters.
int FindNaznDocBlock(const char* purpose, int unused, int& start, int& length);
// Puts the organisation's passport data (settings 10 and 11) at the start of
// the purpose in place of an old block of start and length: 1, or -1 when
// the settings hold none (the purpose only trimmed and cut of its old block).
int InsertNaznDocBlock(CString& purpose, CString& block, int start, int length);

// The "/OUROUR/ " mark of an urgent purchase of dollars through another bank
// than 755: added to the continuation (asking before cutting it to its
// length) or taken off. False when the user would not have it cut.
bool ApplyOurOurMark(bool urgent, long currency, long convCurrency, const char* bankCode,
                     CString& continuation);

// The four purpose texts joined must fit the first three's lengths: 1, or 0
// with the message.
int CheckNaznLength(const sQueryType& type, const char* nazn, const char* nazn1, const char* nazn2,
                    const char* naznLat, CString& message);

// "INI\Lindoval.ini" of the program folder, section OPTIONS.
long ReadIniVersion();
long ReadIniEnableKonvers();

// The conversion sentence of an order and its parts.
struct sConversionInput {
    Money Amount;
    Money ConvAmount;
    long Kind = -1; // -1 unknown, 0 sale, 1 purchase, 2 conversion
    long BankNo = 0;
    long Currency = 0;
    long ConvCurrency = 0;
    double Rate = 0;
    bool NBRate = false;
    bool StockRate = false;
    Date RateDate{0L};
    long NationalCurrency = 0; // 0: the one of GlobalData
};
struct sConversionText {
    CString Text;
    CString AmountWords, ConvAmountWords;
    CString CurrencyName, ConvCurrencyName;
    CString ISO, ConvISO;
    CString KindWord;
    CString RatePhrase;
    long KindCode = 1; // 1 conversion, 2 purchase, 3 sale
};
void BuildConversionText(const sConversionInput& in, sConversionText& out);

} // namespace lindoval
