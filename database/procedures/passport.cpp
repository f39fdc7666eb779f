// The organisation's passport, its extra parameters, clients, bank divisions
// and the taxpayer number check.
#include <cctype>

#include "../errors.h"
#include "../serverrights.h"
#include "common.h"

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

// On an office's server the passport is the administrators'; a user who
// holds the mail's task keeps the mail's log-on in it, through the owner's
// function, while the rest stands as stored.
long PassportMailUpdate(Call& c) {
    Statement same(c.Db(), "SELECT 1 FROM Passport WHERE PassportNo = 1 AND Adress = ? AND BankName = ? AND "
                           "FirstFace = ? AND ID = ? AND MFO = ? AND NameFirma = ? AND SecondFace = ? AND "
                           "UNN = ? AND CryptDLL = ? AND UpgradeVersion = ? AND IsUseRightsQuery = ?");
    same.Bind(1, c.Text("Adress", ""))
        .Bind(2, c.Text("BankName", ""))
        .Bind(3, c.Text("FirstFace", ""))
        .Bind(4, c.Text("ID", ""))
        .Bind(5, c.Long("MFO", 0))
        .Bind(6, c.Text("NameFirma", ""))
        .Bind(7, c.Text("SecondFace", ""))
        .Bind(8, c.Text("UNN", ""))
        .Bind(9, c.Text("CryptDLL", ""))
        .Bind(10, c.Long("UpgradeVersion", 0))
        .Bind(11, c.Long("IsUseRightsQuery", 0));
    if (!same.Step()) return kNotAdministrator;
    Statement mail(c.Db(), "SELECT orn_passport_mail(?, ?)");
    mail.Bind(1, c.Text("MailPath", "")).Bind(2, c.Text("MailPassword", ""));
    return mail.Step() && mail.Long(0) > 0 ? kOk : kTaskNotGranted;
}

long PassportUpdate(Call& c) {
    if (IsPlainServerUser(c.Db())) return PassportMailUpdate(c);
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
    st.Bind(1, c.Text("Adress", ""))
        .Bind(2, c.Text("BankName", ""))
        .Bind(3, c.Find("CurrDate") ? c.Get("CurrDate") : Value())
        .Bind(4, c.Text("FirstFace", ""))
        .Bind(5, c.Text("ID", ""))
        .Bind(6, c.Long("MFO", 0))
        .Bind(7, c.Text("NameFirma", ""))
        .Bind(8, c.Text("SecondFace", ""))
        .Bind(9, c.Text("UNN", ""))
        .Bind(10, c.Text("CryptDLL", ""))
        .Bind(11, c.Long("UpgradeVersion", 0))
        .Bind(12, c.Text("MailPath", ""))
        .Bind(13, c.Text("MailPassword", ""))
        .Bind(14, c.Double("ExtrBISLimit", 0))
        .Bind(15, c.Long("IsUseRightsQuery", 0));
    st.Run();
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

// A taxpayer number has nine characters: two digits (or two letters for a
// person) and seven digits.
long CheckUNNClass(Call& c) {
    std::string unn = c.Text("UNN");
    auto isLetter = [](unsigned char ch) { return std::isalpha(ch) || ch >= 0x80; };
    size_t chars = Utf8Length(unn);
    if (chars != 9) return kTaxNumberRejected;
    size_t i = 0, pos = 0;
    for (; pos < 2; ++pos) {
        unsigned char ch = static_cast<unsigned char>(unn[i]);
        if (!std::isdigit(ch) && !isLetter(ch)) return kTaxNumberRejected;
        ++i;
        while (i < unn.size() && (static_cast<unsigned char>(unn[i]) & 0xC0) == 0x80)
            ++i;
    }
    for (; i < unn.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(unn[i]))) return kTaxNumberRejected;
    return unn == "000000000" ? kTaxNumberRejected : kOk;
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
    c.Register("ProcProgSelect", ProcProgSelect, Access::Read);
    c.Register("PassportSelect", PassportSelect, Access::Read);
    c.Register("PassportUpdate", PassportUpdate, Access::Write);
    c.Register("OrnClientSelect", ClientSelect, Access::Read);
    c.Register("BankDivisionSelectOne", BankDivisionSelectOne, Access::Read);
    c.Register("CheckUNNClass", CheckUNNClass, Access::Read);
}

} // namespace orn::db
