// Signatures of queries: the key to sign with, the signature pieces of the
// text, the attached file and the files of the attached-file table, the
// rights a query still lacks, the stored signatures for the send file; the
// state PKI certificates; the signed instruction blocks.
#include <optional>

#include "../errors.h"
#include "common.h"
#include "exchange.h"

namespace orn::db {

namespace {

constexpr size_t kTextColumn = 250;
constexpr size_t kPieceBytes = 250;

enum SignKind { kTextSign = 0, kAttachSign = 1, kTableSign = 2 };

int64_t QueryStatus(Database& db, int64_t id, bool& found) {
    Statement st(db, "SELECT Status FROM OrnQuery WHERE ID = ?");
    st.Bind(1, id);
    found = st.Step();
    return found ? st.Long(0) : 0;
}

// The key the query is signed with: the key of the query's officer, else the
// installation's first key. Rows: key name, error text.
long GetKeyName(Call& c) {
    const int64_t id = c.Long("QueryID");
    ResultSet& rs = c.NewResult();
    Statement officer(c.Db(), "SELECT Officer FROM OrnQuery WHERE ID = ?");
    officer.Bind(1, id);
    // The officer of a query the exchange sends for another officer, hidden
    // from the user: through the owner's function (exchange.h).
    std::optional<Statement> exchange;
    bool found = officer.Step();
    if (!found && ExchangeOnServer(c.Db())) {
        exchange.emplace(c.Db(), "SELECT Officer FROM orn_exchange_queries(?)");
        exchange->Bind(1, id);
        found = exchange->Step();
    }
    if (!found) {
        rs.rows.push_back({Value(std::string()), Value(std::string("Запрос не найден"))});
        return kQueryNotFound;
    }
    const int64_t officerId = exchange ? exchange->Long(0) : officer.Long(0);
    // Two look-ups by the officers' key rather than one ordered by an
    // expression: that one sorts in a temporary table, made and dropped at
    // every call (each order of a mail session makes one).
    Statement own(c.Db(), "SELECT KeyName FROM Officers WHERE OfficerID = ? AND KeyName <> ''");
    own.Bind(1, officerId);
    std::string name;
    if (own.Step()) {
        name = own.Text(0);
    } else {
        Statement first(c.Db(),
                        "SELECT KeyName FROM Officers WHERE KeyName <> '' ORDER BY OfficerID LIMIT 1");
        if (first.Step()) name = first.Text(0);
    }
    rs.rows.push_back({Value(Utf8Left(name, kTextColumn)), Value(std::string())});
    return kOk;
}

// One piece of a signature. Piece 0 starts the signature of that right anew,
// so a signature is never mixed from two signings; the caller stores all the
// pieces of one signature in one transaction.
long SavePiece(Call& c, SignKind kind) {
    Database& db = c.Db();
    const int64_t id = c.Long("QueryID");
    const int64_t num = c.Long("Num");
    const std::string piece = c.Text("Sign");
    const std::string right = c.Text("SignRight", "");
    const std::string file = kind == kTableSign ? c.Text("FileName") : std::string();
    if (num < 0 || piece.size() > kPieceBytes || piece.empty()) return kBadValue;
    bool found = false;
    const int64_t status = QueryStatus(db, id, found);
    if (!found) return kQueryNotFound;
    if (status == 4 || status == 6 || status == 13 || status == 18) return kNotSignable;
    if (num == 0) {
        Statement del(db, "DELETE FROM OrnQuerySign WHERE QueryID = ? AND Kind = ? AND FileName = ? AND "
                          "SignRight = ?");
        del.Bind(1, id).Bind(2, static_cast<int64_t>(kind)).Bind(3, file).Bind(4, right).Run();
    }
    Statement ins(db,
                  "INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, AppSign, FIOSign, "
                  "KeyID, DateSign) VALUES (?, ?, ?, ?, ?, CAST(? AS BLOB), ?, ?, ?, " NOW_SQL ")");
    ins.Bind(1, id)
        .Bind(2, static_cast<int64_t>(kind))
        .Bind(3, file)
        .Bind(4, right)
        .Bind(5, num)
        .Bind(6, piece)
        .Bind(7, Utf8Left(c.Text("AppSign", ""), kTextColumn))
        .Bind(8, Utf8Left(c.Text("FIOSign", ""), kTextColumn))
        .Bind(9, Utf8Left(c.Text("KeyID", ""), kTextColumn));
    ins.Run();
    return kOk;
}

long SaveSign(Call& c) {
    return SavePiece(c, kTextSign);
}
long SaveAttachSign(Call& c) {
    return SavePiece(c, kAttachSign);
}
long SaveFTableSign(Call& c) {
    return SavePiece(c, kTableSign);
}

// The rights the query needs: right, caption, 1, and how many signatures of
// the query's text carry that right (0: still missing).
long GetListSign(Call& c) {
    const int64_t id = c.Long("QueryID");
    Statement st(c.Db(),
                 "SELECT r.SignRight, r.Caption, 1, "
                 "  (SELECT count(*) FROM OrnQuerySign s WHERE s.QueryID = q.ID AND s.Kind = 0 AND s.Num = 0 "
                 "     AND instr(s.SignRight, CAST(r.SignRight AS TEXT)) > 0) "
                 "FROM OrnQuery q JOIN OrnSignRules r ON r.QueryType IN (0, q.QueryType) "
                 "WHERE q.ID = ? ORDER BY r.SignRight");
    st.Bind(1, id);
    c.AddRows(st);
    return kOk;
}

// The stored signatures of the query's text (or, with @FileName, of that file
// of its table): per piece the key, the piece number, the signature's length
// and the bytes. -181 when there is none.
long GetCountSign(Call& c) {
    const int64_t id = c.Long("QueryID");
    const bool byFile = c.Has("FileName") && !c.Text("FileName", "").empty();
    Statement st(
        c.Db(),
        "SELECT s.KeyID, s.Num, "
        "  (SELECT sum(length(p.Sign)) FROM OrnQuerySign p WHERE p.QueryID = s.QueryID AND p.Kind = s.Kind "
        "     AND p.FileName = s.FileName AND p.SignRight = s.SignRight), s.Sign "
        "FROM OrnQuerySign s WHERE s.QueryID = ? AND s.Kind = ? AND s.FileName = ? "
        "ORDER BY s.SignRight, s.Num");
    const int64_t kind = byFile ? kTableSign : kTextSign;
    const std::string file = byFile ? c.Text("FileName") : std::string();
    st.Bind(1, id).Bind(2, kind).Bind(3, file);
    if (!c.AddRows(st).rows.empty()) return kOk;
    // The exchange sends another officer's signed query, hidden from the
    // user, with its signatures: through the owner's function (exchange.h).
    if (c.Db().IsServer() && !QueryShown(c.Db(), id) && ExchangeOnServer(c.Db())) {
        c.Results().pop_back();
        Statement ex(c.Db(), "SELECT KeyID, Num, Length, Sign FROM orn_exchange_signatures(?, ?, ?)");
        ex.Bind(1, id).Bind(2, kind).Bind(3, file);
        if (!c.AddRows(ex).rows.empty()) return kOk;
    }
    return kNoSigns;
}

// Withdraws the signatures of a right (all of them for an empty right).
long DeleteSign(Call& c) {
    const int64_t id = c.Has("ID") ? c.Long("ID") : c.Long("QueryID");
    const std::string right = c.Text("SignRight", "");
    Statement st(c.Db(), "DELETE FROM OrnQuerySign WHERE QueryID = ? AND (? = '' OR SignRight = ?)");
    st.Bind(1, id).Bind(2, right).Bind(3, right).Run();
    return kOk;
}

long CertsSelectByKey(Call& c) {
    Statement st(c.Db(), "SELECT ID, OpenKeyID, Owner1, Owner2, SerialNumber, SignRight FROM SUOK_CERTS "
                         "WHERE OpenKeyID = ? AND IsBank = 0 ORDER BY ID");
    st.Bind(1, c.Text("OPENKEYID"));
    c.AddRows(st);
    return kOk;
}

long CertsListBankKey(Call& c) {
    Statement st(c.Db(), "SELECT ID, OpenKeyID FROM SUOK_CERTS WHERE IsBank = 1 ORDER BY ID");
    c.AddRows(st);
    return kOk;
}

// One parameter of a stored query, its pieces joined; outputs @ErrorText and
// @OutValue, also given as one row.
long InputParamGetID(Call& c) {
    const int64_t id = c.Long("ID");
    const std::string name = c.Text("NameParam");
    Statement st(c.Db(), "SELECT NameParam, Value FROM OrnQueryInputParam WHERE QueryID = ? AND "
                         "(NameParam = ? OR NameParam LIKE ? ESCAPE '\\') ORDER BY NumParam");
    std::string pattern;
    for (char ch : name) {
        if (ch == '%' || ch == '_' || ch == '\\') pattern += '\\';
        pattern += ch;
    }
    st.Bind(1, id).Bind(2, name).Bind(3, pattern + "#%");
    std::string value, error;
    bool found = false;
    while (st.Step()) {
        found = true;
        value += st.Text(1);
    }
    if (!found) error = "Не найден параметр " + name;
    c.SetOutput("ErrorText", Value(Utf8Left(error, kTextColumn)));
    c.SetOutput("OutValue", Value(value));
    c.NewResult().rows.push_back({Value(Utf8Left(error, kTextColumn)), Value(value)});
    return found ? kOk : kNotFound;
}

long EPISelect(Call& c) {
    Statement st(c.Db(), "SELECT Num, DateEPI, CryptoModule, length(Source), Source FROM OrnEPI "
                         "WHERE QueryID = ?");
    st.Bind(1, c.Long("QueryID"));
    c.AddRows(st);
    return kOk;
}

long EPIOutInsert(Call& c) {
    const int64_t length = c.Long("Lenght");
    if (length < 0) return kBadValue;
    Statement st(c.Db(), "INSERT OR REPLACE INTO OrnEPIOut(QueryID, Num, Lenght, Block) VALUES (?, "
                         "coalesce((SELECT Num FROM OrnEPI WHERE QueryID = ?), 0), ?, CAST(? AS BLOB))");
    const int64_t id = c.Long("QueryID");
    st.Bind(1, id).Bind(2, id).Bind(3, length).Bind(4, c.Text("Block", ""));
    st.Run();
    return kOk;
}

long EPIOutSelect(Call& c) {
    Statement st(c.Db(), "SELECT Num, Lenght, Block FROM OrnEPIOut WHERE QueryID = ?");
    st.Bind(1, c.Long("QueryID"));
    c.AddRows(st);
    return kOk;
}

struct SignProcRegistrar {
    SignProcRegistrar() {
        Catalogue& cat = Catalogue::Instance();
        cat.Register("OrnGetKeyName", GetKeyName, Access::Read);
        cat.Register("OrnSaveSign", SaveSign, Access::Write);
        cat.Register("OrnSaveAttachSign", SaveAttachSign, Access::Write);
        cat.Register("OrnSaveFTableSign", SaveFTableSign, Access::Write);
        cat.Register("OrnGetListSign", GetListSign, Access::Read);
        cat.Register("OrnGetCountSign", GetCountSign, Access::Read);
        cat.Register("OrnDeleteSign", DeleteSign, Access::Write);
        cat.Register("OrnSUOK_CERTS_SELECTBYKEY", CertsSelectByKey, Access::Read);
        cat.Register("OrnSUOK_CERTS_LIST_BANK_KEY", CertsListBankKey, Access::Read);
        cat.Register("OrnQueryInputParamGetID", InputParamGetID, Access::Read);
        cat.Register("OrnEPISelect", EPISelect, Access::Read);
        cat.Register("OrnEPIOutInsert", EPIOutInsert, Access::Write);
        cat.Register("OrnEPIOutSelect", EPIOutSelect, Access::Read);
    }
} g_signProcRegistrar;

} // namespace

} // namespace orn::db
