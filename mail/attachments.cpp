// The files a query carries for the bank ("_FTable"): each read from the
// program's "TXT" folder by its bare name, checked against the size limits,
// encrypted into a temporary file and attached; the working copies go once
// the bank has the message.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "mailmodule.h"
#include "pluginlib/ftable.h"
#include "pluginlib/passport.h"
#include "querywnd.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/file.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

namespace {

// The last part of a path, "\" or "/" separated; empty for no name or a way out.
CString AttachBareName(const CString& path) {
    // A path such as "docs\a/b.txt" gives "b.txt", a name with no separator comes back whole, and
    // a path ending in a separator gives an empty name, which the caller refuses.
    std::string s = path.str();
    size_t cut = s.find_last_of("\\/");
    std::string name = cut == std::string::npos ? s : s.substr(cut + 1);
    if (name == "." || name == "..") name.clear();
    return CString(name.c_str());
}

} // namespace

// A `code` of 0 means the current errno, so nothing that may change errno should run between the
// failed call and this one. The stored error and the hex number in the text are both the
// translated code, while the words come from the errno value.
void CQueryWnd::FailWithSystemError(COrnError& status, int code, const CString& path) {
    if (code == 0) code = errno;
    CString text;
    text.Format("%s (0x%x) %s", std::strerror(code), static_cast<unsigned>(orn::path::ErrorFromErrno(code)),
                path.GetString());
    Fail(status, 9, 2, static_cast<long>(orn::path::ErrorFromErrno(code)), text);
}

// Returns 1 when every listed file is attached or the query carries no table, -1 when a check or a
// read fails here, CryptToFile's own code when encryption fails, and 0 when the message does not
// take the file. The first failure ends the whole work.
long CQueryWnd::AttachQueryFiles(sQuery& query, CMailMessage& message, sQueryType* queryType,
                                 std::vector<CString>& copies) {
    COrnError& st = query.Err;
    const CString txt = orn::path::InProgramFolder("TXT");
    for (const sInputParam& param : query.InputParams) {
        if (std::strcmp(param.Name, "_FTable") != 0) continue;
        const CString ini = orn::path::ProgramFolder() + "/INI/AttachFile.ini";
        // Limits count units of 1000 bytes. This general value is only the default for the next
        // lookup: with QueryType 12, "MaxAttachSize12" wins if the ini has it, otherwise the
        // general limit stays.
        int limit =
            GetPrivateProfileInt("Params", "MaxAttachSize", GetPassportBankNo() == 7 ? 5120 : 3072, ini);
        CString key;
        key.Format("MaxAttachSize%d", static_cast<int>(query.QueryType));
        limit = GetPrivateProfileInt("Params", key, limit, ini);
        CString caption = "Список вложенных файлов";
        if (queryType)
            if (sQueryTypeParam* p = queryType->FindParam("_FTable", 0)) caption = p->NameParam;
        std::vector<CString> files;
        CString error;
        int read = 0;
        // Only a table holding "RealTXTPath" is parsed into rows, which gives the real paths whose
        // sizes are summed below; any other value is turned straight into a list of files.
        if (param.Value.Find("RealTXTPath") >= 0) {
            std::vector<sFTableRow> rows;
            read = ParseFTable(param.Value, "_FTable", caption, rows, error);
            if (read) {
                MakeFTableRealPath(files, rows, 1);
                unsigned long long total = 0;
                for (const CString& f : files) {
                    struct stat info {};
                    if (stat(orn::path::NativeString(f).c_str(), &info) != 0) {
                        FailWithSystemError(st, errno, f);
                        return -1;
                    }
                    total += static_cast<unsigned long long>(info.st_size);
                }
                // The edition's own bank limits the whole table too (a setting; unset, no bank matches).
                long ownBank = orn::profile::GetInt("Mail", "AttachTotalBankCode", -1);
                // The last three digits of MFO are compared, so 123456789 matches a setting of
                // 789. Division drops the remainder: with a limit of 3072, a total of 3072999
                // bytes passes and 3073000 is refused.
                if (ownBank >= 0 && GetGlobalData()->MFO % 1000 == ownBank &&
                    total / 1000 > static_cast<unsigned long long>(limit)) {
                    Fail(st, 9, 2, -999, "Превышен максимальный размер файлов вложений");
                    return -1;
                }
            }
        } else {
            read = GetFTableFileList(param.Value, "_FTable", caption, files, error, 0);
        }
        if (!read) {
            Fail(st, 9, 2, -999, "Ошибка присоединения файлов. " + error);
            return -1;
        }
        std::vector<CString> attached;
        for (const CString& listed : files) {
            // Whatever folder the table names is dropped here: the file read is the one of that
            // name in "TXT".
            CString name = AttachBareName(listed);
            if (name.IsEmpty()) {
                Fail(st, 9, 2, -999,
                     "Ошибка формирования списка вложенных файлов. Не могу определить имя файла");
                return -1;
            }
            CString work = txt + "/" + name;
            const std::string native = orn::path::NativeString(work);
            struct stat info {};
            // A folder of that name is refused too, not only a missing file.
            if (stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
                Fail(st, 9, 2, -999,
                     "Ошибка присоединения файлов. Нет доступа к файлу или он не существует: " + work);
                return -1;
            }
            std::ifstream in(native, std::ios::binary);
            if (!in) {
                FailWithSystemError(st, errno, work);
                return -1;
            }
            if (info.st_size == 0) {
                Fail(st, 9, 2, st.Error, "Ошибка присоединения файлов. Файл имеет нулевой размер: " + work);
                return -1;
            }
            if (static_cast<unsigned long long>(info.st_size) / 1000 >
                static_cast<unsigned long long>(limit)) {
                CString text;
                text.Format(
                    "Ошибка присоединения файлов. Превышен максимальный размер файла для вложения (%d "
                    "Кб): %s",
                    limit, work.GetString());
                Fail(st, 9, 2, st.Error, text);
                return -1;
            }
            std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The bytes read must match the size taken by stat, so a file that changed length
            // meanwhile or was read short is not sent. EIO stands in when errno is 0, since
            // FailWithSystemError would take 0 as a request for errno.
            if (static_cast<long long>(data.size()) != static_cast<long long>(info.st_size)) {
                FailWithSystemError(st, errno ? errno : EIO, work);
                return -1;
            }
            CString cod;
            // No separator is added after TmpDir(); "a.txt" becomes "file[a.txt].cod" there.
            cod.Format("%sfile[%s].cod", TmpDir().GetString(), name.GetString());
            long rc = CryptToFile(&query, data.data(), static_cast<long>(data.size()), cod, st, 1, name);
            if (rc != 0) {
                if (m_hWnd) Invalidate();
                return rc;
            }
            st.Status = 8;
            if (!message.CreateFileMessage(cod, 0)) {
                DeleteFile(cod);
                Fail(st, 9, 4, 0, brennox::Transport().GetLastError(1));
                return 0;
            }
            // The encrypted file is needed only until CreateFileMessage returns, so both outcomes
            // delete it.
            DeleteFile(cod);
            attached.push_back(work);
        }
        // The table's working copies are handed over only once all its files are attached; an
        // early return leaves them out of `copies`, though those of tables done before remain in
        // it.
        copies.insert(copies.end(), attached.begin(), attached.end());
    }
    return 1;
}
