#include "setup.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/rand.h>
#include <sys/socket.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "bank.h"
#include "demand.h"
#include "freeports.h"
#include "families.h"
#include "ledger.h"
#include "core/ostrevan/globaldata.h"
#include "database/demonames.h"
#include "dictionaries/pardoval/firm.h"
#include "host/logins.h"
#include "mailserver.h"
#include "pki.h"
#include "platform/marvosql/marvosql.h"
#include "platform/secret/secret.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "plugins/payments/common/regularclient.h"

namespace demobank {

std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw)
        (out += digits[c >> 4]) += digits[c & 15];
    return out;
}

namespace {

namespace fs = std::filesystem;

// The demo organisation's accounts at the bank: the rouble account of the
// seed, and a multi-currency account with its dollar and euro lines; each
// opened a month before the set-up with its balance.
constexpr const char* kRoubleAccount = "BY71DEMO30120012345678900933";
// Its 13-digit number (balance account 3012, client 12345678, key 9), as the seed has it.
constexpr const char* kRoubleAccountNational = "3012123456789";
constexpr long kCurrencyAccBalance = 3012, kCurrencyAccClient = 87654321, kCurrencyAccKey = 1;
constexpr long kDaysOfHistory = 30;
// The upgrade version of the demo passport: the registers' guards act from 59 on.
constexpr long kUpgradeVersion = 59;

// An IBAN of Belarus with its check digits (ISO 13616) for the account part.
std::string MakeIban(const std::string& bban) {
    int remainder = 0;
    for (char c : bban + "BY00") {
        const int v = c >= 'A' && c <= 'Z' ? c - 'A' + 10 : c - '0';
        remainder = (v >= 10 ? remainder * 100 : remainder * 10) + v;
        remainder %= 97;
    }
    // 98 less a remainder of 0 to 96: two digits.
    const int check = 98 - remainder;
    return std::string("BY") + static_cast<char>('0' + check / 10) + static_cast<char>('0' + check % 10) +
           bban;
}

bool IsProgramOrModule(const fs::directory_entry& e) {
    const auto perms = e.status().permissions();
    return e.path().extension() == ".so" || (perms & fs::perms::owner_exec) != fs::perms::none;
}

// What a workstation's folder holds (the program folder's "workstation.list",
// which scripts/make-workstation reads too): the names that are no
// workstation's ("skip") and those that are one installation's own ("own").
struct WorkstationList {
    std::vector<std::string> skip, own;
    static bool Matches(const std::vector<std::string>& patterns, const std::string& name) {
        return std::any_of(patterns.begin(), patterns.end(),
                           [&](const std::string& p) { return fnmatch(p.c_str(), name.c_str(), 0) == 0; });
    }
    bool Taken(const std::string& name) const { return !Matches(skip, name) && !Matches(own, name); }
};

WorkstationList ReadWorkstationList(const fs::path& program) {
    const fs::path file = program / "workstation.list";
    std::ifstream in(file);
    if (!in) throw std::runtime_error("no list of a workstation's files " + file.string());
    WorkstationList list;
    std::string kind, name;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        if (!(words >> kind >> name) || kind[0] == '#') continue;
        if (kind == "skip")
            list.skip.push_back(name);
        else if (kind == "own")
            list.own.push_back(name);
        else
            throw std::runtime_error("a line of " + file.string() + " is neither skip nor own: " + line);
    }
    return list;
}

// Programs and modules are linked, so the installation runs what was built;
// data files are copied, so the installation may change them. What belongs to
// one installation (its database, settings, profile, logs) is not taken, nor
// what is no workstation's.
void Mirror(const fs::path& from, const fs::path& to, const WorkstationList& list) {
    for (const auto& e : fs::directory_iterator(from)) {
        const std::string name = e.path().filename().string();
        if (!list.Taken(name)) continue;
        const fs::path target = to / name;
        if (e.is_directory()) {
            fs::create_directories(target);
            Mirror(e.path(), target, list);
        } else if (e.is_regular_file() && !fs::exists(fs::symlink_status(target))) {
            if (IsProgramOrModule(e))
                fs::create_symlink(e.path(), target);
            else {
                // Settings and lists may say where the database is and how to
                // log on: the installation's copies are the user's alone.
                fs::copy_file(e.path(), target);
                fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
            }
        }
    }
}

