#include "tollivane.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "core/tevrand/textexchange.h"
#include "smtpclient.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/ui/driver.h"
#include "platform/win/window/window.h"

namespace fs = std::filesystem;

static_assert(TOLLIVANE_PLAIN_LOGON == tollivane::SmtpClient::kPlainAllowed);

namespace {

class NoDialler : public IDialler {
public:
    BOOL IsConnected() override { return FALSE; }
    int Dial(const CString&, const CString&, const CString&, CString& error) override {
        error = TOLLIVANE_NO_DIALUP;
        return 0;
    }
    BOOL HangUp() override { return TRUE; }
    std::vector<CString> Entries() override { return {}; }
};

std::string Native(const CString& windowsPath) {
    return orn::path::NativeString(windowsPath);
}

// The bare address of "Name <a@b>" or "a@b".
std::string Address(const CString& text) {
    std::string s = text.str();
    size_t lt = s.find('<'), gt = s.find('>');
    if (lt != std::string::npos && gt != std::string::npos && gt > lt) return s.substr(lt + 1, gt - lt - 1);
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string UniqueName() {
    static std::atomic<unsigned> counter{0};
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%016lld_%06u.eml", static_cast<long long>(us), counter++ % 1000000u);
    return buf;
}

// The mailbox holds the bank's messages and the user's own: its folders and
// files are the user's alone.
bool WriteFileAtomically(const fs::path& path, const std::string& data) {
    std::error_code ec;
    orn::privacy::MakePrivateFolder(path.parent_path().string());
    if (const std::string open = orn::privacy::OpenToOthers(path.parent_path().string()); !open.empty())
        orn::privacy::Warn("Внимание: почтовый ящик не защищен: " + open);
    fs::path tmp = path;
    tmp += ".part";
    if (!orn::privacy::WriteNewFile(tmp.string(), data.data(), data.size())) return false;
    fs::rename(tmp, path, ec);
    return !ec;
}

std::string Sha256Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

bool ReadFile(const fs::path& path, std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::vector<fs::path> MailFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".eml") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

struct Server {
    std::string host;
    int port = 0;
};

} // namespace

namespace tollivane {

// The history's copies of received messages, one a message, named by its
// digest: a message left on the server and downloaded at every session is
// kept once. The copies together stay within a bound, the oldest going first
// to make room; a message larger than that gets no copy. What the folder
// holds is read once a connection.
class History {
public:
    // The copy of the message (made, or the one there before); empty when none is kept.
    fs::path Keep(const fs::path& folder, const std::string& raw, uintmax_t most) {
        const fs::path path = folder / (Sha256Hex(raw) + ".eml");
        std::error_code ec;
        if (!m_read) Read(folder);
        if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == raw.size() && !ec) {
            // Aged from its last download, as a new copy would be.
            fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
            auto it =
                std::find_if(m_copies.begin(), m_copies.end(), [&](const Copy& c) { return c.path == path; });
            if (it != m_copies.end()) {
                Copy c = *it;
                m_copies.erase(it);
                m_copies.push_back(c);
            }
            return path;
        }
        if (raw.size() > most) return fs::path();
        while (m_total + raw.size() > most && !m_copies.empty()) {
            std::error_code gone;
            fs::remove(m_copies.front().path, gone);
            m_total -= m_copies.front().size;
            m_copies.pop_front();
        }
        if (!WriteFileAtomically(path, raw)) return fs::path();
        m_copies.push_back({path, raw.size()});
        m_total += raw.size();
        return path;
    }
    void Forget() {
        m_read = false;
        m_copies.clear();
        m_total = 0;
    }

private:
    struct Copy {
        fs::path path;
        uintmax_t size;
    };
    void Read(const fs::path& folder) {
        std::vector<std::pair<fs::file_time_type, Copy>> found;
        std::error_code ec;
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            std::error_code one;
            if (!it->is_regular_file(one)) continue;
            const uintmax_t size = it->file_size(one);
            const auto when = it->last_write_time(one);
            if (!one) found.push_back({when, {it->path(), size}});
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [when, copy] : found) {
            m_total += copy.size;
            m_copies.push_back(std::move(copy));
        }
        m_read = true;
    }
    bool m_read = false;
    std::deque<Copy> m_copies;
    uintmax_t m_total = 0;
};

} // namespace tollivane

// One protocol session: a curl handle kept between calls, so that the
// connection, its TLS and its log-on are made once.
struct Session {
    CURL* curl = nullptr;
    std::string base; // scheme://host:port/
    std::string host;
    int security = 0;
    std::string user, password;
    ~Session() { Close(); }
    void Close() {
        if (curl) curl_easy_cleanup(curl); // sends QUIT: POP3 deletions take effect here
        curl = nullptr;
    }
};

