// What ties a bank's answer to the query it is for and makes it known again:
// the lines the bank signs naming the query, the client and the state, and
// the marks a stored answer leaves (its Message-ID, each signed attachment,
// its content).
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <openssl/cms.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "answermarks.h"
#include "container.h"
#include "core/ostrevan/choiceanalytic.h"
#include "database/errors.h"
#include "database/serverrights_answers.h"
#include "database/states.h"
#include "maildialog.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/passport.h"
#include "querywnd.h"
#include "sendclaims.h"

namespace {

CString AnswerMarksHex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    CString hex;
    for (unsigned int i = 0; i < size; ++i) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// A piece with its length, so that no two lists of pieces run together alike.
void AddPiece(std::string& to, const void* data, size_t length) {
    const uint32_t n = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i)
        to += static_cast<char>((n >> (8 * i)) & 0xFF);
    to.append(static_cast<const char*>(data), length);
}

// What each signer of the signature fixed, however the signature is wrapped
// again: the signed attributes as signed (they carry the content's digest),
// or the content where it signed none, and the signature's value; of an
// ECDSA value only r, since (r, n - s) verifies as (r, s) does. Empty when
// the signature cannot be read.
std::vector<std::string> SignedParts(const std::string& signature, const std::string& plain) {
    std::vector<std::string> parts;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(signature.data());
    std::unique_ptr<CMS_ContentInfo, decltype(&CMS_ContentInfo_free)> cms(
        d2i_CMS_ContentInfo(nullptr, &p, static_cast<long>(signature.size())), CMS_ContentInfo_free);
    STACK_OF(CMS_SignerInfo)* infos = cms ? CMS_get0_SignerInfos(cms.get()) : nullptr;
    for (int i = 0; infos && i < sk_CMS_SignerInfo_num(infos); ++i) {
        CMS_SignerInfo* si = sk_CMS_SignerInfo_value(infos, i);
        std::string part;
        const int attributes = CMS_signed_get_attr_count(si);
        if (attributes >= 0) {
            for (int a = 0; a < attributes; ++a) {
                unsigned char* der = nullptr;
                const int n = i2d_X509_ATTRIBUTE(CMS_signed_get_attr(si, a), &der);
                if (n > 0) AddPiece(part, der, static_cast<size_t>(n));
                OPENSSL_free(der);
            }
        } else {
            part += "content";
            AddPiece(part, plain.data(), plain.size());
        }
        const ASN1_OCTET_STRING* value = CMS_SignerInfo_get0_signature(si);
        const unsigned char* v = value ? ASN1_STRING_get0_data(value) : nullptr;
        const long length = value ? ASN1_STRING_length(value) : 0;
        const unsigned char* end = v;
        std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> ec(
            v ? d2i_ECDSA_SIG(nullptr, &end, length) : nullptr, ECDSA_SIG_free);
        if (ec && end == v + length) {
            const BIGNUM* r = nullptr;
            ECDSA_SIG_get0(ec.get(), &r, nullptr);
            std::vector<unsigned char> bytes(static_cast<size_t>(BN_num_bytes(r)));
            BN_bn2bin(r, bytes.data());
            part += "r";
            AddPiece(part, bytes.data(), bytes.size());
        } else if (v) {
            part += "value";
            AddPiece(part, v, static_cast<size_t>(length));
        }
        parts.push_back(std::move(part));
    }
    ERR_clear_error();
    return parts;
}

// The one number the command answers: false when it could not be read.
bool ReadCount(MarvoSql& sql, long& value) {
    bool read = false;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(&value);
                while (sql.Fetch())
                    read = true;
            }
    return read;
}

CString AnswerMarksKey(const char* kind, long queryId, const CString& digest) {
    CString key;
    key.Format("%s:%ld:", kind, queryId);
    return key + digest;
}

} // namespace

