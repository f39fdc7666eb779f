#include "obligations.h"

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "core/ostrevan/globaldata.h"
#include "pagelayout.h"
#include "pluginlib/formview.h"
#include "pluginlib/smallcontrols.h"
#include "rowcells.h"
#include "rowdlg.h"

namespace quest {

namespace {

std::unique_ptr<FloatEditM> Amount(int digits, int decimals) {
    auto edit = std::make_unique<FloatEditM>();
    edit->SetDigits(digits, decimals);
    // Costs, sureties and debts are above zero: no minus, typed or pasted.
    edit->AllowNegative(false);
    return edit;
}

void Limit(CRowDlg& d, std::initializer_list<std::pair<int, int>> limits) {
    for (const auto& [id, width] : limits)
        d.SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(width), 0);
}

CString BankName(CRowDlg& d, int id) {
    if (auto* banks = dynamic_cast<BankComboBox*>(d.Control(id))) return banks->GetBankName();
    return CString();
}

// ---------------------------------------------------------------- pledges

enum {
    kObWhom = 1210,
    kObHolder = 1002,
    kObKind = 1212,
    kObTerm = 1214,
    kObCost = 1213,
    kObCostLabel = 1215
};

CString BondCell(const sBondRow& r, ROWCOL col) {
    return ColumnText(col, {CString(r.WhomGranted), CString(r.Name), CString(r.KindAssets),
                            MoneyText(r.BalanceCost), DateText(r.Expiration)});
}

int FormTypeOf(CWnd* table) {
    const CStdFormView* page = PageOf(table);
    return page ? page->GetFormType() : -1;
}

// ---------------------------------------------------------------- sureties

enum {
    kObBankType = 1204,
    kObOtherType = 1065,
    kObOtherTypeGuarantor = 1446,
    kObCreditorBank = 1061,
    kObCreditorName = 1179,
    kObSuretyAmount = 1180,
    kObSuretyCurrency = 1208,
    kObBeneficiary = 1002,
    kObSuretyTerm = 1182
};

CString SponsorShipCell(const sSponsorShipRow& r, ROWCOL col) {
    return ColumnText(col, {CString(r.NameCreditor), MoneyWithCurrency(r.Amount, r.Currency), CString(r.Name),
                            DateText(r.Period)});
}

// A bank is chosen from the list, another creditor is named: one of the two shows.
void CreditorTypeRule(CRowDlg& d) {
    d.UpdateData(TRUE);
    const bool bank = d.Value(kObBankType).number == 0;
    if (bank)
        d.Value(kObCreditorName).text.Empty();
    else
        d.Value(kObCreditorBank).code = -1;
    if (CWnd* w = d.GetDlgItem(kObCreditorBank)) w->ShowWindow(bank ? SW_SHOW : SW_HIDE);
    if (CWnd* w = d.GetDlgItem(kObCreditorName)) w->ShowWindow(bank ? SW_HIDE : SW_SHOW);
    d.UpdateData(FALSE);
}

// ---------------------------------------------------------------- debts

enum {
    kObDebtBank = 1061,
    kObDebtAmount = 1244,
    kObDebtCurrency = 1208,
    kObScheduled = 1246,
    kObActual = 1247
};

CString DebtCell(const sDebtRow& r, ROWCOL col) {
    return ColumnText(col, {CString(r.BankName), MoneyWithCurrency(r.Amount, r.Currency), DateText(r.Date1),
                            DateText(r.Date2)});
}

} // namespace

CBondWnd::CBondWnd(TableFlavour flavour)
    : CTableWnd<sBondRow>(BondSpec(), "Предоставление залога за другое лицо",
                          {{"За кого предоставлен залог", 20, true},
                           {"Наименование залогодержателя", 20, true},
                           {"Вид имущества, переданного в залог", 15, true},
                           {"Балансовая стоимость, бел.руб", 10, true},
                           {"Срок договора залога", 5}},
                          BondCell, [this, flavour](sBondRow& row, int mode, CWnd* parent) {
                              return EditBond(row, mode, parent, FormTypeOf(this), flavour);
                          }) {
    m_headerHeight = 40;
    m_greyData = flavour != TableFlavour::Guarantor;
}

