/*
 * Keeps rows of yearly revenue in a grid and edits one row at a time in a small modal dialog. The
 * grid takes its texts from CellText, while AddRow and EditRow pass a row to EditProductIncome,
 * which copies the values back only after OK. A new row joins the list after that copy, so a
 * cancelled dialog leaves the table as it was. The activity page fills the table through AppendRow
 * and reads it through RowAt.
 */
#include "incometable.h"

#include "controls/plovent/numedit.h"
#include "controls/plovent/xcontrols.h"
#include "core/ostrevan/globaldata.h"
#include "plugins/questionnaires/common/pagelayout.h"
#include "plugins/questionnaires/common/rowdlg.h"

namespace faldoric {

namespace {

// The ids tie the template's items to the row dialog's fields, so the template, AddField and the
// check must use the same three.
enum { kYear = 1486, kAmount = 1592, kCurrency = 1635 };

} // namespace

// Serves both the grid cell and the dialog's list. Any other code, such as the 0 of a fresh row,
// gives an empty text.
CString CurrencyText(int code) {
    if (code == 974) return "BYR (974) - до деноминации";
    if (code == 933) return "BYN (933) - после деноминации";
    return CString();
}

CProductIncomeWnd::CProductIncomeWnd(int currencyChoosable)
    : quest::CTableWndBase(
          "CProductIncomeWnd",
          "Выручка от реализации продукции, товаров, работ, услуг (за последние 2 полных года) в "
          "бел. руб",
          {{"Год", 15}, {"Сумма", 45}, {"Валюта", 25}}, true),
      m_currencyChoosable(currencyChoosable) {}

// Sets no limit of its own: two rows at most is the caller's duty, which the activity page meets
// by reading two years. Redrawing is left to the caller too.
void CProductIncomeWnd::AppendRow(const Money& amount, int year, int currency) {
    auto row = std::make_unique<sProductIncomeRow>();
    row->amount = amount;
    row->year = year;
    row->currency = currency;
    m_rows.push_back(std::move(row));
}

CString CProductIncomeWnd::CellText(size_t index, ROWCOL col) {
    // The index must be that of an existing row; columns count from 1.
    const sProductIncomeRow& r = *m_rows[index];
    CString text;
    if (col == 1) text.Format("%d", r.year);
    if (col == 2) {
        char buffer[64] = {};
        r.amount.ToStr(buffer);
        text = buffer;
    }
    if (col == 3) text = CurrencyText(r.currency);
    return text;
}

char* CProductIncomeWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    quest::CTableWndBase::GetString(row, col, buffer, style);
    if (col == 2 && !IsTitle(row, col) && RowIndex(row) >= 0) style.SetHorizontalAlignment(DT_RIGHT);
    return buffer;
}

BOOL CProductIncomeWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL got = quest::CTableWndBase::GetStyleRowCol(row, col, style, mt, type);
    if (type == -1) return got;
    // The grey colour is a sign only: the refusal of a third row is made in AddRow.
    const bool full = m_rows.size() >= 2 && row == GetAddRow() && IsValidPosForButton(row, col) &&
                      GetButtonAction(row, col) == eRowActAdd;
    if (full || (GetSafeHwnd() && !IsWindowEnabled())) style.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    return got;
}

bool CProductIncomeWnd::AddRow() {
    if (m_rows.size() >= 2) return false; // two years at most
    auto row = std::make_unique<sProductIncomeRow>();
    if (!EditProductIncome(*row, 0, m_currencyChoosable, this)) return false;
    m_rows.push_back(std::move(row));
    return true;
}

bool CProductIncomeWnd::EditRow(size_t index) {
    return EditProductIncome(*m_rows[index], 1, m_currencyChoosable, this);
}

// Marks the rows first and moves the rest afterwards, so indexes may come unsorted, repeated or
// out of range. With two rows and the indexes 1, 1 and 5, the second row goes and the first stays.
void CProductIncomeWnd::RemoveRows(std::vector<size_t> indexes) {
    std::vector<bool> gone(m_rows.size(), false);
    for (size_t i : indexes)
        if (i < gone.size()) gone[i] = true;
    std::vector<std::unique_ptr<sProductIncomeRow>> kept;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (!gone[i]) kept.push_back(std::move(m_rows[i]));
    m_rows = std::move(kept);
}

