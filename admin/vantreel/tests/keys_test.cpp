// The key commands as the administrator uses them: "Vantreel" loaded by name,
// a key pair generated from the tree, its query to the bank found in the
// journal's grid, printed to a file and sent by the mail engine to the bank,
// which reads the transfer file with its own key; the password and PIN change
// refusing a wrong old value.
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "database/logins.h"
#include "installation.h"
#include "installation_db.h"
#include "testing/process.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/grid/gridinput.h"
#include "platform/grid/gridwnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "scripted_ui.h"
#include "testing/bank/loopback_bank.h"
#include "testing/journal/journal.h"
#include "testing/testpki.h"

namespace vantreel_keys_test {

constexpr UINT kGenKeysDialog = 17249, kChangePasswordDialog = 167;
constexpr int kIssue = 17000, kExpiry = 17002, kKeyName = 16000;
constexpr int kOld = 1060, kNew = 1040, kConfirm = 1041, kUserBox = 1052;
// The journal's command that prints the selected rows into a list file.
constexpr UINT kPrintList = 32786;
// The message the mail engine sends its parent when a session ends.
constexpr UINT kMailSessionEnd = 0x4595;
constexpr const char* kPassword = "Parol-2026";

std::string ReadAll(const std::string& native) {
    std::ifstream in(native, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t Le32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<size_t>(i)));
    return v;
}

std::atomic<int> g_sessionEnds{0};
LRESULT CALLBACK MailParentProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == kMailSessionEnd) ++g_sessionEnds;
    return DefWindowProc(hwnd, msg, w, l);
}

class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
        library = ::LoadLibrary("Vantreel.dll");
        ASSERT_NE(nullptr, library);
        ui.onMessage([this](const test::MessageRecord& m) {
            boxes.push_back(m.text.GetString());
            return (m.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
        });
        // The logged-on user "admin" with his password, as the logon leaves the connection.
        const std::string salt = orn::db::logins::NewSalt();
        const std::string hash = orn::db::logins::Hash(kPassword, salt);
        MainConnection->SetLangCmd(
            "UPDATE OrnLogins SET Salt = @Salt, Hash = @Hash WHERE LoginName = 'admin'");
        MainConnection->SetParam("@Salt", salt.c_str());
        MainConnection->SetParam("@Hash", hash.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc());
        MainConnection->SetUser("admin");
        storedHash = hash;
        inst.writeFile("Medium/.keep", "");
    }
    void TearDown() override {
        // The crypto service stays in the process: its session of this
        // installation ends with the test.
        if (HMODULE service = ::LoadLibrary(inst.path("Vespiran.so"))) {
            if (auto logOff = reinterpret_cast<int (*)()>(::GetProcAddress(service, "LogOff"))) logOff();
            ::FreeLibrary(service);
        }
        for (HWND w : windows)
            if (::IsWindow(w)) ::DestroyWindow(w);
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        if (library) ::FreeLibrary(library);
        if (keptTmpDir)
            setenv("TMPDIR", keptTmpDir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    void UseCrypto(const char* module, const char* fixtureDir) {
        const std::string file = std::string(module).substr(0, std::string(module).find('.')) + ".so";
        inst.writeFile(file.c_str(), ReadAll(std::string(fixtureDir) + "/" + file));
        Passport p = *GetPassport();
        std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "%s", module);
        std::snprintf(p.ID, sizeof p.ID, "DEMO");
        std::snprintf(p.MailPassword, sizeof p.MailPassword, "client^secret");
        ASSERT_EQ(1, UpdatePassport(p));
        *GetPassport() = p;
    }
    CBaseChildFrame* OpenAdministrator() {
        auto entry = reinterpret_cast<void* (*)()>(::GetProcAddress(library, "Vantreel"));
        EXPECT_NE(nullptr, entry);
        auto* frame = entry ? static_cast<CBaseChildFrame*>(entry()) : nullptr;
        if (frame) windows.push_back(frame->GetSafeHwnd());
        return frame;
    }
    static HTREEITEM Find(CTreeCtrl& tree, HTREEITEM from, const char* text) {
        for (HTREEITEM i = from; i; i = tree.GetNextSiblingItem(i)) {
            if (tree.GetItemText(i) == text) return i;
            if (HTREEITEM found = Find(tree, tree.GetChildItem(i), text)) return found;
        }
        return nullptr;
    }
    // Selects the item of the administrator's tree and presses Enter on it.
    void Choose(const char* text) {
        if (!admin) admin = OpenAdministrator();
        ASSERT_NE(nullptr, admin);
        auto& tree = *static_cast<CTreeCtrl*>(admin->GetActiveView()->GetDlgItem(1007));
        HTREEITEM item = Find(tree, tree.GetRootItem(), text);
        ASSERT_NE(nullptr, item) << text;
        tree.SelectItem(item);
        tree.SetFocus();
        gx::input::Press(VK_RETURN);
    }
    std::string Boxes() const {
        std::string all;
        for (const auto& b : boxes)
            all += Cp1251ToUtf8(b) + "\n";
        return all;
    }
    static std::string LoginColumn(const char* column) {
        char value[256] = {};
        MainConnection->SetLangCmd(
            (std::string("SELECT ") + column + " FROM OrnLogins WHERE LoginName = 'admin'").c_str());
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                MainConnection->Bind(value, 255);
                while (MainConnection->Fetch()) {
                }
            }
        return value;
    }
    static std::string StoredHash() { return LoginColumn("Hash"); }
    static std::string StoredSalt() { return LoginColumn("Salt"); }

    // The keys' world: the crypto service with the officer's key and the
    // bank's certificate, a crypto module of functions over it.
    void KeyWorld() {
        officer.trust(ca);
        officer.addKey(ca.officer(1));
        officer.addCertificate(ca.bank().certPem);
        test::WriteCryptoSettings(inst, &ca.officer(1));
        officer.use();
        UseCrypto("KeyCrypto.dll", VANTREEL_FIXTURES_DIR);
    }
    // Generates keys from the tree, the key generation dialog answered with OK.
    void GenerateKeys(const char* keyName = nullptr) {
        ui.onDialog(kGenKeysDialog, [&](test::Dialog& d) {
            dialogIssue = d.text(kIssue);
            dialogExpiry = d.text(kExpiry);
            dialogName = d.text(kKeyName);
            EXPECT_FALSE(d.isEnabled(kExpiry));
            if (keyName) d.retype(kKeyName, keyName);
            d.click(IDOK);
        });
        Choose("Генерация ключей криптозащиты");
    }

    test::JournalSession session;
    test::Installation& inst = session.installation();
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    HMODULE library = nullptr;
    CBaseChildFrame* admin = nullptr;
    std::vector<HWND> windows;
    std::vector<std::string> boxes;
    std::optional<std::string> keptTmpDir;
    test::TestAuthority& ca = test::TestAuthority::instance();
    test::CryptoUser officer{inst, "officer"};
    CString dialogIssue, dialogExpiry, dialogName;
    std::string storedHash;
};