// A relative "sslrootcert" of a list of servers is a file beside the list: it
// goes into the installation with the list, where the list is read from.
void CopyRelativeAuthorities(const fs::path& serviceFile, const fs::path& client) {
    std::ifstream in(serviceFile);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        auto trim = [](std::string t) {
            const size_t b = t.find_first_not_of(" \t"), e = t.find_last_not_of(" \t");
            return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
        };
        const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        if (key != "sslrootcert" || value.empty() || fs::path(value).is_absolute()) continue;
        const fs::path relative(value);
        if (std::find(relative.begin(), relative.end(), fs::path("..")) != relative.end()) continue;
        const fs::path from = fs::absolute(serviceFile).parent_path() / value, to = client / value;
        if (fs::weakly_canonical(from) == fs::weakly_canonical(to) || !fs::exists(from)) continue;
        fs::create_directories(to.parent_path());
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
}

void PutIni(const fs::path& file, const char* section, const char* key, const std::string& value) {
    if (!WritePrivateProfileString(section, key, value.c_str(), file.c_str()))
        throw std::runtime_error("cannot write " + file.string());
}

void Exec(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    if (sql.ExecProc() != 1) throw std::runtime_error(std::string("the demo database refused: ") + text);
}

void SetEnv(const char* name, const std::string& value) {
    if (setenv(name, value.c_str(), 1) != 0) throw std::runtime_error(std::string("cannot set ") + name);
}

// A record of the firm dictionary of the kind, written by the dictionaries' own code.
void StoreFirm(MarvoSql& sql, long kind, const std::string& name,
               const std::vector<std::pair<const char*, std::string>>& values) {
    CDtConstFirm firms;
    firms.SetConnect(&sql);
    sFirm record;
    record.DictType = kind;
    record.Name = name.c_str();
    for (const auto& [id, value] : values) {
        sExtParam p;
        p.TypeObject = kind;
        p.ParamID = id;
        p.Value = value.c_str();
        record.ExtParams.push_back(p);
    }
    if (firms.Insert(&record) != 1)
        throw std::runtime_error("the demo database refused the dictionary record " + name);
}

// What the families choose from: the regular clients of the payment order
// (with their purposes), the payees of the firm dictionary (kind 3) and the
// organisation's cards (kind 7, as the answer to a request for the card
// numbers leaves them: the user dictionaries "ContractNum_Cur" and
// "ContractNum_RBSNum" list them), written by the dictionaries' own code.
void SeedDictionaries(MarvoSql& sql) {
    const struct {
        const char *name, *account, *unn, *purpose;
    } payees[] = {
        {"ООО \"Получатель\"", "BY10DEMO30129876543210000933", "190000033", "ОПЛАТА ПО ДОГОВОРУ 1"},
        {"ООО \"Поставщик\"", "BY16DEMO30120000000000000001", "190000046", "ОПЛАТА ЗА ТОВАР ПО СЧЕТУ 15"},
    };
    auto store = [&](long kind, const std::string& name,
                     const std::vector<std::pair<const char*, std::string>>& values) {
        StoreFirm(sql, kind, name, values);
    };
    for (const auto& p : payees) {
        sRegularClient client;
        client.Name = p.name;
        client.BankCode = 795;
        client.Account = p.account;
        client.UNN = p.unn;
        client.Purpose = p.purpose;
        if (StoreRegularClient(client, true) != 1)
            throw std::runtime_error(std::string("the demo database refused the regular client ") + p.name);
        store(3, p.name,
              {{"Name", p.name},
               {"Acc", p.account},
               {"MFO", "795"},
               {"UNP", p.unn},
               {"City", "Минск"},
               {"Address", "г. Минск, ул. Торговая, 5"}});
    }
    // Two rouble cards of one contract (contract "900-C-", the card account's
    // currency in the RBS number), so that money moves between them, and a
    // dollar one ("516-C-"); the names the answer's mirror gives.
    const struct {
        const char *holder, *card, *rbs, *contract, *currency;
    } cards[] = {
        {"Иванов Иван Иванович", "4255190000000001", "01KVOMDEMO000000001000093300001", "900-C-00001", "933"},
        {"Петрова Анна Андреевна", "4255190000000002", "01KVOMDEMO000000002000084000002", "516-C-00002",
         "840"},
        {"Сидорова Мария Петровна", "4255190000000003", "01KVOMDEMO000000003000093300001", "900-C-00001",
         "933"},
    };
    for (const auto& c : cards)
        store(7, std::string("Карта №: ") + c.rbs,
              {{"FIO", c.holder},
               {"NumCard", c.card},
               {"RBSNum", c.rbs},
               {"Cur", c.currency},
               {"ContractNum", c.contract}});
}

