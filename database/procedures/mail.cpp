// Procedures of the mail module: the officers with their key names, and the
// registration of files received from the bank.
#include <sstream>

#include "../errors.h"
#include "../serverrights_answers.h"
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

// One of the mail's marks (OrnMailProcessed), "@MessageID", spelled as the
// mail reads its kind (MailMarkFormed); "@Ignore" 1: one there already is no
// error; "@QueryID": the query whose answer the mark goes with, if any. On an
// office's server whose users log on as themselves, through the owner's
// function, which keeps each kind to the transaction it stands for (users
// write none of the table); the Message-ID keys and a restore's ranges are
// written by nobody's call.
long MailMark(Call& c) {
    Database& db = c.Db();
    const std::string mark = c.Text("MessageID", "");
    const bool ignore = c.Long("Ignore", 0) != 0;
    if (!MailMarkFormed(mark) || mark.rfind("sending:", 0) == 0 || mark.rfind("restored:", 0) == 0)
        return kBadValue;
    const Value query = c.Has("QueryID") ? Value(c.Long("QueryID")) : Value();
    if (ExchangeOnServer(db)) {
        Statement st(db, "SELECT orn_mail_mark(?, CAST(? AS integer) <> 0, CAST(? AS bigint))");
        st.Bind(1, mark).Bind(2, static_cast<int64_t>(ignore)).Bind(3, query);
        st.Step();
        return kOk;
    }
    Statement st(db, ignore ? "INSERT INTO OrnMailProcessed(MessageID, DateIn, AnswerQuery) VALUES (?, " NOW_SQL
                              ", ?) ON CONFLICT DO NOTHING"
                            : "INSERT INTO OrnMailProcessed(MessageID, DateIn, AnswerQuery) VALUES (?, " NOW_SQL ", ?)");
    st.Bind(1, mark).Bind(2, query).Run();
    return kOk;
}

// The Message-ID keys of the orders "@QueryIDs" (their IDs, separated by
// commas) of the client "@Client": rows of the ID and its key, the HMAC of
// the office's secret over the order's name (SendingKeyOf), empty for an
// order that went, or may have gone, before the database had the secret
// (it went with no key, or with one of the marks). On an office's server
// whose users log on as themselves, the owner's function, which gives them
// to the exchange alone and the secret to nobody.
long SendingKeys(Call& c) {
    Database& db = c.Db();
    const std::string client = c.Text("Client", ""), list = c.Text("QueryIDs", "");
    std::vector<int64_t> ids;
    std::stringstream in(list);
    for (std::string one; std::getline(in, one, ',');) {
        if (one.empty() || one.size() > 18 || one.find_first_not_of("0123456789") != std::string::npos)
            return kBadValue;
        ids.push_back(std::stoll(one));
    }
    if (ids.empty()) return kBadValue;
    if (ExchangeOnServer(db)) {
        Statement st(db, "SELECT QueryID, SendingKey FROM orn_sending_keys(?, ?)");
        st.Bind(1, client).Bind(2, list);
        c.AddRows(st);
        return kOk;
    }
    Statement secret(db, std::string("SELECT Secret, HistoryNum FROM ") + kOfficeSecretTable + " WHERE ID = 1");
    if (!secret.Step()) return kNotFound;
    const std::string hex = secret.Text(0);
    const int64_t before = secret.Long(1);
    ResultSet& rs = c.NewResult();
    for (int64_t id : ids) {
        static const std::string sql = "SELECT 1 WHERE " + WentBeforeTheSecretSql("?1", "?2");
        Statement went(db, sql);
        went.Bind(1, id).Bind(2, before);
        rs.rows.push_back({Value(id), Value(went.Step() ? std::string() : SendingKeyOf(hex, client, id))});
    }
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
        Catalogue::Instance().Register("OrnMailMark", MailMark, Access::Write, rights::Everyone());
        Catalogue::Instance().Register("OrnSendingKeys", SendingKeys, Access::Read, rights::Everyone());
        Catalogue::Instance().Register("OrnQueryAnswerInsert", QueryAnswerInsert, Access::Write,
                                       rights::ExchangeOn("ID") | rights::Query(Right::Rule::Changed, "ID"));
    }
} g_mailProcRegistrar;

} // namespace

} // namespace orn::db
