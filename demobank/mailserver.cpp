/*
 * Runs a small SMTP and POP3 server on the loopback address, in plain and TLS forms, to play the
 * bank's mail side. One thread a listener accepts connections and starts a thread for each, which
 * speaks its protocol over a Conn until the client leaves. Mail sent in over SMTP goes through
 * Take to the installed handler, while Deliver puts mail into the mailbox that POP3 sessions list.
 * The sessions share the mailbox, the identities seen and the callbacks under one mutex, which is
 * released before a callback runs. Around the server stand helpers for its certificates, its
 * log-on check, a bank message and the client's settings.
 */
#include "mailserver.h"

#include <arpa/inet.h>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>

#include "outside/tollivane/mailmessage.h"
#include "platform/win/profile.h"

namespace demobank {

namespace {

// The largest message the server takes in chunks.
constexpr size_t kLargestMessage = 64u << 20;

std::string Upper(std::string s) {
    // The cast to unsigned char is needed: toupper is undefined for a negative char, which a byte
    // above 127 can be.
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The caller owns the key and frees it with EVP_PKEY_free.
EVP_PKEY* NewKey() {
    return EVP_EC_gen("P-256");
}

// Without an issuer the certificate names itself as issuer and is signed with its own key;
// otherwise the issuer's name and key are used. The caller frees the result.
X509* NewCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, bool ca, long serial) {
    X509* x = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, the version that may carry the
    // extensions added below.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
    // Valid from an hour ago, so that a clock slightly behind does not find the certificate not
    // yet valid.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600L * 24 * 365);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1,
                               0);
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The extension context must know issuer and subject before an extension is built from its
    // text form.
    X509V3_set_ctx(&ctx, issuer ? issuer : x, x, nullptr, nullptr, 0);
    auto add = [&](int nid, const char* value) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (ext) {
            // X509_add_ext stores a copy, so the extension made here is freed at once.
            X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        }
    };
    if (ca) {
        add(NID_basic_constraints, "critical,CA:TRUE");
        add(NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        add(NID_basic_constraints, "CA:FALSE");
        // A client checks the address it dialled against these names, so both the numeric and the
        // named form of the local host are listed.
        add(NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        add(NID_ext_key_usage, "serverAuth");
    }
    // Signing comes last, as the signature covers every field and extension set above.
    X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256());
    return x;
}

// One client connection, plain or TLS, read by lines.
struct Conn {
    int fd = -1;
    // Null while the connection is plain; once set, reads and writes go through it instead of the
    // bare socket.
    SSL* ssl = nullptr;
    std::string buffer;
    size_t used = 0; // of buffer, taken by ReadLine
    // The TLS close notice still needs the socket, so the descriptor is closed last. Conn owns
    // both.
    ~Conn() {
        if (ssl) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        if (fd >= 0) ::close(fd);
    }
    // Appends what one read gives, at most 16384 bytes. False covers the peer's close as well as
    // an error; callers treat the two alike.
    bool Fill() {
        char tmp[16384];
        int n = ssl ? SSL_read(ssl, tmp, sizeof tmp) : static_cast<int>(::recv(fd, tmp, sizeof tmp, 0));
        if (n <= 0) return false;
        buffer.append(tmp, static_cast<size_t>(n));
        return true;
    }
    // Takes the next line without its line end, CRLF or bare LF. With "AB\r\nCD\r\n" buffered, the
    // first call finds the LF at 3, gives "AB" and sets used to 4; the second starts there and
    // gives "CD". Only a buffer without a whole line leads to a read from the socket.
    bool ReadLine(std::string& line) {
        while (true) {
            size_t nl = buffer.find('\n', used);
            if (nl != std::string::npos) {
                line.assign(buffer, used, nl - used);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                used = nl + 1;
                return true;
            }
            // What was read goes once, not line by line.
            buffer.erase(0, used);
            used = 0;
            // Bounds an unfinished line: with more than 1 MiB buffered and no line end, the
            // connection is given up instead of buffering on.
            if (buffer.size() > (1u << 20) || !Fill()) return false;
        }
    }
    // The next n bytes, whatever they hold.
    bool ReadBytes(size_t n, std::string& out) {
        // The subtraction cannot wrap, since used never passes the buffer's size. Bytes that came
        // in with the command line count first, then the socket is read for the rest. There is no
        // limit on n here, so the caller must bound it.
        while (buffer.size() - used < n) {
            buffer.erase(0, used);
            used = 0;
            if (!Fill()) return false;
        }
        out.assign(buffer, used, n);
        used += n;
        return true;
    }
    // Whether a whole line waits in what was read.
    bool HasLine() const { return buffer.find('\n', used) != std::string::npos; }
    // One send may take only part of the text, so the loop goes on from what was done. The plain
    // path suppresses SIGPIPE by flag; SSL_write has no such flag and relies on the signal being
    // ignored for the process.
    bool Write(const std::string& s) {
        size_t done = 0;
        while (done < s.size()) {
            int n = ssl ? SSL_write(ssl, s.data() + done, static_cast<int>(s.size() - done))
                        : static_cast<int>(::send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL));
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    bool StartTls(SSL_CTX* ctx) {
        // Text that arrived in the clear behind the command is dropped, so that it is not read as
        // commands of the encrypted session.
        buffer.clear();
        used = 0;
        ssl = SSL_new(ctx);
        SSL_set_fd(ssl, fd);
        // The session object is kept even when the handshake fails; the destructor frees it.
        return SSL_accept(ssl) == 1;
    }
};

std::string B64Decode(const std::string& s) {
    std::string out;
    orn::mail::Base64Decode(s, out);
    return out;
}

} // namespace

// The key is random for each object, so the remembered values mean nothing outside it, and the
// passwords themselves are not stored.
RememberedLogons::RememberedLogons(Check check) : m_check(std::move(check)), m_key(32, '\0') {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(m_key.data()), static_cast<int>(m_key.size())) != 1)
        throw std::runtime_error("no random key for the log-ons");
}

