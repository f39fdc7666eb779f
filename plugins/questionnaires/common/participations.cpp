#include "participations.h"

#include <cstdio>

#include "addressdlg.h"
#include "platform/marvosql/marvosql.h"
#include "pagelayout.h"
#include "pluginlib/smallcontrols.h"
#include "rowaddress.h"
#include "rowdlg.h"
#include "pluginlib/formtemplate.h"

namespace quest {

namespace {

enum { kName = 1002, kBusiness = 1092, kPosition = 1093 };
enum {
    kOtherName = 1056,
    kOtherAddress = 1478,
    kOtherAddressButton = 1557,
    kOtherActivity = 1058,
    kOtherShare = 1024
};

CString OrganizationCell(const sOrganizationRow& r, ROWCOL col) {
    return ColumnText(col, {CString(r.Name), CString(r.BusinessType), CString(r.Position)});
}

CString OtherOrganizCell(const sOtherOrganizRow& r, ROWCOL col) {
    switch (col) {
    case 1: {
        CString address = r.AddressOrg;
        address.Trim();
        if (address.IsEmpty()) return r.OtherOrg;
        CString text;
        text.Format("%s; %s", r.OtherOrg, address.GetString());
        return text;
    }
    case 2:
        return r.ActivityOrg;
    case 3:
        return PercentText(r.PercentOrg);
    default:
        return CString();
    }
}

template <size_t N> void Put(char (&to)[N], const CString& from) {
    std::snprintf(to, N, "%s", from.GetString());
}

} // namespace

COrganizationWnd::COrganizationWnd(int variant)
    : CTableWnd<sOrganizationRow>(OrganizationSpec(variant), "Участие в других предприятиях",
                                  {{"Наименование предприятия, адрес", 35, true},
                                   {"Вид деятельности", 25, true},
                                   {"Должность", 20, true}},
                                  OrganizationCell, EditOrganization, true) {}

bool EditOrganization(sOrganizationRow& row, int mode, CWnd* parent) {
    CRowDlg dlg(kOrganizationDialog, mode, parent);
    dlg.captions[0] = "Добавление записи";
    dlg.captions[1] = "Редактирование записи";
    dlg.AddField(kName, FieldKind::Text);
    dlg.AddField(kBusiness, FieldKind::Text);
    dlg.AddField(kPosition, FieldKind::Text);
    dlg.onInit = [](CRowDlg& d) {
        for (const auto& [id, width] : {std::pair{kName, 200}, {kBusiness, 120}, {kPosition, 40}})
            d.SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(width), 0);
    };
    if (mode == 1) {
        dlg.Value(kName).text = row.Name;
        dlg.Value(kBusiness).text = row.BusinessType;
        dlg.Value(kPosition).text = row.Position;
    }
    dlg.check = [](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kName).text.IsEmpty()) return {"Введите информацию о предприятии.", kName};
        if (d.Value(kBusiness).text.IsEmpty()) return {"Введите вид деятельности.", kBusiness};
        if (d.Value(kPosition).text.IsEmpty()) return {"Введите занимаемую должность.", kPosition};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    std::snprintf(row.Name, sizeof row.Name, "%s", dlg.Value(kName).text.GetString());
    std::snprintf(row.BusinessType, sizeof row.BusinessType, "%s", dlg.Value(kBusiness).text.GetString());
    std::snprintf(row.Position, sizeof row.Position, "%s", dlg.Value(kPosition).text.GetString());
    return true;
}

COtherOrganizWnd::COtherOrganizWnd(TableFlavour flavour)
    : CTableWnd<sOtherOrganizRow>(
          OtherOrganizSpec(), "Участие предприятия в деятельности других предприятий",
          {{"Наименование предприятия, адрес", 50, true},
           {"Вид деятельности", 16, true},
           {"Доля в уставном фонде, %", 14, true}},
          OtherOrganizCell,
          [flavour](sOtherOrganizRow& row, int mode, CWnd* parent) {
              return EditOtherOrganiz(row, mode, parent, flavour);
          },
          true) {
    m_headerHeight = 43;
}