struct Tollivane::Impl {
    Tollivane& owner;
    Session in;
    // What one POP3 answer may bring, and how long it may take: a server that
    // sends more than it announced or trickles holds the session no longer.
    long maxMessage = TOLLIVANE_MAX_MESSAGE_SIZE;
    long messageSeconds = TOLLIVANE_MESSAGE_SECONDS;
    long long historyBytes = TOLLIVANE_HISTORY_BYTES;
    tollivane::History history;
    // The messages deleted over the POP3 connection, which its QUIT makes
    // take effect: each by its number and headers.
    struct Deleted {
        long index;
        CString header;
    };
    std::vector<Deleted> deletedHere;
    bool redoing = false;
    // The numbers of the last listing hold over the connection it was made
    // on; once the connection was made again (cut, or dropped by the server),
    // another session may have taken messages meanwhile and the numbers moved:
    // a message is then downloaded or deleted by its number only where the
    // server still lists it under that number with its headers.
    bool listed = false, renumbered = false;
    // The last download or deletion found another message under the number.
    bool notListed = false;
    CURLcode lastRc = CURLE_OK; // of the last bounded POP3 transfer
    struct Bound {
        std::string* out = nullptr;
        size_t most = 0;
        bool over = false;
    } bound;
    std::chrono::steady_clock::time_point deadline{};
    bool late = false;
    // SMTP: one connection a session, of our own (see smtpclient.h); the
    // settings it was made with make it again when the server dropped it.
    tollivane::SmtpClient smtp;
    tollivane::SmtpClient::Settings smtpSettings;
    bool smtpConnected = false;
    // The messages posted over it whose replies are still to be read, oldest first.
    struct Waiting {
        CString subject;
        size_t size = 0;
    };
    std::deque<Waiting> waiting;
    // What became of the waiting messages the transport ended itself (a
    // message sent whole goes after them), for EndMailMessage to answer.
    std::deque<int> ended;
    std::string lastLog, lastUser;
    std::vector<CMailMessage> badMessages;
    // Progress of the running transfer.
    int progressCode = 0;
    curl_off_t progressLast = 0;
    char errbuf[CURL_ERROR_SIZE] = {};

