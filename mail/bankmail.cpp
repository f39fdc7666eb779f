// Mail the bank sends besides answers: program updates, text messages, files
// and a new bank key. Everything named by the bank is saved under its last
// name part only, and what claims to be the bank's is checked against the
// bank's key before it is used.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "mailfiles.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "container.h"
#include "filemanager.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "querywnd.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/file.h"
#include "platform/win/ini.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/thread.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"

namespace fs = std::filesystem;

namespace {

using orn::mailfiles::Native;

using orn::mailfiles::ReadWhole;

// What the bank sent is the user's alone, and a link planted where it goes is never followed.
bool WriteWhole(const CString& path, const void* data, size_t size) {
    return brennox::WriteNewFile(Native(path), data, size);
}

CString WithSlash(CString folder) {
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\' && folder[folder.GetLength() - 1] != '/')
        folder += "\\";
    return folder;
}

CString UpgradeDir() {
    CString def = orn::path::ProgramFolder() + "\\Upgrades";
    char buf[1024] = {};
    GetPrivateProfileString("UpgradeDir", "UpgradeDir", def, buf, sizeof buf,
                            orn::path::InProgramFolder("OrnClient.ini"));
    return WithSlash(buf);
}

// The crypto section: the passport's crypto module without its extension, "\" and the passport's ID.
CString CryptoSection() {
    Passport* p = GetPassport();
    CString module = p->CryptDLL;
    if (module.GetLength() > 4) module = module.Left(module.GetLength() - 4);
    return module + "\\" + p->ID;
}

// Where received updates wait until their signature is checked and their
// archive unpacked: a folder of this user's alone beside the upgrade folder.
// Only what passed is moved into the upgrade folder itself. False when the
// folder cannot be made or is not ours alone.
bool UpgradeStage(const CString& upgradeDir, CString& stage) {
    CString base = upgradeDir.Left(upgradeDir.GetLength() - 1);
    stage = base + ".incoming\\";
    const std::string native = Native(base + ".incoming");
    if (::mkdir(native.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Moves what the archive unpacked into the upgrade folder, replacing what is
// there; the first item that cannot be placed is named in failed.
bool MoveUnpacked(const fs::path& from, const fs::path& to, CString& failed) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(from, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path target = to / fs::relative(it->path(), from, ec);
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
        } else {
            fs::rename(it->path(), target, ec);
            if (ec) {
                ec.clear();
                fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
            }
        }
        if (ec) {
            failed = orn::path::FromNative(target.string());
            return false;
        }
    }
    return !ec;
}

constexpr size_t kBankKeySize = 332;
constexpr size_t kMaxSignature = 4096;

} // namespace

// The bank's key as the crypto section names it, against the signer's key
// identifier that the signature check gave: the whole identity, never a part.
bool CQueryWnd::IsBankKey(const char* signerKey) {
    CString bank = orn::profile::GetString(CryptoSection(), "Bank", "");
    CString signer = signerKey;
    bank.Trim(), signer.Trim();
    return !bank.IsEmpty() && signer.CompareNoCase(bank) == 0;
}

// ---------------------------------------------------------------- updates

long CQueryWnd::CheckUpdatePart(const CString& path, long& part, long& parts, CString& packageName) {
    std::ifstream in(Native(path), std::ios::binary);
    if (!in) {
        ::MessageBox(nullptr, "Ошибка открытия файла (части обновления) " + path, "Ошибка",
                     MB_OK | MB_ICONERROR);
        return -1;
    }
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    auto trim = [](std::string s) {
        while (!s.empty() && (s.back() == '\r' || s.back() == ' '))
            s.pop_back();
        size_t b = s.find_first_not_of(' ');
        return b == std::string::npos ? std::string() : s.substr(b);
    };
    first = trim(first.substr(0, 255));
    second = trim(second.substr(0, 255));
    CString name = path;
    auto fail = [&](const char* text) {
        ::MessageBox(nullptr, CString(text) + name, "Ошибка", MB_OK | MB_ICONERROR);
        return -1L;
    };
    if (first.rfind("OrnUP_PART_", 0) != 0)
        return fail("Неверный формат в полученной части обновления:\n    ");
    part = std::atol(first.c_str() + 11);
    if (part <= 0)
        return fail(
            "Неверный формат заголовка обновления -\nномер части должен быть больше нуля!\nИмя файла:\n    ");
    size_t of = first.find("_OF_");
    if (of == std::string::npos)
        return fail("Неверный формат в полученной части обновления - отсутствует количество частей "
                    "обновления!\nИмя файла:\n    ");
    parts = std::atol(first.c_str() + of + 4);
    if (parts <= 0)
        return fail("Неверный формат заголовка обновления -\nколичество частей должно быть больше нуля!\nИмя "
                    "файла:\n    ");
    if (parts < part)
        return fail("Неверный формат заголовка обновления -\nномер части больше, чем количество частей!\nИмя "
                    "файла:\n    ");
    if (second.empty())
        return fail("Неверный формат в полученной части обновления - не указано имя исходного файла!\nИмя "
                    "файла:\n    ");
    packageName = orn::mail::SafeFileName(CString(second));
    if (packageName.IsEmpty()) return fail("Неверное имя исходного файла обновления:\n    ");
    return part == parts ? 1000 : 0;
}

long CQueryWnd::JoinUpdateParts(const CString& lastPart, const CString& packageName, CString& packagePath) {
    long count = std::atol(lastPart.Right(2)) + 1;
    CString base = lastPart.Left(lastPart.GetLength() - 2);
    // The package is joined beside its parts, in the private folder they wait in.
    int slash = std::max(lastPart.ReverseFind('\\'), lastPart.ReverseFind('/'));
    packagePath = lastPart.Left(slash + 1) + packageName;
    std::string joined;
    for (long i = 0; i < count; ++i) {
        CString partPath;
        partPath.Format("%s%02ld", base.GetString(), i);
        long part = 0, parts = 0;
        CString name;
        if (CheckUpdatePart(partPath, part, parts, name) < 0) return -1;
        CString expected = packageName, got = name;
        expected.MakeUpper(), got.MakeUpper();
        // The first field that does not fit is named with what it should be.
        CString wrong;
        if (expected != got)
            wrong = "Ошибочный заголовок файла (части обновления) при слиянии - указано не то имя исходного "
                    "файла (должно быть " +
                    packageName + ", а указано " + name + ")\n\nИмя файла :\n" + partPath;
        else if (part != i + 1)
            wrong.Format(
                "Ошибочный заголовок файла при слиянии - указан не тот номер части обновления (должен "
                "быть %ld ,а указан %ld) \nИмя файла :\n%s",
                i + 1, part, partPath.GetString());
        else if (parts != count)
            wrong.Format("Ошибочный заголовок файла при слиянии - указано не то количество частей обновления "
                         "(должно быть %ld ,а указано %ld) \nИмя файла :\n%s",
                         count, parts, partPath.GetString());
        if (!wrong.IsEmpty()) {
            ::MessageBox(nullptr, wrong, "Ошибка", MB_OK | MB_ICONERROR);
            return -1;
        }
        std::string data;
        ReadWhole(partPath, data);
        size_t pos = data.find('\n');
        pos = pos == std::string::npos ? data.size() : data.find('\n', pos + 1);
        joined += pos == std::string::npos ? std::string() : data.substr(pos + 1);
    }
    if (!WriteWhole(packagePath, joined.data(), joined.size())) {
        ::MessageBox(nullptr,
                     "Ошибка создания файла обновлении при слиянии из нескольких частей:\n    " + packagePath,
                     "Ошибка", MB_OK | MB_ICONERROR);
        return -1;
    }
    return 0;
}

long CQueryWnd::HandleUpdateMessage(CMailMessage& message) {
    if (message.m_Attachments.empty()) {
        ::MessageBox(nullptr, "В сообщении нет приаттаченного файла с обновлением!", "", MB_OK);
        return -1;
    }
    const CMailAttachment& a = message.m_Attachments[0];
    CString name = orn::mail::SafeFileName(a.FileName);
    if (name.IsEmpty()) {
        Log("...ERROR: недопустимое имя файла обновления: " + a.FileName + "\r\n");
        ::MessageBox(nullptr, "Недопустимое имя файла обновления: " + a.FileName, "Ошибка",
                     MB_OK | MB_ICONERROR);
        return -1;
    }
    CString folder = UpgradeDir();
    std::error_code ec;
    fs::create_directories(Native(folder), ec);
    // Nothing lands in the upgrade folder before its signature is checked:
    // the message, its parts and the archive wait in a folder of our own.
    CString stage;
    if (!UpgradeStage(folder, stage)) {
        ::MessageBox(nullptr, "Ошибка создания файла " + stage, "Ошибка", MB_OK | MB_ICONERROR);
        return -1;
    }
    CString path = stage + name;
    if (!WriteWhole(path, a.Data.data(), a.Data.size())) {
        ::MessageBox(nullptr, "Ошибка создания файла " + path, "Ошибка", MB_OK | MB_ICONERROR);
        return -1;
    }
    CString tail = name.GetLength() >= 4 ? name.Right(4) : CString();
    if (tail.Left(2) == ".h" || tail.Left(2) == ".H") {
        SetStatus("Обрабатывается часть обновления");
        long part = 0, parts = 0;
        CString package;
        long rc = CheckUpdatePart(path, part, parts, package);
        if (rc < 0)
            return ::MessageBox(
                       nullptr,
                       "Возникла ошибка при обработке части обновления.\n\nУдалить сообщение из ящика?",
                       "Вопрос", MB_OKCANCEL | MB_DEFBUTTON2) == IDOK
                       ? 0
                       : -1;
        if (rc != 1000) return 0;
        CString joined;
        if (JoinUpdateParts(path, package, joined) != 0)
            return ::MessageBox(nullptr,
                                "Возникла ошибка при обработке частей обновления (слияние).\n\nУдалить "
                                "сообщение из ящика?",
                                "Вопрос", MB_OKCANCEL | MB_DEFBUTTON2) == IDOK
                       ? 0
                       : -1;
        path = joined;
        name = package;
    }
    // What was received goes once it is handled, whatever the outcome; parts
    // of a package still to come stay above.
    struct Cleanup {
        std::vector<CString> files;
        ~Cleanup() {
            std::error_code ec;
            for (const CString& f : files)
                fs::remove_all(Native(f), ec);
        }
    } cleanup;
    cleanup.files.push_back(path);
    // Only a package that the bank signed is unpacked.
    CString upper = name;
    upper.MakeUpper();
    if (upper.GetLength() < 3 || upper.Right(3) != "SGN") {
        Log("...ERROR: обновление " + name + " не подписано банком и не будет установлено\r\n");
        ::MessageBox(nullptr,
                     "Обновление " + name +
                         " не подписано банком и не будет установлено!\nОбратитесь в банк!",
                     "Ошибка", MB_OK | MB_ICONERROR);
        return -1;
    }
    CString archive = path.GetLength() > 3 ? path.Left(path.GetLength() - 3) + "rar" : path;
    CString archiveName = name.GetLength() > 3 ? name.Left(name.GetLength() - 3) + "rar" : name;
    m_bUpdateReceived = 1;
    std::string data;
    if (!ReadWhole(path, data)) {
        CString t;
        t.Format("Не могу открыть файл %s", path.GetString());
        ::MessageBox(nullptr, t, "Ошибка", MB_OK | MB_ICONERROR);
        return -1;
    }
    auto u32 = [&](size_t pos) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(data[pos + i])) << (8 * i);
        return v;
    };
    bool wellFormed = data.size() >= 4;
    uint32_t l1 = wellFormed ? u32(0) : 0;
    wellFormed = wellFormed && l1 <= kMaxSignature && data.size() - 4 >= l1 + 4u;
    uint32_t l2 = wellFormed ? u32(4 + l1) : 0;
    wellFormed = wellFormed && data.size() - 8 - l1 >= l2;
    char info[256] = {};
    bool verified = wellFormed && m_pCheckSign &&
                    m_pCheckSign(info, data.data() + 8 + l1, static_cast<int>(l2), data.data() + 4,
                                 static_cast<int>(l1), GetPassport()->ID) == 0;
    if (verified && !IsBankKey(info)) verified = false;
    if (!verified) {
        Log("...ERROR: подпись файла с обновлением " + name +
            " не прошла проверку (подписал: " + CString(info) +
            ", ключ банка: " + orn::profile::GetString(CryptoSection(), "Bank", "") + ")\r\n");
        ::MessageBox(nullptr,
                     "Проверка подписи файла с обновлением НЕ прошла!\nОбновление не будет "
                     "установлено!\nОбратитесь в банк!",
                     "Ошибка", MB_OK | MB_ICONERROR);
        return -1;
    }
    cleanup.files.push_back(archive);
    if (!WriteWhole(archive, data.data() + 8 + l1, l2)) {
        CString t;
        t.Format("Не могу создать файл %s", archive.GetString());
        ::MessageBox(nullptr, t, "Ошибка", MB_OK | MB_ICONERROR);
        return -1;
    }
    // The archive is unpacked into a fresh folder of the private one first.
    CString unpacked = stage + "unpacked";
    cleanup.files.push_back(unpacked);
    fs::remove_all(Native(unpacked), ec);
    fs::create_directory(Native(unpacked), ec);
    // The archiver gets the archive and the folder as arguments of their own.
    CString rar = orn::path::InProgramFolder("rar");
    DWORD exitCode = 1;
    SetStatus("Проверка архива ...");
    if (!orn::process::Start(rar, {"t", "-r", "-y", orn::path::Native(archive), orn::path::Native(unpacked)},
                             true, &exitCode)) {
        ::MessageBox(nullptr, "Ошибка проверки архива :\n" + rar + " t -r -y " + archive + " " + unpacked,
                     "Система Ортана", MB_OK | MB_ICONERROR);
        return -1;
    }
    if (exitCode != 0)
        return ::MessageBox(nullptr, "Архив " + archive + " поврежден!\nУдалить сообщение из ящика ?",
                            "Система Ортана", MB_YESNO | MB_ICONWARNING) == IDYES
                   ? 0
                   : -1;
    SetStatus("Разархивация ...");
    if (!orn::process::Start(rar, {"x", "-r", "-y", orn::path::Native(archive), orn::path::Native(unpacked)},
                             true, &exitCode) ||
        exitCode != 0) {
        ::MessageBox(nullptr, "Ошибка разархивации :\n" + rar + " x -r -y " + archive + " " + unpacked,
                     "Система Ортана", MB_OK | MB_ICONERROR);
        return -1;
    }
    // A new package is loaded anew: its markers in the upgrade folder go first.
    CString marked = folder + archiveName.Left(std::max(0, archiveName.GetLength() - 4));
    fs::remove(Native(marked + "\\loaded.orn"), ec);
    fs::remove(Native(marked + "\\SQL\\loaded.orn"), ec);
    CString failed;
    if (!MoveUnpacked(Native(unpacked), Native(folder), failed)) {
        CString t;
        t.Format("Не могу создать файл %s", failed.GetString());
        ::MessageBox(nullptr, t, "Ошибка", MB_OK | MB_ICONERROR);
        return -1;
    }
    return 0;
}