// The organisation's own accounts in the firm dictionary's "Счета" (kind 1),
// from which the currency deals' "Выбрать..." take an account and its bank:
// each line of the bank's accounts with its currency.
void SeedOwnAccounts(MarvoSql& sql, const std::vector<AccountLine>& accounts) {
    for (const AccountLine& a : accounts) {
        const std::string currency = std::to_string(a.currency);
        StoreFirm(sql, 1, a.iban + " (" + currency + ")",
                  {{"Acc", a.iban},
                   {"MFO", std::to_string(orn::db::demo::kBankCode)},
                   {"TypeAcc", "текущий"},
                   {"Val", currency}});
    }
}

// The codes of currency operations as the bank supplies them: a tree of four
// levels (analytic types 209 to 212), each node tied to its parent by its
// first relation; an operation code (212) carries its group as its third
// relation, by which the forms sort the codes under their purposes (1 goods,
// 2 works and services, 3 incomes, 8 loans, 10 payments to residents).
void SeedOperationCodes(MarvoSql& sql) {
    const struct {
        long type, code;
        const char* name;
        long parent, group;
    } nodes[] = {
        {209, 1, "Текущие валютные операции", 0, 0},
        {209, 2, "Валютные операции, связанные с движением капитала", 0, 0},
        {209, 3, "Нейтральные операции", 0, 0},
        {210, 11, "Торговля товарами", 1, 0},
        {210, 12, "Работы и услуги", 1, 0},
        {210, 13, "Доходы от инвестиций", 1, 0},
        {210, 21, "Кредиты и займы", 2, 0},
        {210, 31, "Платежи резидентам", 3, 0},
        {211, 111, "Экспорт и импорт товаров", 11, 0},
        {211, 121, "Транспортные и прочие услуги", 12, 0},
        {211, 131, "Проценты", 13, 0},
        {211, 211, "Кредиты от нерезидентов", 21, 0},
        {211, 311, "Платежи резидентам", 31, 0},
        {212, 110, "Экспорт товаров", 111, 1},
        {212, 120, "Импорт товаров", 111, 1},
        {212, 210, "Транспортные услуги", 121, 2},
        {212, 481, "Товары и услуги по одному договору", 121, 2},
        {212, 1501, "Проценты по кредитам и займам", 131, 3},
        {212, 6611, "Кредиты от нерезидентов на срок до 1 года", 211, 8},
        {212, 6621, "Кредиты от нерезидентов на срок свыше 1 года", 211, 8},
        {212, 9100, "Платежи резидентам", 311, 10},
    };
    for (const auto& n : nodes) {
        long type = n.type, code = n.code, parentType = n.parent ? n.type - 1 : 0, parent = n.parent,
             group = n.group;
        sql.SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
                       "\"RelationAnType#1\", \"RelationAnCode#1\", \"RelationAnCode#3\") "
                       "VALUES (0, ?, ?, 1, ?, ?, ?, ?)");
        sql.SetParam("1", &type);
        sql.SetParam("2", &code);
        sql.SetParam("3", n.name);
        sql.SetParam("4", &parentType);
        sql.SetParam("5", &parent);
        sql.SetParam("6", &group);
        if (sql.ExecProc() != 1)
            throw std::runtime_error("the demo database refused operation code " + std::to_string(type) +
                                     "/" + std::to_string(code));
    }
}

// The localities the addresses of the questionnaires are chosen from (the
// territory dictionary, each with its type of analytic type 89), as the bank
// supplies them.
void SeedTerritories(MarvoSql& sql) {
    const struct {
        long id, type;
        const char *name, *area, *region;
    } places[] = {
        {1, 700, "Минск", "Минская", "Минский"},
        {2, 700, "Брест", "Брестская", "Брестский"},
        {3, 700, "Гродно", "Гродненская", "Гродненский"},
    };
    for (const auto& p : places) {
        long id = p.id, type = p.type;
        sql.SetLangCmd(
            "INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES (?, ?, ?, '', ?, ?)");
        sql.SetParam("1", &id);
        sql.SetParam("2", &type);
        sql.SetParam("3", p.name);
        sql.SetParam("4", p.area);
        sql.SetParam("5", p.region);
        if (sql.ExecProc() != 1)
            throw std::runtime_error(std::string("the demo database refused the locality ") + p.name);
    }
}

