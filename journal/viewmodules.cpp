// Windows of other modules opened from the journal (kept with their module
// until they report their closing), the close notice to the journal's
// opener, and the removal of a query's letter from the local mail folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "childframe.h"
#include "edition.h"
#include "core/tevrand/stdlog.h"
#include "docview/docshowarray.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "querydoc.h"
#include "queryview.h"
#include "squery.h"
#include "pluginlib/typelists.h"
#include "viewtools.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

namespace {

using PFN_ORNDOCAPPLICATION = CWnd* (*)(CWnd*, sQuery*);

void ViewModulesReport(CWnd* owner, const CString& text) {
    ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
}

// The mail section of the profile: the base section, and under it the bank's
// own branch once the advanced mail settings are made.
CString ViewModulesMailSection() {
    // Example: ID "A1" and MFO 153 give the section SMTP_POP3\A1 and the marker IsAdvMailSet_153;
    // a nonzero marker makes the result SMTP_POP3\A1\153. The marker is read from the base
    // section, so this has to happen before the branch is appended.
    const Passport* p = GetPassport();
    CString section;
    section.Format("SMTP_POP3\\%s", p->ID);
    CString marker;
    marker.Format("IsAdvMailSet_%ld", static_cast<long>(p->MFO));
    if (orn::profile::GetInt(section, marker, 0) != 0)
        section.AppendFormat("\\%ld", static_cast<long>(p->MFO));
    return section;
}

// The field after "Subject: " up to the next blank, at most 30 characters; false when none ends in time.
bool ViewModulesSubjectField(const std::string& text, size_t& at, std::string& field) {
    // Only a blank ends the field. One of 29 characters is accepted, one of 30 is not.
    const size_t blank = text.find(' ', at);
    if (blank == std::string::npos || blank - at >= 30) return false;
    field = text.substr(at, blank - at);
    // The position moves past the blank only on success, so a second call picks up the next field.
    at = blank + 1;
    return true;
}

} // namespace

// The path is what gets loaded, while the second argument is only the name shown in messages. On
// failure the user has already been told, and both the result and the address are null. On success
// the caller owns one reference to the module and must free it or hand it to KeepModuleWindow.
HMODULE LoadModuleExport(const char* path, const char* shown, const char* function, FARPROC& address) {
    address = nullptr;
    HMODULE module = LoadLibrary(path);
    if (!module) {
        ViewModulesReport(nullptr, CString("Не могу загрузить динамическую библиотеку ") + shown);
        return nullptr;
    }
    address = GetProcAddress(module, function);
    if (!address) {
        ViewModulesReport(nullptr, CString("Не найдена функция ") + function + " в модуле " + shown);
        // The library is released here because the caller gets null and could not do it.
        FreeLibrary(module);
        return nullptr;
    }
    return module;
}

// Takes over the caller's module reference in either case: stored beside a live window, or freed
// at once when there is none. Unloading earlier would remove the code that the open window still
// runs; OnModuleWindowClosed frees it later.
void KeepModuleWindow(CQueryDocument* doc, CWnd* wnd, HMODULE module) {
    if (doc && wnd && wnd->GetSafeHwnd())
        doc->m_ModuleWindows.emplace_back(wnd->GetSafeHwnd(), module);
    else if (module)
        FreeLibrary(module);
}

void CQueryView::CallDocApplication() {
    CQueryDocument* doc = GetDoc();
    sQuery q;
    // The query is checked before the library is loaded, so this early return has no reference to
    // give back.
    if (!doc || !CurrentQuery(q)) return;
    FARPROC address = nullptr;
    HMODULE module = LoadModuleExport("Castrelle.dll", "Castrelle.dll", "OrnDocApplication", address);
    if (!module) return;
    KeepModuleWindow(doc, reinterpret_cast<PFN_ORNDOCAPPLICATION>(address)(this, &q), module);
}

