/*
 * Carries an export and import settings record through a modal dialog. The caller fills the
 * members with From, runs the dialog and takes them back with To, while DoDataExchange moves them
 * between members and controls. The button handlers work on the controls alone, so their effect
 * reaches the members only when OnOK runs the exchange. OnOK closes the dialog once the exchange
 * succeeds and, if all files of a folder are to be imported, once that folder is found to exist.
 */
#include "expimpdlg.h"

#include <cstdio>
#include <filesystem>

#include "profilefolder.h"
#include "toolresource.h"
#include "platform/win/path.h"

BEGIN_MESSAGE_MAP(CExpImpSettingsDlg, CDialog)
ON_BN_CLICKED(IDC_EI_ONLY_CODE, OnCondition)
ON_BN_CLICKED(IDC_EI_PERCENT_CHOICE, OnCondition)
ON_BN_CLICKED(IDC_EI_ALL_PARAMS, OnCondition)
ON_BN_CLICKED(IDC_EI_ALL_FILES, OnAllFiles)
ON_BN_CLICKED(IDC_EI_EXP_CONV_BROWSE, OnExportConverter)
ON_BN_CLICKED(IDC_EI_IMP_CONV_BROWSE, OnImportConverter)
ON_BN_CLICKED(IDC_EI_FOLDER_BROWSE, OnFolder)
END_MESSAGE_MAP()

CExpImpSettingsDlg::CExpImpSettingsDlg(CWnd* parent) : CDialog(IDD_EXPIMP_SETTINGS, parent) {}

// Has to run before DoModal, because the first exchange in OnInitDialog shows whatever the members
// hold then. The casts bring the record's fields to the int that the DDX calls for check boxes,
// radio buttons and lists work with.
void CExpImpSettingsDlg::From(const sParamExpImp& p) {
    m_ExpInParam = static_cast<int>(p.m_ExpInParam);
    m_ExpOutParam = static_cast<int>(p.m_ExpOutParam);
    m_ExpLimutSymbol = p.m_ExpLimutSymbol;
    m_ExpCharset = static_cast<int>(p.m_ExpCharset);
    m_ExpConv = p.m_ExpConv;
    m_ExpGenNewName = static_cast<int>(p.m_ExpGenNewName);
    m_ImpLimitSymbol = p.m_ImpLimitSymbol;
    m_ImpOnlyCode = static_cast<int>(p.m_ImpOnlyCode);
    m_ImpPercent = static_cast<int>(p.m_ImpPercent);
    m_ImpCharset = static_cast<int>(p.m_ImpCharset);
    m_ImpConv = p.m_ImpConv;
    m_ImpDelFile = static_cast<int>(p.m_ImpDelFile);
    m_bConvertToUpperCase = static_cast<int>(p.m_bConvertToUpperCase);
    m_bSupportOldFormatFor929 = static_cast<int>(p.m_bSupportOldFormatFor929);
    m_bCheckDoubling = static_cast<int>(p.m_bCheckDoubling);
    m_ExpInParamEmpty = static_cast<int>(p.m_ExpInParamEmpty);
    m_ImpAllFilesInFolder = static_cast<int>(p.m_ImpAllFilesInFolder);
    m_ImpFolder = p.m_ImpFolder;
    m_ImportNoPassport = static_cast<int>(p.m_ImportNoPassport);
}

// Copies the members as they stand, without checking them. They hold the controls' values as of
// the last UpdateData(TRUE), which OnOK makes.
void CExpImpSettingsDlg::To(sParamExpImp& p) const {
    p.m_ExpInParam = m_ExpInParam;
    p.m_ExpOutParam = m_ExpOutParam;
    p.m_ExpLimutSymbol = m_ExpLimutSymbol;
    p.m_ExpCharset = m_ExpCharset;
    p.m_ExpConv = m_ExpConv;
    p.m_ExpGenNewName = m_ExpGenNewName;
    p.m_ImpLimitSymbol = m_ImpLimitSymbol;
    p.m_ImpOnlyCode = m_ImpOnlyCode;
    p.m_ImpPercent = m_ImpPercent;
    p.m_ImpCharset = m_ImpCharset;
    p.m_ImpConv = m_ImpConv;
    p.m_ImpDelFile = m_ImpDelFile;
    p.m_bConvertToUpperCase = m_bConvertToUpperCase;
    p.m_bSupportOldFormatFor929 = m_bSupportOldFormatFor929;
    p.m_bCheckDoubling = m_bCheckDoubling;
    p.m_ExpInParamEmpty = m_ExpInParamEmpty;
    p.m_ImpAllFilesInFolder = m_ImpAllFilesInFolder;
    p.m_ImpFolder = m_ImpFolder;
    p.m_ImportNoPassport = m_ImportNoPassport;
}

