// The dialog of one account and the import dialog.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <cstdlib>
#include <string>

#include "core/ostrevan/showerror.h"
#include "controls/plovent/xcontrols.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "wendalor.h"
#include "wendalorres.h"

// ---------------------------------------------------------------- one account

CWendalorEditDlg::CWendalorEditDlg(const sLocalBudgetAccount& record, CWnd* parent)
    : CDialog(IDD_ACCOUNT_EDIT, parent), m_record(record) {}

// The members are filled before the base call, because that call runs the data exchange which puts
// them into the controls.
BOOL CWendalorEditDlg::OnInitDialog() {
    m_currency = m_record.Currency;
    m_account.Set(m_record.Account);
    m_code = m_record.Code;
    m_nameBud = m_record.NameBud;
    m_nameBenef = m_record.NameBenef;
    m_unp = m_record.UNP;
    CDialog::OnInitDialog();
    // Comes after the base call, which has attached this edit to its window.
    m_accountEdit.Flags(48);
    // An ID of 0 marks a record not stored yet; OnOK uses the same test to choose between
    // inserting and updating.
    SetWindowText(m_record.ID == 0 ? "Добавление" : "Редактирование");
    // The limit of 30 agrees with the cut to 30 characters in OnOK.
    static_cast<CEdit*>(GetDlgItem(1000))->LimitText(30);
    static_cast<CEdit*>(GetDlgItem(1004))->LimitText(249);
    static_cast<CEdit*>(GetDlgItem(1005))->LimitText(249);
    return TRUE;
}

// The special controls are attached first, so that the account, currency and UNP exchanges below
// find them ready.
void CWendalorEditDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 1001, m_accountEdit);
    DDX_Control(dx, 1002, m_currencyCombo);
    DDX_Control(dx, 1003, m_unpEdit);
    DDX_Text(dx, 1000, m_code);
    DDX_Iban(dx, 1001, m_account);
    DDX_CurrCode(dx, 1002, m_currency);
    DDX_UNN(dx, 1003, m_unp);
    DDX_Text(dx, 1004, m_nameBud);
    DDX_Text(dx, 1005, m_nameBenef);
}

// The result is false every time. OnOK discards it, and uses the call to show the message and
// leave in one statement.
bool CWendalorEditDlg::Refuse(const char* text, const char* caption, UINT focus) {
    ::MessageBox(GetSafeHwnd(), text, caption, MB_OK | MB_ICONINFORMATION);
    // The focus is set after the message box has closed, since the box takes it while open.
    GotoDlgCtrl(GetDlgItem(focus));
    return false;
}

void CWendalorEditDlg::OnOK() {
    // Enter walks through the fields; only the OK button stores.
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // Window handles are compared, not the wrapper objects. With the focus in a field, OK only
    // moves on to the next control and nothing is checked or stored.
    if (focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd()) {
        NextDlgCtrl();
        return;
    }
    // A failed exchange ends the attempt here, before any rule looks at the members.
    if (!UpdateData(TRUE)) return;
    CString unp = m_unp;
    // Trailing blanks do not count towards the nine characters required below.
    unp.TrimRight();
    // Trim changes the member itself, so the text copied into the record further down is already
    // trimmed. The same holds for both names.
    if (m_code.Trim().IsEmpty()) return (void)Refuse("Введите Код банка", "Внимание", 1000);
    if (m_account.IsEmpty()) return (void)Refuse("Введите счет", "Внимание", 1001);
    if (m_currency <= 0) return (void)Refuse("Выберите валюту", "Внимание", 1002);
    if (unp.GetLength() != 9) return (void)Refuse("Введите УНП", "Предупреждение", 1003);
    if (m_nameBud.Trim().IsEmpty()) return (void)Refuse("Введите наименование бюджета!", "Внимание", 1004);
    if (m_nameBenef.Trim().IsEmpty())
        return (void)Refuse("Введите наименование бенефициара!", "Внимание", 1005);
    // Works on a copy: it carries over the ID and whatever the form does not edit, and m_record
    // stays as it was if storing fails.
    sLocalBudgetAccount r = m_record;
    r.Currency = m_currency;
    // The account is written in its stored form, within the size of the record's field.
    m_account.Get(r.Account, sizeof r.Account, IBAN_STORED);
    std::snprintf(r.Code, sizeof r.Code, "%.30s", m_code.GetString());
    std::snprintf(r.NameBud, sizeof r.NameBud, "%s", m_nameBud.GetString());
    std::snprintf(r.NameBenef, sizeof r.NameBenef, "%s", m_nameBenef.GetString());
    std::snprintf(r.UNP, sizeof r.UNP, "%s", unp.GetString());
    MarvoSql& sql = *MainConnection;
    // The two procedures share their parameters except for @Id, which is added below only for an
    // update.
    sql.SetProcCmd(r.ID != 0 ? "Wendalor_Upd" : "Wendalor_Ins");
    sql.SetParam("@Code", r.Code);
    sql.SetParam("@Account", r.Account);
    sql.SetParam("@Currency", &r.Currency);
    sql.SetParam("@UNP", r.UNP);
    sql.SetParam("@NameBud", r.NameBud);
    sql.SetParam("@NameBenef", r.NameBenef);
    if (r.ID != 0) sql.SetParam("@Id", &r.ID);
    const long rc = sql.ExecProc();
    // Any result but 1 is shown and leaves the dialog open with the typed values, so the user can
    // try again.
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    CDialog::OnOK();
}

