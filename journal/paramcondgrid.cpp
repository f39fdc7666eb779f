/*
 * Shows a list of conditions as rows of caption, comparison and value, and writes edits back.
 * SetConditions keeps a pointer to the caller's vector, which must outlive its use by the grid and
 * keep its order, since grid row r stands for element r - 1. The first letter of a condition's
 * format picks the row's control and decides how OnModifyCell stores the value. Leaving a changed
 * cell reaches OnModifyCell through OnEndEditing.
 */
#include "paramcondgrid.h"

#include <cstdio>
#include <cstdlib>

#include "analyticchoice.h"
#include "core/carbonel/date.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/typelists.h"

namespace {

// The grid splits a choice list at line breaks. Analytic values can be tested for equality alone,
// so they get no order comparisons.
const char* const kCondAnalyticCompares = "-нет-\n=\n<>";
const char* const kCondCompares = "-нет-\n=\n>\n<\n<=\n>=\n<>";

// Trailing zeros are dropped, "12.50" becoming "12.5", and 13 significant digits are kept. Text
// that is no number gives "0".
CString CondNumberText(const CString& value) {
    char text[64] = {};
    std::snprintf(text, sizeof text, "%.13g", std::atof(value));
    return text;
}

} // namespace

// Reading starts after two characters, the letter and the bracket: "A(4)" gives 4 and 0. Without a
// bracket, as in "N13", both numbers are 0.
void CParamCondGrid::FormatNumbers(const CString& format, int& first, int& second) {
    first = second = 0;
    if (format.Find('(') < 0 || format.GetLength() < 3) return;
    const char* p = format.GetString() + 2;
    first = std::atoi(p);
    while (*p && *p != ')' && *p != ',')
        ++p;
    if (*p == ',') second = std::atoi(p + 1);
}

// Null empties the grid. The changes are made without redrawing and the window, if it exists yet,
// is redrawn once at the end.
void CParamCondGrid::SetConditions(std::vector<sParamCond>* conds) {
    m_conds = conds;
    const ROWCOL rows = conds ? static_cast<ROWCOL>(conds->size()) : 0;
    SetRowCount(rows, GX_NOREDRAW);
    SetColCount(3, GX_NOREDRAW);
    ChangeStandardStyle(CGXStyle().SetFont(CGXFont().SetFaceName("MS Sans Serif").SetSize(8).SetBold(FALSE)),
                        gxOverride, GX_NOREDRAW);
    for (ROWCOL r = 1; r <= rows; ++r) {
        const sParamCond& c = (*conds)[r - 1];
        const char kind = c.Format.IsEmpty() ? 0 : c.Format[0];
        SetStyleRange(CGXRange(r, 1), CGXStyle().SetValue(c.Caption), gxOverride, 0, GX_NOREDRAW);
        SetStyleRange(CGXRange(r, 2),
                      CGXStyle()
                          .SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST)
                          .SetChoiceList(kind == 'A' ? kCondAnalyticCompares : kCondCompares)
                          .SetValue(c.Compare),
                      gxOverride, 0, GX_NOREDRAW);
        int first = 0, second = 0;
        FormatNumbers(c.Format, first, second);
        CGXStyle value;
        value.SetValue(c.Value);
        if (kind == 'A') {
            std::vector<sAnalytic> names;
            // The number in the format picks the list, "A(4)" loading list 4; this is done for
            // each analytic row.
            LoadAnalyticNames(names, first, MainConnection, 1);
            CString list;
            for (const auto& n : names)
                list += CString(n.Name) + "\n";
            value.SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList(list);
        } else if (kind == 'B' || kind == 'C') {
            value.SetControl(GX_IDS_CTRL_EDIT).SetMaxLength(first);
        } else if (kind == 'D') {
            // The mask supplies the dots, while the condition holds the date as eight bare digits.
            value.SetControl(GX_IDS_CTRL_MASKEDIT)
                .SetUserAttribute(GX_IDS_UA_INPUTMASK, "##.##.####")
                .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, " ");
        } else if (c.Format == "N13") {
            // This test must stand before the general one for N, which would give the account
            // number a currency field.
            value.SetControl(GX_IDS_CTRL_MASKEDIT)
                .SetUserAttribute(GX_IDS_UA_INPUTMASK, "#### ######## #")
                .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "0");
        } else if (kind == 'N') {
            // An empty value stays empty; passed through CondNumberText it would show as 0.
            value.SetControl(GX_IDS_CTRL_CURRENCY)
                .SetValue(c.Value.IsEmpty() ? CString() : CondNumberText(c.Value));
        }
        SetStyleRange(CGXRange(r, 3), value, gxOverride, 0, GX_NOREDRAW);
    }
    SetValueRange(CGXRange(0, 1), "Параметр", gxOverride, 0, GX_NOREDRAW);
    SetValueRange(CGXRange(0, 3), "Значение параметра ", gxOverride, 0, GX_NOREDRAW);
    SetValueRange(CGXRange(0, 2), "Операция", gxOverride, 0, GX_NOREDRAW);
    if (GetSafeHwnd()) Redraw();
}

