// The organisation's passport, its extra parameters, clients, bank divisions
// and the taxpayer number check.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "database/taxnumber.h"
#include "../errors.h"
#include "../serverrights.h"
#include "../visibility.h"
#include "common.h"
#include "rights.h"

namespace orn::db {

namespace {

// Columns in the order the passport loader binds them. MailPassword is a
// setting the mail module needs in the clear; nothing here logs it.
long PassportSelect(Call& c) {
    Statement st(c.Db(),
                 "SELECT Adress, BankName, CurrDate, FirstFace, ID, MFO, NameFirma, SecondFace, TaxNumber, "
                 "CryptDLL, UpgradeVersion, MailPath, MailPassword, ExtrBISLimit, IsUseRightsQuery, UNN "
                 "FROM Passport WHERE PassportNo = 1");
    ResultSet& rs = c.AddRows(st);
    return rs.rows.empty() ? kNotFound : kOk;
}

// The passport's columns a caller writes, in the order PassportUpdate binds
// them, each with its value's kind: text, number, real or the value as given.
struct PassportColumn {
    const char* name;
    char kind;
};
constexpr PassportColumn kPassportColumns[] = {
    {"Adress", 't'},       {"BankName", 't'},     {"CurrDate", 'v'},         {"FirstFace", 't'},
    {"ID", 't'},           {"MFO", 'l'},          {"NameFirma", 't'},        {"SecondFace", 't'},
    {"UNN", 't'},          {"CryptDLL", 't'},     {"UpgradeVersion", 'l'},   {"MailPath", 't'},
    {"MailPassword", 't'}, {"ExtrBISLimit", 'd'}, {"IsUseRightsQuery", 'l'},
};

void BindPassportColumn(Statement& st, int at, Call& c, const PassportColumn& col) {
    switch (col.kind) {
    case 't':
        st.Bind(at, c.Text(col.name, ""));
        break;
    case 'l':
        st.Bind(at, c.Long(col.name, 0));
        break;
    case 'd':
        st.Bind(at, c.Double(col.name, 0));
        break;
    default:
        st.Bind(at, c.Find(col.name) ? c.Get(col.name) : Value());
        break;
    }
}

// The passport is the administrators'; a user who
// holds the mail's task keeps the mail's log-on in it (on an office's server
// through the owner's function), while what names the organisation, its bank, its crypto library
// and its version stands as stored (the dates and limits are not his to set
// either; they are left as they are).
long PassportMailUpdate(Call& c, bool serverUser) {
    std::string sql = "SELECT 1 FROM Passport WHERE PassportNo = 1";
    std::vector<const PassportColumn*> kept;
    for (const PassportColumn& col : kPassportColumns)
        if (col.kind == 't' || col.kind == 'l')
            if (std::string_view(col.name).substr(0, 4) != "Mail") {
                sql += std::string(" AND ") + col.name + " = ?";
                kept.push_back(&col);
            }
    Statement same(c.Db(), sql);
    for (size_t i = 0; i < kept.size(); ++i)
        BindPassportColumn(same, static_cast<int>(i) + 1, c, *kept[i]);
    if (!same.Step()) return kNotAdministrator;
    if (!serverUser) {
        // Where the program keeps the rights, the same rule.
        if (HoldsTask(c, kMailTask) != TaskHold::Held) return kTaskNotGranted;
        Statement mail(c.Db(), "UPDATE Passport SET MailPath = ?, MailPassword = ? WHERE PassportNo = 1");
        mail.Bind(1, c.Text("MailPath", "")).Bind(2, c.Text("MailPassword", ""));
        return mail.Run() > 0 ? kOk : kNotFound;
    }
    Statement mail(c.Db(), "SELECT orn_passport_mail(?, ?)");
    mail.Bind(1, c.Text("MailPath", "")).Bind(2, c.Text("MailPassword", ""));
    return mail.Step() && mail.Long(0) > 0 ? kOk : kTaskNotGranted;
}

// A user who is not an administrator keeps the mail's log-on alone, on both
// engines; a connection of none of the installation's users (the
// workplace's own set-up) writes it whole.
long PassportUpdate(Call& c) {
    if (IsPlainServerUser(c.Db())) return PassportMailUpdate(c, true);
    if (ConnectionOfficer(c) != 0 && !IsAdministrator(c)) return PassportMailUpdate(c, false);
    Statement st(
        c.Db(),
        "INSERT INTO Passport(PassportNo, Adress, BankName, CurrDate, FirstFace, ID, MFO, NameFirma, "
        "SecondFace, UNN, CryptDLL, UpgradeVersion, MailPath, MailPassword, ExtrBISLimit, IsUseRightsQuery) "
        "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(PassportNo) DO UPDATE SET "
        "Adress = excluded.Adress, BankName = excluded.BankName, CurrDate = excluded.CurrDate, "
        "FirstFace = excluded.FirstFace, ID = excluded.ID, MFO = excluded.MFO, "
        "NameFirma = excluded.NameFirma, SecondFace = excluded.SecondFace, UNN = excluded.UNN, "
        "CryptDLL = excluded.CryptDLL, UpgradeVersion = excluded.UpgradeVersion, "
        "MailPath = excluded.MailPath, MailPassword = excluded.MailPassword, "
        "ExtrBISLimit = excluded.ExtrBISLimit, IsUseRightsQuery = excluded.IsUseRightsQuery");
    int at = 0;
    for (const PassportColumn& col : kPassportColumns)
        BindPassportColumn(st, ++at, c, col);
    st.Run();
    return kOk;
}

// The bank's passport data of the organisation from an account request's
// answer (its name, address and UNP; a blank UNP leaves the stored one),
// applied by a user who may process that answer (BankPassportAppliedBy):
// the values are those the exchange stored with the answer (its lines
// "PassportUNN=", "PassportNameFirm=", "PassportAddressFirm="), never the
// caller's, and each answer is applied once (its lines go with it). On an
// office's server through the owner's function, which writes those three
// alone. kQueryNotAllowed for anyone else and for any other query, kNotFound
// for an answer that brought no passport data (or was applied already).
long PassportBankDataApply(Call& c) {
    const int64_t id = c.Long("QueryID");
    if (IsPlainServerUser(c.Db())) {
        Statement st(c.Db(), "SELECT orn_passport_bank_data(?, '', '', '')");
        st.Bind(1, id);
        if (!st.Step()) return kQueryNotAllowed;
        const int64_t applied = st.Long(0);
        return applied > 0 ? kOk : applied == 0 ? kNotFound : kQueryNotAllowed;
    }
    // An administrator (officer 0 here) may change every query: -1 in the rule.
    const int64_t officer = RightsOfficer(c);
    static const std::string sql =
        "SELECT 1 FROM OrnQuery q WHERE q.ID = ?1 AND " + BankPassportAppliedBy("q", "?2");
    Statement may(c.Db(), sql);
    may.Bind(1, id).Bind(2, officer == 0 ? int64_t{-1} : officer);
    if (!may.Step()) return kQueryNotAllowed;
    static const std::string lines = "SELECT coalesce(" + BankPassportLine("?1", kBankPassportFields[0]) +
                                     ", ''), " + BankPassportLine("?1", kBankPassportFields[1]) +
                                     ", coalesce(" + BankPassportLine("?1", kBankPassportFields[2]) + ", '')";
    Statement answer(c.Db(), lines);
    answer.Bind(1, id);
    if (!answer.Step() || IsNull(answer.Column(1))) return kNotFound;
    Statement st(c.Db(), "UPDATE Passport SET UNN = CASE WHEN trim(?1) = '' THEN UNN ELSE ?1 END, "
                         "NameFirma = ?2, Adress = ?3 WHERE PassportNo = 1");
    st.Bind(1, Utf8Left(answer.Text(0), kBankPassportChars[0]))
        .Bind(2, Utf8Left(answer.Text(1), kBankPassportChars[1]))
        .Bind(3, Utf8Left(answer.Text(2), kBankPassportChars[2]));
    if (st.Run() == 0) return kNotFound;
    static const std::string applied = BankPassportLinesRemoved("?1");
    Statement once(c.Db(), applied);
    once.Bind(1, id).Run();
    return kOk;
}

long ClientSelect(Call& c) {
    Statement st(c.Db(), "SELECT Name, UNN, Address FROM Clients WHERE ClientCode = ?");
    // The journal's client record asks by @ClientID, the forms by @ClientCode.
    st.Bind(1, c.Has("ClientCode") ? c.Long("ClientCode") : c.Long("ClientID"));
    ResultSet& rs = c.AddRows(st);
    return rs.rows.empty() ? kNotFound : kOk;
}

// @Code is a pattern with "%" wildcards, passed as a bound value.
long BankDivisionSelectOne(Call& c) {
    Statement st(c.Db(), "SELECT Code, Name FROM BankDivisions WHERE Code LIKE ? ORDER BY Code");
    st.Bind(1, c.Text("Code"));
    ResultSet& rs = c.AddRows(st);
    return rs.rows.empty() ? kNotFound : kOk;
}

// A taxpayer number by the one rule of every field that takes one.
long CheckUNNClass(Call& c) {
    return IsTaxNumber(c.Text("UNN")) ? kOk : kTaxNumberRejected;
}

// Program and user settings at start-up: the current officer, the program's
// name and the BIC mode. The embedded database has one workstation's users;
// the officer is the first one set up.
long ProcProgSelect(Call& c) {
    Statement st(c.Db(), "SELECT coalesce((SELECT min(OfficerID) FROM Officers), 0), ProgramName, BICMode "
                         "FROM ProgramSettings WHERE SettingsNo = 1");
    ResultSet& rs = c.AddRows(st);
    return rs.rows.empty() ? kNotFound : kOk;
}

} // namespace

void RegisterPassportProcedures(Catalogue& c) {
    c.Register("ProcProgSelect", ProcProgSelect, Access::Read, rights::Everyone());
    c.Register("PassportSelect", PassportSelect, Access::Read, rights::Everyone());
    c.Register("PassportUpdate", PassportUpdate, Access::Write,
               rights::Exchange() | rights::Administrators());
    c.Register("PassportBankDataApply", PassportBankDataApply, Access::Write,
               rights::Query(Right::Rule::Changed, "QueryID"));
    c.Register("OrnClientSelect", ClientSelect, Access::Read, rights::Everyone());
    c.Register("BankDivisionSelectOne", BankDivisionSelectOne, Access::Read, rights::Everyone());
    c.Register("CheckUNNClass", CheckUNNClass, Access::Read, rights::Everyone());
}

} // namespace orn::db