BOOL CExpImpSettingsDlg::OnInitDialog() {
    // The lists are filled before CDialog::OnInitDialog, whose exchange selects an item by index;
    // in a list still empty there would be nothing to select. In order of adding, 0 is WINDOWS and
    // 1 is MS DOS, while -1 selects nothing.
    for (int id : {IDC_EI_EXP_CHARSET, IDC_EI_IMP_CHARSET})
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(id))) {
            combo->AddString("WINDOWS");
            combo->AddString("MS DOS");
        }
    CDialog::OnInitDialog();
    // These limits hold for what the user types. Three characters for the percentage are just
    // enough for 100, the top of its range.
    const std::pair<int, int> limits[] = {{IDC_EI_EXP_LIMIT, 1},  {IDC_EI_IMP_LIMIT, 1},
                                          {IDC_EI_EXP_CONV, 260}, {IDC_EI_IMP_CONV, 260},
                                          {IDC_EI_PERCENT, 3},    {IDC_EI_FOLDER, 259}};
    for (auto [id, limit] : limits)
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) edit->LimitText(limit);
    // Comes after the exchange, since EnableControls reads the buttons and not the members.
    EnableControls();
    return TRUE;
}

void CExpImpSettingsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_EI_EXP_IN, m_ExpInParam);
    DDX_Check(dx, IDC_EI_EXP_OUT, m_ExpOutParam);
    DDX_Text(dx, IDC_EI_EXP_LIMIT, m_ExpLimutSymbol);
    DDX_CBIndex(dx, IDC_EI_EXP_CHARSET, m_ExpCharset);
    DDX_Text(dx, IDC_EI_EXP_CONV, m_ExpConv);
    DDX_Check(dx, IDC_EI_NEW_NAME, m_ExpGenNewName);
    DDX_Text(dx, IDC_EI_IMP_LIMIT, m_ImpLimitSymbol);
    // The member is the zero-based position of the chosen button in the group that begins with
    // IDC_EI_ONLY_CODE, -1 when none is chosen.
    DDX_Radio(dx, IDC_EI_ONLY_CODE, m_ImpOnlyCode);
    DDX_Text(dx, IDC_EI_PERCENT, m_ImpPercent);
    // Must directly follow the DDX_Text of the same field, which it names as the one to get the
    // focus on failure. With 101 entered the exchange stops here, UpdateData returns FALSE and the
    // members below keep their former values.
    DDV_MinMaxInt(dx, m_ImpPercent, 0, 100);
    DDX_CBIndex(dx, IDC_EI_IMP_CHARSET, m_ImpCharset);
    DDX_Text(dx, IDC_EI_IMP_CONV, m_ImpConv);
    DDX_Check(dx, IDC_EI_DEL_FILE, m_ImpDelFile);
    DDX_Check(dx, IDC_EI_UPPER, m_bConvertToUpperCase);
    DDX_Check(dx, IDC_EI_OLD_FORMAT, m_bSupportOldFormatFor929);
    DDX_Check(dx, IDC_EI_DOUBLING, m_bCheckDoubling);
    DDX_Check(dx, IDC_EI_IN_EMPTY, m_ExpInParamEmpty);
    DDX_Check(dx, IDC_EI_ALL_FILES, m_ImpAllFilesInFolder);
    DDX_Text(dx, IDC_EI_FOLDER, m_ImpFolder);
    DDX_Check(dx, IDC_EI_NO_PASSPORT, m_ImportNoPassport);
}

void CExpImpSettingsDlg::EnableControls() {
    auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    if (CWnd* w = GetDlgItem(IDC_EI_PERCENT)) w->EnableWindow(checked(IDC_EI_PERCENT_CHOICE));
    const bool folder = checked(IDC_EI_ALL_FILES);
    for (int id : {IDC_EI_FOLDER, IDC_EI_FOLDER_BROWSE})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(folder);
}

