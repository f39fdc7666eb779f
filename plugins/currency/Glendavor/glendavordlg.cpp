/*
 * Runs the register form with its two tables, the grids that show them and the dialogs that edit
 * one row. The rows live in the form; the grids keep no copy and fetch them through Rows() at each
 * draw. A row dialog works on its own copy, which is put back on OK, after which the form adds up
 * the total again. A change of the percentage recalculates the rows first and then the total.
 * Loading turns the stored table texts into rows, and saving turns them back, refusing if a table
 * was not read whole.
 */
#include "glendavordlg.h"

#include <algorithm>
#include <tuple>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "checkmsg.h"
#include "controls/mirandel/gridcells.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "paramio.h"
#include "passport.h"
#include "platform/grid/gxdefs.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/profile.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "resource.h"
#include "tabletext.h"
#include "waitcursor.h"
#include "plugins/currency/common/dealentries.h"

namespace {

constexpr WORD kMoneyCell = 4;
constexpr int kGroundsLimit = 511;

// The titles are used as printf formats: the last one takes the percentage at %s, and a percent
// sign must be written as %%. The number of titles must match the column count set in Attach, six
// here and five in the second table.
const char* const kTitles1[] = {"Дата поступления",
                                "Сумма поступившей иностранной валюты",
                                "Сумма поступившей ин.валюты подлежащей распределению",
                                "Наличие оснований для неосуществления обязательной продажи",
                                "Сумма иностранной валюты, не подлежащая распределению",
                                "Размер суммы продажи в счет обязательной продажи (гр. 3 - гр. 5) х %s %%"};
const char* const kTitles2[] = {
    "Дата распределения или поступления", "Сумма освобожденной или нераспределенной иностранной валюты",
    "Наличие оснований для неосуществления обязательной продажи",
    "Сумма ин. валюты, использованная на основании случая, неосуществление обязательной продажи",
    "Размер суммы продажи в счет обязательной продажи (гр. 2 - гр. 4) х %s %%"};

void Warn(CWnd* owner, const char* text) {
    ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text, "Предупреждение", MB_OK | MB_ICONWARNING);
}

} // namespace

// ---- the grids ----

CGlendavorTableWnd::CGlendavorTableWnd() {
    SetIdMenu(IDR_TABLE_MENU);
}

// Needs m_form, so methods that may run before Attach test it first.
glendavor::ReceiptRows& CGlendavorTableWnd::Rows() {
    return m_form->Rows(Second());
}

void CGlendavorTableWnd::Attach(CGlendavorDialog* form) {
    // Set before the window is taken over, because the row count, cell texts and titles drawn from
    // then on are asked of the form.
    m_form = form;
    SubclassDlgItem(ControlId(), form);
    m_nColCount = Second() ? 5 : 6;
    OnInitialUpdate();
    // Registered once per grid; a second call finds the control already there and does not create
    // another.
    if (!GetRegisteredControl(kMoneyCell)) RegisterControl(kMoneyCell, new CGXMoneyEdit(this, kMoneyCell));
    const int widths1[] = {15, 15, 15, 35, 15, 25}, widths2[] = {15, 15, 35, 15, 15};
    for (ROWCOL c = 1; c <= m_nColCount; ++c)
        SetWidthColumn(c, Second() ? widths2[c - 1] : widths1[c - 1]);
    Redraw();
}

char* CGlendavorTableWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Реестр распределения иностранной валюты");
    return buffer;
}

char* CGlendavorTableWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row != 0) return buffer;
    if (col == 0) {
        std::strcpy(buffer, "№");
    } else if (col <= m_nColCount) {
        const char* title = Second() ? kTitles2[col - 1] : kTitles1[col - 1];
        // The percentage is asked of the form at each draw, so the title follows what stands in
        // the edit field. Titles without %s ignore the extra argument. The buffer must hold 1024
        // characters.
        std::snprintf(buffer, 1024, title, m_form ? m_form->PercentText().GetString() : "");
    }
    return buffer;
}

char* CGlendavorTableWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    // Grid rows count from 1 and the vector from 0. Row 0 and rows past the end give an empty
    // text, as does a grid not yet attached.
    if (!m_form || row < 1 || row > Rows().size()) return buffer;
    const glendavor::sReceiptRow& r = Rows()[row - 1];
    // Table II has no received amount: its columns from 2 on are I's from 3 on.
    const ROWCOL field = Second() && col >= 2 ? col + 1 : col;
    // In the second table column 2 becomes field 3 (sum1) and column 5 becomes field 6 (total), so
    // both tables share the switch below and field 2 is never reached from the second.
    auto amount = [&](double v) {
        std::snprintf(buffer, 1024, "%.2lf", v);
        style.SetHorizontalAlignment(DT_RIGHT);
    };
    switch (field) {
    case 0:
        std::snprintf(buffer, 1024, "%d", static_cast<int>(row));
        break;
    case 1:
        // A zero date stands for "not filled in" and leaves the cell empty.
        if (r.date.ToLong() != 0) r.date.ToStr(buffer, 1024, Date::Format);
        style.SetHorizontalAlignment(DT_CENTER);
        break;
    case 2:
        amount(r.moneyIn);
        break;
    case 3:
        amount(r.sum1);
        break;
    case 4:
        // Text typed by the user goes through "%s" and not as the format itself, so a percent sign
        // in it is printed as it is.
        std::snprintf(buffer, 1024, "%s", r.grounds.GetString());
        style.SetHorizontalAlignment(DT_LEFT);
        break;
    case 5:
        amount(r.sum2);
        break;
    case 6:
        amount(r.total);
        break;
    }
    return buffer;
}

ROWCOL CGlendavorTableWnd::GetRowCount() {
    // The base count comes on top of the data rows; before Attach there are no data rows to add.
    return CBaseGridWnd::GetRowCount() + (m_form ? static_cast<ROWCOL>(Rows().size()) : 0);
}

void CGlendavorTableWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_TAB:
        // The grid would otherwise keep Tab to itself; this moves the focus to the next control of
        // the form.
        if (m_form) m_form->SendMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    case VK_RETURN:
        if (OnEdit()) Redraw();
        return;
    case VK_INSERT:
        OnAdd();
        return;
    case VK_DELETE:
        OnDel();
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CGlendavorTableWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CBaseGridWnd::OnLButtonDblClkRowCol(row, col, flags, point);
    // Row 0 and column 0 are headers, so a double click there edits nothing.
    if (row > 0 && col > 0) {
        OnEdit();
        Redraw();
    }
    return TRUE;
}

BOOL CGlendavorTableWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case ID_TABLE_ADD:
        OnAdd();
        return TRUE;
    case ID_TABLE_EDIT:
        if (OnEdit()) Redraw();
        return TRUE;
    case ID_TABLE_DEL:
        OnDel();
        return TRUE;
    }
    return CBaseGridWnd::OnCommand(wParam, lParam);
}

void CGlendavorTableWnd::OnAdd() {
    if (!m_form) return;
    // Must stay alive while the dialog is created and shown: the templates come from this module's
    // resources.
    CModuleResourceManage resources(glendavor::ResourceModule());
    if (Second()) {
        CTableAdd2Dlg dlg(m_form);
        if (dlg.DoModal() == IDOK) Rows().push_back(dlg.m_row);
    } else {
        CTableAddDlg dlg(m_form);
        if (dlg.DoModal() == IDOK) Rows().push_back(dlg.m_row);
    }
    m_form->RecalcTotal();
    Redraw();
}

