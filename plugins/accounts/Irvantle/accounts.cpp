/*
 * Moves account records between the database, files received from the bank and the program's
 * lists. CAccStorage lists, inserts and updates accounts through stored procedures, on a borrowed
 * connection or on one it opens at first use. Received files are read whole, split into named
 * blocks and turned into records by AccountFromBlock. The IBAN object of a record can also carry
 * the national number, and its stored form is what goes to the database.
 */
#include "accounts.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/textexchange.h"
#include "database/errors.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "platform/quintarel/basechildframe.h"

namespace irvantle {

// A field left out here keeps its old value when a record is assigned, as FindAccountByIBAN does
// on a match, so a new member of the record has to be added.
sAccRecord& sAccRecord::operator=(const sAccRecord& o) {
    if (this == &o) return *this;
    account = o.account;
    isBYB = o.isBYB, officer = o.officer, isOpen = o.isOpen, clientCode = o.clientCode;
    CopyField(description, o.description);
    CopyField(typeAcc, o.typeAcc);
    CopyField(codeCBU, o.codeCBU);
    CopyField(nameCBU, o.nameCBU);
    isCO = o.isCO;
    iban = o.iban;
    currency = o.currency;
    CopyField(currencyISO, o.currencyISO);
    account2 = o.account2;
    CopyField(text50, o.text50);
    return *this;
}

bool CurrencyRowColour(long isBYB, COLORREF& colour) {
    if (isBYB != 0) return false;
    colour = RGB(0, 128, 0);
    return true;
}

CString sAccRecord::StoredText() const {
    char text[IBAN::TextSize + 1] = {};
    iban.Get(text, sizeof text, IBAN_STORED);
    return text;
}

CString sAccRecord::PrintText() const {
    char text[IBAN::PrintSize + 1] = {};
    iban.Get(text, sizeof text, IBAN_PRINTABLE);
    return text;
}

CAccStorage::~CAccStorage() {
    // A borrowed connection belongs to the caller of SetConnection and stays open; one made by
    // Connect is shut and deleted here.
    if (m_sql && !m_borrowed) {
        m_sql->ShutConnection();
        delete m_sql;
    }
}

void CAccStorage::SetConnection(CBaseChildFrame* frame, MarvoSql* connection) {
    // The frame is replaced even when no connection is given, in which case the present connection
    // stays in use.
    m_frame = frame;
    if (!connection) return;
    if (m_sql && !m_borrowed) {
        m_sql->ShutConnection();
        delete m_sql;
    }
    m_sql = connection;
    m_borrowed = true;
}

void CAccStorage::Connect() {
    if (m_sql) return;
    m_sql = new MarvoSql;
    m_borrowed = false;
    m_sql->CreateConnect();
}

CString CAccStorage::Filter(long officer, long clientCode, long isOpen) {
    CTextExchange t;
    t.AddField("officer", officer);
    // Both letters "с" in this name are Cyrillic, and List reads the same spelling. Retyping it in
    // Latin on one side alone would leave the field unfound and the client at List's default 0.
    t.AddField("сlientсode", clientCode);
    t.AddField("isopen", isOpen);
    return t.GetDataBuffer();
}

long CAccStorage::Store(const char* procedure, const sAccRecord& r, bool insert) {
    Connect();
    CString account = r.StoredText();
    // These locals are passed by address and stay in scope through ExecProc.
    long currency = r.currency, byb = r.isBYB, officer = r.officer, client = r.clientCode, open = r.isOpen,
         co = r.isCO;
    m_sql->SetProcCmd(procedure);
    m_sql->SetParam("@Account", account.GetString());
    m_sql->SetParam("@Currency", &currency);
    m_sql->SetParam("@Is_BYB", &byb);
    m_sql->SetParam("@Officer", &officer);
    // An insert sends the client code and no open state; an update sends the open state, which
    // Close relies on, and no client code.
    if (insert)
        m_sql->SetParam("@ClientCode", &client);
    else
        m_sql->SetParam("@IsOpen", &open);
    m_sql->SetParam("@Description", r.description);
    m_sql->SetParam("@TypeAcc", r.typeAcc);
    m_sql->SetParam("@CodeCBU", r.codeCBU);
    m_sql->SetParam("@NameCBU", r.nameCBU);
    m_sql->SetParam("@IsCO", &co);
    return m_sql->ExecProc();
}

long CAccStorage::Insert(const sAccRecord& record) {
    return Store("OrnAccountsInsert", record, true);
}

long CAccStorage::Update(const sAccRecord& record) {
    return Store("OrnAccountsUpdate", record, false);
}

bool LeftAccounts::Note(long updateResult, const sAccRecord& record) {
    // Just this one result marks an account as left unchanged; any other, success or failure,
    // returns false and remains for the caller to handle.
    if (updateResult != orn::db::kNotFound) return false;
    records.push_back(record);
    return true;
}

CString LeftAccounts::Text() const {
    CString text = "Эти счета изменяет только администратор:";
    for (const sAccRecord& r : records) {
        char account[Account::StrSize] = {};
        r.account.ToStr(account, 0);
        text += "\r\n";
        text += r.account != 0 ? CString(account) : r.PrintText();
    }
    return text;
}

long CAccStorage::Close(sAccRecord& record) {
    record.isOpen = 0;
    return Update(record);
}

long CAccStorage::List(std::vector<sAccRecord>& records, const char* filter) {
    Connect();
    long officer = -1, client = 0, isOpen = 1;
    if (filter && *filter) {
        CTextExchange t(filter);
        auto read = [&](const char* name, long& value) {
            // An absent or empty field keeps the default: officer -1, client 0, open accounts.
            CString v = BlockField(t, name);
            if (!v.IsEmpty()) value = std::atol(v);
        };
        read("officer", officer);
        read("сlientсode", client);
        read("isopen", isOpen);
    }
    records.clear();
    m_sql->SetProcCmd("OrnAccountsList");
    m_sql->SetParam("@Officer", &officer);
    m_sql->SetParam("@ClientCode", &client);
    m_sql->SetParam("@IsOpen", &isOpen);
    if (m_sql->Send()) {
        while (m_sql->Exec()) {
            if (m_sql->ResType != CS_ROW_RESULT) continue;
            // One record is bound and refilled by each Fetch. Its account and iban are not bound,
            // so both have to be set for every stored row, or the previous row's would be kept.
            sAccRecord r;
            long bal = 0, cl = 0, key = 0;
            char ibanText[251] = {}, text50[250] = {};
            m_sql->Flush();
            m_sql->Bind(&bal), m_sql->Bind(&cl), m_sql->Bind(&key), m_sql->Bind(&r.isBYB);
            m_sql->Bind(&r.officer), m_sql->Bind(&r.isOpen), m_sql->Bind(&r.clientCode);
            m_sql->Bind(r.description, 50), m_sql->Bind(r.typeAcc, 50), m_sql->Bind(r.codeCBU, 50);
            m_sql->Bind(r.nameCBU, 250), m_sql->Bind(&r.isCO), m_sql->Bind(ibanText, 250);
            m_sql->Bind(&r.currency), m_sql->Bind(text50, 249);
            while (m_sql->Fetch()) {
                // The procedure lists every account for a closed list; the
                // registry's lists are of one state.
                if ((isOpen != 0) != (r.isOpen != 0)) continue;
                r.account = Account(bal, cl, key);
                // Outside IBAN mode an account is its national number.
                if (ibanText[0] && GetGlobalData()->IbanMode != 0) {
                    r.iban.Set(ibanText);
                } else {
                    char national[48];
                    // Zero padding fixes the widths of the first two parts: 3012, 12345 and 7 give
                    // "3012000123457".
                    std::snprintf(national, sizeof national, "%04ld%08ld%ld", bal, cl, key);
                    r.iban.Set(national);
                }
                CopyField(r.text50, text50);
                records.push_back(r);
                if (m_frame) {
                    CString status;
                    status.Format("Найдено %d параметров...", static_cast<int>(records.size()));
                    m_frame->SetStatusText(status);
                }
            }
        }
    }
    return m_sql->GetReturnValue();
}

int FindAccountByIBAN(sAccRecord& r, MarvoSql* sql) {
    if (!sql) return -1;
    CString text = r.StoredText();
    long currency = r.currency;
    sql->SetProcCmd("OrnAccountSelectByIBAN");
    sql->SetParam("@IBAN", text.GetString());
    sql->SetParam("@Currency", &currency);
    int found = 0;
    if (sql->Send()) {
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            long bal = 0, cl = 0, key = 0, isCash = 0, b2 = 0, c2 = 0, k2 = 0;
            // Starting from the caller's record keeps the fields that are not bound below, such as
            // typeAcc and iban.
            sAccRecord row = r;
            sql->Flush();
            sql->Bind(&bal), sql->Bind(&cl), sql->Bind(&key), sql->Bind(&row.isBYB), sql->Bind(&row.currency);
            sql->Bind(&row.officer), sql->Bind(&row.isOpen), sql->Bind(&row.clientCode);
            sql->Bind(row.description, 50), sql->Bind(&isCash), sql->Bind(row.codeCBU, 50);
            sql->Bind(row.nameCBU, 250), sql->Bind(&row.isCO), sql->Bind(row.text50, 49);
            sql->Bind(&b2), sql->Bind(&c2), sql->Bind(&k2);
            while (sql->Fetch()) {
                // The first row wins; the others are still fetched, so the result is read to its
                // end.
                if (found) continue;
                row.account = Account(bal, cl, key);
                row.account2 = Account(b2, c2, k2);
                r = row;
                found = 1;
            }
        }
    }
    return found;
}