// Returns 1 only when a preview window is open and its module is kept with the document. A missing
// document, library, function or window gives 0 without a message, unlike LoadModuleExport.
int CQueryView::CallPreviewBeforePrint(sQuery& query, CDocShowArray* list) {
    CQueryDocument* doc = GetDoc();
    if (!doc) return 0;
    // The caller has told the user of a module setting that is a path.
    if (!IsPlainModuleName(QueryTypeModule(doc->m_QueryType))) return 0;
    CString path;
    // The full path pins the library to the program's res folder instead of leaving it to the
    // system's search order.
    path.Format("%s\\res\\%s", orn::path::ProgramFolder().GetString(),
                QueryTypeModule(doc->m_QueryType).GetString());
    HMODULE module = LoadLibrary(path);
    if (!module) return 0;
    auto preview =
        reinterpret_cast<PFN_PREVIEWQUERYBEFOREPRINT>(GetProcAddress(module, "PreviewQueryBeforePrint"));
    CWnd* wnd = preview ? preview(&query, list, query.Err.Status, this) : nullptr;
    // Covers both a missing function and a preview that opened no window. In either case nothing
    // of the module is in use, so it can be unloaded.
    if (!wnd || !wnd->GetSafeHwnd()) {
        FreeLibrary(module);
        return 0;
    }
    doc->m_ModuleWindows.emplace_back(wnd->GetSafeHwnd(), module);
    return 1;
}

// The closing window sends its own handle in wParam, which is the key under which it was stored.
// An unknown handle changes nothing.
LRESULT CQueryView::OnModuleWindowClosed(WPARAM wnd, LPARAM) {
    CQueryDocument* doc = GetDoc();
    if (!doc || !wnd) return 0;
    auto& list = doc->m_ModuleWindows;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first == reinterpret_cast<HWND>(wnd)) {
            // A window of the journal's own, such as the one from OnInOutParams, is stored with a
            // null module and has no library to release.
            if (it->second) {
                FreeLibrary(it->second);
                list.erase(it);
            }
            // Erasing invalidates the iterator, so the loop must end here and not step on.
            break;
        }
    return 0;
}

void CQueryView::NotifyOpenerOfClose() {
    // Windows gives the same number for the same text to every program in the session, so the
    // opener must register this exact string. The static keeps the first answer, including a
    // failed 0.
    static const UINT message = ::RegisterWindowMessage("BrowserDestructorMsg");
    if (message == 0) {
        ::MessageBox(nullptr,
                     Edition().ribbon ? "Не смог зарегистрировать сообщение"
                                      : "Не смог зарегестрировать сообщение",
                     "Внимание", MB_OK | MB_ICONERROR);
        return;
    }
    CQueryDocument* doc = GetDoc();
    // An opener that is already gone is no error: there is nobody to notify.
    if (!doc || !doc->m_pMainWnd || !doc->m_pMainWnd->GetSafeHwnd()) return;
    HWND frame = doc->m_pFrame ? doc->m_pFrame->GetSafeHwnd() : nullptr;
    // Posting does not wait for the opener. The frame may be destroyed by the time the message is
    // read, so its handle can only tell which journal closed.
    if (!::PostMessage(doc->m_pMainWnd->GetSafeHwnd(), message, reinterpret_cast<WPARAM>(frame), 0))
        ::MessageBox(nullptr,
                     "Не смог послать сообщение о выходе родительскому окну. Вероятно очередь сообщений "
                     "переполнена.",
                     "Внимание", MB_OK);
}

// Finds the module name on the row whose code is 6 and maps it to 1 or 2; any other name, or none,
// gives 0. If several rows carry code 6, the last one fetched decides.
long CQueryView::UseMailInSystem() {
    CString module;
    MainConnection->SetProcCmd("DLLFuncSelect32");
    MainConnection->Send();
    while (MainConnection->Exec()) {
        // Only the result set of type 4040 has the columns bound below.
        if (MainConnection->ResType != 4040) continue;
        char name[128] = {}, text2[256] = {}, text3[256] = {};
        long v1 = 0, v2 = 0, v3 = 0;
        double code = 0;
        // Columns are bound by position, so the unused ones must be bound too: without them the
        // code would not land on the seventh column.
        MainConnection->Bind(name, sizeof name);
        MainConnection->Bind(text2, sizeof text2);
        MainConnection->Bind(text3, sizeof text3);
        MainConnection->Bind(&v1);
        MainConnection->Bind(&v2);
        MainConnection->Bind(&v3);
        MainConnection->Bind(&code);
        while (MainConnection->Fetch())
            if (code == 6.0) module = name;
    }
    const long rc = MainConnection->GetReturnValue();
    // A bad return code is shown to the user but does not stop the method; the name found so far
    // still decides.
    if (rc != 1) ShowError(rc);
    // Upper case makes the comparison independent of how the name's letters are stored.
    module.MakeUpper();
    if (module == "TESMORDAN.DLL") return 1;
    if (module == "BRENNOX.DLL") return 2;
    return 0;
}

