// Row records that plug-ins keep for their tables and lists, and the account
// lists of plug-in forms.
#pragma once
#include <cstdint>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

// One account of a plug-in's account list.
struct sAccountItem {
    sAccountItem() = default;
    sAccountItem(const sAccountItem&) = default;
    sAccountItem& operator=(const sAccountItem&) = default;
    virtual ~sAccountItem() = default;
    IBAN Iban;
    long IsRub = 1; // non-zero: an account in the national currency
    long Curr = 0;
};

// Appends the client's open current accounts (balance accounts 3000-3099; in
// IBAN mode only 643, 840, 933, 978) and sorts the whole list: national
// accounts first, then by IBAN, then by currency. Answers OrnAccountsList's
// result. The form's query type 241 leaves out Russian rouble accounts (one
// plug-in's rule); 0 gives the plain list. With currentOnly false every open
// account of the client is listed, whatever its balance account and currency.
long LoadAccountsList(std::vector<sAccountItem*>& list, long queryType = 0, bool currentOnly = true);
// 0 when no item has the IBAN, 1 for a national, 2 for a currency account.
int GetIbanAccountKind(IBAN iban, const std::vector<sAccountItem*>& list);

// A row of the IBAN correspondence view (OrnAccIBANSelect's columns).
class sAccIBANRow {
public:
    sAccIBANRow() = default;
    sAccIBANRow(const sAccIBANRow&) = default;
    sAccIBANRow& operator=(const sAccIBANRow&) = default;
    virtual ~sAccIBANRow() = default;
    // Sort keys: 1 national account, 2 IBAN, 3 rouble flag, 4 Value6.
    virtual int Compare(const sAccIBANRow& other, const std::vector<int>& keys) const;
    // The national account, "%04d%08d%d" or spaced; empty for an empty account.
    // buffer holds at least 16 bytes.
    char* GetAccountText(char* buffer, int spaced) const;

    char Iban[51] = {};
    long Value1 = 0;
    long Value2 = 0; // grid column 1
    long Value3 = -1;
    long AccBalance = 0;
    long AccClient = 0;
    long AccKey = -1;
    long Value6 = 0; // grid column 5
    long IsRub = -1; // 1: "Рубли", else "Валюта"
};

// 1 when the key digit of a national account is right for the bank code; the
// computed digit goes to computed when given.
int CheckAccountKey(long bankCode, long balance, long client, long key, long* computed = nullptr);

// The 12-byte header of an attachment block: "ARCH" or "TEXT", content offset,
// a second value, content size (little-endian).
struct sAttachHeader {
    sAttachHeader() = default;
    sAttachHeader(const sAttachHeader&) = delete;
    sAttachHeader& operator=(const sAttachHeader&) = delete;
    virtual ~sAttachHeader() { delete[] Buffer; }
    // 1 for a known type (the numbers copied), else 0 (only the type letters change).
    int Parse(const unsigned char* block);

    long Kind = 0; // 1 archive, 0 text
    char Type[5] = {};
    uint16_t Offset = 0;
    uint16_t Value = 0;
    uint32_t Size = 0;
    unsigned char* Buffer = nullptr; // owned
};

// ---- Variants of document rows that plug-ins carry.

// Tamborel2's document row.
struct sDocRowAmounts {
    sDocRowAmounts() = default;
    sDocRowAmounts(const sDocRowAmounts&) = default;
    virtual ~sDocRowAmounts() = default;
    CString Name;
    CString Number;
    Date DateDoc{0L};
    Money Amount1;
    CString Amount1Text;
    Money Amount2;
    CString Amount2Text;
};

// Ulvestra's document row (keys DocName, DocNum, DocDate, DocSum, DocSumPr).
struct sDocRowWords {
    sDocRowWords() = default;
    sDocRowWords(const sDocRowWords&) = default;
    virtual ~sDocRowWords() = default;
    void Clear();
    // Trims leading blanks of name and number; 1 when both are there, the date
    // is set and the amount is not 0.
    int IsFilled();
    CString DocName;
    CString DocNum;
    Date DocDate{0L};
    Money DocSum;
    CString DocSumPr;
};

// A payment demand of the selection dialog.
struct sPayDemandRow {
    sPayDemandRow() = default;
    sPayDemandRow(const sPayDemandRow&) = default;
    virtual ~sPayDemandRow() = default;
    Date Received{0L};
    char BankCode[11] = {};
    IBAN AccKorr;
    char NameKorr[105] = {};
    char NumPlt[16] = {};
    Date DatePlt{0L};
    Money Amount;
    CString AmountText;
    char StatusName[256] = {};
    long Status = 0;
};

// Quorvan's account row (keys tAccount, tBankName, tBIK, tCurrCode, tCurrName).
struct sCertAccountRow {
    sCertAccountRow() = default;
    sCertAccountRow(const sCertAccountRow&) = default;
    sCertAccountRow& operator=(const sCertAccountRow&) = default;
    virtual ~sCertAccountRow() = default;
    IBAN tAccount;
    char tBankName[256] = {};
    CString tBIK;
    long tCurrCode = 0;
    char tCurrName[11] = {};
};

// Ovalent's parameter row (plain record).
struct sSubscribeParamRow {
    void Clear() { *this = sSubscribeParamRow(); }
    long Value1 = 0;
    char Text1[256] = {};
    char Text2[50] = {};
    char Text3[50] = {};
    char Text4[256] = {};
    long Value2 = 0;
};

// Sobrine's document row (keys Npp1, Name1, NDoc1, DateDoc1, Sum1).
struct sPayUseDocRow {
    sPayUseDocRow() = default;
    sPayUseDocRow(const sPayUseDocRow&) = default;
    virtual ~sPayUseDocRow() = default;
    long Npp1 = 0;
    char Name1[129] = {};
    char NDoc1[17] = {};
    char DateDoc1[16] = {};
    char Sum1[19] = {};
    CString Sum2;
};

// Pastrel's other-bank account row (keys tPP, tCODE, tBANK, tBIK, tACC13,
// tIBAN, tISO, tCURR, tGNK, tCGNK).
struct sOtherBankAccountRow {
    sOtherBankAccountRow() = default;
    sOtherBankAccountRow(const sOtherBankAccountRow&) = default;
    sOtherBankAccountRow& operator=(const sOtherBankAccountRow&) = default;
    virtual ~sOtherBankAccountRow() = default;
    long tPP = 0;
    long tCODE = 0;
    char tBANK[256] = {};
    char tBIK[12] = {};
    Account tACC13;
    char tIBAN[29] = {};
    char tISO[11] = {};
    long tCURR = 0;
    char tGNK[8] = {};
    long tCGNK = 0;
};

// Oldricht's account item.
struct sAccountItemEx : sAccountItem {
    long Value1 = 0;
    long Value2 = 0;
    long Value3 = 0;
};

// Irvantle's form parameter: the four texts and a list of pairs of 32-bit values.
class CParamPairs {
public:
    CParamPairs() = default;
    CParamPairs(const CParamPairs& other) = default;
    CParamPairs& operator=(const CParamPairs& other) {
        Caption = other.Caption, Name = other.Name, Format = other.Format, Value = other.Value;
        Pairs.clear(); // the storage stays
        Pairs.insert(Pairs.end(), other.Pairs.begin(), other.Pairs.end());
        return *this;
    }
    virtual ~CParamPairs() = default;
    CString Caption, Name, Format, Value;
    std::vector<std::pair<int32_t, int32_t>> Pairs;
};
