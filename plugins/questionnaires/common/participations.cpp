#include "participations.h"

#include <cstdio>

#include "pagelayout.h"
#include "rowdlg.h"

namespace quest {

namespace {

enum { kName = 1002, kBusiness = 1092, kPosition = 1093 };

CString OrganizationCell(const sOrganizationRow& r, ROWCOL col) {
    switch (col) {
    case 1:
        return r.Name;
    case 2:
        return r.BusinessType;
    case 3:
        return r.Position;
    default:
        return CString();
    }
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

orn::res::DialogTemplate OrganizationDialogTemplate() {
    orn::res::DialogTemplate t{kOrganizationDialog,
                               "",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               330,
                               100};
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