// Returns 1 when the letter was removed or a mail path makes the local folder irrelevant. On 0 the
// reason is in error, except after an exception: that has been shown and logged here, and error
// may then be empty.
int CQueryView::DeleteFromMailBox(const sQuery& query, const sQueryType& type, CString& error) {
    const char* place = "CQueryView::DeleteFromMailBox";
    error.Empty();
    try {
        const CString mailPath = GetPassport()->MailPath;
        if (!mailPath.IsEmpty() && mailPath != "???") return 1;
        const CString section = ViewModulesMailSection();
        if (orn::profile::GetInt(section, "IsLocalMailFolder", 0) == 0) {
            error = "Сообщение не может быть удалено, т.к. оно отправлено в банк";
            return 0;
        }
        const CString local =
            orn::profile::GetString(section, "MailLocalPath", orn::path::ProgramFolder() + "\\MailBox\\");
        const CString folder = local + "OUT\\";
        const std::filesystem::path dir(orn::path::NativeString(folder));
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            error.Format("Ошибка при удалении почтового сообщения: не найден локальный каталог %s",
                         folder.GetString());
            return 0;
        }
        // The code may fill its array to the last character without a terminator, so its length is
        // bounded by the array.
        const CString typeCode(type.MailCode, static_cast<int>(strnlen(type.MailCode, sizeof type.MailCode)));
        // If the folder cannot be opened, the error code form yields an empty loop and the search
        // ends as "not found". A failure while stepping to the next entry throws instead and
        // reaches the catch below.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            // Six characters is the shortest name holding both QN and .eml, which also keeps the
            // substring position in range. The comparison is case-sensitive.
            if (name.size() < 6 || name.compare(0, 2, "QN") != 0 ||
                name.compare(name.size() - 4, 4, ".eml") != 0)
                continue;
            const CString shown = name.c_str();
            std::ifstream in(entry.path(), std::ios::binary);
            // A letter that cannot be opened, read or parsed ends the whole search with its error;
            // it is not skipped in favour of the next file.
            if (!in) {
                error.Format("Ошибка при удалении почтового сообщения: ошибка открытия файла %s",
                             shown.GetString());
                return 0;
            }
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad()) {
                error.Format("Ошибка при удалении почтового сообщения: ошибка чтения файла %s",
                             shown.GetString());
                return 0;
            }
            // Windows does not delete a file while this stream holds it open, so it must be closed
            // before the removal below.
            in.close();
            size_t at = text.find("Subject: ");
            if (at == std::string::npos) {
                error.Format("Ошибка при удалении почтового сообщения: не возможно определить тему письма %s",
                             shown.GetString());
                return 0;
            }
            // Nine is the length of "Subject: ". For "Subject: AB 345 text" the first field is AB,
            // the type's mail code, and the second is 345, the query's ID.
            at += 9;
            std::string code, id;
            if (!ViewModulesSubjectField(text, at, code)) {
                error.Format("Ошибка при удалении почтового сообщения: не определен тип запроса письма %s",
                             shown.GetString());
                return 0;
            }
            if (!ViewModulesSubjectField(text, at, id)) {
                error.Format(
                    "Ошибка при удалении почтового сообщения: не определен идентифиактор запроса письма %s",
                    shown.GetString());
                return 0;
            }
            // Both fields must fit, since the ID alone does not name the type. atol reads the
            // leading digits and ignores whatever follows them.
            if (typeCode == code.c_str() && std::atol(id.c_str()) == query.ID) {
                // remove also returns false when the file has vanished in the meantime, so that
                // case is reported as a failed deletion too.
                if (!std::filesystem::remove(entry.path(), ec)) {
                    error.Format("Ошибка при удалении почтового сообщения: невозможно удалить файл %s",
                                 shown.GetString());
                    return 0;
                }
                return 1;
            }
        }
        error = "Ошибка при удалении почтового сообщения: не найден файл с сообщением.";
        return 0;
    } catch (CException* e) {
        char text[1024] = {};
        e->GetErrorMessage(text, sizeof text);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        e->ReportError();
        // MFC exceptions are caught by pointer and must be released with Delete once the text has
        // been logged and shown.
        e->Delete();
    } catch (...) {
        // Standard library exceptions, including those of the folder iterator, arrive here, and
        // only the method's name is recorded.
        CString text;
        text.Format("Неизвестное исключение в %s", place);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 0;
}