// ---------------------------------------------------------------- text messages and files

long CQueryWnd::ShowBankMessage(CMailMessage& message) {
    // Known again by its text alone, under whatever Message-ID it comes.
    CString text, key;
    if (message.m_Attachments.empty()) {
        // The body nobody signed: kept and shown for what it is, never as the bank's word.
        std::string body = message.m_sBody.str();
        key = "attention:unsigned:" + ContentDigest(body);
        const bool cut = body.size() > kUnsignedTextLimit;
        if (cut) body.resize(kUnsignedTextLimit);
        text = CString("<#") + kUnsignedMark + "#>" + kUnsignedMark +
               ": текст ниже не проверен и не является сообщением банка.\r\n\r\n" + CString(body);
        text.TrimRight("\r\n ");
        if (cut) text += "\r\n\r\n(текст сокращен: сохранены первые 32000 знаков)";
        Log("...Сообщение " + message.m_sDescription + " не подписано банком: показано с пометкой\r\n");
    } else {
        CLIENT_SQUERY::sQuery q;
        std::string plain, signer;
        const auto& d = message.m_Attachments[0].Data;
        long rc = DecryptAndCheckSign(std::string(d.begin(), d.end()), plain, signer, q.Err);
        if (rc != 0) {
            // Listed with the refused messages for the user, and logged.
            m_sAnswerRefusal =
                q.Err.ErrorText.IsEmpty() ? CString("подпись банка не проверена") : q.Err.ErrorText;
            return rc == kNotBankSigner ? kNotBankSigner : kRefusedAnswer;
        }
        AnswerMarks marks;
        AddSealed(marks, d, plain);
        key = "attention:" + marks.sealed.front();
        text = CString(plain);
        text.TrimRight("\r\n ");
        if (m_pGetStringInfo) {
            char keyName[256] = {};
            m_pGetStringInfo(signer.c_str(), "KeySign", keyName);
            text += CString("\r\n\r\nЭлектронная подпись проверена.\r\n"
                            "Идентификатор открытого ключа проверки подписи: ") +
                    keyName;
        }
    }
    // The same text again under a new Message-ID is shown and kept once.
    // Anybody who reads the mailbox can compute the mark: it counts where the
    // viewer keeps the text it stands for, which is shown and kept under it.
    if (IsProcessed(key)) {
        const int kept = BankTextKept(text);
        if (kept < 0) {
            Log("...Сообщение " + message.m_sDescription + " не обработано: не прочитаны сообщения банка\r\n");
            return -1; // stays on the server for the next session
        }
        if (kept > 0) {
            Log("...Сообщение " + message.m_sDescription + " уже получено, повтор не показывается\r\n");
            return 0;
        }
        Log("...Сообщение " + message.m_sDescription + " отмечено полученным, но не сохранено: показывается\r\n");
    }
    HMODULE viewer = LoadLibrary("Xandelor.dll");
    if (!viewer) {
        ::MessageBox(nullptr, "Не могу загрузить динамическую библиотеку Xandelor.dll", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return -1;
    }
    typedef int (*PFN_XANDELOR)(HWND, const char*);
    auto show = reinterpret_cast<PFN_XANDELOR>(GetProcAddress(viewer, "Xandelor"));
    if (!show) {
        FreeLibrary(viewer);
        ::MessageBox(nullptr, "Не найдена функция Xandelor в модуле Xandelor.dll", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return -1;
    }
    show(m_hWnd, text);
    FreeLibrary(viewer);
    NoteProcessed(key);
    if (!message.m_Attachments.empty()) NoteMessageId(message); // the bank's, checked
    return 0;
}

int CQueryWnd::BankTextKept(const CString& text) {
    MarvoSql& sql = m_pDlg->m_Sql;
    // The viewer keeps a text in pieces of 250 characters: the messages whose
    // first piece is the text's, each read whole.
    const auto read = [&](std::vector<CString>& values) {
        bool any = false;
        if (sql.Send())
            while (sql.Exec())
                if (sql.ResType == CS_ROW_RESULT) {
                    char value[256] = {};
                    sql.Flush();
                    sql.Bind(value, 255);
                    while (sql.Fetch()) {
                        values.emplace_back(value);
                        any = true;
                    }
                }
        return any || sql.GetReturnValue() == 1;
    };
    const CString first = text.Left(250); // bound by its address until the command has run
    sql.SetLangCmd("SELECT CAST(MsgID AS TEXT) FROM OrnBankMsgText WHERE ID = 0 AND Str = ?");
    sql.SetParam("@Str", first.GetString());
    std::vector<CString> ids;
    if (!read(ids)) return -1;
    for (const CString& id : ids) {
        long msg = std::atol(id.GetString());
        sql.SetLangCmd("SELECT Str FROM OrnBankMsgText WHERE MsgID = ? ORDER BY ID");
        sql.SetParam("@MsgID", &msg);
        std::vector<CString> pieces;
        if (!read(pieces)) return -1;
        CString whole;
        for (const CString& piece : pieces)
            whole += piece;
        if (whole == text) return 1;
    }
    return 0;
}

long CQueryWnd::RegisterBankKey(CMailMessage& message) {
    const CMailAttachment& a = message.m_Attachments[0];
    CString expected = orn::profile::GetString(CryptoSection(), "Bank", "") + ".key";
    CString name = a.FileName;
    expected.Trim(), name.Trim();
    expected.MakeUpper(), name.MakeUpper();
    if (expected != name || !m_pSaveKey) return 1;
    auto refuse = [&](const char* why) {
        CString text = CString("Новый банковский открытый ключ не принят: ") + why;
        Log("...ERROR: " + text + "\r\n");
        ::MessageBox(nullptr, text, "Криптозащита", MB_OK | MB_ICONERROR);
        return 0L; // handled: the refused key goes, its refusal stays in the log
    };
    if (a.Data.size() < kBankKeySize) return refuse("файл ключа короче 332 байт");
    if (a.Data.size() - kBankKeySize > kMaxSignature) return refuse("подпись длиннее 4096 байт");
    char info[256] = {};
    int rc = m_pCheckSign(info, a.Data.data(), static_cast<int>(kBankKeySize), a.Data.data() + kBankKeySize,
                          static_cast<int>(a.Data.size() - kBankKeySize), GetPassport()->ID);
    if (rc != 0 || !IsBankKey(info)) return refuse("подпись не принадлежит банку");
    std::vector<BYTE> record(a.Data.begin(), a.Data.begin() + kBankKeySize);
    rc = m_pSaveKey(record.data());
    if (rc != 1) {
        CString t;
        t.Format("Сохранение нового банковского открытого ключа прошло с ошибкой = %d!", rc);
        ::MessageBox(nullptr, t, "Ошибка", MB_OK | MB_ICONERROR);
        return rc;
    }
    ::MessageBox(nullptr, "Новый банковский открытый ключ зарегистрирован успешно!", "Криптозащита",
                 MB_OK | MB_ICONWARNING);
    return 0;
}

CString CQueryWnd::ReceivedFilesFolder() {
    const CString def = WithSlash(GetTmpDir()) + "FilesFromBank\\";
    CString folder = WithSlash(orn::profile::GetString(m_pDlg->Section(), "PathOrnFiles", def));
    orn::privacy::MakePrivateFolder(Native(folder));
    // A folder another user may write into would let him plant links where
    // the bank's files go, and one inside a shared folder (an old default in
    // /tmp) shows them to all: the private one serves instead.
    if (const std::string fault = orn::privacy::InSharedFolder(Native(folder));
        !fault.empty() && folder != def) {
        Log("...Папка для файлов из банка " + folder + " не используется: " + CString(fault.c_str()) +
            "; файлы сохраняются в " + def + "\r\n");
        folder = def;
        orn::privacy::MakePrivateFolder(Native(folder));
    }
    return folder;
}

namespace {

// A file of the user's alone made anew (never one there before, never
// through a link) with what the source file holds, a piece at a time, or
// with the bytes given where there is no source; removed again when it
// cannot be written whole. The bytes written in written.
bool KeepAsNewFile(const std::string& target, const std::string* sourceFile, const std::string& bytes,
                   uintmax_t& written) {
    written = 0;
    const int out = orn::privacy::CreateNewFile(target);
    if (out < 0) return false;
    auto put = [&](const char* data, size_t size) {
        if (!orn::privacy::WriteAll(out, data, size)) return false;
        written += size;
        return true;
    };
    bool ok = true;
    if (sourceFile) {
        std::ifstream in(*sourceFile, std::ios::binary);
        ok = static_cast<bool>(in);
        std::vector<char> piece(64 * 1024);
        while (ok && in) {
            in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
            ok = put(piece.data(), static_cast<size_t>(in.gcount()));
        }
        ok = ok && !in.bad();
    } else {
        ok = put(bytes.data(), bytes.size());
    }
    ok = ::close(out) == 0 && ok;
    if (!ok) ::unlink(target.c_str());
    return ok;
}

// What unknown mail kept before takes in the folder: its "message*.eml" files.
uintmax_t UnknownMailKept(const std::string& folder) {
    uintmax_t total = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("message", 0) != 0 || name.size() < 11 ||
            name.compare(name.size() - 4, 4, ".eml") != 0)
            continue;
        std::error_code size;
        if (it->is_regular_file(size)) total += it->file_size(size);
    }
    return total;
}

// The lists of the files the mail kept (their paths, one a line), in the
// mailbox beside its folders: those nobody signed, and those the bank
// signed; none without a mailbox.
std::string FilesList(bool unsigned_) {
    const CString mailbox = brennox::Transport().GetLocalPath();
    return mailbox.IsEmpty() ? std::string()
                             : Native(mailbox + (unsigned_ ? "UnsignedFiles.txt" : "SignedFiles.txt"));
}

// The listed files still there (the user's moving one away makes room), and
// what they take.
uintmax_t FilesKept(std::vector<std::string>& listed, bool unsigned_ = true) {
    listed.clear();
    const std::string list = FilesList(unsigned_);
    std::ifstream in(list);
    uintmax_t total = 0;
    for (std::string line; std::getline(in, line);) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(line, ec);
        if (line.empty() || ec || !fs::is_regular_file(st) ||
            std::find(listed.begin(), listed.end(), line) != listed.end())
            continue;
        const uintmax_t size = fs::file_size(line, ec);
        if (ec) continue;
        total += size;
        listed.push_back(line);
    }
    return total;
}

