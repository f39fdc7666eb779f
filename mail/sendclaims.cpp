// The claims of the orders a mail session sends (see sendclaims.h).
#include "sendclaims.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <unistd.h>

#include "maildialog.h"
#include "querywnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/clock.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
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

// Whether the holder is a session that marks in the database each order's
// claim as that of an order that may have gone ("/sent") before the order's
// content is written whole: "<computer>/<process>:<start>/<folder>/<n>.<token>".
// An unmarked claim of such a session is that of an order that never went,
// whoever reads it; of an older program's session ("<computer>/<process>/<token>"
// and the like) only its order's file of its own folder tells.
bool MarksGoing(std::string holder) {
    if (Went(holder)) holder.resize(holder.size() - std::strlen(kWentMark));
    return std::count(holder.begin(), holder.end(), '/') == 3;
}

// When a process of this computer started (its clock ticks after the boot,
// the 22nd field of /proc's stat), 0 when it cannot be read.
unsigned long long ProcessStart(long pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    std::FILE* f = std::fopen(path, "re");
    if (!f) return 0;
    char stat[1024];
    const size_t n = std::fread(stat, 1, sizeof stat - 1, f);
    std::fclose(f);
    stat[n] = 0;
    // The fields after the program's name (which may hold blanks and ")").
    const char* p = std::strrchr(stat, ')');
    for (int field = 2; p && *p; ++p)
        if (*p == ' ' && ++field == 22) return std::strtoull(p + 1, nullptr, 10);
    return 0;
}

// Whether a holder of this computer is a session whose process is gone: no
// process has its number, or one that started after it (its number given
// again) has it.
bool EndedHere(const std::string& holder) {
    static const std::string here = ComputerName();
    const size_t first = holder.find('/');
    if (first == std::string::npos || holder.compare(0, first, here) != 0) return false;
    char* end = nullptr;
    const long pid = std::strtol(holder.c_str() + first + 1, &end, 10);
    if (pid <= 0 || pid == static_cast<long>(getpid())) return false;
    if (kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH) return true;
    if (*end != ':') return false; // a holder named by its number alone
    const unsigned long long started = std::strtoull(end + 1, nullptr, 10), now = ProcessStart(pid);
    return started != 0 && now != 0 && now != started;
}

// This process on this computer, by its number and its start, which no later
// process of the same number shares: "<computer>/<process>:<start>".
const std::string& ThisProcess() {
    static const std::string name = ComputerName() + "/" + std::to_string(static_cast<long>(getpid())) + ":" +
                                    std::to_string(ProcessStart(static_cast<long>(getpid())));
    return name;
}

// The claims (owner, order) that sessions of this process ended with and
// could not let go, the database out of reach then, with their orders'
// files: the next session lets them go, as they would have been at their end.
struct Left {
    std::string owner;
    long queryId;
    std::string file;
};
std::mutex g_leftLock;
std::vector<Left> g_left;
// The sessions of this process whose claims of orders that went could not
// be marked as such then: the next session marks them.
std::vector<std::string> g_went;
// The claims (owner, order) a session of this process marked ahead as those
// of orders going whose contents never went, and could not hand back then
// (the database out of reach): the next session hands them back and lets
// them go, as they would have been. A process that ends first leaves them
// waiting for a person, as orders that may have gone.
std::vector<std::pair<std::string, long>> g_back;

// Hands the claims of from (of the order, or all when 0) to the name as:
// how many it handed, -1 when the database did not answer.
long Hand(MarvoSql& sql, const std::string& from, const std::string& as, long queryId) {
    long id = queryId, kept = 0;
    sql.SetProcCmd("OrnSendClaimRelease");
    sql.SetParam("@QueryID", &id);
    sql.SetParam("@Owner", from.c_str());
    sql.SetParam("@KeepAs", as.c_str());
    sql.SetParam("@Kept", &kept, CS_RETURN);
    return sql.ExecProc() == 1 ? kept : -1;
}

// Marks the owner's claims left (those of its orders that went) as kept.
bool KeepWent(MarvoSql& sql, const std::string& owner, long queryId = 0) {
    return Hand(sql, owner, owner + kWentMark, queryId) >= 0;
}

} // namespace

