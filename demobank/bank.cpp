#include "bank.h"

#include "database/orderamount.h"

#include <dirent.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "answers.h"
#include "core/tevrand/litezip.h"
#include "mail/container.h"
#include "mailserver.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/win/ini.h"

namespace demobank {

namespace {

// A ZIP archive of the named files, made through a file of its own in the
// temporary folder (the archive kit writes files).
bool ZipOf(const std::vector<std::pair<std::string, std::string>>& files, std::string& zip) {
    std::string path = (std::filesystem::temp_directory_path() / "demobank-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0) return false;
    ::close(fd);
    HZIP h = nullptr;
    bool ok = ZipCreateFileA(&h, path.c_str(), nullptr) == ZR_OK;
    for (const auto& [name, content] : files)
        ok =
            ok && ZipAddBufferA(h, name.c_str(), content.data(), static_cast<DWORD>(content.size())) == ZR_OK;
    if (h) ok = ZipClose(h) == ZR_OK && ok;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    zip = bytes.str();
    ::unlink(path.c_str());
    return ok && !zip.empty();
}

std::string Ini(const std::string& file, const char* section, const char* key, const char* def = "") {
    // The list of document codes is one long line.
    std::vector<char> buf(32768);
    GetPrivateProfileString(section, key, def, buf.data(), static_cast<DWORD>(buf.size()), file.c_str());
    return buf.data();
}

void PutIni(const std::string& file, const char* section, const char* key, const std::string& value) {
    if (!WritePrivateProfileString(section, key, value.c_str(), file.c_str()))
        throw std::runtime_error("cannot write " + file);
}

// The SHA-256 of the bytes in hex; empty when it cannot be made.
std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i)
        (out += hex[digest[i] >> 4]) += hex[digest[i] & 15];
    return out;
}

// The family and type of a document from its code.
void Classify(const std::string& code, Document& doc) {
    doc.family = FamilyOfCode(code);
    if (doc.family == Family::None) doc.family = Family::Payment; // a code of the bank's own settings
    doc.type = code == "PLATSEND" ? 9 : std::atol(code.c_str() + std::strcspn(code.c_str(), "0123456789"));
}

// A request the bank answers with what it holds (the account's statement, the
// list of pledge contracts (113)) rather than deciding on it.
bool AnsweredWithHoldings(const Document& doc) {
    return doc.family == Family::Statement || doc.type == 113;
}

// A document the bank pays or books: one payment whatever kind it comes as.
bool MovesMoney(const Document& doc) {
    return doc.family == Family::Payment || doc.family == Family::Currency || doc.family == Family::Exchange ||
           doc.family == Family::Claim;
}

} // namespace

std::map<std::string, std::string> InstructionFields(const std::string& text) {
    std::map<std::string, std::string> out;
    size_t pos = 0;
    while ((pos = text.find('^', pos)) != std::string::npos) {
        const size_t end = text.find('^', pos + 1);
        if (end == std::string::npos) break;
        const std::string piece = text.substr(pos + 1, end - pos - 1);
        const size_t eq = piece.find('=');
        if (eq != std::string::npos && eq > 0) out.emplace(piece.substr(0, eq), piece.substr(eq + 1));
        pos = end;
    }
    return out;
}

std::string Document::Field(const char* name) const {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

bool ParseAmount(const std::string& text, long long& minor) {
    long long whole = 0, cents = 0;
    int fraction = -1; // digits after the point, -1 before it
    if (text.empty()) return false;
    for (char c : text) {
        if (c == '.' || c == ',') {
            if (fraction >= 0) return false;
            fraction = 0;
        } else if (c >= '0' && c <= '9') {
            if (fraction < 0) {
                if (whole > 100000000000000LL) return false;
                whole = whole * 10 + (c - '0');
            } else {
                if (++fraction > 2) return false;
                cents = cents * 10 + (c - '0');
            }
        } else {
            return false;
        }
    }
    if (fraction == 1) cents *= 10;
    minor = whole * 100 + cents;
    return true;
}

std::string FormatAmount(long long minor) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", minor / 100, minor % 100);
    return buf;
}

bool PayeeAccountPasses(const std::string& account) {
    if (account.size() != 28 || account.compare(0, 2, "BY") != 0) return false;
    // ISO 13616: the country and check digits moved to the end, letters as
    // 10..35, the number's remainder by 97 must be 1.
    int remainder = 0;
    for (char c : account.substr(4) + account.substr(0, 4)) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'Z')
            v = c - 'A' + 10;
        else
            return false;
        remainder = (v >= 10 ? remainder * 100 : remainder * 10) + v;
        remainder %= 97;
    }
    return remainder == 1;
}