// Whether the list of the bank's signed files (or of those nobody signed) names the file.
bool ListedSigned(const std::string& path, bool unsigned_ = false) {
    std::vector<std::string> listed;
    FilesKept(listed, unsigned_);
    return std::find(listed.begin(), listed.end(), path) != listed.end();
}

// Puts the file written on its list and takes it off the other, each list
// written anew and put in place of the old one.
void ListKeptFile(const std::string& path, bool unsigned_) {
    for (const bool list : {unsigned_, !unsigned_}) {
        const std::string name = FilesList(list);
        if (name.empty()) return;
        orn::privacy::MakePrivateFolder(fs::path(name).parent_path().string());
        std::vector<std::string> listed;
        FilesKept(listed, list);
        const auto at = std::find(listed.begin(), listed.end(), path);
        if (list == unsigned_ ? at != listed.end() : at == listed.end()) continue;
        if (list == unsigned_)
            listed.push_back(path);
        else
            listed.erase(at);
        std::string text;
        for (const std::string& line : listed)
            text += line + "\n";
        const std::string part = name + ".part";
        ::unlink(part.c_str());
        std::error_code ec;
        if (orn::privacy::WriteNewFile(part, text.data(), text.size())) fs::rename(part, name, ec);
    }
}

} // namespace

CString CQueryWnd::UnsignedKeptRefusal(const char* what, uintmax_t size, const CString& folder) {
    CString refusal;
    if (m_nUnknownKept >= kUnknownKeptMessages) {
        refusal.Format("%s не сохранено: за сеанс сохраняется не более %d сообщений с неизвестной темой и "
                       "файлов без подписи банка",
                       what, kUnknownKeptMessages);
        return refusal;
    }
    const long setting = m_pDlg ? orn::profile::GetInt(m_pDlg->Section(), "UnknownMailKeptBytes", 0) : 0;
    const uintmax_t bound = setting > 0 ? static_cast<uintmax_t>(setting) : kUnknownKeptTotal;
    std::vector<std::string> listed;
    const uintmax_t kept = UnknownMailKept(Native(folder)) + FilesKept(listed);
    if (kept + size > bound)
        refusal.Format("%s (%ju байт) не сохранено: сохраненные сообщения с неизвестной темой и файлы без "
                       "подписи банка заняли бы больше %ju байт (параметр \"UnknownMailKeptBytes\" почты)",
                       what, size, bound);
    return refusal;
}