void CExpImpSettingsDlg::OnCondition() {
    EnableControls();
}

// Unticking the box also empties the folder, so no folder that is out of use goes into the record;
// ticking it only enables the field and its button.
void CExpImpSettingsDlg::OnAllFiles() {
    if (IsDlgButtonChecked(IDC_EI_ALL_FILES) != BST_CHECKED) SetDlgItemText(IDC_EI_FOLDER, "");
    EnableControls();
}

void CExpImpSettingsDlg::ChooseConverter(int edit, const char* title) {
    CString current;
    GetDlgItemText(edit, current);
    char cwd[1024] = {};
    // Browsing in the file dialog can change the current directory of the whole process, so it is
    // saved here and put back after OK and cancel alike.
    GetCurrentDirectory(sizeof cwd, cwd);
    CFileDialog dialog(TRUE, "exe", current, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Программы (*.exe)|*.exe|Все файлы (*.*)|*.*|", this);
    dialog.m_ofn.lpstrTitle = title;
    const INT_PTR answer = dialog.DoModal();
    SetCurrentDirectory(cwd);
    if (answer == IDOK) SetDlgItemText(edit, dialog.GetPathName());
}

void CExpImpSettingsDlg::OnExportConverter() {
    ChooseConverter(IDC_EI_EXP_CONV, "Выбор доп. конвертора после экспорта");
}

void CExpImpSettingsDlg::OnImportConverter() {
    ChooseConverter(IDC_EI_IMP_CONV, "Выбор доп. конвертора перед импортом");
}

void CExpImpSettingsDlg::OnFolder() {
    // The buffer serves both ways: it hands BrowseForFolder the present folder and brings back the
    // chosen one.
    char path[1024] = {};
    CString current;
    GetDlgItemText(IDC_EI_FOLDER, current);
    std::snprintf(path, sizeof path, "%s", current.GetString());
    if (!BrowseForFolder(this, path, "Выбор каталога ...", "Каталог, содержащий файлы для импорта")) return;
    CString chosen = path;
    // The folder is kept with a closing separator: "C:\In" becomes "C:\In\", "C:\" stays as it is,
    // and an empty text stays empty instead of becoming the root.
    if (!chosen.IsEmpty() && chosen.Right(1) != "\\" && chosen.Right(1) != "/") chosen += "\\";
    SetDlgItemText(IDC_EI_FOLDER, chosen);
}

void CExpImpSettingsDlg::OnOK() {
    // A failed exchange has already told the user, so the dialog just stays open. CDialog::OnOK is
    // not called, as it would run the exchange a second time.
    if (!UpdateData(TRUE)) return;
    if (m_ImpAllFilesInFolder != 1) {
        EndDialog(IDOK);
        return;
    }
    // Tested apart from the existence check below: an empty name joined to the program's folder
    // gives that folder itself, which exists and would pass.
    if (m_ImpFolder.IsEmpty()) {
        CString text;
        text.LoadString(IDS_NO_IMPORT_DIR);
        MessageBox(text, "Сообщение", MB_OK | MB_ICONWARNING);
        if (CWnd* w = GetDlgItem(IDC_EI_FOLDER)) w->SetFocus();
        return;
    }
    // A relative folder is taken in the program's folder, whatever the current one is.
    const std::filesystem::path program(orn::path::NativeString(orn::path::ProgramFolder() + "\\"));
    const std::filesystem::path entered(orn::path::NativeString(m_ImpFolder));
    // Used for the check alone; m_ImpFolder stays as entered, so a relative name is stored
    // relative.
    const std::filesystem::path full = entered.is_absolute() ? entered : program / entered;
    std::error_code error;
    // With the error argument a failure gives false and no exception, so a missing folder, a plain
    // file and an unreachable path all end in the same message.
    if (!std::filesystem::is_directory(full, error)) {
        CString format;
        format.LoadString(IDS_IMPORT_DIR_DENIED);
        CString text;
        text.Format(format, m_ImpFolder.GetString());
        MessageBox(text, "Предупреждение", MB_OK | MB_ICONWARNING);
        return;
    }
    EndDialog(IDOK);
}