// Gives an HMAC-SHA256 of the log-on, or an empty string when it cannot be computed, which callers
// must treat as no match.
std::string RememberedLogons::Mac(const std::string& user, const std::string& password) const {
    // The zero byte keeps the two parts apart: user "ab" with password "c" and user "a" with
    // password "bc" would otherwise give the same data.
    const std::string data = user + '\0' + password;
    unsigned char out[EVP_MAX_MD_SIZE];
    size_t n = 0;
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, m_key.data(), m_key.size(),
                   reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, sizeof out, &n))
        return {};
    return std::string(reinterpret_cast<char*>(out), n);
}

// A log-on that passed before is answered from memory; others go to the given check. Failures are
// not remembered, so a wrong password is checked anew each time.
bool RememberedLogons::operator()(const std::string& user, const std::string& password) {
    const std::string mac = Mac(user, password);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto passed = m_passed.find(user);
        // CRYPTO_memcmp reads the same length from both sides, hence the size test before it; its
        // time does not depend on where the bytes differ.
        if (!mac.empty() && passed != m_passed.end() && passed->second.size() == mac.size() &&
            CRYPTO_memcmp(passed->second.data(), mac.data(), mac.size()) == 0)
            return true;
    }
    // Called without the lock, so a slow check does not hold up other log-ons. Two sessions may
    // therefore check the same log-on at once, which only stores the same value twice.
    if (!m_check(user, password)) return false;
    if (!mac.empty()) {
        std::lock_guard<std::mutex> lock(m_lock);
        // One value is kept for a user, so a password accepted later replaces the earlier one.
        m_passed[user] = mac;
    }
    return true;
}

struct MailServer::Impl {
    MailServer& owner;
    Options options;
    std::string folder;
    SSL_CTX* ctx = nullptr;
    // Its accept thread and sessions hold a reference to it, so a listener must stay at its
    // address; the fixed array below sees to that.
    struct Listener {
        int fd = -1;
        int port = 0;
        bool pop3 = false;
        bool tls = false;
        std::thread thread;
    };
    // The index carries the meaning: 0 is SMTP, 1 SMTP over TLS, 2 POP3, 3 POP3 over TLS. The port
    // getters rely on this order.
    Listener listeners[4];
    // Atomic because the accept loops read it without the mutex.
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::vector<std::thread> sessions;
    // Sockets of sessions still running, kept so that Close can wake those blocked in a read.
    std::set<int> openFds;
    // Every message taken, repeats included, whereas handled leaves repeats out: the same identity
    // sent twice gives two entries here and one there.
    std::vector<std::string> received;
    // A session's listing shares the messages' bytes with the mailbox: a
    // large mailbox is held once, however many sessions list it.
    struct Stored {
        // Names the message for its whole life: in its file name, in the UIDL answer and when it
        // is deleted.
        long id;
        std::shared_ptr<const std::string> raw;
    };
    std::vector<Stored> mailbox;
    long nextId = 1;
    std::function<void(const std::string&)> handler;
    std::function<void(const std::string&)> commandHook;
    std::set<std::string> seenIds;
    size_t handled = 0;
    // The callback is copied under the lock and called after it, so a hook may itself call methods
    // that lock the same mutex.
    void Hook(const std::string& verb) {
        std::function<void(const std::string&)> h;
        {
            std::lock_guard<std::mutex> lock(mutex);
            h = commandHook;
        }
        if (h) h(verb);
    }

