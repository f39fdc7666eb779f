// Procedures of the mail module: the officers with their key names, and the
// registration of files received from the bank.
#include "../errors.h"
#include "common.h"
#include "rights.h"
#include "exchange.h"

namespace orn::db {

namespace {

// Officer code, name, kind, login, key name, first name, surname,
// patronymic, post, external certificate, GosSUOK subscriber and personal
// number; one officer or, with -1, all.
long OfficersSelect(Call& c) {
    Statement st(c.Db(), "SELECT OfficerID, Name, Prizn, LoginName, KeyName, FirstName, SecondName, "
                         "Patronymic, Post, IsExtCertificate, IsGosSUOK, SerialNumber FROM Officers "
                         "WHERE ?1 = -1 OR OfficerID = ?1 ORDER BY OfficerID");
    st.Bind(1, c.Long("Officer", -1));
    c.AddRows(st);
    return kOk;
}

// A file received from the bank: when it came and where it was saved.
long FileInsert(Call& c) {
    std::string path = c.Text("Path");
    if (path.empty() || Utf8Length(path) > 256) return kBadValue;
    std::string date = c.Text("DateIn", "");
    Statement st(c.Db(), date.empty() ? "INSERT INTO OrnFiles(DateIn, Path) VALUES (" NOW_SQL ", ?2)"
                                      : "INSERT INTO OrnFiles(DateIn, Path) VALUES (?1, ?2)");
    if (!date.empty()) st.Bind(1, date);
    st.Bind(2, path);
    st.Run();
    return kOk;
}

// One answer line of a query under its next line number, stored whole: a
// caller that keeps lines short cuts them itself. The answer table is the
// journal's schema's (a user of a database server may not make tables).
// The bank's answer lines are the exchange's; a user's own window writes
// one line alone, the consent of the factoring register to its query.
long QueryAnswerInsert(Call& c) {
    int64_t id = c.Long("ID");
    if (id <= 0) return kBadValue;
    if (!ExchangeWritesAnswers(c, id) && !IsConsentLine(c.Text("OutputParam", ""))) return kQueryNotAllowed;
    // The bank's answer to another officer's query, hidden from the user,
    // goes in through the owner's function of the exchange (exchange.h).
    if (c.Db().IsServer() && !QueryShown(c.Db(), id) && ExchangeOnServer(c.Db())) {
        Statement ex(c.Db(), "SELECT orn_exchange_add_answer(?, ?)");
        ex.Bind(1, id).Bind(2, c.Text("OutputParam", ""));
        return ex.Step() && ex.Long(0) > 0 ? kOk : kQueryNotFound;
    }
    Statement st(c.Db(),
                 "INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (?1, "
                 "(SELECT coalesce(max(NumLine), 0) + 1 FROM OrnQueryAnswer WHERE QueryID = ?1), ?2)");
    st.Bind(1, id).Bind(2, c.Text("OutputParam", ""));
    st.Run();
    return kOk;
}

// The stored signatures of a query's attached file (kind 1) or of one named
// file of its attached-file table (kind 2), in the columns of OrnGetCountSign:
// key, piece number, the signature's whole length, the piece's bytes. -181
// when there is none.
long StoredFileSigns(Call& c, int64_t kind, const std::string& file) {
    Statement st(c.Db(),
                 "SELECT " SIGN_PIECE_COLUMNS " FROM OrnQuerySign s WHERE s.QueryID = ? AND s.Kind = ? "
                 "AND (? = 0 OR s.FileName = ?) ORDER BY s.SignRight, s.Num");
    st.Bind(1, c.Long("QueryID")).Bind(2, kind).Bind(3, static_cast<int64_t>(kind == 2)).Bind(4, file);
    ResultSet& rs = AddSignPieces(c, st);
    return rs.rows.empty() ? kNoSigns : kOk;
}

long GetCountAttachSign(Call& c) {
    return StoredFileSigns(c, 1, std::string());
}

long GetCountFTableSign(Call& c) {
    if (!c.Has("FileName") || c.Text("FileName", "").empty()) return kBadValue;
    return StoredFileSigns(c, 2, c.Text("FileName"));
}

// The address of the branch that keeps an account; no row when it has none.
long GetEmailByAccount(Call& c) {
    Statement st(c.Db(), "SELECT b.EMail FROM OrnAccounts a JOIN Zu_Branches b ON b.DivisionCode = "
                         "a.DivisionCode WHERE a.AccBalance = ?1 AND a.AccClient = ?2 AND a.AccKey = ?3");
    st.Bind(1, c.Long("Bal")).Bind(2, c.Long("Client")).Bind(3, c.Long("Key"));
    if (!c.AddRows(st).rows.empty() || !c.Db().IsServer()) return kOk;
    // The exchange sends another officer's statement request over an
    // account the user's rights take from him to its branch: the address
    // through the owner's function (exchange.h).
    Statement shown(c.Db(),
                    "SELECT 1 FROM OrnAccounts WHERE AccBalance = ? AND AccClient = ? AND AccKey = ?");
    shown.Bind(1, c.Long("Bal")).Bind(2, c.Long("Client")).Bind(3, c.Long("Key"));
    if (shown.Step() || !ExchangeOnServer(c.Db())) return kOk;
    c.Results().pop_back();
    Statement ex(c.Db(), "SELECT EMail FROM orn_exchange_branch_address(?, ?, ?)");
    ex.Bind(1, c.Long("Bal")).Bind(2, c.Long("Client")).Bind(3, c.Long("Key"));
    c.AddRows(ex);
    return kOk;
}

// Every branch: its bank code and its address.
long BranchMailList(Call& c) {
    Statement st(c.Db(), "SELECT MFO, EMail FROM Zu_Branches ORDER BY DivisionCode");
    c.AddRows(st);
    return kOk;
}

struct MailProcRegistrar {
    MailProcRegistrar() {
        Catalogue::Instance().Register("OrnGetCountAttachSign", GetCountAttachSign, Access::Read,
                                       rights::ExchangeOn("QueryID") |
                                           rights::Query(Right::Rule::Read, "QueryID"));
        Catalogue::Instance().Register("OrnGetCountFTableSign", GetCountFTableSign, Access::Read,
                                       rights::ExchangeOn("QueryID") |
                                           rights::Query(Right::Rule::Read, "QueryID"));
        Catalogue::Instance().Register("OfficersSelect", OfficersSelect, Access::Read, rights::Everyone());
        Catalogue::Instance().Register("Zu_GetEmailByAccount", GetEmailByAccount, Access::Read,
                                       rights::Everyone());
        Catalogue::Instance().Register("Zu_MFOLst", BranchMailList, Access::Read, rights::Everyone());
        Catalogue::Instance().Register("OrnFileInsert", FileInsert, Access::Write,
                                       rights::Exchange() | rights::Administrators());
        Catalogue::Instance().Register("OrnQueryAnswerInsert", QueryAnswerInsert, Access::Write,
                                       rights::ExchangeOn("ID") | rights::Query(Right::Rule::Changed, "ID"));
    }
} g_mailProcRegistrar;

} // namespace

} // namespace orn::db
