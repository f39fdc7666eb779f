// The claims of the orders a mail session sends (see sendclaims.h).
#include "sendclaims.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <fcntl.h>
#include <unistd.h>

#include "maildialog.h"
#include "querywnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/clock.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "pluginlib/stagepoint.h"

namespace brennox {

namespace {

constexpr long kDefaultMinutes = 10;

std::string ComputerName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return "?";
    // The separator of the owner's parts never comes from the name.
    for (char* p = name; *p; ++p)
        if (*p == '/') *p = '_';
    return name;
}

// What a session's name in a claim ends with once the claim is kept
// because its order went and its sent mark could not be stored.
constexpr const char* kWentMark = "/sent";

bool Went(const std::string& holder) {
    const size_t n = std::strlen(kWentMark);
    return holder.size() > n && holder.compare(holder.size() - n, n, kWentMark) == 0;
}

// Whether a holder of this computer is a session whose process is gone.
bool EndedHere(const std::string& holder) {
    static const std::string here = ComputerName();
    const size_t first = holder.find('/');
    if (first == std::string::npos || holder.compare(0, first, here) != 0) return false;
    const long pid = std::atol(holder.c_str() + first + 1);
    if (pid <= 0 || pid == static_cast<long>(getpid())) return false;
    return kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

// The orders this computer's sessions hold and have not sent: an empty file
// an order in the program folder's "SendClaims", made as the claim is taken
// and removed as the order goes or its claim is let go. A removal needs no
// room on the disk: where the disk is too full to store an order's sent mark
// and then to mark its claim as the claim of an order that went, the file is
// gone all the same, and the order is not taken for a crashed session's.
std::filesystem::path PendingFile(const std::string& owner, long queryId) {
    std::string name = owner;
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::path(orn::path::NativeString(orn::path::InProgramFolder("SendClaims"))) /
           (name + "." + std::to_string(queryId));
}

// The session's one empty file, of which each order's file is a further
// name: a file system makes a name at once, where making a file and removing
// it for every order costs it more than the order's crypto.
std::filesystem::path SessionFile(const std::string& owner) {
    std::filesystem::path file = PendingFile(owner, 0);
    return file.replace_extension(".session");
}

// Made before the order can go; one that cannot be made leaves the order
// to wait for its answer should the session crash, never to go twice.
void NotePending(const std::string& owner, long queryId) {
    const std::filesystem::path file = PendingFile(owner, queryId), session = SessionFile(owner);
    if (::link(session.c_str(), file.c_str()) == 0 || errno == EEXIST) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (const int fd = ::open(session.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); fd >= 0)
        ::close(fd);
    if (::link(session.c_str(), file.c_str()) == 0 || errno == EEXIST) return;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

void ClearPending(const std::string& owner, long queryId) {
    std::error_code ec;
    std::filesystem::remove(PendingFile(owner, queryId), ec);
}

bool Pending(const std::string& holder, long queryId) {
    std::error_code ec;
    return std::filesystem::exists(PendingFile(holder, queryId), ec);
}

// A claim a session of this computer left when it crashed before its order
// went: its process is gone and the order's file is there. A claim kept for
// an order that went is no crashed session's, whatever became of its
// process: it holds until the bank's answer or until stale.
bool CrashedHere(const std::string& holder, long queryId) {
    return !Went(holder) && EndedHere(holder) && Pending(holder, queryId);
}

// A claim of an order that went, or may have gone: marked so, or left by an
// ended session of this computer without the order's file.
bool WentElsewhere(const std::string& holder, long queryId) {
    return Went(holder) || (EndedHere(holder) && !Pending(holder, queryId));
}

// The claims (owner, order) that sessions of this process ended with and
// could not let go, the database out of reach then: the next session lets
// them go, as they would have been at their end.
std::mutex g_leftLock;
std::vector<std::pair<std::string, long>> g_left;
// The sessions of this process whose claims of orders that went could not
// be marked as such then: the next session marks them.
std::vector<std::string> g_went;

// Marks the owner's claims left (those of its orders that went) as kept.
bool KeepWent(MarvoSql& sql, const std::string& owner) {
    long all = 0;
    const std::string kept = owner + kWentMark;
    sql.SetProcCmd("OrnSendClaimRelease");
    sql.SetParam("@QueryID", &all);
    sql.SetParam("@Owner", owner.c_str());
    sql.SetParam("@KeepAs", kept.c_str());
    return sql.ExecProc() == 1;
}

} // namespace

SendClaims::SendClaims(MarvoSql& sql, CMailDialog* dlg) : m_sql(sql), m_dlg(dlg) {
    {
        std::lock_guard<std::mutex> hold(g_leftLock);
        for (auto it = g_left.begin(); it != g_left.end();)
            it = Release(m_sql, it->first, it->second) ? g_left.erase(it) : it + 1;
        for (auto it = g_went.begin(); it != g_went.end();)
            it = KeepWent(m_sql, *it) ? g_went.erase(it) : it + 1;
    }
    static std::atomic<long> sessions{0};
    std::random_device random;
    char owner[320];
    std::snprintf(owner, sizeof owner, "%s/%ld/%ld.%08x%08x", ComputerName().c_str(),
                  static_cast<long>(getpid()), ++sessions, random(), random());
    m_owner = owner;
    long minutes = dlg ? static_cast<long>(orn::profile::GetInt(dlg->Section(), "SendClaimMinutes",
                                                                static_cast<int>(kDefaultMinutes)))
                       : kDefaultMinutes;
    if (minutes <= 0 || minutes > 24 * 60) minutes = kDefaultMinutes;
    m_staleSeconds = minutes * 60;
}

SendClaims::~SendClaims() {
    // The orders' files are names of their own: they stay while their orders are held.
    std::error_code ec;
    std::filesystem::remove(SessionFile(m_owner), ec);
}

long SendClaims::Ask(long queryId, const std::string& takeOver, Answer& a) {
    long id = queryId, stale = m_staleSeconds;
    a = Answer();
    m_sql.SetProcCmd("OrnSendClaimTake");
    m_sql.SetParam("@QueryID", &id);
    m_sql.SetParam("@Owner", m_owner.c_str());
    m_sql.SetParam("@StaleSeconds", &stale);
    m_sql.SetParam("@TakeOver", takeOver.c_str());
    m_sql.SetParam("@Taken", &a.taken, CS_RETURN);
    m_sql.SetParam("@Holder", a.holder, CS_RETURN, sizeof a.holder);
    m_sql.SetParam("@Status", &a.status, CS_RETURN);
    const long rc = m_sql.ExecProc();
    orn::StagePoint("claiming");
    a.holder[sizeof a.holder - 1] = '\0';
    return rc;
}

bool SendClaims::Holds(long queryId) const {
    const auto held = m_held.find(queryId);
    return held != m_held.end() &&
           orn::clock::NowMs() - held->second < static_cast<unsigned long long>(m_staleSeconds) * 500;
}

bool SendClaims::NoLongerToSend(long queryId) const {
    State state;
    return Read(m_sql, queryId, state) == 1 && !CQueryWnd::IsSendState(state.status);
}

bool SendClaims::Take(long queryId) {
    if (Holds(queryId)) return true;
    m_held.erase(queryId);
    if (NoLongerToSend(queryId)) return false;
    const unsigned long long asked = orn::clock::NowMs();
    // The order's file comes before its claim: a session killed as its claim
    // is committed leaves a claim that is known for a crashed one's.
    NotePending(m_owner, queryId);
    Answer a;
    long rc = Ask(queryId, "", a);
    if (rc == 1 && !a.taken && CrashedHere(a.holder, queryId)) {
        const std::string crashed = a.holder;
        rc = Ask(queryId, crashed, a);
        if (rc == 1 && a.taken) ClearPending(crashed, queryId);
    }
    CString line;
    if (rc != 1) {
        // Unclaimed, it is not sent: it stays for the next session. Its file
        // stays too: the claim may have been stored and its answer lost.
        line.Format("...Запрос ID=%ld не отправлен: не удалось отметить его отправку этим сеансом.\r\n",
                    queryId);
    } else if (!a.taken && WentElsewhere(a.holder, queryId)) {
        ClearPending(m_owner, queryId);
        line.Format("...Запрос ID=%ld уже отправлен в банк, отметка об отправке не сохранена: он ждет ответа "
                    "банка.\r\n",
                    queryId);
    } else if (!a.taken) {
        ClearPending(m_owner, queryId);
        line.Format("...Запрос ID=%ld отправляет другой сеанс связи.\r\n", queryId);
    } else if (!CQueryWnd::IsSendState(a.status)) {
        Release(m_sql, m_owner, queryId); // sent by another session meanwhile, or taken back
        return false;
    } else {
        Hold(queryId, asked);
        return true;
    }
    if (m_dlg) m_dlg->WriteLog(line, 0);
    return false;
}

void SendClaims::TakeAhead(const std::vector<long>& queryIds) {
    std::vector<long> asked;
    for (long id : queryIds)
        if (id != 0 && !Holds(id) && !NoLongerToSend(id)) asked.push_back(id);
    if (asked.size() < 2) return; // one order is claimed at its turn as it stands
    const unsigned long long when = orn::clock::NowMs();
    // On the embedded file the claims go in one transaction, one write to the
    // disk for all. On a server each is committed by itself: one held by an
    // open transaction would make every other session asking for it wait for
    // that transaction's end, and the sessions would send by turns.
    const bool together = !m_sql.OnDatabaseServer();
    if (together) {
        m_sql.SetLangCmd("begin transaction MAIL_CLAIMS");
        if (m_sql.ExecProc() != 1) return;
    }
    for (long id : asked)
        NotePending(m_owner, id); // before the claims, as in Take
    std::vector<long> taken;
    std::vector<std::pair<std::string, long>> crashed; // the claims taken over
    bool ok = true;
    long unanswered = 0; // a claim that may be stored, its answer lost
    for (long id : asked) {
        Answer a;
        if (Ask(id, "", a) != 1) {
            ok = false;
            unanswered = id;
            break;
        }
        if (!a.taken && CrashedHere(a.holder, id)) {
            const std::string holder = a.holder;
            if (Ask(id, holder, a) != 1) {
                ok = false;
                unanswered = id;
                break;
            }
            if (a.taken) crashed.emplace_back(holder, id);
        }
        if (!a.taken) continue;
        if (!CQueryWnd::IsSendState(a.status)) {
            if (!Release(m_sql, m_owner, id)) {
                ok = false;
                break;
            }
            continue;
        }
        taken.push_back(id);
    }
    // The claims held keep their files; the others' go.
    auto settle = [&](bool held) {
        if (held)
            for (const auto& [holder, id] : crashed)
                ClearPending(holder, id);
        for (long id : asked)
            if (held && std::find(taken.begin(), taken.end(), id) != taken.end())
                Hold(id, when);
            else if (id != unanswered || together)
                ClearPending(m_owner, id);
    };
    if (!together) {
        settle(true);
        return;
    }
    m_sql.SetLangCmd(ok ? "commit transaction MAIL_CLAIMS" : "rollback transaction MAIL_CLAIMS");
    if (m_sql.ExecProc() != 1) {
        if (ok) {
            m_sql.SetLangCmd("rollback transaction MAIL_CLAIMS");
            m_sql.ExecProc();
        }
        settle(false);
        return;
    }
    settle(ok);
}

void SendClaims::Hold(long queryId, unsigned long long when) {
    m_held[queryId] = when;
}

void SendClaims::Sent(long queryId) {
    ClearPending(m_owner, queryId);
    std::lock_guard<std::mutex> hold(m_sentLock);
    m_sent.insert(queryId);
}

void SendClaims::ReleaseAll() {
    std::set<long> sent;
    {
        std::lock_guard<std::mutex> hold(m_sentLock);
        sent.swap(m_sent);
    }
    bool went = false, left = false;
    for (const auto& [id, when] : m_held) {
        // An order that went keeps its claim until its sent mark (stored
        // with it) or its answer: until then it may not go again.
        if (sent.count(id)) {
            went = true;
            continue;
        }
        if (!Release(m_sql, m_owner, id)) {
            std::lock_guard<std::mutex> hold(g_leftLock);
            g_left.emplace_back(m_owner, id);
            left = true;
        }
    }
    m_held.clear();
    // What is left of this session's claims are those of orders that went
    // and whose marks were not stored: kept as such, so that no session takes
    // them over for a crashed one's once this process is gone.
    // (After the claims left to release, which the next session lets go first.)
    if (went && (left || !KeepWent(m_sql, m_owner))) {
        std::lock_guard<std::mutex> hold(g_leftLock);
        g_went.push_back(m_owner);
    }
}

bool SendClaims::Release(MarvoSql& sql, const std::string& owner, long queryId) {
    long id = queryId;
    sql.SetProcCmd("OrnSendClaimRelease");
    sql.SetParam("@QueryID", &id);
    sql.SetParam("@Owner", owner.c_str());
    if (sql.ExecProc() != 1) return false;
    ClearPending(owner, queryId);
    return true;
}

CString SendClaims::MarkRefusal(MarvoSql& sql) {
    sql.SetProcCmd("OrnSentMarkRight");
    const long rc = sql.ExecProc();
    if (rc == 1) return CString();
    CString reason;
    reason.Format("Запросы в банк не отправлены: пользователь %s не может отметить их отправку (код %ld",
                  MarvoSql::GetMainUserName(), rc);
    if (const CString text = CQueryWnd::DatabaseReason(sql); !text.IsEmpty()) reason += ": " + text;
    return reason + "). Отправку выполняет пользователь с задачей \"Почта\" или администратор.";
}

void SendClaims::Settle(MarvoSql& sql, long queryId) {
    long id = queryId, settled = 1;
    sql.SetProcCmd("OrnSendClaimRelease");
    sql.SetParam("@QueryID", &id);
    sql.SetParam("@Settled", &settled);
    sql.ExecProc(); // one left is stale in its time
}

long SendClaims::Read(MarvoSql& sql, long queryId, State& state) {
    long id = queryId, status = 0, sent = 0, claimed = 0;
    sql.SetProcCmd("OrnSendClaimState");
    sql.SetParam("@QueryID", &id);
    sql.SetParam("@Status", &status, CS_RETURN);
    sql.SetParam("@Sent", &sent, CS_RETURN);
    sql.SetParam("@Claimed", &claimed, CS_RETURN);
    const long rc = sql.ExecProc();
    state.status = status;
    state.sent = sent != 0;
    state.claimed = claimed != 0;
    return rc;
}

} // namespace brennox
