// The additional parameters of a conversion payment order and its further
// deal passports.
#include "dopparamsdlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyticchoice.h"
#include "analyticselect.h"
#include "classloader.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/moduleresource.h"
#include "form_ids.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/ui/driver.h"
#include "plugins/payments/common/dialogparts.h"

namespace lindoval {

namespace {

// Edits an order's additional parameters in a modal dialog, with a grid of further deal passports
// and a second dialog for a single passport. Values go round in a circle: ToControls shows m_v and
// FromControls reads it back, and the handlers that change m_v read first and show last, so that
// typed text is not lost. The grid reads m_rows through m_shown, the indexes of the rows not
// marked Deleted, so RebuildShown must follow when rows are added, marked or cleared. OnOK checks
// the fields and then turns the rows into the table text.
CString DpDateText(const Date& d) {
    char text[Date::StrSize] = {};
    if (d.ToLong() != 0) d.ToStr(text, DATE_DDMMYYYY);
    return text;
}

// An empty text is the empty date; an unreadable one fails.
bool DpReadDate(const CString& text, Date& date) {
    const CString t = CString(text).Trim();
    // Emptied before parsing, so a text that cannot be read also leaves the empty date behind, not
    // the previous one.
    date = Date(0L);
    if (t.IsEmpty()) return true;
    try {
        date = Date(t.GetString(), DATE_DDMMYYYY);
        return true;
    } catch (...) {
        return false;
    }
}

// The amount edits write group separators; a comma typed elsewhere is the decimal one.
bool DpReadMoney(const CString& text, Money& money) {
    CString t = CString(text).Trim();
    money = Money(0.0);
    if (t.IsEmpty()) return true;
    try {
        // The text is tried as typed first. Replacing commas beforehand would spoil a grouped
        // amount: "1,234.50" would turn into "1.234.50".
        money = Money(t.GetString());
        return true;
    } catch (...) {
    }
    // Second attempt for a decimal comma: "12,5" is read as "12.5". If this fails too, money stays
    // at the zero set above.
    t.Replace(",", ".");
    try {
        money = Money(t.GetString());
        return true;
    } catch (...) {
        return false;
    }
}

CString DpMoneyText(const Money& m) {
    CString t;
    t.Format("%.2lf", m.ToDouble());
    return t;
}

// The combo has to be empty on entry, because the blank item's data is set at index 0. That item
// carries -1, which stands for no choice.
void DpFillAnalytic(CWnd* dlg, int id, long type) {
    std::vector<sAnalytic> list;
    LoadAnalyticNames(list, type, MainConnection, 1);
    dlg->SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    dlg->SendDlgItemMessage(id, CB_SETITEMDATA, 0, static_cast<LPARAM>(-1));
    for (const sAnalytic& a : list) {
        CString item;
        item.Format("%03ld - %s", static_cast<long>(a.AnalyticCode), a.Name);
        // The data goes to the index the combo answers, since a sorted combo may not put the new
        // item last. A code of 7 is shown as "007 - " and its name.
        const LRESULT at =
            dlg->SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
        dlg->SendDlgItemMessage(id, CB_SETITEMDATA, at, a.AnalyticCode);
    }
}

// Answers -1 both for no selection and for the blank item of DpFillAnalytic, so callers test for a
// value above 0.
long DpComboData(const CWnd* dlg, int id) {
    const LRESULT sel = dlg->SendDlgItemMessage(id, CB_GETCURSEL);
    return sel >= 0 ? static_cast<long>(dlg->SendDlgItemMessage(id, CB_GETITEMDATA, sel)) : -1;
}

void DpSelectData(CWnd* dlg, int id, long data) {
    const LRESULT n = dlg->SendDlgItemMessage(id, CB_GETCOUNT);
    for (LRESULT i = 0; i < n; ++i)
        if (static_cast<long>(dlg->SendDlgItemMessage(id, CB_GETITEMDATA, i)) == data) {
            dlg->SendDlgItemMessage(id, CB_SETCURSEL, i);
            return;
        }
    // Data the list does not hold clears the selection instead of leaving the previous one.
    dlg->SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(-1));
}

// A passport's date and numbers: all of them or none.
const char* DpCheckPassportParts(const CString& date, const CString& num1, const CString& num2, int len1,
                                 int len2, int& focus, int dateId, int num1Id, int num2Id) {
    // The lengths are minimums: with len1 of 4, "123" counts as not filled. The edits are limited
    // to the same numbers, so a typed number has to be exactly that long. Callers come here only
    // when at least one part is filled, as an empty passport would be refused as well. focus is
    // set only together with a message.
    if (num1.IsEmpty() || num1.GetLength() < len1) {
        focus = num1Id;
        return "Не заполнен 1 номер паспорта сделки.\r\nДолжны быть заполнены все реквизиты паспорта сделки "
               "либо ни "
               "один из них.";
    }
    if (num2.IsEmpty() || num2.GetLength() < len2) {
        focus = num2Id;
        return "Не заполнен 2 номер паспорта сделки.\r\nДолжны быть заполнены все реквизиты паспорта сделки "
               "либо ни "
               "один из них.";
    }
    if (date.IsEmpty()) {
        focus = dateId;
        return "Не заполнена дата паспорта сделки.\r\nДолжны быть заполнены все реквизиты паспорта сделки "
               "либо ни "
               "один из них.";
    }
    return nullptr;
}

} // namespace