std::string NewSessionName() {
    static std::atomic<long> sessions{0};
    std::random_device random;
    char tail[64];
    std::snprintf(tail, sizeof tail, "/%ld.%08x%08x", ++sessions, random(), random());
    // The program folder, by a digest of its path: the sessions of two
    // folders of one computer are told apart.
    const std::string folder = orn::path::NativeString(orn::path::InProgramFolder(""));
    unsigned long long digest = 14695981039346656037ull;
    for (unsigned char c : folder)
        digest = (digest ^ c) * 1099511628211ull;
    char tag[24];
    std::snprintf(tag, sizeof tag, "/f%016llx", digest);
    return ThisProcess() + tag + tail;
}

bool SessionEnded(const std::string& name, const std::string& current) {
    if (name == current) return false;
    const std::string& here = ThisProcess();
    if (name.size() > here.size() && name.compare(0, here.size(), here) == 0 && name[here.size()] == '/')
        return true;
    return EndedHere(name);
}

SendClaims::SendClaims(MarvoSql& sql, CMailDialog* dlg) : m_sql(sql), m_dlg(dlg) {
    {
        std::lock_guard<std::mutex> hold(g_leftLock);
        for (auto it = g_back.begin(); it != g_back.end();)
            it = Hand(m_sql, it->first + kWentMark, it->first, it->second) >= 0 &&
                         Release(m_sql, it->first, it->second)
                     ? g_back.erase(it)
                     : it + 1;
        for (auto it = g_left.begin(); it != g_left.end();) {
            if (!Release(m_sql, it->owner, it->queryId)) {
                ++it;
                continue;
            }
            ::unlink(it->file.c_str());
            it = g_left.erase(it);
        }
        for (auto it = g_went.begin(); it != g_went.end();)
            it = KeepWent(m_sql, *it) ? g_went.erase(it) : it + 1;
    }
    m_owner = NewSessionName();
    // The orders' files: "<owner with '_' for '/'>.<ID>" beside the session's own ".session".
    m_folder = orn::path::NativeString(orn::path::InProgramFolder("SendClaims")) + "/";
    m_sessionFile = PendingFile(m_owner, 0);
    m_sessionFile.replace(m_sessionFile.size() - 1, 1, "session");
    long minutes = dlg ? static_cast<long>(orn::profile::GetInt(dlg->Section(), "SendClaimMinutes",
                                                                static_cast<int>(kDefaultMinutes)))
                       : kDefaultMinutes;
    if (minutes <= 0 || minutes > 24 * 60) minutes = kDefaultMinutes;
    m_staleSeconds = minutes * 60;
}

SendClaims::~SendClaims() {
    // The orders' files are names of their own: they stay while their orders are held.
    ::unlink(m_sessionFile.c_str());
}

std::string SendClaims::PendingFile(const std::string& owner, long queryId) const {
    std::string file = m_folder;
    file.reserve(file.size() + owner.size() + 24);
    for (char c : owner)
        file += c == '/' ? '_' : c;
    return file + "." + std::to_string(queryId);
}

// Made before the order can go; one that cannot be made leaves the order to
// wait for its answer should the session crash, never to go twice. A file
// system makes a further name of the session's file at once, where making a
// file and removing it for every order costs it more than the order's crypto.
void SendClaims::NotePending(long queryId) {
    if (!FolderSafe()) return;
    const std::string file = PendingFile(m_owner, queryId);
    if (m_folderMade && (::link(m_sessionFile.c_str(), file.c_str()) == 0 || errno == EEXIST)) return;
    if (const int fd = orn::privacy::CreateNewFile(m_sessionFile); fd >= 0) ::close(fd);
    m_folderMade = true;
    if (::link(m_sessionFile.c_str(), file.c_str()) == 0 || errno == EEXIST) return;
    if (const int fd = orn::privacy::CreateNewFile(file); fd >= 0) ::close(fd);
}