CString CQueryWnd::AnswerBindingRefusal(const std::string& content, long queryId, long state, bool required,
                                        bool* bound, bool* unnamed, long errorType, long errorCode) {
    if (bound) *bound = false;
    // The lines by which the bank's signature names what it answers, and the
    // error it gives (none where it names none); the parameters of a query the
    // bank makes, before "PER_SEND=0", are none of them.
    std::optional<std::string> named[4];
    static const char* const kNames[4] = {"AnswerQueryID", "AnswerClient", "AnswerState", "AnswerError"};
    size_t from = 0;
    if (content.rfind("^PER_SEND=1", 0) == 0) {
        const size_t marker = content.find("^PER_SEND=0");
        from = marker == std::string::npos ? content.size() + 1 : marker + 1;
    }
    while (from <= content.size()) {
        size_t end = content.find('^', from);
        if (end == std::string::npos) end = content.size();
        const std::string line = content.substr(from, end - from);
        const size_t eq = line.find('=');
        for (int i = 0; i < 4 && eq != std::string::npos; ++i)
            if (line.compare(0, eq, kNames[i]) == 0 && !named[i]) named[i] = line.substr(eq + 1);
        from = end + 1;
    }
    const bool any = named[0] || named[1] || named[2];
    if (unnamed) *unnamed = !any;
    if (!any && !required) return CString();
    if (!named[0] || !named[1] || !named[2])
        return "подписанный ответ банка не называет запрос, клиента и состояние";
    // Shown and logged: a short piece, no control character of it.
    auto shown = [](const std::string& v) {
        std::string out = v.substr(0, 20);
        for (char& c : out)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        return out;
    };
    char own[32];
    std::snprintf(own, sizeof own, "%ld", queryId);
    CString reason;
    if (*named[0] != own) {
        reason.Format("подписанный ответ банка относится к запросу ID %s, а не ID %ld",
                      shown(*named[0]).c_str(), queryId);
        return reason;
    }
    CString client = GetPassport()->ID, theirs = named[1]->c_str();
    client.Trim(), theirs.Trim();
    if (theirs != client) {
        reason.Format("подписанный ответ банка относится к другому клиенту (%s)", shown(*named[1]).c_str());
        return reason;
    }
    std::snprintf(own, sizeof own, "%ld", state);
    if (*named[2] != own) {
        reason.Format("подписанный ответ банка называет состояние %s, а не %ld", shown(*named[2]).c_str(),
                      state);
        return reason;
    }
    // The error the subject gives is the one the bank signed, or none.
    std::snprintf(own, sizeof own, "%ld %ld", errorType, errorCode);
    if (named[3].value_or("0 0") != own) {
        reason.Format("подписанный ответ банка называет ошибку \"%s\", а не \"%ld %ld\"",
                      shown(named[3].value_or("0 0")).c_str(), errorType, errorCode);
        return reason;
    }
    if (bound) *bound = true;
    return reason;
}

bool CQueryWnd::RefusedAfterAcceptance(long stored, long state) {
    if (state != 20) return false;
    switch (stored) {
    case 4:  // accepted
    case 6:  // executed
    case 37: // booked
    case 41: // partly executed
    case 47: // executed, as the bank's books tell it
        return true;
    default:
        return false;
    }
}

CString CQueryWnd::AfterAcceptanceText(long stored) {
    CString text;
    text.Format("Внимание=Отказ банка получен после того, как документ был принят банком (состояние %ld). "
                "Ответ не подписан строками привязки: уточните отказ в банке, прежде чем исправлять "
                "документ",
                stored);
    return text;
}

void CQueryWnd::MarkRefusedAfterAcceptance(CLIENT_SQUERY::sQuery& query, long stored,
                                           const CMailMessage& message) {
    query.Err.ErrorType = kRefusedAfterAcceptance;
    if (query.Err.Error == 0) query.Err.Error = 1;
    const CString text = AfterAcceptanceText(stored);
    query.Err.ErrorText = text.Mid(text.Find('=') + 1);
    Log("%s : " + message.m_sDescription + " - " + query.Err.ErrorText + "\r\n", 1);
}

CString CQueryWnd::BoundAnswersKey() {
    CString client = GetPassport()->ID;
    client.Trim();
    return "bound:" + client;
}

