// Key generation: a new signature key pair for the organisation on its key
// medium, by the crypto module the passport names, and its public key handed
// to the bank as a query of type 28 (or a certificate request of type 128).
// Three routes, by what the module offers: its crypto class, the certificate
// request plug-in (Vespiran), or its exported functions under the dialog of
// the published key standard.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "admintree.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/textexchange.h"
#include "host/logins.h"
#include "keyservice.h"
#include "keys.h"
#include "keysres.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/namedtrans.h"
#include "platform/win/ini.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/classloader.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "servicedialogs.h"
#include "vantreelres.h"

using CLIENT_SQUERY::sQuery;

namespace {

using PFN_GenKeys = int (*)(sKeyRecord*, sKeyRecord*);
using PFN_SaveKey = int (*)(sKeyRecord*);
using PFN_GenKey = int (*)(const char*);
using PFN_CheckInitHardware = int (*)(const char*);
using PFN_Coding = int (*)(const char*, const void*, int, void*, int*, const char*);
using PFN_Sign = int (*)(const char*, const void*, int, void*, int*, void*);
using PFN_CheckHardware = long (*)();
using PFN_CheckPIN = long (*)(const char*);
using PFN_RunGenCertReq = int (*)(CParamVector*, long);

// The crypto module's outputs: the unsized functions may write up to this
// much (the service's size contracts), so the buffers are never smaller.
constexpr int kCryptoOutSize = 8192;

// A null owner gives the box no parent window; the route functions pass null, since they run
// without a dialog of their own.
void KeyError(HWND owner, const CString& text, const char* caption = "Ошибка") {
    ::MessageBox(owner, text, caption, MB_OK | MB_ICONERROR);
}

// The buffer starts zeroed, so an id with no string gives an empty text. A longer resource is cut
// to 511 characters and the terminator.
CString LoadText(UINT id) {
    char text[512] = {};
    ::LoadString(VantreelInstance(), id, text, sizeof text);
    return text;
}

// A module of the program folder, released when the holder goes.
struct ProgramModule {
    // Null when the load failed; Find and the destructor both allow for that, so a caller may skip
    // the check and test only the pointers it gets.
    HMODULE handle = nullptr;
    explicit ProgramModule(const CString& file) : handle(LoadProgramModule(file)) {}
    ~ProgramModule() {
        if (handle) ::FreeLibrary(handle);
    }
    // Not copyable, because two holders of one handle would each call FreeLibrary on it.
    ProgramModule(const ProgramModule&) = delete;
    ProgramModule& operator=(const ProgramModule&) = delete;
    // Gives null both when the module did not load and when it lacks the export. The cast to F is
    // unchecked, so the pointer type must match the module's real signature. The pointer is good
    // only while this holder lives.
    template <class F> F Find(const char* name) const {
        return handle ? reinterpret_cast<F>(::GetProcAddress(handle, name)) : nullptr;
    }
};

// The parameter definitions of a query type as a form's parameter list.
CParamVector ParamsOfType(long type) {
    // The list carries names, ids and types but no values; FillCertRequest or RunGenCertReq
    // receives it afterwards.
    sQueryType t;
    t.QueryType = type;
    t.Load(MainConnection);
    t.LoadParams(0, MainConnection, 1);
    CParamVector list;
    for (const auto& p : t.Params)
        list.emplace_back(p.NameParam, p.IdParam, p.Type);
    return list;
}

// Typed secrets live no longer than the command.
struct TypedSecret {
    // Larger than the 26 bytes that RunPinPasswordPrompt requires of its buffer.
    char text[32] = {};
    ~TypedSecret() {
        // Writing through a volatile pointer keeps the compiler from dropping the wipe as a store
        // to memory that is about to die. Being in the destructor, it runs on every return path of
        // the command.
        volatile char* p = text;
        for (size_t i = 0; i < sizeof text; ++i)
            p[i] = 0;
    }
};

// The crypto class's last error text, when there is one, as an error.
void ShowClassError(CICryptoKeys* object) {
    const char* text = object->GetCryptoErrorText();
    if (text && *text) ::MessageBox(nullptr, text, "Сообщение", MB_OK | MB_ICONERROR);
}

// ---------------------------------------------------------------- class route

void ClassRoute(CICryptoKeys* object, const CString& keyName, long owner) {
    // Held to the end of the function, because checkPin is called after the prompt and its code
    // must still be loaded then.
    ProgramModule cathmorel("Cathmorel.dll");
    auto checkHardware = cathmorel.Find<PFN_CheckHardware>("CheckHardware");
    auto checkPin = cathmorel.Find<PFN_CheckPIN>("CheckPIN");
    // The medium counts as present only when both exports exist and CheckHardware returns
    // non-zero. With 1 the prompt asks for the PIN and CheckPIN judges it; with 0 it asks for a
    // password, which is checked against the user's login.
    const int medium = checkHardware && checkPin && checkHardware() != 0 ? 1 : 0;

    TypedSecret typed;
    if (RunPinPasswordPrompt(medium, typed.text) != IDOK) return;
    if (medium) {
        if (checkPin(typed.text) != 0) {
            KeyError(nullptr, LoadText(IDS_KEY_WRONG_PIN));
            return;
        }
    } else if (!IsMainPassword(typed.text)) {
        KeyError(nullptr, LoadText(IDS_KEY_WRONG_PASSWORD));
        return;
    }
    // Reached only when the PIN or password has been accepted, and done before GenerateKeys so
    // that the object already holds it. The same typed text serves in both cases.
    object->SetKeyPassword("", typed.text);

    Passport* passport = GetPassport();
    CTextExchange ownerText;
    ownerText.AddField("BankOwner", owner);
    ownerText.AddField("NameFirm", passport->NameFirma);
    ownerText.AddField("AppFace1", "1. Директор");
    ownerText.AddField("Face1", passport->FirstFace);

    CString names;
    char* buffer = nullptr;
    void* error = nullptr;
    const int rc = object->GenerateKeys(keyName, ownerText, &names, &buffer, &error);
    // Freed before the result is looked at, so that none of the returns below can leak it. It is
    // still null if the module set nothing, and free accepts that.
    std::free(buffer);
    if (rc == 2) return;
    // A result of 1 with an error set is still treated as a failure: the class's own text is shown
    // and no query is made.
    if (rc == 1) {
        if (error) {
            ShowClassError(object);
            return;
        }
        CString text;
        text.Format("Новый открытый ключ(и) %s сгенерирован(ы).", names.GetString());
        ::MessageBox(nullptr, text, "Сообщение", MB_OK | MB_ICONINFORMATION);
    }

    // From here the pair already exists. The definitions of type 28 are loaded as an empty form,
    // the object fills in the values for the generated names, and the filled list becomes the
    // query's parameters.
    CParamVector list = ParamsOfType(28);
    // Cleared so that a pointer left by GenerateKeys is not taken for an error of FillCertRequest.
    error = nullptr;
    const int filled = object->FillCertRequest(0, &list, 0, 0, 0, names, 0, &error);
    if (filled != 1) return;
    if (error) {
        ShowClassError(object);
        return;
    }
    sQuery query;
    query.QueryType = 28;
    query.Officer = GetGlobalData()->CurrOfficer;
    query.Err.Status = 17;
    query.SetParams(list);
    // Insert reports success as 1; any other value is passed to ShowError as its code. The keys
    // stay generated even when the query is not stored.
    if (const long stored = query.Insert(MainConnection, 1); stored != 1) ShowError(stored);
}

// ---------------------------------------------------------------- certificate request route

void CertRequestRoute() {
    CParamVector list = ParamsOfType(128);
    // Loaded separately because ParamsOfType hands back only the parameter list, while the
    // plug-in's file name is in the type's own record.
    sQueryType type;
    type.QueryType = 128;
    type.Load(MainConnection);
    CString path;
    path.Format("%s\\RES\\%s", orn::path::ProgramFolder().GetString(), type.Module);
    // The type's record names a module of the "RES" folder, never one elsewhere.
    HMODULE plugin = IsPlainModuleName(type.Module) ? ::LoadLibrary(path) : nullptr;
    if (!plugin) {
        CString text;
        text.Format("Не могу загрузить динамическую библиотеку %s", path.GetString());
        KeyError(nullptr, text);
        return;
    }
    // A plug-in without this export gives 0, which skips the notice below and goes straight to
    // unloading it.
    auto run = reinterpret_cast<PFN_RunGenCertReq>(::GetProcAddress(plugin, "RunGenCertReq"));
    const int rc = run ? run(&list, 0) : 0;
    // Only a result of 1 at bank 7 leads to the notice. The two names come from the analytic
    // records of type 810 with codes 3 and 5; a record that is not found leaves its part empty.
    if (rc == 1 && GetBankNo() == 7) {
        CString parts[2];
        const long codes[2] = {3, 5};
        for (int i = 0; i < 2; ++i) {
            sChoiceAnalytic code;
            code.AnalyticType = 810;
            code.AnalyticCode = codes[i];
            bool found = false;
            code.Select(0, MainConnection, &found);
            if (found) parts[i] = code.AnalyticName;
        }
        // These two flags keep the punctuation right. With names A and B the sentence ends in " A,
        // B."; with B alone in " B."; with neither, the full stop follows the preceding word
        // directly.
        const bool both = !parts[0].IsEmpty() && !parts[1].IsEmpty();
        const bool any = !parts[0].IsEmpty() || !parts[1].IsEmpty();
        CString text;
        text.Format(
            "Внимание! Вам необходимо два экземпляра подписанной и заверенной карточки открытого ключа "
            "предоставить в ЦБУ%s%s%s%s.",
            any ? " " : "", parts[0].GetString(), both ? ", " : "", parts[1].GetString());
        ::MessageBox(nullptr, text, "Внимание", MB_OK | MB_ICONWARNING);
    }
    ::FreeLibrary(plugin);
}

// ---------------------------------------------------------------- function route

// The public key's transfer file, made before the keys are saved and named
// after its query once that is stored.
class KeyTransfer {
public:
    // The calls run in the order Prepare, Store, saving of both keys, Commit. Leaving before
    // Commit deletes the file, unless the user chose to keep it, and abandons the open
    // transaction. The module handle is borrowed and must outlive the object.
    KeyTransfer(HMODULE module, HWND owner) : m_module(module), m_owner(owner) {}
    ~KeyTransfer() {
        // A file that no query sends is not left for the mail to find.
        if (!m_path.IsEmpty() && !m_kept) ::DeleteFile(m_path);
    }

