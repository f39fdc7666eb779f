/*
 * Runs the export dialog from the account list to the two DBF files. The constructor loads the
 * accounts once, and FillExportRows turns those of the chosen kind into m_rows, whose entries
 * point back into m_accounts. The grid keeps no data of its own: it draws m_rows and flips the
 * marks there. OnOK copies the marked accounts, has SelectVpskStatements fill the headers and
 * entries, and passes these to the two writers. The account list must therefore stay unchanged
 * while rows exist.
 */
#include "fennickdlg.h"

#include <algorithm>
#include <cstdio>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "pluginlib/passport.h"
#include "pluginlib/profilefolder.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"

namespace fennick {

namespace {

// Holds the window size and the folder; the marks go to m_markSection, which also contains the
// passport ID.
const char kSection[] = "DialogParameters\\CFennickDlg";

// Must stay above g_registrar: statics of one source file are built from top to bottom, and the
// registrar needs the finished table.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d =
        orn::plugin::SizableModalTemplate(IDD_FENNICK, "Экспорт выписок в DBF-файл", 330, 150);
    // The three radio buttons must stay together in this order, with WS_GROUP on the first:
    // DDX_Radio turns their positions into m_kind 0, 1 and 2.
    d.items = {
        {0xFFFF, "Static", "Дата:", 0, 7, 9, 25, 8},
        {IDC_DATE, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 35, 7, 60, 12},
        {0xFFFF, "Button", "Тип счетов", BS_GROUPBOX, 105, 0, 150, 24},
        {IDC_ALL, "Button", "Все", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 112, 10, 35, 10},
        {IDC_ROUBLE, "Button", "Рублевые", BS_AUTORADIOBUTTON, 150, 10, 50, 10},
        {IDC_CURRENCY, "Button", "Валютные", BS_AUTORADIOBUTTON, 203, 10, 50, 10},
        {IDC_FOLDER, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 7, 28, 260, 12},
        {IDC_BROWSE, "Button", "Путь...", WS_TABSTOP | BS_PUSHBUTTON, 270, 27, 53, 14},
        {IDC_GRID, "GXWND", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 7, 45, 316, 78},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 210, 129, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 268, 129, 55, 14},
        {IDC_MARK_ALL, "Button", "Выбрать все", WS_TABSTOP | BS_PUSHBUTTON, 7, 129, 60, 14},
        {IDC_MARK_NONE, "Button", "Снять выделение", WS_TABSTOP | BS_PUSHBUTTON, 70, 129, 70, 14},
    };
    t.dialogs.push_back(d);
    orn::res::DialogTemplate p{
        IDD_PROGRESS, "Экспорт", DS_MODALFRAME | WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, 0, 0, 200, 44};
    p.items = {
        {IDC_STAGE, "Static", "", SS_CENTER, 7, 7, 186, 10},
        {IDC_BAR, "msctls_progress32", "", WS_BORDER, 7, 22, 186, 12},
    };
    t.dialogs.push_back(p);
    return t;
}();

const orn::res::Registrar g_registrar(g_resources);

CString ProgramFolder() {
    return orn::path::ProgramFolder();
}