Verdict Judge(const std::string& instruction, const Rules& rules) {
    const auto fields = InstructionFields(instruction);
    auto field = [&](const char* name) {
        auto it = fields.find(name);
        return it == fields.end() ? std::string() : it->second;
    };
    Verdict v;
    const std::string payee = field("KorAcc");
    if (!PayeeAccountPasses(payee)) {
        v.reason = "Счет получателя " + payee + " не прошел проверку (IBAN, контрольное число)";
        return v;
    }
    // Version 1 writes the amount in minor units without a point.
    const long version = std::atol(field("Version").c_str());
    // The amount as the client's signing rules read it (orderamount.h): its
    // "004", a conversion's "AmConv", or a request's "A04" in currency.
    const orn::amount::Field chosen =
        orn::amount::AmountField(9, [&](const char* name) { return field(name); });
    if (chosen.twoAmounts) {
        v.reason = "При конверсии должна быть заполнена только одна сумма";
        return v;
    }
    const std::string amountText = chosen.name.empty() ? std::string() : field(chosen.name.c_str());
    long long amount = 0;
    bool amountOk = false;
    if (version <= 1) {
        amountOk = !amountText.empty() && amountText.find_first_not_of("0123456789") == std::string::npos &&
                   amountText.size() < 17;
        if (amountOk) amount = std::atoll(amountText.c_str());
    } else {
        amountOk = ParseAmount(amountText, amount);
    }
    if (!amountOk || amount <= 0) {
        v.reason = "Сумма платежа \"" + amountText + "\" задана неверно";
        return v;
    }
    if (rules.limitMinor > 0 && amount > rules.limitMinor) {
        v.reason = "Сумма платежа " + FormatAmount(amount) + " превышает предел банка " +
                   FormatAmount(rules.limitMinor);
        return v;
    }
    v.accepted = true;
    return v;
}

namespace {

// The amount of a document: the first of the amount fields it fills.
// The first of the fields the document fills.
std::string FirstField(const Document& doc, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (std::string v = doc.Field(name); !v.empty()) return v;
    return {};
}

bool DocumentAmount(const Document& doc, std::string& text, long long& minor) {
    // An order of a type the client's signing rules limit by its amount is
    // booked with the amount they read (orderamount.h), no other field.
    if (orn::amount::LimitedType(doc.type)) {
        const orn::amount::Field chosen =
            orn::amount::AmountField(doc.type, [&](const char* name) { return doc.Field(name); });
        text = chosen.twoAmounts ? doc.Field(orn::amount::CurrencyType(doc.type) ? "005" : "004") + " / " + doc.Field("AmConv")
               : chosen.name.empty() ? std::string()
                                     : doc.Field(chosen.name.c_str());
        return !chosen.twoAmounts && !text.empty() && ParseAmount(text, minor);
    }
    for (const char* name : {"004", "005", "A04", "Amount", "Summa", "AmountTrans"}) {
        text = doc.Field(name);
        if (!text.empty()) return ParseAmount(text, minor);
    }
    return false;
}

bool IsInstructionType(long type) {
    return type == 9 || type == 29 || type == 62 || type == 229;
}

bool LooksLikeIban(const std::string& text) {
    return text.size() == 28 &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string::npos &&
           text.find_first_not_of('0') != std::string::npos;
}

bool HasDate(const Document& doc) {
    for (const char* name : {"Date", "Date1", "Date2", "DateBegin", "DateEnd", "DateB", "DateE"}) {
        long day = 0;
        if (ParseDay(doc.Field(name), day)) return true;
    }
    return false;
}

} // namespace