// ------------------------------------------------------------------ the grid

const orn::rowcommands::Handlers<CDopParamsGridWnd> CDopParamsGridWnd::kRowCommands{
    {ID_DP_ADD, ID_DP_EDIT, ID_DP_DELETE},
    &CDopParamsGridWnd::Add,
    &CDopParamsGridWnd::Edit,
    &CDopParamsGridWnd::Delete};

// The owner is only stored here, since the dialog is still under construction when it creates its
// grid member.
CDopParamsGridWnd::CDopParamsGridWnd(CDopParamsDlg* owner) : m_owner(owner) {
    SetIdMenu(IDR_DOP_PARAMS_MENU);
}

// Has to run after the rows are loaded, because the closing Refresh builds the list of shown rows
// from them.
void CDopParamsGridWnd::Init() {
    SubclassDlgItem(IDC_DP_GRID, m_owner);
    Initialize();
    m_nColCount = 3;
    OnInitialUpdate();
    SetWidthColumn(0, 5);
    SetWidthColumn(1, 10);
    SetWidthColumn(2, 20);
    SetWidthColumn(3, 20);
    Refresh();
}

void CDopParamsGridWnd::Refresh() {
    // Comes before the repaint, as the row count and the cell texts are both taken from m_shown.
    m_owner->RebuildShown();
    Invalidate(FALSE);
}

char* CDopParamsGridWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список дополнительных паспортов сделок");
    return buffer;
}

ROWCOL CDopParamsGridWnd::GetRowCount() {
    return static_cast<ROWCOL>(m_owner->m_shown.size());
}

char* CDopParamsGridWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    static const char* const kTitles[] = {"", "Дата", "Номер", "Сумма"};
    // The column check also keeps the index inside the four entries of kTitles.
    if (row == 0 && col >= 1 && col <= 3) std::strcpy(buffer, kTitles[col]);
    return buffer;
}

char* CDopParamsGridWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    // Grid rows count from 1, m_shown from 0. If the second of three rows is marked Deleted,
    // m_shown is {0, 2} and grid row 2 shows m_rows[2]. The title row and rows past the end get an
    // empty text.
    if (row < 1 || row > m_owner->m_shown.size()) return buffer;
    const sDopParamRow& item = m_owner->m_rows[m_owner->m_shown[row - 1]];
    // Every other line shaded, the title row counted.
    if ((row + 1) % 2 == 0) style.SetInterior(RGB(230, 230, 230));
    CString text;
    switch (col) {
    case 1:
        text = DpDateText(item.DatePP);
        break;
    case 2:
        // A registered passport shows both numbers joined by a slash. When either is missing, the
        // third number is shown in their place.
        text =
            !item.NumPP1.IsEmpty() && !item.NumPP2.IsEmpty() ? item.NumPP1 + "/" + item.NumPP2 : item.NumPP3;
        break;
    case 3:
        text = DpMoneyText(item.SumPP);
        style.SetHorizontalAlignment(DT_RIGHT);
        break;
    default:
        break;
    }
    // The caller's buffer must have room for 1024 bytes; a longer text is cut.
    std::snprintf(buffer, 1024, "%s", text.GetString());
    return buffer;
}

// The answer is a position in m_shown, not in m_rows, and has to be mapped through m_shown before
// a row is touched. It is -1 without a current cell or on the title row.
int CDopParamsGridWnd::CurrentItem() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < 1 || row > m_owner->m_shown.size()) return -1;
    return static_cast<int>(row - 1);
}