    // A kept mailbox: one file "<id>.eml" a message, read back at start.
    std::string StoredFile(long id) const {
        return options.mailboxFolder + "/" + std::to_string(id) + ".eml";
    }
    void LoadMailbox() {
        if (options.mailboxFolder.empty()) return;
        ::mkdir(options.mailboxFolder.c_str(), 0700);
        std::vector<long> ids;
        if (DIR* d = ::opendir(options.mailboxFolder.c_str())) {
            while (dirent* e = ::readdir(d)) {
                char* end = nullptr;
                // strtol stops at the first non-digit, so "12.eml" gives 12 with ".eml" left over
                // and is taken. "notes.eml" gives 0 and "12.eml.tmp" leaves another ending, so
                // both are passed over.
                const long id = std::strtol(e->d_name, &end, 10);
                if (id > 0 && end && std::strcmp(end, ".eml") == 0) ids.push_back(id);
            }
            ::closedir(d);
        }
        // readdir gives no particular order; sorting restores the order of delivery and lets the
        // last file read set nextId.
        std::sort(ids.begin(), ids.end());
        for (long id : ids) {
            std::ifstream in(StoredFile(id), std::ios::binary);
            std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad()) continue;
            mailbox.push_back({id, std::make_shared<const std::string>(std::move(raw))});
            // With files 3 and 7 kept, the next message gets 8, so a new one does not overwrite a
            // stored file.
            nextId = id + 1;
        }
    }
    // Reads back the file KeepHandledId appends to, one identity a line, so that repeats are known
    // across a restart.
    void LoadHandledIds() {
        if (options.handledIdsFile.empty()) return;
        std::ifstream in(options.handledIdsFile, std::ios::binary);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) seenIds.insert(line);
    }
    // The identity is on disk before the message is handled: a repeat is never
    // handled twice, whenever the bank stops.
    bool KeepHandledId(const std::string& id) {
        // Without a file the identities live in memory only, and that counts as kept.
        if (options.handledIdsFile.empty()) return true;
        // A line break inside an identity would come back as two entries, so such an identity is
        // refused.
        if (id.find_first_of("\r\n") != std::string::npos) return false;
        const int fd =
            ::open(options.handledIdsFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const std::string line = id + "\n";
        // Only a complete write that has reached the disk counts; a short write or a failed fsync
        // makes the caller refuse the message.
        const bool ok =
            ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
        // close stands first so that it runs whatever came before.
        return ::close(fd) == 0 && ok;
    }
    // Called with the mutex held, like Unstore; without a mailbox folder both do nothing and the
    // mailbox lasts as long as the server.
    void Store(const Stored& m) {
        if (options.mailboxFolder.empty()) return;
        std::ofstream out(StoredFile(m.id), std::ios::binary | std::ios::trunc);
        out << *m.raw;
    }
    void Unstore(long id) {
        if (!options.mailboxFolder.empty()) ::unlink(StoredFile(id).c_str());
    }

    Impl(MailServer& o, const std::string& f, Options opt) : owner(o), options(std::move(opt)), folder(f) {
        // A client that goes away mid-answer must not end the test process.
        std::signal(SIGPIPE, SIG_IGN);
        // Certificates, mailbox and identities are loaded before any thread exists, so this needs
        // no lock, and sessions find them ready.
        LoadCertificates();
        LoadMailbox();
        LoadHandledIds();
        for (int i = 0; i < 4; ++i) {
            listeners[i].pop3 = i >= 2;
            listeners[i].tls = i % 2 == 1;
            // A listener left out keeps port 0 and descriptor -1, which the later loops take as
            // not there.
            if (listeners[i].tls && !options.implicitTls) continue;
            try {
                // TLS listeners ask for port 0, which lets the system choose a free one; only the
                // plain ones have a configured port.
                Listen(listeners[i], listeners[i].tls    ? 0
                                     : listeners[i].pop3 ? options.pop3Port
                                                         : options.smtpPort);
            } catch (...) {
                // A constructor that throws does not get its destructor run, so the listeners
                // already open are closed here.
                Close();
                throw;
            }
        }
        // Threads start only after all the listeners are open, so a failure above leaves none to
        // join.
        for (auto& l : listeners)
            if (l.fd >= 0) l.thread = std::thread([this, &l] { Accept(l); });
    }

    ~Impl() { Close(); }

    // The order matters: the flag is set first, the accept threads are woken and joined so that no
    // session can be added, then the open sessions are cut and joined, and only then is the TLS
    // context they used freed.
    void Close() {
        stopping = true;
        for (auto& l : listeners) {
            if (l.fd < 0) continue;
            ::shutdown(l.fd, SHUT_RDWR);
            ::close(l.fd);
        }
        for (auto& l : listeners)
            if (l.thread.joinable()) l.thread.join();
        {
            // Held only while the sockets are shut down. A session takes this mutex to end, so
            // joining with it held would deadlock.
            std::lock_guard<std::mutex> lock(mutex);
            for (int fd : openFds)
                ::shutdown(fd, SHUT_RDWR);
        }
        // No lock is needed for the list now: the accept threads that add to it are gone.
        for (auto& t : sessions)
            if (t.joinable()) t.join();
        sessions.clear();
        SSL_CTX_free(ctx);
        ctx = nullptr;
    }

    void LoadCertificates() {
        // Makes the files on the first start; later starts find and keep them.
        MakeServerCertificates(folder);
        ctx = SSL_CTX_new(TLS_server_method());
        if (!ctx ||
            SSL_CTX_use_certificate_file(ctx, (folder + "/bank-cert.pem").c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(ctx, (folder + "/bank-key.pem").c_str(), SSL_FILETYPE_PEM) != 1) {
            // OpenSSL queues errors by thread; those of the failed load are cleared so that they
            // do not show up in a later call.
            ERR_clear_error();
            SSL_CTX_free(ctx);
            ctx = nullptr;
            throw std::runtime_error("cannot read the mail servers' certificate and key in " + folder);
        }
    }

    void Listen(Listener& l, int port) {
        l.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        // Lets a configured port be bound again soon after an earlier run, while old connections
        // still linger in TIME_WAIT.
        setsockopt(l.fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // Bound to the loopback address, so other machines cannot reach the server.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        // A failed socket call is caught here too, together with bind and listen.
        if (l.fd < 0 || ::bind(l.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(l.fd, 16) != 0) {
            // The reason is taken before close, which may change errno.
            const std::string why = std::strerror(errno);
            if (l.fd >= 0) ::close(l.fd);
            // Marks the listener as not open, so that Close does not close the descriptor a second
            // time.
            l.fd = -1;
            throw std::runtime_error("cannot listen on 127.0.0.1 port " + std::to_string(port) + ": " + why);
        }
        socklen_t len = sizeof addr;
        // Asks for the port really bound: when 0 was requested, only the system knows which one it
        // chose.
        getsockname(l.fd, reinterpret_cast<sockaddr*>(&addr), &len);
        l.port = ntohs(addr.sin_port);
    }

    void Accept(Listener& l) {
        while (!stopping) {
            int fd = ::accept(l.fd, nullptr, nullptr);
            if (fd < 0) {
                // Close shuts the listening socket down, which makes accept fail; the flag tells
                // that from an ordinary failure, after which the loop goes on.
                if (stopping) return;
                continue;
            }
            // Replies go out at once: a short reply held back for the client's
            // acknowledgement costs every exchange a delayed-ACK wait.
            int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            std::lock_guard<std::mutex> lock(mutex);
            // Looked at again under the lock: a connection accepted just as the server stops is
            // closed without a session.
            if (stopping) {
                ::close(fd);
                return;
            }
            // Registered under the same lock that starts the thread, so the session cannot remove
            // its descriptor before it has been added.
            openFds.insert(fd);
            sessions.emplace_back([this, fd, &l] {
                {
                    Conn c;
                    c.fd = fd;
                    // When the TLS handshake fails, no protocol is spoken and the connection just
                    // ends.
                    if (!l.tls || c.StartTls(ctx)) {
                        if (l.pop3)
                            Pop3(c);
                        else
                            Smtp(c);
                    }
                    std::lock_guard<std::mutex> lock2(mutex);
                    // Removed before Conn closes the descriptor, since the lock is declared after
                    // it and both go at the end of this block. Were it closed first, a new
                    // connection could get the same number and have its entry erased.
                    openFds.erase(fd);
                }
            });
        }
    }

    // The forced refusal comes first, then the callback, which replaces the configured user
    // entirely. With neither callback nor user, every log-on fails. A log-on in the clear is noted
    // even when it is refused.
    bool CheckLogin(const std::string& user, const std::string& password, bool tls) {
        if (!tls) owner.sawAuthInClear = true;
        if (owner.refuseAuth) return false;
        if (options.checkLogin) return options.checkLogin(user, password);
        return !options.user.empty() && user == options.user && password == options.password;
    }

    // AUTH PLAIN / LOGIN after the command word; cont is the continuation prompt.
    bool Authenticate(Conn& c, const std::string& args, const std::string& cont, bool tls) {
        std::string mech = Upper(args.substr(0, args.find(' ')));
        // Whatever follows the mechanism is the initial response, which saves the client one
        // exchange; without it the server prompts.
        std::string initial = args.find(' ') == std::string::npos ? "" : args.substr(args.find(' ') + 1);
        std::string line;
        if (mech == "PLAIN") {
            if (initial.empty()) {
                if (!c.Write(cont + "\r\n") || !c.ReadLine(line)) return false;
                initial = line;
            }
            std::string plain = B64Decode(initial);
            // PLAIN holds three parts split by zero bytes, the first of which is not used. For an
            // empty first part, "bob" and "pw", a is 0 and b is 4, so the user is the 3 bytes from
            // 1 and the password starts at 5. Fewer than two zero bytes is a failed log-on.
            size_t a = plain.find('\0'), b = a == std::string::npos ? a : plain.find('\0', a + 1);
            if (b == std::string::npos) return false;
            return CheckLogin(plain.substr(a + 1, b - a - 1), plain.substr(b + 1), tls);
        }
        if (mech == "LOGIN") {
            std::string user = initial.empty() ? "" : B64Decode(initial);
            // The user is asked for when no initial response came or it decoded to nothing; the
            // password is prompted for in either case.
            if (user.empty()) {
                if (!c.Write(cont + "VXNlcm5hbWU6\r\n") || !c.ReadLine(line)) return false;
                user = B64Decode(line);
            }
            if (!c.Write(cont + "UGFzc3dvcmQ6\r\n") || !c.ReadLine(line)) return false;
            return CheckLogin(user, B64Decode(line), tls);
        }
        return false;
    }

    // Counts one connection's commands against the limit; a negative limit means none. With 2, the
    // first two commands are answered and the third ends the connection without a reply.
    bool Count(int& commands) {
        int limit = owner.hangUpAfterCommands;
        return !(limit >= 0 && ++commands > limit);
    }

    // A message's content whole, as the client ended it: kept and handed to the
    // bank once for each identity; the reply to its end.
    std::string Take(const std::string& data) {
        // Refused before anything is recorded, so the same message sent later is not a repeat.
        if (owner.rejectData) return "554 rejected\r\n";
        std::function<void(const std::string&)> h, repeat;
        bool kept = true;
        std::string id;
        // A message nobody can show to be the client's is no repeat, and
        // makes none.
        const bool own = !options.clientsOwn || options.clientsOwn(data);
        {
            // The head alone: the identity is all it needs of the message here.
            CMailMessage head;
            // end + 4 keeps the blank line that closes the head; a message without one is parsed
            // whole.
            const size_t end = data.find("\r\n\r\n");
            head.Parse(end == std::string::npos ? data : data.substr(0, end + 4));
            std::lock_guard<std::mutex> lock(mutex);
            // An empty identity, whether missing or not the client's own, skips both the repeat
            // test and the file, so such a message is handled every time it comes.
            id = own ? head.m_sMessageId.str() : std::string();
            if (!id.empty() && seenIds.count(id)) {
                repeat = options.onRepeat;
            } else if (!id.empty() && !KeepHandledId(id)) {
                // The identity does not enter seenIds, so the client's next try is treated as new.
                kept = false;
            } else {
                if (!id.empty()) seenIds.insert(id);
                ++handled;
                h = handler;
            }
            if (kept) received.push_back(data);
        }
        // Runs on the session's thread, outside the lock and before the reply: the handler may
        // call Deliver, and the client waits until it returns.
        if (h) h(data);
        if (repeat) repeat(id);
        // Not taken when its identity cannot be kept: the client tries again later.
        return kept ? "250 delivered\r\n" : "451 cannot take the message now\r\n";
    }

    // After a message's end: whether the connection goes now, as a bad
    // server's settings say, the replies it sends first flushed.
    template <class Flush>
    bool Ended(const std::string& reply, Flush& flush) {
        // With loseReplyEvery at 3, the replies to messages 3, 6 and 9 are lost, counted over all
        // connections. dropBeforeReplyAt counts down and acts once: at 2 it hits the second
        // message and then rests at 0. The message has already been taken by then, so a client
        // that sends it again makes a repeat.
        const bool lose = options.loseReplyEvery > 0 && ++owner.messagesEnded % options.loseReplyEvery == 0;
        if (lose || (owner.dropBeforeReplyAt > 0 && --owner.dropBeforeReplyAt == 0)) {
            flush(""); // every reply before this message's end goes
            return true;
        }
        if (!owner.oneMessageAConnection) return false;
        flush(reply + "421 one message a connection\r\n");
        return true;
    }

    // Answers commands until the client quits, the connection fails or a setting cuts it. Most
    // branches only set a reply, which the end of the loop queues; a branch that must talk to the
    // client itself flushes the queue first, so that replies keep the order of the commands.
    void Smtp(Conn& c) {
        ++owner.smtpConnections;
        bool tls = c.ssl != nullptr, authed = false, haveFrom = false;
        int rcpts = 0, commands = 0;
        std::string chunks; // the message's chunks taken so far
        if (!c.Write("220 loopback-bank ESMTP\r\n")) return;
        std::string line;
        // Replies wait while more pipelined commands are in, and go together.
        std::string pending;
        auto flush = [&](const std::string& more) {
            const bool ok = c.Write(pending + more);
            pending.clear();
            return ok;
        };
        while (c.ReadLine(line)) {
            if (!Count(commands)) return;
            std::string verb = Upper(line.substr(0, line.find(' ')));
            std::string args = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
            Hook(verb);
            std::string reply;
            if (verb == "EHLO") {
                reply = "250-loopback-bank\r\n";
                if (!tls && options.offerStartTls) reply += "250-STARTTLS\r\n";
                reply += "250-AUTH PLAIN LOGIN\r\n";
                if (options.offerPipelining) reply += "250-PIPELINING\r\n";
                if (options.offerChunking) reply += "250-CHUNKING\r\n";
                reply += "250 8BITMIME\r\n";
            } else if (verb == "HELO") {
                reply = "250 loopback-bank\r\n";
            } else if (verb == "STARTTLS" && !tls && options.offerStartTls) {
                // The waiting replies and the go-ahead must leave in the clear before the
                // handshake takes over the socket.
                if (!flush("220 ready\r\n") || !c.StartTls(ctx)) return;
                tls = true;
                owner.sawStartTls = true;
                // What was agreed in the clear does not carry over: the client has to log on and
                // start its message again.
                authed = haveFrom = false;
                continue;
            } else if (verb == "AUTH") {
                // Authenticate writes its prompts straight to the connection, so earlier replies
                // must be out before it starts.
                if (!flush("")) return;
                authed = Authenticate(c, args, "334 ", tls);
                reply = authed ? "235 accepted\r\n" : "535 authentication failed\r\n";
            } else if (verb == "MAIL") {
                // Counts MAIL commands down over all connections: 1 cuts the connection at the
                // next one, and 0 or less never does.
                if (owner.dropAtMail > 0 && --owner.dropAtMail == 0) return;
                if (options.requireAuth && !authed) {
                    reply = "530 authentication required\r\n";
                } else {
                    haveFrom = true;
                    // A new sender starts a new envelope, so recipients named before do not count.
                    rcpts = 0;
                    reply = "250 ok\r\n";
                }
            } else if (verb == "RCPT") {
                reply = haveFrom ? (++rcpts, "250 ok\r\n") : "503 need MAIL\r\n";
            } else if (verb == "DATA") {
                if (!haveFrom || rcpts == 0) {
                    reply = "503 need RCPT\r\n";
                } else {
                    if (!flush("354 go on\r\n")) return;
                    std::string data;
                    bool ended = false;
                    while (c.ReadLine(line)) {
                        if (line == ".") {
                            ended = true;
                            break;
                        }
                        // Undoes the sender's dot stuffing: "..x" becomes ".x". The lone dot that
                        // ends the message was tested for before this.
                        if (!line.empty() && line[0] == '.') line.erase(0, 1);
                        // ReadLine took the line end off; it is put back as CRLF whichever form
                        // came in.
                        data += line + "\r\n";
                    }
                    if (!ended) return; // the client went away: nothing was delivered
                    // The envelope is used up, so the next message needs its own MAIL.
                    haveFrom = false;
                    reply = Take(data);
                    if (Ended(reply, flush)) return;
                }
            } else if (verb == "BDAT" && options.offerChunking) {
                // "BDAT size [LAST]": the chunk's bytes follow the command at once,
                // and are read whatever the answer, so that the connection stays in step.
                const std::string size = args.substr(0, args.find(' '));
                const std::string rest =
                    args.find(' ') == std::string::npos ? "" : args.substr(args.find(' ') + 1);
                const bool last = Upper(rest) == "LAST";
                // At most nine digits, so stoul below can neither throw nor overflow. A second
                // word other than LAST, in any case, is refused as well.
                if (size.empty() || size.size() > 9 ||
                    size.find_first_not_of("0123456789") != std::string::npos || (!rest.empty() && !last)) {
                    flush("501 syntax: BDAT size [LAST]\r\n");
                    return; // where the chunk ends is not known
                }
                const size_t length = static_cast<size_t>(std::stoul(size));
                // Checked before the bytes are read: 60,000,000 held and 8,000,000 announced
                // exceed the 67,108,864 allowed. The connection ends because the unread chunk
                // would otherwise be taken for commands.
                if (chunks.size() + length > kLargestMessage) {
                    flush("552 the message is too large\r\n");
                    return;
                }
                std::string chunk;
                if (!c.ReadBytes(length, chunk)) return;
                if (!haveFrom || rcpts == 0) {
                    reply = "503 need RCPT\r\n";
                } else {
                    chunks += chunk;
                    reply = "250 chunk taken\r\n";
                    // "BDAT 0 LAST" is valid here: it reads no bytes and just ends the message
                    // made of the earlier chunks.
                    if (last) {
                        haveFrom = false;
                        reply = Take(chunks);
                        chunks.clear();
                        if (Ended(reply, flush)) return;
                    }
                }
            } else if (verb == "RSET" || verb == "NOOP") {
                haveFrom = false;
                chunks.clear();
                reply = "250 ok\r\n";
            } else if (verb == "VRFY" || verb == "HELP") {
                reply = "252 ok\r\n";
            } else if (verb == "QUIT") {
                flush("221 bye\r\n");
                return;
            } else {
                reply = "502 not implemented\r\n";
            }
            pending += reply;
            // While another whole command is buffered the reply stays queued. MAIL, RCPT and DATA
            // sent together thus get their three replies in one write, sent when DATA flushes.
            if (!c.HasLine() && !flush("")) return;
        }
    }

    // Works on a snapshot of the mailbox taken at log-on, so message numbers stay the same while
    // new mail arrives. DELE only marks a number; the mailbox itself changes at QUIT.
    void Pop3(Conn& c) {
        ++owner.pop3Connections;
        bool tls = c.ssl != nullptr, authed = false;
        int commands = 0;
        std::string user;
        std::vector<Stored> snapshot;
        std::set<size_t> deleted;
        if (!c.Write("+OK loopback-bank POP3\r\n")) return;
        std::string line;
        auto login = [&]() {
            authed = true;
            // Mail made for this log-on is delivered before the snapshot, so this session already
            // lists it. Deliver takes the mutex itself, so the lock must come after the loop.
            if (options.unasked)
                for (const std::string& raw : options.unasked())
                    owner.Deliver(raw);
            std::lock_guard<std::mutex> lock(mutex);
            snapshot = mailbox;
        };
        // Turns the client's number, counted from 1, into an index. Text that is no number reads
        // as 0 and is refused, as are numbers past the end and messages marked deleted.
        auto find = [&](const std::string& arg, size_t& index) {
            long n = std::atol(arg.c_str());
            if (n < 1 || static_cast<size_t>(n) > snapshot.size() ||
                deleted.count(static_cast<size_t>(n - 1)))
                return false;
            index = static_cast<size_t>(n - 1);
            return true;
        };
        // Puts text into POP3's multi-line form: CRLF line ends, a dot doubled at a line's start,
        // and a lone dot as the end. ".a\nb" becomes "..a\r\nb\r\n.\r\n", and a final line end in
        // the text adds no empty line.
        auto dotted = [](const std::string& text) {
            std::string out;
            size_t pos = 0;
            while (pos < text.size()) {
                size_t nl = text.find('\n', pos);
                std::string l = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
                if (!l.empty() && l.back() == '\r') l.pop_back();
                if (!l.empty() && l[0] == '.') l = "." + l;
                out += l + "\r\n";
                if (nl == std::string::npos) break;
                pos = nl + 1;
            }
            return out + ".\r\n";
        };
        while (c.ReadLine(line)) {
            if (!Count(commands)) return;
            std::string verb = Upper(line.substr(0, line.find(' ')));
            std::string args = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
            Hook(verb);
            std::string reply;
            size_t index = 0;
            if (verb == "CAPA") {
                reply = "+OK\r\nUSER\r\nSASL PLAIN LOGIN\r\nTOP\r\nUIDL\r\n";
                if (!tls && options.offerStartTls) reply += "STLS\r\n";
                reply += ".\r\n";
            } else if (verb == "STLS" && !tls && options.offerStartTls) {
                if (!c.Write("+OK begin TLS\r\n") || !c.StartTls(ctx)) return;
                tls = true;
                owner.sawStartTls = true;
                continue;
            } else if (verb == "USER") {
                user = args;
                reply = "+OK\r\n";
            } else if (verb == "PASS") {
                if (CheckLogin(user, args, tls)) {
                    login();
                    reply = "+OK logged in\r\n";
                } else {
                    reply = "-ERR authentication failed\r\n";
                }
            } else if (verb == "AUTH") {
                if (Authenticate(c, args, "+ ", tls)) {
                    login();
                    reply = "+OK logged in\r\n";
                } else {
                    reply = "-ERR authentication failed\r\n";
                }
            } else if (verb == "QUIT") {
                if (authed) {
                    std::lock_guard<std::mutex> lock(mutex);
                    for (size_t i : deleted) {
                        // Removal goes by id, not by index: other sessions may have added or
                        // removed messages since the snapshot, so positions in the mailbox can
                        // differ.
                        long id = snapshot[i].id;
                        Unstore(id);
                        mailbox.erase(std::remove_if(mailbox.begin(), mailbox.end(),
                                                     [id](const Stored& s) { return s.id == id; }),
                                      mailbox.end());
                    }
                }
                c.Write("+OK bye\r\n");
                return;
            } else if (!authed) {
                reply = "-ERR log on first\r\n";
            } else if (verb == "STAT") {
                size_t n = 0, size = 0;
                // Sizes are those of the stored bytes, without the dots and line ends that dotted
                // may add on sending.
                for (size_t i = 0; i < snapshot.size(); ++i)
                    if (!deleted.count(i)) ++n, size += snapshot[i].raw->size();
                reply = "+OK " + std::to_string(n) + " " + std::to_string(size) + "\r\n";
            } else if (verb == "LIST" || verb == "UIDL") {
                // LIST gives the size and UIDL the id. The second message, with id 17, is "2 m17"
                // in UIDL; the 2 holds for this session only, the m17 as long as the message is
                // kept.
                auto item = [&](size_t i) {
                    return std::to_string(i + 1) + " " +
                           (verb == "LIST" ? std::to_string(snapshot[i].raw->size())
                                           : "m" + std::to_string(snapshot[i].id));
                };
                if (!args.empty()) {
                    reply = find(args, index) ? "+OK " + item(index) + "\r\n" : "-ERR no such message\r\n";
                } else {
                    reply = "+OK\r\n";
                    for (size_t i = 0; i < snapshot.size(); ++i)
                        if (!deleted.count(i)) reply += item(i) + "\r\n";
                    reply += ".\r\n";
                }
            } else if (verb == "RETR") {
                reply =
                    find(args, index) ? "+OK\r\n" + dotted(*snapshot[index].raw) : "-ERR no such message\r\n";
            } else if (verb == "TOP") {
                // Of "3 0" only the 3 is read here, as atol stops at the space.
                if (find(args, index)) {
                    const std::string& raw = *snapshot[index].raw;
                    size_t end = raw.find("\r\n\r\n");
                    // end + 2 keeps the line end of the last header line.
                    reply = "+OK\r\n" + dotted(end == std::string::npos ? raw : raw.substr(0, end + 2));
                } else {
                    reply = "-ERR no such message\r\n";
                }
            } else if (verb == "DELE") {
                reply = find(args, index) ? (deleted.insert(index), "+OK deleted\r\n")
                                          : "-ERR no such message\r\n";
            } else if (verb == "NOOP") {
                reply = "+OK\r\n";
            } else if (verb == "RSET") {
                deleted.clear();
                reply = "+OK\r\n";
            } else {
                reply = "-ERR unknown command\r\n";
            }
            if (!c.Write(reply)) return;
        }
        // A connection that ends without QUIT deletes nothing.
    }
};

MailServer::MailServer(const std::string& folder) : MailServer(folder, Options{}) {}
MailServer::MailServer(const std::string& folder, Options options)
    : m_impl(std::make_unique<Impl>(*this, folder, std::move(options))) {}
// Defined here, where Impl is complete, because unique_ptr needs the whole type to delete it.
MailServer::~MailServer() = default;

int MailServer::SmtpPort() const {
    return m_impl->listeners[0].port;
}
// 0 when the server was started without implicit TLS; the same holds for Pop3sPort.
int MailServer::SmtpsPort() const {
    return m_impl->listeners[1].port;
}
int MailServer::Pop3Port() const {
    return m_impl->listeners[2].port;
}
int MailServer::Pop3sPort() const {
    return m_impl->listeners[3].port;
}
// The authority's certificate, which a client must trust to accept the servers' own one.
std::string MailServer::CertificateFile() const {
    return m_impl->folder + "/bank-ca.pem";
}
std::vector<std::string> MailServer::Received() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->received;
}
size_t MailServer::ReceivedCount() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->received.size();
}
// Empties only the list: identities seen and the handled count stay, so a message sent again is
// still a repeat.
void MailServer::ClearReceived() {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->received.clear();
}
size_t MailServer::HandledCount() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->handled;
}
// Takes effect from the next command, also on connections already open.
void MailServer::OnCommand(std::function<void(const std::string&)> hook) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->commandHook = std::move(hook);
}
// A POP3 session that has already logged on keeps its snapshot and sees the message at its next
// log-on. Storing under the same lock keeps file and mailbox in step.
void MailServer::Deliver(const std::string& raw) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->mailbox.push_back({m_impl->nextId++, std::make_shared<const std::string>(raw)});
    m_impl->Store(m_impl->mailbox.back());
}
// Copies every message's bytes, so the caller may keep the result while sessions go on.
std::vector<std::string> MailServer::Mailbox() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    std::vector<std::string> out;
    for (auto& s : m_impl->mailbox)
        out.push_back(*s.raw);
    return out;
}
// Replaces the handler for messages taken from now on; one already being handled finishes with the
// old one.
void MailServer::OnReceive(std::function<void(const std::string&)> handler) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->handler = std::move(handler);
}