    // Encrypts and signs the public key record into its file. 1: go on with the
    // new pair (the file may be missing when the user chose so); else abandon it.
    int Prepare(const sKeyRecord& publicKey) {
        // Both exports are looked up before any work starts, so a module that lacks one is
        // reported without a file having been made.
        auto coding = reinterpret_cast<PFN_Coding>(::GetProcAddress(m_module, "Coding"));
        if (!coding) return Missing("Coding");
        auto sign = reinterpret_cast<PFN_Sign>(::GetProcAddress(m_module, "Sign"));
        if (!sign) return Missing("Sign");
        m_fileName = publicKey.FileName;
        // Takes off a four-character extension: "ABCD.pub" becomes "ABCD", the name given to
        // Coding and Sign. The max keeps the length from going negative when the file name is
        // shorter than four characters.
        const CString name = m_fileName.Left(std::max(0, m_fileName.GetLength() - 4));
        const char* tail = "Новый открытый ключ НЕ уйдет в банк!\nИспользовать новую пару ключей в работе?";

        // Coding gets a copy, so whatever it does to its input, Sign below still works on the
        // record as the caller passed it.
        sKeyRecord copy = publicKey;
        std::vector<unsigned char> encrypted(kCryptoOutSize), signature(kCryptoOutSize);
        // The lengths go in as the buffers' capacity and come back as the bytes used. They are
        // checked against that capacity before the buffers are read, since a negative or too large
        // value would make the appends below run outside them.
        int encryptedLength = kCryptoOutSize, signatureLength = kCryptoOutSize;
        char none[1] = {0};
        int rc = coding(none, &copy, sizeof copy, encrypted.data(), &encryptedLength, name);
        if (rc != 0 || encryptedLength < 0 || encryptedLength > kCryptoOutSize)
            return Ask(CString("Ошибка шифрования! ") + tail, 1, rc ? rc : -1);
        rc = sign(name, &publicKey, sizeof publicKey, signature.data(), &signatureLength, nullptr);
        if (rc != 0 || signatureLength < 0 || signatureLength > kCryptoOutSize)
            return Ask(CString("Ошибка подписи открытого ключа! ") + tail, 1, rc ? rc : -1);

        const CString path = orn::path::ProgramFolder() + "\\TXT\\" + m_fileName;
        const std::string native = orn::path::NativeString(path);
        // Created anew, never through a link planted in its place.
        ::unlink(native.c_str());
        // Mode 0600 leaves the file readable and writable by its owner alone, and O_EXCL makes the
        // open fail if the name has reappeared since the unlink.
        int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return Ask("Ошибка создания файла " + path + "!\n" + tail, 1, -2);
        // Set only once the file has been created here. The destructor deletes whatever this
        // names, and Store takes an empty value to mean that there is nothing to send.
        m_path = path;
        // The layout is the encrypted length, the plain record size, the encrypted bytes, the
        // signature length and the signature. With 400 encrypted bytes and a 64-byte signature it
        // starts 90 01 00 00, 4C 01 00 00 (332), has 40 00 00 00 before the signature, and totals
        // 12 + 400 + 64 = 476 bytes.
        std::string bytes = Le32(encryptedLength) + Le32(sizeof(sKeyRecord));
        bytes.append(reinterpret_cast<const char*>(encrypted.data()), static_cast<size_t>(encryptedLength));
        bytes += Le32(signatureLength);
        bytes.append(reinterpret_cast<const char*>(signature.data()), static_cast<size_t>(signatureLength));
        // Everything goes out in one call, and a short write counts as a failure just as an error
        // does.
        bool whole = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        // The close stands first in the expression so that it runs even after a failed write; the
        // other way round the && would skip it and leak the descriptor. A failure reported only at
        // close also marks the file as incomplete.
        whole = ::close(fd) == 0 && whole;
        if (!whole) {
            ::DeleteFile(m_path);
            // Emptied so that, if the user goes on with the pair, Store makes no query for the
            // deleted file.
            m_path.Empty();
            return Ask("Ошибка записи в файл " + path + "!\n" + tail, 1, -2);
        }
        return 1;
    }

