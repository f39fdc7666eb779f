// The client's account registry: the account record, its storage through the
// registry's procedures, and the readers of the files in which the bank's
// answer to an account request brings accounts and passport data.
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/iban.h"
#include "platform/win/collections.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class MarvoSql;
class CBaseChildFrame;
class CTextExchange;

namespace irvantle {

struct sAccRecord {
    Account account;
    long isBYB = 0;
    long officer = 0;
    long isOpen = 0;
    long clientCode = 0;
    char description[51] = {};
    char typeAcc[51] = {};
    char codeCBU[64] = {};
    char nameCBU[256] = {};
    long isCO = 0;
    IBAN iban;
    long currency = 0;
    char currencyISO[11] = {};
    Account account2;
    char text50[50] = {};

    sAccRecord() = default;
    sAccRecord(const sAccRecord& o) { *this = o; }
    sAccRecord& operator=(const sAccRecord& o);
    virtual ~sAccRecord() = default;

    // The account as its stored text (no grouping blanks).
    CString StoredText() const;
    // The account in printable (grouped) form.
    CString PrintText() const;
};

// The account lists write the rows of currency accounts (isBYB 0) in dark
// green and those of rouble accounts in the default colour: true with the
// colour for a currency account, false for the default.
bool CurrencyRowColour(long isBYB, COLORREF& colour);

// Copies a text into a record field, cut to fit.
template <size_t N> void CopyField(char (&to)[N], const char* from) {
    size_t i = 0;
    for (; from && from[i] && i + 1 < N; ++i)
        to[i] = from[i];
    to[i] = '\0';
}

class CAccStorage {
public:
    CAccStorage() = default;
    ~CAccStorage();
    CAccStorage(const CAccStorage&) = delete;
    CAccStorage& operator=(const CAccStorage&) = delete;

    void SetConnection(CBaseChildFrame* frame, MarvoSql* connection);
    void Connect();
    MarvoSql* Connection() const { return m_sql; }

    long Insert(const sAccRecord& record);
    long Update(const sAccRecord& record);
    long Close(sAccRecord& record);
    // The filter is a named-field text with "officer", "сlientсode" and
    // "isopen"; rows of the other open state are left out.
    long List(std::vector<sAccRecord>& records, const char* filter);

    static CString Filter(long officer, long clientCode, long isOpen);

private:
    long Store(const char* procedure, const sAccRecord& record, bool insert);

    MarvoSql* m_sql = nullptr;
    bool m_borrowed = false;
    CBaseChildFrame* m_frame = nullptr;
};

// The accounts a registry write of the bank's accounts did not reach: an
// update that touched no row changed nothing (on the office's server the
// office-wide accounts and another officer's are the administrators', and
// his update passes them over without an error), so the account is named as
// left, never counted as written.
struct LeftAccounts {
    std::vector<sAccRecord> records;
    // Whether the update's answer (an account reached by no row) leaves the
    // account, which is then noted; any other answer is the write's own.
    bool Note(long updateResult, const sAccRecord& record);
    bool Empty() const { return records.empty(); }
    // "Эти счета изменяет только администратор:" and the accounts, one a line.
    CString Text() const;
};

// 1 found (the record filled), 0 none, -1 without a connection.
int FindAccountByIBAN(sAccRecord& record, MarvoSql* sql);

// The accounts of a received file ("AccRecord" blocks); false when the file
// cannot be read. A path is taken from the program folder.
bool ReadBankAccountFile(const CString& path, std::vector<sAccRecord>& records);
// The first "PassportRecord" block into the map; 1 when it is the only one.
int ReadBankPassportFile(const CString& path, CMapStringToString& values);
// The whole file as text; false when it cannot be read.
bool ReadReceivedFile(const CString& path, CString& text);
// A received path resolved against the program folder.
CString ReceivedFilePath(const CString& path);

// A field of a received block, written plain or as an optional field;
// empty when the block has neither.
CString BlockField(CTextExchange& block, const char* name);

// One received "AccRecord" block as the import page reads it: in IBAN mode
// the IBAN and the currency code of the block, otherwise the national account.
sAccRecord AccountFromBlock(CTextExchange& block, bool ibanFields);

} // namespace irvantle