    explicit Impl(Tollivane& o) : owner(o) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }

    void SetError(const std::string& log, const std::string& user) {
        lastLog = log;
        lastUser = user;
    }

    static size_t Collect(char* p, size_t size, size_t n, void* user) {
        static_cast<std::string*>(user)->append(p, size * n);
        return size * n;
    }
    // Takes the bytes while they stay within the bound; more ends the transfer.
    static size_t CollectBounded(char* p, size_t size, size_t n, void* user) {
        auto* b = static_cast<Bound*>(user);
        if (b->out->size() + size * n > b->most) {
            b->over = true;
            return 0;
        }
        b->out->append(p, size * n);
        return size * n;
    }
    static int Progress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal,
                        curl_off_t ulnow) {
        auto* self = static_cast<Impl*>(user);
        if (self->deadline != std::chrono::steady_clock::time_point{} &&
            std::chrono::steady_clock::now() > self->deadline) {
            self->late = true;
            return 1; // the transfer stops
        }
        curl_off_t now = self->progressCode == 2 ? dlnow : ulnow;
        if (self->progressCode && now > self->progressLast) {
            self->owner.Notify(self->progressCode, static_cast<LPARAM>(now - self->progressLast));
            self->progressLast = now;
        }
        return 0;
    }

    bool Open(Session& s, const char* scheme, const Server& server, int security, const std::string& user,
              const std::string& password) {
        s.Close();
        s.curl = curl_easy_init();
        if (!s.curl) return false;
        std::string sch = scheme;
        if (security == 2) sch += "s";
        s.base = sch + "://" + server.host + ":" + std::to_string(server.port) + "/";
        s.host = server.host;
        s.security = security;
        s.user = user;
        s.password = password;
        return true;
    }

    // Sets the options every request of a session has; returns the handle.
    CURL* Prepare(Session& s, const std::string& url) {
        CURL* c = s.curl;
        curl_easy_reset(c);
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
        errbuf[0] = 0;
        // No password and no mail in the clear, unless a setting allows a plain log-on.
        if (s.security != 2)
            curl_easy_setopt(c, CURLOPT_USE_SSL,
                             s.security == TOLLIVANE_PLAIN_LOGON ? CURLUSESSL_TRY : CURLUSESSL_ALL);
        if (!s.user.empty()) {
            curl_easy_setopt(c, CURLOPT_USERNAME, s.user.c_str());
            curl_easy_setopt(c, CURLOPT_PASSWORD, s.password.c_str());
        }
        if (!owner.m_caFile.IsEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, Native(owner.m_caFile).c_str());
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 120L);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Impl::Progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        progressCode = 0;
        progressLast = 0;
        deadline = {};
        return c;
    }

    // A POP3 answer of at most `most` bytes within the session's time for one
    // message; false with the error set, saying which bound it passed.
    bool PerformBounded(const char* what, size_t most, std::string& response) {
        bound = {&response, most, false};
        late = false;
        deadline = std::chrono::steady_clock::now() + std::chrono::seconds(messageSeconds);
        curl_easy_setopt(in.curl, CURLOPT_WRITEFUNCTION, &Impl::CollectBounded);
        curl_easy_setopt(in.curl, CURLOPT_WRITEDATA, &bound);
        CURLcode rc = lastRc = curl_easy_perform(in.curl);
        deadline = {};
        NoteConnection(rc);
        if (rc == CURLE_OK) {
            RedoDeletions();
            return true;
        }
        if (bound.over) {
            SetError(std::string(what) + " " + in.host + ": more than " + std::to_string(most) +
                         " bytes, cut off",
                     "Сообщение длиннее " + std::to_string(most) + " байт, прием прерван");
        } else if (late) {
            SetError(std::string(what) + " " + in.host + ": not done in " + std::to_string(messageSeconds) +
                         " s, cut off",
                     "Сообщение не принято за " + std::to_string(messageSeconds) + " с, прием прерван");
        } else {
            std::string text = errbuf[0] ? errbuf : curl_easy_strerror(rc);
            SetError(std::string(what) + " " + in.host + ": " + text + " (" + std::to_string(rc) + ")",
                     std::string(what) + " " + in.host + ": " + text);
        }
        return false;
    }

    bool Perform(Session& s, const char* what, std::string* response = nullptr) {
        std::string sink;
        curl_easy_setopt(s.curl, CURLOPT_WRITEFUNCTION, &Impl::Collect);
        curl_easy_setopt(s.curl, CURLOPT_WRITEDATA, response ? response : &sink);
        CURLcode rc = curl_easy_perform(s.curl);
        if (&s == &in) NoteConnection(rc);
        if (rc == CURLE_OK) {
            if (&s == &in) RedoDeletions();
            return true;
        }
        std::string text = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        SetError(std::string(what) + " " + s.host + ": " + text + " (" + std::to_string(rc) + ")",
                 std::string(what) + " " + s.host + ": " + text);
        return false;
    }

    // After a POP3 transfer: a new connection made for it, or one that failed
    // (the next is made again), renumbers what the listing said.
    void NoteConnection(CURLcode rc) {
        long made = 0;
        if (listed && (rc != CURLE_OK || (curl_easy_getinfo(in.curl, CURLINFO_NUM_CONNECTS, &made) == CURLE_OK &&
                                          made > 0)))
            renumbered = true;
    }

    // Whether the server lists the message with these headers under the
    // number now (its headers read over the connection in use): 1 it does,
    // 0 another message is there or none, -1 it could not be asked (the
    // error set).
    int StillListed(long index, const CString& header) {
        std::string head;
        CURL* c = Prepare(in, in.base);
        const std::string top = "TOP " + std::to_string(index) + " 0";
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, top.c_str());
        if (!PerformBounded("POP3 TOP", static_cast<size_t>(maxMessage), head))
            return lastRc == CURLE_WEIRD_SERVER_REPLY ? 0 : -1; // "-ERR": no such message
        return HeaderOf(head) == header ? 1 : 0;
    }

    static CString HeaderOf(const std::string& raw) {
        const size_t end = raw.find("\r\n\r\n");
        CMailMessage m;
        m.Parse(end == std::string::npos ? raw : raw.substr(0, end + 4));
        return m.m_sHeader;
    }

    void NotListed(const CMailMessage& entry) {
        notListed = true;
        const CString name = entry.m_sDescription.IsEmpty() ? entry.m_sSubject : entry.m_sDescription;
        SetError("POP3: message " + std::to_string(entry.m_nIndex) + " is no longer listed under its number",
                 "Сообщение " + name.str() + " не найдено на почтовом сервере под номером " +
                     std::to_string(entry.m_nIndex) + " (соединение с сервером установлено заново)");
    }

    // A transfer that had to connect again (the server or a bound cut the
    // connection before off) lost the deletions made over the one before,
    // which only its QUIT would have made: they are made again over this
    // one, each of the message that still has its number and headers.
    void RedoDeletions() {
        long made = 0;
        if (redoing || deletedHere.empty() ||
            curl_easy_getinfo(in.curl, CURLINFO_NUM_CONNECTS, &made) != CURLE_OK || made == 0)
            return;
        redoing = true;
        std::vector<Deleted> before;
        before.swap(deletedHere);
        for (Deleted& d : before) {
            if (StillListed(d.index, d.header) != 1) continue; // another message now: left alone
            CURL* c = Prepare(in, in.base + std::to_string(d.index));
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "DELE");
            curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
            if (Perform(in, "POP3 DELE")) deletedHere.push_back(std::move(d));
        }
        redoing = false;
    }

    void SmtpError(const std::string& host) {
        const std::string text = smtp.Error().empty() ? std::string("failed") : smtp.Error();
        std::string log = "SMTP " + host + ": " + text;
        if (smtp.LastCode()) log += " (" + std::to_string(smtp.LastCode()) + ")";
        SetError(log, "SMTP " + host + ": " + text);
    }

    // One message over the session's connection, made again first when the
    // server dropped it since; false with the error set.
    // post: a message to one recipient only written where the server allows
    // (1 sent, 2 written and its replies to come, 0 failed, TOLLIVANE_UNANSWERED
    // sent whole and no reply came).
    int SmtpSend(const CString& fromText, const std::vector<CString>& to, const std::string& data,
                 bool post = false) {
        if (!smtpConnected) {
            SetError("SMTP: not connected", "Нет соединения с сервером SMTP");
            return false;
        }
        std::vector<std::string> recipients;
        for (auto& r : to)
            recipients.push_back(Address(r));
        for (int attempt = 0;; ++attempt) {
            // A connection that took its last write: the replies still to
            // come are read, and the connection goes with them.
            if (smtp.IsOpen() && !smtp.Writable()) EndAllWaiting();
            if (!smtp.IsOpen() && !smtp.Open(smtpSettings)) {
                SmtpError(smtpSettings.host);
                return 0;
            }
            if (!post || !smtp.Deferrable() || recipients.size() != 1) break;
            if (smtp.Post(Address(fromText), recipients[0], data)) return 2;
            // Its write failed behind messages whose replies are still to be
            // read (a server that takes one message a connection replied and
            // closed): not written whole, it goes once more over a new one.
            if (attempt > 0 || smtp.Writable() || !smtp.IsOpen()) {
                SmtpError(smtpSettings.host);
                return 0;
            }
        }
        EndAllWaiting(); // a message sent whole waits for nothing before it
        if (smtp.Send(Address(fromText), recipients, data)) return 1;
        SmtpError(smtpSettings.host);
        return smtp.Unanswered() ? TOLLIVANE_UNANSWERED : 0;
    }

    // The notices of a message's end: taken by the server (1), not (0), or
    // unanswered after its content (TOLLIVANE_UNANSWERED).
    int Delivered(int outcome, const CString& subject, size_t size) {
        if (outcome != 1) {
            owner.Notify(125, CString(lastUser.c_str()));
            owner.Notify(130, 0);
            return outcome == TOLLIVANE_UNANSWERED ? outcome : 0;
        }
        owner.Notify(102, static_cast<LPARAM>(size));
        owner.Notify(103, 0);
        owner.Notify(113, subject);
        return 1;
    }

    // The notices of a message on its way to the server.
    void Going(size_t size) {
        owner.Notify(101, 0);
        owner.Notify(110, static_cast<LPARAM>(size));
        owner.Notify(105, 0);
        owner.Notify(106, 0);
        owner.Notify(107, 0);
    }

    // Ends the waiting messages, their outcomes kept for EndMailMessage.
    void EndAllWaiting() {
        while (!waiting.empty())
            ended.push_back(EndWaiting());
    }

    int EndWaiting() {
        if (waiting.empty()) return -1;
        const Waiting was = waiting.front();
        waiting.pop_front();
        Going(was.size);
        const bool taken = smtp.Collect();
        if (!taken) SmtpError(smtpSettings.host);
        return Delivered(taken ? 1 : smtp.Unanswered() ? TOLLIVANE_UNANSWERED : 0, was.subject, was.size);
    }

    // The primary server, then the reserves of the parameters text, each tried
    // the configured number of times, until one answers.
    template <class Try>
    bool Connect(const char* kind, const char* server, int port, LPCSTR parameters, int attemptCode,
                 Try tryOne) {
        std::vector<Server> servers{{server ? server : "", port}};
        CTextExchange params(parameters ? parameters : "");
        long attempts = 1, count = 0;
        if (params.GetNeedField("CounConnectAttempts", attempts) != 0 || attempts < 1) attempts = 1;
        attempts = std::min(attempts, 20L);
        if (params.GetNeedField("ReserveServerCount", count) != 0 || count < 0) count = 0;
        // Pairs keep their place in the list, so gaps may stand between them.
        for (int i = 0, found = 0; found < count && i < 64; ++i) {
            CString name, value;
            name.Format("%s%d", kind, i);
            if (params.GetNeedField(name, value) == 0) {
                ++found;
                if (!value.IsEmpty()) servers.push_back({value.str(), port});
            }
        }
        for (auto& srv : servers) {
            if (srv.host.empty()) continue;
            for (long a = 0; a < attempts; ++a) {
                if (attempts > 1) owner.Notify(attemptCode, static_cast<LPARAM>(a));
                if (tryOne(srv)) return true;
            }
        }
        if (servers.size() == 1 && servers[0].host.empty())
            SetError(std::string(kind) + ": server not set", "Не задан почтовый сервер");
        return false;
    }
};

