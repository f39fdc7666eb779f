/*
 * Shows the table of real estate and edits one row of it in a modal dialog whose template is built
 * in code. The table window receives its cell formatter and EditRealty as callbacks. EditRealty
 * fills the dialog from the row, lets its own callbacks keep the owned and rented halves apart,
 * and writes the row only after OK. The address is no ordinary field: it lives in a local sAddress
 * shared by the click, check and write-back steps.
 */
#include "realty.h"

#include "addressdlg.h"
#include "core/ostrevan/choiceanalytic.h"
#include "pluginlib/analyticchoice.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/xcontrols.h"
#include "pagelayout.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/smallcontrols.h"
#include "rowaddress.h"
#include "rowcells.h"
#include "rowdlg.h"
#include "pluginlib/formtemplate.h"

namespace quest {

namespace {

// The ids tie the template to the fields EditRealty adds. kReRented has no field of its own, since
// it is the second button of the radio group that starts at kReOwn.
enum {
    kReType = 1479,
    kReOwn = 1179,
    kReRented = 1500,
    kReRentTerm = 1155,
    kReRemark = 1562,
    kReContractNum = 1156,
    kReContractDate = 1157,
    kReCost = 1367,
    kReSquare = 1477,
    kReAddress = 1478,
    kReAddressButton = 1557
};

// The column numbers follow the headings given in the CRealtyWnd constructor; a new heading needs
// a case here or its cells stay blank.
CString RealtyCell(const sRealtyRow& r, ROWCOL col) {
    if (col == 1) return RealtyText(r);
    if (col == 2) return MoneyText(r.Cost);
    return CString();
}

sAddress AddressOf(const sRealtyRow& r) {
    sAddress a;
    ReadRowAddress(r, a, RealtyAddress());
    return a;
}

// An owned property has a market value, a rented one its lease.
void EnableByOwnership(CRowDlg& d, int radio) {
    // The value is the position in the radio group, 0 for owned and 1 for rented; with no button
    // chosen the controls keep their state.
    if (radio != 0 && radio != 1) return;
    for (int id : {kReRentTerm, kReRemark, kReContractNum, kReContractDate})
        if (CWnd* w = d.GetDlgItem(id)) w->EnableWindow(radio == 1);
    if (CWnd* w = d.GetDlgItem(kReCost)) w->EnableWindow(radio == 0);
}

} // namespace

// The variant only selects the table's specification; headings, cell texts and the row editor are
// the same for both.
CRealtyWnd::CRealtyWnd(int variant)
    : CTableWnd<sRealtyRow>(RealtySpec(variant), "Наличие недвижимого имущества",
                            {{"Наименование недвижимости", 50, true}, {"Рыночная стоимость, USD", 20, true}},
                            RealtyCell, EditRealty) {}

// Mode 1 starts from the row's values, any other mode from blank ones. On cancel the result is
// false and the row is untouched. The callbacks capture locals by reference, which holds because
// the dialog runs entirely inside this function.
bool EditRealty(sRealtyRow& row, int mode, CWnd* parent) {
    CRowDlg dlg(kRealtyDialog, mode, parent);
    dlg.AddField(kReType, FieldKind::Code, std::make_unique<XComboBox>());
    dlg.AddField(kReOwn, FieldKind::Radio);
    dlg.AddField(kReRentTerm, FieldKind::Date, std::make_unique<DateEdit>());
    dlg.AddField(kReRemark, FieldKind::Text);
    dlg.AddField(kReContractNum, FieldKind::Text);
    dlg.AddField(kReContractDate, FieldKind::Date, std::make_unique<DateEdit>());
    auto cost = std::make_unique<FloatEditM>();
    cost->SetDigits(9, 2);
    dlg.AddField(kReCost, FieldKind::Number, std::move(cost));
    auto square = std::make_unique<FloatEditM>();
    square->SetDigits(5, 1);
    dlg.AddField(kReSquare, FieldKind::Number, std::move(square));
    dlg.AddField(kReAddress, FieldKind::Text);
    // A new row starts as owned, so EnableByOwnership has a definite case when the dialog opens.
    dlg.Value(kReOwn).number = 0;
    sAddress address;
    // The type codes start as not chosen; with TypeFlat at -1 WriteRowAddress writes an empty
    // premises name instead of looking one up.
    address.TypeLocality = address.TypeStreet = address.TypeFlat = -1;
    if (mode == 1) {
        dlg.Value(kReType).code = row.TypeCode;
        // The row counts ownership from 1 and the radio group from 0: a rented row holds 2 and
        // selects button 1. The write-back adds the 1 again.
        dlg.Value(kReOwn).number = row.Own - 1;
        dlg.Value(kReRentTerm).date = row.RentTerm;
        dlg.Value(kReRemark).text = row.RentRemark;
        dlg.Value(kReContractNum).text = row.ContractNum;
        dlg.Value(kReContractDate).date = row.ContractDate;
        dlg.Value(kReCost).real = row.Cost;
        dlg.Value(kReSquare).real = row.Square;
        dlg.Value(kReAddress).text = row.Address;
        address = AddressOf(row);
    }
    dlg.onInit = [](CRowDlg& d) {
        // These limits bind what the user types, not text set by the program.
        d.SendDlgItemMessage(kReRemark, EM_LIMITTEXT, 150, 0);
        d.SendDlgItemMessage(kReContractNum, EM_LIMITTEXT, 25, 0);
        if (auto* types = dynamic_cast<XComboBox*>(d.Control(kReType))) {
            std::vector<sAnalytic> names;
            LoadAnalyticNames(names, 453, MainConnection, true);
            for (const sAnalytic& a : names)
                types->SetItemData(types->AddString(a.Name), static_cast<DWORD_PTR>(a.AnalyticCode));
            types->m_bLoaded = 1;
        }
    };
    dlg.onShown = [](CRowDlg& d) { EnableByOwnership(d, d.Value(kReOwn).number); };
    dlg.onClick = [&address](CRowDlg& d, int id) {
        if (id == kReOwn || id == kReRented) {
            // The controls are read first, so the new choice is seen and text typed in other
            // fields survives the UpdateData(FALSE) below.
            d.UpdateData(TRUE);
            const int radio = d.Value(kReOwn).number;
            EnableByOwnership(d, radio);
            // The half being locked is emptied, so no lease data or price stays behind disabled
            // controls. Switching back does not restore them.
            if (radio == 0) {
                d.Value(kReRentTerm).date = Date(0L);
                d.Value(kReContractDate).date = Date(0L);
                d.Value(kReRemark).text.Empty();
                d.Value(kReContractNum).text.Empty();
            } else {
                d.Value(kReCost).real = 0;
            }
            d.UpdateData(FALSE);
        }
        if (id == kReAddressButton) EditRowAddress(d, address, kReAddress);
    };
    dlg.check = [&address](CRowDlg& d) -> CRowDlg::Refusal {
        // The checks run in order and the first refusal is returned with the control it concerns;
        // an empty refusal lets the dialog close.
        if (d.Value(kReType).code < 0) return {"Выберите тип недвижимости", kReType};
        if (d.Value(kReOwn).number == 0) {
            // Written as a negated comparison, the test refuses a NaN as well as zero and negative
            // values.
            if (!(d.Value(kReCost).real > 0)) return {"Введите рыночную стоимость недвижимости", kReCost};
        } else {
            if (d.Value(kReRentTerm).date.ToLong() == 0) return {"Введите срок аренды", kReRentTerm};
            if (d.Value(kReContractNum).text.IsEmpty()) return {"Введите № договора аренды", kReContractNum};
            if (d.Value(kReContractDate).date.ToLong() == 0)
                return {"Введите дату договора аренды", kReContractDate};
        }
        const double square = d.Value(kReSquare).real;
        // Zero is tested with a tolerance because the value is a double: 0 is refused, 0.1 passes.
        if (square < 0.000001 && square > -0.000001) return {"Введите площадь недвижимости", kReSquare};
        // The limit is the size of the row's Area member less its terminating zero. The refusal
        // names the button because the address edit is read-only.
        if (const CString overflow =
                TerritoryOverflow(address, static_cast<int>(sizeof sRealtyRow::Area) - 1);
            !overflow.IsEmpty())
            return {overflow, kReAddressButton};
        return {};
    };
    CString typeName;
    // The type's name is read from the list while its window still exists; once DoModal has
    // returned only the field values are left.
    dlg.onAccept = [&typeName](CRowDlg& d) {
        if (CWnd* w = d.GetDlgItem(kReType)) w->GetWindowText(typeName);
    };
    if (dlg.DoModal() != IDOK) return false;
    PutText(row.TypeName, typeName);
    row.TypeCode = static_cast<int>(dlg.Value(kReType).code);
    row.Own = dlg.Value(kReOwn).number + 1;
    // The half that does not apply is blanked in the row itself, so a property changed from rented
    // to owned keeps no lease members, and a rented one has cost 0.
    if (row.Own == 1) {
        row.RentTerm = Date(0L);
        row.RentRemark[0] = 0;
        row.ContractNum[0] = 0;
        row.ContractDate = Date(0L);
        row.Cost = dlg.Value(kReCost).real;
    } else {
        row.RentTerm = dlg.Value(kReRentTerm).date;
        PutText(row.RentRemark, dlg.Value(kReRemark).text);
        PutText(row.ContractNum, dlg.Value(kReContractNum).text);
        row.ContractDate = dlg.Value(kReContractDate).date;
        row.Cost = 0;
    }
    row.Square = dlg.Value(kReSquare).real;
    WriteRowAddress(row, address, address.Address, RealtyAddress());
    // Written after WriteRowAddress, so the line shown in the dialog is the one the row ends up
    // with.
    PutText(row.Address, dlg.Value(kReAddress).text);
    return true;
}

orn::res::DialogTemplate RealtyDialogTemplate() {
    const WORD no = PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kRealtyDialog, "", 330, 170);
    // The order of items sets the tab order and the radio group: WS_GROUP on kReOwn opens the
    // group and WS_GROUP on kReRentTerm ends it. The list's height of 120 includes its
    // dropped-down part.
    t.items = {
        {no, "Static", "Тип недвижимости:", 0, 7, 9, 80, 8},
        {kReType, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 90, 7, 233, 120},
        {kReOwn, "Button", "собственное /", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 90, 23, 70, 10},
        {kReRented, "Button", "арендуемое", BS_AUTORADIOBUTTON, 165, 23, 70, 10},
        {no, "Static", "Срок аренды до:", 0, 7, 41, 80, 8},
        {kReRentTerm, "Edit", "", edit | WS_GROUP, 90, 39, 60, 12},
        {no, "Static", "Примечание:", 0, 160, 41, 50, 8},
        {kReRemark, "Edit", "", edit, 210, 39, 113, 12},
        {no, "Static", "№ договора аренды:", 0, 7, 57, 80, 8},
        {kReContractNum, "Edit", "", edit, 90, 55, 80, 12},
        {no, "Static", "от", 0, 180, 57, 15, 8},
        {kReContractDate, "Edit", "", edit, 200, 55, 60, 12},
        {no, "Static", "Стоимость (в USD):", 0, 7, 73, 80, 8},
        {kReCost, "Edit", "", edit, 90, 71, 80, 12},
        {no, "Static", "Площадь (м. кв.):", 0, 180, 73, 65, 8},
        {kReSquare, "Edit", "", edit, 250, 71, 50, 12},
        {no, "Button", "Адрес", BS_GROUPBOX, 7, 89, 316, 32},
        {kReAddress, "Edit", "", edit | ES_READONLY, 13, 101, 245, 12},
        {kReAddressButton, "Button", "Задать...", WS_TABSTOP, 263, 100, 55, 14},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 148, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 165, 148, 55, 14},
    };
    return t;
}

} // namespace quest