bool CQueryWnd::KeepUnknownMessage(CMailMessage& message) {
    m_sAnswerRefusal.Empty();
    // Mail nobody knows is kept whole or not at all, so many messages a
    // session and within what the settings allow it over the sessions; what
    // is not kept stays on the server, and the user is told of it.
    const CString folder = ReceivedFilesFolder();
    // The message as it came, from the file the transport kept of it, else
    // composed again (the message is in memory already, within its bound).
    std::error_code ec;
    const std::string source = message.m_sFilePath.IsEmpty() ? std::string() : Native(message.m_sFilePath);
    const bool fromFile = !source.empty() && fs::is_regular_file(source, ec);
    const std::string composed = fromFile ? std::string() : message.Compose();
    const uintmax_t size = fromFile ? fs::file_size(source, ec) : composed.size();
    if (ec) {
        Log(".....ERROR: Сообщение с неизвестной темой " + message.m_sDescription + " не прочитано\r\n");
        m_sAnswerRefusal = "сообщение с неизвестной темой не удалось прочитать";
        return false;
    }
    m_sAnswerRefusal = UnsignedKeptRefusal("сообщение с неизвестной темой", size, folder);
    if (!m_sAnswerRefusal.IsEmpty()) {
        Log("...Сообщение с неизвестной темой " + message.m_sDescription + " не сохранено (" +
            m_sAnswerRefusal + ") и оставлено на сервере\r\n");
        return false;
    }
    const CString target = FreeFileName(folder + "message.eml");
    uintmax_t written = 0;
    if (target.IsEmpty() || !KeepAsNewFile(Native(target), fromFile ? &source : nullptr, composed, written) ||
        written != size) {
        Log(".....ERROR: Сообщение с неизвестной темой " + message.m_sDescription + " не сохранено\r\n");
        m_sAnswerRefusal = "сообщение с неизвестной темой не удалось сохранить";
        return false;
    }
    ++m_nUnknownKept;
    Log("...Сообщение с неизвестной темой " + message.m_sDescription + " сохранено в файле " + target +
        "\r\n");
    return true;
}