Verdict JudgeDocument(const Document& doc, const Rules& rules, const Ledger& ledger) {
    Verdict v;
    // A document of a family that pays or asks for a statement needs its requisites.
    const bool needsFields = doc.family == Family::Payment || doc.family == Family::Claim ||
                             doc.family == Family::Currency || doc.family == Family::Exchange ||
                             doc.family == Family::Statement;
    if (needsFields && doc.fields.empty() && doc.text.find('=') == std::string::npos) {
        v.reason = "Документ не содержит ни одного реквизита";
        return v;
    }
    // The account the document is drawn on must be the client's own.
    const bool knowsAccounts = !ledger.accounts().empty();
    for (const std::string& acc : {doc.account, doc.Field("Acc")})
        if (knowsAccounts && LooksLikeIban(acc) && !ledger.IsClientAccount(acc)) {
            v.reason = "Счет " + acc + " не является счетом клиента в банке";
            return v;
        }
    // The payment instruction the payment-instruction module builds.
    if (IsInstructionType(doc.type)) return Judge(doc.text, rules);
    switch (doc.family) {
    case Family::Payment:
    case Family::Claim:
    case Family::Currency: {
        const std::string payee = doc.Field("KorAcc");
        const bool rouble = doc.family != Family::Currency;
        if ((rouble || payee.compare(0, 2, "BY") == 0) && !payee.empty() && !PayeeAccountPasses(payee)) {
            v.reason = "Счет получателя " + payee + " не прошел проверку (IBAN, контрольное число)";
            return v;
        }
        // A register of requests carries the requests' amounts, not one of its own.
        if (doc.family == Family::Claim) break;
        std::string text;
        long long amount = 0;
        const bool given = DocumentAmount(doc, text, amount);
        if (!given || amount <= 0) {
            v.reason = text.empty() ? std::string("Не задана сумма документа")
                                    : "Сумма платежа \"" + text + "\" задана неверно";
            return v;
        }
        if (doc.family != Family::Claim && rules.limitMinor > 0 && amount > rules.limitMinor) {
            v.reason = "Сумма платежа " + FormatAmount(amount) + " превышает предел банка " +
                       FormatAmount(rules.limitMinor);
            return v;
        }
        break;
    }
    case Family::Statement:
        if (doc.type < 400 && !HasDate(doc)) {
            v.reason = "В запросе выписки не задана дата";
            return v;
        }
        break;
    default:
        break;
    }
    v.accepted = true;
    return v;
}

std::string Settings::Path(const std::string& relative) const {
    return !relative.empty() && relative[0] == '/' ? relative : folder + "/" + relative;
}

bool Settings::Read(const std::string& dir, std::string& error) {
    folder = dir;
    const std::string ini = Path("demobank.ini");
    struct stat st {};
    if (::stat(ini.c_str(), &st) != 0) {
        error = "no settings file " + ini + " (make the bank with demobank --setup)";
        return false;
    }
    address = Ini(ini, "Bank", "Address", address.c_str());
    host = Ini(ini, "Mail", "Host", host.c_str());
    smtpPort = std::atoi(Ini(ini, "Mail", "SmtpPort", "0").c_str());
    pop3Port = std::atoi(Ini(ini, "Mail", "Pop3Port", "0").c_str());
    mailUser = Ini(ini, "Mail", "User");
    mailPasswordSalt = Ini(ini, "Mail", "PasswordSalt");
    mailPasswordHash = Ini(ini, "Mail", "PasswordHash");
    logFile = Ini(ini, "Log", "File", logFile.c_str());
    const std::string limit = Ini(ini, "Rules", "Limit", "0");
    if (!ParseAmount(limit, rules.limitMinor)) {
        error = "the limit \"" + limit + "\" in [Rules] of " + ini + " is not an amount";
        return false;
    }
    codes.clear();
    std::string list = Ini(ini, "Mail", "Codes");
    for (size_t pos = 0; pos < list.size();) {
        size_t end = list.find(',', pos);
        if (end == std::string::npos) end = list.size();
        const std::string pair = list.substr(pos, end - pos);
        const size_t colon = pair.find(':');
        if (colon != std::string::npos) codes[pair.substr(0, colon)] = pair.substr(colon + 1);
        pos = end + 1;
    }
    accounts.clear();
    opened = 0;
    ParseDay(Ini(ini, "Accounts", "Opened"), opened);
    const int count = std::atoi(Ini(ini, "Accounts", "Count", "0").c_str());
    for (int i = 1; i <= count; ++i) {
        // "<IBAN>,<currency code>,<opening balance>[,<13-digit account>]"
        const std::string line = Ini(ini, "Accounts", ("Line" + std::to_string(i)).c_str());
        const size_t c1 = line.find(','), c2 = line.find(',', c1 == std::string::npos ? c1 : c1 + 1);
        const size_t c3 = c2 == std::string::npos ? c2 : line.find(',', c2 + 1);
        AccountLine a;
        if (c3 != std::string::npos) a.national = line.substr(c3 + 1);
        if (c1 == std::string::npos || c2 == std::string::npos ||
            !ParseAmount(line.substr(c2 + 1, c3 == std::string::npos ? c3 : c3 - c2 - 1), a.openingMinor)) {
            error = "the account line " + std::to_string(i) + " in [Accounts] of " + ini + " is not one";
            return false;
        }
        a.iban = line.substr(0, c1);
        a.currency = std::atol(line.substr(c1 + 1, c2 - c1 - 1).c_str());
        accounts.push_back(a);
    }
    if (smtpPort <= 0 || pop3Port <= 0 || mailUser.empty() || mailPasswordHash.empty() || codes.empty()) {
        error = "the settings in " + ini + " lack the ports, the mail log-on or the document codes";
        return false;
    }
    return true;
}