TEST_F(Keys, KeysAreGeneratedAndTheirQueryIsFoundPrintedAndSentToTheBankWhichReadsTheKey) {
    KeyWorld();
    GenerateKeys();
    EXPECT_EQ(CString("DEMO"), dialogName);
    Date issue(0L), expiry(0L);
    issue = Date(dialogIssue.GetString(), DATE_DDMMYYYY);
    expiry = Date(dialogExpiry.GetString(), DATE_DDMMYYYY);
    Date today;
    EXPECT_EQ(Date(today.ToLong()).ToLong(), issue.ToLong());
    Date yearOn = issue;
    yearOn.AddMonth(12);
    EXPECT_EQ(yearOn.ToLong(), expiry.ToLong());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(0u, boxes.back().find("Пара ключей сгенерирована успешно !!!")) << Boxes();

    // Both keys on the medium; the query that sends the public one, ready to send.
    const std::string publicKey = ReadAll(inst.dir().native("Medium/DEMO.pub"));
    ASSERT_EQ(332u, publicKey.size());
    EXPECT_EQ(332u, ReadAll(inst.dir().native("Medium/DEMO.sec")).size());
    const test::StoredQuery query = test::lastQuery();
    ASSERT_TRUE(query.exists());
    EXPECT_EQ(28, query.type());
    EXPECT_EQ(17, query.status());
    EXPECT_EQ("DEMO.pub", query.param("KeyName"));
    const std::string transferName = std::to_string(query.id()) + "DEMO.pub";
    const std::string transfer = ReadAll(inst.dir().native(("TXT/" + transferName).c_str()));
    ASSERT_GT(transfer.size(), 12u);
    EXPECT_FALSE(std::filesystem::exists(inst.dir().native("TXT/DEMO.pub")));

    // Found in the journal's grid of its type.
    const std::string tmp = inst.dir().native("tmp");
    std::filesystem::create_directories(tmp);
    if (const char* kept = std::getenv("TMPDIR")) keptTmpDir = kept;
    setenv("TMPDIR", tmp.c_str(), 1);
    inst.writeIni("forms\\forms.ini", "forms", "28", "newkey.txt");
    inst.writeFile("forms/newkey.txt", "НОВЫЙ ОТКРЫТЫЙ КЛЮЧ <KeyName       >\r\n");
    GetGlobalData()->IntervalDay = 20000;
    GetGlobalData()->FineReport = 0;
    HMODULE raventhal = ::LoadLibrary("Raventhal.dll");
    ASSERT_NE(nullptr, raventhal);
    auto run = reinterpret_cast<CFrameWnd* (*)(sQueryType, CWnd*, BOOL, BOOL)>(
        ::GetProcAddress(raventhal, "RunQuery"));
    ASSERT_NE(nullptr, run);
    sQueryType type;
    type.QueryType = 28;
    type.Load(MainConnection);
    CFrameWnd* journal = run(type, main, FALSE, FALSE);
    ASSERT_NE(nullptr, journal);
    windows.push_back(journal->GetSafeHwnd());
    auto* grid = dynamic_cast<CGXGridView*>(journal->GetActiveView());
    ASSERT_NE(nullptr, grid);
    test::Dialog(journal->GetSafeHwnd()).pumpUntil([&] { return grid->GetRowCount() >= 1; });
    ASSERT_EQ(1u, grid->GetRowCount());
    bool listed = false;
    for (ROWCOL c = 1; c <= grid->GetColCount(); ++c) {
        CGXStyle style;
        grid->GetStyleRowCol(1, c, style);
        listed = listed || style.GetValue() == CString(std::to_string(query.id()).c_str());
    }
    EXPECT_TRUE(listed);

    // Printed from the journal into its list file.
    boxes.clear();
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return IDCANCEL;
    });
    grid->SetCurrentCell(1, 1);
    grid->SelectRange(CGXRange().SetRows(1));
    journal->SendMessage(WM_COMMAND, kPrintList, 0);
    ASSERT_FALSE(boxes.empty());
    const std::string& told = boxes.front();
    const std::string marker = "в файле ";
    ASSERT_NE(std::string::npos, told.find(marker)) << Boxes();
    const size_t from = told.find(marker) + marker.size();
    const std::string listFile = told.substr(from, told.find('\n', from) - from);
    const std::string printed = Cp866ToCp1251(ReadAll(orn::path::NativeString(listFile.c_str())));
    EXPECT_NE(std::string::npos, printed.find("НОВЫЙ ОТКРЫТЫЙ КЛЮЧ DEMO.pub")) << Cp1251ToUtf8(printed);
    // The journal's module stays loaded: its loader threads end on their own.
    journal->DestroyWindow();

    // Sent by the mail engine: the transfer file goes to the bank as it stands.
    inst.writeIni("kvmain.ini", "options", "tmp_dir", (tmp + "/").c_str());
    test::LoopbackBank bank{inst.dir().native()};
    test::PointClientAt(bank);
    UseCrypto("TestCrypto.dll", MAIL_FIXTURES_DIR);
    orn::profile::WriteString("TestCrypto\\DEMO", "Bank", "BANKKEY");
    MainConnection->SetLangCmd("UPDATE OrnQueryTypes SET MailCode = 'KEYSEND', ShortText3 = 'KEYANS' "
                               "WHERE QueryType = 28");
    ASSERT_EQ(1, MainConnection->ExecProc());
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    HMODULE mail = ::LoadLibrary("Brennox.dll");
    ASSERT_NE(nullptr, mail);
    auto kaldrin = reinterpret_cast<CWnd* (*)(long, long, CDWordArray*, CWnd*, long*)>(
        ::GetProcAddress(mail, "KaldrinFunc2"));
    ASSERT_NE(nullptr, kaldrin);
    WNDCLASS wc{};
    wc.lpfnWndProc = MailParentProc;
    wc.lpszClassName = "KeysMailParent";
    RegisterClass(&wc);
    HWND parent =
        CreateWindowEx(0, "KeysMailParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CDWordArray ids;
    long arrived = 0;
    const int before = g_sessionEnds;
    CWnd* session = kaldrin(1, 0, &ids, CWnd::FromHandle(parent), &arrived);
    ASSERT_NE(nullptr, session);
    MSG msg;
    while (g_sessionEnds == before && GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    session->DestroyWindow();
    delete session;
    DestroyWindow(parent);
    ::FreeLibrary(mail);
    ASSERT_EQ(1u, bank.ReceivedCount());
    CMailMessage sent;
    ASSERT_TRUE(sent.Parse(bank.Received().front()));
    ASSERT_FALSE(sent.m_Attachments.empty());
    const auto& data = sent.m_Attachments.front().Data;
    const std::string file(data.begin(), data.end());
    EXPECT_EQ(transfer, file);

    // The bank reads the file with its own key: the public key record, signed by the officer.
    ASSERT_GE(file.size(), 8u);
    const uint32_t encryptedLength = Le32(file, 0);
    EXPECT_EQ(332u, Le32(file, 4));
    ASSERT_GE(file.size(), 12u + encryptedLength);
    const std::string encrypted = file.substr(8, encryptedLength);
    const uint32_t signatureLength = Le32(file, 8 + encryptedLength);
    ASSERT_EQ(file.size(), 12u + encryptedLength + signatureLength);
    const std::string plain = test::peer::OpenEnvelope(encrypted, ca.bank());
    EXPECT_EQ(publicKey, plain);
    EXPECT_TRUE(test::peer::VerifyDetached(plain, file.substr(12 + encryptedLength), ca.officer(1).certPem,
                                           ca.certPem()));
    EXPECT_EQ(18, test::StoredQuery(query.id()).status());
}

// A pair the medium does not take is never announced to the bank: the query
// and its transfer file come only once both keys are saved.
TEST_F(Keys, NoQueryGoesToTheBankForKeysTheMediumDidNotTake) {
    KeyWorld();
    const struct {
        const char* variable;
        const char* result;
        const char* message;
    } cases[] = {
        {"ORN_KEYCRYPTO_SAVE_SECRET", "-2003", "Устройство не подключено!"},
        {"ORN_KEYCRYPTO_SAVE_SECRET", "-2015", "Устройство НЕ проинициализировано!"},
        {"ORN_KEYCRYPTO_SAVE_SECRET", "7", "Ошибка сохранения секретного ключа = 7!"},
        {"ORN_KEYCRYPTO_SAVE_PUBLIC", "9", "Ошибка сохранения открытого ключа = 9!"},
    };
    for (const auto& c : cases) {
        setenv(c.variable, c.result, 1);
        boxes.clear();
        bool stayedOpen = false;
        ui.onDialog(kGenKeysDialog, [&](test::Dialog& d) {
            d.click(IDOK);
            stayedOpen = !d.ended();
            d.click(IDCANCEL);
        });
        Choose("Генерация ключей криптозащиты");
        unsetenv(c.variable);
        EXPECT_TRUE(stayedOpen) << c.result;
        ASSERT_FALSE(boxes.empty()) << c.result;
        EXPECT_EQ(0u, boxes.front().find(c.message)) << Boxes();
        EXPECT_EQ(0, test::queryCount()) << c.result;
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(inst.dir().native("TXT")))
            left.push_back(e.path().filename().string());
        EXPECT_TRUE(left.empty()) << c.result << ": " << (left.empty() ? "" : left.front());
    }
}