    // Stores the query of type 28 that sends the file, in a transaction that
    // stays open until Commit: the bank hears of the key only once both keys
    // are on the medium, and keys the bank cannot hear of are not saved
    // unless the user chooses to. 1: go on with the new pair; else the user
    // abandons it (nothing is saved yet).
    int Store() {
        // An empty path means that the user chose to go on without a transfer file. With no
        // transaction begun, Commit then does nothing.
        if (m_path.IsEmpty() || !MainConnection) return 1;
        m_transaction = std::make_unique<CNamedTransaction>(*MainConnection, "NewPublicKey");
        m_query.QueryType = 28;
        m_query.Officer = GetGlobalData()->CurrOfficer;
        m_query.Err.Status = 17;
        m_query.AddParam(sInputParam(0, 0, "KeyName", m_fileName));
        // When the transaction did not open, nothing is inserted and the begin's own result serves
        // as the error code.
        const long rc =
            m_transaction->IsOpen() ? m_query.Insert(MainConnection, 1) : m_transaction->BeginResult();
        if (rc == 1) return 1;
        // Ended before the messages below, so that no transaction stays open on the connection
        // while the user is reading them.
        m_transaction.reset();
        ShowError(rc);
        // Kept, under its own name, when the user goes on with the pair.
        const int answer = Ask("Ошибка добавления запроса 'Новый открытый ключ!'\nНовый открытый ключ НЕ уйдет в "
                               "банк!\nИспользовать новую пару ключей в работе?",
                               1, rc);
        // On a refusal this stays false, and the destructor then deletes the file.
        m_kept = answer == 1;
        return answer;
    }