// Each form keeps its own column layout.
CString CBondWnd::GetClassNameA() {
    return FormTypeOf(this) == 0 ? "CBondWnd" : "CBondWnd2";
}

bool EditBond(sBondRow& row, int mode, CWnd* parent, int formType, TableFlavour flavour) {
    CRowDlg dlg(kBondDialog, mode, parent);
    const bool guarantor = flavour == TableFlavour::Guarantor;
    if (guarantor) dlg.icon = MB_ICONEXCLAMATION;
    dlg.AddField(kObWhom, FieldKind::Text);
    dlg.AddField(kObHolder, FieldKind::Text);
    dlg.AddField(kObKind, FieldKind::Text);
    dlg.AddField(kObTerm, FieldKind::Date, std::make_unique<DateEdit>());
    dlg.AddField(kObCost, FieldKind::Number, Amount(9, 2));
    if (mode == 1) {
        dlg.Value(kObWhom).text = row.WhomGranted;
        dlg.Value(kObHolder).text = row.Name;
        dlg.Value(kObKind).text = row.KindAssets;
        dlg.Value(kObTerm).date = row.Expiration;
        dlg.Value(kObCost).real = row.BalanceCost;
    }
    dlg.onInit = [formType](CRowDlg& d) {
        Limit(d, {{kObWhom, 120}, {kObHolder, 120}, {kObKind, 40}});
        if (formType != 0)
            for (int id : {kObCostLabel, kObCost})
                if (CWnd* w = d.GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    };
    // The guarantor's first three refusals end without a period.
    auto text = [guarantor](const char* message) {
        CString t = message;
        if (!guarantor) t += ".";
        return t;
    };
    dlg.check = [text](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kObWhom).text.IsEmpty())
            return {text("Введите наименование за кого предоставлен залог"), kObWhom};
        if (d.Value(kObHolder).text.IsEmpty())
            return {text("Введите наименование залогодержателя"), kObHolder};
        if (d.Value(kObKind).text.IsEmpty())
            return {text("Введите вид имущества, переданного в залог"), kObKind};
        if (d.Value(kObTerm).date.ToLong() == 0) return {"Введите срок договора.", kObTerm};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    PutText(row.WhomGranted, dlg.Value(kObWhom).text);
    PutText(row.Name, dlg.Value(kObHolder).text);
    PutText(row.KindAssets, dlg.Value(kObKind).text);
    // A hidden edit keeps the value it was given.
    row.BalanceCost = dlg.Value(kObCost).real;
    row.Expiration = dlg.Value(kObTerm).date;
    return true;
}

CSponsorShipWnd::CSponsorShipWnd(TableFlavour flavour)
    : CTableWnd<sSponsorShipRow>(SponsorShipSpec(), "Поручительство за кого-либо",
                                 {{"Наименование банка/кредитора", 30, true},
                                  {"Сумма поручительства", 14, true},
                                  {"За кого предоставлено поручительство", 26, true},
                                  {"Срок договора поручительства", 12}},
                                 SponsorShipCell, [flavour](sSponsorShipRow& row, int mode, CWnd* parent) {
                                     return EditSponsorShip(row, mode, parent, flavour);
                                 }) {
    m_greyData = flavour != TableFlavour::Guarantor;
}