bool SendClaims::FolderSafe() const {
    if (m_folderSafe < 0) {
        // Made for the user alone whatever the umask, with the program folder above it where missing.
        const std::string folder = m_folder.substr(0, m_folder.size() - 1);
        const std::string why = orn::privacy::MakePrivateFolder(folder) ? orn::privacy::SharedFolder(folder)
                                                                        : "Не создана папка " + folder;
        if (!why.empty()) {
            const std::string text = why + ": файлы отправляемых запросов не ведутся, запросы сеанса, "
                                           "прерванного при отправке, ждут ответа банка";
            orn::privacy::Warn(text);
            if (m_dlg) m_dlg->WriteLog(CString(("...Внимание: " + text + "\r\n").c_str()), 0);
        }
        m_folderSafe = why.empty() ? 1 : 0;
    }
    return m_folderSafe == 1;
}

// A removal needs no room on the disk: where the disk is too full to store
// an order's sent mark and then to mark its claim as the claim of an order
// that went, the file is gone all the same, and the order is not taken for
// a crashed session's.
void SendClaims::ClearPending(const std::string& owner, long queryId) const {
    ::unlink(PendingFile(owner, queryId).c_str());
}

bool SendClaims::Pending(const std::string& holder, long queryId) const {
    return FolderSafe() && ::access(PendingFile(holder, queryId).c_str(), F_OK) == 0;
}

// A claim a session of this computer left when it crashed before its order
// went: its process is gone, and its claim is not marked as that of an order
// that may have gone (a session that marks so), or the order's file is there
// (an older program's session of this folder). A claim kept for an order that
// went, or may have gone, is no crashed session's, whatever became of its
// process: it holds until the bank's answer or a person frees it.
bool SendClaims::CrashedHere(const std::string& holder, long queryId) const {
    return !Went(holder) && EndedHere(holder) && (MarksGoing(holder) || Pending(holder, queryId));
}

// A claim of an order that went, or may have gone: marked so, or left by an
// ended session of an older program of this computer without the order's
// file (gone as its order went, or never made in this folder: another
// folder's session).
bool SendClaims::WentElsewhere(const std::string& holder, long queryId) const {
    return Went(holder) || (EndedHere(holder) && !MarksGoing(holder) && !Pending(holder, queryId));
}

long SendClaims::Ask(const std::vector<long>& queryIds, const std::string& takeOver,
                     std::vector<Answer>& answers) {
    answers.clear();
    std::string ids;
    for (long id : queryIds)
        ids += (ids.empty() ? "" : ",") + std::to_string(id);
    long stale = m_staleSeconds;
    m_sql.SetProcCmd("OrnSendClaimTake");
    m_sql.SetParam("@QueryIDs", ids.c_str());
    m_sql.SetParam("@Owner", m_owner.c_str());
    m_sql.SetParam("@StaleSeconds", &stale);
    m_sql.SetParam("@TakeOver", takeOver.c_str());
    Answer row;
    if (m_sql.Send())
        while (m_sql.Exec())
            if (m_sql.ResType == CS_ROW_RESULT) {
                m_sql.Flush();
                m_sql.Bind(&row.id);
                m_sql.Bind(&row.taken);
                m_sql.Bind(row.holder, sizeof row.holder - 1);
                m_sql.Bind(&row.status);
                m_sql.Bind(&row.stale);
                while (m_sql.Fetch())
                    answers.push_back(row);
            }
    const long rc = m_sql.GetReturnValue();
    orn::StagePoint("claiming");
    if (rc != 1) answers.clear();
    return rc;
}

bool SendClaims::Holds(long queryId) const {
    const auto held = m_held.find(queryId);
    if (held == m_held.end()) return false;
    // A claim marked ahead is this session's until the order goes or the
    // session ends: no session takes over a claim so marked.
    return orn::clock::NowMs() - held->second < static_cast<unsigned long long>(m_staleSeconds) * 500 ||
           MarkedAhead(queryId);
}

bool SendClaims::MarkedAhead(long queryId) const {
    std::lock_guard<std::mutex> hold(m_goingLock);
    for (const std::vector<long>* ids : {&m_goingAsked, &m_goingTaken})
        if (std::find(ids->begin(), ids->end(), queryId) != ids->end()) return true;
    const auto done = m_goingDone.find(queryId);
    return done != m_goingDone.end() && done->second == 1;
}