namespace brennox {

namespace {

sChoiceAnalytic UnboundAnswersCode() {
    sChoiceAnalytic code;
    code.AnalyticType = kOfficeOptionsType;
    code.AnalyticCode = kUnboundAnswersCode;
    return code;
}

} // namespace

int OfficeRequiresBoundLines(MarvoSql* sql) {
    sChoiceAnalytic code = UnboundAnswersCode();
    bool found = false;
    const long read = code.Select(0, sql, &found);
    if (read == orn::db::kNotFound) return 1;
    if (read != 1) return -1;
    return found && code.IsOpen ? 0 : 1;
}

long SetOfficeRequiresBoundLines(bool required, MarvoSql* sql) {
    sChoiceAnalytic code = UnboundAnswersCode();
    bool found = false;
    const long read = code.Select(0, sql, &found);
    if (read != 1 && read != orn::db::kNotFound) return read;
    if (found && (code.IsOpen != 0) == !required) return 1;
    if (!found && required) return 1;
    code.IsOpen = required ? 0 : 1;
    if (found) return code.Change(0, sql);
    std::snprintf(code.AnalyticName, sizeof code.AnalyticName, "%s", kUnboundAnswersName);
    return code.Add(0, sql);
}

long WriteMailMark(MarvoSql& sql, const CString& mark, bool ignoreExisting, long queryId, bool tryOnly) {
    sql.SetProcCmd("OrnMailMark");
    sql.SetParam("@MessageID", mark.GetString());
    long ignore = ignoreExisting ? 1 : 0;
    sql.SetParam("@Ignore", &ignore);
    if (queryId >= 0) sql.SetParam("@QueryID", &queryId);
    return tryOnly ? sql.ExecTry(CQueryWnd::kRowWaitMs) : sql.ExecProc();
}

bool ReadMailMarks(MarvoSql& sql, const std::function<void(const std::string&)>& each) {
    bool read = false;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                read = true;
                char mark[600] = {};
                sql.Flush();
                sql.Bind(mark, sizeof mark - 1);
                while (sql.Fetch())
                    if (orn::db::MailMarkFormed(mark)) each(mark);
            }
    return read || sql.GetReturnValue() == 1;
}

} // namespace brennox

bool CQueryWnd::ReadBoundAnswers() {
    // The lines are required unless the office's administrator turned them
    // off for the office, or the choice cannot be read; a bank that bound its
    // answers once binds them always.
    const bool setting = !m_pDlg || brennox::OfficeRequiresBoundLines(&m_pDlg->m_Sql) != 0;
    const int seen = m_pDlg ? MarkCount(BoundAnswersKey(), false) : 0;
    m_bBoundNoted = m_bBankBinds = seen > 0;
    // A failed look-up is no permission to take unbound answers.
    m_bBoundAnswers = setting || seen != 0;
    return m_bBoundAnswers;
}

bool CQueryWnd::NoteBoundAnswer() {
    if (m_bBoundNoted) return true;
    if (MarkCount(BoundAnswersKey(), false) == 0 && !NoteProcessed(BoundAnswersKey())) return false;
    return true;
}

void CQueryWnd::BoundAnswerStored() {
    m_bBoundNoted = m_bBoundAnswers = m_bBankBinds = true;
}

bool CQueryWnd::NoteBankBinds(MarvoSql& sql) {
    const CString key = BoundAnswersKey();
    sql.SetLangCmd("SELECT count(*) FROM OrnMailProcessed WHERE MessageID = ?");
    sql.SetParam("@MessageID", key.GetString());
    long seen = -1;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(&seen);
                while (sql.Fetch()) {
                }
            }
    if (seen > 0) return true;
    if (seen < 0) return false;
    return brennox::WriteMailMark(sql, key) == 1;
}

namespace {

// What the bank sent, however the mail wraps it again: each attachment's
// bytes with its length, and the body.
std::string MessageBytes(const CMailMessage& message) {
    std::string bytes;
    for (const CMailAttachment& a : message.m_Attachments) {
        bytes += std::to_string(a.Data.size()) + ':';
        bytes.append(a.Data.begin(), a.Data.end());
    }
    bytes += message.m_sBody.str();
    return bytes;
}

} // namespace

CString CQueryWnd::ReceivedKey(const CMailMessage& message) {
    // The message as the bank's server keeps it for every session that lists
    // it: its subject (the query, the state, the error) and what it carries.
    std::string bytes;
    const std::string subject = message.m_sSubject.str();
    AddPiece(bytes, subject.data(), subject.size());
    bytes += MessageBytes(message);
    return "received:" + AnswerMarksHex(bytes);
}

