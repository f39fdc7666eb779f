#include "filemanager.h"

#include <filesystem>

#include "platform/win/mfc/ddx.h"
#include "platform/win/path.h"

CFileManNewName::CFileManNewName(const CString& name, CWnd* parent)
    : CDialog(IDD_FILEMANNEWNAME, parent), m_sName(name) {}

void CFileManNewName::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_FM_NEWNAME, m_sName);
}

BEGIN_MESSAGE_MAP(CFileManager, CDialog)
ON_BN_CLICKED(IDC_FM_RENAME, OnRename)
END_MESSAGE_MAP()

CFileManager::CFileManager(const CString& path, CWnd* parent)
    : CDialog(IDD_FILEMANAGER, parent), m_sPath(path) {
    const std::string s = path.str();
    const size_t cut = s.find_last_of("\\/");
    if (cut == std::string::npos) return;
    std::string name = s.substr(cut + 1);
    if (name.empty()) return;
    // A file without an extension is offered with ".non".
    if (name.find('.') == std::string::npos) name += ".non";
    m_sFolder = CString(s.substr(0, cut).c_str());
    m_sName = CString(name.c_str());
}

CString CFileManager::MakePath(const CString& name) const {
    std::string path = m_sFolder.str() + "\\" + name.str();
    for (size_t at; (at = path.find("\\\\")) != std::string::npos;)
        path.erase(at, 1);
    return CString(path.c_str());
}

void CFileManager::SetFileText(const CString& path) {
    m_sText = "Файл \"" + path + "\" уже существует.";
    if (m_hWnd) SetDlgItemText(IDC_FM_TEXT, m_sText);
}

BOOL CFileManager::OnInitDialog() {
    CDialog::OnInitDialog();
    SetFileText(m_sPath);
    return TRUE;
}

void CFileManager::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_FM_TEXT, m_sText);
}

void CFileManager::OnRename() {
    UpdateData(TRUE);
    CFileManNewName dialog(m_sName, nullptr);
    if (dialog.DoModal() != IDOK) return;
    CString upperNew = dialog.m_sName, upperOld = m_sName;
    upperNew.MakeUpper(), upperOld.MakeUpper();
    const CString name = dialog.m_sName;
    // A bare name only: the file stays in the folder it was meant for.
    if (name.IsEmpty() || name.Find('/') >= 0 || name.Find('\\') >= 0 || name == "." || name == "..") return;
    m_sName = name;
    if (upperNew == upperOld || !std::filesystem::exists(orn::path::NativeString(MakePath(name)))) {
        EndDialog(IDOK);
        return;
    }
    SetFileText(MakePath(name));
}