void CDopParamsGridWnd::Add() {
    CAddDopParamDlg dlg(m_owner, nullptr, m_owner->Limits());
    if (dlg.DoModal() != IDOK) return;
    // Only shown rows are compared, so a passport that was deleted can be added again.
    for (size_t i : m_owner->m_shown)
        if (m_owner->m_rows[i] == dlg.m_item) {
            ::MessageBox(m_owner->GetSafeHwnd(), "Данные параметры уже добавлены в список доп. параметров.",
                         "Ошибка!", MB_OK | MB_ICONERROR);
            return;
        }
    m_owner->m_rows.push_back(dlg.m_item);
    Refresh();
}

void CDopParamsGridWnd::Edit() {
    const int at = CurrentItem();
    if (at < 0) return;
    // The dialog edits its own copy, so Cancel leaves the row as it was. The reference stays good
    // during the modal run because that dialog does not touch m_rows.
    sDopParamRow& item = m_owner->m_rows[m_owner->m_shown[static_cast<size_t>(at)]];
    CAddDopParamDlg dlg(m_owner, &item, m_owner->Limits());
    if (dlg.DoModal() != IDOK) return;
    item = dlg.m_item;
    Refresh();
}

void CDopParamsGridWnd::Delete() {
    const int at = CurrentItem();
    if (at < 0) return;
    // The row is marked and not erased, so it stays in m_rows and is still handed to WriteTable on
    // OK.
    m_owner->m_rows[m_owner->m_shown[static_cast<size_t>(at)]].State = sDopParamRow::Deleted;
    Refresh();
}

void CDopParamsGridWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_INSERT) return Add();
    if (key == VK_DELETE) {
        // Without a current row the key does nothing, and in neither case does it reach the base
        // grid.
        if (CurrentItem() >= 0) Delete();
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

void CDopParamsGridWnd::ShowMenu(CPoint screen) {
    ROWCOL row = 0, col = 0;
    // The order matters: GetCurrentCell fills row and col before IsTitle reads them.
    const bool onRow = CurrentItem() >= 0 && GetCurrentCell(row, col) && !IsTitle(row, col);
    orn::rowcommands::Track(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_DOP_PARAMS_MENU), RT_MENU),
                            IDR_DOP_PARAMS_MENU, kRowCommands.ids, onRow, screen, m_hWnd);
}

LRESULT CDopParamsGridWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CONTEXTMENU) {
        // The casts to short keep the sign, as coordinates are negative on a monitor to the left
        // of or above the main one.
        CPoint at(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // A position of -1, -1 means the menu was called from the keyboard; it then opens at the
        // window's upper left corner.
        if (at.x == -1 && at.y == -1) {
            CRect r;
            GetWindowRect(&r);
            at = r.TopLeft();
        }
        ShowMenu(at);
        return 0;
    }
    return CBaseGridWnd::WindowProc(message, wParam, lParam);
}

BOOL CDopParamsGridWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    // A double click on the titles is ignored. Edit works on the current cell, not on the row
    // passed here.
    if (row >= 1) Edit();
    return TRUE;
}

// ------------------------------------------------------------------ the dialog

CDopParamsDlg::CDopParamsDlg(CWnd* parent, int bank, const sDopValues& values, const sDopLimits& limits)
    : CDialog(IDD_DOP_PARAMS, parent), m_bank(bank), m_v(values), m_limits(limits), m_grid(this) {}

INT_PTR CDopParamsDlg::DoModal() {
    // Kept in a local so that it lives until the modal run is over.
    CModuleResourceManage resources(Instance());
    return CDialog::DoModal();
}

// A control that does not exist reads as empty, and SetText and Enable pass over it silently.
CString CDopParamsDlg::Text(int id) const {
    CString t;
    if (CWnd* c = GetDlgItem(id)) c->GetWindowText(t);
    return t;
}

void CDopParamsDlg::SetText(int id, const CString& text) {
    if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}

void CDopParamsDlg::Enable(int id, bool enable) {
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(enable);
}

// Shows the message first and moves the focus afterwards.
bool CDopParamsDlg::Refuse(const char* text, int focus, const char* caption, UINT icon) {
    ::MessageBox(GetSafeHwnd(), text, caption, MB_OK | icon);
    if (CWnd* c = GetDlgItem(focus)) GotoDlgCtrl(c);
    return false;
}