CString CQueryWnd::ListedDigest(const CMailMessage& message) {
    const std::string header = message.m_sHeader.str();
    if (header.empty()) return CString();
    std::string bytes = "listed";
    AddPiece(bytes, header.data(), header.size());
    return AnswerMarksHex(bytes);
}

CString CQueryWnd::ListedKey(bool own) const {
    return own ? "listed:" + CString(m_sReceiver) + ":" + m_sListedDigest : "listed:" + m_sListedDigest;
}

bool CQueryWnd::NoteListed(bool own) {
    if (m_sListedDigest.IsEmpty() || m_sReceiver.empty() || !m_pDlg) return true;
    // A mark of the listed message left now; one of the name there already stays.
    return brennox::WriteMailMark(m_pDlg->m_Sql, ListedKey(own), true, m_nAnswerQuery) == 1;
}

bool CQueryWnd::StoredNowElsewhere() {
    if (m_sListedDigest.IsEmpty() || !m_pDlg || !m_pDlg->m_Sql.OnDatabaseServer()) return false;
    // The mark the storing holds until it commits, tried at once. Taken, it
    // is held over the fetch and given up then, never stored: on the side
    // connection, whose transaction is its own (the session's connection may
    // be the program's, whose other work would run inside it).
    MarvoSql* side = SideSql();
    MarvoSql& sql = side ? *side : m_pDlg->m_Sql;
    sql.SetLangCmd("begin transaction LISTED_TRY");
    if (sql.ExecProc() != 1) return false;
    const long rc = brennox::WriteMailMark(sql, ListedKey(false), true, -1, true);
    m_pListedHolder = &sql;
    if (rc != 1 || !side) ListedFetched();
    return rc == orn::db::kBusy;
}

void CQueryWnd::ListedFetched() {
    MarvoSql* sql = std::exchange(m_pListedHolder, nullptr);
    if (!sql) return;
    sql->SetLangCmd("rollback transaction LISTED_TRY");
    sql->ExecProc();
}

int CQueryWnd::StoredByRunningSession() {
    if (m_sListedDigest.IsEmpty() || !m_pDlg) return 0;
    const std::string digest = m_sListedDigest.GetString();
    if (m_ListedHeld.count(digest)) return 1;
    // This message's digest first, then those of the messages after it.
    constexpr size_t kAhead = 32;
    std::vector<CString> asked{m_sListedDigest};
    for (size_t i = m_nListedAt + 1; i < m_ListedWalk.size() && asked.size() < kAhead; ++i)
        if (!m_ListedWalk[i].IsEmpty() && !m_ListedHeld.count(m_ListedWalk[i].GetString()) &&
            std::find(asked.begin(), asked.end(), m_ListedWalk[i]) == asked.end())
            asked.push_back(m_ListedWalk[i]);
    std::string in;
    for (size_t i = 0; i < asked.size(); ++i)
        in += i ? ", ?" : "?";
    MarvoSql& sql = m_pDlg->m_Sql;
    // Each session's mark of the messages, whether it is younger than ten
    // minutes and whether its time has come (a mark of a later time waits).
    const std::string text =
        "SELECT MessageID, "
        "CASE WHEN DateIn >= strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime', '-10 minutes') "
        "THEN 1 ELSE 0 END, "
        "CASE WHEN DateIn <= strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime') THEN 1 ELSE 0 END "
        "FROM OrnMailProcessed WHERE substr(MessageID, length(MessageID) - 63) IN (" +
        in + ") AND MessageID LIKE 'listed:%'";
    sql.SetLangCmd(text.c_str());
    for (size_t i = 0; i < asked.size(); ++i)
        sql.SetParam(("@Digest" + std::to_string(i)).c_str(), asked[i].GetString());
    // Of each digest: whether it has a mark, all of them young, one of a
    // session that may run.
    struct Seen {
        bool young = true, running = false;
    };
    std::map<std::string, Seen> seen;
    const std::string prefix = "listed:";
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                char mark[600] = {};
                long fresh = 0, begun = 0;
                sql.Flush();
                sql.Bind(mark, sizeof mark - 1);
                sql.Bind(&fresh);
                sql.Bind(&begun);
                while (sql.Fetch()) {
                    const std::string key = mark;
                    if (key.size() < prefix.size() + 64) continue;
                    Seen& of = seen[key.substr(key.size() - 64)];
                    if (!fresh) of.young = false;
                    // "listed:<session>:<digest>"
                    if (!begun || key.size() < prefix.size() + 66 ||
                        key.compare(0, prefix.size(), prefix) != 0)
                        continue;
                    const std::string session = key.substr(prefix.size(), key.size() - prefix.size() - 65);
                    if (!brennox::SessionEnded(session, m_sReceiver)) of.running = true;
                }
            }
    for (const auto& [d, of] : seen)
        if (of.young && of.running) m_ListedHeld.insert(d);
    return m_ListedHeld.count(digest) ? 1 : 0;
}

