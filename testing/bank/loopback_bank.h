// The bank's mail servers for the tests: SMTP and POP3 on loopback, with
// STARTTLS (and implicit TLS ports), AUTH PLAIN and LOGIN, a self-signed test
// certificate, the mail the client sent kept for the test to read, and a
// mailbox of the bank's messages that the client collects. Told so, it answers
// badly: refuses the log-on, rejects or drops the transfer, or hangs up after a
// number of commands.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace test {

class LoopbackBank {
public:
    struct Options {
        std::string user = "client";
        std::string password = "secret";
        bool offerStartTls = true;
        bool requireAuth = true;
    };
    // folder: where the certificate and key are written (the test's own).
    explicit LoopbackBank(const std::string& folder);
    LoopbackBank(const std::string& folder, Options options);
    ~LoopbackBank();
    LoopbackBank(const LoopbackBank&) = delete;
    LoopbackBank& operator=(const LoopbackBank&) = delete;

    int SmtpPort() const;  // plain, STARTTLS offered
    int SmtpsPort() const; // implicit TLS
    int Pop3Port() const;  // plain, STLS offered
    int Pop3sPort() const; // implicit TLS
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
    // before (a client's repeat of a delivered message is kept but not handled
    // again), on the server's thread; the bank answers by Deliver.
    void OnReceive(std::function<void(const std::string& raw)> handler);

    // Bad behaviour on demand.
    std::atomic<bool> refuseAuth{false};
    std::atomic<bool> rejectData{false};      // 554 after DATA
    std::atomic<int> hangUpAfterCommands{-1}; // close the connection after so many commands (both servers)
    std::atomic<int> pop3Connections{0};
    std::atomic<int> smtpConnections{0};
    std::atomic<bool> sawStartTls{false};
    std::atomic<bool> sawAuthInClear{false};

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// Builds a bank message as the bank's mail server would hand it over: CP1251
// subject and body, attachments as base64 parts.
std::string MakeBankMessage(const std::string& from, const std::string& to, const std::string& subject,
                            const std::string& body,
                            const std::vector<std::pair<std::string, std::string>>& attachments = {});

// Points the mail settings of the client with passport "DEMO" (the profile's
// "SMTP_POP3\\DEMO") at this bank: the two addresses, the loopback servers and
// ports, no dial-up, no local mail folder, the bank's certificate.
void PointClientAt(const LoopbackBank& bank);

} // namespace test
