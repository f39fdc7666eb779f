/*
 * Shows the applicant's bank accounts as a table and edits one account in a dialog. Rows hold
 * dictionary codes for bank and currency, which the cell renderer turns into a BIC and a currency
 * code at display time. The edit function loads the dialog from the row, lets the check refuse
 * incomplete input, and writes the row only after OK.
 */
#include "bankdetails.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "controls/plovent/dictcombo.h"
#include "digitedit.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "pagelayout.h"
#include "pluginlib/smallcontrols.h"
#include "rowdlg.h"
#include "pluginlib/formtemplate.h"

namespace quest {

namespace {

enum { kBank = 1061, kAccount = 1062, kCurrency = 1208, kShare = 1063 };

// A full share loses its decimal: 100 shows as "100", 33.3 as "33.3" and 0 as "0.0".
CString ShareText(double share) {
    CString text;
    text.Format(share == 100 ? "%.0f" : "%.1f", share);
    return text;
}

CString BankCell(const sBankDetailsRow& r, ROWCOL col) {
    switch (col) {
    case 1:
        return CBankDict::GetBICByDate(r.BankCode).c_str();
    case 2:
        return r.BankName;
    case 3: {
        char account[IBAN::PrintSize + 1] = {};
        r.Account.Get(account, sizeof account, IBAN_PRINTABLE);
        // A currency without an ISO code leaves only the account number and a blank.
        const char* iso = CCurrencyDictionary::GetISO(r.CurrCode);
        return CString(account) + " " + (iso ? iso : "");
    }
    case 4:
        return ShareText(r.Overturn);
    default:
        return CString();
    }
}

} // namespace

CBankDetailsWnd::CBankDetailsWnd(int)
    : CTableWnd<sBankDetailsRow>(BankDetailsSpec(), "Банковские реквизиты",
                                 {{"Код банка", 9},
                                  {"Наименование банка", 51, true},
                                  {"№ текущего счета", 15},
                                  {"% оборота", 9, true}},
                                 BankCell, EditBankDetails, true) {
    m_headerHeight = 43;
}

// The base fills the buffer first, then the first column's title is replaced according to the
// current IBAN mode, so it follows the mode rather than the text given to the constructor.
char* CBankDetailsWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CTableWndBase::GetTitle(row, col, buffer, style);
    if (row == 0 && col == 1) std::strcpy(buffer, GetGlobalData()->IbanMode == 1 ? "БИК Банка" : "Код банка");
    return buffer;
}

bool EditBankDetails(sBankDetailsRow& row, int mode, CWnd* parent) {
    CRowDlg dlg(kBankDetailsDialog, mode, parent);
    dlg.AddField(kBank, FieldKind::Bank, std::make_unique<BankComboBox>());
    // The account as its letters and digits (it is checked for presence only).
    dlg.AddField(kAccount, FieldKind::Text, std::make_unique<CLatinUpperEdit>());
    dlg.AddField(kCurrency, FieldKind::Code, std::make_unique<CurrComboBox>());
    auto share = std::make_unique<FloatEditM>();
    share->SetDigits(3, 1);
    dlg.AddField(kShare, FieldKind::Number, std::move(share));
    if (mode == 1) {
        dlg.Value(kBank).code = row.BankCode;
        char account[IBAN::PrintSize + 1] = {};
        // Taken without the printable flag that the table cell uses, since the field holds letters
        // and digits only.
        row.Account.Get(account, sizeof account, 0);
        dlg.Value(kAccount).text = account;
        dlg.Value(kCurrency).code = row.CurrCode;
        dlg.Value(kShare).real = row.Overturn;
    }
    dlg.check = [](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kBank).code < 1) return {"Выберите банк.", kBank};
        if (d.Value(kAccount).text.IsEmpty()) return {"Введите счет банка.", kAccount};
        if (d.Value(kCurrency).code == -1) return {"Выберите валюту счета.", kCurrency};
        const double s = d.Value(kShare).real;
        // Zero passes, so the share may be left out: 0 and 100 are accepted, -5 and 100.1 are
        // refused.
        if ((std::fabs(s) > 0.000001 && s <= 0) || s > 100)
            return {"Введите корректное значение % оборота.", kShare};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    row.BankCode = dlg.Value(kBank).code;
    CString name;
    // The name stays empty if the control is not a bank list.
    if (auto* banks = dynamic_cast<BankComboBox*>(dlg.Control(kBank))) name = banks->GetBankName();
    std::snprintf(row.BankName, sizeof row.BankName, "%s", name.GetString());
    std::string number;
    // Drops blanks and punctuation before the account is stored: "AB 12-3" becomes "AB123". The
    // cast to unsigned char is needed because isalnum is undefined for negative char values, which
    // Cyrillic letters can have.
    for (const char* p = dlg.Value(kAccount).text.GetString(); *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) number += *p;
    row.Account.Set(number.c_str());
    row.CurrCode = dlg.Value(kCurrency).code;
    row.Overturn = dlg.Value(kShare).real;
    return true;
}

// The account field and the currency list share one line, as the currency belongs to the account;
// item order is also the tab order.
orn::res::DialogTemplate BankDetailsDialogTemplate() {
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kBankDetailsDialog, "", 300, 90);
    t.items = {
        {PageLayout::kNoId, "Static", "Банк:", 0, 7, 9, 40, 8},
        {kBank, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 50, 7, 240, 120},
        {PageLayout::kNoId, "Static", "Счет:", 0, 7, 27, 40, 8},
        {kAccount, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 25, 150, 12},
        {kCurrency, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 205, 25, 85, 120},
        {1567, "Static", "% оборота:", 0, 7, 45, 40, 8},
        {kShare, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 43, 40, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 68, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 155, 68, 55, 14},
    };
    return t;
}

} // namespace quest