// The directory's second bank, where the payers of the bank's payment
// demands keep their accounts and the client may have accounts of its own:
// its BIC the seventh part of its contents, as the seed's demo bank has it,
// and its old nine-digit code second among the relations.
void SeedOtherBank(MarvoSql& sql) {
    long type = 3, code = kOtherBankCode, oldCode = 153001000 + kOtherBankCode;
    const std::string contents = std::string("/Минск/ул. Северная, 3/////") + kOtherBankBic + "/";
    sql.SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, Measure, IsOpen, "
                   "\"Contents#1\", AnalyticName, \"RelationAnCode#2\") VALUES (0, ?, ?, '', 1, ?, ?, ?)");
    sql.SetParam("1", &type);
    sql.SetParam("2", &code);
    sql.SetParam("3", contents.c_str());
    sql.SetParam("4", kOtherBankName);
    sql.SetParam("5", &oldCode);
    if (sql.ExecProc() != 1) throw std::runtime_error("the demo database refused the other bank");
}

// The second signer as the users window stores a user (the set-up is no
// administrator's logon: it writes the rows themselves, as the seed does).
void AddSecondSigner(MarvoSql& sql) {
    long officer = kSecondSignerOfficer;
    // Her login without a password yet, as the seed's administrator's: she
    // chooses it at her first logon.
    sql.SetLangCmd("INSERT INTO OrnLogins(LoginName, Officer) VALUES (?, ?)");
    sql.SetParam("1", kSecondSignerLogin);
    sql.SetParam("2", &officer);
    if (sql.ExecProc() != 1) throw std::runtime_error("the demo database refused the second signer's login");
    sql.SetLangCmd("INSERT INTO Officers(OfficerID, Name, Prizn, LoginName, KeyName, FirstName, SecondName, "
                   "Patronymic, Post) VALUES (?, ?, 3, ?, ?, 'Анна', 'Петрова', 'Андреевна', 'Главный бухгалтер')");
    sql.SetParam("1", &officer);
    sql.SetParam("2", orn::db::demo::kSecondFace);
    sql.SetParam("3", kSecondSignerLogin);
    sql.SetParam("4", kSecondSignerKey);
    if (sql.ExecProc() != 1) throw std::runtime_error("the demo database refused the second signer");
    // The journal's task "Все запросы".
    sql.SetLangCmd("INSERT INTO OfficerTasks(OfficerID, Task, IsBlocked) VALUES (?, 4.02, 0)");
    sql.SetParam("1", &officer);
    if (sql.ExecProc() != 1) throw std::runtime_error("the demo database refused the second signer's task");
}