// The query that announces the key is stored before the keys are saved and
// kept only once both are: when it cannot be stored and the user gives the
// pair up, nothing of it is on the medium, in TXT or in the journal; when he
// keeps the pair, its transfer file stays under its own name.
TEST_F(Keys, KeysAreSavedOnlyWithTheirQueryOrWhenTheUserKeepsThePairUnsent) {
    KeyWorld();
    MainConnection->SetLangCmd("CREATE TRIGGER NoKeyQuery BEFORE INSERT ON OrnQuery WHEN NEW.QueryType = 28 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_EQ(1, MainConnection->ExecProc());
    auto shown = [&](const char* text) {
        for (const auto& b : boxes)
            if (b.find(text) != std::string::npos) return true;
        return false;
    };
    auto medium = [&] {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(inst.dir().native("Medium")))
            if (e.path().filename() != ".keep") files.push_back(e.path().filename().string());
        return files;
    };
    auto txt = [&] {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(inst.dir().native("TXT")))
            files.push_back(e.path().filename().string());
        return files;
    };
    // "Нет": the pair is given up.
    boxes.clear();
    bool stayedOpen = false;
    ui.onDialog(kGenKeysDialog, [&](test::Dialog& d) {
        d.click(IDOK);
        stayedOpen = !d.ended();
        d.click(IDCANCEL);
    });
    Choose("Генерация ключей криптозащиты");
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(medium().empty()) << medium().front();
    EXPECT_TRUE(txt().empty()) << txt().front();
    EXPECT_EQ(0, test::queryCount());
    EXPECT_TRUE(shown("Ошибка добавления запроса 'Новый открытый ключ!'")) << Boxes();

    // "Да": the pair is saved, its transfer file kept under its own name.
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return (m.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    boxes.clear();
    GenerateKeys();
    EXPECT_EQ(2u, medium().size());
    const std::string publicFile = std::string(dialogName.GetString()) + ".pub";
    EXPECT_EQ(std::vector<std::string>{publicFile}, txt());
    EXPECT_EQ(0, test::queryCount());
    EXPECT_TRUE(shown("Пара ключей сгенерирована успешно !!!")) << Boxes();
}

