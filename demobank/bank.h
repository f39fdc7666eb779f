// The demo bank's work on the documents its clients send: it opens the
// envelope of each payment instruction with the bank's key, verifies the
// officer's signature over the exact instruction text, decides by plain rules
// (the payee's account must pass its check, the amount must not be above the
// bank's limit) and answers signed and encrypted for the officer, in the form
// the client's mail engine stores as the bank's answer:
//
//   subject    "<answer code> <query ID> <state> 0 0" (state 4 accepted, 20 refused)
//   attachment the encrypted container: the envelope for the officer's
//              certificate, the plain length, the bank's detached signature
//   content    "^Time=dd.mm.yyyy hh:mm:ss^Result=Принято^" or
//              "^Time=...^Result=Отказано^Reason=<the bank's reason>^"
//
// A document of another family comes as the mail engine writes a query's
// parameters ("^name=value^..."); the bank answers it in the same way, and a
// statement request with the account's statement (answers.h) in state 12.
// Each family's code is "<family>SEND<type>", its answer "<family>ANS<type>"
// (families.h).
//
// A bank with a folder keeps the record of what it decided in "received.txt"
// there, a line a document: its Message-ID, its code and query ID, the SHA-256
// of the instruction (hex) and "accepted" or "refused", separated by tabs; the
// identities (below) of the documents that move no money go into
// "identities.txt" beside it, with their code and query ID.
//
// The bank knows a document again by what the client signed, never by a
// header (the Message-ID, the subject), which anybody who carries the mail may
// change: a document whose identity it decided once is not judged, booked or
// answered again, whatever Message-ID or subject it comes under. A document
// that moves money (a payment, a transfer, a currency operation, a claim) is
// the SHA-256 of its signed text, under any kind it comes as: the same text
// signed again is the same payment and a corrected text a new one. Another
// document, which moves nothing and which a client may send again in the same
// words (a statement asked twice a day, two requests of one form), is its
// kind and text with the signature it came with, so that only a replay of
// that very signing is one.
//
// Texts are CP1251.
#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "demand.h"
#include "families.h"
#include "ledger.h"
#include "pki.h"

class CMailMessage;

namespace demobank {

inline constexpr long kStateAccepted = 4;
inline constexpr long kStateRefused = 20;

// The bank's answer to a statement request: the request's own state on success.
inline constexpr long kStateAnswered = 12;
// The state of a register of documents the bank sends unasked.
inline constexpr long kStateNewRegister = 30;

// The bank's rules.
struct Rules {
    long long limitMinor = 0; // the largest amount in minor units (kopecks); 0: no limit
};

// A document as the bank reads it: its type and family (from the subject's
// code), the account the subject names and the fields of its text.
struct Document {
    long type = 0;
    Family family = Family::Request;
    std::string account; // the subject's account ("" when it names none)
    std::string text;    // the instruction as the client signed it
    std::map<std::string, std::string> fields;
    std::string Field(const char* name) const;
};
// Every "name=value" between carets, the first of each name.
std::map<std::string, std::string> InstructionFields(const std::string& text);

struct Verdict {
    bool accepted = false;
    std::string reason; // why the bank refused (CP1251)
};

// The bank's decision on a payment instruction text (the flat layout of
// version 1 or the grouped one of the later versions).
Verdict Judge(const std::string& instruction, const Rules& rules);
// The bank's decision on a document of any family: the payment order's rules
// where the family pays, the account the client's own (when the bank knows
// the client's accounts), the fields the family needs present.
Verdict JudgeDocument(const Document& doc, const Rules& rules, const Ledger& ledger);
// Whether an account is an IBAN that passes its check (country, length, check digits).
bool PayeeAccountPasses(const std::string& account);
// An amount text ("1234.50", "1234,50") in minor units; false when it is not one.
bool ParseAmount(const std::string& text, long long& minor);
// Minor units as "1234.50".
std::string FormatAmount(long long minor);

// The demo bank's settings ("demobank.ini" in its folder).
struct Settings {
    std::string folder; // the bank's folder
    std::string address = "bank@demobank.example";
    std::string host = "127.0.0.1";
    int smtpPort = 0, pop3Port = 0;
    std::string mailUser;                           // the client's mail log-on
    std::string mailPasswordHash, mailPasswordSalt; // as logins::Hash makes them
    Rules rules;
    std::map<std::string, std::string> codes; // subject code of a document -> code of its answer
    std::vector<AccountLine> accounts;        // the client's accounts at this bank ([Accounts])
    long opened = 0;                          // the day they were opened
    std::string logFile = "demobank.log";     // in the folder unless absolute
    static constexpr const char* kRecordFile = "received.txt";
    static constexpr const char* kIdentitiesFile = "identities.txt";

