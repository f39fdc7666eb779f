/*
 * Shows the company's property as a table and edits one row of it in a dialog. The window hands
 * the table base a cell renderer and an edit callback; the callback runs EditAssets, which fills
 * the dialog from the row and copies the values back after OK. The kind of property lives in a
 * combo box outside the dialog's registered fields, so it travels through a local variable that
 * the callbacks share.
 */
#include "assets.h"

#include <cstdio>
#include <iterator>

#include "core/carbonel/money.h"
#include "pagelayout.h"
#include "pluginlib/smallcontrols.h"
#include "rowdlg.h"
#include "pluginlib/formtemplate.h"

namespace quest {

namespace {

enum { kKind = 1178, kCharacter = 1566, kOwned = 1179, kLeased = 1065, kMarket = 1180, kBook = 1181 };

// The position is stored as AssetCode, so moving an entry would change the meaning of rows already
// saved.
const char* const kKinds[] = {"транспортные средства", "производственное оборудование",
                              "торговое оборудование", "офисная оргтехника", "прочее"};

// Zero and negative amounts give an empty cell, so leased property shows no values.
CString AmountText(double value) {
    if (!(value > 0)) return CString();
    char text[64] = {};
    return Money(value).ToStr(text);
}

CString AssetCell(const sAssetsCompanyRow& r, ROWCOL col) {
    switch (col) {
    case 1: {
        // The description follows in brackets only when there is one: "прочее" with "склад" gives
        // "прочее (склад)".
        if (!r.Character[0]) return r.Asset;
        CString text;
        text.Format("%s (%s)", r.Asset, r.Character);
        return text;
    }
    case 2:
        return r.Whose == 1 ? "собственное" : r.Whose == 2 ? "арендованное" : "";
    case 3:
        return AmountText(r.MarketValue);
    case 4:
        return AmountText(r.BookValue);
    default:
        return CString();
    }
}

// Leased property has no values of its own: they are 0 and locked.
void OwnedRule(CRowDlg& d) {
    // The radio value counts from 0: 0 is owned, 1 is leased. Only the dialog's values change
    // here; the caller must transfer them to the screen.
    const bool owned = d.Value(kOwned).number != 1;
    if (!owned) d.Value(kMarket).real = d.Value(kBook).real = 0;
    for (int id : {kMarket, kBook})
        if (CWnd* w = d.GetDlgItem(id)) w->EnableWindow(owned);
}

} // namespace

CAssetsCompanyWnd::CAssetsCompanyWnd(TableFlavour flavour)
    : CTableWnd<sAssetsCompanyRow>(
          AssetsSpec(flavour), "Имущество предприятия",
          {{"Имущество", 37, true},
           {"Собственное/арендованное", 11, true},
           {"Рыночная стоимость в USD", 17, true},
           {"Балансовая стоимость в руб.", 17, true}},
          AssetCell,
          [flavour](sAssetsCompanyRow& row, int mode, CWnd* parent) {
              return EditAssets(row, mode, parent, flavour);
          },
          true) {}

bool EditAssets(sAssetsCompanyRow& row, int mode, CWnd* parent, TableFlavour flavour) {
    CRowDlg dlg(kAssetsDialog, mode, parent);
    dlg.AddField(kCharacter, FieldKind::Text);
    dlg.AddField(kOwned, FieldKind::Radio);
    auto market = std::make_unique<FloatEditM>();
    market->SetDigits(9, 2);
    dlg.AddField(kMarket, FieldKind::Number, std::move(market));
    auto book = std::make_unique<FloatEditM>();
    book->SetDigits(12, 2);
    dlg.AddField(kBook, FieldKind::Number, std::move(book));
    // A new row starts as owned, with no kind selected.
    dlg.Value(kOwned).number = 0;
    // The list's index is the kind's code.
    long kind = mode == 1 ? row.AssetCode : -1;
    if (mode == 1) {
        dlg.Value(kCharacter).text = row.Character;
        // The row counts from 1 and the radio from 0, so a leased row's 2 becomes 1 here and turns
        // back into 2 after OK.
        dlg.Value(kOwned).number = row.Whose - 1;
        dlg.Value(kMarket).real = row.MarketValue;
        dlg.Value(kBook).real = row.BookValue;
    }
    dlg.onInit = [&kind](CRowDlg& d) {
        d.SendDlgItemMessage(kCharacter, EM_LIMITTEXT, 250, 0);
        for (const char* name : kKinds)
            d.SendDlgItemMessage(kKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        // An index of -1 clears the selection, so a new row is refused until a kind is picked.
        d.SendDlgItemMessage(kKind, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
        OwnedRule(d);
    };
    dlg.onClick = [](CRowDlg& d, int id) {
        if (id != kOwned && id != kLeased) return;
        // The typed values are fetched first; otherwise the transfer back to the screen would
        // overwrite them with older ones. Switching to leased zeroes both amounts, and switching
        // back does not restore them.
        d.UpdateData(TRUE);
        OwnedRule(d);
        d.UpdateData(FALSE);
    };
    dlg.check = [&kind, flavour](CRowDlg& d) -> CRowDlg::Refusal {
        // Read here because the combo box still exists during the check, while after DoModal its
        // window is gone.
        kind = static_cast<long>(d.SendDlgItemMessage(kKind, CB_GETCURSEL, 0, 0));
        if (kind < 0 || kind >= static_cast<long>(std::size(kKinds)))
            return {flavour == TableFlavour::Guarantor ? "Выберите имущество." : "Выберите имущество", kKind};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    row.AssetCode = static_cast<int>(kind);
    // The check has already kept the index within kKinds. The name is stored beside the code, cut
    // to the size of the row's buffer.
    std::snprintf(row.Asset, sizeof row.Asset, "%s", kKinds[kind]);
    std::snprintf(row.Character, sizeof row.Character, "%s", dlg.Value(kCharacter).text.GetString());
    row.Whose = static_cast<int>(dlg.Value(kOwned).number) + 1;
    row.MarketValue = dlg.Value(kMarket).real;
    row.BookValue = dlg.Value(kBook).real;
    return true;
}

// The two radio buttons form one group, opened by WS_GROUP on the first. The combo box has no sort
// style, which keeps its positions equal to the kind codes.
orn::res::DialogTemplate AssetsDialogTemplate() {
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kAssetsDialog, "", 300, 140);
    const WORD no = PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    t.items = {
        {no, "Static", "Имущество:", 0, 7, 9, 60, 8},
        {kKind, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 70, 7, 220, 100},
        {no, "Static", "Краткая характеристика:", 0, 7, 25, 120, 8},
        {kCharacter, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 7, 35, 283, 24},
        {kOwned, "Button", "Собственное", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 7, 65, 70, 10},
        {kLeased, "Button", "Арендуемое", BS_AUTORADIOBUTTON, 90, 65, 70, 10},
        {no, "Static", "Рыночная стоимость в USD:", 0, 7, 83, 110, 8},
        {kMarket, "Edit", "", edit, 120, 81, 80, 12},
        {no, "Static", "Балансовая стоимость в руб.:", 0, 7, 99, 110, 8},
        {kBook, "Edit", "", edit, 120, 97, 80, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 85, 120, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 150, 120, 55, 14},
    };
    return t;
}

} // namespace quest