void SendClaims::Claim(const std::vector<long>& queryIds) {
    const unsigned long long when = orn::clock::NowMs();
    // The orders' files come before their claims: a session killed as its
    // claims are committed leaves claims that are known for a crashed one's.
    for (long id : queryIds)
        NotePending(id);
    std::vector<Answer> answers;
    if (Ask(queryIds, "", answers) != 1) {
        // Unclaimed, they are not sent: they stay for the next session. On a
        // server their files stay too: the claims may have been stored and
        // the answer lost; the embedded file stored nothing.
        const bool maybeStored = m_sql.OnDatabaseServer();
        for (long id : queryIds) {
            m_unsure.insert(id);
            if (!maybeStored) ClearPending(m_owner, id);
        }
        return;
    }
    for (long id : queryIds)
        if (std::none_of(answers.begin(), answers.end(), [&](const Answer& a) { return a.id == id; })) {
            // Not this user's to claim (his own orders alone, without the mail's task).
            ClearPending(m_owner, id);
            m_passed[id].Format(
                "...Запрос ID=%ld не отправлен: не удалось отметить его отправку этим сеансом.\r\n", id);
        }
    for (Answer& a : answers) {
        const long id = a.id;
        m_unsure.erase(id);
        a.holder[sizeof a.holder - 1] = '\0';
        if (!a.taken && CrashedHere(a.holder, id)) {
            const std::string crashed = a.holder;
            std::vector<Answer> over;
            if (Ask({id}, crashed, over) != 1 || over.size() != 1) {
                m_unsure.insert(id);
                continue; // asked again at its turn
            }
            a = over.front();
            a.holder[sizeof a.holder - 1] = '\0';
            if (a.taken) ClearPending(crashed, id);
        }
        CString line;
        if (a.taken && CQueryWnd::IsSendState(a.status)) {
            Hold(id, when);
            continue;
        }
        if (a.taken) {
            // Sent by another session meanwhile, or taken back.
            if (!ReleaseOwn(id)) m_unsure.insert(id);
        } else {
            ClearPending(m_owner, id);
            if (!a.holder[0] && !CQueryWnd::IsSendState(a.status)) {
                // Claimed by nobody: no longer to be sent.
            } else if (WentElsewhere(a.holder, id) || (a.stale && !MarksGoing(a.holder))) {
                // An order that may have gone, left so by its session, or by
                // an ended session of an older program that nothing tells
                // from one that never went: its claim is kept as such, for
                // every session of every computer to see, and a person frees it.
                if (!Went(a.holder)) KeepWent(m_sql, a.holder, id);
                m_awaiting.insert(id);
                line.Format("...Запрос ID=%ld, возможно, уже отправлен в банк: его отправка прервана, "
                            "отметка об отправке не сохранена. Он ждет ответа банка.\r\n",
                            id);
            } else if (!a.holder[0]) {
                // Its row held by a user's open transaction (he changes it),
                // or another session claiming it this moment: never waited for.
                line.Format("...Запрос ID=%ld не отправлен: его изменяет пользователь в незавершенной "
                            "транзакции или берет другой сеанс связи, он остается следующему сеансу.\r\n",
                            id);
            } else {
                line.Format("...Запрос ID=%ld отправляет другой сеанс связи.\r\n", id);
            }
        }
        m_passed[id] = line;
    }
}

bool SendClaims::Take(long queryId) {
    {
        // Gone, or maybe gone, this session: never a second time.
        std::lock_guard<std::mutex> hold(m_sentLock);
        if (m_sent.count(queryId)) return false;
    }
    if (Holds(queryId)) return true;
    m_held.erase(queryId);
    if (m_passed.find(queryId) == m_passed.end()) Claim({queryId});
    if (Holds(queryId)) return true;
    CString line;
    if (const auto passed = m_passed.find(queryId); passed != m_passed.end()) {
        line = passed->second;
        passed->second.Empty(); // told once
    } else if (m_unsure.count(queryId)) {
        line.Format("...Запрос ID=%ld не отправлен: не удалось отметить его отправку этим сеансом.\r\n",
                    queryId);
    }
    if (m_dlg && !line.IsEmpty()) m_dlg->WriteLog(line, 0);
    return false;
}

