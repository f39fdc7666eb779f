// Text functions of every module: case of Latin and Cyrillic letters, amounts
// in Russian words, bank and currency texts, task rights and tokenizers.
#pragma once
#include <vector>

#include "core/carbonel/money.h"

class MarvoSql;

// Converts the first length characters (-1: all) between the upper- and
// lower-case alphabets (Latin and Cyrillic, "Ё" included); others stay.
void ConvertCaseCyr(char* text, int toUpper, int length);

// Size contract of the words functions' buffers (terminator included).
constexpr int kTripletWordsSize = 64;
constexpr int kSumInWordsSize = 1024;

// The words of 0..999 with the gender of the units ("Ж"/"ж" feminine) into
// buffer (kTripletWordsSize bytes).
void TripletToWords(int n, char* buffer, char gender);
// The amount in words with the currency's name forms from the database, into
// buffer (kSumInWordsSize bytes). 0, or GetNameQuantity's result (buffer empty).
long SumInWords(const Money& amount, char* buffer, long currency, const char* iso, long docKind,
                MarvoSql* sql, int showZeroMinor, int minorInWords, const char* separator);

// A currency's name forms as GetNameQuantity gives them: the main and minor
// unit after 1, after 2 to 4 and after 5 and more, then the units' gender.
struct sQuantityNames {
    char Forms[8][251] = {};
    // Reads them for the currency (0 with no ISO code: the national one);
    // 1, or the procedure's result with every form empty.
    long Load(long currency, const char* iso, long docKind, MarvoSql* sql);
};
// The same words with forms read before, for callers that write many amounts
// of one currency.
void SumInWords(const Money& amount, char* buffer, const sQuantityNames& names, long currency,
                const char* iso, int showZeroMinor, int minorInWords, const char* separator);

// The bank's city and name by bank code into buffer (1024 bytes); the
// procedure's result, 1 without a call for code 0 or no connection.
long GetCityName(long bankCode, char* buffer, MarvoSql* sql);
long GetBankName(long bankCode, char* buffer, MarvoSql* sql);

struct sCurrISOCode {
    long Code = 0;
    char ISO[10] = {};
    // Reads the record of code (-1: the record's own) on the connection (null:
    // MainConnection).
    long Select(long code = -1, MarvoSql* sql = nullptr);
};
// Appends the rows of one currency code (0: all); MainConnection.
long LoadCurrISOCodes(long code, std::vector<sCurrISOCode>& list);

// 1 when the task's document rights are switched on, else 0. A database
// failure counts as switched on, so that every document's rights are checked.
int CheckTaskRights(double task, MarvoSql* sql, int showError);
// Whether the logged-on user is refused the task: the database says he does
// not hold it (a workplace without users, or rights not switched on, is not
// refused). With showError the refusal is shown.
bool TaskRefused(double task, MarvoSql* sql, int showError);

// Tokenizers over one process-wide scan (main thread only): a text starts a
// new scan, null continues it. The token lives in a buffer of 1024 bytes.
const char* NextToken(const char* text, const char* delimiters);
// The same, but null at the end of the text.
const char* NextTokenOrNull(const char* text, const char* delimiters);
// Field n (from 0) of a "/"-separated text; buffer holds strlen(text) + 1 bytes.
void GetSlashField(char* buffer, const char* text, int n);
void BackslashToSlash(char* text);
// The names other modules give the two above.
inline void GetDelimitedPart(char* buffer, const char* text, int n) {
    GetSlashField(buffer, text, n);
}
inline void ReplaceBackslashes(char* text) {
    BackslashToSlash(text);
}
// The characters an account in IBAN form may hold.
inline const char* GetAccountSymbolSet() {
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
}