Tollivane::Tollivane() : m_impl(std::make_unique<Impl>(*this)), m_dialler(std::make_unique<NoDialler>()) {}
Tollivane::~Tollivane() = default;

void Tollivane::SetParentWnd(HWND parent) {
    m_parent = parent;
}
void Tollivane::SetContentHook(std::function<bool()> hook) {
    m_impl->smtp.BeforeContent(std::move(hook));
}

void Tollivane::SetNotifyCallback(std::function<void(int, LPARAM)> callback) {
    m_callback = std::move(callback);
}
void Tollivane::Notify(int code, LPARAM value) {
    if (m_callback) m_callback(code, value);
    if (m_parent && IsWindow(m_parent))
        SendMessage(m_parent, WM_TOLLIVANE_NOTIFY, static_cast<WPARAM>(code), value);
}
void Tollivane::SetIsLocal(int local) {
    m_local = local;
}
void Tollivane::SetLocalPath(LPCSTR path) {
    m_localPath = path ? path : "";
    if (!m_localPath.IsEmpty() && m_localPath[m_localPath.GetLength() - 1] != '\\' &&
        m_localPath[m_localPath.GetLength() - 1] != '/')
        m_localPath += "\\";
}
void Tollivane::SetCAFile(LPCSTR path) {
    m_caFile = path ? path : "";
}
void Tollivane::InitCriticalCreateFile() {}
void Tollivane::DelCriticalCreateFile() {}