    // Both keys are on the medium: the query goes to the bank and the file is
    // named after it. When the query cannot be kept now the file stays under
    // its own name and the user is told that the key is saved but not sent.
    void Commit() {
        // Null when Store had nothing to store or failed and the user went on; there is then no
        // query to commit and no ID to rename the file by.
        if (!m_transaction) return;
        // Set before the commit, because the file has to survive either outcome: renamed when the
        // commit succeeds, under its own name when it fails.
        m_kept = true;
        const long rc = m_transaction->Commit();
        m_transaction.reset();
        if (rc != 1) {
            ShowError(rc);
            ::MessageBox(m_owner,
                         "Новый открытый ключ сохранен, но еще НЕ отправлен в банк!\nФайл ключа оставлен: " +
                             m_path,
                         "Ошибка", MB_OK | MB_ICONWARNING);
            return;
        }
        // For example, query 1234 and file "ABC.pub" give "1234ABC.pub" in the TXT folder, which
        // ties the file to its query.
        CString renamed;
        renamed.Format("%s\\TXT\\%ld%s", orn::path::ProgramFolder().GetString(), m_query.ID,
                       m_fileName.GetString());
        ::MoveFile(m_path, renamed);
    }

private:
    // Builds the bytes by shifting, lowest first, so the file's numbers do not depend on the byte
    // order of the machine.
    static std::string Le32(uint32_t v) {
        std::string out;
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    }
    int Missing(const char* function) {
        CString text;
        text.Format("Не найдена функция %s", function);
        KeyError(m_owner, text);
        return -1;
    }
    // Anything but Yes, including a box that could not be shown, gives the value passed as no.
    int Ask(const CString& question, int yes, int no) {
        return ::MessageBox(m_owner, question, "Ошибка", MB_YESNO | MB_ICONQUESTION) == IDYES ? yes : no;
    }