void CQueryWnd::LogStoredElsewhere(const CMailMessage& message) {
    Log("%s : " + message.m_sDescription + " - ответ сохранен другим сеансом связи, сообщение удалит он\r\n",
        1);
}

void CQueryWnd::LogReplayed(const CMailMessage& message) {
    Log("%s : " + message.m_sDescription + " - ответ уже сохранен, повтор не сохраняется\r\n", 1);
}

void CQueryWnd::LogLeftToOtherSession(const CMailMessage& message) {
    Log("%s : " + message.m_sDescription + " - ответ сохраняет другой сеанс связи\r\n", 1);
}

long CQueryWnd::NoteReceived(const CMailMessage& message, bool tryOnly) {
    const CString key = ReceivedKey(message);
    // A mark left without its answer (ReceivedBefore) is there already: the
    // answer is stored under it, as if this session had left it.
    if (!m_sMarkWithoutAnswer.IsEmpty() && key == m_sMarkWithoutAnswer) {
        m_bMarkElsewhere = false;
        return m_nMarkResult = 1;
    }
    NoteProcessed(key, tryOnly);
    return m_nMarkResult;
}

int CQueryWnd::AnswerStored(long queryId, long state, bool sinceSent) {
    MarvoSql& sql = m_pDlg->m_Sql;
    // The state the message gives (any the bank answers with, for -1),
    // written by the storing of an answer (1, 7 before it), since the query
    // last went to the bank where sinceSent says so.
    using orn::db::states::Kind;
    using orn::db::states::KindSql;
    sql.SetLangCmd(
        ("SELECT count(*) FROM OrnQueryStateHistory h WHERE h.QueryID = ? AND (h.Status = ? OR (" +
         std::to_string(state) + " = -1 AND " + KindSql(Kind::Answered, "h.Status") +
         ")) AND EXISTS (SELECT 1 FROM OrnQueryStateHistory p WHERE p.QueryID = h.QueryID AND "
         "p.Num < h.Num AND p.Status IN (1, 7))" +
         (sinceSent ? " AND NOT EXISTS (SELECT 1 FROM OrnQueryStateHistory s WHERE s.QueryID = h.QueryID "
                      "AND s.Num > h.Num AND " +
                          KindSql(Kind::Sending, "s.Status") + ")"
                    : std::string()))
            .c_str());
    sql.SetParam("@QueryID", &queryId);
    sql.SetParam("@Status", &state);
    long seen = 0;
    const bool read = ReadCount(sql, seen);
    return read ? (seen > 0 ? 1 : 0) : -1;
}