// The key name decides the file names; the officer's certificate signs only
// for its own name, so the user keeps the pair without sending it.
TEST_F(Keys, KeyFilesAreNamedByTheLengthOfTheKeyName) {
    KeyWorld();
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return (m.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    const struct {
        const char* name;
        const char* publicFile;
        const char* secretFile;
    } cases[] = {{"ORGANIZA", "ORGANIZA.pub", "ORGANIZA.sec"}, {"ORGANIZAT", "ORGANIZAT.p", "ORGANIZAT.s"}};
    for (const auto& c : cases) {
        boxes.clear();
        GenerateKeys(c.name);
        for (const char* file : {c.publicFile, c.secretFile})
            EXPECT_EQ(332u, ReadAll(inst.dir().native((std::string("Medium/") + file).c_str())).size())
                << file;
        ASSERT_EQ(2u, boxes.size()) << Boxes();
        EXPECT_EQ(0u, boxes[0].find("Ошибка подписи открытого ключа!")) << Boxes();
        EXPECT_EQ(0u, boxes[1].find("Пара ключей сгенерирована успешно !!!")) << Boxes();
    }
    EXPECT_EQ(0, test::queryCount());
}

// The password change refuses an old password that is not the user's and an
// old PIN the key medium refuses; nothing is changed either way.
TEST_F(Keys, APasswordOrPinChangeWithAWrongOldValueIsRefused) {
    const struct {
        bool medium;
        const char* old;
        const char* fresh;
        const char* refusal;
    } cases[] = {
        {false, "пароль-2026", "Novyj-parol-1", "Внимание, старый пароль не является паролем пользователя."},
        {true, "9999", "5678", "Старый пароль не является PIN-кодом к USB-ключу."},
    };
    for (const auto& c : cases) {
        if (c.medium) {
            const std::string medium = ReadAll(std::string(VANTREEL_FIXTURES_DIR) + "/KeyMedium.so");
            inst.writeFile("Cathmorel.so", medium);
            inst.writeFile("Falmorin.so", medium);
        }
        boxes.clear();
        bool stayedOpen = false, userBoxEnabled = true;
        ui.onDialog(kChangePasswordDialog, [&](test::Dialog& d) {
            userBoxEnabled = d.isEnabled(kUserBox);
            d.type(kOld, c.old);
            d.type(kNew, c.fresh);
            d.type(kConfirm, c.fresh);
            d.click(IDOK);
            stayedOpen = !d.ended();
            d.click(IDCANCEL);
        });
        Choose("Смена пароля");
        EXPECT_TRUE(stayedOpen) << c.old;
        EXPECT_EQ(c.medium, userBoxEnabled) << c.old;
        ASSERT_EQ(1u, boxes.size()) << Boxes();
        EXPECT_EQ(0u, boxes.front().find(c.refusal)) << Boxes();
    }
    EXPECT_EQ(storedHash, StoredHash());
}

// The login's password rule is checked with the dialog's other checks: a new
// password the rule refuses changes no secret (neither the key medium's PIN
// nor the login), the dialog stays open and says the rule; one that keeps it
// then changes both.
TEST_F(Keys, ThePasswordRuleIsCheckedBeforeAnySecretChanges) {
    const struct {
        bool medium;
        const char* old;
        const char* refused;
        const char* accepted;
    } cases[] = {
        {false, kPassword, "Short-7", "Novyj-parol-1"},
        {true, "1234", "5678", "12345678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        if (c.medium) {
            const std::string medium = ReadAll(std::string(VANTREEL_FIXTURES_DIR) + "/KeyMedium.so");
            inst.writeFile("Cathmorel.so", medium);
            inst.writeFile("Falmorin.so", medium);
        }
        boxes.clear();
        const std::string before = StoredHash();
        bool stayedOpen = false, ended = false;
        std::string hashAfterRefusal;
        ui.onDialog(kChangePasswordDialog, [&](test::Dialog& d) {
            d.type(kOld, c.old);
            d.type(kNew, c.refused);
            d.type(kConfirm, c.refused);
            d.click(IDOK);
            stayedOpen = !d.ended();
            hashAfterRefusal = StoredHash();
            // The PIN is still the old one: the change with it goes through.
            d.retype(kNew, c.accepted);
            d.retype(kConfirm, c.accepted);
            d.click(IDOK);
            ended = d.ended();
            if (!ended) d.click(IDCANCEL);
        });
        Choose("Смена пароля");
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(before, hashAfterRefusal);
        EXPECT_TRUE(ended);
        ASSERT_EQ(2u, boxes.size()) << Boxes();
        EXPECT_EQ("Пароль должен содержать от 8 до 25 знаков.", boxes[0]);
        EXPECT_EQ("Пароль пользователя изменен успешно!", boxes[1]);
        EXPECT_TRUE(orn::db::logins::Matches(c.accepted, StoredSalt(), StoredHash()));
    }
}

TEST_F(Keys, TheUsersPasswordChangesWhenTheOldOneIsRight) {
    boxes.clear();
    ui.onDialog(kChangePasswordDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("admin"), d.text(1039));
        // The crypto service offers no class: its password is not changed here.
        EXPECT_FALSE(d.isEnabled(1061));
        EXPECT_EQ(BST_UNCHECKED, d.checked(1061));
        EXPECT_FALSE(d.isEnabled(IDOK));
        d.type(kOld, kPassword);
        d.type(kNew, "Novyj-parol-1");
        d.type(kConfirm, "novyj-parol-1");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(CString(""), d.text(kNew));
        d.type(kNew, "Novyj-parol-1");
        d.type(kConfirm, "Novyj-parol-1");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    Choose("Смена пароля");
    ASSERT_EQ(2u, boxes.size()) << Boxes();
    EXPECT_EQ(0u, boxes[0].find("Введенный пароль подтвержден неверно.")) << Boxes();
    EXPECT_EQ("Пароль пользователя изменен успешно!", boxes[1]);
    EXPECT_NE(storedHash, StoredHash());
    EXPECT_TRUE(orn::db::logins::Matches("Novyj-parol-1", StoredSalt(), StoredHash()));
}

constexpr UINT kPinPrompt = 1478, kKeyCardDialog = 17250, kViewer = 5030;
constexpr int kPinEntry = 1462, kViewerText = 7700;

// The crypto class route: the password or the key medium's PIN first, then the
// class generates the keys and fills the request that goes to the bank.
TEST_F(Keys, TheCryptoClassGeneratesKeysOnlyAfterTheRightPasswordOrPin) {
    UseCrypto("ClassCrypto.dll", VANTREEL_FIXTURES_DIR);
    // Kept loaded by the test, so that what the object was given can be asked.
    HMODULE classCrypto = ::LoadLibrary(inst.path("ClassCrypto.so"));
    ASSERT_NE(nullptr, classCrypto);
    auto password = reinterpret_cast<const char* (*)()>(::GetProcAddress(classCrypto, "ClassCryptoPassword"));
    auto owner = reinterpret_cast<const char* (*)()>(::GetProcAddress(classCrypto, "ClassCryptoOwner"));
    ASSERT_TRUE(password && owner);
    const struct {
        bool medium;
        const char* typed;
        const char* generate;
        const char* message; // the one message, or none
        bool stored;
        bool entryPoint = false; // run by the host's entry point instead of the tree
    } cases[] = {
        {false, "parol-2026", nullptr, "Введен неверный пароль.", false},
        {false, kPassword, "2", nullptr, false, true},
        {false, kPassword, nullptr, "Новый открытый ключ(и) CLASSKEY сгенерирован(ы).", true},
        {true, "4321", nullptr, "Введен неверный PIN-код.", false},
        {true, "1234", nullptr, "Новый открытый ключ(и) CLASSKEY сгенерирован(ы).", true},
    };
    for (const auto& c : cases) {
        if (c.medium)
            inst.writeFile("Cathmorel.so", ReadAll(std::string(VANTREEL_FIXTURES_DIR) + "/KeyMedium.so"));
        if (c.generate) setenv("ORN_CLASSCRYPTO_GENERATE", c.generate, 1);
        boxes.clear();
        const long before = test::queryCount();
        CString caption;
        ui.onDialog(kPinPrompt, [&](test::Dialog& d) {
            caption = d.caption();
            if (c.medium) {
                // Digits only, eight at most.
                d.type(kPinEntry, "12a345678");
                EXPECT_EQ(CString("12345678"), d.text(kPinEntry));
            } else {
                const std::string long26(26, 'x');
                d.type(kPinEntry, long26.c_str());
                EXPECT_EQ(25, d.text(kPinEntry).GetLength());
            }
            d.retype(kPinEntry, c.typed);
            d.click(IDOK);
        });
        if (c.entryPoint) {
            auto exec = reinterpret_cast<int (*)()>(::GetProcAddress(library, "ExecGenKeys"));
            ASSERT_NE(nullptr, exec);
            EXPECT_EQ(0, exec());
        } else {
            Choose("Генерация ключей криптозащиты");
        }
        unsetenv("ORN_CLASSCRYPTO_GENERATE");
        EXPECT_EQ(CString(c.medium ? "Введите PIN" : "Введите пароль пользователя"), caption);
        if (c.message) {
            ASSERT_EQ(1u, boxes.size()) << c.typed << "\n" << Boxes();
            EXPECT_EQ(0u, boxes.front().find(c.message)) << Boxes();
        } else {
            EXPECT_TRUE(boxes.empty()) << Boxes();
        }
        EXPECT_EQ(before + (c.stored ? 1 : 0), test::queryCount()) << c.typed;
        if (!c.stored) continue;
        EXPECT_EQ(std::string(c.typed), password());
        EXPECT_NE(std::string::npos, std::string(owner()).find("1. Директор"));
        const test::StoredQuery q = test::lastQuery();
        EXPECT_EQ(28, q.type());
        EXPECT_EQ(17, q.status());
        EXPECT_EQ("CLASSKEY.pub", q.param("KeyName"));
        EXPECT_EQ("ООО Клиент", q.param("NameFirm"));
    }
    ::FreeLibrary(classCrypto);
}

TEST_F(Keys, TheKeyCardShowsTheKeysNumberDataAndAccount) {
    UseCrypto("ClassCrypto.dll", VANTREEL_FIXTURES_DIR);
    inst.writeIni("forms\\forms.ini", "forms", "OpenKey.txt", "openkey.txt");
    inst.writeFile("forms/openkey.txt",
                   "КАРТОЧКА <KeyNumber          > КЛЮЧ <Key                         >\r\n"
                   "РЕКВИЗИТЫ <UsersReq" +
                       std::string(100, ' ') + ">\r\n");
    // The bank's setting names the account: no account list is read.
    SetBankSetting(2, "BY15AKBB30120000000040000000", MainConnection);
    CString shown;
    ui.onDialog(kKeyCardDialog, [](test::Dialog& d) {
        EXPECT_EQ(CString("DEMO"), d.text(1000));
        d.retype(1000, "ORG1");
        d.click(IDOK);
    });
    ui.onDialog(kViewer, [&](test::Dialog& d) {
        shown = d.text(kViewerText);
        d.close();
    });
    Choose("Печать карточки открытого ключа");
    EXPECT_NE(-1, shown.Find("КАРТОЧКА ORG124030501234")) << Cp1251ToUtf8(shown.GetString());
    EXPECT_NE(-1, shown.Find("FF FF FF FF D6")) << Cp1251ToUtf8(shown.GetString());
    EXPECT_NE(-1, shown.Find("р/с: BY15AKBB30120000000040000000")) << Cp1251ToUtf8(shown.GetString());
    EXPECT_TRUE(boxes.empty()) << Boxes();

    // A key the module does not know: its error, and no card.
    shown.Empty();
    ui.onDialog(kKeyCardDialog, [](test::Dialog& d) {
        d.retype(1000, "NONE");
        d.click(IDOK);
    });
    Choose("Печать карточки открытого ключа");
    EXPECT_TRUE(shown.IsEmpty());
    ASSERT_EQ(1u, boxes.size()) << Boxes();
    EXPECT_EQ("Ключ не найден", boxes.front());
}

// The crypto service keeps the officer's key in a certificate: the card shows
// that certificate's public key itself, byte for byte, and its validity from
// and to, each with its year.
TEST_F(Keys, TheKeyCardOfTheCryptoServiceShowsTheCertificatesOwnKeyAndValidity) {
    inst.installForms();
    officer.trust(ca);
    officer.addKey(ca.officer(1));
    officer.addCertificate(ca.bank().certPem);
    test::WriteCryptoSettings(inst, &ca.officer(1));
    officer.use();
    SetBankSetting(2, "BY15AKBB30120000000040000000", MainConnection);
    // What the certificate holds.
    std::string key;
    Date from(0L), to(0L);
    {
        BIO* bio =
            BIO_new_mem_buf(ca.officer(1).certPem.data(), static_cast<int>(ca.officer(1).certPem.size()));
        X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        ASSERT_NE(nullptr, cert);
        const ASN1_BIT_STRING* bits = X509_get0_pubkey_bitstr(cert);
        for (int i = 0; i < ASN1_STRING_length(bits); ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", ASN1_STRING_get0_data(bits)[i]);
            key += hex;
        }
        std::tm tm{};
        ASSERT_EQ(1, ASN1_TIME_to_tm(X509_get0_notBefore(cert), &tm));
        from = Date(static_cast<unsigned char>(tm.tm_mday), static_cast<unsigned char>(tm.tm_mon + 1),
                    tm.tm_year + 1900L);
        ASSERT_EQ(1, ASN1_TIME_to_tm(X509_get0_notAfter(cert), &tm));
        to = Date(static_cast<unsigned char>(tm.tm_mday), static_cast<unsigned char>(tm.tm_mon + 1),
                  tm.tm_year + 1900L);
        X509_free(cert);
    }
    ASSERT_GE(key.size(), 2u * 65);
    CString shown;
    ui.onDialog(kKeyCardDialog, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(kViewer, [&](test::Dialog& d) {
        shown = d.text(kViewerText);
        d.close();
    });
    Choose("Печать карточки открытого ключа");
    EXPECT_TRUE(boxes.empty()) << Boxes();
    const std::string text = shown.GetString();
    const size_t block = text.find("Открытый ключ:");
    ASSERT_NE(std::string::npos, block) << Cp1251ToUtf8(text);
    std::string printedKey;
    for (size_t i = block + std::strlen("Открытый ключ:"); i < text.size(); ++i)
        if (std::isxdigit(static_cast<unsigned char>(text[i])))
            printedKey += text[i];
        else if (text[i] != ' ' && text[i] != '\r' && text[i] != '\n')
            break;
    EXPECT_EQ(key, printedKey) << Cp1251ToUtf8(text);
    char fromText[Date::StrSize] = {}, toText[Date::StrSize] = {};
    from.ToStr(fromText, sizeof fromText, static_cast<sDateFormat>(25));
    to.ToStr(toText, sizeof toText, static_cast<sDateFormat>(25));
    EXPECT_NE(std::string::npos, text.find(std::string("с ") + fromText)) << Cp1251ToUtf8(text);
    EXPECT_NE(std::string::npos, text.find(std::string("по ") + toText)) << Cp1251ToUtf8(text);
    EXPECT_NE(std::string::npos, text.find(std::to_string(from.GetYear()))) << Cp1251ToUtf8(text);
}

// The card printed through the form the program ships; without its form the
// user is told which entry is missing, and no empty viewer follows.
TEST_F(Keys, TheKeyCardPrintsThroughTheShippedFormAndWithoutOneShowsNoViewer) {
    inst.installForms();
    UseCrypto("ClassCrypto.dll", VANTREEL_FIXTURES_DIR);
    SetBankSetting(2, "BY15AKBB30120000000040000000", MainConnection);
    int viewers = 0;
    CString shown;
    ui.onDialog(kKeyCardDialog, [](test::Dialog& d) {
        d.retype(1000, "ORG1");
        d.click(IDOK);
    });
    ui.onDialog(kViewer, [&](test::Dialog& d) {
        ++viewers;
        shown = d.text(kViewerText);
        d.close();
    });
    Choose("Печать карточки открытого ключа");
    EXPECT_TRUE(boxes.empty()) << Boxes();
    EXPECT_EQ(1, viewers);
    // The long requisites wrap at their words within the line.
    for (const char* part : {"КАРТОЧКА ОТКРЫТОГО КЛЮЧА", "ORG124030501234", "FF FF FF FF D6",
                             "р/с:", "BY15AKBB30120000000040000000", "УНП: 190000020", "Руководитель"})
        EXPECT_NE(-1, shown.Find(part)) << part << "\n" << Cp1251ToUtf8(shown.GetString());

    inst.writeIni("forms\\forms.ini", "forms", "OpenKey.txt", "");
    viewers = 0;
    Choose("Печать карточки открытого ключа");
    EXPECT_EQ(0, viewers);
    ASSERT_EQ(1u, boxes.size()) << Boxes();
    EXPECT_EQ(0u, boxes.front().find("Не нахожу строку OpenKey.txt в ")) << Boxes();
}

// The commands that hand work to the crypto module or an outside tool tell
// what is missing, and the initialisation item is there only when the module offers it.
TEST_F(Keys, TheKeyMediumCommandsTellWhatTheModuleOrToolLacks) {
    UseCrypto("KeyCrypto.dll", VANTREEL_FIXTURES_DIR);
    const struct {
        const char* item;
        const char* message;
    } cases[] = {
        {"Параметры криптозащиты", "Не могу найти функцию 'SetParam'"},
        {"Менеджер сертификатов ГосСУОК", "Данная задача доступна только при работе с сертификатами ГосСУОК"},
        {"Копирование ключей криптозащиты", "Копирование ключей недоступно"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        Choose(c.item);
        ASSERT_EQ(1u, boxes.size()) << c.item << "\n" << Boxes();
        EXPECT_EQ(0u, boxes.front().find(c.message)) << Boxes();
    }
    auto& tree = *static_cast<CTreeCtrl*>(admin->GetActiveView()->GetDlgItem(1007));
    EXPECT_EQ(nullptr, Find(tree, tree.GetRootItem(), "Инициализация устройств хранения ключей"));
}

TEST_F(Keys, TheKeyMediumIsInitialisedOnlyWhenTheUserConfirms) {
    // The crypto service offers the initialisation.
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return (m.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    });
    Choose("Инициализация устройств хранения ключей");
    ASSERT_EQ(1u, boxes.size()) << Boxes();
    EXPECT_EQ(0u, boxes.front().find("При инициализации устройства все данные с него будут удалены!"));
    boxes.clear();
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return (m.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    Choose("Инициализация устройств хранения ключей");
    ASSERT_EQ(2u, boxes.size()) << Boxes();
    EXPECT_EQ("Устройство проинициализировано!", boxes[1]);
}

// With the crypto service the certificate request plug-in of query type 128
// makes the request through the service, and its query waits to be sent.
TEST_F(Keys, TheCryptoServiceHasTheCertificateRequestPluginMakeTheRequest) {
    officer.trust(ca);
    officer.addKey(ca.officer(1));
    officer.addCertificate(ca.bank().certPem);
    test::WriteCryptoSettings(inst, &ca.officer(1));
    officer.use();
    // The service asks the password of the new key.
    ui.onDialog(30501, [](test::Dialog& d) {
        d.type(1004, "novyj-kljuch-1");
        d.type(1005, "novyj-kljuch-1");
        d.click(IDOK);
    });
    Choose("Генерация ключей криптозащиты");
    EXPECT_TRUE(boxes.empty()) << Boxes();
    const test::StoredQuery q = test::lastQuery();
    ASSERT_TRUE(q.exists()) << Boxes();
    EXPECT_EQ(128, q.type());
    EXPECT_EQ(17, q.status());
    EXPECT_EQ("DEMO", q.param("Cert"));
    EXPECT_EQ("DEMO.req", q.param("CertFileName"));
    EXPECT_FALSE(ReadAll(inst.dir().native("TXT/DEMO.req")).empty());
}

// The key holder's PIN is the password of every key on the medium: a wrong
// old PIN changes nothing, the right one re-encrypts them all.
TEST_F(Keys, TheKeyHoldersPinChangeReencryptsTheKeysOnlyWithTheRightOldPin) {
    officer.addKey(ca.officer(1));
    officer.use();
    HMODULE holder = ::LoadLibrary("Falmorin.dll");
    ASSERT_NE(nullptr, holder);
    auto change = reinterpret_cast<long (*)(const char*, const char*)>(::GetProcAddress(holder, "ChangePIN"));
    ASSERT_NE(nullptr, change);
    const std::string old = ca.officer(1).password;
    const struct {
        std::string from, to;
        long result;
    } steps[] = {{"wrong", "87654321", 4}, {old, "87654321", 1}, {old, "11111111", 4}, {"87654321", old, 1}};
    for (const auto& s : steps)
        EXPECT_EQ(s.result, change(s.from.c_str(), s.to.c_str())) << s.from << " -> " << s.to;
    ::FreeLibrary(holder);
}

// With the crypto module "Calvadrin.dll" the password change is its own
// program's, started only when its settings name the "Ebrevond.dll" medium.
TEST_F(Keys, ThePasswordChangeOfCalvadrinStartsItsProgramOnlyForItsMedium) {
    Passport p = *GetPassport();
    std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "Calvadrin.dll");
    ASSERT_EQ(1, UpdatePassport(p));
    *GetPassport() = p;
    // The program as the installation has it: it leaves a mark that it ran.
    const std::string mark = inst.dir().native("pantrevel.ran");
    inst.writeFile("Pantrevel", "#!/bin/sh\necho ran > '" + mark + "'\n");
    std::filesystem::permissions(inst.dir().native("Pantrevel"), std::filesystem::perms::owner_all);
    for (const char* key : {"SaveOpenDll", "SaveSecDll"}) {
        inst.writeIni("Calvadrin.ini", "Calvadrin", "SaveOpenDll", "");
        inst.writeIni("Calvadrin.ini", "Calvadrin", "SaveSecDll", "");
        inst.writeIni("Calvadrin.ini", "Calvadrin", key, "Other.dll");
        Choose("Смена пароля");
        EXPECT_FALSE(std::filesystem::exists(mark)) << key;
        inst.writeIni("Calvadrin.ini", "Calvadrin", key, "Ebrevond.dll");
        Choose("Смена пароля");
        EXPECT_TRUE(test::WaitForText(mark, "ran", 60000)) << key;
        std::filesystem::remove(mark);
    }
    EXPECT_TRUE(boxes.empty()) << Boxes();
}

} // namespace vantreel_keys_test