bool EditProductIncome(sProductIncomeRow& row, int mode, int currencyChoosable, CWnd* parent) {
    using quest::FieldKind;
    quest::CRowDlg dlg(kIncomeDialog, mode, parent);
    dlg.AddField(kYear, FieldKind::Code, std::make_unique<XComboBox>());
    dlg.AddField(kAmount, FieldKind::Money, std::make_unique<MoneyEdit>());
    dlg.AddField(kCurrency, FieldKind::Code, std::make_unique<XComboBox>());
    dlg.icon = MB_ICONEXCLAMATION;
    dlg.refusalCaption = "Внимание";
    // A new row starts with the national currency; in mode 1 the row's own code replaces it.
    dlg.Value(kCurrency).code = GetGlobalData()->NatCurrency;
    if (mode == 1) {
        dlg.Value(kYear).code = row.year;
        dlg.Value(kAmount).money = row.amount;
        dlg.Value(kCurrency).code = row.currency;
    }
    dlg.onInit = [currencyChoosable](quest::CRowDlg& d) {
        // GetDlgItem may give a temporary wrapper. FromHandlePermanent gives the object attached
        // to the control, and the cast holds because AddField was given an XComboBox for this id.
        auto* years = static_cast<XComboBox*>(CWnd::FromHandlePermanent(d.GetDlgItem(kYear)->GetSafeHwnd()));
        const long now = Date().GetYear();
        // Full years only, the latest first: in 2020 the list runs from 2019 down to 2009, eleven
        // entries.
        for (long y = now - 1; y >= now - 11; --y) {
            CString text;
            text.Format("%ld", y);
            years->SetItemData(years->AddString(text), static_cast<DWORD_PTR>(y));
        }
        years->m_bLoaded = 1;
        auto* currencies =
            static_cast<XComboBox*>(CWnd::FromHandlePermanent(d.GetDlgItem(kCurrency)->GetSafeHwnd()));
        for (int code : {974, 933})
            currencies->SetItemData(currencies->AddString(CurrencyText(code)), static_cast<DWORD_PTR>(code));
        currencies->m_bLoaded = 1;
        currencies->EnableWindow(currencyChoosable != 0);
    };
    dlg.check = [](quest::CRowDlg& d) -> quest::CRowDlg::Refusal {
        if (d.Value(kYear).code <= 0) return {"Введите год выручки!", kYear};
        if (d.Value(kAmount).money <= 0.0)
            return {"Введите сумму выручки за указанный год!", kAmount};
        if (d.Value(kCurrency).code <= 0) return {"Введите валюту выручки за указанный год!", kCurrency};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    row.year = static_cast<int>(dlg.Value(kYear).code);
    row.amount = dlg.Value(kAmount).money;
    row.currency = static_cast<int>(dlg.Value(kCurrency).code);
    return true;
}

orn::res::DialogTemplate ProductIncomeDialogTemplate() {
    orn::res::DialogTemplate t{
        kIncomeDialog, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "MS Sans Serif", 8, 0, 0,
        250,           95};
    const WORD no = quest::PageLayout::kNoId;
    // The height of 120 given to the combo boxes counts the dropped list, so it may exceed the
    // dialog's own 95.
    t.items = {
        {no, "Button", "Выручка от реализации продукции, товаров, работ, услуг в бел. руб.:", BS_GROUPBOX, 5,
         5, 240, 60},
        {no, "Static", "Год:", 0, 12, 20, 40, 8},
        {kYear, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 55, 18, 60, 120},
        {no, "Static", "Сумма:", 0, 12, 35, 40, 8},
        {kAmount, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT, 55, 33, 100, 12},
        {no, "Static", "Валюта:", 0, 12, 50, 40, 8},
        {kCurrency, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 55, 48, 180, 120},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 65, 73, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 130, 73, 55, 14},
    };
    return t;
}

} // namespace faldoric