void CDopParamsDlg::RebuildShown() {
    m_shown.clear();
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].State != sDopParamRow::Deleted) m_shown.push_back(i);
}

// 0 is a passport with date and two numbers, 1 one with the third number only, 2 none at all. 0 is
// also the answer when no button is checked.
int CDopParamsDlg::RegistrationKind() const {
    if (IsDlgButtonChecked(IDC_DP_REG_NONE) == BST_CHECKED) return 2;
    if (IsDlgButtonChecked(IDC_DP_REG_NEW) == BST_CHECKED) return 1;
    return 0;
}

void CDopParamsDlg::ToControls() {
    // A value outside 0 to 2 clears the selection, which FromControls reads back as -1.
    SendDlgItemMessage(IDC_DP_CHARGES, CB_SETCURSEL, m_v.Charges >= 0 && m_v.Charges <= 2 ? m_v.Charges : -1);
    SetText(IDC_DP_COMM_ACCOUNT, m_v.AccComm);
    DpSelectData(this, IDC_DP_COMM_CURRENCY, m_v.AccCommCurr);
    CheckDlgButton(IDC_DP_OPORO, m_v.OPORO ? 1 : 0);
    CheckDlgButton(IDC_DP_OUROUR, m_v.OUROUR ? 1 : 0);
    SetText(IDC_DP_DATE, DpDateText(m_v.PSPDate));
    SetText(IDC_DP_NUM1, m_v.PN1);
    SetText(IDC_DP_NUM2, m_v.PN2);
    SetText(IDC_DP_NUM3, m_v.PSPNum3);
    SetText(IDC_DP_SUM, IsDlgButtonChecked(IDC_DP_SEVERAL) == BST_CHECKED || m_v.PS_Sum.ToDouble() == 0
                            ? CString()
                            : DpMoneyText(m_v.PS_Sum));
    SetText(IDC_DP_CO, m_v.CO);
    DpSelectData(this, IDC_DP_PCURR, m_v.PCurr);
    DpSelectData(this, IDC_DP_PDC, m_v.PDC);
    DpSelectData(this, IDC_DP_PTC, m_v.PTC);
    DpSelectData(this, IDC_DP_PCC, m_v.PCC);
    SetText(IDC_DP_TNVED, m_v.KodTNVED);
    SetText(IDC_DP_PSP_LIST, m_v.PSPField2);
    SetText(IDC_DP_DETAILS, m_v.PltDetail2);
}

// PSPField2, PSPNoReg and Table are not read here, as they are set by the handlers and on OK.
// Combos without a choice give -1.
void CDopParamsDlg::FromControls() {
    m_v.Charges = static_cast<long>(SendDlgItemMessage(IDC_DP_CHARGES, CB_GETCURSEL));
    m_v.AccComm = Text(IDC_DP_COMM_ACCOUNT).Trim();
    m_v.AccCommCurr = DpComboData(this, IDC_DP_COMM_CURRENCY);
    m_v.OPORO = IsDlgButtonChecked(IDC_DP_OPORO) == BST_CHECKED;
    m_v.OUROUR = IsDlgButtonChecked(IDC_DP_OUROUR) == BST_CHECKED;
    DpReadDate(Text(IDC_DP_DATE), m_v.PSPDate);
    m_v.PN1 = Text(IDC_DP_NUM1).Trim();
    m_v.PN2 = Text(IDC_DP_NUM2).Trim();
    m_v.PSPNum3 = Text(IDC_DP_NUM3).Trim();
    DpReadMoney(Text(IDC_DP_SUM), m_v.PS_Sum);
    m_v.CO = Text(IDC_DP_CO).Trim();
    m_v.PCurr = DpComboData(this, IDC_DP_PCURR);
    m_v.PDC = DpComboData(this, IDC_DP_PDC);
    m_v.PTC = DpComboData(this, IDC_DP_PTC);
    m_v.PCC = DpComboData(this, IDC_DP_PCC);
    m_v.KodTNVED = Text(IDC_DP_TNVED).Trim();
    m_v.PltDetail2 = Text(IDC_DP_DETAILS);
}