bool EditSponsorShip(sSponsorShipRow& row, int mode, CWnd* parent, TableFlavour flavour) {
    const bool guarantor = flavour == TableFlavour::Guarantor;
    CRowDlg dlg(kSponsorShipDialog, mode, parent);
    dlg.AddField(kObBankType, FieldKind::Radio);
    dlg.AddField(kObCreditorBank, FieldKind::Bank, std::make_unique<BankComboBox>());
    dlg.AddField(kObCreditorName, FieldKind::Text);
    dlg.AddField(kObSuretyAmount, FieldKind::Number, Amount(12, 2));
    dlg.AddField(kObSuretyCurrency, FieldKind::Code, std::make_unique<CurrComboBox>());
    dlg.AddField(kObBeneficiary, FieldKind::Text);
    dlg.AddField(kObSuretyTerm, FieldKind::Date, std::make_unique<DateEdit>());
    if (mode == 1) {
        dlg.Value(kObBankType).number = row.Type;
        dlg.Value(kObCreditorBank).code = row.BankCode;
        dlg.Value(kObCreditorName).text = row.NameCreditor;
        dlg.Value(kObSuretyAmount).real = row.Amount;
        dlg.Value(kObSuretyCurrency).code = row.CurrCode;
        dlg.Value(kObBeneficiary).text = row.Name;
        dlg.Value(kObSuretyTerm).date = row.Period;
    } else {
        dlg.Value(kObBankType).number = 0;
        dlg.Value(kObSuretyCurrency).code = guarantor ? 974 : GetGlobalData()->NatCurrency;
    }
    dlg.onInit = [](CRowDlg& d) { Limit(d, {{kObCreditorName, 80}, {kObBeneficiary, 120}}); };
    dlg.onClick = [](CRowDlg& d, int id) {
        if (id == kObBankType || id == kObOtherType || id == kObOtherTypeGuarantor) CreditorTypeRule(d);
    };
    dlg.onShown = CreditorTypeRule;
    dlg.check = [guarantor](CRowDlg& d) -> CRowDlg::Refusal {
        const int type = d.Value(kObBankType).number;
        if (type == 0 && d.Value(kObCreditorBank).code <= 0)
            return {"Выберите банк/кредитор", kObCreditorBank};
        if (type == 1 && d.Value(kObCreditorName).text.IsEmpty())
            return {"Введите наименование банка/кредитора", kObCreditorName};
        if (type != 0 && type != 1)
            return {guarantor ? "Выберите тип кредитора" : "Выберите тип кредитора.", 0};
        if (d.Value(kObSuretyAmount).real <= 0) return {"Введите сумму поручительства", kObSuretyAmount};
        if (d.Value(kObSuretyCurrency).code == -1)
            return {"Выберите валюту поручительства", kObSuretyCurrency};
        if (d.Value(kObBeneficiary).text.IsEmpty())
            return {"Введите за кого предоставлено поручительство", kObBeneficiary};
        if (d.Value(kObSuretyTerm).date.ToLong() == 0) return {"Введите срок договора", kObSuretyTerm};
        return {};
    };
    CString bankName, letters;
    dlg.onAccept = [&](CRowDlg& d) {
        bankName = BankName(d, kObCreditorBank);
        letters = ComboLetters(&d, kObSuretyCurrency);
    };
    if (dlg.DoModal() != IDOK) return false;
    row.Type = dlg.Value(kObBankType).number;
    if (row.Type == 1) {
        PutText(row.NameCreditor, dlg.Value(kObCreditorName).text);
        row.BankCode = -1;
    } else {
        PutText(row.NameCreditor, bankName);
        row.BankCode = static_cast<int>(dlg.Value(kObCreditorBank).code);
    }
    row.Amount = dlg.Value(kObSuretyAmount).real;
    row.CurrCode = static_cast<int>(dlg.Value(kObSuretyCurrency).code);
    PutText(row.Currency, letters);
    PutText(row.Name, dlg.Value(kObBeneficiary).text);
    row.Period = dlg.Value(kObSuretyTerm).date;
    return true;
}

CDebtWnd::CDebtWnd(TableFlavour flavour)
    : CTableWnd<sDebtRow>(DebtSpec(), "Информация о просроченной задолженности",
                          {{"Банк", 28, true},
                           {"Сумма", 25, true},
                           {"Дата погашения по графику", 13},
                           {"Дата фактического погашения", 16}},
                          DebtCell, [flavour](sDebtRow& row, int mode, CWnd* parent) {
                              return EditDebt(row, mode, parent, flavour);
                          }) {
    m_greyData = flavour != TableFlavour::Guarantor;
}

