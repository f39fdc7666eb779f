/*
 * Takes one answer of the bank through reading, filing and storing. Process reads the message
 * through an answer store, has the MT940 folder looked up or asked for, unpacks the archive into
 * account folders and only then stores the answer lines, which name the written files. InitLibrary
 * has to come first, because the folder lookup and the store both work on the connection it keeps.
 * The steps report failure by a return code and leave the text in m_LastError, which Process
 * copies into the query.
 */
#include "exchange.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/extparam.h"
#include "core/tevrand/litezip.h"
#include "core/tevrand/textexchange.h"
#include "dictionaries/wolvane/extparamdb.h"
#include "pluginlib/answerstore.h"
#include "pluginlib/classloader.h"
#include "pluginlib/filefuncs.h"
#include "pluginlib/profilefolder.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/path.h"

using CLIENT_SQUERY::sQuery;

namespace hollicent {

IMPLEMENT_DYNCREATE(CApplExchange, CIClMsgExchange)

namespace {

// The extended parameter that keeps the MT940 folder: object kind 5601, the
// query type as the object.
constexpr long kFolderKind = 5601;
constexpr long kFolderObject = 601;

// An archive opened for reading, closed on every way out.
struct Archive {
    // Stays null when the archive could not be opened, and the destructor then closes nothing.
    HUNZIP handle = nullptr;
    ~Archive() {
        if (handle) UnzipClose(handle);
    }
};

// One leading separator is enough, and so is a colon in second place: "C:/logs/x.log" and
// "/logs/x.log" pass, "logs/x.log" does not.
bool IsAbsolute(const CString& path) {
    return !path.IsEmpty() && (path[0] == '\\' || path[0] == '/' || (path.GetLength() > 1 && path[1] == ':'));
}

} // namespace

// "Num=1~Acc=A~Val=933~Num=2~Acc=B~Val=840" gives entry 1 with A and 933 and entry 2 with B and
// 840. The number and account read last stay in force until replaced, so "Val" must close its
// group. A repeated number overwrites the earlier entry; pieces without "=" and unknown keys are
// passed over.
std::map<long, sTableAccount> ParseAccountTable(const CString& value) {
    std::map<long, sTableAccount> table;
    long num = 0;
    IBAN account;
    int start = 0;
    // The bound is inclusive: after a closing "~" start equals the length, and one last empty
    // piece is read before the missing "~" ends the loop.
    while (start <= value.GetLength()) {
        int tilde = value.Find('~', start);
        int end = tilde < 0 ? value.GetLength() : tilde;
        CString piece = value.Mid(start, end - start);
        int eq = piece.Find('=');
        if (eq >= 0) {
            CString key = piece.Left(eq), val = piece.Mid(eq + 1);
            if (key == "Num") {
                num = std::atol(val);
            } else if (key == "Acc") {
                account.Set(val);
            } else if (key == "Val") {
                sTableAccount entry;
                entry.Account = account;
                entry.Currency = std::atol(val);
                table[num] = entry;
            }
        }
        if (tilde < 0) break;
        start = tilde + 1;
    }
    return table;
}

// The heading and the paths form one text that is cut by length alone, so a path may run over from
// one item into the next and a reader has to join the values in order. "PathText" has 8 characters
// and leaves 239 for the value, "PathText#1" has 10 and leaves 237.
CString PathTextItems(const std::vector<CString>& files) {
    CString text = "Файл(ы) выписки сохранен(ы) по пути:";
    for (const CString& f : files)
        text += "\r\n" + f;
    CString items;
    int at = 0;
    for (int n = 0; at < text.GetLength(); ++n) {
        CString key = "PathText";
        if (n > 0) key.Format("PathText#%d", n);
        int room = 247 - key.GetLength();
        items += key + "=" + text.Mid(at, room) + "^";
        at += room;
    }
    return items;
}

EXCH_RETURN CApplExchange::InitLibrary(MarvoSql* connection) {
    return Guarded("CApplExchange::InitLibrary", [&]() -> EXCH_RETURN {
        m_Connection = connection;
        return EXCH_OK;
    });
}

// -1 is answered with an empty text instead of being looked up.
CString CApplExchange::GetErrorText(long code) {
    return code == -1 ? CString() : ExchErrorText(code);
}

// A field that cannot be read leaves its member as it was, so settings from an earlier call on the
// same object stay in force. Null settings count as empty ones.
void CApplExchange::ReadLogSettings(LPCSTR settings) {
    CTextExchange t(settings ? settings : "");
    long value = 0;
    if (t.GetNeedField("LogType", value) == 0) LogType = value;
    if (t.GetNeedField("MaxLogSize", value) == 0) MaxLogSize = value;
    if (t.GetNeedField("LogPercent", value) == 0) LogPercent = value;
    CString name;
    if (t.GetNeedField("LogFileName", name) == 0) LogFileName = name;
}

// LogType 0 writes one file a day, LogType 1 a single file that may be limited in size; with
// another type or no file name nothing is written. Failures are not reported, so logging never
// changes the result of Process.
void CApplExchange::WriteExchangeLog(const char* text, bool withDate) {
    if (LogFileName.IsEmpty() || (LogType != 0 && LogType != 1)) return;
    // A relative name is taken in the program folder, never in the current one.
    CString path = orn::path::Normalize(LogFileName);
    if (!IsAbsolute(path)) path = orn::path::ProgramFolder() + "/" + path;
    // The name is split into folder, stem and extension because the day, or "_new", goes in front
    // of the extension.
    int slash = path.ReverseFind('/');
    CString folder = path.Left(slash + 1), name = path.Mid(slash + 1), ext;
    int dot = name.ReverseFind('.');
    if (dot >= 0) ext = name.Mid(dot), name = name.Left(dot);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // For "x.log" on 1 March 2024 the file is "x_20240301.log".
    if (LogType == 0) {
        char day[16];
        std::strftime(day, sizeof day, "%Y%m%d", &local);
        path = folder + name + "_" + day + ext;
    }
    if (!folder.IsEmpty()) MakeDirPath(folder);
    const std::string native = orn::path::NativeString(path);
    std::error_code ec;
    // MaxLogSize counts units of 1048576 bytes, and 0 means no limit. The size is checked before
    // the new line is added, so the file can end up longer than the limit by what was written
    // last.
    if (LogType == 1 && MaxLogSize != 0) {
        const std::uintmax_t limit = std::uintmax_t(MaxLogSize) * 1048576u;
        std::uintmax_t size = std::filesystem::file_size(native, ec);
        if (!ec && size > limit) {
            // With MaxLogSize 1 and LogPercent 50 the last 524288 bytes are kept. The min below
            // holds the offset at 0 when the share is larger than the file.
            const std::uintmax_t keep = limit * std::uintmax_t(LogPercent) / 100u;
            std::ifstream in(native, std::ios::binary);
            in.seekg(static_cast<std::streamoff>(size - std::min(keep, size)));
            std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A log that cannot be opened for reading is left as it is, and the new line is
            // dropped.
            if (!in.eof() && in.fail()) return;
            const std::string fresh = orn::path::NativeString(folder + name + "_new" + ext);
            {
                // The inner block closes the stream, so its buffer is written out before the file
                // is copied over the log.
                std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
                out << std::string(49, '.') << "\n" << kept;
                if (!out) return;
            }
            if (!CopyFileSafe(orn::path::FromNative(fresh), path, FALSE)) return;
            // Reached only after a successful copy; when the copy fails, the "_new" file stays
            // behind.
            std::remove(fresh.c_str());
        }
    }
    // Append mode creates a missing file, and binary mode keeps the "\r\n" of the line from being
    // translated.
    std::FILE* f = std::fopen(native.c_str(), "a+b");
    if (!f) return;
    CString line;
    if (withDate) {
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%d.%m.%Y %H:%M:%S", &local);
        line.Format("%s : %s\r\n", stamp, text);
    } else {
        line.Format("%s\r\n", text);
    }
    std::fwrite(line.GetString(), 1, line.GetLength(), f);
    std::fclose(f);
}

// Returns the kept folder, or asks for one and saves it before returning. On EXCH_ERROR
// m_LastError holds the reason: the class could not be loaded, no folder was chosen, or the choice
// could not be saved.
EXCH_RETURN CApplExchange::Mt940Folder(CString& folder) {
    CClassLoader loader;
    if (loader.LoadClass("CDtExtParam", "Wolvane.dll") != 1) {
        m_LastError.Format(ExchErrorText(EXCH_ERROR), loader.GetErrorText().GetString());
        return EXCH_ERROR;
    }
    auto* params = static_cast<CIDtStdExtParam*>(loader.GetObject());
    params->SetConnect(nullptr, m_Connection);
    sExtParam value;
    if (params->GetParamByCode(kFolderKind, kFolderObject, "Path", &value) != 1) {
        // With no record found, a new one is given its full key here, because ModifyValue below
        // saves this same object. A record that exists with an empty value keeps what was read.
        value = sExtParam();
        value.TypeObject = kFolderKind;
        value.ObjID = kFolderObject;
        value.ParamID = "Path";
    }
    folder = value.Value;
    // A value of blanks only counts as empty and leads to the question again.
    folder.Trim();
    if (!folder.IsEmpty()) return EXCH_OK;
    char chosen[MAX_PATH] = {};
    if (!BrowseForFolder(CWnd::FromHandle(m_Parent), chosen, "Сохранить файл выписки MT940",
                         "Обработка ответа на запрос 601 типа...")) {
        m_LastError = "Не задан каталог для сохранения файла выписки в формате MT940.";
        return EXCH_ERROR;
    }
    value.Value = chosen;
    if (long rc = params->ModifyValue(&value); rc != 1) {
        // A folder that is not kept would be asked for again with every answer.
        char text[kExErrorTextSize] = {};
        if (m_Connection) GetExErrorMessage(rc, text, *m_Connection);
        m_LastError.Format(ExchErrorText(EXCH_ERROR), text);
        return EXCH_ERROR;
    }
    folder = chosen;
    return EXCH_OK;
}

// Files each item under "account_currency" and adds its path to saved. The first failure ends the
// run, and files written before it stay on disk.
EXCH_RETURN CApplExchange::SaveStatements(const CString& archivePath, const CString& mt940,
                                          const CString& answer, std::vector<CString>& saved) {
    // "_Table" is the answer's first item: "^_Table=" and its value up to the next "^".
    CString tableValue = answer.Mid(8);
    if (int caret = tableValue.Find('^'); caret >= 0) tableValue = tableValue.Left(caret);
    const std::map<long, sTableAccount> table = ParseAccountTable(tableValue);
    Archive zip;
    ZIPENTRY entry;
    // Index -1 asks for the archive itself; the call then puts the number of items into Index.
    entry.Index = -1;
    if (UnzipOpenFileA(&zip.handle, archivePath, nullptr) != ZR_OK ||
        UnzipGetItemA(zip.handle, &entry) != ZR_OK) {
        m_LastError.Format(ExchErrorText(EXCH_FILE_READ), archivePath.GetString());
        return EXCH_ERROR;
    }
    const int count = entry.Index;
    const bool closed = !mt940.IsEmpty() && (mt940.Right(1) == "\\" || mt940.Right(1) == "/");
    for (int i = 0; i < count; ++i) {
        ZIPENTRY item;
        item.Index = i;
        if (UnzipGetItemA(zip.handle, &item) != ZR_OK) {
            m_LastError.Format(ExchErrorText(EXCH_FILE_READ), archivePath.GetString());
            return EXCH_ERROR;
        }
        if (item.Attributes & 0x10) continue;
        CString name = item.Name;
        long number = 0;
        // The two characters after the last "_" are the account's number in the table: "a_01.txt"
        // gives 1. A name without "_" gives 0.
        if (int us = name.ReverseFind('_'); us >= 0) number = std::atol(name.Mid(us + 1, 2));
        CString account;
        long currency = 0;
        // A number that is not in the table is no error: account stays empty and currency 0, so
        // the item goes into the folder "_000".
        if (auto found = table.find(number); found != table.end()) {
            char text[64] = {};
            found->second.Account.Get(text, sizeof text, IBAN_STORED);
            account = text;
            // Drops the first 8 characters of the IBAN: "BY86AKBB30120000000040000000" becomes
            // "30120000000040000000", and with currency 840 the folder is
            // "30120000000040000000_840".
            if (!found->second.Account.IsNative()) account = account.Mid(8);
            currency = found->second.Currency;
        }
        CString sub, bareSub;
        sub.Format("%s_%03ld", account.GetString(), currency);
        CString folder = orn::path::Normalize(mt940 + (closed ? "" : "/") + sub + "/");
        // The account and the item's name come from the bank: each names one
        // folder or file inside the MT940 folder, or nothing is written.
        CString bare;
        // The folder name must come through BankFileName unchanged, while the item's name may be
        // altered by it and is used in the altered form.
        bool safe =
            orn::plug::BankFileName(sub, bareSub) && bareSub == sub && orn::plug::BankFileName(name, bare);
        if (safe) {
            // Cuts "_" and the two characters after it, so "a_01.txt" is saved as "a.txt". The
            // shortened name is a new one and goes through BankFileName again.
            CString cut = bare;
            if (int us = cut.ReverseFind('_'); us >= 0) cut = cut.Left(us) + cut.Mid(us + 3);
            safe = orn::plug::BankFileName(cut, bare);
        }
        CString file = folder + bare;
        // The order matters: a refused name creates no folder, and the folder has to exist before
        // the item is unpacked into it.
        if (!safe || !MakeDirPath(folder) || UnzipItemToFileA(zip.handle, file, &item) != ZR_OK) {
            CString text;
            text.Format("Ошибка сохранения файла по пути %s", folder.GetString());
            WriteExchangeLog(text, true);
            m_LastError.Format("Ошибка сохранения файла по пути %s\nПроверьте настройку 601 запроса.",
                               folder.GetString());
            return EXCH_ERROR;
        }
        saved.push_back(file);
    }
    return EXCH_OK;
}

EXCH_RETURN CApplExchange::Process(sQuery* query, sQueryType* type, LPCSTR settings) {
    EXCH_RETURN rc = Guarded("CApplExchange::Process", [&]() -> EXCH_RETURN {
        if (!query) return EXCH_ERROR;
        ReadLogSettings(settings);
        orn::plug::AnswerStoreOptions options;
        options.trimIbanAccount = true;
        options.addClientInfo = true;
        orn::plug::CAnswerStore store(m_Connection, options);
        EXCH_RETURN r = store.ReadMessage(*query, type);
        // An ID that is not positive means the answer belongs to no query yet; the request block
        // in the message then has to supply it before anything is stored.
        if (r == EXCH_OK && query->ID <= 0) r = store.ReadRequestBlock(*query);
        if (r != EXCH_OK) {
            m_LastError = store.LastError();
            return r;
        }
        CString answer = store.AnswerText();
        std::vector<CString> saved;
        bool filed = false;
        // Filing comes before storing, so a failed folder choice or archive leaves no answer
        // lines, and the lines stored later can name the files.
        if (store.HasArchive()) {
            CString folder;
            if ((r = Mt940Folder(folder)) != EXCH_OK) return r;
            if ((r = SaveStatements(store.ArchivePath(), folder, answer, saved)) != EXCH_OK) return r;
            filed = true;
        }
        // Without a closing "^" the last item would run into "Created=".
        if (!answer.IsEmpty() && answer.Right(1) != "^") answer += "^";
        answer +=
            filed ? "Created=сформирована^" + PathTextItems(saved) : CString("Created=не сформирована^");
        r = store.Store(*query, orn::plug::CAnswerStore::SplitLines(answer));
        if (r != EXCH_OK) m_LastError = store.LastError();
        return r;
    });
    // Stands outside the guarded part so that each failing return code, whichever step it came
    // from, marks the query. A null query has nowhere to keep the error.
    if (rc != EXCH_OK && query) {
        query->Err.Status = 21;
        query->Err.ErrorText = m_LastError;
    }
    return rc;
}

} // namespace hollicent
