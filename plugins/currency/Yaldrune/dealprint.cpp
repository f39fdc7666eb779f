#include "dealprint.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "dealexchange.h"
#include "docview/feldrin.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "platform/win/process.h"
#include "pluginlib/squery.h"
#include "pluginlib/tempfiles.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

IMPLEMENT_DYNCREATE(CQueryPrint, CIQueryPrint)

namespace yaldrune {

namespace {

CString ItemValue(CDocShowArray* values, const char* code) {
    if (!values) return CString();
    sItemDocShow* item = values->GetItemByCodeStr(code, 0);
    return item ? item->strValue : CString();
}

bool IsBank583(long bankCode) {
    return bankCode % 1000 == 583;
}

void RemoveFolder(const CString& folder) {
    std::string f = orn::path::NativeString(folder);
    while (f.size() > 1 && f.back() == '/')
        f.pop_back();
    std::error_code error;
    std::filesystem::remove_all(f, error);
}

} // namespace

bool BankReplyExists(const CString& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(orn::path::NativeString(DocsFolder() + name), error);
}

std::string MakeSignLine(long bankCode, const CString& keySign, const CString& appSign) {
    CString line;
    if (IsBank583(bankCode))
        line.Format("Электронная цифровая подпись банка: %s", keySign.GetString());
    else
        line.Format("Документ подписан ключом ID=%s; %s", keySign.GetString(), appSign.GetString());
    if (line.IsEmpty()) return std::string();
    return "\\pard\\fs20 " +
           Cp1251ToCp866(std::string_view(line.GetString(), static_cast<size_t>(line.GetLength()))) + "\\par";
}

std::string InsertSignLine(int n, const std::string& paragraph, std::string text) {
    size_t from = 0, at = std::string::npos, end = std::string::npos;
    for (int k = 0; k < n; ++k) {
        at = text.find("\\pard\\", from);
        if (at == std::string::npos) return text;
        end = text.find('\n', at);
        if (end == std::string::npos) {
            if (k + 1 < n) return text;
            end = text.size();
            break;
        }
        from = end + 1;
    }
    if (at == std::string::npos || end >= text.size()) return text;
    const std::string line = text.substr(at, end + 1 - at);
    if (line.find("\\par\n") == std::string::npos) return text;
    text.insert(end + 1, paragraph + "\n");
    return text;
}

std::string JoinReplyDocument(std::string text, size_t index, long bankCode, const std::string& paragraph) {
    if (IsBank583(bankCode))
        text = InsertSignLine(2, paragraph, std::move(text));
    else
        text += paragraph;
    return index > 0 ? BreakBeforeRtf(std::move(text)) : text;
}

void ShowBankReply(long queryId, const CString& keySign, const CString& appSign) {
    CString name;
    name.Format("%ld.zip", queryId);
    // Folders of their own, made new for each showing: nobody else can plant
    // or read the documents there, and two showings never meet.
    const CString unpack = MakePrivateTempFolder("_tmpDir");
    const CString print = MakePrivateTempFolder("prn");
    if (unpack.IsEmpty() || print.IsEmpty()) {
        if (!unpack.IsEmpty()) RemoveFolder(unpack);
        if (!print.IsEmpty()) RemoveFolder(print);
        ::MessageBox(nullptr, "Не удалось создать временный каталог для ответа банка.", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return;
    }
    CTempFileList list;
    if (!list.UnpackZip(DocsFolder() + name, unpack, nullptr)) {
        CString text;
        text.Format(list.m_Whole == 0 ? "Не удалось распаковать ответ банка %s.\r\nАрхив поврежден либо "
                                           "не читается."
                                         : "Ответ банка %s распакован не полностью: архив поврежден.\r\nБудет "
                                           "показана только его прочитанная часть.",
                    name.GetString());
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        if (list.m_Whole == 0) {
            list.DeleteAll();
            RemoveFolder(unpack);
            RemoveFolder(print);
            return;
        }
        // The item that failed may be listed without a whole file: only the
        // whole ones are shown.
    }
    const long bankCode = GetGlobalData()->MFO;
    const std::string paragraph = MakeSignLine(bankCode, keySign, appSign);
    const CString output = print + "tmpPrnFile.txt";
    bool whole = true;
    {
        std::ofstream out(orn::path::NativeString(output), std::ios::binary | std::ios::trunc);
        for (size_t i = 0; out && i < list.m_Whole; ++i) {
            std::string text;
            if (!ReadWholeFile(list.m_Files[i], text)) {
                CString message;
                message.Format("Ошибка чтения файла: %s.", list.m_Files[i].GetString());
                ::MessageBox(nullptr, message, "Ошибка", MB_OK | MB_ICONERROR);
                whole = false;
                break;
            }
            text = JoinReplyDocument(std::move(text), i, bankCode, paragraph);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            std::error_code error;
            std::filesystem::remove(orn::path::NativeString(list.m_Files[i]), error);
        }
        if (whole && !out) {
            CString message;
            message.Format("Ошибка записи данных в файл: %s.", output.GetString());
            ::MessageBox(nullptr, message, "Ошибка", MB_OK | MB_ICONERROR);
            whole = false;
        }
    }
    list.DeleteAll();
    RemoveFolder(unpack);
    if (whole) {
        GlobalData* g = GetGlobalData();
        const LONG fine = g->FineReport;
        g->FineReport = 1;
        FileDocShowDialogExt(output, nullptr, 1, 1);
        g->FineReport = fine;
    }
    RemoveFolder(print);
}

} // namespace yaldrune

// ---------------------------------------------------------------- the choice

CDealViewChoiceDlg::CDealViewChoiceDlg(int flags, CWnd* parent)
    : CDialog(yaldrune::IDD_VIEW_CHOICE, parent), m_nFlags(flags) {}

BOOL CDealViewChoiceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CheckRadioButton(yaldrune::IDC_VIEW_APPLICATION, yaldrune::IDC_VIEW_APPLICATION,
                     yaldrune::IDC_VIEW_APPLICATION);
    if (CWnd* w = GetDlgItem(yaldrune::IDC_VIEW_ATTACHED)) w->EnableWindow((m_nFlags & 1) != 0);
    if (CWnd* w = GetDlgItem(yaldrune::IDC_VIEW_REPLY)) w->EnableWindow((m_nFlags & 2) != 0);
    return TRUE;
}