// The progress window of one export, without a modal loop.
class CProgress : public CDialog {
public:
    // Create makes the window modeless, so the export goes on in the caller while it is shown. It
    // is centred by the client size of the owner: with a client width of 500 and its own width of
    // 300 it starts 100 to the right of the owner's left edge.
    explicit CProgress(CWnd* over) : CDialog(IDD_PROGRESS, over) {
        Create(IDD_PROGRESS, over);
        SendDlgItemMessage(IDC_BAR, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
        CRect me, owner, client;
        GetWindowRect(&me);
        over->GetWindowRect(&owner);
        over->GetClientRect(&client);
        SetWindowPos(nullptr, owner.left + (client.Width() - me.Width()) / 2,
                     owner.top + (client.Height() - me.Height()) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(SW_SHOW);
    }
    // Leaving the scope takes the window down, which OnOK uses to remove it before its closing
    // messages.
    ~CProgress() override {
        if (m_hWnd) DestroyWindow();
    }
    void Stage(const char* text) { SetDlgItemText(IDC_STAGE, text); }
    // The percent is on the 0 to 100 scale set in the constructor, which the writers share as 0 to
    // 50 and 50 to 100.
    void Step(int percent) { SendDlgItemMessage(IDC_BAR, PBM_SETPOS, percent, 0); }
};

} // namespace

// The module is found by the address of its own resource table, so the dialogs load from here and
// not from the host program.
HINSTANCE Instance() {
    return orn::res::ModuleOfTable(&g_resources);
}

// A strict order, as the sort requires: equal accounts give false both ways. The larger Rouble
// value goes first, so 1 comes before 0.
bool CompareExportAccounts(const sExportAccount& a, const sExportAccount& b) {
    if (a.Rouble != b.Rouble) return a.Rouble > b.Rouble;
    const int c = IBAN(a.IbanText).CompareAlpha(IBAN(b.IbanText));
    if (c != 0) return c < 0;
    return a.Currency < b.Currency;
}

void LoadExportAccounts(std::vector<sExportAccount>& list) {
    // Cleared before the connection is checked, so without a connection the caller gets an empty
    // list and not an old one.
    list.clear();
    MarvoSql* sql = MainConnection;
    if (!sql) return;
    // A nonzero ModeReport sends -1 in place of the current officer's number.
    long officer = GetGlobalData()->ModeReport != 0 ? -1 : GetGlobalData()->CurrOfficer, client = 0, open = 1;
    sql->SetProcCmd("OrnAccountsList");
    sql->SetParam("@Officer", &officer);
    sql->SetParam("@ClientCode", &client);
    sql->SetParam("@IsOpen", &open);
    long parts[3] = {}, rouble = 0, n5 = 0, n6 = 0, n7 = 0, n12 = 0, currency = 0;
    char name[51] = {}, t9[51] = {}, t10[51] = {}, t11[251] = {}, iban[51] = {}, second[51] = {};
    if (sql->Send())
        while (sql->Exec()) {
            // Results that are not rows are passed over, since just the row result has the columns
            // bound below.
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            // Bind takes no column number, so the order of the calls is what matches the columns.
            // The values not used later (n5 to n7, t9 to t11, n12) are bound to keep the ones
            // after them in place: iban is the 13th and currency the 14th. The text buffers have
            // one byte more than the bound length, for the terminator.
            sql->Bind(&parts[0]);
            sql->Bind(&parts[1]);
            sql->Bind(&parts[2]);
            sql->Bind(&rouble);
            sql->Bind(&n5);
            sql->Bind(&n6);
            sql->Bind(&n7);
            sql->Bind(name, 50);
            sql->Bind(t9, 50);
            sql->Bind(t10, 50);
            sql->Bind(t11, 250);
            sql->Bind(&n12);
            sql->Bind(iban, 50);
            sql->Bind(&currency);
            sql->Bind(second, 50);
            while (sql->Fetch()) {
                sExportAccount a;
                a.Acc = Account(parts[0], parts[1], parts[2]);
                a.Rouble = rouble;
                a.Name = name;
                a.IbanText = iban;
                a.Currency = currency;
                a.Acc2 = second;
                a.Marked = false;
                list.push_back(a);
            }
        }
    // Accounts that compare equal keep the order in which the server sent them.
    std::stable_sort(list.begin(), list.end(), CompareExportAccounts);
}

void FillExportRows(const std::vector<sExportAccount>& accounts, int kind, std::vector<sExportAccRow>& rows) {
    rows.clear();
    for (const sExportAccount& a : accounts) {
        // An account whose Rouble is neither 1 nor 0 shows up just under kind 0.
        if (kind == 1 && a.Rouble != 1) continue;
        if (kind == 2 && a.Rouble != 0) continue;
        sExportAccRow r;
        // The text is also the key under which OnCancel stores the mark.
        r.Text.Format("%s (%ld)", a.IbanText.GetString(), a.Currency);
        r.Rouble = a.Rouble;
        // Points into the caller's vector: adding, removing or sorting accounts there makes the
        // rows invalid, and they must be filled again.
        r.Account = &a;
        rows.push_back(r);
    }
}

// With 1 as Monday and 7 as Sunday, Monday goes back 3 days and Sunday 2, both to Friday; Saturday
// and the other days go back 1. Only the weekday counts, so holidays are not skipped.
Date PreviousWorkingDay(const Date& today) {
    const int back = today.WeekDay() == 1 ? 3 : today.WeekDay() == 7 ? 2 : 1;
    return Date(today.GetDay(), today.GetMonth(), today.GetYear()) - back;
}

// ---------------------------------------------------------------- CAccountWnd

void CAccountWnd::Attach(CFennickDlg* dlg) {
    // Set before the grid starts up, since GetRowCount and GetString read the rows through it.
    m_dlg = dlg;
    if (!m_hWnd) SubclassDlgItem(IDC_GRID, dlg);
    Initialize();
    m_nColCount = 2;
    OnInitialUpdate();
    SetWidthColumn(1, 7);
    SetWidthColumn(2, 50);
}

char* CAccountWnd::GetTitleWnd(char* buffer) {
    std::snprintf(buffer, 256, "%s", "Список счетов клиента");
    return buffer;
}

ROWCOL CAccountWnd::GetRowCount() {
    // Before Attach there is no dialog, and the grid counts as empty.
    return m_dlg ? static_cast<ROWCOL>(m_dlg->m_rows.size()) : 0;
}

char* CAccountWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row == 0) {
        static const char* const kTitles[] = {"№", "Вкл.", "Счет"};
        // The bound matches the three titles, so a further column keeps the text of the base
        // class.
        if (col <= 2) std::snprintf(buffer, 1024, "%s", kTitles[col]);
    }
    return buffer;
}

char* CAccountWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    try {
        // Row 0 is the title, so grid row 1 is m_rows[0]; a row out of range gives an empty cell.
        if (!m_dlg || row < 1 || row > m_dlg->m_rows.size()) return buffer;
        const sExportAccRow& r = m_dlg->m_rows[row - 1];
        if (col == 1) {
            std::snprintf(buffer, 1024, "%ld", r.Mark);
            if (r.Mark == 0 || r.Mark == 1) style.SetControl(GX_IDS_CTRL_CHECKBOX);
        } else if (col == 2) {
            std::snprintf(buffer, 1024, "%s", r.Text.GetString());
        }
        // Unmarked rows are drawn grey. The check for a disabled grid comes second so that its
        // colour wins.
        if (r.Mark == 0) style.SetTextColor(RGB(192, 192, 192));
        if (!IsWindowEnabled()) style.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    } catch (CException* e) {
        char text[1024] = {};
        e->GetErrorMessage(text, sizeof text);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CAccountWnd::GetString", text);
        e->ReportError();
        e->Delete();
        buffer[0] = 0;
    } catch (...) {
        CString text;
        text.Format("Неизвестное исключение в %s", "CAccountWnd::GetString");
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CAccountWnd::GetString", text);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        buffer[0] = 0;
    }
    return buffer;
}

BOOL CAccountWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (IsTitle(row, col)) return TRUE;
    ROWCOL current = 0, currentCol = 0;
    // The mark flipped is that of the current cell's row; the clicked row serves when there is no
    // current cell. Either column will do, and marks other than 0 and 1 stay as they are.
    if (!GetCurrentCell(current, currentCol)) current = row;
    if (m_dlg && current >= 1 && current <= m_dlg->m_rows.size()) {
        long& mark = m_dlg->m_rows[current - 1].Mark;
        if (mark == 0 || mark == 1) mark = !mark;
        Redraw();
    }
    return CBaseGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CAccountWnd::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    // The click ends here and does not reach the base grid.
    return TRUE;
}

void CAccountWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_TAB && m_dlg) {
        // Tab would otherwise stay in the grid. With lParam 0, wParam gives the direction: 1 to
        // the previous control (Shift held), 0 to the next. Posting lets this key handler finish
        // before the focus moves.
        m_dlg->PostMessage(WM_NEXTDLGCTL, (::GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

// ---------------------------------------------------------------- CFennickDlg

BEGIN_MESSAGE_MAP(CFennickDlg, CDialog)
ON_BN_CLICKED(IDC_ALL, OnKind)
ON_BN_CLICKED(IDC_ROUBLE, OnKind)
ON_BN_CLICKED(IDC_CURRENCY, OnKind)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_MARK_ALL, OnMarkAll)
ON_BN_CLICKED(IDC_MARK_NONE, OnMarkNone)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CFennickDlg::CFennickDlg() : CDialog(IDD_FENNICK, nullptr) {
    m_date = PreviousWorkingDay(Date());
    m_markSection = CString("DialogParameters\\") + GetPassport()->ID + "\\CFennickDlg";
    m_bankNo = GetBankNoByName(GetPassport()->BankName);
    LoadExportAccounts(m_accounts);
}

CFennickDlg::~CFennickDlg() {
    // The width is still 0 when the window never got a size, and then the stored size is kept.
    if (m_width > 0) {
        orn::profile::WriteInt(kSection, "XSize", m_width);
        orn::profile::WriteInt(kSection, "YSize", m_height);
    }
    orn::profile::WriteString(kSection, "PathExport", m_folder);
}

void CFennickDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The button's position is the kind that FillExportRows and the file names expect.
    DDX_Radio(dx, IDC_ALL, m_kind);
    DDX_Date(dx, IDC_DATE, m_date);
    DDX_Text(dx, IDC_FOLDER, m_folder);
}

BOOL CFennickDlg::OnInitDialog() {
    CModuleResourceManage resources(Instance());
    m_dateEdit.SubclassDlgItem(IDC_DATE, this);
    m_grid.Attach(this);
    // The rows and the folder are prepared before CDialog::OnInitDialog, which copies the members
    // into the controls.
    FillExportRows(m_accounts, 0, m_rows);
    CDbfExportIds(ProgramFolder() + "/DbfExport.ini").Check(static_cast<long>(m_rows.size()));
    m_folder = orn::profile::GetString(kSection, "PathExport", ProgramFolder());
    const int x = static_cast<int>(orn::profile::GetInt(kSection, "XSize", 500));
    const int y = static_cast<int>(orn::profile::GetInt(kSection, "YSize", 220));
    CDialog::OnInitDialog();
    // Comes after the controls exist, so that OnSize can lay them out for the stored size.
    SetWindowPos(nullptr, 0, 0, x, y, SWP_NOMOVE | SWP_NOZORDER);
    // The two mark buttons are for bank number 9 alone, which is also the one whose dialog stays
    // open after OK.
    if (m_bankNo != 9) {
        GetDlgItem(IDC_MARK_ALL)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_MARK_NONE)->ShowWindow(SW_HIDE);
    }
    m_grid.Redraw();
    return TRUE;
}

void CFennickDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    // The same 500 by 220 that OnInitDialog takes when no size is stored.
    info->ptMinTrackSize.x = 500;
    info->ptMinTrackSize.y = 220;
}

void CFennickDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // The first call has no earlier size to compare with and just records one.
    if (m_lastCx > 0 && m_grid.m_hWnd) {
        const int dx = cx - m_lastCx, dy = cy - m_lastCy;
        for (UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDC_MARK_ALL),
                        static_cast<UINT>(IDC_MARK_NONE)})
            if (CWnd* w = GetDlgItem(id)) {
                CRect r;
                w->GetWindowRect(&r);
                ScreenToClient(&r);
                // Going from 500 by 220 to 600 by 260 moves the buttons 50 right and 40 down,
                // while the grid grows by the full 100 and 40. Half the width change keeps the
                // button row centred.
                w->SetWindowPos(nullptr, r.left + dx / 2, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
        CRect g;
        m_grid.GetWindowRect(&g);
        ScreenToClient(&g);
        m_grid.SetWindowPos(nullptr, 0, 0, g.Width() + dx, g.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
        Invalidate();
    }
    m_lastCx = cx, m_lastCy = cy;
    CRect outer;
    GetWindowRect(&outer);
    // The outer size is kept, not cx and cy, because SetWindowPos in OnInitDialog takes an outer
    // size.
    m_width = outer.Width(), m_height = outer.Height();
}

void CFennickDlg::OnKind() {
    // Reads the new kind into m_kind first. The rows are then built anew, so marks set under the
    // former kind are gone.
    UpdateData(TRUE);
    FillExportRows(m_accounts, m_kind, m_rows);
    m_grid.Redraw();
}

void CFennickDlg::OnBrowse() {
    // Typed values are read first, because UpdateData(FALSE) below writes all the fields back and
    // would undo them. Cancelling the folder choice keeps m_folder.
    UpdateData(TRUE);
    char path[MAX_PATH] = {};
    std::snprintf(path, sizeof path, "%s", m_folder.GetString());
    if (BrowseForFolder(this, path, "Выберите каталог", "Наименование каталога")) m_folder = path;
    UpdateData(FALSE);
}

void CFennickDlg::OnMarkAll() {
    // Reaches the rows of the kind now listed, as the others are not in m_rows.
    for (auto& r : m_rows)
        r.Mark = 1;
    m_grid.Redraw();
}

void CFennickDlg::OnMarkNone() {
    for (auto& r : m_rows)
        r.Mark = 0;
    m_grid.Redraw();
}

void CFennickDlg::OnOK() {
    // A field that fails its exchange keeps the dialog open with nothing exported.
    if (!UpdateData(TRUE)) return;
    std::vector<sExportAccount> chosen;
    // Marked is set on the copy, so m_accounts stays as loaded.
    for (const sExportAccRow& r : m_rows)
        if (r.Mark == 1 && r.Account) chosen.push_back(*r.Account), chosen.back().Marked = true;
    if (chosen.empty()) {
        MessageBox("Не выбран ни один счет.", "Сообщение!", MB_OK | MB_ICONINFORMATION);
        return;
    }
    bool wrote = false, failed = false, none = false;
    CString error;
    std::vector<CString> missing;
    {
        CProgress progress(this);
        progress.Stage("Выгрузка выписок из базы данных...");
        SelectVpskStatements(
            m_date, chosen, m_bankNo, m_headers, m_entries, [&](int p) { progress.Step(p); }, &missing);
        // Without a single statement neither file is written, and existing ones are left alone.
        if (m_headers.empty()) {
            none = true;
        } else {
            progress.Stage("Сохранение данных в файл заголовок...");
            const bool headerOk =
                WriteHeaderFile(m_headers, m_date, m_kind, m_folder, error, [&](int p) { progress.Step(p); });
            if (!headerOk) MessageBox(error, "Ошибка", MB_OK | MB_ICONERROR);
            progress.Stage("Сохранение данных в файл проводок...");
            CString entryError;
            // The entry file is tried even if the header file failed, each failure with its own
            // message; success needs both.
            const bool entryOk = WriteEntryFile(m_entries, m_date, m_kind, m_folder, entryError,
                                                [&](int p) { progress.Step(p); });
            if (!entryOk) MessageBox(entryError, "Ошибка", MB_OK | MB_ICONERROR);
            wrote = headerOk && entryOk;
            failed = !wrote;
        }
    }
    char day[16];
    std::snprintf(day, sizeof day, "%02d.%02d.%04ld", m_date.GetDay(), m_date.GetMonth(), m_date.GetYear());
    // The outcome is told after the block above has closed, so the progress window no longer
    // covers the message.
    if (failed) MessageBox("Во время экспорта произошла ошибка.", "Ошибка!", MB_OK | MB_ICONERROR);
    if (wrote) {
        // The success is the statements' written: an account without one is named, not written as zeros.
        CString told = "Экспорт данных успешно произведен.";
        if (!missing.empty()) {
            told = CString("Экспорт данных произведен только по счетам, выписки которых за ") + day +
                   " есть в базе данных.\nВыписки за " + day + " нет по счет" +
                   (missing.size() == 1 ? "у" : "ам") + ":";
            for (const CString& acc : missing)
                told += "\n" + acc;
            told += "\nВ файлы эти счета не записаны.";
        }
        MessageBox(told, "Сообщение!", MB_OK | (missing.empty() ? MB_ICONINFORMATION : MB_ICONWARNING));
    }
    if (none) {
        CString question = CString("Выписок за ") + day + " нет.\nПродолжить работу с экспортом?";
        // Yes returns to the open dialog; No goes on to the closing line below.
        if (MessageBox(question, "Сообщение!", MB_YESNO | MB_ICONINFORMATION) == IDYES) return;
    }
    // Also reached after a failed export. For bank number 9 the dialog stays, ready for another
    // date or selection.
    if (m_bankNo != 9) EndDialog(IDOK);
}

void CFennickDlg::OnCancel() {
    // Marks are stored on this way out, one value per listed row; OnOK closes without storing
    // them.
    for (const sExportAccRow& r : m_rows)
        orn::profile::WriteInt(m_markSection, r.Text, static_cast<int>(r.Mark));
    CDialog::OnCancel();
}

} // namespace fennick