long CQueryWnd::HandleFileFromBank(CMailMessage& message) {
    if (message.m_Attachments.empty()) {
        ::MessageBox(nullptr, "В сообщении нет приаттаченного файла из банка!", "", MB_OK);
        return -1;
    }
    const CMailAttachment& a = message.m_Attachments[0];
    std::vector<unsigned char> content(a.Data.begin(), a.Data.end());
    CString given = a.FileName;
    if (message.m_sSubject == "FILE_FROM_BANK_CRYPT") {
        std::string plain, signer;
        COrnError status;
        long rc = DecryptAndCheckSign(std::string(a.Data.begin(), a.Data.end()), plain, signer, status);
        if (rc != 0) {
            if (rc != m_nLogonCode) Log(status.ErrorText + "\r\n");
            return rc;
        }
        content.assign(plain.begin(), plain.end());
        if (UnzipSingleFile(content) != 1) {
            // A damaged archive, an item short of what it claims or one too large is not saved.
            Log(".....ERROR: Ошибка при получении файлов из банка! Архив " + given + " поврежден\r\n");
            return -1;
        }
        int zip = given.Find(".zip");
        given = zip >= 0 ? given.Left(zip) : CString();
    }
    long rc = RegisterBankKey(message);
    if (rc != 1) return rc;
    CString description;
    if (RunReceivedFileHandler(message, description)) {
        if (!description.IsEmpty()) {
            auto entry = ReportEntryFromFile(given, sExpReport::BankDocuments);
            entry->Text = description;
            m_ReportEntries.push_back(std::move(entry));
            ++m_nDocsFromBank;
            return 0;
        }
        CString text;
        text.Format("Ошибка при получении документов из банка!\nФайл %s не обработан и сохранен.",
                    given.GetString());
        ::MessageBox(m_hWnd, text, "Документы из банка", MB_OK | MB_ICONERROR);
    }
    CString name = orn::mail::SafeFileName(given);
    if (name.IsEmpty()) {
        Log(".....ERROR: Ошибка при получении файлов из банка! недопустимое имя файла " + given + "\r\n");
        return -1;
    }
    CString folder = ReceivedFilesFolder();
    // A file nobody signed is anybody's: what the mail keeps of such files
    // stays within the bound of mail nobody knows, the rest on the server.
    const bool unsigned_ = message.m_sSubject != "FILE_FROM_BANK_CRYPT";
    if (unsigned_) {
        m_sAnswerRefusal = UnsignedKeptRefusal("файл без подписи банка", content.size(), folder);
        if (!m_sAnswerRefusal.IsEmpty()) {
            Log("...Файл " + name + " сообщения " + message.m_sDescription + " не сохранен (" +
                m_sAnswerRefusal + ") и оставлен на сервере\r\n");
            return kKeptOnServer;
        }
    }
    std::error_code ec;
    if (!fs::is_directory(Native(folder), ec)) {
        char chosen[261] = {};
        std::snprintf(chosen, sizeof chosen, "%s", folder.GetString());
        if (!ChooseFolder(m_hWnd, chosen, "Получен файл из банка: \"" + name + "\"",
                          "Укажите путь для сохранения:"))
            return -1;
        folder = WithSlash(chosen);
    }
    orn::profile::WriteString(m_pDlg->Section(), "PathOrnFiles", folder);
    // The bank's sorting rules: the first mask that matches names the sub-folder.
    std::vector<sChoiceAnalytic> rules;
    LoadChoiceAnalytics(rules, 477, &m_pDlg->m_Sql, 1);
    for (sChoiceAnalytic& r : rules) {
        if (!r.IsOpen) continue;
        char mask[sChoiceAnalytic::kContentsPartSize] = {}, sub[sChoiceAnalytic::kContentsPartSize] = {};
        r.GetContentsPart(1, mask);
        r.GetContentsPart(2, sub);
        if (!MatchFileMask(name, mask)) continue;
        CString part = orn::mail::SafeFileName(CString(sub[0] ? sub + 1 : sub));
        if (!part.IsEmpty()) {
            folder = WithSlash(folder + part);
            fs::create_directory(Native(folder), ec);
        }
        break;
    }
    CString target = folder + name;
    if (!unsigned_ && ListedSigned(Native(target), true)) {
        // The bank's signed file takes its name from a file nobody signed
        // that came before it, in every session: that one moves to a free
        // name beside it (never over another file), listed as unsigned.
        const CString free = FreeFileName(target);
        if (free.IsEmpty() || ::link(Native(target).c_str(), Native(free).c_str()) != 0 ||
            ::unlink(Native(target).c_str()) != 0) {
            Log(".....ERROR: Файл из банка не сохранен: имя " + target +
                " занято файлом без подписи банка, который не удалось переименовать\r\n");
            return -1;
        }
        ListKeptFile(Native(free), true);
        Log("...Файл без подписи банка \"" + target + "\" переименован в \"" + free +
            "\": его имя занимает полученный файл, подписанный банком\r\n");
    }
    if (fs::exists(Native(target))) {
        if (unsigned_ && ListedSigned(Native(target))) {
            // A file nobody signed never takes the place of one the bank
            // signed: it is kept beside it, listed as unsigned, whoever is
            // there to answer.
            CString free = FreeFileName(target);
            if (free.IsEmpty()) {
                Log(".....ERROR: Файл без подписи банка не сохранен: имя " + target + " занято\r\n");
                return -1;
            }
            Log("...Файл \"" + target + "\" существует, полученный файл без подписи банка сохранен как \"" +
                free + "\"\r\n");
            target = free;
        } else if (IsAutoMode()) {
            // Nobody is there to answer: the new file takes a free name beside the one received before.
            CString free = FreeFileName(target);
            if (free.IsEmpty()) {
                Log(".....ERROR: Файл из банка не сохранен: имя " + target + " занято\r\n");
                return -1;
            }
            Log("...Файл \"" + target + "\" существует, полученный файл сохранен как \"" + free + "\"\r\n");
            target = free;
        } else if (m_nBankNo == 9) {
            // This edition offers another name for the new file.
            CFileManager manager(target, nullptr);
            if (manager.DoModal() != IDOK) return 0;
            target = manager.GetNewPath();
            if (target.IsEmpty()) return 0;
        } else if (::MessageBox(nullptr,
                                "Файл \"" + target + "\" существует.\n\n" +
                                    (unsigned_ ? "Полученный файл не подписан банком.\n\n" : "") + "Перезапись?",
                                "Внимание", MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
            return 0;
        }
    }
    if (!WriteWhole(target, content.data(), content.size())) {
        Log(".....ERROR: Ошибка при получении файлов из банка! Не могу создать файл " + target + "\r\n");
        return -2;
    }
    // The lists say which of the kept files the bank signed and which nobody did.
    ListKeptFile(Native(target), unsigned_);
    if (unsigned_) ++m_nUnknownKept;
    if (m_nBankNo == 5 || m_nBankNo == 19) {
        m_ReportEntries.push_back(ReportEntryFromFile(target, sExpReport::BankFiles));
        if (RegisterReceivedFile(target) != 1)
            ::MessageBox(m_hWnd, "Ошибка при получении файлов из банка!\n", "Файлы из банка",
                         MB_OK | MB_ICONERROR);
    }
    ++m_nFilesFromBank;
    return 0;
}