BOOL CDopParamsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_dateEdit.SubclassDlgItem(IDC_DP_DATE, this);
    m_sumEdit.SubclassDlgItem(IDC_DP_SUM, this);
    // The index of an item is the value kept in m_v.Charges, so this order must stay: 0 OUR, 1
    // BEN, 2 SHA. UpdateChargeOptions relies on 0 being OUR.
    for (const char* item :
         {"(OUR) Полностью за счет плательщика", "(BEN) Полностью за счет бенефициара",
          "(SHA) Расходы банка отправителя за счет плательщика, расходы других банков за счет "
          "бенефициара"})
        SendDlgItemMessage(IDC_DP_CHARGES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    for (auto [combo, id] : {std::pair<CurrComboBox*, int>{&m_commCurrency, IDC_DP_COMM_CURRENCY},
                             {&m_valuationCurrency, IDC_DP_PCURR}})
        if (combo->SubclassDlgItem(id, this)) combo->Reload();
    for (int id : {IDC_DP_PDC, IDC_DP_PTC, IDC_DP_PCC})
        DpFillAnalytic(this, id, 18);
    const struct {
        int id;
        int limit;
    } limits[] = {{IDC_DP_CO, m_limits.CO},
                  {IDC_DP_NUM1, m_limits.PN1},
                  {IDC_DP_NUM2, m_limits.PN2},
                  {IDC_DP_TNVED, m_limits.KodTNVED},
                  {IDC_DP_PSP_LIST, m_limits.PSPField2},
                  {IDC_DP_DETAILS, m_limits.PltDetail2}};
    // A limit of zero or less leaves the edit's own default.
    for (const auto& l : limits)
        if (l.limit > 0) SendDlgItemMessage(l.id, EM_LIMITTEXT, l.limit);
    const bool several = !m_v.PSPField2.IsEmpty() || !m_v.PltDetail2.IsEmpty();
    // Set before ToControls runs, because that looks at this box when it shows the sum.
    CheckDlgButton(IDC_DP_SEVERAL, several ? 1 : 0);
    Enable(IDC_DP_SUM, several);
    CString error;
    // A table that cannot be read starts the grid empty; the error text is not shown.
    if (!dopparam::ReadTable(m_v.Table, m_rows, error)) m_rows.clear();
    m_grid.Init();
    // Must come before the calls below: SetRegistrationKind, OnSeveral and OnDetailField begin
    // with FromControls, which would otherwise overwrite m_v with blank controls. The combos are
    // filled earlier so that their values can be selected.
    ToControls();
    // A third number without a date means kind 1. The no-registration flag outranks both fields.
    int kind = m_v.PSPDate.ToLong() == 0 && !m_v.PSPNum3.IsEmpty() ? 1 : 0;
    if (m_v.PSPNoReg) kind = 2;
    CheckRadioButton(IDC_DP_REG_DATE, IDC_DP_REG_NONE,
                     kind == 0   ? IDC_DP_REG_DATE
                     : kind == 1 ? IDC_DP_REG_NEW
                                 : IDC_DP_REG_NONE);
    SetRegistrationKind(kind);
    OnSeveral();
    OnDetailField();
    UpdateChargeOptions();
    return TRUE;
}

// Enables the fields of the chosen kind and empties those of the others, so m_v does not hold two
// kinds at once. Switching there and back therefore loses what was typed.
void CDopParamsDlg::SetRegistrationKind(int kind) {
    FromControls();
    Enable(IDC_DP_DATE, kind == 0);
    Enable(IDC_DP_NUM1, kind == 0);
    Enable(IDC_DP_NUM2, kind == 0);
    Enable(IDC_DP_NUM3, kind == 1);
    if (kind == 0) m_v.PSPNum3.Empty();
    if (kind != 0) {
        m_v.PSPDate = Date(0L);
        m_v.PN1.Empty();
        m_v.PN2.Empty();
    }
    if (kind == 2) {
        m_v.PSPNum3.Empty();
        // The rows are really removed here, not marked. Refresh has to follow at once, since
        // m_shown still holds indexes into the emptied vector. The grid is enabled again by
        // OnSeveral.
        m_rows.clear();
        m_grid.Refresh();
        Enable(IDC_DP_GRID, false);
    }
    ToControls();
}