void Tollivane::ClearLog(int days) {
    // No days given (0) keeps every copy, as it keeps the daily logs; the
    // folder's size bound still holds.
    if (m_localPath.IsEmpty() || days <= 0) return;
    fs::path folder = fs::path(Native(m_localPath)) / "History";
    auto limit = fs::file_time_type::clock::now() - std::chrono::hours(24) * days;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.last_write_time(ec) < limit) fs::remove(e.path(), ec);
}

int Tollivane::ConnectOUT(LPCSTR server, LPCSTR user, LPCSTR password, int auth, int port, int security,
                          int useCert, LPCSTR parameters) {
    if (m_local) return 1;
    while (m_impl->EndWaiting() != -1) {
    }
    m_impl->ended.clear();
    m_impl->smtp.Close();
    m_impl->smtpConnected = false;
    bool ok = m_impl->Connect("SMTPReserve", server, port, parameters, 135, [&](const Server& srv) {
        Notify(111, CString(srv.host.c_str()));
        tollivane::SmtpClient::Settings& s = m_impl->smtpSettings;
        s = {};
        s.host = srv.host;
        s.port = srv.port;
        s.security = security;
        s.user = auth && user ? user : "";
        s.password = password ? password : "";
        if (!m_caFile.IsEmpty()) s.caFile = Native(m_caFile);
        if (!s.user.empty()) Notify(121, 0);
        if (!m_impl->smtp.Open(s)) {
            m_impl->SmtpError(srv.host);
            const int code = m_impl->smtp.LastCode();
            Notify(code == 535 || code == 534 ? 124 : 120, 0);
            return false;
        }
        if (!s.user.empty()) Notify(123, 0);
        Notify(112, 0);
        return true;
    });
    m_impl->smtpConnected = ok;
    return ok ? 1 : 0;
}

int Tollivane::DisconnectOUT() {
    if (m_local) return 1;
    if (!m_impl->smtpConnected) return 1;
    m_impl->EndAllWaiting();
    Notify(114, 0);
    m_impl->smtp.Close();
    m_impl->smtpConnected = false;
    Notify(115, 0);
    return 1;
}

int Tollivane::ConnectIN(LPCSTR server, LPCSTR user, LPCSTR password, int port, int security, int useCert,
                         LPCSTR parameters) {
    m_impl->badMessages.clear();
    if (m_local) return 1;
    CTextExchange params(parameters ? parameters : "");
    long most = 0, seconds = 0;
    m_impl->maxMessage =
        params.GetNeedField("MaxMessageSize", most) == 0 && most > 0 ? most : TOLLIVANE_MAX_MESSAGE_SIZE;
    m_impl->messageSeconds = params.GetNeedField("MessageSeconds", seconds) == 0 && seconds > 0
                                 ? seconds
                                 : TOLLIVANE_MESSAGE_SECONDS;
    long history = 0;
    m_impl->historyBytes = params.GetNeedField("HistoryKeptBytes", history) == 0 && history > 0
                               ? history
                               : TOLLIVANE_HISTORY_BYTES;
    m_impl->deletedHere.clear();
    m_impl->listed = m_impl->renumbered = false;
    m_impl->history.Forget(); // the folder may have changed since: read again
    bool ok = m_impl->Connect("POP3Reserve", server, port, parameters, 21, [&](const Server& srv) {
        Notify(6, CString(srv.host.c_str()));
        if (!m_impl->Open(m_impl->in, "pop3", srv, security, user ? user : "", password ? password : ""))
            return false;
        CURL* c = m_impl->Prepare(m_impl->in, m_impl->in.base);
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "NOOP");
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
        if (!m_impl->Perform(m_impl->in, "POP3")) {
            Notify(14, 0);
            m_impl->in.Close();
            return false;
        }
        Notify(7, 0);
        return true;
    });
    return ok ? 1 : 0;
}

int Tollivane::DisconnectIN() {
    if (m_local) return 1;
    if (!m_impl->in.curl) return 1;
    Notify(8, 0);
    m_impl->in.Close();
    m_impl->deletedHere.clear();
    m_impl->listed = m_impl->renumbered = false;
    Notify(9, 0);
    return 1;
}

