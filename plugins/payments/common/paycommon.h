// What the payment plug-ins share: the allowed characters of payment texts,
// the budget kind of a payee account, lengths from parameter formats, the
// entrepreneur account test, today's local date and the comparison of amounts
// as the bank prints them. Window-free, so every check can use it.
#pragma once
#include <vector>

#include "platform/win/cstring.h"

class CWnd;
class IBAN;
class Date;
class Money;
class MarvoSql;
struct sAnalytic;

// Payment texts allow capital Latin and Cyrillic letters (Ё, Ў and І too),
// the blank, digits and - + * ( ) . , : ; = ? % / ' ". A small letter becomes
// its capital silently; any other character becomes a blank, and with a
// window the user is told of each one first. Answers 1 when the text was
// already allowed, 0 when it was changed.
int ValidateSymbols(CString& text, CWnd* window = nullptr);
bool IsPaymentSymbol(unsigned char ch);

// Latin "a"-"z" and the small Cyrillic letters (ё, і, ў included) become capitals.
void MakeUpperText(CString& text);
// Only "A"-"Z" and "0"-"9" are kept.
CString StripToLatinUpperDigits(const char* text);
bool IsLatinUpperDigits(const char* text);

// Budget kind of a payee account from its balance account: 1 treasury
// (3600/3602 whose client part starts with 9), 2 other 3600/3602, 3 local
// budget accounts (3603, 3630, 3632, 3640, 3641, 3642), 0 none.
int GetBudgetAccountKind(const IBAN& account);
inline int GetBudgetAccountClass(const IBAN& account) {
    return GetBudgetAccountKind(account);
}

// The first record of the code, or null.
const sAnalytic* FindRecordByCode(const std::vector<sAnalytic>& list, long code);

// The budget payee directory: bank BIC, UNP and name of a budget account
// (kinds 1 and 2; others answer 0 and change nothing); 1 otherwise.
int QueryBenefName(const IBAN& account, long currency, CString& bic, CString& unp, CString& name,
                   MarvoSql* sql = nullptr);
// The treasury directory's payee name: 1 found (or no budget account), 0 not
// found, else the database's result.
long QueryTaxBenefName(const IBAN& account, long currency, const char* bankCode, const char* unp,
                       CString& name, MarvoSql* sql = nullptr);

// The length in a parameter format "C(140)" or "N(15,2)"; 0 when it has none.
long GetParamMaxLength(const char* format);

// 0 when the text without trailing blanks is empty or all "0", else 1.
int IsNonZeroText(const char* text);

// 1 unless the organisation has an account of balance account 3013 and is not
// marked as an individual entrepreneur (bank setting 9 "1").
int IsAccCheckOn();
// What a payment refused for that reason tells the user.
extern const char* const kEntrepreneurMarkMissing;

// The organisation's block of a payment purpose, "DOC<first> <second>DOC" or
// "DOC<one>DOC" with only one of them, made capital by upper: put in front of
// the text after a blank (block then holds it), or in place of an empty text.
// -1 and nothing changed when both are empty, else 1.
int PutDocBlock(CString& text, CString& block, const CString& first, const CString& second,
                void (*upper)(CString&));

// Today, local time, time of day 0.
void SetCurrentDate(Date& date);

// Amounts compared as the bank prints them ("%030.2f"): -1, 0 or 1.
int CompareAmounts(double a, double b);
// A payment amount must be above zero (a negative one never is a payment).
bool IsPayableAmount(double amount);

// The owner bank kind: "Bank" of section "Owner" in "OrnClient.ini" (default 1).
long GetOwnerBankKind();
// The program folder without a trailing separator.
CString GetProgramFolder();

// The entrepreneur's identity document block of a payer name: " DOC", then
// the document type "%02d" (when above 0), series and number, personal
// number, issue date and issuing body, each after a blank when present;
// empty when none is.
CString PassportBlockText(long type, const char* number, const Date& issued, const char* department,
                          const char* ident);
// The name without the block the form appended to it (appended, as
// AppendPassportBlock left it), cut only where the name still ends with that
// block: a name of the organisation's own holding " DOC" ("ООО DOC 24") keeps it.
CString StripDocBlock(const char* name, const char* appended);
// The name without the block the form appended before, followed by the block
// of these values; appended becomes the new block.
CString AppendPassportBlock(const char* name, CString& appended, long type, const char* number,
                            const Date& issued, const char* department, const char* ident);
