#include "smtpclient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "mailmessage.h"

namespace tollivane {

namespace {

// A write to a connection the server has closed raises SIGPIPE, which would
// end the program: it is held back on this thread for the write, and one it
// raised is taken away before it is let through again.
class NoSigPipe {
public:
    NoSigPipe() {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe, &m_old);
    }
    ~NoSigPipe() {
        if (!m_wasPending) {
            sigset_t pipe, pending;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            sigpending(&pending);
            if (sigismember(&pending, SIGPIPE) == 1) {
                const timespec none{0, 0};
                sigtimedwait(&pipe, nullptr, &none);
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    NoSigPipe(const NoSigPipe&) = delete;
    NoSigPipe& operator=(const NoSigPipe&) = delete;

private:
    sigset_t m_old;
    bool m_wasPending = false;
};

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string SslError() {
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (!e) return "TLS failure";
    char text[256];
    ERR_error_string_n(e, text, sizeof text);
    return text;
}

} // namespace

std::string Stuffed(const std::string& data) {
    std::string out;
    out.reserve(data.size() + data.size() / 64 + 8);
    // Line by line: a dot that starts a line is doubled, the rest is copied whole.
    size_t pos = 0;
    while (pos < data.size()) {
        const size_t end = data.find('\n', pos);
        const size_t next = end == std::string::npos ? data.size() : end + 1;
        if (data[pos] == '.') out += '.';
        out.append(data, pos, next - pos);
        pos = next;
    }
    if (!data.empty() && data.back() != '\n') out += "\r\n";
    out += ".\r\n";
    return out;
}

SmtpClient::~SmtpClient() {
    Drop();
}

void SmtpClient::Fail(const std::string& what) {
    m_error = what;
}

void SmtpClient::Drop() {
    if (m_ssl) {
        SSL_free(m_ssl);
        m_ssl = nullptr;
    }
    if (m_ctx) {
        SSL_CTX_free(m_ctx);
        m_ctx = nullptr;
    }
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_in.clear();
    // Written whole, their replies never came; after a "421" the server took nothing more.
    for (; m_posted > 0; --m_posted)
        m_done.push_back({false, !m_closing,
                          "no answer for the message: " +
                              (m_error.empty() ? std::string("the connection was closed") : m_error)});
    m_closing = false;
    m_writeLost = false;
    m_pipelining = m_chunking = m_startTls = false;
    m_auth.clear();
}

bool SmtpClient::ContentGoes() {
    if (!m_beforeContent) return true;
    const std::function<bool()> hook = std::move(m_beforeContent);
    m_beforeContent = nullptr;
    if (hook()) return true;
    Fail("the message was not sent: its sending could not be noted");
    return false;
}

void SmtpClient::Reset() {
    const std::string why = m_error;
    int code = 0;
    if (!Write("RSET\r\n") || !Expect("RSET", 2, code)) Drop();
    m_error = why;
}

void SmtpClient::DropKeepingError() {
    const std::string why = m_error;
    Drop();
    m_error = why;
}

bool SmtpClient::Connect() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(m_settings.port);
    if (int rc = getaddrinfo(m_settings.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
        Fail(std::string("cannot resolve the server: ") + gai_strerror(rc));
        return false;
    }
    std::string why = "cannot connect";
    for (addrinfo* a = found; a && m_fd < 0; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            rc = ::poll(&p, 1, m_settings.connectSeconds * 1000);
            int err = rc == 1 ? 0 : ETIMEDOUT;
            socklen_t len = sizeof err;
            if (rc == 1) getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            rc = err ? -1 : 0;
            errno = err;
        }
        if (rc != 0) {
            why = std::string("cannot connect: ") + std::strerror(errno);
            ::close(fd);
            continue;
        }
        // Blocking from here, each wait bounded.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        timeval idle{m_settings.idleSeconds, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &idle, sizeof idle);
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        m_fd = fd;
    }
    freeaddrinfo(found);
    if (m_fd < 0) Fail(why);
    return m_fd >= 0;
}

bool SmtpClient::StartTls() {
    m_ctx = SSL_CTX_new(TLS_client_method());
    if (!m_ctx) {
        Fail(SslError());
        return false;
    }
    SSL_CTX_set_min_proto_version(m_ctx, TLS1_2_VERSION);
    SSL_CTX_set_verify(m_ctx, SSL_VERIFY_PEER, nullptr);
    const bool trusted = m_settings.caFile.empty()
                             ? SSL_CTX_set_default_verify_paths(m_ctx) == 1
                             : SSL_CTX_load_verify_locations(m_ctx, m_settings.caFile.c_str(), nullptr) == 1;
    if (!trusted) {
        Fail("cannot read the trusted authorities: " + SslError());
        return false;
    }
    m_ssl = SSL_new(m_ctx);
    if (!m_ssl || SSL_set_fd(m_ssl, m_fd) != 1) {
        Fail(SslError());
        return false;
    }
    // The server's certificate must name the server as it was asked for.
    unsigned char ip[16];
    const bool address = inet_pton(AF_INET, m_settings.host.c_str(), ip) == 1 ||
                         inet_pton(AF_INET6, m_settings.host.c_str(), ip) == 1;
    if (address) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), m_settings.host.c_str());
    } else {
        SSL_set_tlsext_host_name(m_ssl, m_settings.host.c_str());
        SSL_set1_host(m_ssl, m_settings.host.c_str());
    }
    NoSigPipe quiet;
    if (SSL_connect(m_ssl) != 1) {
        const long verified = SSL_get_verify_result(m_ssl);
        Fail(verified != X509_V_OK ? std::string("the server's certificate is not trusted: ") +
                                         X509_verify_cert_error_string(verified)
                                   : "TLS handshake failed: " + SslError());
        ERR_clear_error();
        return false;
    }
    m_in.clear();
    return true;
}