int Tollivane::GetListOfMessagesIN(int) {
    m_Messages.clear();
    if (m_local) {
        for (auto& f : MailFiles(fs::path(Native(m_localPath)) / "IN")) {
            CMailMessage m;
            std::string raw;
            if (!ReadFile(f, raw)) continue;
            size_t end = raw.find("\r\n\r\n");
            m.Parse(end == std::string::npos ? raw : raw.substr(0, end + 4));
            m.m_sFilePath = orn::path::FromNative(f.string());
            m.m_nSize = static_cast<long>(raw.size());
            m.m_nIndex = static_cast<long>(m_Messages.size() + 1);
            m_Messages.push_back(std::move(m));
        }
        Notify(4, static_cast<LPARAM>(m_Messages.size()));
        return 1;
    }
    if (!m_impl->in.curl) {
        m_impl->SetError("POP3: not connected", "Нет соединения с сервером POP3");
        return 0;
    }
    std::string list;
    m_impl->Prepare(m_impl->in, m_impl->in.base);
    if (!m_impl->PerformBounded("POP3 LIST", static_cast<size_t>(m_impl->maxMessage), list)) return 0;
    // The numbers from here are this connection's.
    m_impl->listed = true;
    m_impl->renumbered = false;
    size_t pos = 0;
    while (pos < list.size()) {
        size_t nl = list.find('\n', pos);
        std::string line = list.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        long n = 0, size = 0;
        if (std::sscanf(line.c_str(), "%ld %ld", &n, &size) == 2 && n > 0) {
            CMailMessage m;
            m.m_nIndex = n;
            m.m_nSize = size;
            m_Messages.push_back(std::move(m));
        }
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    Notify(4, static_cast<LPARAM>(m_Messages.size()));
    for (auto& m : m_Messages) {
        std::string head;
        CURL* c = m_impl->Prepare(m_impl->in, m_impl->in.base);
        std::string top = "TOP " + std::to_string(m.m_nIndex) + " 0";
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, top.c_str());
        if (m_impl->PerformBounded("POP3 TOP", static_cast<size_t>(m_impl->maxMessage), head)) m.Parse(head);
    }
    return 1;
}

size_t Tollivane::MessageBound(long announced) const {
    // A server counting bare line ends sends at most twice what it announced
    // (each becomes CR LF); more is a lie.
    size_t most = static_cast<size_t>(m_impl->maxMessage);
    if (announced > 0 && announced < m_impl->maxMessage)
        most = std::min(most, static_cast<size_t>(announced) * 2 + 1024);
    return most;
}

int Tollivane::GetMessageA(CMailMessage& entry) {
    std::string raw;
    Notify(1, static_cast<LPARAM>(entry.m_nSize));
    if (m_local) {
        if (!ReadFile(Native(entry.m_sFilePath), raw)) {
            m_impl->SetError("local: cannot read " + entry.m_sFilePath.str(),
                             "Не удалось прочитать файл " + entry.m_sFilePath.str());
            Notify(20, 0);
            return 0;
        }
    } else {
        if (!m_impl->in.curl) {
            m_impl->SetError("POP3: not connected", "Нет соединения с сервером POP3");
            return 0;
        }
        m_impl->notListed = false;
        const bool renumbered = m_impl->renumbered;
        m_impl->Prepare(m_impl->in, m_impl->in.base + std::to_string(entry.m_nIndex));
        m_impl->progressCode = 2;
        const bool got = m_impl->PerformBounded("POP3 RETR", MessageBound(entry.m_nSize), raw);
        // Another message under the number since the connection was made again: not this one.
        if (got && (renumbered || m_impl->renumbered) && Impl::HeaderOf(raw) != entry.m_sHeader) {
            m_impl->NotListed(entry);
            Notify(20, 0);
            return 0;
        }
        if (!got) {
            // Reported once, with the messages that cannot be read, for the user to delete.
            if (m_impl->bound.over || m_impl->late) {
                entry.MakeDescription();
                m_impl->badMessages.push_back(entry);
            }
            Notify(20, 0);
            return 0;
        }
        if (!m_localPath.IsEmpty()) {
            const fs::path stored = m_impl->history.Keep(fs::path(Native(m_localPath)) / "History", raw,
                                                         static_cast<uintmax_t>(m_impl->historyBytes));
            if (!stored.empty()) entry.m_sFilePath = orn::path::FromNative(stored.string());
        }
    }
    CString path = entry.m_sFilePath;
    bool ok = entry.Parse(raw);
    entry.m_sFilePath = path;
    entry.m_nSize = static_cast<long>(raw.size());
    if (!ok) {
        m_impl->SetError("message " + std::to_string(entry.m_nIndex) + " is not valid mail",
                         "Сообщение " + entry.m_sDescription.str() + " имеет неверный формат");
        m_impl->badMessages.push_back(entry);
        Notify(20, 0);
        return 0;
    }
    entry.m_bLoaded = true;
    Notify(3, 0);
    return 1;
}