// Edits the current row and returns 1 only when the user accepted, so callers redraw only then.
// Row 0, or a row past the data, returns 0 without opening a dialog.
int CGlendavorTableWnd::OnEdit() {
    ROWCOL row = 0, col = 0;
    if (!m_form || !GetCurrentCell(row, col) || row == 0 || row > Rows().size()) return 0;
    CModuleResourceManage resources(glendavor::ResourceModule());
    glendavor::sReceiptRow& r = Rows()[row - 1];
    int rc = IDCANCEL;
    if (Second()) {
        CTableAdd2Dlg dlg(m_form);
        // The dialog gets a copy, so Cancel leaves the row in the table as it was.
        dlg.m_row = r;
        if ((rc = static_cast<int>(dlg.DoModal())) == IDOK) r = dlg.m_row;
    } else {
        CTableAddDlg dlg(m_form);
        dlg.m_row = r;
        if ((rc = static_cast<int>(dlg.DoModal())) == IDOK) r = dlg.m_row;
    }
    if (rc != IDOK) return 0;
    // The row's own amount comes from the dialog; only the sum over both tables has to follow.
    m_form->RecalcTotal();
    return 1;
}

// Deletes the selected rows, then moves the current cell back inside the table and adds up the
// total again.
void CGlendavorTableWnd::OnDel() {
    ROWCOL row = 0, col = 0;
    if (!m_form || Rows().empty() || !GetCurrentCell(row, col)) return;
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, TRUE);
    {
        orn::plug::WaitCursor wait;
        // A copy of the selection, because the numbers are changed while rows are removed.
        std::vector<ROWCOL> numbers(selected.begin(), selected.end());
        for (size_t i = 0; i < numbers.size(); ++i) {
            const ROWCOL n = numbers[i];
            if (n < 1 || n > Rows().size()) continue;
            Rows().erase(Rows().begin() + (n - 1));
            // Rows below the removed one move up by one. With rows 2 and 4 selected, removing 2
            // turns 4 into 3, which is where that row now stands. The selection therefore need not
            // be sorted.
            for (size_t k = i + 1; k < numbers.size(); ++k)
                if (numbers[k] > n) --numbers[k];
        }
    }
    Redraw();
    // With five rows, the current one being 5, deleting 4 and 5 steps back to 3. In an emptied
    // table the row stops at 1.
    while (row > 1 && row > Rows().size())
        --row;
    SetCurrentCell(row, col);
    m_form->RecalcTotal();
    Redraw();
}

// ---- the row dialogs ----

CTableAddDlg::CTableAddDlg(CGlendavorDialog* form, UINT templateId)
    : CDialog(templateId, form), m_form(form) {}

void CTableAddDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1000, m_dateEdit);
    // The second table has no received amount, so control 1032 is exchanged only for the first.
    if (!Second()) DDX_Control(pDX, 1032, m_inEdit);
    DDX_Control(pDX, 1028, m_sum1Edit);
    DDX_Control(pDX, 1030, m_groundsEdit);
    DDX_Control(pDX, 1029, m_sum2Edit);
    DDX_Control(pDX, 1031, m_totalEdit);
    DDX_Date(pDX, 1000, m_date);
    if (!Second()) DDX_Money(pDX, 1032, m_in);
    DDX_Money(pDX, 1028, m_sum1);
    DDX_Text(pDX, 1030, m_grounds);
    DDX_Money(pDX, 1029, m_sum2);
    DDX_Money(pDX, 1031, m_total);
}

BOOL CTableAddDlg::OnInitDialog() {
    // The members are filled before the base call, whose data exchange puts them on screen.
    m_date = m_row.date;
    m_in = Money(m_row.moneyIn);
    m_sum1 = Money(m_row.sum1);
    m_sum2 = Money(m_row.sum2);
    m_total = Money(m_row.total);
    m_grounds = m_row.grounds;
    // Filling the fields sends EN_CHANGE. Without the flag OnAmountChanged would read the controls
    // back while only some of them are filled, and would replace the row's stored amount.
    m_showing = true;
    CDialog::OnInitDialog();
    // Possible only after the base call, which ties m_groundsEdit to its control.
    m_groundsEdit.LimitText(kGroundsLimit);
    m_showing = false;
    return TRUE;
}