void CDopParamsDlg::OnSeveral() {
    FromControls();
    const bool ticked = IsDlgButtonChecked(IDC_DP_SEVERAL) == BST_CHECKED;
    if (ticked) {
        // Further passports are offered only when the order has a main one, by date or by third
        // number.
        const bool none = m_v.PSPDate.ToLong() == 0 && m_v.PSPNum3.IsEmpty();
        for (int id : {IDC_DP_GRID, IDC_DP_GRID_LABEL, IDC_DP_PSP_LABEL, IDC_DP_PSP_LIST, IDC_DP_ADD})
            Enable(id, !none);
        if (!none) {
            Enable(IDC_DP_SUM, true);
            m_v.PS_Sum = Money(0.0);
        }
        // The further details need an operation code or one of the four combos filled. The blank
        // item's -1 fails these tests.
        const bool details = !m_v.CO.IsEmpty() || m_v.PCurr > 0 || m_v.PDC > 0 || m_v.PTC > 0 || m_v.PCC > 0;
        Enable(IDC_DP_DETAILS_LABEL, details);
        Enable(IDC_DP_DETAILS, details);
    } else {
        // Only the texts are emptied. The rows stay in m_rows, so ticking the box again brings
        // them back, and BuildTableText passes over them while it is off.
        m_v.PSPField2.Empty();
        m_v.PltDetail2.Empty();
        for (int id : {IDC_DP_PSP_LIST, IDC_DP_GRID, IDC_DP_GRID_LABEL, IDC_DP_DETAILS, IDC_DP_PSP_LABEL,
                       IDC_DP_DETAILS_LABEL, IDC_DP_ADD, IDC_DP_SUM})
            Enable(id, false);
        m_v.PS_Sum = Money(0.0);
    }
    ToControls();
}

void CDopParamsDlg::OnDetailField() {
    FromControls();
    const bool any = m_v.PSPDate.ToLong() != 0 || !m_v.PSPNum3.IsEmpty() || !m_v.CO.IsEmpty() ||
                     m_v.PCurr > 0 || m_v.PDC > 0 || m_v.PTC > 0 || m_v.PCC > 0;
    // Done before OnSeveral, so that it takes the unticked branch and clears the dependent fields.
    if (!any) CheckDlgButton(IDC_DP_SEVERAL, 0);
    Enable(IDC_DP_SEVERAL, true);
    OnSeveral();
    // The box can be ticked only while a passport or detail field is filled.
    Enable(IDC_DP_SEVERAL, any);
}

// Changes the controls only; m_v takes the result over at the next FromControls.
void CDopParamsDlg::UpdateChargeOptions() {
    const long charges = static_cast<long>(SendDlgItemMessage(IDC_DP_CHARGES, CB_GETCURSEL));
    if (m_bank == 17) {
        Enable(IDC_DP_OUROUR, charges == 0);
        // No selection answers -1, so the mark is taken off then too.
        if (charges != 0) CheckDlgButton(IDC_DP_OUROUR, 0);
        for (int id : {IDC_DP_COMM_CURRENCY, IDC_DP_COMM_CURRENCY_LABEL})
            if (CWnd* c = GetDlgItem(id)) c->ShowWindow(SW_SHOW);
    } else {
        for (int id : {IDC_DP_OUROUR, IDC_DP_OPORO}) {
            Enable(id, false);
            CheckDlgButton(id, 0);
        }
        for (int id : {IDC_DP_COMM_CURRENCY, IDC_DP_COMM_CURRENCY_LABEL})
            if (CWnd* c = GetDlgItem(id)) c->ShowWindow(SW_HIDE);
        // Unselected as well as hidden, so FromControls reads -1 for it.
        SendDlgItemMessage(IDC_DP_COMM_CURRENCY, CB_SETCURSEL, static_cast<WPARAM>(-1));
    }
}