void Make(const SetupOptions& o, const fs::path& root, const fs::path& program, long long limitMinor) {
    const fs::path client = root / "client", bankFolder = root / "bank";
    const WorkstationList list = ReadWorkstationList(program);
    // The installation's folders, its program folder and its profile.
    for (const char* sub : {"Res", "TXT", "Docs", "MailBox", "forms", "tmp", "data"})
        fs::create_directories(client / sub);
    fs::create_directories(bankFolder);
    fs::permissions(bankFolder, fs::perms::owner_all, fs::perm_options::replace);
    Mirror(program, client, list);
    if (o.service.empty()) {
        PutIni(client / "Setup.ini", "Database", "Kind", "SQLite");
        PutIni(client / "Setup.ini", "Database", "File", "data\\client.db");
    } else {
        fs::copy_file(o.serviceFile, client / "pg_service.conf");
        fs::permissions(client / "pg_service.conf", fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
        CopyRelativeAuthorities(o.serviceFile, client);
        PutIni(client / "Setup.ini", "Database", "Kind", "PostgreSQL");
        PutIni(client / "Setup.ini", "Database", "Service", o.service);
    }
    WriteNewFile((client / "profile.ini").string(), "", 0600);
    SetEnv("ORN_PROFILE", (client / "profile.ini").string());
    SetEnv("ORN_PROGRAM_DIR", client.string());
    orn::path::SetProgramFolder(orn::path::FromNative(client.string()));

    // The demo authority issues the officer's key and the bank's.
    Authority ca;
    const Key& officer = ca.officer(1, o.keyPassword);
    const Key& bankKey = ca.bank();
    KeyStore store((client / "AvCryptMail" / "Keys").string(), (client / "AvCryptMail" / "Store").string());
    store.trust(ca.certPem());
    store.addKey(officer);
    store.addCertificate(bankKey.certPem);
    store.use();
    // The second signer, the organisation's chief accountant: a key of her
    // own on a medium of her own, its certificate in the store the
    // installation's users share (so that the officer's session checks her
    // signature before it sends), with the second signature's right.
    IssueOptions secondOptions;
    secondOptions.clientId = kSecondSignerKey;
    secondOptions.commonName = orn::db::demo::kSecondFace;
    secondOptions.surname = "Петрова", secondOptions.name = "Анна Андреевна";
    secondOptions.position = "Главный бухгалтер";
    secondOptions.right2 = true;
    secondOptions.password = o.keyPassword;
    const Key second = ca.issue(secondOptions);
    const KeyStore secondStore((client / "AvCryptMail" / "Keys2").string(),
                               (client / "AvCryptMail" / "Store").string());
    secondStore.addKey(second);
    // The service logs on with the officer's key; its password is kept
    // protected, so that signing and the unattended exchange need no typing.
    std::string protectedPassword;
    if (!orn::secret::ProtectSecret(o.keyPassword, protectedPassword))
        throw std::runtime_error("the key password cannot be protected: " + orn::secret::SecretError());
    WriteCryptoSettings(client.string(), (client / "crypto.log").string(), "Avest", officer.keyId,
                        protectedPassword);
    // Her profile: her medium, and her key and password as the crypto
    // service's own settings of that profile, kept protected with its key.
    {
        const fs::path folder = client / kSecondSignerFolder;
        fs::create_directories(folder);
        WriteNewFile((folder / "profile.ini").string(), "", 0600);
        SetEnv("ORN_PROFILE", (folder / "profile.ini").string());
        secondStore.use();
        std::string kept;
        if (!orn::secret::ProtectSecret(o.keyPassword, kept))
            throw std::runtime_error("the key password cannot be protected: " + orn::secret::SecretError());
        orn::profile::WriteString("AvestSettings\\LOGIN", "PUB_KEY_ID", second.keyId.c_str());
        orn::profile::WriteString("AvestSettings\\LOGIN", "PASSWORD", kept.c_str());
        orn::profile::WriteString(CString("Vespiran\\") + kDemoClient, "Bank", bankKey.keyId.c_str());
        SetEnv("ORN_PROFILE", (client / "profile.ini").string());
    }

    // The bank's mail servers: their ports, their certificate (the client
    // trusts its own copy of the authority) and the client's log-on.
    Settings bank;
    bank.folder = bankFolder.string();
    std::tie(bank.smtpPort, bank.pop3Port) = FreePorts();
    bank.mailUser = kDemoClient;
    const std::string mailPassword = RandomHex(16);
    bank.mailPasswordSalt = RandomHex(16);
    bank.mailPasswordHash = logins::Hash(mailPassword, bank.mailPasswordSalt);
    if (bank.mailPasswordHash.empty()) throw std::runtime_error("the mail password cannot be hashed");
    bank.rules.limitMinor = limitMinor;
    fs::create_directories(bankFolder / "tls");
    MakeServerCertificates((bankFolder / "tls").string());
    fs::copy_file(bankFolder / "tls" / "bank-ca.pem", client / "bank-tls.pem");
    Keys keys;
    keys.bank = bankKey;
    keys.authorityPem = ca.certPem();
    keys.clientCertPems.push_back(officer.certPem);
    keys.clientCertPems.push_back(second.certPem);
    keys.Write(bank);

    ClientMailSettings mail;
    mail.bankAddress = bank.address;
    mail.host = bank.host;
    mail.smtpPort = bank.smtpPort;
    mail.pop3Port = bank.pop3Port;
    mail.certificateFile = (client / "bank-tls.pem").string();
    mail.signsAnswerLines = true; // every answer of the demo bank names its query, client and state
    const CString section = CString("SMTP_POP3\\") + kDemoClient;
    WriteClientMailSettings(section, mail);
    // The crypto section names the bank's key: only what it signed is the bank's word.
    orn::profile::WriteString(CString("Vespiran\\") + kDemoClient, "Bank", bankKey.keyId.c_str());
    orn::profile::WriteString(section, "LogFile", (client / "mail.log").c_str());
    orn::profile::WriteInt(section, "LogType", 1);
    PutIni(client / "kvmain.ini", "options", "tmp_dir", (client / "tmp").string() + "/");

    // The database, made fresh by the schema and seed on first open.
    MarvoSql sql;
    if (!sql.CreateConnect()) {
        std::string why = MarvoSql::SettingsRefusal();
        if (why.empty()) why = MarvoSql::ConnectRefusal();
        throw std::runtime_error("the demo database cannot be made" +
                                 (why.empty() ? std::string() : ": " + why));
    }
    MainConnection = &sql;
    struct Release {
        MarvoSql& sql;
        ~Release() {
            if (MainConnection == &sql) MainConnection = nullptr;
            sql.ShutConnection();
        }
    } release{sql};
    Passport p;
    if (LoadPassport(p, &sql) != 1) throw std::runtime_error("the demo passport cannot be read");
    std::snprintf(p.ID, sizeof p.ID, "%s", kDemoClient);
    // The demo organisation, its bank and its people, whatever the database
    // was made with (an office's new database names none).
    namespace demo = orn::db::demo;
    std::snprintf(p.NameFirma, sizeof p.NameFirma, "%s", demo::kOrganisation);
    std::snprintf(p.UNN, sizeof p.UNN, "%s", demo::kTaxNumber);
    std::snprintf(p.Adress, sizeof p.Adress, "%s", demo::kAddress);
    std::snprintf(p.BankName, sizeof p.BankName, "%s", demo::kBank);
    std::snprintf(p.FirstFace, sizeof p.FirstFace, "%s", demo::kFirstFace);
    std::snprintf(p.SecondFace, sizeof p.SecondFace, "%s", demo::kSecondFace);
    p.MFO = demo::kBankCode;
    std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "Vespiran.dll");
    std::snprintf(p.MailPassword, sizeof p.MailPassword, "%s", mailPassword.c_str());
    // An installation of the upgrade that turns the registers' guards on.
    p.UpgradeVersion = kUpgradeVersion;
    // The bank's operational day the installation starts on: the forms' dates
    // and the registers' periods count from it.
    p.CurrDate = Date();
    p.CurrDate.ResetZeroTime();
    if (UpdatePassport(p) != 1) throw std::runtime_error("the demo passport cannot be written");
    // The codes of the bank's dictionaries the families read: the countries
    // (18, a guarantee's beneficiary), the terms of foreign trade operations
    // (296), the largest file a deal may carry (925, code 1, in bytes) and
    // the terms of loans and credits (1004).
    // A country's name is upper-case, as addresses are compared, and its
    // contents carry the codes and the English name third.
    struct Code {
        long code;
        const char* name;
        const char* contents = "";
    };
    const struct {
        long type;
        std::vector<Code> codes;
    } analytics[] = {
        {18,
         {{112, "БЕЛАРУСЬ", "BY/BLR/BELARUS"},
          {276, "ГЕРМАНИЯ", "DE/DEU/GERMANY"},
          {428, "ЛАТВИЯ", "LV/LVA/LATVIA"},
          {440, "ЛИТВА", "LT/LTU/LITHUANIA"},
          {616, "ПОЛЬША", "PL/POL/POLAND"},
          {643, "РОССИЯ", "RU/RUS/RUSSIA"},
          {804, "УКРАИНА", "UA/UKR/UKRAINE"},
          {840, "США", "US/USA/UNITED STATES"}}},
        {296, {{1, "до 90 дней"}, {2, "от 90 до 180 дней"}, {3, "свыше 180 дней"}}},
        {925, {{1, "5242880"}}},
        {1004, {{1, "до 1 года"}, {2, "от 1 года до 3 лет"}, {3, "свыше 3 лет"}}},
        // The currency market: the settlement days of an application (955),
        // the purposes of a purchase (566, the code of the purpose first) and
        // the position of the organisation's head the applications name and the
        // client's current account and the organisation's service centre (795)
        // the bank's settings name (810, codes 1, 2 and 3).
        {955, {{1, "Сегодня"}, {2, "Завтра"}}},
        {566, {{1, "Оплата импорта товаров", "20.1"}, {2, "Погашение кредита", "20.2"}}},
        {810, {{1, "Директор"}, {2, kRoubleAccount}, {3, "795"}}},
        // The goods of foreign trade (the codes of the commodity nomenclature).
        {75, {{8471, "Машины вычислительные"}, {8703, "Автомобили легковые"}}},
        // The cash desk of the organisation's own service centre (795), where
        // a cash order is taken by default: the centre's code second.
        {549, {{4, "Касса ЦБУ № 1 ОАО \"Демобанк\"", "/Минск/795/пр. Независимости, 1/"}}},
    };
    for (const auto& a : analytics) {
        long type = a.type;
        for (const Code& code : a.codes) {
            long c = code.code;
            sql.SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, "
                           "AnalyticName, \"Contents#1\") "
                           "VALUES (0, ?, ?, 1, ?, ?)");
            sql.SetParam("1", &type);
            sql.SetParam("2", &c);
            sql.SetParam("3", code.name);
            sql.SetParam("4", code.contents);
            if (sql.ExecProc() != 1)
                throw std::runtime_error("the demo database refused analytic code " + std::to_string(type) +
                                         "/" + std::to_string(c));
        }
    }
    // Every type the client sends to the bank travels under its family's codes, encrypted.
    std::vector<long> types;
    {
        sql.SetLangCmd("SELECT QueryType FROM OrnQueryTypes ORDER BY QueryType");
        long type = 0;
        if (sql.Send())
            while (sql.Exec())
                if (sql.ResType == CS_ROW_RESULT) {
                    sql.Bind(&type);
                    while (sql.Fetch())
                        types.push_back(type);
                }
    }
    for (long type : types) {
        const std::string send = SendCode(type), answer = AnswerCode(type);
        if (send.empty()) continue;
        sql.SetLangCmd("UPDATE OrnQueryTypes SET MailCode = ?, ShortText3 = ?, Option1 = 1, Option2 = 1 "
                       "WHERE QueryType = ?");
        sql.SetParam("1", send.c_str());
        sql.SetParam("2", answer.c_str());
        sql.SetParam("3", &type);
        if (sql.ExecProc() != 1)
            throw std::runtime_error("the demo database refused the mail codes of type " +
                                     std::to_string(type));
        bank.codes[send] = answer;
    }
    // The organisation's client record and its rouble account.
    sql.SetLangCmd("UPDATE Clients SET Name = ?, UNN = ?, Address = ? WHERE ClientCode = 1");
    sql.SetParam("1", orn::db::demo::kOrganisation);
    sql.SetParam("2", orn::db::demo::kTaxNumber);
    sql.SetParam("3", orn::db::demo::kAddress);
    if (sql.ExecProc() != 1) throw std::runtime_error("the demo database refused the organisation's client");
    sql.SetLangCmd("UPDATE Passport SET TaxNumber = ? WHERE PassportNo = 1");
    long taxNumber = std::atol(orn::db::demo::kTaxNumber);
    sql.SetParam("1", &taxNumber);
    if (sql.ExecProc() != 1) throw std::runtime_error("the demo database refused the organisation's UNP");
    sql.SetLangCmd("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, "
                   "Name, DivisionCode, DivisionAddress) SELECT 3012, 12345678, 9, 933, ?, 1, 1, ?, '795', ? "
                   "WHERE NOT EXISTS (SELECT 1 FROM OrnAccounts WHERE AccBalance = 3012 AND AccClient = "
                   "12345678 AND AccKey = 9)");
    sql.SetParam("1", kRoubleAccount);
    sql.SetParam("2", orn::db::demo::kOrganisation);
    sql.SetParam("3", orn::db::demo::kDivisionAddress);
    if (sql.ExecProc() != 1) throw std::runtime_error("the demo database refused the rouble account");
    // The currency account beside the rouble one, and the balances the bank opened them with.
    char bban[32];
    std::snprintf(bban, sizeof bban, "DEMO%04ld%012ld%04ld", kCurrencyAccBalance, kCurrencyAccClient,
                  kCurrencyAccKey);
    const std::string currencyIban = MakeIban(bban);
    for (long currency : {840L, 978L}) {
        long balance = kCurrencyAccBalance, client = kCurrencyAccClient, key = kCurrencyAccKey;
        sql.SetLangCmd(
            "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, "
            "Name, DivisionCode, DivisionAddress) VALUES (?, ?, ?, ?, ?, 1, 1, ?, ?, ?)");
        sql.SetParam("1", &balance);
        sql.SetParam("2", &client);
        sql.SetParam("3", &key);
        sql.SetParam("4", &currency);
        sql.SetParam("5", currencyIban.c_str());
        sql.SetParam("6", "ООО \"Демо\"");
        sql.SetParam("7", "795");
        sql.SetParam("8", "г. Минск, пр. Независимости, 1");
        if (sql.ExecProc() != 1) throw std::runtime_error("the demo database refused the currency account");
    }
    SeedDictionaries(sql);
    SeedOperationCodes(sql);
    SeedTerritories(sql);
    bank.opened = Today() - kDaysOfHistory;
    bank.accounts = {{kRoubleAccount, 933, 2500000, kRoubleAccountNational},
                     {currencyIban, 840, 500000},
                     {currencyIban, 978, 300000}};
    SeedOwnAccounts(sql, bank.accounts);
    SeedOtherBank(sql);
    bank.Write();
    // The officers sign with the organisation's key.
    Exec(sql, "UPDATE Officers SET KeyName = 'DEMO'");
    // The second signer's key is registered, trusted, with the second
    // signature's right: a user of her key name signs second. On the
    // installation's own database she is that user (officer 2, login
    // "petrova", her password chosen at her first logon, the journal's task
    // "Все запросы"); on an office's server the administrator adds her.
    sql.SetLangCmd("INSERT INTO SUOK_CERTS(OpenKeyID, SignRight, IsBank, State) SELECT ?, 2, 0, 0 WHERE NOT "
                   "EXISTS (SELECT 1 FROM SUOK_CERTS WHERE OpenKeyID = ? AND IsBank = 0)");
    sql.SetParam("1", kSecondSignerKey);
    sql.SetParam("2", kSecondSignerKey);
    if (sql.ExecProc() != 1) throw std::runtime_error("the demo database refused the second signer's key");
    if (o.service.empty()) AddSecondSigner(sql);
    // On an office's server a user signs only with a key an administrator
    // registered to him, trusted, with its right: the demo's key is so, with
    // the first signature's right.
    if (!o.service.empty())
        Exec(sql,
             "INSERT INTO SUOK_CERTS(OpenKeyID, SignRight, IsBank, State) SELECT 'DEMO', 1, 0, 0 WHERE NOT "
             "EXISTS (SELECT 1 FROM SUOK_CERTS WHERE OpenKeyID = 'DEMO' AND IsBank = 0)");

    // The agent: the same installation and bank; its log-on is the user's,
    // chosen at the first logon of OrnClient, with his name and password (the
    // demo has no key medium to log on with).
    const fs::path agentIni = client / "Kaldrin.ini";
    PutIni(agentIni, "Common", "Interval", "60");
    PutIni(agentIni, "Common", "Accept", "1");
    PutIni(agentIni, "Common", "Send", "1");
    PutIni(agentIni, "Connect", "FromKey", "0");
    PutIni(agentIni, "Connect", "Login", "admin");
    PutIni(agentIni, "Connect", "Password", "");
    PutIni(agentIni, "Log", "ErrorsOnly", "0");
}

} // namespace