BOOL CParamCondGrid::OnStartEditing(ROWCOL, ROWCOL col) {
    // The caption column cannot be edited.
    return col >= 2;
}

BOOL CParamCondGrid::OnEndEditing(ROWCOL row, ROWCOL col) {
    CGXControl* control = GetCurrentCellControl();
    if (control && control->GetModify()) OnModifyCell(row, col);
    // TRUE in every case, so even a refused value does not hold the user in the cell.
    return TRUE;
}

BOOL CParamCondGrid::OnModifyCell(ROWCOL row, ROWCOL col) {
    // Row 0 is the heading, and rows past the list have no condition behind them.
    if (!m_conds || row == 0 || row > m_conds->size()) return TRUE;
    sParamCond& c = (*m_conds)[row - 1];
    const CString text = GetValueRowCol(row, col);
    if (col == 2) {
        c.Compare = text;
        return TRUE;
    }
    if (col != 3) return TRUE;
    // Kept because the comparison is changed before a date has been checked, and a refusal must
    // restore it.
    const CString previousCompare = c.Compare;
    // An empty or zero value switches the condition off; a value typed into a switched-off
    // condition turns it on with "=".
    if (text.IsEmpty() || text == "0" || text == "0.00") {
        c.Compare = kNoCondition;
        SetValueRange(CGXRange(row, 2), c.Compare);
    } else if (c.Compare == kNoCondition) {
        c.Compare = "=";
        SetValueRange(CGXRange(row, 2), c.Compare);
    }
    const char kind = c.Format.IsEmpty() ? 0 : c.Format[0];
    if (kind == 'A' || kind == 'B' || kind == 'C' || kind == 'N') {
        c.Value = text;
    } else if (kind == 'D') {
        // "05.03.2020" becomes "05032020". A mask left blank becomes empty, which counts as valid
        // and clears the date.
        CString digits = text;
        digits.Remove('.');
        digits.Remove(' ');
        bool valid = digits.IsEmpty();
        if (digits.GetLength() == 8) {
            try {
                Date date(0L);
                // The dots are put back so that Date can judge the day and month; it throws on an
                // impossible date. A length other than 0 or 8 is refused without this attempt.
                date.Reset(digits.Left(2) + "." + digits.Mid(2, 2) + "." + digits.Mid(4),
                           static_cast<sDateFormat>(3));
                valid = true;
            } catch (...) {
                valid = false;
            }
        }
        if (valid) {
            c.Value = digits;
        } else {
            ::MessageBox(GetSafeHwnd(), "Ошибка при вводе даты!", "Ошибка", MB_OK | MB_ICONERROR);
            // The refused date leaves the condition whole: a comparison turned
            // on with no date would hide every row.
            c.Compare = previousCompare;
            SetValueRange(CGXRange(row, 2), c.Compare);
            SetValueRange(CGXRange(row, 3), c.Value);
        }
    }
    return TRUE;
}