bool SmtpClient::Write(const std::string& bytes) {
    NoSigPipe quiet;
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t left = bytes.size() - done;
        int n;
        if (m_ssl) {
            n = SSL_write(m_ssl, bytes.data() + done, static_cast<int>(std::min<size_t>(left, 1 << 30)));
        } else {
            n = static_cast<int>(::send(m_fd, bytes.data() + done, left, MSG_NOSIGNAL));
            if (n < 0 && errno == EINTR) continue;
        }
        if (n <= 0) {
            ERR_clear_error();
            Fail("the connection was lost while sending");
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool SmtpClient::Fill() {
    char buffer[16384];
    // What comes is acknowledged at once, not with the delay the system keeps for
    // an answer to carry it: a server that holds a small write until the one before
    // it is acknowledged (the session tickets after the TLS handshake, then its
    // reply) would otherwise wait that delay, some 40 ms, at every connection.
    // The system forgets the setting as it goes, so it is made before each read.
    const int one = 1;
    setsockopt(m_fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
    for (;;) {
        int n;
        if (m_ssl) {
            n = SSL_read(m_ssl, buffer, sizeof buffer);
        } else {
            n = static_cast<int>(::recv(m_fd, buffer, sizeof buffer, 0));
            if (n < 0 && errno == EINTR) continue;
        }
        if (n > 0) {
            m_in.append(buffer, static_cast<size_t>(n));
            return true;
        }
        const bool timedOut = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        ERR_clear_error();
        Fail(timedOut ? "the server did not answer in time" : "the server closed the connection");
        return false;
    }
}

// One reply, its lines joined; false when the connection failed or the reply is not SMTP.
bool SmtpClient::ReadReply(int& code, std::string& text) {
    code = 0;
    text.clear();
    for (;;) {
        size_t nl;
        while ((nl = m_in.find('\n')) == std::string::npos) {
            if (m_in.size() > 65536) {
                Fail("the server's reply is too long");
                return false;
            }
            if (!Fill()) return false;
        }
        std::string line = m_in.substr(0, nl);
        m_in.erase(0, nl + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 3 ||
            !std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; })) {
            Fail("the server's reply is not SMTP: " + line.substr(0, 80));
            return false;
        }
        const int lineCode = std::atoi(line.substr(0, 3).c_str());
        if (code && lineCode != code) {
            Fail("the server's reply is not SMTP: " + line.substr(0, 80));
            return false;
        }
        code = lineCode;
        if (!text.empty()) text += "\n";
        text += line.size() > 4 ? line.substr(4) : std::string();
        if (line.size() < 4 || line[3] != '-') break;
    }
    m_lastCode = code;
    if (code == 421) m_closing = true;
    return true;
}

// Reads the next reply and wants its code of the class of `wanted` (2 or 3).
bool SmtpClient::Expect(const char* what, int wanted, int& code) {
    std::string text;
    if (!ReadReply(code, text)) return false;
    if (code / 100 == wanted) return true;
    Fail(std::string(what) + " refused: " + std::to_string(code) + " " + text.substr(0, text.find('\n')));
    return false;
}

bool SmtpClient::Ehlo() {
    char name[256] = "localhost";
    if (gethostname(name, sizeof name - 1) != 0 || !name[0]) std::strcpy(name, "localhost");
    if (!Write(std::string("EHLO ") + name + "\r\n")) return false;
    int code = 0;
    std::string text;
    if (!ReadReply(code, text)) return false;
    m_pipelining = m_chunking = m_startTls = false;
    m_auth.clear();
    if (code / 100 != 2) {
        // A server of the older kind: greeted without extensions.
        if (!Write(std::string("HELO ") + name + "\r\n") || !Expect("HELO", 2, code)) return false;
        return true;
    }
    size_t pos = text.find('\n'); // the first line is the server's name
    while (pos != std::string::npos) {
        const size_t next = text.find('\n', pos + 1);
        const std::string line =
            Upper(text.substr(pos + 1, next == std::string::npos ? next : next - pos - 1));
        pos = next;
        const std::string keyword = line.substr(0, line.find(' '));
        if (keyword == "PIPELINING") m_pipelining = true;
        if (keyword == "CHUNKING") m_chunking = true;
        if (keyword == "STARTTLS") m_startTls = true;
        if (keyword == "AUTH" || line.rfind("AUTH=", 0) == 0) {
            std::string rest = line.substr(5);
            size_t from = 0;
            while (from < rest.size()) {
                size_t blank = rest.find(' ', from);
                if (blank == std::string::npos) blank = rest.size();
                if (blank > from) m_auth.push_back(rest.substr(from, blank - from));
                from = blank + 1;
            }
        }
    }
    return true;
}

bool SmtpClient::Authenticate() {
    auto offered = [&](const char* mechanism) {
        return std::find(m_auth.begin(), m_auth.end(), mechanism) != m_auth.end();
    };
    const std::string& user = m_settings.user;
    const std::string& password = m_settings.password;
    int code = 0;
    if (offered("PLAIN") || !offered("LOGIN")) {
        if (m_auth.empty()) return true; // the server takes mail without a log-on
        const std::string plain = std::string(1, '\0') + user + std::string(1, '\0') + password;
        if (!Write("AUTH PLAIN " + orn::mail::Base64Encode(plain.data(), plain.size()) + "\r\n"))
            return false;
        return Expect("AUTH", 2, code);
    }
    if (!Write("AUTH LOGIN\r\n") || !Expect("AUTH", 3, code)) return false;
    if (!Write(orn::mail::Base64Encode(user.data(), user.size()) + "\r\n") || !Expect("AUTH", 3, code))
        return false;
    if (!Write(orn::mail::Base64Encode(password.data(), password.size()) + "\r\n")) return false;
    return Expect("AUTH", 2, code);
}

bool SmtpClient::Open(const Settings& settings) {
    Drop();
    m_settings = settings;
    m_error.clear();
    m_lastCode = 0;
    bool ok = Connect() && (settings.security != 2 || StartTls());
    int code = 0;
    ok = ok && Expect("the greeting", 2, code) && Ehlo();
    // Without TLS the log-on and the mail would go in the clear: only a setting allows that.
    if (ok && settings.security != 2 && (m_startTls || settings.security != kPlainAllowed)) {
        if (!m_startTls) {
            Fail("the server does not offer STARTTLS");
            ok = false;
        } else {
            ok = Write("STARTTLS\r\n") && Expect("STARTTLS", 2, code) && StartTls() && Ehlo();
        }
    }
    if (ok && !settings.user.empty()) ok = Authenticate();
    if (!ok) Drop();
    return ok;
}

bool SmtpClient::Send(const std::string& from, const std::vector<std::string>& recipients,
                      const std::string& data) {
    while (Posted())
        Collect();
    m_unanswered = false;
    if (m_fd < 0) {
        Fail("not connected");
        return false;
    }
    m_error.clear();
    if (m_pipelining && m_chunking && recipients.size() == 1) return SendChunked(from, recipients[0], data);
    std::vector<std::string> commands{"MAIL FROM:<" + from + ">\r\n"};
    for (const std::string& r : recipients)
        commands.push_back("RCPT TO:<" + r + ">\r\n");
    commands.push_back("DATA\r\n");
    // Each reply is read, in its order, even after a refusal: the connection stays in step.
    bool refused = false, lost = false;
    std::string reason;
    auto reply = [&](size_t i) {
        const bool last = i + 1 == commands.size();
        const char* what = i == 0 ? "MAIL FROM" : last ? "DATA" : "RCPT TO";
        int code = 0;
        if (Expect(what, last ? 3 : 2, code)) return;
        if (code == 0) {
            lost = true;
        } else if (!refused) {
            refused = true;
            reason = m_error;
        }
    };
    if (m_pipelining) {
        std::string group;
        for (const std::string& c : commands)
            group += c;
        lost = !Write(group);
        for (size_t i = 0; i < commands.size() && !lost; ++i)
            reply(i);
    } else {
        for (size_t i = 0; i < commands.size() && !lost && !refused; ++i) {
            lost = !Write(commands[i]);
            if (!lost) reply(i);
        }
    }
    int code = 0;
    if (!lost && refused && m_lastCode / 100 == 3) {
        // DATA was taken although the envelope was not: the content cannot be
        // called back, so the connection goes and nothing is delivered.
        Drop();
        Fail(reason);
        return false;
    }
    if (!lost && refused) {
        // The transaction is reset, so that the connection serves the next message.
        if (!Write("RSET\r\n") || !Expect("RSET", 2, code)) Drop();
        Fail(reason);
        return false;
    }
    if (lost) {
        DropKeepingError();
        return false;
    }
    if (!ContentGoes()) {
        // DATA was taken: only closing the connection keeps the content back.
        DropKeepingError();
        return false;
    }
    if (!Write(Stuffed(data))) {
        DropKeepingError();
        return false;
    }
    if (Expect("the message", 2, code)) return true;
    // No reply after the end of data: the server may have taken it.
    m_unanswered = code == 0;
    if (code == 0) DropKeepingError(); // the connection is gone, or out of step
    return false;
}

bool SmtpClient::SendChunked(const std::string& from, const std::string& recipient, const std::string& data) {
    return Post(from, recipient, data) && Collect();
}

bool SmtpClient::Post(const std::string& from, const std::string& recipient, const std::string& data) {
    m_unanswered = false;
    if (m_fd < 0 || m_writeLost) {
        if (!m_writeLost) Fail("not connected");
        return false;
    }
    m_error.clear();
    // The envelope behind the content of the messages before: a refusal of
    // one of them leaves no transaction open for it.
    const bool reset = m_posted > 0;
    if (!Write(std::string(reset ? "RSET\r\n" : "") + "MAIL FROM:<" + from + ">\r\nRCPT TO:<" + recipient +
               ">\r\n")) {
        // A server that takes one message a connection replied to those
        // before and closed: their replies are still read, in their turn.
        if (m_posted == 0)
            DropKeepingError();
        else
            m_writeLost = true;
        return false;
    }
    // The replies to the contents before, then to this envelope, in their order.
    while (m_posted > 0 && m_fd >= 0)
        CollectOne(false);
    m_error.clear();
    const char* const steps[] = {"RSET", "MAIL FROM", "RCPT TO"};
    bool refused = false;
    std::string reason;
    int code = 0;
    for (size_t i = reset ? 0 : 1; i < std::size(steps); ++i) {
        if (m_fd >= 0 && Expect(steps[i], 2, code)) continue;
        if (m_fd < 0 || code == 0) {
            // Cut at its envelope: nothing of its content reached the server.
            if (refused) m_error = reason;
            DropKeepingError();
            return false;
        }
        if (!refused) refused = true, reason = m_error;
    }
    if (refused) {
        m_error = reason;
        Reset();
        return false;
    }
    // The envelope taken, the caller notes that the content goes, right
    // before it is written: "may have gone" starts only here, so a session
    // ended while the envelope's replies came leaves an order that never went.
    if (!ContentGoes()) {
        Reset();
        return false;
    }
    // The content as it is (no dots doubled, no end of data), a last line
    // without its end given one, as DATA would send it.
    const bool unended = !data.empty() && data.back() != '\n';
    const size_t length = data.size() + (unended ? 2 : 0);
    std::string content = "BDAT " + std::to_string(length) + " LAST\r\n";
    content.reserve(content.size() + length);
    content += data;
    if (unended) content += "\r\n";
    if (!Write(content)) {
        DropKeepingError();
        return false;
    }
    ++m_posted;
    return true;
}

bool SmtpClient::Collect() {
    m_unanswered = false;
    if (m_done.empty() && m_posted > 0) CollectOne(true);
    if (m_writeLost && m_posted == 0 && m_fd >= 0) DropKeepingError();
    if (m_done.empty()) {
        Fail("no message waits for the server's answer");
        return false;
    }
    const Outcome was = std::move(m_done.front());
    m_done.pop_front();
    m_unanswered = was.unanswered;
    m_error = was.error;
    return was.taken;
}

void SmtpClient::CollectOne(bool reset) {
    if (m_posted == 0) return;
    m_error.clear();
    int code = 0;
    if (Expect("the message", 2, code)) {
        --m_posted;
        m_done.push_back({true, false, ""});
        return;
    }
    if (code == 0) {
        // No reply: the connection is gone, or out of step; written whole, it may have been taken.
        DropKeepingError();
        return;
    }
    --m_posted;
    m_done.push_back({false, false, m_error});
    // The envelope of a message behind this one resets the transaction first.
    if (reset && m_posted == 0 && !m_writeLost) Reset();
}

void SmtpClient::Close() {
    while (Posted())
        Collect();
    if (m_fd >= 0) {
        int code = 0;
        if (Write("QUIT\r\n")) Expect("QUIT", 2, code);
        if (m_ssl) {
            NoSigPipe quiet;
            SSL_shutdown(m_ssl);
        }
    }
    Drop();
}

} // namespace tollivane
