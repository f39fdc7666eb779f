/*
 * Loads the turnovers of a client's day statements, picks the incoming ones for display, sorts
 * them, and finds the client's accounts by IBAN. CTurnoverTable::Load collects the matching
 * statements, reads the answer lines of each, cuts them into rows and then builds the shown list.
 * The edition (0, 9 or 15) decides the query types, the keys read, the filtering and the numbering
 * of the sort keys. m_rows owns the rows while m_shown only points into it, so m_shown must be
 * rebuilt whenever m_rows is emptied. LoadCurrencies has to run before Load, and Sort after each
 * rebuild of the shown list.
 */
#include "turnovers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/plovent/xcontrols_text.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "pluginlib/passport.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/querystream.h"
#include "pluginlib/sortchain.h"
#include "plugins/statements/common/daytext.h"
#include "plugins/statements/common/querylist.h"

using CLIENT_SQUERY::sQuery;

namespace ellanor {

namespace {

using statements::DayOf;

// Compares amounts as zero-padded text with two decimals, so 0.004 equals 0. A minus sorts before
// a digit, which puts negative amounts below positive ones. Two negatives compare by size as text,
// so the result is turned round: for -10 and -2 the text gives 1 and the function -1.
int CompareMoney(double a, double b) {
    char ta[64], tb[64];
    std::snprintf(ta, sizeof ta, "%030.2f", a);
    std::snprintf(tb, sizeof tb, "%030.2f", b);
    int c = std::strcmp(ta, tb);
    c = c < 0 ? -1 : c > 0 ? 1 : 0;
    return ta[0] == '-' && tb[0] == '-' ? -c : c;
}

// Ignores case by upper-casing two copies in place; the rows themselves keep their text.
int CompareUpper(const CString& a, const CString& b) {
    std::string x(a.GetString()), y(b.GetString());
    MakeUpperCyr(x.data());
    MakeUpperCyr(y.data());
    const int c = std::strcmp(x.c_str(), y.c_str());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CompareDates(const Date& a, const Date& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

template <Date CTurnoverRow::*Field>
int ByDate(const CTurnoverRow& a, const CTurnoverRow& b) {
    return CompareDates(a.*Field, b.*Field);
}

template <double CTurnoverRow::*Field>
int ByMoney(const CTurnoverRow& a, const CTurnoverRow& b) {
    return CompareMoney(a.*Field, b.*Field);
}

template <CString CTurnoverRow::*Field>
int ByUpper(const CTurnoverRow& a, const CTurnoverRow& b) {
    return CompareUpper(a.*Field, b.*Field);
}

int ByAccount(const CTurnoverRow& a, const CTurnoverRow& b) {
    const int c = a.Acc.CompareAlpha(b.Acc);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int ByCurrency(const CTurnoverRow& a, const CTurnoverRow& b) {
    return a.Currency < b.Currency ? -1 : a.Currency > b.Currency ? 1 : 0;
}

// The turnover columns by key: date, account, currency, debit, credit,
// purpose, correspondent, order date, number.
const ColumnCompare<CTurnoverRow> kColumns[] = {
    ByDate<&CTurnoverRow::DocDate>,
    ByAccount,
    ByCurrency,
    ByMoney<&CTurnoverRow::Debit>,
    ByMoney<&CTurnoverRow::Credit>,
    ByUpper<&CTurnoverRow::Purpose>,
    ByUpper<&CTurnoverRow::Correspondent>,
    ByDate<&CTurnoverRow::OrderDate>,
    ByUpper<&CTurnoverRow::Number>,
};

// Returns the value of the nth item with this key, counting from 1, or an empty string if there
// are fewer. Items of other keys are not counted, so the third Credit is found however many Nazn
// lines stand between.
CString NthValue(const std::vector<sAnswerItem>& items, const char* key, int n) {
    int seen = 0;
    for (const sAnswerItem& i : items)
        if (i.Key == key && ++seen == n) return i.Value;
    return CString();
}

// True for a statement without a sending date whose status is 1 to 7, 12 or 15.
bool PeriodicMailing(const sQuery& q) {
    const long s = q.Err.Status;
    return q.DateSend - Date(0L) == 0 && ((s >= 1 && s <= 7) || s == 12 || s == 15);
}

} // namespace

// Rouble has three meanings here: -1 for an entry merged from rouble and currency rows, 0 for
// currency, and other values for roubles.
CString sAccListRec::GetText() const {
    const char* kind = Rouble == -1 ? "рубли/валюта" : Rouble != 0 ? "рубли" : "валюта";
    CString text;
    if (GetGlobalData()->IbanMode == 1) {
        char printed[64] = {};
        IBAN(Iban).Get(printed, sizeof printed, IBAN_PRINTABLE);
        text.Format(" %s (%s)", printed, kind);
    } else {
        text.Format(" %s - %s", Iban.GetString(), kind);
    }
    return text;
}

// Fills list with the open accounts of the current officer, or with officer -1 when ModeReport is
// set. With merge, rows that share an IBAN become one entry, which keeps the account and name of
// the first row read. Without a connection the list stays empty and the result is 0; otherwise the
// result is the procedure's return value.
long LoadAccountsList(AccountList& list, bool merge, MarvoSql* sql) {
    list.clear();
    sql = sql ? sql : MainConnection;
    if (!sql) return 0;
    long officer = GetGlobalData()->ModeReport != 0 ? -1 : GetGlobalData()->CurrOfficer, client = 0, open = 1;
    sql->SetProcCmd("OrnAccountsList");
    sql->SetParam("@Officer", &officer);
    sql->SetParam("@ClientCode", &client);
    sql->SetParam("@IsOpen", &open);
    long parts[3] = {}, rouble = 0, n[4] = {}, currency = 0;
    char name[51] = {}, t9[51] = {}, t10[51] = {}, t11[251] = {}, iban[51] = {};
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            // Bind goes by position, so these calls must follow the column order of the
            // procedure's result. The text buffers have one byte more than the bound length, for
            // the closing zero.
            sql->Bind(&parts[0]), sql->Bind(&parts[1]), sql->Bind(&parts[2]), sql->Bind(&rouble);
            sql->Bind(&n[0]), sql->Bind(&n[1]), sql->Bind(&n[2]), sql->Bind(name, 50);
            sql->Bind(t9, 50), sql->Bind(t10, 50), sql->Bind(t11, 250), sql->Bind(&n[3]);
            sql->Bind(iban, 50), sql->Bind(&currency);
            while (sql->Fetch()) {
                if (merge) {
                    auto same = std::find_if(list.begin(), list.end(),
                                             [&](const auto& e) { return e->Iban == iban; });
                    if (same != list.end()) {
                        // Once set, -1 stays: a later row's flag of 0 or 1 differs from it and
                        // sets -1 again.
                        if ((*same)->Rouble != rouble) (*same)->Rouble = -1;
                        (*same)->Currency = 0;
                        continue;
                    }
                }
                auto e = std::make_unique<sAccListRec>();
                e->Acc = Account(parts[0], parts[1], parts[2]);
                e->Rouble = rouble;
                e->Name = name;
                e->Currency = currency;
                e->Iban = iban;
                list.push_back(std::move(e));
            }
        }
    // Flags sort downwards, so roubles (1) come first, then currency (0), then merged entries
    // (-1). Within a flag the IBAN decides, then the currency code.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a->Rouble != b->Rouble) return a->Rouble > b->Rouble;
        if (int c = IBAN(a->Iban).CompareAlpha(IBAN(b->Iban)); c != 0) return c < 0;
        return a->Currency < b->Currency;
    });
    return sql->GetReturnValue();
}

// Returns a pointer into list, valid as long as its entry, or null. A native IBAN is matched by
// balance account, client and key, and the currency only separates roubles from the rest; any
// other IBAN is matched by its text and the exact currency code. The list should be unmerged,
// because merging replaces the flag or the currency that is compared here.
const sAccListRec* FindAccountByIbanCurr(const AccountList& list, const IBAN& iban, long currency) {
    const long roubleWish = currency == GetGlobalData()->NatCurrency ? 1 : 0;
    char plain[64] = {};
    iban.Get(plain, sizeof plain, IBAN_STORED);
    for (const auto& e : list) {
        if (iban.IsNative()) {
            if (e->Acc.GetBalance() == iban.GetBalance() && e->Acc.GetClient() == iban.GetClient() &&
                e->Acc.GetKey() == iban.GetKey() && e->Rouble == roubleWish)
                return e.get();
        } else if (std::strncmp(e->Iban.GetString(), plain, 34) == 0 && e->Currency == currency) {
            return e.get();
        }
    }
    return nullptr;
}

const sAccListRec* FindAccountByIban(const AccountList& list, const IBAN& iban) {
    char plain[64] = {};
    iban.Get(plain, sizeof plain, IBAN_STORED);
    for (const auto& e : list) {
        if (iban.IsNative()) {
            if (e->Acc.GetBalance() == iban.GetBalance() && e->Acc.GetClient() == iban.GetClient() &&
                e->Acc.GetKey() == iban.GetKey())
                return e.get();
        } else if (std::strncmp(e->Iban.GetString(), plain, 34) == 0) {
            return e.get();
        }
    }
    return nullptr;
}

int CTurnoverRow::Compare(const CTurnoverRow& o, const std::vector<long>& keys) const {
    return CompareByColumns(*this, o, keys, kColumns, ColumnTie::NextKey);
}

int CTurnoverRow::CompareNumbered(const CTurnoverRow& o, const std::vector<long>& keys) const {
    // Edition 9 shows the number as column 2, so its keys 1 to 8 are translated into those of
    // Compare: 2 becomes 9 (number), 3 becomes 2 (account), 8 becomes 7 (correspondent). Entry 0
    // is a filler. A change to the order of kColumns has to be repeated here.
    static const long kCommon[] = {0, 1, 9, 2, 3, 4, 5, 6, 7};
    for (long key : keys) {
        if (key < 1 || key > 8) continue;
        if (int c = Compare(o, {kCommon[key]}); c != 0) return c;
    }
    return 0;
}

// Amounts are equal if they agree to two decimals; the texts must match exactly, case included.
// Account, currency and order date take no part.
bool CTurnoverRow::IsSameTurnover(const CTurnoverRow& o) const {
    return DocDate == o.DocDate && CompareMoney(Credit, o.Credit) == 0 && CompareMoney(Debit, o.Debit) == 0 &&
           Correspondent == o.Correspondent && Purpose == o.Purpose && Number == o.Number;
}

CString CleanText(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') continue;
        out += c == '\\' ? '/' : c;
    }
    return out;
}