// Existing files are kept, so clients that already trust the authority go on working. If any of
// the three is missing, all are made anew, because key, certificate and authority must belong
// together.
void MakeServerCertificates(const std::string& folder) {
    const std::string caFile = folder + "/bank-ca.pem", certFile = folder + "/bank-cert.pem",
                      keyFile = folder + "/bank-key.pem";
    struct stat st {};
    if (::stat(caFile.c_str(), &st) == 0 && ::stat(certFile.c_str(), &st) == 0 &&
        ::stat(keyFile.c_str(), &st) == 0)
        return;
    // The authority's key is never written and goes when this function ends, so no further
    // certificate can be signed under the same authority.
    EVP_PKEY* caKey = NewKey();
    X509* ca = NewCert(caKey, "Demo bank mail servers", nullptr, nullptr, true, 1);
    EVP_PKEY* key = NewKey();
    X509* cert = NewCert(key, "localhost", ca, caKey, false, 2);
    auto write = [](const std::string& path, mode_t mode, const std::function<int(FILE*)>& body) {
        ::unlink(path.c_str());
        // With the old file unlinked, O_EXCL makes this a new file, so the mode given really
        // applies; opening an existing one would keep its old mode. O_NOFOLLOW refuses a symbolic
        // link.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        if (!f) {
            // fdopen takes the descriptor over only when it succeeds; otherwise it must be closed
            // here.
            if (fd >= 0) ::close(fd);
            return false;
        }
        const bool ok = body(f) == 1;
        // fclose runs first whatever body answered; it also writes out the buffer, so a full disk
        // may show only here.
        return std::fclose(f) == 0 && ok;
    };
    const bool ok = write(caFile, 0644, [&](FILE* f) { return PEM_write_X509(f, ca); }) &&
                    write(certFile, 0644, [&](FILE* f) { return PEM_write_X509(f, cert); }) &&
                    write(keyFile, 0600, [&](FILE* f) {
                        // No cipher and no passphrase: the key is stored unencrypted, and the
                        // owner-only mode is what guards it.
                        return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
                    });
    X509_free(cert);
    X509_free(ca);
    EVP_PKEY_free(key);
    EVP_PKEY_free(caKey);
    if (!ok) throw std::runtime_error("cannot write the mail servers' certificate and key in " + folder);
}

