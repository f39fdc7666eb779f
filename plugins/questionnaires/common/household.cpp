/*
 * Shows the dependants and the cars as two-column tables and edits their rows in small modal
 * dialogs of a common layout. Each table window hands its base class a cell function and an edit
 * function. The edit functions follow one path: fill the fields from the row when changing it,
 * limit the typing once the controls exist, check on OK, and write the row after the dialog has
 * closed with IDOK. A cancelled dialog therefore leaves the row as it was.
 */
#include "household.h"

#include <cstdlib>

#include "digitedit.h"
#include "pagelayout.h"
#include "rowcells.h"
#include "rowdlg.h"
#include "pluginlib/formtemplate.h"

namespace quest {

namespace {

// The year's control has one number in both dialogs; the name and the brand have their own.
enum { kHhName = 1336, kHhYear = 1337, kHhBrand = 1358 };

CString YearText(long year) {
    CString text;
    text.Format("%ld", year);
    return text;
}

CString CareCell(const sCareRow& r, ROWCOL col) {
    // Columns are counted from 1 here; any other column gives an empty text.
    return col == 1 ? CString(r.Name) : col == 2 ? YearText(r.YearBirth) : CString();
}

CString AutoCell(const sAutoRow& r, ROWCOL col) {
    return col == 1 ? CString(r.Brand) : col == 2 ? YearText(r.Year) : CString();
}

// The whole number a year's text starts with; 0 when it starts with none.
long YearOf(const CString& text) {
    return text.IsEmpty() ? 0 : std::atol(text.GetString());
}

// Builds either dialog: just the first field's control and the two labels differ. The control
// numbers must be those the edit functions pass to AddField.
orn::res::DialogTemplate PersonTemplate(UINT id, WORD nameId, const char* name, const char* year) {
    const WORD no = PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(id, "", 260, 76);
    t.items = {
        {no, "Static", name, 0, 7, 9, 60, 8},
        {nameId, "Edit", "", edit, 70, 7, 183, 12},
        {no, "Static", year, 0, 7, 27, 60, 8},
        {kHhYear, "Edit", "", edit, 70, 25, 40, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 65, 54, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 130, 54, 55, 14},
    };
    return t;
}

} // namespace

// The base class is built before m_variant is set, so CareSpec takes the argument. The lambda may
// read the member because it uses it when a row is edited, after construction.
CCareWnd::CCareWnd(int variant)
    : CTableWnd<sCareRow>(
          CareSpec(variant), "Иждивенцы", {{"ФИО", 60, true}, {"Год рождения", 15, true}}, CareCell,
          [this](sCareRow& row, int mode, CWnd* parent) { return EditCare(row, mode, parent, m_variant); }),
      m_variant(variant) {}

bool EditCare(sCareRow& row, int mode, CWnd* parent, int variant) {
    CRowDlg dlg(kCareDialog, mode, parent);
    dlg.AddField(kHhName, FieldKind::Text);
    dlg.AddField(kHhYear, FieldKind::Text, std::make_unique<CDigitEdit>());
    // Mode 1 changes an existing row; in other modes the fields start empty.
    if (mode == 1) {
        dlg.Value(kHhName).text = row.Name;
        dlg.Value(kHhYear).text = YearText(row.YearBirth);
    }
    // The limits are messages to the edit controls, which do not exist before the dialog is
    // initialised.
    dlg.onInit = [](CRowDlg& d) {
        d.SendDlgItemMessage(kHhName, EM_LIMITTEXT, 60, 0);
        d.SendDlgItemMessage(kHhYear, EM_LIMITTEXT, 4, 0);
    };
    dlg.check = [variant](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kHhName).text.IsEmpty()) return {"Введите ФИО.", kHhName};
        const long year = YearOf(d.Value(kHhYear).text), now = CurrentYear();
        // Accepts 1901 up to the current year. For children just the calendar years are compared:
        // in 2024 a birth year of 2006 gives 18 and passes, 2005 gives 19 and is refused, whatever
        // the birthday.
        if (d.Value(kHhYear).text.IsEmpty() || year <= 1900 || year > now ||
            (variant == 0 && now - year >= 19))
            return {"Год рождения не задан либо задан некорректно.", kHhYear};
        // An empty refusal lets OK go through; a filled one carries the message and the control it
        // concerns.
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    PutText(row.Name, dlg.Value(kHhName).text);
    row.YearBirth = YearOf(dlg.Value(kHhYear).text);
    return true;
}

CAutoWnd::CAutoWnd()
    : CTableWnd<sAutoRow>(AutoSpec(), "Наличие автомобилей в собственности клиента и его супруги",
                          {{"Марка", 50, true}, {"Год выпуска", 15, true}}, AutoCell, EditAuto) {}

bool EditAuto(sAutoRow& row, int mode, CWnd* parent) {
    CRowDlg dlg(kAutoDialog, mode, parent);
    dlg.AddField(kHhBrand, FieldKind::Text);
    dlg.AddField(kHhYear, FieldKind::Text, std::make_unique<CDigitEdit>());
    if (mode == 1) {
        dlg.Value(kHhBrand).text = row.Brand;
        dlg.Value(kHhYear).text = YearText(row.Year);
    }
    dlg.onInit = [](CRowDlg& d) {
        d.SendDlgItemMessage(kHhBrand, EM_LIMITTEXT, 40, 0);
        d.SendDlgItemMessage(kHhYear, EM_LIMITTEXT, 4, 0);
    };
    dlg.check = [](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kHhBrand).text.IsEmpty()) return {"Введите марку автомобиля.", kHhBrand};
        // An empty year arrives here as 0, since YearOf turns an empty text into 0.
        if (!IsPastYear(YearOf(d.Value(kHhYear).text))) return {"Введите год выпуска автомобиля.", kHhYear};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    PutText(row.Brand, dlg.Value(kHhBrand).text);
    // Four typed digits at most, so the narrowing to int loses nothing.
    row.Year = static_cast<int>(YearOf(dlg.Value(kHhYear).text));
    return true;
}

std::vector<orn::res::DialogTemplate> HouseholdDialogTemplates() {
    return {PersonTemplate(kCareDialog, kHhName, "ФИО:", "Год рождения:"),
            PersonTemplate(kAutoDialog, kHhBrand, "Марка:", "Год выпуска:")};
}

} // namespace quest