int CQueryWnd::ReceivedBefore(const CMailMessage& message, long queryId) {
    if (!m_pDlg) return 0;
    MarvoSql& sql = m_pDlg->m_Sql;
    m_sMarkWithoutAnswer.Empty();
    const CString key = ReceivedKey(message);
    int seen = MarkCount(key, false);
    // An older program left the mark of a stored message's Message-ID alone
    // (NameOlderMessageIdMarks): of a bank's answer it counts as this mark
    // does, where its answer is stored, and leaves nothing to note again.
    bool byMessageId = false;
    if (seen == 0 && queryId != 0 && !message.m_sMessageId.IsEmpty()) {
        seen = MarkCount(MessageIdKey(message.m_sMessageId), false);
        byMessageId = seen > 0;
    }
    if (seen <= 0) return 0;
    // Anybody who reads the mailbox can compute a mark; one without what it
    // stands for deletes nothing, and the message is stored under it.
    if (queryId == 0) {
        // A query the bank makes counts where the query made of this very
        // message is stored, by the session or by a module.
        if (MadeOfMessage(key.Mid(key.Find(':') + 1)) == 1) return 1;
    } else {
        // Its query still there, as the session's list or the query's header
        // tells; a query gone since leaves the message the long way's to list.
        bool there = false;
        for (const auto& q : m_Queries)
            if (q.ID == queryId) there = true;
        if (!there) {
            CLIENT_SQUERY::sQuery head;
            head.ID = queryId;
            // The header alone, without the query's parameters (none has this name).
            const long rc = head.Load(&sql, 1, 1, 1, "\x01");
            if (rc != 1 || head.ID != queryId || head.QueryType == 0) return 0;
        }
        // The mark counts where the answer it names is stored: the state the
        // subject gives ("DOCANS id state ..."), stored as an answer is.
        long state = 0;
        if (std::sscanf(message.m_sSubject.GetString(), "%*s %*s %ld", &state) == 1 &&
            AnswerStored(queryId, state) == 1)
            return 1;
    }
    if (byMessageId) return 0;
    m_sMarkWithoutAnswer = key;
    Log("%s : " + message.m_sDescription +
            " - отметка о получении есть, а ответ не сохранен: ответ "
            "сохраняется\r\n",
        1);
    return 0;
}

CString CQueryWnd::BankMessageIdentity(const CMailMessage& message, const AnswerMarks& marks) {
    const CString received = ReceivedKey(message);
    return received.Mid(received.Find(':') + 1) + " " + marks.whole;
}

std::vector<std::string> CQueryWnd::BankMessageRows(const CMailMessage& message, const AnswerMarks& marks) {
    std::vector<std::string> rows{BankMessageIdentity(message, marks).str()};
    for (const CString& digest : marks.sealed)
        rows.push_back(digest.str());
    return rows;
}

int CQueryWnd::MadeOfMessage(const CString& digest) {
    if (digest.GetLength() != 64) return 0;
    MarvoSql& sql = m_pDlg->m_Sql;
    // On the server by the owner's function: a query made of the message by
    // another officer's session counts whatever this user's rights show him.
    const std::string made =
        sql.OnDatabaseServer() ? "orn_bank_message_made(?)" : orn::db::BankMessageMadeSql("?");
    sql.SetLangCmd(("SELECT CASE WHEN " + made + " THEN 1 ELSE 0 END").c_str());
    sql.SetParam("@Digest", digest.GetString());
    if (!sql.OnDatabaseServer()) sql.SetParam("@Content", digest.GetString()); // named twice
    long seen = 0;
    if (!ReadCount(sql, seen)) return -1;
    return seen > 0 ? 1 : 0;
}

CString CQueryWnd::ContentDigest(const std::string& content) {
    return AnswerMarksHex(content);
}

bool CQueryWnd::AddSealed(AnswerMarks& marks, const std::vector<unsigned char>& attachment,
                          const std::string& plain) {
    brennox::Container c;
    const std::string raw(attachment.begin(), attachment.end());
    if (!brennox::ReadContainer(raw, c)) c.signature.clear();
    // Marks of the version before: the signature's bytes with the content.
    std::string earlier;
    AddPiece(earlier, c.signature.data(), c.signature.size());
    earlier += plain;
    marks.earlier.push_back(AnswerMarksHex(earlier));
    // What the signer fixed: the very same signature, however it is wrapped
    // again, and not the same text signed apart.
    std::vector<std::string> parts = SignedParts(c.signature, plain);
    if (parts.empty()) parts.push_back(earlier);
    bool fresh = true;
    for (const std::string& part : parts) {
        const CString digest = AnswerMarksHex(part);
        if (std::find(marks.sealed.begin(), marks.sealed.end(), digest) != marks.sealed.end())
            fresh = false;
        else
            marks.sealed.push_back(digest);
    }
    return fresh;
}

