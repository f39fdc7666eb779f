// The bank's mail servers: SMTP and POP3 on loopback, with STARTTLS (and
// implicit TLS ports when asked), AUTH PLAIN and LOGIN, a certificate of the
// server's own, the mail the client sent kept for reading, and a mailbox of
// the bank's messages that the client collects. The demo bank serves with it;
// the tests use it as their loopback bank and, told so, make it answer badly:
// refuse the log-on, reject or drop the transfer, or hang up after a number of
// commands.
#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace demobank {

// A log-on check that is costly on purpose (a password against its stored
// hash), asked once for each user and password: a later log-on with the same
// password is known by a keyed hash of it, the key this run's own, never
// written anywhere. A password that does not pass goes through the check at
// every try. The office's mail sessions log on many times a minute; the
// check's answer for a user and password must not change while it runs (the
// servers read their settings once, at start).
class RememberedLogons {
public:
    using Check = std::function<bool(const std::string& user, const std::string& password)>;
    explicit RememberedLogons(Check check);
    bool operator()(const std::string& user, const std::string& password);

private:
    std::string Mac(const std::string& user, const std::string& password) const;
    Check m_check;
    std::string m_key;
    std::mutex m_lock;
    std::map<std::string, std::string> m_passed; // user -> the keyed hash of the password that passed
};

class MailServer {
public:
    struct Options {
        // The one log-on the servers take (none while the user is empty), or,
        // when checkLogin is set, whatever it accepts.
        std::string user, password;
        std::function<bool(const std::string& user, const std::string& password)> checkLogin;
        bool offerStartTls = true;
        bool offerPipelining = true;
        // CHUNKING (RFC 3030): a message's content may come in BDAT chunks, counted, in place of DATA.
        bool offerChunking = false;
        // Every n-th message taken (0: none) is handled and its connection
        // closed before its reply goes, as a relay cut off after the content.
        int loseReplyEvery = 0;
        bool requireAuth = true;
        bool implicitTls = true; // also listen on the implicit TLS ports
        int smtpPort = 0;        // 0: any free port
        int pop3Port = 0;
        // Where the mailbox is kept, so that it outlives the servers (empty: in memory only).
        std::string mailboxFolder;
        // Where the Message-IDs of the handled messages are kept, so that a
        // client's repeat is known as one after a restart too (empty: in memory only).
        std::string handledIdsFile;
        // Told the Message-ID of each repeat that is not handled again.
        std::function<void(const std::string& id)> onRepeat;
        // Whether a message is the client's, opened and verified as the bank
        // does (unset: every message is): a repeat is known only among those,
        // so that nobody's message under the identity of the client's next
        // one makes the bank drop that one. Every other message is handled,
        // and its identity not kept.
        std::function<bool(const std::string& raw)> clientsOwn;
        // Asked when a client has logged on to collect its mail, before the
        // mailbox is read: the messages the bank sends unasked, which join it.
        std::function<std::vector<std::string>()> unasked;
    };
    // folder: where the server's certificate and key are (made there when
    // missing). Throws std::runtime_error when they cannot be written or a
    // port cannot be had.
    explicit MailServer(const std::string& folder);
    MailServer(const std::string& folder, Options options);
    ~MailServer();
    MailServer(const MailServer&) = delete;
    MailServer& operator=(const MailServer&) = delete;

    int SmtpPort() const;  // plain, STARTTLS offered
    int SmtpsPort() const; // implicit TLS (0 without)
    int Pop3Port() const;  // plain, STLS offered
    int Pop3sPort() const; // implicit TLS (0 without)
    // The authority file a client needs to trust the servers' certificate;
    // beside it "bank-cert.pem" and "bank-key.pem", the servers' own, for real
    // servers that a test starts.
    std::string CertificateFile() const;

    // Messages the client delivered, raw, in order.
    std::vector<std::string> Received() const;
    size_t ReceivedCount() const;
    void ClearReceived();
    // Messages handled: one for each Message-ID.
    size_t HandledCount() const;
    // Called with every POP3 and SMTP command verb before it is answered (tests
    // stop a client at chosen points with it).
    void OnCommand(std::function<void(const std::string& verb)> hook);

    // The bank's mailbox that POP3 serves. Deletions take effect at QUIT.
    void Deliver(const std::string& raw);
    std::vector<std::string> Mailbox() const;

    // Called for every delivered message whose Message-ID the bank has not seen
    // before on a message of the client's (a client's repeat of a delivered
    // message is kept but not handled again), on the server's thread; the
    // bank answers by Deliver.
    void OnReceive(std::function<void(const std::string& raw)> handler);

    // Bad behaviour on demand.
    std::atomic<bool> refuseAuth{false};
    std::atomic<bool> rejectData{false};      // 554 after DATA
    std::atomic<int> hangUpAfterCommands{-1}; // close the connection after so many commands (both servers)
    // Close the SMTP connection, unanswered, when the n-th MAIL from now comes
    // (over any connection; 1 the next), once.
    std::atomic<int> dropAtMail{0};
    // Take the n-th message from now whole (kept and handled) and close the
    // connection before its reply goes (a relay cut off after the content), once.
    std::atomic<int> dropBeforeReplyAt{0};
    std::atomic<int> messagesEnded{0}; // the messages taken whole, for Options::loseReplyEvery
    // Reply to a connection's first message and then "421" and close (a
    // server that takes one message a connection).
    std::atomic<bool> oneMessageAConnection{false};
    std::atomic<int> pop3Connections{0};
    std::atomic<int> smtpConnections{0};
    std::atomic<bool> sawStartTls{false};
    std::atomic<bool> sawAuthInClear{false};

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// Makes the servers' authority, certificate and key in the folder
// ("bank-ca.pem", "bank-cert.pem", "bank-key.pem", the key readable by the
// user alone) unless all three are there. Throws std::runtime_error.
void MakeServerCertificates(const std::string& folder);

// Builds a bank message as the bank's mail server would hand it over: CP1251
// subject and body, attachments as base64 parts. `messageId` is its
// "Message-ID:" when given; else one is made.
std::string ComposeBankMessage(const std::string& from, const std::string& to, const std::string& subject,
                               const std::string& body,
                               const std::vector<std::pair<std::string, std::string>>& attachments = {},
                               const std::string& messageId = std::string());

// The client's mail settings for these servers, in the profile section of the
// client (e.g. "SMTP_POP3\\DEMO"): the two addresses, the servers on loopback
// and their ports, no dial-up, no local mail folder, the servers' authority.
struct ClientMailSettings {
    std::string clientAddress = "client@demo.example";
    std::string bankAddress = "bank@bank.example";
    std::string host = "127.0.0.1";
    int smtpPort = 0, pop3Port = 0;
    std::string certificateFile;
    // The bank signs the lines that name the query, the client and the state
    // of every answer (the demo bank does): the client's setting
    // "SignedAnswerLines" says so, and a signed answer without them is
    // refused. Off only for a bank that does not sign them.
    bool signsAnswerLines = true;
};
void WriteClientMailSettings(const char* section, const ClientMailSettings& settings);

} // namespace demobank
