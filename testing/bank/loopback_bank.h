// The bank's mail servers as the tests meet them: the demo bank's servers
// (demobank/mailserver.h) on loopback, with the tests' own certificate in the
// test's folder and the log-on "client" / "secret".
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "demobank/mailserver.h"

namespace test {

class LoopbackBank : public demobank::MailServer {
public:
    // folder: where the certificate and key are written (the test's own).
    explicit LoopbackBank(const std::string& folder) : MailServer(folder, TestOptions()) {}
    LoopbackBank(const std::string& folder, Options options) : MailServer(folder, std::move(options)) {}
    // The tests' log-on "client" / "secret".
    static Options TestOptions() {
        Options o;
        o.user = "client";
        o.password = "secret";
        return o;
    }
};

// Builds a bank message as the bank's mail server would hand it over: CP1251
// subject and body, attachments as base64 parts.
inline std::string MakeBankMessage(const std::string& from, const std::string& to, const std::string& subject,
                                   const std::string& body,
                                   const std::vector<std::pair<std::string, std::string>>& attachments = {}) {
    return demobank::ComposeBankMessage(from, to, subject, body, attachments);
}

// Points the mail settings of the client with passport "DEMO" (the profile's
// "SMTP_POP3\\DEMO") at this bank: the two addresses, the loopback servers and
// ports, no dial-up, no local mail folder, the bank's certificate.
inline void PointClientAt(const LoopbackBank& bank) {
    demobank::ClientMailSettings s;
    s.smtpPort = bank.SmtpPort();
    s.pop3Port = bank.Pop3Port();
    s.certificateFile = bank.CertificateFile();
    demobank::WriteClientMailSettings("SMTP_POP3\\DEMO", s);
}

} // namespace test