    std::string Path(const std::string& relative) const;
    // Reads the folder's "demobank.ini"; false with the reason when it cannot be used.
    bool Read(const std::string& folder, std::string& error);
    // Writes it. Throws std::runtime_error.
    void Write() const;
};

// The bank's keys: its own (plain key, in "keys/bank-key.pem"), the authority
// it trusts ("keys/authority.pem") and its clients' certificates
// ("clients/*.pem", in the order of their names: the first is the officer
// the bank's unasked messages are encrypted for), in the bank's folder.
struct Keys {
    Key bank;
    std::string authorityPem;
    std::vector<std::string> clientCertPems;
    bool Read(const Settings& settings, std::string& error);
    // Stores them in the folder. Throws std::runtime_error.
    void Write(const Settings& settings) const;
};

class Bank {
public:
    Bank(Settings settings, Keys keys, std::function<void(const std::string& line)> log);
    // The bank's answer to a message a client sent (raw), as a raw message for
    // the client's mailbox; empty when the bank gives none (the log says why).
    std::string Answer(const std::string& raw);
    // Whether the message is the client's: it names a document, its first
    // attachment opens with the bank's key and an officer the bank knows
    // signed what it holds. The bank knows a repeat only among those (a
    // stranger's message under the identity of the client's next one is no
    // repeat of anything).
    bool IsClients(const std::string& raw) const;
    // The identity of the answer to the message whose identity is given:
    // empty when that one has none fit to follow.
    static std::string AnswerId(const std::string& answered);
    // The register of documents for financing that the bank sends its client
    // unasked, once: lines for the organisation's questionnaire (505) and the
    // older questionnaire of the enterprise (502), under
    // the answer code of the register's type (500), sealed and signed as an
    // answer for the client's first officer; a raw message for the client's
    // mailbox. Empty when it was sent (the folder's "registers.txt" says so),
    // when the register's type has no codes, or when it cannot be sealed.
    std::string UnsentRegister();
    // Notes the register sent; false when the note cannot be written.
    bool NoteRegisterSent();
    static constexpr const char* kRegisterFile = "registers.txt";
    // What the bank sends unasked when the client collects its mail: the
    // day's payment demand (demand.h) on the client's rouble account, once a
    // day; empty when the day had it, or when the bank knows no such account
    // (the log says why).
    std::string DayDemand();
    const Settings& settings() const { return m_settings; }

private:
    // The message's document opened and its signer's certificate (null, with
    // why in `failure`, when it is not the client's).
    struct Opened {
        std::string what, code, subject, instruction, sender, signature;
        long id = 0;
        const std::string* signer = nullptr;
    };
    bool Open(const CMailMessage& m, Opened& o, std::string& failure) const;
    bool Record(const std::string& messageId, const std::string& what, const std::string& instruction,
                bool accepted, const std::string& identity);
    // The document's identity (see the file's head): a payment's signed text;
    // another document's kind, text and signature.
    static std::string Identity(const Document& doc, const std::string& signature);
    // The identities of the documents decided, from the bank's record.
    void ReadDecided();
    // The items the answer carries beyond its result, and the bookings of an accepted document.
    // A statement's documents go into statement when given.
    std::string AnswerItems(const Document& doc, std::vector<StatementPart>* statement = nullptr);
    bool BookAccepted(const Document& doc, long id);
    // The sealed attachment of an answer text for the officer's certificate ("" when it cannot be made).
    std::string Sealed(const std::string& text, const std::string& officerPem, const std::string& officerId);
    Settings m_settings;
    Ledger m_ledger;
    Keys m_keys;
    DemandBook m_demands;
    std::function<void(const std::string&)> m_log;
    // The identities of the documents decided or being decided, each with the
    // code and query ID it first came under; one session decides a document.
    std::mutex m_decidedLock;
    std::map<std::string, std::string> m_decided;
};

} // namespace demobank