BOOL CTableAddDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (!m_showing && HIWORD(wParam) == EN_CHANGE && (id == 1028 || id == 1029)) {
        OnAmountChanged();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Recalculates the amount to sell from the form's percentage and the two sums as they are typed.
void CTableAddDlg::OnAmountChanged() {
    // UpdateData and SetValue can send EN_CHANGE themselves; the flag keeps this handler from
    // being entered again.
    m_showing = true;
    UpdateData(TRUE);
    try {
        m_total =
            Money(glendavor::DialogAmountToSell(m_form->PercentText(), m_sum1.ToDouble(), m_sum2.ToDouble()));
    } catch (...) {
        CStdLog::WriteToLog(1, "", Place(), "Ошибка при преобразовании параметра в тип Money");
        // Zero replaces the amount calculated for earlier sums, so a failed conversion does not
        // leave an old result on screen.
        m_total = Money(0);
    }
    m_totalEdit.SetValue(m_total);
    m_showing = false;
}

// Checks the row and closes only when it passes. The row is written after the last check, so a
// refusal leaves m_row unchanged and the dialog open.
void CTableAddDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    auto refuse = [&](const char* text, int id) {
        Warn(this, text);
        // The control may be missing: 1032 is used only by the first table's dialog.
        if (CWnd* w = GetDlgItem(id)) GotoDlgCtrl(w);
    };
    if (m_date.ToLong() == 0) return refuse("Не заполнено поле \"Дата поступления ин. валюты\"", 1000);
    // A receipt does not go below zero, nor does its amount to sell.
    const struct {
        const Money* value;
        int id;
    } amounts[] = {{&m_in, 1032}, {&m_sum1, 1028}, {&m_sum2, 1029}, {&m_total, 1028}};
    // Tiny negative remainders that count as zero are let through. A negative amount to sell sends
    // the user to 1028, one of the sums it is calculated from.
    for (const auto& a : amounts)
        if (a.value->ToDouble() < 0 && !currency::IsZeroAmount(a.value->ToDouble()))
            return refuse("Сумма не может быть отрицательной", a.id);
    // An amount kept out of the sale needs its grounds; with a zero amount they may stay empty.
    if (!currency::IsZeroAmount(m_sum2.ToDouble()) && m_grounds.IsEmpty())
        return refuse("Не указаны льготы", 1030);
    // The grounds are kept in the table text, whose cells end with "~".
    if (!orn::tabletext::CanHold(m_grounds))
        return refuse("Наличие оснований не может содержать символ '~'.", 1030);
    m_row.date = m_date;
    m_row.moneyIn = Second() ? 0 : m_in.ToDouble();
    m_row.sum1 = m_sum1.ToDouble();
    m_row.grounds = m_grounds;
    m_row.sum2 = m_sum2.ToDouble();
    m_row.total = m_total.ToDouble();
    EndDialog(IDOK);
}

// ---- the form ----

CGlendavorDialog::CGlendavorDialog(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent)
    : currency::CDealDialog(IDD_REGISTER, mode, params, account, id, status, parent) {
    // The type's record anew for every form: its name is the title, its captions the check's.
    sQueryType& type = glendavor::RegisterQueryType();
    // The record is shared, since RegisterQueryType returns a reference. The type is set before
    // Load, which needs to know what to load, and again afterwards so that it holds whatever Load
    // left there. The parameters are loaded only if the record was.
    type.QueryType = glendavor::kQueryType;
    if (type.Load(MainConnection) == 1) type.LoadParams(0, MainConnection, 1);
    type.QueryType = glendavor::kQueryType;
    // Decides at saving whether the tables get a totals row, and is passed on to the text
    // conversion.
    m_bankNo = GetBankNoByName(GetPassport()->NameFirma);
    m_percent.Format("%d", glendavor::kDefaultPercent);
}

int CGlendavorDialog::Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page) {
    // The lambda carries parent into CheckRegister, since RunDealCheck itself is not given the
    // window.
    return currency::RunDealCheck(
        query, control, page, glendavor::kRefused, glendavor::ResourceModule,
        "CGlendavorDialog::CheckQueryInternal",
        [&](CLIENT_SQUERY::sQuery& q, int& focus) { return glendavor::CheckRegister(q, parent, focus); });
}