void Settings::Write() const {
    const std::string ini = Path("demobank.ini");
    PutIni(ini, "Bank", "Address", address);
    PutIni(ini, "Mail", "Host", host);
    PutIni(ini, "Mail", "SmtpPort", std::to_string(smtpPort));
    PutIni(ini, "Mail", "Pop3Port", std::to_string(pop3Port));
    PutIni(ini, "Mail", "User", mailUser);
    PutIni(ini, "Mail", "PasswordSalt", mailPasswordSalt);
    PutIni(ini, "Mail", "PasswordHash", mailPasswordHash);
    std::string list;
    for (const auto& [send, answer] : codes)
        list += (list.empty() ? "" : ",") + send + ":" + answer;
    PutIni(ini, "Mail", "Codes", list);
    PutIni(ini, "Rules", "Limit", FormatAmount(rules.limitMinor));
    PutIni(ini, "Log", "File", logFile);
    if (!accounts.empty()) {
        PutIni(ini, "Accounts", "Opened", DayText(opened));
        PutIni(ini, "Accounts", "Count", std::to_string(accounts.size()));
        for (size_t i = 0; i < accounts.size(); ++i)
            PutIni(ini, "Accounts", ("Line" + std::to_string(i + 1)).c_str(),
                   accounts[i].iban + "," + std::to_string(accounts[i].currency) + "," +
                       FormatAmount(accounts[i].openingMinor) +
                       (accounts[i].national.empty() ? "" : "," + accounts[i].national));
    }
}

bool Keys::Read(const Settings& s, std::string& error) {
    if (!ReadWholeFile(s.Path("keys/bank-key.pem"), bank.keyPem) ||
        !ReadWholeFile(s.Path("keys/bank.pem"), bank.certPem) ||
        !ReadWholeFile(s.Path("keys/authority.pem"), authorityPem)) {
        error = "the bank's keys are missing in " + s.Path("keys");
        return false;
    }
    bank.password.clear();
    bank.clientId = kBankClient;
    clientCertPems.clear();
    if (DIR* d = ::opendir(s.Path("clients").c_str())) {
        std::vector<std::string> names;
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pem") == 0) names.push_back(name);
        }
        ::closedir(d);
        std::sort(names.begin(), names.end());
        for (const auto& name : names) {
            std::string pem;
            if (ReadWholeFile(s.Path("clients/" + name), pem)) clientCertPems.push_back(pem);
        }
    }
    if (clientCertPems.empty()) {
        error = "the bank knows no client's certificate (" + s.Path("clients") + ")";
        return false;
    }
    return true;
}

void Keys::Write(const Settings& s) const {
    ::mkdir(s.Path("keys").c_str(), 0700);
    ::mkdir(s.Path("clients").c_str(), 0755);
    const std::string plain = PlainKeyPem(bank);
    if (plain.empty()) throw std::runtime_error("the bank's key cannot be read");
    WriteNewFile(s.Path("keys/bank-key.pem"), plain, 0600);
    WriteNewFile(s.Path("keys/bank.pem"), bank.certPem);
    WriteNewFile(s.Path("keys/authority.pem"), authorityPem);
    // Read back in the order of their names: the first stays the officer
    // whom the bank's unasked messages are encrypted for.
    for (size_t i = 0; i < clientCertPems.size(); ++i) {
        char order[32];
        std::snprintf(order, sizeof order, "%02zu-", i + 1);
        WriteNewFile(s.Path("clients/" + std::string(order) + CertificateKeyId(clientCertPems[i]) + ".pem"),
                     clientCertPems[i]);
    }
}

Bank::Bank(Settings settings, Keys keys, std::function<void(const std::string&)> log)
    : m_settings(std::move(settings)), m_ledger(m_settings.folder, m_settings.accounts, m_settings.opened),
      m_keys(std::move(keys)), m_demands(m_settings.folder), m_log(std::move(log)) {
    ReadDecided();
}