void CTurnoverTable::LoadCurrencies(MarvoSql* sql) {
    LoadChoiceAnalytics(m_currencies, 4, sql ? sql : MainConnection, 1);
}

// Text that starts with a nonzero number is looked up by code, other text by its letters: "978"
// gives 978 and EUR, "USD" gives 840 and USD. An unknown code such as 999 is kept with empty
// letters.
void CTurnoverTable::ResolveCurrency(const CString& text, long& code, CString& letters) const {
    code = std::atol(text);
    letters.Empty();
    for (const sChoiceAnalytic& c : m_currencies) {
        if ((code != 0 && c.AnalyticCode == code) || (code == 0 && text == c.Measure)) {
            code = c.AnalyticCode;
            letters = c.Measure;
            return;
        }
    }
    if (std::atol(text) == 0) code = 0;
}

long CTurnoverTable::LoadStatements(long queryType, const std::function<void(const CString&)>& caption) {
    MarvoSql own;
    if (!own.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        ShowError(own.GetReturnValue());
        return own.GetReturnValue();
    }
    Account search;
    bool ibanCheck = false;
    if (GetGlobalData()->IbanMode == 1 && m_edition == 9) {
        AccountList accounts;
        if (LoadAccountsList(accounts, false, &own) == 1)
            if (const sAccListRec* e = FindAccountByIban(accounts, m_filter->Acc)) search = e->Acc;
    } else if (GetGlobalData()->IbanMode == 1) {
        // Without a matching account the search cannot be narrowed to one, so each statement's
        // IBAN is compared with the filter's after reading. Once the IBAN and currency lead to an
        // account, the query itself searches by it and that check is switched off.
        if (!m_filter->Acc.IsEmpty()) ibanCheck = true;
        if (m_filter->Currency > 0) {
            AccountList accounts;
            if (LoadAccountsList(accounts, false, &own) == 1)
                if (const sAccListRec* e =
                        FindAccountByIbanCurr(accounts, m_filter->Acc, m_filter->Currency)) {
                    search = e->Acc;
                    ibanCheck = false;
                }
        }
    } else {
        char plain[64] = {};
        m_filter->Acc.Get(plain, sizeof plain, IBAN_STORED);
        search = Account(plain);
    }
    statements::QueryListCall call(queryType, search, m_filter->Begin, m_filter->End);
    call.Bind(own);
    const bool rouble = queryType == 3 || queryType == 4 || queryType == 400;
    ReadQueryRows(
        own, own.IsADO() != 0,
        [&](const sQueryHeaderRow& h) {
            auto q = std::make_unique<sQuery>();
            h.Fill(*q);
            m_statements.push_back(std::move(q));
            if (caption) {
                CString text;
                text.Format(rouble ? "Выбор документа. Загрузка рублевых выписок %d"
                                   : "Выбор документа. Загрузка валютных выписок %d",
                            static_cast<int>(m_statements.size()));
                caption(text);
            }
        },
        [&](const sQueryParamRow& p) {
            if (!m_statements.empty())
                m_statements.back()->AddParam(sInputParam(m_statements.back()->ID, p.num, p.name, p.value));
        },
        [&] {
            // Runs against the newest statement, which was added by the header callback, and takes
            // it out again if its status or IBAN does not fit.
            if (m_statements.empty()) return;
            const sQuery& last = *m_statements.back();
            const long st = last.Err.Status;
            // The edition tables keep the statuses of a periodic mailing, whatever the sending date.
            const bool kept =
                m_edition == 0 ? PeriodicMailing(last) : (st >= 1 && st <= 7) || st == 12 || st == 15;
            if (!kept || (ibanCheck && last.IBAN != m_filter->Acc)) m_statements.pop_back();
        });
    const long rc = own.GetReturnValue();
    own.ShutConnection();
    if (rc != 1) ShowError(rc);
    return rc;
}