std::string ComposeBankMessage(const std::string& from, const std::string& to, const std::string& subject,
                               const std::string& body,
                               const std::vector<std::pair<std::string, std::string>>& attachments,
                               const std::string& messageId) {
    CMailMessage m;
    // The identity is set by the caller, so a test can send the same message twice or tell two
    // apart.
    m.m_sMessageId = messageId.c_str();
    m.m_sFrom = from.c_str();
    m.AddMultipleRecipients(to.c_str());
    m.m_sSubject = subject.c_str();
    m.m_sBody = body.c_str();
    for (auto& a : attachments) {
        CMailAttachment at;
        at.FileName = a.first.c_str();
        at.Data.assign(a.second.begin(), a.second.end());
        m.m_Attachments.push_back(std::move(at));
    }
    // The line goes in front of the composed head, where a server that passes mail on puts its
    // own.
    return "Received: from bank by loopback; Mon, 14 Dec 2026 10:00:00 +0000\r\n" + m.Compose();
}

// Writes one mail account into the given profile section. The same host serves for sending and
// fetching; only the ports differ.
void WriteClientMailSettings(const char* section, const ClientMailSettings& s) {
    orn::profile::WriteString(section, "EMailClient", s.clientAddress.c_str());
    orn::profile::WriteString(section, "EMailBank", s.bankAddress.c_str());
    orn::profile::WriteString(section, "SMTP", s.host.c_str());
    orn::profile::WriteString(section, "POP3", s.host.c_str());
    orn::profile::WriteInt(section, "SMTPPort", s.smtpPort);
    orn::profile::WriteInt(section, "POP3Port", s.pop3Port);
    orn::profile::WriteInt(section, "IsUseRAS", 0);
    orn::profile::WriteInt(section, "IsLocalMailFolder", 0);
    orn::profile::WriteString(section, "CAFile", s.certificateFile.c_str());
    orn::profile::WriteInt(section, "SignedAnswerLines", s.signsAnswerLines ? 1 : 0);
}

} // namespace demobank
