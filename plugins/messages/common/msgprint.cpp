/*
 * Shows a bank message as its document or opens the file that came with it. PrintQuery looks for
 * the message's archive, asks the user when there is one, and hands the attachment to
 * OpenAttachment, which unpacks it through ExtractAttachment and starts the program for its type.
 * The query ID ties the steps together, as the archive and the unpacking folder are both named
 * after it.
 */
#include "msgprint.h"

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "core/tevrand/litezip.h"
#include "core/tevrand/moduleresource.h"
#include "docview/docshowarray.h"
#include "docview/feldrin.h"
#include "msgtype.h"
#include "platform/win/mfc/ddx.h"
#include "platform/win/path.h"
#include "platform/win/process.h"
#include "platform/win/ui/driver.h"
#include "pluginlib/answerstore.h"
#include "pluginlib/filefuncs.h"

namespace orn::msgs {

IMPLEMENT_DYNCREATE(CQueryPrint, CIQueryPrint)

CString ArchivePath(long queryId) {
    // No separator is put between folder and ID, so DocsFolder has to end with one.
    CString path;
    path.Format("%s%ld.zip", orn::plug::CAnswerStore::DocsFolder().GetString(), queryId);
    return path;
}

CString ExtractFolder(long queryId) {
    CString path;
    path.Format("%s%ld/", orn::plug::CAnswerStore::DocsFolder().GetString(), queryId);
    return path;
}

CString ExtractAttachment(long queryId, CString& error) {
    const char* cannot = "Невозможно распаковать вложенный файл.";
    HUNZIP zip = nullptr;
    if (UnzipOpenFileA(&zip, orn::path::NativeString(ArchivePath(queryId)).c_str(), nullptr) != ZR_OK) {
        error = cannot;
        return CString();
    }
    // Index 0 asks for the first entry; any further entries of the archive are ignored.
    ZIPENTRY entry;
    entry.Index = 0;
    CString bare, target;
    // Only the bare name the bank gave counts: no folder of its own, no way out of ours.
    bool ok = UnzipGetItemA(zip, &entry) == ZR_OK && orn::plug::BankFileName(entry.Name, bare);
    if (ok) {
        const CString folder = ExtractFolder(queryId);
        MakeDirPath(folder);
        target = folder + bare;
        ok = UnzipItemToFileA(zip, orn::path::NativeString(target).c_str(), &entry) == ZR_OK;
    }
    // Reached on success and failure alike once the archive is open, so the handle is released
    // before the result is looked at.
    UnzipClose(zip);
    if (!ok) {
        error = cannot;
        return CString();
    }
    ::chmod(orn::path::NativeString(target).c_str(), 0644);
    return target;
}

CChooseDocDlg::CChooseDocDlg(CWnd* parent) : CDialog(IDD_CHOOSEDOC, parent) {}

void CChooseDocDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The value is the position in the radio group: 0 the message, 1 the attached file. It depends
    // on the order of the two buttons in the dialog template.
    DDX_Radio(dx, IDC_CHOOSE_MESSAGE, m_choice);
}

namespace {

void OpenAttachment(long queryId) {
    const char* title = "Ошибка при просмотре вложенного файла";
    CString error;
    const CString file = ExtractAttachment(queryId, error);
    if (file.IsEmpty()) {
        ::MessageBox(nullptr, error, title, MB_OK | MB_ICONWARNING);
        return;
    }
    HANDLE opened = orn::process::OpenDocument(file);
    if (!opened) {
        ::MessageBox(nullptr, "Не удалось открыть вложенный файл программой, назначенной для его типа.",
                     title, MB_OK | MB_ICONWARNING);
        return;
    }
    // Only the handle is given up. The unpacked file stays on disk, because the program just
    // started may still be reading it.
    CloseHandle(opened);
}

} // namespace

int CQueryPrint::PrintQuery(CLIENT_SQUERY::sQuery* query, CDocShowArray* values, CWnd* parent, int,
                            char* target, int, int viewer, MarvoSql*, const char*) {
    CModuleResourceManage resources(Instance());
    // This return comes before the list is taken over, so with 0 the caller still owns values.
    if (!viewer && target) return 0;
    // Whatever this class answers with 1, the list is its own from then on.
    std::unique_ptr<CDocShowArray> list(values);
    // Without a query the ID is 0 and the archive looked for is "0.zip".
    const long id = query ? query->ID : 0;
    int choice = 0;
    if (::access(orn::path::NativeString(ArchivePath(id)).c_str(), F_OK) == 0) {
        CChooseDocDlg dlg(parent);
        if (dlg.DoModal() != IDOK) return 1;
        choice = dlg.m_choice;
    }
    if (choice == 1) {
        OpenAttachment(id);
        return 1;
    }
    // release() hands the list to the document window. On the other paths that return 1 the
    // unique_ptr deletes it: after a cancel, after the attachment, or when no viewer is wanted.
    if (viewer) DocShowDialog(list.release(), parent, 1);
    return 1;
}

} // namespace orn::msgs