bool SendClaims::TakeAhead(const std::vector<long>& queryIds, size_t most) {
    std::vector<long> asked;
    for (long id : queryIds)
        if (id != 0 && !Holds(id) && !m_passed.count(id) &&
            std::find(asked.begin(), asked.end(), id) == asked.end())
            asked.push_back(id);
    bool alone = true;
    if (most > 0 && asked.size() > most) {
        // The orders claimed already are asked all (the database says whose
        // each is); of the free ones only the first few, taken now.
        const std::optional<std::set<long>> claimed = SeenClaimed(asked);
        if (!claimed || !claimed->empty()) alone = false;
        std::vector<long> batch;
        size_t free = 0;
        for (long id : asked)
            if (claimed ? claimed->count(id) != 0 || free++ < most : free++ < most) batch.push_back(id);
        asked.swap(batch);
    }
    if (asked.size() < 2) return alone; // one order is claimed at its turn as it stands
    Claim(asked);
    return alone && std::all_of(asked.begin(), asked.end(), [&](long id) { return Holds(id); });
}

std::optional<std::set<long>> SendClaims::SeenClaimed(const std::vector<long>& queryIds) {
    std::string ids;
    for (long id : queryIds)
        ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    const std::string text = "SELECT QueryID FROM OrnSendClaims WHERE QueryID IN (" + ids + ")";
    m_sql.SetLangCmd(text.c_str());
    std::set<long> claimed;
    long id = 0;
    bool read = false;
    if (m_sql.Send())
        while (m_sql.Exec())
            if (m_sql.ResType == CS_ROW_RESULT) {
                m_sql.Flush();
                m_sql.Bind(&id);
                while (m_sql.Fetch())
                    claimed.insert(id);
            }
    read = m_sql.GetReturnValue() == 1;
    if (!read) return std::nullopt;
    return claimed;
}

void SendClaims::Hold(long queryId, unsigned long long when) {
    m_held[queryId] = when;
}

void SendClaims::Sent(long queryId) {
    ClearPending(m_owner, queryId);
    std::lock_guard<std::mutex> hold(m_sentLock);
    m_sent.insert(queryId);
}

bool SendClaims::Going(long queryId) {
    // The claim is marked in the database first, where it is still this
    // session's: every session of every computer then holds the order as one
    // that may have gone. Not marked (taken over meanwhile, or the database
    // out of reach), the order does not go. The mark's commit waits for the
    // disk (the server's log, the embedded file): an order whose mark lived
    // only in the sending process would be sent again after a crash of the
    // server in that moment, the process gone before the server is back.
    bool others = false; // marks asked ahead for other orders and not used yet
    int marked = TakeMarkedAhead(queryId, others);
    // Not asked ahead: marked now, by itself, through the committer where
    // there is one (the marks' writes then never wait for one another on
    // the embedded file); not stored so, on the loop's own connection.
    if (marked < 0 && HasCommitter()) {
        AskGoing(queryId, {});
        marked = TakeMarkedAhead(queryId, others);
    }
    if (marked < 0) marked = MarkGoing(m_sql, {queryId}).front();
    orn::StagePoint("going");
    if (marked != 1) {
        if (m_dlg) {
            CString line;
            line.Format("...Запрос ID=%ld не отправлен: не удалось отметить его отправку этим сеансом.\r\n",
                        queryId);
            m_dlg->WriteLog(line, 0);
        }
        m_held.erase(queryId);
        m_unsure.insert(queryId); // its claim is let go at the session's end where it is still this session's
        return false;
    }
    m_going.insert(queryId);
    ClearPending(m_owner, queryId);
    // The last of its group goes: the next group's marks are stored while
    // its content goes and the next order is made ready.
    if (!others && m_upcomingFor == queryId && !m_upcoming.empty() && HasCommitter()) {
        const std::vector<long> next(m_upcoming.begin() + 1, m_upcoming.end());
        if (Holds(m_upcoming.front()) && !m_going.count(m_upcoming.front())) AskGoing(m_upcoming.front(), next);
    }
    return true;
}

void SendClaims::Next(long queryId, const std::vector<long>& upcoming) {
    m_upcoming = upcoming;
    m_upcomingFor = queryId;
    // An order alone is marked at its content, as it goes: nothing ahead of
    // it then waits for a person should the session end before.
    if (!upcoming.empty() && Holds(queryId) && !MarkedAhead(queryId) && !m_going.count(queryId))
        AskGoing(queryId, upcoming);
}