BOOL CDopParamsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == IDC_DP_REG_DATE || id == IDC_DP_REG_NEW || id == IDC_DP_REG_NONE)) {
        SetRegistrationKind(id == IDC_DP_REG_DATE ? 0 : id == IDC_DP_REG_NEW ? 1 : 2);
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DP_SEVERAL) {
        OnSeveral();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DP_ADD) {
        m_grid.SetFocus();
        m_grid.Add();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DP_CHOOSE_CO) {
        CClassLoader loader;
        if (loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll") != 1) {
            ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
            return TRUE;
        }
        if (auto* chooser = loader.Get<CIAnalyticSelectVal>()) {
            sAnalytic value{};
            // An empty field or one that does not begin with a number starts the chooser with code
            // 0.
            value.AnalyticCode = std::atol(Text(IDC_DP_CO).GetString());
            if (chooser->SelectValue(212, &value, this, MainConnection, 0) == 1) {
                CString t;
                // Written with at least four digits: 7 becomes "0007".
                t.Format("%04ld", static_cast<long>(value.AnalyticCode));
                SetText(IDC_DP_CO, t);
            }
        }
        NextDlgCtrl();
        return TRUE;
    }
    // These tests do not return, so the base class still gets the notification.
    if (code == EN_KILLFOCUS && (id == IDC_DP_DATE || id == IDC_DP_CO || id == IDC_DP_NUM3)) OnDetailField();
    // Needs the four combos' ids to be consecutive, with IDC_DP_PCURR the lowest and IDC_DP_PCC
    // the highest.
    if (code == CBN_KILLFOCUS && id >= IDC_DP_PCURR && id <= IDC_DP_PCC) OnDetailField();
    if ((code == CBN_KILLFOCUS || code == CBN_SELCHANGE) && id == IDC_DP_CHARGES) UpdateChargeOptions();
    return CDialog::OnCommand(wParam, lParam);
}

void CDopParamsDlg::BuildTableText() {
    // Without the tick, without shown rows or without registration the order carries no further
    // passports, and both texts are emptied.
    if (IsDlgButtonChecked(IDC_DP_SEVERAL) != BST_CHECKED || m_shown.empty() || RegistrationKind() == 2) {
        m_v.Table.Empty();
        m_v.PSPField2.Empty();
        return;
    }
    CString error;
    // All rows are passed, the deleted ones with their State. A failed write leaves an empty
    // table, while the readable list is built regardless.
    if (!dopparam::WriteTable(m_rows, m_v.Table, error)) m_v.Table.Empty();
    m_v.PSPField2 = dopparam::ReadableList(m_rows);
    SetText(IDC_DP_PSP_LIST, m_v.PSPField2);
}

void CDopParamsDlg::OnOK() {
    if (paydlg::EnterMovesOn(*this)) return;
    FromControls();
    // The account is optional; only a filled one is checked as an IBAN.
    if (!m_v.AccComm.IsEmpty() && !IBAN(m_v.AccComm.GetString()).IsValid(1)) {
        Refuse("Счет списания комиссии задан неверно либо указан неверный контрольный разряд!",
               IDC_DP_COMM_ACCOUNT);
        return;
    }
    if (m_bank == 17) {
        if (!m_v.AccComm.IsEmpty() && m_v.AccCommCurr < 1) {
            Refuse("Не заполнен код валюты счета для списания комиссии.\r\n", IDC_DP_COMM_CURRENCY,
                   "Предупреждение", MB_ICONWARNING);
            return;
        }
        // No commission account means no commission currency. For banks other than 17 the currency
        // is dropped in any case, as its combo is hidden.
        if (m_v.AccComm.IsEmpty()) m_v.AccCommCurr = -1;
    } else {
        m_v.AccCommCurr = -1;
    }
    const int kind = RegistrationKind();
    m_v.PSPNoReg = kind == 2 ? 1 : 0;
    const CString date = Text(IDC_DP_DATE).Trim();
    // Tells whether the order has a passport at all: the third number, or a complete set of date
    // and two numbers.
    bool given = !m_v.PSPNum3.IsEmpty();
    if (!date.IsEmpty() || !m_v.PN1.IsEmpty() || !m_v.PN2.IsEmpty()) {
        int focus = 0;
        if (const char* text = DpCheckPassportParts(date, m_v.PN1, m_v.PN2, m_limits.PN1, m_limits.PN2, focus,
                                                    IDC_DP_DATE, IDC_DP_NUM1, IDC_DP_NUM2)) {
            Refuse(text, focus);
            return;
        }
        given = true;
    }
    const long co = std::atol(m_v.CO.GetString());
    // Both ends are included: "0115" is read as 115 and asks, 123 does not. This is a warning the
    // user can pass with Yes, and it is skipped when no registration is chosen.
    if (!m_v.CO.IsEmpty() && co >= 110 && co <= 122 && !given && kind != 2 &&
        ::MessageBox(
            GetSafeHwnd(),
            "При заполненном поле \"Код операции\", по возможности должны быть заполнены\r\nвсе реквизиты "
            "паспорта сделки.\r\nПродолжить сохранение без заполнения данных полей?",
            "Предупреждение", MB_YESNO | MB_ICONWARNING) != IDYES) {
        if (CWnd* c = GetDlgItem(IDC_DP_DATE)) GotoDlgCtrl(c);
        return;
    }
    ToControls();
    // Runs after ToControls and shows the new list itself.
    BuildTableText();
    EndDialog(IDOK);
}