int CQueryWnd::MarkCount(const CString& key, bool pattern) {
    MarvoSql& sql = m_pDlg->m_Sql;
    long seen = 0;
    // A pattern that ends in a digest finds the marks by it through the
    // index of the marks' last 64 characters, not by reading every mark.
    const CString digest = key.Mid(key.ReverseFind(':') + 1);
    const bool byDigest = pattern && digest.GetLength() == 64;
    sql.SetLangCmd(byDigest  ? "SELECT count(*) FROM OrnMailProcessed "
                               "WHERE substr(MessageID, length(MessageID) - 63) = ? AND MessageID LIKE ?"
                   : pattern ? "SELECT count(*) FROM OrnMailProcessed WHERE MessageID LIKE ?"
                             : "SELECT count(*) FROM OrnMailProcessed WHERE MessageID = ?");
    if (byDigest) sql.SetParam("@Digest", digest.GetString());
    sql.SetParam("@MessageID", key.GetString());
    const bool read = ReadCount(sql, seen);
    return read ? static_cast<int>(std::min<long>(seen, 1000000)) : -1;
}

int CQueryWnd::AnswerTaken(long queryId, long state, const AnswerMarks& marks) {
    int taken = 0;
    auto seen = [&](const CString& key, bool pattern = false) {
        const int n = MarkCount(key, pattern);
        if (n < 0) taken = -1;
        return n > 0;
    };
    // Anybody who reads the mailbox can compute a mark. One of this query
    // counts where the state the message gives was stored as the bank's
    // answer to it: on a server, where a login writes the mark only in the
    // transaction that stores that query's answer, the mark is that answer's
    // own, whenever it was stored (a replay of an answer to an earlier
    // sending is one still); elsewhere only since the query last went to the
    // bank, an answer to an earlier sending being another. Of a query the
    // bank makes a mark counts where a query made of a message that held the
    // same signature or content is stored; one of another query where that
    // query holds an answer of the bank since it last went. A mark without
    // its answer is no replay, and the answer is stored.
    const bool sinceSent = !m_pDlg->m_Sql.OnDatabaseServer();
    int stored = -2;
    auto answered = [&](const CString& digest) {
        const int n = queryId == 0   ? MadeOfMessage(digest)
                      : stored == -2 ? (stored = AnswerStored(queryId, state, sinceSent))
                                     : stored;
        if (n < 0) taken = -1;
        return n == 1;
    };
    // The marks met without their answer are there already: the answer's
    // storing leaves them as they are (NoteAnswer).
    m_MarksWithoutAnswer.clear();
    auto replay = [&](const char* kind, const CString& digest) {
        const CString key = AnswerMarksKey(kind, queryId, digest);
        if (!seen(key)) return false;
        if (answered(digest)) return true;
        m_MarksWithoutAnswer.push_back(key);
        return false;
    };
    // Signed lines that name this query were never another query's answer:
    // a mark naming another query for them is one without its answer.
    auto another = [&](const CString& digest) {
        const int n = marks.bound ? 0 : AnsweredElsewhere(queryId, digest);
        if (n < 0) taken = -1;
        if (n == 0 && seen("signed:" + digest)) m_MarksWithoutAnswer.push_back("signed:" + digest);
        return n > 0;
    };
    // Each signed attachment: for this query a replay, for any other taken;
    // by what its signer fixed, and by the marks the version before left.
    for (const auto* list : {&marks.sealed, &marks.earlier})
        for (const CString& digest : *list) {
            if (replay("answer", digest))
                taken = std::max(taken, 1);
            else if (taken >= 0 && another(digest))
                return 2;
            if (taken < 0) return -1;
        }
    if (marks.whole.IsEmpty()) return taken;
    if (!marks.signedContent) return replay("answer", marks.whole) ? 1 : taken;
    // The same text again for this query, signed apart, is stored once; an
    // answer stored before each signed attachment had a mark of its own is
    // known by its content alone, for whatever query it was taken.
    if (replay("text", marks.whole) || replay("answer", marks.whole)) return 1;
    if (taken < 0) return -1;
    if (another(marks.whole)) return 2;
    return taken;
}

