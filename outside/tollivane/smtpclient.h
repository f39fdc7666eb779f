// The transport's SMTP side: one connection for a whole session, over
// OpenSSL (implicit TLS, or STARTTLS), with AUTH PLAIN or LOGIN. Where the
// server offers PIPELINING (RFC 2920) a message's MAIL, RCPT and DATA go in
// one write and its content with its end in a second, so that a message
// costs two exchanges with the server instead of one a command; where it
// offers CHUNKING (RFC 3030) too, a message to one recipient goes as its
// envelope (MAIL and RCPT, behind the content of the one before), then,
// once the replies to them are read, its content in a last BDAT in place of
// DATA and the end of data: the reply to its content is read as the next
// message's envelope goes. Elsewhere each command waits for its reply. The
// content is written only after the envelope's replies: a message cut or
// refused there is known not sent. A message counts as delivered only on
// the server's reply to its end of data (or to its last chunk).
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct ssl_ctx_st;
struct ssl_st;

namespace tollivane {

// The content as DATA sends it: its lines that begin with a dot get a second
// one, a last line without its end gets CR LF, and the end of data follows.
std::string Stuffed(const std::string& data);

class SmtpClient {
public:
    // The security mode of a log-on that a setting allows in the clear.
    static constexpr int kPlainAllowed = 3;
    struct Settings {
        std::string host;
        int port = 25;
        // 0 and 1 STARTTLS required; 2 implicit TLS; kPlainAllowed STARTTLS when offered, else plain.
        int security = 0;
        std::string user, password; // no log-on while the user is empty
        std::string caFile;         // the authorities to trust; empty: the system's
        int connectSeconds = 30;
        int idleSeconds = 120; // the longest wait for the server's next bytes
    };
    SmtpClient() = default;
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    // Connects, greets, secures and logs on. False with the reason in Error()
    // and the last reply's code in LastCode() (0 when none came).
    bool Open(const Settings& settings);
    bool IsOpen() const { return m_fd >= 0; }
    bool Pipelining() const { return m_pipelining; }
    bool Chunking() const { return m_chunking; }
    // One message: its envelope and its content as composed (CRLF lines);
    // dot-stuffing and the end of data are added here. True when the server
    // took it. A connection that failed on the way is closed.
    bool Send(const std::string& from, const std::vector<std::string>& recipients, const std::string& data);
    // Messages whose content's reply is read later, while the caller does
    // other work, only where the server takes a message's content in one
    // write (Deferrable()). Post writes one's envelope behind the content of
    // those posted before (RFC 2920, RFC 3030: it then begins with RSET, so
    // that an earlier message's refusal leaves no transaction open for it),
    // reads their replies (kept for Collect) and its envelope's, and only
    // then writes its content; false when the envelope was cut or refused
    // (the message was not sent: Unanswered() false), or the content's write
    // failed (the connection closed). Collect gives the outcome of the
    // oldest posted message: true when the server took it, as Send would
    // say; a message posted on a connection that was lost before its reply
    // came counts as not taken. Posted() tells how many wait. Send and Close
    // collect what waits first (its outcome then unknown).
    bool Deferrable() const { return m_pipelining && m_chunking; }
    // Called before a message's content goes whole (the write of its end of
    // data, or, posted, once its envelope's replies were read), once, then
    // forgotten: from there on it may reach the server. False keeps the
    // content back: the message is not sent, its transaction reset (or the
    // connection closed after DATA).
    void BeforeContent(std::function<bool()> hook) { m_beforeContent = std::move(hook); }
    bool Post(const std::string& from, const std::string& recipient, const std::string& data);
    size_t Posted() const { return m_posted + m_done.size(); }
    bool Collect();
    // After Send or Collect said no: the message's content went whole (its
    // end of data, or its last chunk, written) and the connection went before
    // any reply told whether the server took it: it may have gone.
    bool Unanswered() const { return m_unanswered; }
    // False once a write failed while replies are still to be read (the
    // connection goes once they are).
    bool Writable() const { return m_fd >= 0 && !m_writeLost; }
    // Says QUIT (when the connection still stands) and closes.
    void Close();

    const std::string& Error() const { return m_error; }
    int LastCode() const { return m_lastCode; }

private:
    bool Connect();
    bool StartTls();
    bool Ehlo();
    bool Authenticate();
    bool Write(const std::string& bytes);
    bool ReadReply(int& code, std::string& text);
    bool Expect(const char* what, int wanted, int& code);
    bool SendChunked(const std::string& from, const std::string& recipient, const std::string& data);
    bool Fill();
    // Reads the reply to the oldest posted message's content into m_done;
    // reset: a refused one's transaction is reset (no envelope follows).
    void CollectOne(bool reset);
    // Resets the open transaction (its content kept back or refused), or
    // closes the connection when that cannot be done.
    void Reset();
    void Fail(const std::string& what);
    void Drop();
    // Drop, the reason of the failure kept.
    void DropKeepingError();

    Settings m_settings;
    int m_fd = -1;
    ssl_ctx_st* m_ctx = nullptr;
    ssl_st* m_ssl = nullptr;
    std::string m_in; // bytes read and not used yet
    bool m_pipelining = false, m_chunking = false, m_startTls = false;
    // The messages whose content was written and whose reply is still to be
    // read, oldest first (their number); m_done: the outcomes read already,
    // or of those whose connection was lost before their replies came (older
    // than those of m_posted), for Collect.
    size_t m_posted = 0;
    struct Outcome {
        bool taken = false, unanswered = false;
        std::string error;
    };
    std::deque<Outcome> m_done;
    // A write failed while messages posted before wait for their replies: the
    // replies the server sent before it went are read yet, nothing is written.
    bool m_writeLost = false;
    bool m_unanswered = false;
    // The server said it closes ("421"): what it had not answered was not taken.
    bool m_closing = false;
    std::function<bool()> m_beforeContent;
    // The hook's word (true without one).
    bool ContentGoes();
    std::vector<std::string> m_auth; // mechanisms the server offers
    std::string m_error;
    int m_lastCode = 0;
};

} // namespace tollivane