// ---------------------------------------------------------------- the import

BEGIN_MESSAGE_MAP(CWendalorImportDlg, CDialog)
ON_BN_CLICKED(IDC_IMPORT_BROWSE, OnBrowse)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The user's home folder is the first place offered.
CString DefaultPath() {
    const char* home = std::getenv("HOME");
    return home && *home ? orn::path::FromNative(std::string(home) + "/") : CString("/");
}

} // namespace

CWendalorImportDlg::CWendalorImportDlg(CWnd* parent) : CDialog(IDD_ACCOUNT_IMPORT, parent) {}

BOOL CWendalorImportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The range of 0 to 100 is provisional: Import sets the real ones once the totals are known.
    for (UINT bar : {IDC_IMPORT_READ_BAR, IDC_IMPORT_STORE_BAR}) {
        SendDlgItemMessage(bar, PBM_SETRANGE32, 0, 100);
        SendDlgItemMessage(bar, PBM_SETPOS, 0);
    }
    SetDlgItemText(IDC_IMPORT_PATH, orn::profile::GetString("Wendalor", "Path", DefaultPath()));
    return TRUE;
}

// The path is read before the base call, while the edit control still exists. It is remembered
// however the dialog is closed, by Cancel as well, and whether or not the file exists.
void CWendalorImportDlg::OnDestroy() {
    CString path;
    GetDlgItemText(IDC_IMPORT_PATH, path);
    orn::profile::WriteString("Wendalor", "Path", path);
    CDialog::OnDestroy();
}