bool EditDebt(sDebtRow& row, int mode, CWnd* parent, TableFlavour flavour) {
    const bool guarantor = flavour == TableFlavour::Guarantor;
    CRowDlg dlg(kDebtDialog, mode, parent);
    dlg.AddField(kObDebtBank, FieldKind::Bank, std::make_unique<BankComboBox>());
    dlg.AddField(kObDebtAmount, FieldKind::Number, Amount(12, 2));
    dlg.AddField(kObDebtCurrency, FieldKind::Code, std::make_unique<CurrComboBox>());
    dlg.AddField(kObScheduled, FieldKind::Date, std::make_unique<DateEdit>());
    dlg.AddField(kObActual, FieldKind::Date, std::make_unique<DateEdit>());
    if (mode == 1) {
        dlg.Value(kObDebtBank).code = row.BankCode;
        dlg.Value(kObDebtAmount).real = row.Amount;
        dlg.Value(kObDebtCurrency).code = row.CurrCode;
        dlg.Value(kObScheduled).date = row.Date1;
        dlg.Value(kObActual).date = row.Date2;
    }
    dlg.check = [guarantor](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kObDebtBank).code < 1)
            return {guarantor ? "Выберите банк." : "Выберите банк", kObDebtBank};
        if (d.Value(kObDebtAmount).real <= 0) return {"Введите сумму", kObDebtAmount};
        if (d.Value(kObDebtCurrency).code < 0)
            return {guarantor ? "Выберите валюту." : "Выберите валюту", kObDebtCurrency};
        // A date typed carries no time: today is not later than now.
        const Date today = Today(), scheduled = d.Value(kObScheduled).date, actual = d.Value(kObActual).date;
        if (scheduled.ToLong() == 0 || today < scheduled)
            return {"Введите корректную дату погашения по графику", kObScheduled};
        if (actual.ToLong() != 0 && (!(scheduled < actual) || today < actual))
            return {"Введите корректную дату фактического погашения: должна быть больше даты погашения по "
                    "графику, и не больше текущей даты",
                    kObActual};
        return {};
    };
    CString bankName, letters;
    dlg.onAccept = [&](CRowDlg& d) {
        bankName = BankName(d, kObDebtBank);
        letters = ComboLetters(&d, kObDebtCurrency);
    };
    if (dlg.DoModal() != IDOK) return false;
    row.BankCode = static_cast<int>(dlg.Value(kObDebtBank).code);
    PutText(row.BankName, bankName);
    row.Amount = dlg.Value(kObDebtAmount).real;
    row.CurrCode = static_cast<int>(dlg.Value(kObDebtCurrency).code);
    PutText(row.Currency, letters);
    row.Date1 = dlg.Value(kObScheduled).date;
    row.Date2 = dlg.Value(kObActual).date;
    return true;
}