// Tells OnOK that Enter belongs to a grid. The focus may be on the grid or on a child window of
// it, such as a cell editor. A grid without a window is skipped, as its null handle would match a
// null focus.
bool CGlendavorDialog::KeepsEnter(HWND focus) const {
    for (const CWnd* grid : {static_cast<const CWnd*>(&m_grid1), static_cast<const CWnd*>(&m_grid2)})
        if (grid->GetSafeHwnd() && (focus == grid->GetSafeHwnd() || ::IsChild(grid->GetSafeHwnd(), focus)))
            return true;
    return false;
}

CString CGlendavorDialog::ProfileSection() const {
    CString section;
    // The passport ID keeps a separate percentage for each client. OnInitDialog reads and OnOK
    // writes under this same name.
    section.Format("%s\\%s\\%s", "DialogParameters", GetPassport()->ID, "CGlendavorDialog");
    return section;
}

CString CGlendavorDialog::PercentText() {
    // While the form is filling its controls the edit may still show an older text, so the member
    // is used then, as it is before the control exists. Otherwise the member is brought up to date
    // from the screen.
    if (m_percentEdit.GetSafeHwnd() && !m_showing) m_percentEdit.GetWindowText(m_percent);
    return m_percent;
}

void CGlendavorDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1036, m_percentEdit);
    DDX_Control(pDX, 1038, m_spin);
    DDX_Control(pDX, 1035, m_accInoEdit);
    DDX_Control(pDX, 1008, m_totalEdit);
    DDX_Control(pDX, 1009, m_currency);
    DDX_Control(pDX, 1020, m_bank);
    DDX_Control(pDX, 1018, m_accEdit);
    DDX_Control(pDX, 1026, m_face2Edit);
    DDX_Control(pDX, 1077, m_face1Edit);
    DDX_Control(pDX, 1076, m_appFace1Edit);
    DDX_Control(pDX, 1017, m_numEdit);
    DDX_Control(pDX, 1023, m_dateEdit);
    DDX_Date(pDX, 1023, m_date);
    DDX_Text(pDX, 1017, m_num);
    DDX_Text(pDX, 1076, m_appFace1);
    DDX_Text(pDX, 1077, m_face1);
    DDX_Text(pDX, 1026, m_face2);
    DDX_Iban(pDX, 1018, m_acc);
    DDX_BankCode(pDX, 1020, m_mfo);
    DDX_Text(pDX, 1035, m_accIno);
    DDX_CurrCode(pDX, 1009, m_val);
    DDX_Text(pDX, 1036, m_percent);
    DDX_Money(pDX, 1008, m_total);
}

BOOL CGlendavorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetModeTitle(glendavor::RegisterQueryType().Name);
    m_spin.SetBuddy(&m_percentEdit);
    m_spin.SetRange(1, 99);
    m_spin.SetPos(glendavor::kDefaultPercent);
    // The percentage last used is the starting value; a stored register's PercentSell replaces it
    // in LoadFromParams.
    m_percent.Format("%d", static_cast<int>(orn::profile::GetInt(ProfileSection(), "PercentCell",
                                                                 glendavor::kDefaultPercent)));
    // The grids must be attached before RecalcRows, which redraws both of them.
    m_grid1.Attach(this);
    m_grid2.Attach(this);
    ApplyParamWidths();
    LoadFromParams();
    // Must come after loading: it reads the controls back into the members, so they have to show
    // the loaded values by then.
    RecalcRows();
    return TRUE;
}

void CGlendavorDialog::ApplyParamWidths() {
    SizeToParams({{"Num", &m_numEdit},     {"AppFace1", &m_appFace1Edit}, {"Face1", &m_face1Edit},
                  {"Face2", &m_face2Edit}, {"AccIno", &m_accInoEdit},     {"PercentSell", &m_percentEdit}},
                 false);
}