std::string Bank::Identity(const Document& doc, const std::string& signature) {
    if (MovesMoney(doc)) return Sha256Hex(doc.text);
    // Each piece with its length, so that no two run together alike. Other
    // documents may say the same in the same words (two requests of one day,
    // a form of no fields): each signing is one.
    return Sha256Hex(std::to_string(doc.type) + ":" + std::to_string(doc.text.size()) + ":" + doc.text +
                     signature);
}

void Bank::ReadDecided() {
    if (m_settings.folder.empty()) return;
    auto read = [this](const char* file, size_t identityColumn, size_t whatColumn, bool documents) {
        std::ifstream in(m_settings.Path(file), std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> columns;
            std::istringstream fields(line);
            for (std::string column; std::getline(fields, column, '\t');)
                columns.push_back(column);
            if (columns.size() <= std::max(identityColumn, whatColumn)) continue;
            const std::string& what = columns[whatColumn];
            Document doc;
            Classify(what.substr(0, what.find(' ')), doc);
            // The record's digest is the identity of a document that moves money;
            // every other's is kept apart.
            if (!documents || MovesMoney(doc)) m_decided.emplace(columns[identityColumn], what);
        }
    };
    read(Settings::kRecordFile, 2, 1, true);
    read(Settings::kIdentitiesFile, 0, 1, false);
}