namespace {

std::vector<orn::res::DialogTemplate> ObligationTemplates(TableFlavour flavour) {
    const WORD otherType = flavour == TableFlavour::Guarantor ? kObOtherTypeGuarantor : kObOtherType;
    orn::res::DialogTemplate bond{kBondDialog, "", kRowDlgStyle, "MS Sans Serif", 8, 0, 0, 300, 120};
    bond.items = {
        {PageLayout::kNoId, "Static", "За кого предоставлен залог:", 0, 7, 9, 130, 8},
        {kObWhom, "Edit", "", kRowDlgEdit, 140, 7, 153, 12},
        {PageLayout::kNoId, "Static", "Наименование залогодержателя:", 0, 7, 25, 130, 8},
        {kObHolder, "Edit", "", kRowDlgEdit, 140, 23, 153, 12},
        {PageLayout::kNoId, "Static", "Вид имущества, переданного в залог:", 0, 7, 41, 130, 8},
        {kObKind, "Edit", "", kRowDlgEdit, 140, 39, 153, 12},
        {PageLayout::kNoId, "Static", "Срок договора залога:", 0, 7, 57, 130, 8},
        {kObTerm, "Edit", "", kRowDlgEdit, 140, 55, 60, 12},
        {kObCostLabel, "Static", "Балансовая стоимость, бел.руб.:", 0, 7, 73, 130, 8},
        {kObCost, "Edit", "", kRowDlgEdit, 140, 71, 80, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 85, 98, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 150, 98, 55, 14},
    };
    orn::res::DialogTemplate surety{kSponsorShipDialog, "", kRowDlgStyle, "MS Sans Serif", 8, 0, 0, 300, 136};
    surety.items = {
        {PageLayout::kNoId, "Static", "Тип кредитора:", 0, 7, 9, 130, 8},
        {kObBankType, "Button", "Банк", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 140, 7, 50, 10},
        {otherType, "Button", "Другой кредитор", BS_AUTORADIOBUTTON, 195, 7, 90, 10},
        {PageLayout::kNoId, "Static", "Наименование кредитора:", 0, 7, 25, 130, 8},
        {kObCreditorBank, "ComboBox", "", kRowDlgList, 140, 23, 153, 120},
        {kObCreditorName, "Edit", "", kRowDlgEdit, 140, 23, 153, 12},
        {PageLayout::kNoId, "Static", "Сумма поручительства:", 0, 7, 41, 130, 8},
        {kObSuretyAmount, "Edit", "", kRowDlgEdit, 140, 39, 80, 12},
        {PageLayout::kNoId, "Static", "Валюта поручительства:", 0, 7, 57, 130, 8},
        {kObSuretyCurrency, "ComboBox", "", kRowDlgList, 140, 55, 153, 120},
        {PageLayout::kNoId, "Static", "За кого предоставлено поручительство:", 0, 7, 73, 130, 8},
        {kObBeneficiary, "Edit", "", kRowDlgEdit, 140, 71, 153, 12},
        {PageLayout::kNoId, "Static", "Срок договора:", 0, 7, 89, 130, 8},
        {kObSuretyTerm, "Edit", "", kRowDlgEdit, 140, 87, 60, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 85, 114, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 150, 114, 55, 14},
    };
    orn::res::DialogTemplate debt{kDebtDialog, "", kRowDlgStyle, "MS Sans Serif", 8, 0, 0, 300, 140};
    debt.items = {
        {PageLayout::kNoId, "Static", "Банк:", 0, 7, 9, 120, 8},
        {kObDebtBank, "ComboBox", "", kRowDlgList, 130, 7, 163, 120},
        {PageLayout::kNoId, "Static", "Сумма:", 0, 7, 25, 120, 8},
        {kObDebtAmount, "Edit", "", kRowDlgEdit, 130, 23, 80, 12},
        {PageLayout::kNoId, "Static", "Валюта:", 0, 7, 41, 120, 8},
        {kObDebtCurrency, "ComboBox", "", kRowDlgList, 130, 39, 163, 120},
        {PageLayout::kNoId, "Static", "Дата погашения по графику:", 0, 7, 57, 120, 8},
        {kObScheduled, "Edit", "", kRowDlgEdit, 130, 55, 60, 12},
        {PageLayout::kNoId, "Static", "Дата фактического погашения:", 0, 7, 73, 120, 8},
        {kObActual, "Edit", "", kRowDlgEdit, 130, 71, 60, 12},
        {PageLayout::kNoId, "Static",
         "Просроченная задолженность в белорусских рублях возникшая  до 01.07.2016 г. приводится в "
         "абсолютном "
         "значении разделенном на 10 000.",
         0, 7, 89, 286, 24},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 85, 118, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 150, 118, 55, 14},
    };
    return {bond, surety, debt};
}

} // namespace

std::vector<orn::res::DialogTemplate> ObligationDialogTemplates() {
    return ObligationTemplates(TableFlavour::Standard);
}

std::vector<orn::res::DialogTemplate> GuarantorObligationDialogTemplates() {
    return ObligationTemplates(TableFlavour::Guarantor);
}

} // namespace quest