void CGlendavorDialog::LoadFromParams() {
    TakeQueryAccount(m_acc, nullptr);
    if (m_mode == currency::kModeNew) {
        m_num = currency::GetNextNumber(glendavor::kQueryType);
        m_mfo = GetPassport()->MFO;
        m_appFace1 = DefaultHeadPosition();
        m_face1 = GetPassport()->FirstFace;
        m_face2 = GetPassport()->SecondFace;
    } else if (m_mode == currency::kModeEdit || m_mode == currency::kModeCopy) {
        currency::DealParamReader read(*m_params);
        // A copy is a new document: it takes neither the date nor the number of its source but
        // gets the next number.
        if (m_mode == currency::kModeEdit) {
            read.DateOf("003", m_date);
            read.Text("Num", m_num);
        } else {
            m_num = currency::GetNextNumber(glendavor::kQueryType);
        }
        read.Long("Val", m_val);
        read.Text("AccIno", m_accIno);
        read.Long("MFOD", m_mfo);
        read.Text("AppFace1", m_appFace1);
        read.Text("Face1", m_face1);
        read.Text("Face2", m_face2);
        read.Amount("TotalSum", m_total);
        CString error;
        if (GetParamValue(*m_params, "_Table", m_table1, error) != 0) read.Failed("Table1");
        if (GetParamValue(*m_params, "_Table2", m_table2, error) != 0) read.Failed("Table2");
        // A table that does not read is reported; saving it back would lose its rest.
        if (!glendavor::TextToTable(m_rows1, m_table1)) {
            read.Failed("Table1");
            // Remembered for SaveToParams, which refuses to write while it is set.
            m_tableUnread = true;
        }
        if (!glendavor::TextToTable(m_rows2, m_table2)) {
            read.Failed("Table2");
            m_tableUnread = true;
        }
        read.Text("ShortVal", m_shortVal);
        long percent = 0;
        CString percentText;
        if (GetParamValue(*m_params, "PercentSell", percentText, error) == 0) {
            percent = std::atol(percentText);
            // Zero means no usable percentage, whether "0" was stored or a text without leading
            // digits, and gives the default. "25" stays 25.
            m_percent.Format("%d", static_cast<int>(percent != 0 ? percent : glendavor::kDefaultPercent));
        } else {
            read.Failed("PercentSell");
        }
        read.Report(this);
    }
    Show();
}

void CGlendavorDialog::OnCurrencyChanged() {
    UpdateData(TRUE);
    sChoiceAnalytic a;
    a.AnalyticType = 4;
    a.AnalyticCode = m_val;
    bool found = false;
    // m_shortVal goes into the table texts at saving. It changes only when the currency's record
    // is found, and is cut to 11 characters.
    if (a.Select(0, MainConnection, &found) == 1 && found) m_shortVal = CString(a.Measure).Left(11);
}

// Applies the current percentage to the rows of both tables. It runs at opening and when the
// percentage field loses the focus.
void CGlendavorDialog::RecalcRows() {
    UpdateData(TRUE);
    // An emptied field becomes "0", on screen too, so the calculation gets a number and the user
    // sees which one was used.
    if (m_percent.IsEmpty()) {
        m_percent = "0";
        m_percentEdit.SetWindowText(m_percent);
    }
    for (glendavor::ReceiptRows* rows : {&m_rows1, &m_rows2})
        for (glendavor::sReceiptRow& r : *rows)
            r.total = glendavor::RowsAmountToSell(m_percent, r.sum1, r.sum2);
    // Follows the loop, because the total is added up from the row amounts just set.
    RecalcTotal();
    m_grid1.Redraw();
    m_grid2.Redraw();
}

void CGlendavorDialog::RecalcTotal() {
    // This also reads the old total into m_total, so the new one must be calculated after it.
    UpdateData(TRUE);
    m_total = Money(glendavor::TotalToSell(m_rows1, m_rows2));
    m_totalEdit.SetValue(m_total);
}