bool Tollivane::NotListed() const {
    return m_impl->notListed;
}

int Tollivane::DeleteMessage(CMailMessage& entry) {
    if (m_local) {
        Notify(22, entry.m_sFilePath);
        std::error_code ec;
        if (!fs::remove(Native(entry.m_sFilePath), ec)) {
            m_impl->SetError("local: cannot delete " + entry.m_sFilePath.str(),
                             "Не удалось удалить файл " + entry.m_sFilePath.str());
            Notify(24, 0);
            return 0;
        }
        Notify(23, 0);
        return 1;
    }
    if (!m_impl->in.curl) {
        m_impl->SetError("POP3: not connected", "Нет соединения с сервером POP3");
        return 0;
    }
    m_impl->notListed = false;
    if (m_impl->renumbered) {
        // Deleted by its number only where the server still lists it under that number.
        if (const int still = m_impl->StillListed(entry.m_nIndex, entry.m_sHeader); still != 1) {
            if (still == 0) m_impl->NotListed(entry);
            return 0;
        }
    }
    CURL* c = m_impl->Prepare(m_impl->in, m_impl->in.base + std::to_string(entry.m_nIndex));
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "DELE");
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    if (!m_impl->Perform(m_impl->in, "POP3 DELE")) return 0;
    m_impl->deletedHere.push_back({entry.m_nIndex, entry.m_sHeader});
    return 1;
}

int Tollivane::SendMailMessage(CMailMessage& message) {
    return Transfer(message, false);
}

int Tollivane::PostMailMessage(CMailMessage& message) {
    return Transfer(message, true);
}

int Tollivane::EndMailMessage() {
    if (!m_impl->ended.empty()) {
        const int outcome = m_impl->ended.front();
        m_impl->ended.pop_front();
        return outcome;
    }
    return m_impl->EndWaiting();
}

int Tollivane::Transfer(CMailMessage& message, bool post) {
    // A posted message waits for its replies while the caller makes the
    // next; every reply has come before the next message is written, so that
    // a connection lost before a reply leaves one message alone whose fate
    // is unknown, never one behind it that the server did not read.
    while (!m_impl->waiting.empty())
        m_impl->ended.push_back(m_impl->EndWaiting());
    std::string data = message.Compose();
    // A message posted tells of its way with its replies, so that each
    // message's notices stand together, in the order the messages went.
    const bool later = post && !m_local && m_impl->smtpConnected && !message.m_Recipients.empty();
    if (!later) {
        Notify(101, 0);
        Notify(110, static_cast<LPARAM>(data.size()));
    }
    if (m_local) {
        fs::path file = fs::path(Native(m_localPath)) / "OUT" / UniqueName();
        if (m_localPath.IsEmpty() || !WriteFileAtomically(file, data)) {
            m_impl->SetError("local: cannot write " + file.string(),
                             "Не удалось записать сообщение в локальный каталог");
            Notify(130, 0);
            return 0;
        }
        Notify(103, 0);
        Notify(113, message.m_sSubject);
        return 1;
    }
    if (!m_impl->smtpConnected) {
        m_impl->SetError("SMTP: not connected", "Нет соединения с сервером SMTP");
        Notify(130, 0);
        return 0;
    }
    if (message.m_Recipients.empty()) {
        m_impl->SetError("SMTP: no recipient", "Не задан получатель сообщения");
        Notify(130, 0);
        return 0;
    }
    if (!later) {
        Notify(105, 0);
        Notify(106, 0);
        Notify(107, 0);
    }
    const int rc = m_impl->SmtpSend(message.m_sFrom, message.m_Recipients, data, post);
    if (rc == 2) {
        m_impl->waiting.push_back({message.m_sSubject, data.size()});
        return 2;
    }
    if (later) m_impl->Going(data.size());
    return m_impl->Delivered(rc, message.m_sSubject, data.size());
}

int Tollivane::GetLastErrorInfo(std::vector<CMailMessage>& list, int) {
    list = m_impl->badMessages;
    return static_cast<int>(list.size());
}

int Tollivane::SendAll(int auth, LPCSTR smtp, LPCSTR user, LPCSTR password, int deleteAfter, int smtpPort,
                       int smtpSecurity, int useCert, LPCSTR parameters) {
    int wasLocal = m_local;
    m_local = 0;
    auto files = MailFiles(fs::path(Native(m_localPath)) / "OUT");
    Notify(108, static_cast<LPARAM>(files.size()));
    int result = 1;
    if (!files.empty()) {
        if (ConnectOUT(smtp, user, password, auth, smtpPort, smtpSecurity, useCert, parameters) != 1) {
            result = 0;
        } else {
            for (auto& f : files) {
                std::string raw;
                if (!ReadFile(f, raw)) continue;
                CMailMessage head;
                size_t end = raw.find("\r\n\r\n");
                head.Parse(end == std::string::npos ? raw : raw.substr(0, end + 4));
                Notify(101, 0);
                if (m_impl->SmtpSend(head.m_sFrom, head.m_Recipients, raw) != 1) {
                    Notify(130, 0);
                    result = 0;
                    break;
                }
                Notify(103, 0);
                Notify(113, head.m_sSubject);
                std::error_code ec;
                if (deleteAfter) fs::remove(f, ec);
            }
            DisconnectOUT();
        }
    }
    Notify(109, 0);
    m_local = wasLocal;
    return result;
}