void CDealViewChoiceDlg::OnOK() {
    m_nChoice = IsDlgButtonChecked(yaldrune::IDC_VIEW_REPLY)      ? 2
                : IsDlgButtonChecked(yaldrune::IDC_VIEW_ATTACHED) ? 1
                                                                  : 0;
    CDialog::OnOK();
}

// ---------------------------------------------------------------- printing

int CQueryPrint::PrintQuery(sQuery* query, CDocShowArray* values, CWnd* parent, int, char*, int, int viewer,
                            MarvoSql*, const char*) {
    if (viewer == 0) return 0;
    std::unique_ptr<CDocShowArray> owned(values);
    try {
        CModuleResourceManage resources(yaldrune::Instance());
        const CString appSign = yaldrune::ItemValue(values, "BAppSign");
        const CString keySign = yaldrune::ItemValue(values, "BKeySign");
        const long id = query ? query->ID : 0;
        CString archive;
        archive.Format("%ld.zip", id);
        CString path;
        if (query) query->GetParam("FullPath", path);
        const int flags = (path.IsEmpty() ? 0 : 1) | (yaldrune::BankReplyExists(archive) ? 2 : 0);
        int choice = 0;
        if (flags) {
            CDealViewChoiceDlg choose(flags, parent);
            if (choose.DoModal() != IDOK) return 1;
            choice = choose.m_nChoice;
        }
        if (choice == 0) {
            DocShowDialog(owned.release(), parent, 1);
        } else if (choice == 1) {
            // The reader the desktop gives PDF files, the path its one argument.
            HANDLE process = orn::process::OpenDocument(path);
            if (!process) {
                CString text;
                text.Format("Не удалось запустить программу AcroRd32.exe %s", path.GetString());
                ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "", MB_OK);
            } else {
                CloseHandle(process);
            }
        } else {
            yaldrune::ShowBankReply(id, keySign, appSign);
        }
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в CQueryPrint::PrintQuery", "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 1;
}