// Writes the form into the parameters and returns 1, or 0 after showing why not. A refusal can
// come after the head fields have been written, so on 0 the parameters may be partly changed.
int CGlendavorDialog::SaveToParams() {
    CModuleResourceManage resources(glendavor::ResourceModule());
    UpdateData(TRUE);
    currency::DealParamWriter w(*m_params);
    if (!(w.DateOf("003", m_date) && w.Text("Num", m_num) && w.Text("AppFace1", m_appFace1) &&
          w.Text("Face1", m_face1) && w.Text("Face2", m_face2))) {
        w.Report(this);
        return 0;
    }
    // Comes before the tables are turned into text, so the stored texts are not replaced by the
    // part that was read.
    if (m_tableUnread) {
        Warn(this, "Таблица реестра прочитана не полностью: сохранение отменено.");
        return 0;
    }
    const bool totals = m_bankNo != 2;
    bool whole = true;
    for (auto [rows, suffix, text] :
         {std::tuple{&m_rows1, "1", &m_table1}, std::tuple{&m_rows2, "2", &m_table2}}) {
        // The totals row exists only for the conversion. It is removed again right after it,
        // whether or not the conversion worked, so it never shows in the grid or counts in the
        // total.
        if (totals) glendavor::AppendTotalsRow(*rows);
        // The call stands before the && so that the second table is converted even when the first
        // has failed.
        whole = glendavor::TableToText(*rows, suffix, m_shortVal, m_bankNo, *text) && whole;
        if (totals) rows->pop_back();
    }
    if (!whole) {
        Warn(this, "Значения таблиц реестра не могут содержать символ '~'.");
        return 0;
    }
    // With nothing selected, 0 is saved in place of the code the member still holds from earlier.
    if (m_bank.GetCurSel() < 0) m_mfo = 0;
    if (m_currency.GetCurSel() < 0) m_val = 0;
    const bool ok = w.Text("_Table", m_table1) && w.Text("_Table2", m_table2) && w.Long("MFOD", m_mfo) &&
                    w.Iban("AccDoc", m_acc) && w.Text("AccIno", m_accIno) && w.Long("Val", m_val) &&
                    w.Amount("TotalSum", m_total) && w.Text("PercentSell", m_percent);
    if (!ok) {
        w.Report(this);
        return 0;
    }
    // Done last, once the named values have all been written.
    w.DropUnnamed();
    return 1;
}

// Enter arrives here from whichever field has the focus, so it does not always mean "save". It
// saves with Ctrl or Alt held down, or with the focus on the OK button, as after a click. In a
// grid it edits the current row, and elsewhere it moves to the next control.
void CGlendavorDialog::OnOK() {
    // The top bit of GetKeyState (0x8000) says that the key is down.
    const bool submit = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000) ||
                        (CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() == IDOK);
    if (!submit) {
        CWnd* focus = CWnd::GetFocus();
        if (focus && KeepsEnter(focus->GetSafeHwnd())) {
            CGlendavorTableWnd& grid = focus->GetSafeHwnd() == m_grid2.GetSafeHwnd() ||
                                               ::IsChild(m_grid2.GetSafeHwnd(), focus->GetSafeHwnd())
                                           ? static_cast<CGlendavorTableWnd&>(m_grid2)
                                           : m_grid1;
            if (grid.OnEdit()) grid.Redraw();
            return;
        }
        NextDlgCtrl();
        return;
    }
    // Stored before the base call, so the percentage is remembered even if saving is then refused.
    orn::profile::WriteInt(ProfileSection(), "PercentCell", std::atoi(PercentText()));
    currency::CDealDialog::OnOK();
}

BOOL CGlendavorDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Waits until the field is left, so a half-typed percentage does not recalculate the rows.
    // Typing 25 gives one pass with 25 and none with 2.
    if (!m_showing && code == EN_KILLFOCUS && id == 1036) {
        RecalcRows();
        return TRUE;
    }
    if (!m_showing && code == CBN_SELCHANGE && id == 1009) {
        OnCurrencyChanged();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