int CQueryWnd::AnsweredElsewhere(long queryId, const CString& digest) {
    MarvoSql& sql = m_pDlg->m_Sql;
    // The queries the digest's marks name (found through the index of the
    // marks' last 64 characters), other than this one.
    sql.SetLangCmd(
        "SELECT MessageID FROM OrnMailProcessed WHERE substr(MessageID, length(MessageID) - 63) = ? "
        "AND MessageID LIKE 'answer:%'");
    sql.SetParam("@Digest", digest.GetString());
    std::vector<long> others;
    bool read = false;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                char mark[256] = {};
                sql.Flush();
                sql.Bind(mark, 255);
                while (sql.Fetch()) {
                    read = true;
                    // Read as the server's check reads it: "answer:+2:" names no query.
                    const long long id = orn::db::MailMarkQuery(mark, "answer");
                    if (id >= 0 && id != queryId) others.push_back(static_cast<long>(id));
                }
            }
    if (!read && sql.GetReturnValue() != 1) return -1;
    for (long other : others) {
        // A query the bank made keeps the message it was made of.
        const int n = other == 0 ? MadeOfMessage(digest) : AnswerStored(other, -1, true);
        if (n != 0) return n;
    }
    return 0;
}

bool CQueryWnd::NoteAnswer(long queryId, const AnswerMarks& marks) {
    auto note = [&](const CString& key) {
        return std::find(m_MarksWithoutAnswer.begin(), m_MarksWithoutAnswer.end(), key) !=
                   m_MarksWithoutAnswer.end() ||
               NoteProcessed(key);
    };
    for (const CString& digest : marks.sealed)
        if (!note(AnswerMarksKey("answer", queryId, digest)) || !note("signed:" + digest)) return false;
    if (marks.whole.IsEmpty()) return true;
    return note(AnswerMarksKey(marks.signedContent ? "text" : "answer", queryId, marks.whole));
}

int CQueryWnd::MadeAfterBackup(long queryId) {
    if (!m_RestoredRanges) {
        std::vector<std::pair<long, long>> ranges;
        MarvoSql& sql = m_pDlg->m_Sql;
        sql.SetLangCmd("SELECT MessageID FROM OrnMailProcessed WHERE MessageID LIKE 'restored:%'");
        if (sql.Send())
            while (sql.Exec())
                if (sql.ResType == CS_ROW_RESULT) {
                    char mark[256] = {};
                    sql.Flush();
                    sql.Bind(mark, 255);
                    while (sql.Fetch()) {
                        long from = 0, to = 0;
                        if (orn::db::MailMarkFormed(mark) &&
                            std::sscanf(mark, "restored:%ld:%ld", &from, &to) == 2 && to > from)
                            ranges.emplace_back(from, to);
                    }
                }
        // Unread, the answer is no answer to a query deleted either.
        if (sql.GetReturnValue() != 1) return -1;
        m_RestoredRanges = std::move(ranges);
    }
    for (const auto& [from, to] : *m_RestoredRanges)
        if (queryId > from && queryId <= to) return 1;
    return 0;
}

bool CQueryWnd::IsProcessed(const CString& key) {
    return MarkCount(key, false) > 0;
}

bool CQueryWnd::NoteProcessed(const CString& key, bool tryOnly) {
    const long rc = m_nMarkResult =
        brennox::WriteMailMark(m_pDlg->m_Sql, key, false, m_nAnswerQuery, tryOnly);
    // Stored by another session already, or being stored by one meanwhile.
    m_bMarkElsewhere = rc == orn::db::kAlreadyExists || rc == orn::db::kBusy;
    return rc == 1;
}

CString CQueryWnd::MessageIdKey(const CString& messageId) {
    return "message-id:" + messageId;
}

bool CQueryWnd::NoteMessageId(const CMailMessage& message) {
    if (message.m_sMessageId.IsEmpty()) return true;
    const CString key = MessageIdKey(message.m_sMessageId);
    const int seen = MarkCount(key, false);
    if (seen != 0) return seen > 0;
    if (NoteProcessed(key)) return true;
    // Noted meanwhile by another session that took the same message: its
    // content marks, left before, decide which session stores it.
    const bool elsewhere = m_bMarkElsewhere;
    m_bMarkElsewhere = false;
    return elsewhere;
}