// ------------------------------------------------------------------ one passport

CAddDopParamDlg::CAddDopParamDlg(CWnd* parent, const sDopParamRow* item, const sDopLimits& limits)
    : CDialog(IDD_ADD_DOP_PARAM, parent), m_limits(limits) {
    // Without an item the dialog starts from the defaults of a new row. With one it works on a
    // copy, which the grid takes back after OK.
    if (item) m_item = *item;
}

INT_PTR CAddDopParamDlg::DoModal() {
    CModuleResourceManage resources(Instance());
    return CDialog::DoModal();
}

BOOL CAddDopParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_dateEdit.SubclassDlgItem(IDC_ADP_DATE, this);
    m_sumEdit.SubclassDlgItem(IDC_ADP_SUM, this);
    if (m_limits.PN1 > 0) SendDlgItemMessage(IDC_ADP_NUM1, EM_LIMITTEXT, m_limits.PN1);
    if (m_limits.PN2 > 0) SendDlgItemMessage(IDC_ADP_NUM2, EM_LIMITTEXT, m_limits.PN2);
    SetDlgItemText(IDC_ADP_DATE, DpDateText(m_item.DatePP));
    SetDlgItemText(IDC_ADP_NUM1, m_item.NumPP1);
    SetDlgItemText(IDC_ADP_NUM2, m_item.NumPP2);
    SetDlgItemText(IDC_ADP_NUM3, m_item.NumPP3);
    // A zero sum is shown blank, and DpReadMoney turns the blank back into zero.
    SetDlgItemText(IDC_ADP_SUM, m_item.SumPP.ToDouble() == 0 ? CString() : DpMoneyText(m_item.SumPP));
    return TRUE;
}

void CAddDopParamDlg::OnOK() {
    if (paydlg::EnterMovesOn(*this)) return;
    auto text = [&](int id) {
        CString t;
        GetDlgItemText(id, t);
        return t.Trim();
    };
    const CString date = text(IDC_ADP_DATE), num1 = text(IDC_ADP_NUM1), num2 = text(IDC_ADP_NUM2),
                  num3 = text(IDC_ADP_NUM3);
    // Answers nothing, so the checks below can show the message and leave OnOK in one return
    // statement.
    auto refuse = [&](const char* message, int focus) {
        ::MessageBox(GetSafeHwnd(), message, "Ошибка", MB_OK | MB_ICONERROR);
        if (CWnd* c = GetDlgItem(focus)) GotoDlgCtrl(c);
    };
    // The third number alone is enough for a row; if any of the other three is given, the next
    // check asks for all of them.
    if (date.IsEmpty() && num1.IsEmpty() && num2.IsEmpty() && num3.IsEmpty())
        return refuse(
            "Не заполнена дата, 1 номер, 2 номер паспорта сделки.\r\nДолжны быть заполнены все реквизиты "
            "паспорта сделки.",
            IDC_ADP_DATE);
    if (!date.IsEmpty() || !num1.IsEmpty() || !num2.IsEmpty()) {
        int focus = 0;
        if (const char* message = DpCheckPassportParts(date, num1, num2, m_limits.PN1, m_limits.PN2, focus,
                                                       IDC_ADP_DATE, IDC_ADP_NUM1, IDC_ADP_NUM2))
            return refuse(message, focus);
    }
    Date d(0L);
    // An empty date passes here, which is the case of a row with only the third number.
    if (!DpReadDate(date, d)) return refuse("Неверная дата паспорта сделки.", IDC_ADP_DATE);
    Money sum(0.0);
    if (!DpReadMoney(text(IDC_ADP_SUM), sum) || sum.ToDouble() < 0)
        return refuse("Неверная сумма по паспорту сделки.", IDC_ADP_SUM);
    // m_item is filled only after the checks have passed, so a refused entry leaves the earlier
    // values in place.
    m_item.DatePP = d;
    m_item.NumPP1 = num1;
    m_item.NumPP2 = num2;
    m_item.NumPP3 = num3;
    m_item.SumPP = sum;
    EndDialog(IDOK);
}

} // namespace lindoval