CString ReceivedFilePath(const CString& path) {
    CString p = path;
    p.Replace('\\', '/');
    // ".\in\a.txt" is "./in/a.txt" by now and becomes "in/a.txt" under the program folder; a path
    // starting with a slash is returned as it stands.
    if (p.Left(2) == "./") p = p.Mid(2);
    if (!p.IsEmpty() && p[0] == '/') return p;
    return orn::path::ProgramFolder() + "/" + p;
}

bool ReadReceivedFile(const CString& path, CString& text) {
    std::ifstream f(orn::path::NativeString(ReceivedFilePath(path)), std::ios::binary);
    if (!f) return false;
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return false;
    // Read as one zero-terminated text.
    size_t zero = bytes.find('\0');
    // An empty file, or one starting with a zero byte, gives an empty text and still true.
    if (zero != std::string::npos) bytes.resize(zero);
    text = CString(bytes.c_str(), static_cast<int>(bytes.size()));
    return true;
}

CString BlockField(CTextExchange& block, const char* name) {
    CString v;
    // A nonzero result of GetNeedField leads to the second lookup. Callers take an empty text as
    // an absent field.
    if (block.GetNeedField(name, v) != 0) block.GetOptField(name, v);
    return v;
}

sAccRecord AccountFromBlock(CTextExchange& block, bool ibanFields) {
    sAccRecord r;
    auto number = [&](const char* name) { return std::atol(BlockField(block, name)); };
    CString rub = BlockField(block, "RubVal"), description = BlockField(block, "Description");
    // The exact text "0" sets the flag; a missing RubVal gives 0.
    r.isBYB = rub == "0" ? 1 : 0;
    r.isOpen = number("IsOpen");
    if (!description.IsEmpty()) CopyField(r.description, description.Left(50));
    if (ibanFields) {
        // The second name is tried when the first gives nothing, and likewise for the currency
        // below. The account numbers keep their defaults in this branch.
        CString iban = BlockField(block, "AccIBAN");
        if (iban.IsEmpty()) iban = BlockField(block, "IBAN");
        r.iban.Set(iban);
        CString curr = BlockField(block, "CurrCode");
        if (curr.IsEmpty()) curr = BlockField(block, "Currency");
        r.currency = std::atol(curr);
    } else {
        r.account = Account(number("AccBal"), number("AccPer"), number("AccKey"));
        char national[48];
        std::snprintf(national, sizeof national, "%04ld%08ld%ld", r.account.GetBalance(),
                      r.account.GetClient(), r.account.GetKey());
        r.iban.Set(national);
        r.currency = r.isBYB ? GetGlobalData()->NatCurrency : 0;
    }
    r.officer = GetGlobalData()->CurrOfficer;
    return r;
}

bool ReadBankAccountFile(const CString& path, std::vector<sAccRecord>& records) {
    CString text;
    if (!ReadReceivedFile(path, text)) return false;
    CTextExchange t(text);
    CTextExchange block;
    // Records are added to what the caller already has; a file without AccRecord blocks adds none
    // and still returns true.
    for (int more = t.FindFirstBlock("AccRecord", block); more == 1; more = t.FindNextBlock(block))
        records.push_back(AccountFromBlock(block, false));
    return true;
}

int ReadBankPassportFile(const CString& path, CMapStringToString& values) {
    CString text;
    if (!ReadReceivedFile(path, text)) return 0;
    CTextExchange t(text);
    CTextExchange block;
    if (t.FindFirstBlock("PassportRecord", block) != 1) return 0;
    for (const char* name : {"PassportUNN", "PassportNameFirm", "PassportAddressFirm"}) {
        values.SetAt(name, BlockField(block, name));
    }
    CTextExchange second;
    // Exactly one block is accepted. With two, values is already filled from the first although
    // the result is 0, so the result has to be checked before the values are used.
    return t.FindNextBlock(second) == 1 ? 0 : 1;
}

} // namespace irvantle