int Tollivane::ReceiveAll(int auth, LPCSTR pop3, LPCSTR user, LPCSTR password, int pop3Port, int,
                          int pop3Security, int useCert, LPCSTR parameters) {
    int wasLocal = m_local;
    m_local = 0;
    int result = 1;
    if (ConnectIN(pop3, user, password, pop3Port, pop3Security, useCert, parameters) != 1) {
        result = 0;
    } else {
        if (GetListOfMessagesIN(0) != 1) result = 0;
        for (auto& m : m_Messages) {
            std::string raw;
            Notify(1, static_cast<LPARAM>(m.m_nSize));
            m_impl->Prepare(m_impl->in, m_impl->in.base + std::to_string(m.m_nIndex));
            m_impl->progressCode = 2;
            if (!m_impl->PerformBounded("POP3 RETR", MessageBound(m.m_nSize), raw)) {
                Notify(20, 0);
                result = 0;
                break;
            }
            // Stored whole before the server copy goes, so nothing is lost between the two.
            if (!WriteFileAtomically(fs::path(Native(m_localPath)) / "IN" / UniqueName(), raw)) {
                m_impl->SetError("local: cannot store a received message",
                                 "Не удалось сохранить сообщение в локальный каталог");
                result = 0;
                break;
            }
            Notify(3, 0);
            if (DeleteMessage(m) != 1) {
                result = 0;
                break;
            }
        }
        Notify(5, 0);
        DisconnectIN();
    }
    m_Messages.clear();
    m_local = wasLocal;
    return result;
}

int Tollivane::SendReceiveAll(int auth, LPCSTR smtp, LPCSTR pop3, LPCSTR user, LPCSTR password,
                              int deleteAfter, int smtpPort, int pop3Port, int reserved, int smtpSecurity,
                              int pop3Security, int useCert, LPCSTR parameters) {
    int sent = SendAll(auth, smtp, user, password, deleteAfter, smtpPort, smtpSecurity, useCert, parameters);
    int received =
        ReceiveAll(auth, pop3, user, password, pop3Port, reserved, pop3Security, useCert, parameters);
    return sent == 1 && received == 1 ? 1 : 0;
}

CString Tollivane::GetLastError(int form) {
    return CString(form == 0 ? m_impl->lastLog : m_impl->lastUser);
}

void Tollivane::ShowError(int) {
    CString text = GetLastError(1);
    if (text.IsEmpty()) return;
    ::MessageBox(m_parent, text, "Ошибка", MB_OK | MB_ICONERROR);
}

int Tollivane::IsExistRAS() {
    return m_dialler->IsConnected() ? 1 : 0;
}
int Tollivane::ConnectRAS(LPCSTR entry, int) {
    m_userBreak = false;
    CString error;
    Notify(202, 0);
    int rc = m_dialler->Dial(entry ? entry : "", "", "", error);
    if (rc == 1) {
        Notify(206, 0);
        return 1;
    }
    if (rc == -1000) m_userBreak = true;
    m_impl->SetError(error.str(), error.str());
    Notify(207, 0);
    return 0;
}
int Tollivane::IsUserBreakRAS() {
    return m_userBreak ? 1 : 0;
}
int Tollivane::DisconnectRAS() {
    if (!m_dialler->IsConnected()) return 1;
    Notify(204, 0);
    Notify(205, 0);
    if (!m_dialler->HangUp()) return 0;
    Notify(203, 0);
    return 1;
}
int Tollivane::ResetAllRAS() {
    return DisconnectRAS();
}
// Creating and editing phone-book entries needs a dial-up system; there is none.
int Tollivane::CreateRAS() {
    m_impl->SetError(TOLLIVANE_NO_DIALUP, TOLLIVANE_NO_DIALUP);
    return 0;
}
int Tollivane::EditRAS(LPCSTR) {
    return CreateRAS();
}
int Tollivane::DeleteRAS(LPCSTR) {
    return CreateRAS();
}
int Tollivane::RenameRAS(LPCSTR, LPCSTR) {
    return CreateRAS();
}
int Tollivane::RASEditConnectParam(LPCSTR) {
    return CreateRAS();
}
int Tollivane::RASChangeDirectConnectParam(LPCSTR, LPCSTR, LPCSTR, void*) {
    return CreateRAS();
}
void Tollivane::SetDialler(std::unique_ptr<IDialler> dialler) {
    m_dialler = dialler ? std::move(dialler) : std::make_unique<NoDialler>();
}
std::vector<CString> Tollivane::GetRASEntries() {
    return m_dialler->Entries();
}