    HMODULE m_module;
    HWND m_owner;
    CString m_fileName;
    CString m_path;
    bool m_kept = false;
    sQuery m_query;
    // Open from the query's store until the keys are saved; rolled back when they are not.
    std::unique_ptr<CNamedTransaction> m_transaction;
};

// Asks for the issue date and key name, then does the whole generation in OnOK. A failure there
// shows a message and leaves the dialog open for another try; EndDialog with IDOK is reached only
// after both keys are saved.
class CGenKeysDialog : public CDialog {
public:
    CGenKeysDialog(HMODULE module, const CString& keyName)
        : CDialog(IDD_GEN_KEYS, nullptr), m_module(module), m_keyName(keyName) {
        // Either pointer may be null here; OnOK tests both before it calls them.
        m_genKeys = reinterpret_cast<PFN_GenKeys>(::GetProcAddress(module, "GenKeys"));
        m_saveKey = reinterpret_cast<PFN_SaveKey>(::GetProcAddress(module, "SaveKey"));
        // The bank is found by the last three digits of the passport's MFO, so 123456789 is looked
        // up as 789. Bank 1 gives keys a term of 36 months, the others 12.
        const int bank = GetBankNoByCode(GetPassport()->MFO % 1000);
        m_months = bank == 1 ? 36 : 12;
    }

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        Date today;
        Date issue(today.ToLong());
        ShowDateField(*this, IDC_GK_ISSUE, issue);
        ShowExpiry(issue);
        // Ten characters still fit the record's 14-byte FileName once the extension is added: 8 +
        // ".pub" and 10 + ".p" both make 12, plus the terminator.
        SendDlgItemMessage(IDC_GK_NAME, EM_LIMITTEXT, 10, 0);
        SetDlgItemText(IDC_GK_NAME, m_keyName);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Leaving the date field recomputes the expiry shown. A date that cannot be read leaves
        // the old expiry standing without a message; the complaint comes only from OnOK.
        if (LOWORD(wParam) == IDC_GK_ISSUE && HIWORD(wParam) == EN_KILLFOCUS) {
            Date issue(0L);
            if (ReadIssue(issue)) ShowExpiry(issue);
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override {
        CWaitCursor wait;
        Date issue(0L);
        if (!ReadIssue(issue)) {
            ::MessageBox(GetSafeHwnd(), "Неверная дата.", "Ошибка", MB_OK | MB_ICONERROR);
            GetDlgItem(IDC_GK_ISSUE)->SetFocus();
            return;
        }
        Date expiry = issue;
        expiry.AddMonth(m_months);
        // Shown again because Enter can press OK while the focus is still in the date field,
        // before the kill-focus handler has refreshed the expiry.
        ShowExpiry(issue);
        CString name;
        GetDlgItemText(IDC_GK_NAME, name);
        name.Trim();
        if (name.IsEmpty()) {
            ::MessageBox(GetSafeHwnd(), "Не указано имя ключа.", "Ошибка", MB_OK | MB_ICONERROR);
            GetDlgItem(IDC_GK_NAME)->SetFocus();
            return;
        }
        sKeyRecord publicKey, secretKey;
        // Both records get the same dates, so the two halves of the pair expire together; only
        // their file names differ.
        for (sKeyRecord* r : {&publicKey, &secretKey}) {
            r->IssueDate = issue;
            r->ExpireDate = expiry;
        }
        std::snprintf(publicKey.FileName, sizeof publicKey.FileName, "%s",
                      KeyFileName(name, false).GetString());
        std::snprintf(secretKey.FileName, sizeof secretKey.FileName, "%s",
                      KeyFileName(name, true).GetString());

        if (!m_genKeys || !m_saveKey) {
            Fail("Не найдена функция %s", !m_genKeys ? "GenKeys" : "SaveKey");
            return;
        }
        int rc = m_genKeys(&publicKey, &secretKey);
        if (rc != 1) {
            Fail("Ошибка генерации ключей = %ld!", rc);
            return;
        }
        // The transfer file and its query come first, so that the user may
        // still give up the pair; the query is committed only once both keys
        // are on the medium.
        KeyTransfer transfer(m_module, GetSafeHwnd());
        // Store runs only when Prepare returned 1. At this point neither key has been saved, so
        // giving up here leaves the medium as it was.
        if (transfer.Prepare(publicKey) != 1 || transfer.Store() != 1) {
            Fail("Новый открытый ключ НЕ отправлен в банк !\nПопробуйте еще раз !");
            return;
        }
        // The secret key is saved first, and the public one only after that succeeded. Each return
        // on a failed save destroys the transfer object, so the uncommitted query and its file go
        // too.
        rc = m_saveKey(&secretKey);
        if (rc == -2015) {
            Fail("Устройство НЕ проинициализировано!\nОбратитесь в банк к специалистам!");
            return;
        }
        if (rc == -2003) {
            Fail("Устройство не подключено!");
            return;
        }
        if (rc != 1) {
            Fail("Ошибка сохранения секретного ключа = %ld!", rc);
            return;
        }
        rc = m_saveKey(&publicKey);
        if (rc != 1) {
            Fail("Ошибка сохранения открытого ключа = %ld!", rc);
            return;
        }
        // Must come after both saves: until this call the query can still be rolled back,
        // afterwards the key is on its way to the bank.
        transfer.Commit();
        ::MessageBox(GetSafeHwnd(),
                     "Пара ключей сгенерирована успешно !!!\n\nСвяжитесь с банком по модему для отправки "
                     "ключа!\nНе забудьте распечатать карточку ключа в 2-х экземплярах,\nподписать ее, "
                     "поставить печать и передать в банк!",
                     "Сообщение", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDOK);
    }

private:
    bool ReadIssue(Date& issue) {
        CString text;
        GetDlgItemText(IDC_GK_ISSUE, text);
        text.Trim();
        if (text.IsEmpty()) return false;
        // The Date constructor throws on text it cannot parse, which is turned into false here.
        // The caller's date is assigned only on success.
        try {
            issue = Date(static_cast<const char*>(text), DATE_DDMMYYYY);
            return true;
        } catch (...) {
            return false;
        }
    }
    void ShowExpiry(const Date& issue) {
        Date expiry = issue;
        expiry.AddMonth(m_months);
        ShowDateField(*this, IDC_GK_EXPIRE, expiry);
    }
    // Takes calls with no argument or a string argument. An int argument selects the overload
    // below instead, since a fixed parameter is preferred to an ellipsis.
    void Fail(const char* format, ...) {
        char text[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    // Widens the code to long to match the %ld of the callers' formats; passed through the
    // variadic form, an int would not have the size that %ld reads.
    void Fail(const char* format, int code) {
        CString text;
        text.Format(format, static_cast<long>(code));
        ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
    }

    // Borrowed from the module holder in RunGenKeys, which keeps the library loaded until the
    // modal dialog has ended; the two function pointers below depend on that too.
    HMODULE m_module;
    CString m_keyName;
    PFN_GenKeys m_genKeys = nullptr;
    PFN_SaveKey m_saveKey = nullptr;
    long m_months = 12;
};

void FunctionRoute(HMODULE module, const CString& keyName) {
    const CString file = CryptoModuleFile();
    // Required even of a module that has GenKeys and goes on to the dialog; without it the route
    // ends here.
    auto genKey = reinterpret_cast<PFN_GenKey>(::GetProcAddress(module, "GenKey"));
    if (!genKey) {
        CString text;
        text.Format("Не найдена функция GenKey в %s", file.GetString());
        KeyError(nullptr, text, "Ошибка!");
        return;
    }
    // A module without GenKeys does the whole job inside GenKey: no dialog is opened, and this
    // code makes no transfer file or query.
    if (!::GetProcAddress(module, "GenKeys")) {
        genKey(keyName);
        return;
    }
    // An optional export: a module without it goes straight to the dialog. When present, it is
    // given the secret key's file name, and anything but 1 stops the command before the dialog
    // opens.
    if (auto check = reinterpret_cast<PFN_CheckInitHardware>(::GetProcAddress(module, "CheckInitHardware"))) {
        const int rc = check(KeyFileName(keyName, true));
        if (rc != 1) {
            CString text;
            if (rc == -2015 || rc == -2013)
                text = "Устройство НЕ отвечает требованиям системы!\nОбратитесь в банк к специалистам!";
            else if (rc == -2003)
                text = "Устройство не подключено!";
            else if (rc == -2001)
                text = "Пароль не верен!";
            else
                text.Format("Ошибка проверки устройства = %ld", static_cast<long>(rc));
            KeyError(nullptr, text);
            return;
        }
    }
    CGenKeysDialog dialog(module, keyName);
    dialog.DoModal();
}

} // namespace

// ---------------------------------------------------------------- shared by the key commands

bool IsMainPassword(const char* typed) {
    // Filled by the check but not used here; only the result matters. Without a connection the
    // answer is false.
    long officer = 0;
    return MainConnection &&
           logins::Check(*MainConnection, MarvoSql::GetMainUserName(), typed, officer) == logins::Result::Ok;
}

CString KeyFileName(const CString& keyName, bool secret) {
    if (keyName.GetLength() > 8) return keyName + (secret ? ".s" : ".p");
    return keyName + (secret ? ".sec" : ".pub");
}

CString CryptoModuleFile() {
    CString file = GetPassport() ? CString(GetPassport()->CryptDLL) : CString();
    file.Trim();
    // ReverseFind gives -1 when there is no separator, so slash + 1 is then 0 and the whole name
    // is kept. "C:\MODS\Abc.dll" gives "Abc.dll"; a missing passport gives an empty name.
    const int slash = std::max(file.ReverseFind('\\'), file.ReverseFind('/'));
    return file.Mid(slash + 1);
}

CString CryptoClassName() {
    CString bare = CryptoModuleFile();
    // "Vespiran.dll" gives "CVespiran". A name without a dot is used whole, and an empty one gives
    // just "C".
    if (bare.Find('.') >= 0) bare = bare.Left(bare.Find('.'));
    return "C" + bare;
}

HMODULE LoadProgramModule(const CString& file) {
    CString bare = file;
    const int slash = std::max(bare.ReverseFind('\\'), bare.ReverseFind('/'));
    bare = bare.Mid(slash + 1);
    // An empty name, "." and ".." name no file, so they are refused before a path is built from
    // them. A given folder has no effect: "..\x.dll" is loaded as "x.dll" from the program folder.
    if (bare.IsEmpty() || bare == "." || bare == "..") return nullptr;
    return ::LoadLibrary(orn::path::ProgramFolder() + "\\" + bare);
}

CString OfficerKeyName() {
    CString key;
    if (MainConnection) {
        long officer = GetGlobalData()->CurrOfficer, id = 0, kind = 0;
        char name[256] = {}, login[256] = {}, keyName[256] = {};
        MainConnection->SetProcCmd("OfficersSelect");
        MainConnection->SetParam("@Officer", &officer);
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                // The order of the binds is the order of the columns, so the first four are bound
                // just to reach the key name in the fifth. The limit of 255 leaves the last zeroed
                // byte of each buffer as terminator.
                MainConnection->Bind(&id), MainConnection->Bind(name, 255), MainConnection->Bind(&kind),
                    MainConnection->Bind(login, 255), MainConnection->Bind(keyName, 255);
                // Reads to the last row, so the result is used up; if there were several rows, the
                // last one's key name would win.
                while (MainConnection->Fetch())
                    key = keyName;
            }
    }
    key.Trim();
    // Covers no connection, a failed send, no row and a blank key name alike.
    if (key.IsEmpty()) key = CString(GetPassport()->ID).Trim();
    return key;
}

void RunGenKeys() {
    CModuleResourceManage resources(VantreelInstance());
    const CString file = CryptoModuleFile();
    if (file.CompareNoCase("Mirvoskan.dll") == 0) {
        KeyError(nullptr, "Данная задача не доступна при работе с сертификатами ГосСУОК");
        return;
    }
    const long owner = static_cast<long>(
        GetPrivateProfileInt("Owner", "Bank", 1, orn::path::InProgramFolder("OrnClient.ini")));
    // Officer 1, or an owner setting of 2 in the ini file, uses the organisation's ID from the
    // passport; everyone else uses the officer's own key name. The setting counts as 1 when it is
    // absent.
    const CString keyName = GetGlobalData()->CurrOfficer == 1 || owner == 2
                                ? CString(GetPassport()->ID).Trim()
                                : OfficerKeyName();

    {
        // The object is used only inside this block, while its loader is alive. If the class
        // cannot be had, the loader is gone before the same file is loaded again below as a plain
        // library.
        CClassLoader loader;
        if (loader.LoadClass(CryptoClassName(), file) && loader.GetObject()) {
            // The cast relies on the module's class having its virtual methods in exactly the
            // order that CICryptoKeys declares; reordering that interface would make these calls
            // land on other methods.
            ClassRoute(reinterpret_cast<CICryptoKeys*>(loader.GetObject()), keyName, owner);
            return;
        }
    }
    // Keeps the library loaded until the function returns, which covers every call made through
    // its exports in the routes below.
    ProgramModule module(file);
    if (!module.handle) {
        CString text;
        text.Format("Не могу загрузить динамическую библиотеку %s", file.GetString());
        KeyError(nullptr, text);
        return;
    }
    if (file == "Vespiran.dll")
        CertRequestRoute();
    else
        FunctionRoute(module.handle, keyName);
}

// Standard exceptions stop here, so they do not pass through the C entry point into the caller.
// The return value is 0 whether or not keys were made, so it tells the caller nothing about the
// outcome.
extern "C" __attribute__((visibility("default"))) int ExecGenKeys() {
    try {
        RunGenKeys();
    } catch (const std::exception&) {
    }
    return 0;
}