int SendClaims::TakeMarkedAhead(long queryId, bool& others) {
    int marked = -1;
    std::unique_lock<std::mutex> hold(m_goingLock);
    auto in = [queryId](const std::vector<long>& ids) {
        return std::find(ids.begin(), ids.end(), queryId) != ids.end();
    };
    // Only what is not stored yet is waited for: taken by the committer, or
    // left for it while it is there.
    m_goingStored.wait(hold, [&] { return !in(m_goingTaken) && (!in(m_goingAsked) || !m_wakeCommitter); });
    if (const auto done = m_goingDone.find(queryId); done != m_goingDone.end()) {
        marked = done->second;
        m_goingDone.erase(done);
    } else {
        m_goingAsked.erase(std::remove(m_goingAsked.begin(), m_goingAsked.end(), queryId), m_goingAsked.end());
    }
    others = !m_goingAsked.empty() || !m_goingTaken.empty() ||
             std::any_of(m_goingDone.begin(), m_goingDone.end(), [](const auto& d) { return d.second == 1; });
    return marked;
}

void SendClaims::Unused(long queryId) {
    bool others = false;
    if (TakeMarkedAhead(queryId, others) == 1) HandBack(queryId);
}

bool SendClaims::HasCommitter() const {
    std::lock_guard<std::mutex> hold(m_goingLock);
    return static_cast<bool>(m_wakeCommitter);
}

void SendClaims::SetCommitter(std::function<void()> wake) {
    {
        std::lock_guard<std::mutex> hold(m_goingLock);
        m_wakeCommitter = std::move(wake);
    }
    m_goingStored.notify_all();
}

void SendClaims::AskGoing(long first, const std::vector<long>& behind) {
    std::vector<long> ids{first};
    {
        std::lock_guard<std::mutex> hold(m_sentLock);
        if (m_sent.count(first)) return;
        for (long id : behind)
            if (ids.size() < kGoingGroup && id != first && !m_sent.count(id) && !m_going.count(id) &&
                std::find(ids.begin(), ids.end(), id) == ids.end() && m_held.count(id))
                ids.push_back(id);
    }
    // Those asked already are not asked again.
    std::erase_if(ids, [&](long id) { return id != first && MarkedAhead(id); });
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> hold(m_goingLock);
        wake = m_wakeCommitter;
        if (wake) m_goingAsked.insert(m_goingAsked.end(), ids.begin(), ids.end());
    }
    if (wake) {
        wake();
        return;
    }
    const std::vector<int> marked = MarkGoing(m_sql, ids);
    std::lock_guard<std::mutex> hold(m_goingLock);
    for (size_t i = 0; i < ids.size(); ++i)
        m_goingDone[ids[i]] = marked[i];
}

void SendClaims::StoreGoing(MarvoSql& sql) {
    std::vector<long> ids;
    {
        std::lock_guard<std::mutex> hold(m_goingLock);
        ids.swap(m_goingAsked);
        if (ids.empty()) return;
        m_goingTaken = ids;
    }
    const std::vector<int> marked = MarkGoing(sql, ids);
    {
        std::lock_guard<std::mutex> hold(m_goingLock);
        for (size_t i = 0; i < ids.size(); ++i)
            m_goingDone[ids[i]] = marked[i];
        m_goingTaken.clear();
    }
    m_goingStored.notify_all();
}

std::vector<int> SendClaims::MarkGoing(MarvoSql& sql, const std::vector<long>& queryIds) const {
    std::vector<int> marked(queryIds.size(), -1);
    sql.NextCommitDurable();
    sql.SetLangCmd("begin transaction MAIL_GOING");
    if (sql.ExecProc() != 1) return marked;
    bool stored = true;
    for (size_t i = 0; i < queryIds.size() && stored; ++i) {
        const long kept = Hand(sql, m_owner, m_owner + kWentMark, queryIds[i]);
        stored = kept >= 0;
        marked[i] = kept == 1 ? 1 : 0;
    }
    sql.SetLangCmd(stored ? "commit transaction MAIL_GOING" : "rollback transaction MAIL_GOING");
    const bool ended = sql.ExecProc() == 1;
    if (stored && ended) return marked;
    if (stored) {
        sql.SetLangCmd("rollback transaction MAIL_GOING");
        sql.ExecProc();
    }
    return std::vector<int>(queryIds.size(), -1);
}

