/*
 * Lists an organisation's main activities with their share of revenue and licence details, and
 * edits one of them in a dialog. The table class gets its row specification, cell text function
 * and edit function through its constructor, so the generic CTableWnd drives the work and calls
 * back here. The window itself adds only a two-level title over the licence columns.
 * EditMainKindActivity copies a row into the dialog, checks the input and writes the row back only
 * after OK.
 */
#include "mainactivities.h"

#include <cstdio>
#include <cstring>

#include "controls/plovent/dateedit.h"
#include "pagelayout.h"
#include "pluginlib/smallcontrols.h"
#include "rowdlg.h"
#include "pluginlib/formtemplate.h"

namespace quest {

namespace {

// These ids link the template at the end with the fields the dialog reads and writes, so both must
// use the same set.
enum { kActivity = 1138, kWeight = 1139, kLicence = 1140, kScope = 1141, kExpiry = 1142 };

// Columns count from 1, in the order of the titles given to the constructor. The date is written
// into the local buffer and copied into the returned CString, so nothing points to the buffer
// afterwards.
CString ActivityCell(const sMainKindActivitiesRow& r, ROWCOL col) {
    char date[Date::StrSize] = {};
    switch (col) {
    case 1:
        return r.MKAActivity;
    case 2:
        return PercentText(r.MKAWeight);
    case 3:
        return r.MKANumLicence;
    case 4:
        return r.MKAKindActAndIssLic;
    case 5:
        return r.MKAExpiration.ToStr(date, DATE_DDMMYYYY);
    default:
        return CString();
    }
}

} // namespace

CMainKindActivitiesWnd::CMainKindActivitiesWnd()
    : CTableWnd<sMainKindActivitiesRow>(
          MainKindActivitiesSpec(), "Основные виды деятельности",
          {{"Основные виды деятельности с удельным весом более 10 % в выручке", 29, true},
           {"Уд. Вес, %", 9, true},
           {"№ лицензии", 10, true},
           {"На какие виды деятельности, кем выдана", 24, true},
           {"Дата окончания срока действия", 10, true}},
          ActivityCell, EditMainKindActivity, true) {}

BOOL CMainKindActivitiesWnd::Create(CWnd* page, UINT id) {
    if (!CTableWnd<sMainKindActivitiesRow>::Create(page, id)) return FALSE;
    // Joins the upper title cells of the three licence columns under one heading. GetTitle must
    // supply the texts for the same columns, 3 to 5.
    JoinTitles(3, 5, TRUE);
    SetRowHeight(1, 1, 30);
    return TRUE;
}

char* CMainKindActivitiesWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CTableWnd<sMainKindActivitiesRow>::GetTitle(row, col, buffer, style);
    static const char* const licence[] = {"№ лицензи", "На какие виды деятельности, кем выдана",
                                          "Дата окончания срока действия"};
    if (col >= 3 && col <= 5) {
        // The upper row has the common heading in column 3 and blanks in the two joined to it; the
        // second row names each column. For other rows text is null and the base's result stays.
        const char* text = row == 0
                               ? (col == 3 ? "Если вид деятельности подлежит лицензированию указать:" : "")
                           : row == 1 ? licence[col - 3]
                                      : nullptr;
        if (text) std::snprintf(buffer, 1024, "%s", text);
    }
    return buffer;
}

bool EditMainKindActivity(sMainKindActivitiesRow& row, int mode, CWnd* parent) {
    CRowDlg dlg(kMainActivityDialog, mode, parent);
    dlg.AddField(kActivity, FieldKind::Text);
    auto weight = std::make_unique<FloatEditM>();
    weight->SetDigits(3, 1);
    dlg.AddField(kWeight, FieldKind::Number, std::move(weight));
    dlg.AddField(kLicence, FieldKind::Text);
    dlg.AddField(kScope, FieldKind::Text);
    dlg.AddField(kExpiry, FieldKind::Date, std::make_unique<DateEdit>());
    dlg.icon = MB_ICONEXCLAMATION;
    dlg.onInit = [](CRowDlg& d) {
        // Limits typing to a number of characters per field, so that an entry is stopped in the
        // dialog rather than cut when it is stored.
        for (const auto& [id, width] : {std::pair{kActivity, 70}, {kLicence, 20}, {kScope, 120}})
            d.SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(width), 0);
    };
    // Mode 1 edits an existing row. In other modes the fields start empty and the row's old
    // content is not shown.
    if (mode == 1) {
        dlg.Value(kActivity).text = row.MKAActivity;
        dlg.Value(kWeight).real = row.MKAWeight;
        dlg.Value(kLicence).text = row.MKANumLicence;
        dlg.Value(kScope).text = row.MKAKindActAndIssLic;
        dlg.Value(kExpiry).date = row.MKAExpiration;
    }
    // The checks run in order and the first failure is reported with the field it concerns; an
    // empty result accepts the input.
    dlg.check = [](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kActivity).text.IsEmpty())
            return {"Введите наименование основного вида деятельности", kActivity};
        const double w = d.Value(kWeight).real;
        // Zero is refused, so a weight left blank does not pass, while exactly 100 is accepted.
        if (w <= 0 || w > 100)
            return {"Введите корректное значение удельного веса: больше 0 и не более 100%", kWeight};
        const Date expiry = d.Value(kExpiry).date;
        const Date today(Date().ToLong());
        // A zero date means no expiry was entered and is allowed, since not every activity needs a
        // licence. A licence that ends today is still accepted; one that ended yesterday is not.
        if (expiry.ToLong() != 0 && expiry < today)
            return {"Дата окончания срока действия лицензии должна быть больше либо равна текущей дате",
                    kExpiry};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    // snprintf with the size of the target cuts a text that is too long and still terminates it,
    // so the fixed-size fields of the row cannot overflow.
    std::snprintf(row.MKAActivity, sizeof row.MKAActivity, "%s", dlg.Value(kActivity).text.GetString());
    row.MKAWeight = dlg.Value(kWeight).real;
    std::snprintf(row.MKANumLicence, sizeof row.MKANumLicence, "%s", dlg.Value(kLicence).text.GetString());
    std::snprintf(row.MKAKindActAndIssLic, sizeof row.MKAKindActAndIssLic, "%s",
                  dlg.Value(kScope).text.GetString());
    row.MKAExpiration = dlg.Value(kExpiry).date;
    return true;
}

orn::res::DialogTemplate MainActivityDialogTemplate() {
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kMainActivityDialog, "", 330, 120);
    const WORD no = PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    t.items = {
        {no, "Static", "Основные виды деятельности  с удельным весом более 10% в выручке:", 0, 7, 7, 300, 8},
        {kActivity, "Edit", "", edit, 7, 17, 316, 12},
        {no, "Static", "Уд. вес, %:", 0, 7, 35, 60, 8},
        {kWeight, "Edit", "", edit, 70, 33, 40, 12},
        {no, "Static", "№ лицензии:", 0, 120, 35, 50, 8},
        {kLicence, "Edit", "", edit, 170, 33, 80, 12},
        {no, "Static", "На какие виды деятельности, кем выдана:", 0, 7, 53, 160, 8},
        {kScope, "Edit", "", edit, 7, 63, 316, 12},
        {no, "Static", "Дата окончания срока действия:", 0, 7, 81, 120, 8},
        {kExpiry, "Edit", "", edit, 130, 79, 60, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 100, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 165, 100, 55, 14},
    };
    return t;
}

} // namespace quest