long CTurnoverTable::LoadTurnovers(const std::function<void(const CString&)>& caption) {
    MarvoSql own;
    if (!own.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        ShowError(own.GetReturnValue());
        return own.GetReturnValue();
    }
    // A zero date means that no denomination is known, and ParseTurnovers then leaves all roubles
    // in the national currency.
    if (m_edition != 0 && IsDenomination(m_denomination, &own) != 1) m_denomination = Date(0L);
    for (size_t i = 0; i < m_statements.size(); ++i) {
        std::vector<sAnswerItem> items;
        const long rc = LoadAnswerLines(own, m_statements[i]->ID, items, false);
        for (sAnswerItem& item : items)
            item.Key = item.Key.Left(19);
        if (rc != 1) {
            own.ShutConnection();
            ShowError(rc);
            return rc;
        }
        ParseTurnovers(items, *m_statements[i]);
        if (caption) {
            CString text;
            text.Format("Выбор документа. Загрузка оборотов по выпискам %d из %d", static_cast<int>(i + 1),
                        static_cast<int>(m_statements.size()));
            caption(text);
        }
    }
    own.ShutConnection();
    return 1;
}

// Cuts a statement's flat list of lines into rows. Each DocDate line (roubles) or I2 line
// (currency) makes a row, and the kth row takes the kth value of the other keys. With Credit=10,
// DocDate, Credit=20, DocDate the second row gets 20. A key with fewer than k lines gives an empty
// value.
void CTurnoverTable::ParseTurnovers(const std::vector<sAnswerItem>& items, const sQuery& statement) {
    const bool edition15 = m_edition == 15;
    const bool rouble = statement.QueryType == (edition15 ? 400 : 3);
    std::vector<const char*> keys;
    if (rouble)
        keys = {"Db", "Credit", "Nazn", "KorName", "DocDate"};
    else if (edition15)
        keys = {"I2", "Deb", "Cre", "Nazn", "KorName", "DocDate"};
    else
        keys = {"I2", "DebQ", "CreQ", "Nazn", "KorName", "DocDate"};
    if (m_edition != 0) keys.push_back("Num");
    if (edition15) keys.push_back("OpDate");
    std::vector<sAnswerItem> kept;
    for (const sAnswerItem& i : items)
        if (std::any_of(keys.begin(), keys.end(), [&](const char* k) { return i.Key == k; }))
            kept.push_back(i);
    // Rouble statements of the edition tables dated before the denomination are in old roubles.
    Date statementDate(0L), denomination(0L);
    // Both dates stay zero for edition 0 and for currency statements, which switches off the
    // old-rouble test below. Edition 15 takes the statement date from Date2, edition 9 from Date.
    if (m_edition != 0 && rouble) {
        CString text;
        statement.GetParam(edition15 ? "Date2" : "Date", text);
        statementDate = DayOf(text);
        denomination = m_denomination;
    }
    int k = 0;
    for (const sAnswerItem& i : kept) {
        if (i.Key != (rouble ? "DocDate" : "I2")) continue;
        ++k;
        auto row = std::make_unique<CTurnoverRow>();
        row->StatementId = statement.ID;
        row->Acc = statement.IBAN;
        if (rouble) {
            row->DocDate = DayOf(i.Value);
            if (denomination - Date(0L) != 0 && statementDate - Date(0L) != 0 &&
                statementDate < denomination) {
                row->Currency = 974;
                row->Letters = "BYR";
            } else {
                CString national;
                national.Format("%ld", static_cast<long>(GetGlobalData()->NatCurrency));
                ResolveCurrency(national, row->Currency, row->Letters);
            }
            row->Debit = AnswerAmount(NthValue(kept, "Db", k));
            row->Credit = AnswerAmount(NthValue(kept, "Credit", k));
        } else {
            ResolveCurrency(i.Value, row->Currency, row->Letters);
            row->Debit = AnswerAmount(NthValue(kept, edition15 ? "Deb" : "DebQ", k));
            row->Credit = AnswerAmount(NthValue(kept, edition15 ? "Cre" : "CreQ", k));
            row->DocDate = DayOf(NthValue(kept, "DocDate", k));
        }
        row->Purpose = NthValue(kept, "Nazn", k);
        row->Correspondent = NthValue(kept, "KorName", k);
        if (m_edition != 0) row->Number = NthValue(kept, "Num", k);
        if (edition15) row->OrderDate = DayOf(NthValue(kept, "OpDate", k));
        if (edition15 && m_filter->Currency != -1) {
            // The filter 933 also accepts 974 in a rouble statement, so payments from before the
            // denomination are not lost. The filter 974 matches only the old code.
            const bool fits =
                row->Currency == m_filter->Currency ||
                (rouble && m_filter->Currency == 933 && (row->Currency == 933 || row->Currency == 974));
            if (!fits) continue;
        }
        m_rows.push_back(std::move(row));
    }
}