bool EditOtherOrganiz(sOtherOrganizRow& row, int mode, CWnd* parent, TableFlavour flavour) {
    CRowDlg dlg(kOtherOrganizDialog, mode, parent);
    dlg.AddField(kOtherName, FieldKind::Text);
    dlg.AddField(kOtherAddress, FieldKind::Text);
    dlg.AddField(kOtherActivity, FieldKind::Text);
    auto share = std::make_unique<FloatEditM>();
    share->SetDigits(3, 1);
    dlg.AddField(kOtherShare, FieldKind::Number, std::move(share));
    dlg.icon = MB_ICONEXCLAMATION;
    sAddress address;
    address.TypeLocality = address.TypeStreet = address.TypeFlat = -1;
    if (mode == 1) {
        dlg.Value(kOtherName).text = row.OtherOrg;
        dlg.Value(kOtherActivity).text = row.ActivityOrg;
        dlg.Value(kOtherShare).real = row.PercentOrg;
        dlg.Value(kOtherAddress).text = row.AddressOrg;
        ReadRowAddress(row, address, OtherOrganizAddress());
    }
    dlg.onInit = [](CRowDlg& d) {
        d.SendDlgItemMessage(kOtherName, EM_LIMITTEXT, 250, 0);
        d.SendDlgItemMessage(kOtherActivity, EM_LIMITTEXT, 120, 0);
    };
    // "Задать...": the address through its dialog; a cancel keeps the one held.
    dlg.onClick = [&address](CRowDlg& d, int id) {
        if (id == kOtherAddressButton) EditRowAddress(d, address, kOtherAddress);
    };
    dlg.check = [flavour, &address](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kOtherName).text.IsEmpty()) return {"Введите наименование предприятия", kOtherName};
        if (d.Value(kOtherActivity).text.IsEmpty())
            return {flavour == TableFlavour::Guarantor ? "Введите деятельность предприятия"
                                                       : "Введите деятельность предприятия.",
                    kOtherActivity};
        const double s = d.Value(kOtherShare).real;
        if (s <= 0 || s > 100) return {"Введите корректное значение доли в уставном фонде", kOtherShare};
        if (const CString overflow = TerritoryOverflow(address, static_cast<int>(sizeof row.AreaOrg) - 1);
            !overflow.IsEmpty())
            return {overflow, kOtherAddressButton};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    Put(row.OtherOrg, dlg.Value(kOtherName).text);
    Put(row.ActivityOrg, dlg.Value(kOtherActivity).text);
    row.PercentOrg = dlg.Value(kOtherShare).real;
    WriteRowAddress(row, address, dlg.Value(kOtherAddress).text, OtherOrganizAddress());
    return true;
}

orn::res::DialogTemplate OtherOrganizDialogTemplate() {
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kOtherOrganizDialog, "", 330, 134);
    const WORD no = PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    t.items = {
        {no, "Static", "Наименование предприятия:", 0, 7, 7, 300, 8},
        {kOtherName, "Edit", "", edit, 7, 17, 316, 12},
        {no, "Button", "Адрес", BS_GROUPBOX, 7, 33, 316, 32},
        {kOtherAddress, "Edit", "", edit | ES_READONLY, 13, 45, 245, 12},
        {kOtherAddressButton, "Button", "Задать...", WS_TABSTOP, 263, 44, 55, 14},
        {no, "Static", "Вид деятельности:", 0, 7, 71, 300, 8},
        {kOtherActivity, "Edit", "", edit, 7, 81, 316, 12},
        {no, "Static", "Доля в уставном фонде, %:", 0, 7, 99, 100, 8},
        {kOtherShare, "Edit", "", edit, 110, 97, 40, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 116, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 165, 116, 55, 14},
    };
    return t;
}

orn::res::DialogTemplate OrganizationDialogTemplate() {
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kOrganizationDialog, "", 330, 100);
    const WORD no = PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    t.items = {
        {no, "Static", "Наименование предприятия, адрес:", 0, 7, 7, 300, 8},
        {kName, "Edit", "", edit, 7, 17, 316, 12},
        {no, "Static", "Вид деятельности:", 0, 7, 35, 300, 8},
        {kBusiness, "Edit", "", edit, 7, 45, 316, 12},
        {no, "Static", "Должность:", 0, 7, 63, 50, 8},
        {kPosition, "Edit", "", edit, 60, 61, 200, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 80, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 165, 80, 55, 14},
    };
    return t;
}

} // namespace quest