bool Bank::Record(const std::string& messageId, const std::string& what, const std::string& instruction,
                  bool accepted, const std::string& identity) {
    const std::string digest = Sha256Hex(instruction);
    if (digest.empty() || identity.empty()) return false;
    // A header's tab or line end would shift the record's columns.
    std::string id = messageId;
    std::replace_if(id.begin(), id.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    auto append = [this](const char* file, const std::string& line) {
        const int fd = ::open(m_settings.Path(file).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const bool ok =
            ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
        return ::close(fd) == 0 && ok;
    };
    // A payment's identity is its digest of the record; every other's is kept beside it.
    return (identity == digest || append(Settings::kIdentitiesFile, identity + "\t" + what + "\n")) &&
           append(Settings::kRecordFile,
                  id + "\t" + what + "\t" + digest + (accepted ? "\taccepted\n" : "\trefused\n"));
}

// The answer's identity is made of the identity of the message it answers.
// The client drops an answer whose identity it stored already (an earlier
// session stored it and was stopped before deleting it); a bank that restarts
// answers each message once, so this identity is never given twice, where one
// made of the second and a count kept by the process repeats after a restart.
std::string Bank::AnswerId(const std::string& answered) {
    if (answered.size() < 3 || answered.front() != '<' || answered.back() != '>' ||
        answered.find_first_of("\r\n") != std::string::npos)
        return std::string(); // none to follow: the composer makes one
    return "<answer." + answered.substr(1);
}

bool Bank::Open(const CMailMessage& m, Opened& o, std::string& failure) const {
    // The subject: words separated by blanks and "-"; the code and the query ID.
    o.subject = m.m_sSubject.GetString();
    std::replace(o.subject.begin(), o.subject.end(), '-', ' ');
    char code[64] = {};
    if (std::sscanf(o.subject.c_str(), "%63s %ld", code, &o.id) != 2 || o.id <= 0) {
        failure = "message \"" + std::string(m.m_sSubject.GetString()) + "\": not a document, no answer";
        return false;
    }
    o.code = code;
    o.what = o.code + " " + std::to_string(o.id);
    if (m_settings.codes.find(o.code) == m_settings.codes.end()) {
        failure = o.what + ": the bank takes no documents of this kind, no answer";
        return false;
    }
    if (m.m_Attachments.empty()) {
        failure = o.what + ": no attachment, no answer";
        return false;
    }
    const auto& data = m.m_Attachments[0].Data;
    brennox::Container c;
    if (!brennox::ReadContainer(std::string(data.begin(), data.end()), c)) {
        failure = o.what + ": the attachment is not an encrypted container, no answer";
        return false;
    }
    bool opened = false;
    o.instruction = peer::OpenEnvelope(c.encrypted, m_keys.bank, &o.sender, &opened);
    if (!opened || o.instruction.size() != c.plainLength) {
        failure = o.what + ": the envelope does not open with the bank's key, no answer";
        return false;
    }
    for (const auto& pem : m_keys.clientCertPems)
        if (peer::VerifyDetached(o.instruction, c.signature, pem, m_keys.authorityPem)) {
            o.signer = &pem;
            o.signature = c.signature;
            return true;
        }
    failure = o.what + ": the signature is no known officer's over the instruction, no answer";
    return false;
}

bool Bank::IsClients(const std::string& raw) const {
    CMailMessage m;
    Opened o;
    std::string failure;
    return m.Parse(raw) && Open(m, o, failure);
}

std::string Bank::Answer(const std::string& raw) {
    auto log = [&](const std::string& line) {
        if (m_log) m_log(line);
    };
    CMailMessage m;
    if (!m.Parse(raw)) {
        log("a message that cannot be read: no answer");
        return std::string();
    }
    Opened o;
    std::string failure;
    if (!Open(m, o, failure)) {
        log(failure);
        return std::string();
    }
    const std::string& subject = o.subject;
    const long id = o.id;
    const std::string& what = o.what;
    const auto answerCode = m_settings.codes.find(o.code);
    const std::string& sender = o.sender;
    const std::string& instruction = o.instruction;
    const std::string* signer = o.signer;
    Document doc;
    Classify(o.code, doc);
    char skipCode[64] = {}, account[64] = {};
    long skipId = 0;
    if (std::sscanf(subject.c_str(), "%63s %ld %63s", skipCode, &skipId, account) == 3) {
        doc.account = account;
        doc.account = doc.account.substr(0, doc.account.find('_'));
    }
    doc.text = instruction;
    doc.fields = InstructionFields(instruction);
    // A document decided once is not decided again, whatever headers it comes
    // under now; its identity is held while it is decided, so that two
    // sessions bringing it at once decide it once, and let go when no answer
    // comes of it, so that the client's next sending is decided.
    const std::string identity = Identity(doc, o.signature);
    {
        std::lock_guard<std::mutex> hold(m_decidedLock);
        if (identity.empty()) {
            log(what + ": the document's identity cannot be made, no answer");
            return std::string();
        }
        if (auto first = m_decided.find(identity); first != m_decided.end()) {
            log(what + ": the same signed document as " + first->second + ", decided already: no answer");
            return std::string();
        }
        m_decided.emplace(identity, what);
    }
    bool decided = false;
    struct LetGo {
        Bank& bank;
        const std::string& identity;
        const bool& decided;
        ~LetGo() {
            if (decided) return;
            std::lock_guard<std::mutex> hold(bank.m_decidedLock);
            bank.m_decided.erase(identity);
        }
    } letGo{*this, identity, decided};
    const Verdict verdict = JudgeDocument(doc, m_settings.rules, m_ledger);
    std::string reason = verdict.reason;
    std::replace(reason.begin(), reason.end(), '^', ' ');
    std::string text = ResultText(verdict.accepted, reason);
    std::vector<StatementPart> statement;
    if (verdict.accepted) text += AnswerItems(doc, &statement);
    // The list of pledge contracts (113) is answered with its content, as a statement.
    const long state = !verdict.accepted             ? kStateRefused
                       : AnsweredWithHoldings(doc) ? kStateAnswered
                                                   : kStateAccepted;
    text += BindingItems(id, kDemoClient, state);
    const std::string envelope =
        peer::MakeEnvelope(text, *signer, kBankClient, sender.empty() ? kDemoClient : sender);
    const std::string signature = peer::SignDetached(text, m_keys.bank);
    if (envelope.empty() || signature.empty()) {
        log(what + ": the answer cannot be encrypted or signed, no answer");
        return std::string();
    }
    if (!m_settings.folder.empty() &&
        !Record(m.m_sMessageId.str(), what, instruction, verdict.accepted, identity)) {
        log(what + ": the bank's record cannot be written, no answer");
        return std::string();
    }
    // Recorded: decided, whatever follows.
    decided = true;
    if (verdict.accepted && !BookAccepted(doc, id)) {
        log(what + ": the bank's books cannot be written, no answer");
        return std::string();
    }
    char answerSubject[160];
    std::snprintf(answerSubject, sizeof answerSubject, "%s %ld %ld 0 0", answerCode->second.c_str(), id,
                  state);
    std::vector<std::pair<std::string, std::string>> attachments = {
        {std::to_string(id) + ".cod",
         brennox::WriteContainer(envelope, static_cast<uint32_t>(text.size()), signature)}};
    // The statements whose exchange class keeps the answer's archive get the
    // documents' copies, which their window shows.
    if ((doc.type == 400 || doc.type == 600) && !statement.empty()) {
        std::string zip;
        if (!ZipOf(DocumentCopies(statement), zip)) {
            log(what + ": the archive of the documents cannot be made, no answer");
            return std::string();
        }
        const std::string archive = ArchiveAttachment(zip);
        const std::string sealed =
            peer::MakeEnvelope(archive, *signer, kBankClient, sender.empty() ? kDemoClient : sender);
        const std::string sealedSignature = peer::SignDetached(archive, m_keys.bank);
        if (sealed.empty() || sealedSignature.empty()) {
            log(what + ": the archive cannot be encrypted or signed, no answer");
            return std::string();
        }
        attachments.emplace_back(
            std::to_string(id) + "a.cod",
            brennox::WriteContainer(sealed, static_cast<uint32_t>(archive.size()), sealedSignature));
    }
    log(what + (verdict.accepted ? ": accepted" : ": refused: " + reason));
    return ComposeBankMessage(m_settings.address, m.m_sFrom.GetString(), answerSubject, "", attachments,
                              AnswerId(m.m_sMessageId.str()));
}

std::string Bank::DayDemand() {
    auto log = [&](const std::string& line) {
        if (m_log) m_log(line);
    };
    // The client's rouble account by its 13 digits, as the client's own
    // documents of that account are stored, so that a recall lists it.
    std::string account;
    for (const AccountLine& a : m_ledger.accounts())
        if (a.currency == 933 && account.empty()) account = a.national;
    if (account.empty() || m_keys.clientCertPems.empty()) return std::string();
    const long day = Today();
    const std::string number = m_demands.TakeDay(day);
    if (number.empty()) return std::string();
    const std::string text = DemandText(account, number, day) + BindingItems(0, kDemoClient, kStateAccepted);
    const std::string envelope = peer::MakeEnvelope(text, m_keys.clientCertPems[0], kBankClient, kDemoClient);
    const std::string signature = peer::SignDetached(text, m_keys.bank);
    if (text.empty() || envelope.empty() || signature.empty()) {
        log("payment demand " + number + ": it cannot be encrypted or signed, not sent");
        return std::string();
    }
    char subject[160];
    std::snprintf(subject, sizeof subject, "%s 0 %ld 0 0", AnswerCode(29).c_str(), kStateAccepted);
    log("payment demand " + number + " of " + kDemandPayer + " on " + account + ": put into the mailbox");
    // One identity a day, so that a client that stored it already knows it again.
    return ComposeBankMessage(
        m_settings.address, ClientMailSettings().clientAddress, subject, "",
        {{"demand" + number + ".cod",
          brennox::WriteContainer(envelope, static_cast<uint32_t>(text.size()), signature)}},
        "<demand." + number + "." + DayText(day) + "@demobank.example>");
}

namespace {

// The days a statement request asks for: its one day or its period; today when it names none.
void AskedDays(const Document& doc, long& first, long& last) {
    first = last = Today();
    long day = 0;
    for (const char* name : {"Date", "Date1", "DateBegin", "DateB"})
        if (ParseDay(doc.Field(name), day)) {
            first = last = day;
            break;
        }
    for (const char* name : {"Date2", "DateEnd", "DateE"})
        if (ParseDay(doc.Field(name), day)) {
            last = day;
            break;
        }
    if (last < first) std::swap(first, last);
}

bool IsCurrencyStatement(long type) {
    return type == 5 || type == 6 || type == 82 || type == 83 || type == 600;
}

} // namespace

std::string Bank::AnswerItems(const Document& doc, std::vector<StatementPart>* statement) {
    if (doc.type == 113) return PledgeListItems(doc.Field("Date01"));
    if (doc.family != Family::Statement || (doc.type >= 601 && doc.type != 600)) return std::string();
    const bool currency = IsCurrencyStatement(doc.type);
    // The account the signed request names (the subject's only where it names
    // none), else the client's first account of its kind.
    std::string iban = doc.Field("Acc");
    if (iban.empty() && LooksLikeIban(doc.account)) iban = doc.account;
    if (!m_ledger.IsClientAccount(iban)) {
        iban.clear();
        for (const AccountLine& a : m_ledger.accounts())
            if ((a.currency != 933) == currency) {
                iban = a.iban;
                break;
            }
    }
    if (iban.empty()) return std::string();
    long first = 0, last = 0;
    AskedDays(doc, first, last);
    bool multi = false;
    for (const AccountLine& a : m_ledger.accounts())
        multi |= a.iban == iban && a.currency != 933;
    std::vector<StatementPart> parts = m_ledger.Statement(iban, first, last);
    std::string items = StatementItems(parts, multi, first, last);
    if (statement) *statement = std::move(parts);
    return items;
}

bool Bank::BookAccepted(const Document& doc, long id) {
    Entry e;
    e.day = Today();
    e.queryId = id;
    e.iban = doc.Field("Acc");
    long long amount = 0;
    if (doc.type == 9 || doc.type == 62) {
        const long version = std::atol(doc.Field("Version").c_str());
        const std::string text = doc.Field("004");
        if (version <= 1 ? (amount = std::atoll(text.c_str())) <= 0 : !ParseAmount(text, amount)) return true;
        e.currency = 933;
        e.number = doc.Field("N_plt");
        e.purpose = doc.Field("NaznText");
    } else if (doc.family == Family::Currency) {
        std::string text;
        if (!DocumentAmount(doc, text, amount)) return true;
        e.currency = std::atol(doc.Field("026").c_str());
        // The currency orders (18) and the SWIFT transfers (48) keep their number, payee and
        // purpose under names of their own.
        e.number = FirstField(doc, {"N_plt", "001", "Number"});
        e.purpose = FirstField(doc, {"070", "OrderOfPayment"});
        e.korAcc = FirstField(doc, {"KorAcc", "AccRec"});
        e.korName = FirstField(doc, {"KorName", "Receiver"});
    } else {
        return true; // nothing moves on the client's accounts
    }
    if (!m_ledger.HasCurrency(e.iban, e.currency)) return true; // not an account the bank keeps
    e.amountMinor = -amount;
    if (e.korAcc.empty()) e.korAcc = doc.Field("KorAcc");
    if (e.korName.empty()) e.korName = doc.Field("KorName");
    return m_ledger.Book(e);
}

std::string Bank::Sealed(const std::string& text, const std::string& officerPem,
                         const std::string& officerId) {
    const std::string envelope = peer::MakeEnvelope(text, officerPem, kBankClient, officerId);
    const std::string signature = peer::SignDetached(text, m_keys.bank);
    if (envelope.empty() || signature.empty()) return std::string();
    return brennox::WriteContainer(envelope, static_cast<uint32_t>(text.size()), signature);
}

namespace {

// The register of documents for financing: its number, and the one document it asks for.
constexpr long kRegisterId = 1, kRegisterType = 500, kRegisterDays = 30;

} // namespace

std::string Bank::UnsentRegister() {
    auto log = [&](const std::string& line) {
        if (m_log) m_log(line);
    };
    if (!m_settings.folder.empty()) {
        std::ifstream in(m_settings.Path(kRegisterFile));
        std::string line;
        while (std::getline(in, line))
            if (std::atol(line.c_str()) == kRegisterId) return std::string();
    }
    const auto code = m_settings.codes.find(SendCode(kRegisterType));
    if (code == m_settings.codes.end() || m_keys.clientCertPems.empty()) return std::string();
    const std::string text = RegisterText("Реестр документов для финансирования") +
                             BindingItems(0, kDemoClient, kStateNewRegister);
    const std::string xml =
        RegisterXml(kRegisterId, 1, Today() + kRegisterDays,
                    {{1, 505, 1, "анкета-заявка организации", ""},
                     {2, 502, 1, "сведения о предприятии", ""},
                     // The overdraft under the bank's campaign: its terms run as
                     // long as the register, from 1000.00 in steps of 100.00.
                     {3, 508, 1, "заявка на овердрафт",
                      "ValidTill=" + DayText(Today() + kRegisterDays) + "^MinAmount=1000^AmountDivisor=100^"},
                     // The guarantor's questionnaire of an individual entrepreneur (its
                     // kind is the subtype: 1 a legal entity, 2 an entrepreneur).
                     {4, 506, 2, "анкета поручителя - индивидуального предпринимателя", ""},
                     {5, 506, 1, "анкета поручителя - юридического лица", ""}});
    const std::string first = Sealed(text, m_keys.clientCertPems.front(), kDemoClient),
                      second = Sealed(xml, m_keys.clientCertPems.front(), kDemoClient);
    if (first.empty() || second.empty()) {
        log("the register of documents cannot be encrypted or signed: not sent");
        return std::string();
    }
    char subject[96];
    std::snprintf(subject, sizeof subject, "%s 0 %ld 0 0", code->second.c_str(), kStateNewRegister);
    log("register " + std::to_string(kRegisterId) + " of documents for financing: sent");
    return ComposeBankMessage(m_settings.address, ClientMailSettings().clientAddress, subject, "",
                              {{"reestr.cod", first}, {"reestr_xml.cod", second}});
}

bool Bank::NoteRegisterSent() {
    if (m_settings.folder.empty()) return true;
    std::ofstream out(m_settings.Path(kRegisterFile), std::ios::app);
    out << kRegisterId << "\t" << DayText(Today()) << "\n";
    out.flush();
    return static_cast<bool>(out);
}

} // namespace demobank