void SetUp(const SetupOptions& o) {
    if (o.folder.empty()) throw std::runtime_error("no folder given for the demo installation");
    const fs::path root = fs::absolute(o.folder).lexically_normal();
    const fs::path client = root / "client", bankFolder = root / "bank";
    if (fs::exists(client) || fs::exists(bankFolder))
        throw std::runtime_error("a demo installation is already in " + root.string() +
                                 " (remove the folder to start afresh)");
    if (o.keyPassword.size() < 4) throw std::runtime_error("the key password is too short");
    long long limitMinor = 0;
    if (!ParseAmount(o.limit, limitMinor))
        throw std::runtime_error("the limit \"" + o.limit + "\" is not an amount");
    const fs::path program = fs::absolute(o.programFolder);
    if (!fs::is_directory(program)) throw std::runtime_error("no program folder " + program.string());
    // The program folder holds what every installation links: none is made inside it.
    const fs::path real = fs::weakly_canonical(root), realProgram = fs::weakly_canonical(program);
    if (std::mismatch(realProgram.begin(), realProgram.end(), real.begin(), real.end()).first ==
        realProgram.end())
        throw std::runtime_error("the demo installation cannot be made in the program folder " +
                                 realProgram.string());

    // The installation and the bank are the user's alone whatever the umask:
    // the database, keys and settings readable by no one else, the folders
    // (and the links to the modules in them) writable by no one else.
    struct PrivateUmask {
        const mode_t old = ::umask(077);
        ~PrivateUmask() { ::umask(old); }
    } privateUmask;
    // A set-up that fails half-way leaves nothing behind.
    try {
        Make(o, root, program, limitMinor);
    } catch (...) {
        std::error_code ec;
        fs::remove_all(root / "client", ec);
        fs::remove_all(root / "bank", ec);
        throw;
    }
}

} // namespace demobank