void SendClaims::HandBack(long queryId) {
    if (Hand(m_sql, m_owner + kWentMark, m_owner, queryId) == 1) return;
    // Not this session's to let go now; the next session of this process does.
    m_held.erase(queryId);
    std::lock_guard<std::mutex> hold(g_leftLock);
    g_back.emplace_back(m_owner, queryId);
}

void SendClaims::NotGone(long queryId) {
    Unused(queryId); // marked ahead, its content never reached its turn
    if (m_going.erase(queryId) != 0) {
        // Its content was kept back or refused: its claim is this session's
        // again, let go at the session's end. Where that cannot be stored the
        // order waits for a person, as one that may have gone.
        if (Hand(m_sql, m_owner + kWentMark, m_owner, queryId) != 1) {
            m_held.erase(queryId);
            return;
        }
    }
    if (m_held.count(queryId)) NotePending(queryId);
}

void SendClaims::MayHaveGone(long queryId) {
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
    // The orders marked ahead whose contents never went: their claims are
    // this session's again, let go below; one that cannot be handed back
    // waits for a person, as one that may have gone.
    std::vector<long> ahead;
    {
        std::lock_guard<std::mutex> hold(m_goingLock);
        for (const auto& [id, marked] : m_goingDone)
            if (marked == 1) ahead.push_back(id);
        m_goingDone.clear();
        m_goingAsked.clear();
    }
    for (long id : ahead)
        if (!m_going.count(id) && !sent.count(id)) HandBack(id);
    m_upcoming.clear();
    m_upcomingFor = 0;
    // The claims that may have been stored unanswered are this session's too.
    for (long id : m_unsure)
        m_held.emplace(id, 0);
    m_unsure.clear();
    for (const auto& [id, when] : m_held) {
        // An order that went, or may have gone, keeps its claim until its
        // sent mark (stored with it) or its answer: until then it may not go again.
        if (sent.count(id) || m_going.count(id)) {
            went = true;
            continue;
        }
        if (!ReleaseOwn(id)) {
            std::lock_guard<std::mutex> hold(g_leftLock);
            g_left.push_back({m_owner, id, PendingFile(m_owner, id)});
            left = true;
        }
    }
    m_held.clear();
    m_going.clear();
    m_passed.clear();
    m_awaiting.clear();
    // What is left of this session's claims are those of orders that went
    // and whose marks were not stored: kept as such, so that no session takes
    // them over for a crashed one's once this process is gone.
    // (After the claims left to release, which the next session lets go first.)
    if (went && (left || !KeepWent(m_sql, m_owner))) {
        std::lock_guard<std::mutex> hold(g_leftLock);
        g_went.push_back(m_owner);
    }
}

bool SendClaims::ReleaseOwn(long queryId) {
    if (!Release(m_sql, m_owner, queryId)) return false;
    ClearPending(m_owner, queryId);
    return true;
}

bool SendClaims::Release(MarvoSql& sql, const std::string& owner, long queryId) {
    long id = queryId;
    sql.SetProcCmd("OrnSendClaimRelease");
    sql.SetParam("@QueryID", &id);
    sql.SetParam("@Owner", owner.c_str());
    return sql.ExecProc() == 1;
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
    Free(sql, queryId); // one left waits for a person
}

long SendClaims::Free(MarvoSql& sql, long queryId) {
    long id = queryId, settled = 1;
    sql.SetProcCmd("OrnSendClaimRelease");
    sql.SetParam("@QueryID", &id);
    sql.SetParam("@Settled", &settled);
    return sql.ExecProc();
}

long SendClaims::Read(MarvoSql& sql, long queryId, State& state) {
    long id = queryId, status = 0, sent = 0, claimed = 0, went = 0;
    sql.SetProcCmd("OrnSendClaimState");
    sql.SetParam("@QueryID", &id);
    sql.SetParam("@Status", &status, CS_RETURN);
    sql.SetParam("@Sent", &sent, CS_RETURN);
    sql.SetParam("@Claimed", &claimed, CS_RETURN);
    sql.SetParam("@Went", &went, CS_RETURN);
    const long rc = sql.ExecProc();
    state.status = status;
    state.sent = sent != 0;
    state.claimed = claimed != 0;
    state.went = went != 0;
    return rc;
}

} // namespace brennox