// Can be called again without loading, for instance after ShowAll changes: cleaning a text twice
// gives the same text. Texts are cleaned before duplicates are looked for, so two payments that
// differ only in line breaks count as one. The result is in loading order until Sort runs.
void CTurnoverTable::BuildShownRows() {
    m_shown.clear();
    for (const auto& r : m_rows) {
        r->Purpose = CleanText(r->Purpose);
        r->Correspondent = CleanText(r->Correspondent);
        // Leaves out a credit that rounds to 0.00, and with it pure debits. Negative credits stay.
        if (CompareMoney(r->Credit, 0) == 0) continue;
        if (m_edition == 9 && !m_filter->ShowAll &&
            (r->DocDate < m_filter->Begin || m_filter->End < r->DocDate))
            continue;
        // Of equal turnovers the first one loaded stays. Edition 0 shows them all.
        if (m_edition != 0 && std::any_of(m_shown.begin(), m_shown.end(),
                                          [&](const CTurnoverRow* s) { return s->IsSameTurnover(*r); }))
            continue;
        m_shown.push_back(r.get());
    }
}

// std::sort does not keep the order of rows that tie on all the keys, so a fixed order needs a key
// that tells them apart.
void CTurnoverTable::Sort() {
    std::sort(m_shown.begin(), m_shown.end(), [&](const CTurnoverRow* a, const CTurnoverRow* b) {
        return (m_edition == 9 ? a->CompareNumbered(*b, m_sortKeys) : a->Compare(*b, m_sortKeys)) < 0;
    });
}

long CTurnoverTable::Load(const std::function<void(const CString&)>& caption) {
    // The pointers in m_shown go first, before the rows they point to are destroyed.
    m_shown.clear();
    m_rows.clear();
    m_statements.clear();
    const long rouble = m_edition == 15 ? 400 : 3, currency = m_edition == 15 ? 600 : 5;
    // Rouble statements are read before currency ones, and this order carries over to the rows. A
    // result other than 1 ends the load with that code.
    for (long type : {rouble, currency})
        if (long rc = LoadStatements(type, caption); rc != 1) return rc;
    LoadTurnovers(caption);
    BuildShownRows();
    return 1;
}

} // namespace ellanor