// Tells the user about a missing file itself, so callers only have to stop. The error_code
// overload does not throw on a file system error; such a path counts as not found, and so does a
// folder.
bool CWendalorImportDlg::FileThere(const CString& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(orn::path::NativeString(path), ec)) return true;
    CString text;
    text.Format("Путь к файлу:\n \"%s\"", path.GetString());
    ::MessageBox(GetSafeHwnd(), text, "Файл не найден", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CWendalorImportDlg::OnBrowse() {
    CFileDialog dlg(TRUE, nullptr, "*.txt", OFN_HIDEREADONLY, "Файл справочника в формате НБ (.txt)|.txt|",
                    this);
    if (dlg.DoModal() == IDOK) SetDlgItemText(IDC_IMPORT_PATH, dlg.GetPathName());
    // The path is read back from the control and checked even after a cancelled choice, which
    // leaves the earlier path in place.
    CString path;
    GetDlgItemText(IDC_IMPORT_PATH, path);
    FileThere(path);
}

// The format must hold exactly two %d, for the count and then the total. The casts are needed
// because a size_t passed through variable arguments would not match %d.
void CWendalorImportDlg::SetText(UINT id, const char* format, size_t count, size_t total) {
    CString text;
    text.Format(format, static_cast<int>(count), static_cast<int>(total));
    SetDlgItemText(id, text);
}

// The base OnOK is not called, so the dialog stays open with the result in view. The controls are
// disabled so that the import cannot be started twice or cancelled from its button midway.
void CWendalorImportDlg::OnOK() {
    const UINT controls[] = {IDC_IMPORT_PATH, IDC_IMPORT_BROWSE, IDOK, IDCANCEL};
    for (UINT id : controls)
        GetDlgItem(id)->EnableWindow(FALSE);
    Import();
    // Reached after a failed import too, since Import handles standard exceptions itself.
    for (UINT id : controls)
        GetDlgItem(id)->EnableWindow(TRUE);
    // Done after enabling, because a disabled button cannot take the focus.
    GotoDlgCtrl(GetDlgItem(IDOK));
}

// The file is read whole first; the directory changes only when every
// account read is stored, in one transaction, so a failure midway leaves it
// as it was. Lines of another shape are named to the user.
void CWendalorImportDlg::Import() {
    CString path;
    GetDlgItemText(IDC_IMPORT_PATH, path);
    // The texts of an earlier import are reset before anything can fail.
    SetDlgItemText(IDC_IMPORT_READ, "Записей прочитано из файла: (0)");
    SetDlgItemText(IDC_IMPORT_STORED, "Записей сохранено в справочник: (0)");
    SetDlgItemText(IDC_IMPORT_STATE, "Импортирование...");
    if (!FileThere(path)) {
        SetDlgItemText(IDC_IMPORT_STATE, "");
        return;
    }
    try {
        size_t announced = 0;
        const sLocalBudgetFile file = ReadLocalBudgetFile(path, [&](size_t count) {
            SendDlgItemMessage(IDC_IMPORT_READ_BAR, PBM_SETPOS, static_cast<WPARAM>(count));
            SetText(IDC_IMPORT_READ, "Записей прочитано из файла: (%d/%d)", count, announced);
        });
        // Without a header the work ends before storing begins, so the directory is not touched.
        if (!file.header) {
            SetDlgItemText(IDC_IMPORT_STATE, "В файле нет заголовка справочника: справочник не изменен.");
            return;
        }
        announced = static_cast<size_t>(file.announced);
        // The bar now runs to the number the header announces. With 20 announced and 18 read, it
        // stops at 18 of 20 and the text shows (18/20).
        SendDlgItemMessage(IDC_IMPORT_READ_BAR, PBM_SETRANGE32, 0, file.announced);
        SendDlgItemMessage(IDC_IMPORT_READ_BAR, PBM_SETPOS, file.records.size());
        SetText(IDC_IMPORT_READ, "Записей прочитано из файла: (%d/%d)", file.records.size(), announced);
        // A file of which no account reads would only empty the directory.
        if (file.records.empty()) {
            SetDlgItemText(IDC_IMPORT_STATE, "В файле нет ни одной прочитанной записи: справочник не изменен.");
            if (!file.skipped.empty())
                ::MessageBox(GetSafeHwnd(), SkippedLinesText(file.skipped).c_str(), "Импорт справочника",
                             MB_OK | MB_ICONWARNING);
            return;
        }
        // Storing is measured against the accounts actually read, not the number announced: 18 in
        // the example above, so this bar can fill up.
        const size_t total = file.records.size();
        SendDlgItemMessage(IDC_IMPORT_STORE_BAR, PBM_SETRANGE32, 0, static_cast<LPARAM>(total));
        // Tested before the pointer is dereferenced below. The exception ends in the handler at
        // the bottom, like any other standard one.
        if (!MainConnection)
            throw std::runtime_error("Пустой указатель на объект СУБД (OrnMarvoSql* pSql = NULL).");
        const long rc = StoreLocalBudgetAccounts(*MainConnection, file.records, [&](size_t stored) {
            SendDlgItemMessage(IDC_IMPORT_STORE_BAR, PBM_SETPOS, static_cast<WPARAM>(stored));
            SetText(IDC_IMPORT_STORED, "Записей сохранено в справочник: (%d/%d)", stored, total);
        });
        if (rc != 1) {
            // The progress callback may already have shown a higher count, so it goes back to 0 to
            // match the unchanged directory.
            SetText(IDC_IMPORT_STORED, "Записей сохранено в справочник: (%d/%d)", 0, total);
            SetDlgItemText(IDC_IMPORT_STATE, "Импортирование прервано: справочник не изменен.");
            ShowError(rc);
            return;
        }
        SetDlgItemText(IDC_IMPORT_STATE, "Импортирование завершено!");
        // Skipped lines do not stop an import: the accounts that were read are stored first, and
        // the others are listed afterwards.
        if (!file.skipped.empty())
            ::MessageBox(GetSafeHwnd(), SkippedLinesText(file.skipped).c_str(), "Импорт справочника",
                         MB_OK | MB_ICONWARNING);
    } catch (const std::exception& e) {
        // Exceptions from reading the file and from storing both arrive here.
        SetDlgItemText(IDC_IMPORT_STATE, "Импортирование прервано: справочник не изменен.");
    }
}
