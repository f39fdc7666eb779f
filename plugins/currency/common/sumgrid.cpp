/*
 * Shows a fixed number of rows as a grid and keeps their contents in two parallel vectors, one of
 * amounts and one of currency texts. The base grid asks for cell text and style through GetString
 * and GetStyleRowCol, and OnEndEditing puts the edited text back in the vectors. OnInitialUpdate
 * builds the choice list that the currency cells offer, in the same text form that the rows store,
 * and RowIso later cuts the letter code out of that text.
 */
#include "sumgrid.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/mirandel/gridcells.h"
#include "platform/marvosql/marvosql.h"

namespace {

const char* const kTitles[] = {"№", "Очистить", "Cумма", "Валюта"};

} // namespace

// Both vectors get exactly settings.rows elements and IsDataRow tests against the same number, so
// a row that passes it can index either vector as row - 1.
CSummsGrid::CSummsGrid(const SumGridSettings& settings)
    : m_amounts(static_cast<size_t>(settings.rows)), m_currencies(static_cast<size_t>(settings.rows)),
      m_settings(settings) {
    m_bCanEdit = 1;
    // Counts the columns after the row header, which is column 0: clear, amount and currency, or
    // only the last two.
    m_nColCount = settings.clearColumn ? 3 : 2;
}

CSummsGrid::~CSummsGrid() = default;

void CSummsGrid::OnInitialUpdate() {
    CBaseGridWnd::OnInitialUpdate();
    SetWidthColumn(0, 3);
    if (m_settings.clearColumn) SetWidthColumn(ClearCol(), 3);
    SetWidthColumn(AmountCol(), 12);
    SetWidthColumn(CurrencyCol(), 35);
    SetRowHeight(1, static_cast<ROWCOL>(m_settings.rows), 20);

    m_list.clear();
    m_choice.Empty();
    std::vector<sAnalytic> names;
    if (MainConnection) ReadAnalyticNames(*MainConnection, 4, names);
    for (const sAnalytic& n : names) {
        sChoiceAnalytic record;
        record.AnalyticType = 4;
        record.AnalyticCode = n.AnalyticCode;
        bool found = false;
        if (record.Select(0, MainConnection, &found) != 1 || !found) continue;
        m_list.push_back(record);
        CString line;
        line.Format("%ld (%s) %s", static_cast<long>(n.AnalyticCode), record.Measure, n.Name);
        m_choice += line + "\r\n";
        // A row filled with a bare code takes the full list line, because RowIso needs the
        // parentheses to find the code. With code 5, Measure "ABC" and name "N", a row "ABC"
        // becomes "5 (ABC) N".
        for (CString& row : m_currencies)
            if (!row.IsEmpty() && row == record.Measure) row = line;
    }
    // The guards keep a second initial update from registering new controls over the existing
    // ones.
    if (!GetRegisteredControl(m_settings.comboId))
        RegisterControl(m_settings.comboId, new GXComboBoxWnd(this, m_settings.comboId, WS_VSCROLL | CBS_DROPDOWNLIST));
    if (m_settings.clearColumn && !GetRegisteredControl(m_settings.buttonId))
        RegisterControl(m_settings.buttonId, new CGXBitmapButton(this));
    Redraw();
}

char* CSummsGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Суммы");
    return buffer;
}

char* CSummsGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row != 0) return buffer;
    // Column 0 is tested first because ClearCol() is also 0 when the grid has no clear column.
    const int title = col == 0 ? 0 : col == ClearCol() ? 1 : col == AmountCol() ? 2 : col == CurrencyCol() ? 3 : -1;
    if (title >= 0) std::strcpy(buffer, kTitles[title]);
    return buffer;
}

char* CSummsGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = '\0';
    if (!IsDataRow(row)) return buffer;
    const size_t i = row - 1;
    // The writes below assume a buffer of at least 1024 bytes and cut longer text to fit.
    if (col == AmountCol())
        std::snprintf(buffer, 1024, "%lf", m_amounts[i].ToDouble());
    else if (col == CurrencyCol())
        std::snprintf(buffer, 1024, "%s", m_currencies[i].GetString());
    else if (col == ClearCol() && m_settings.clearColumn)
        std::snprintf(buffer, 1024, "%s", m_settings.buttonBitmap);
    return buffer;
}

BOOL CSummsGrid::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL rc = CBaseGridWnd::GetStyleRowCol(row, col, style, mt, type);
    if (type == -1 || !IsDataRow(row) || col == 0) return rc;
    if (col == AmountCol()) {
        style.SetControl(GX_IDS_CTRL_CURRENCY)
            .SetUserAttribute(51023, "11 1")
            .SetUserAttribute(51045, ",.")
            .SetUserAttribute(51049, "12")
            .SetUserAttribute(51050, "2");
    } else if (col == CurrencyCol()) {
        style.SetControl(m_settings.comboId).SetChoiceList(m_choice);
    } else if (col == ClearCol() && m_settings.clearColumn) {
        style.SetControl(m_settings.buttonId);
    }
    return TRUE;
}

ROWCOL CSummsGrid::GetRowCount() {
    return static_cast<ROWCOL>(m_settings.rows) + CBaseGridWnd::GetRowCount();
}

void CSummsGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_TAB) {
        // Posted, not sent, so the focus moves after this handler has returned.
        if (CWnd* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CSummsGrid::OnStartEditing(ROWCOL row, ROWCOL col) {
    const BOOL rc = CBaseGridWnd::OnStartEditing(row, col);
    if (IsDataRow(row) && col == CurrencyCol())
        if (auto* combo = dynamic_cast<GXComboBoxWnd*>(GetControl(row, col))) {
            const CString& text = m_currencies[row - 1];
            combo->SetCurrentText(text);
            // An index of -1 clears the combo's selection, so an empty row opens with nothing
            // chosen.
            const int at = text.IsEmpty() ? -1 : combo->FindSubString(text);
            if (HWND h = combo->GetHwnd()) ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        }
    return rc;
}

BOOL CSummsGrid::OnEndEditing(ROWCOL row, ROWCOL col) {
    if (IsDataRow(row) && (col == AmountCol() || col == CurrencyCol())) {
        CGXControl* control = GetControl(row, col);
        CString text;
        if (control) control->GetCurrentText(text);
        if (col == CurrencyCol()) {
            m_currencies[row - 1] = text;
        } else {
            // The cell text may have spaces between thousands and a decimal comma, where atof
            // would stop reading: "1 234,50" becomes "1234.50" and is stored as 1234.5.
            CString number = text;
            number.Remove(' ');
            number.Replace(',', '.');
            // An emptied cell keeps the amount it had.
            if (!number.IsEmpty()) m_amounts[row - 1] = Money(std::atof(number));
        }
        RedrawRowCol(CGXRange(row, col));
    }
    return CBaseGridWnd::OnEndEditing(row, col);
}

void CSummsGrid::ClearRow(ROWCOL row) {
    if (!IsDataRow(row)) return;
    m_amounts[row - 1] = Money(0.0);
    m_currencies[row - 1].Empty();
    RedrawRowCol(CGXRange(row, CurrencyCol()));
    RedrawRowCol(CGXRange(row, AmountCol()));
}

BOOL CSummsGrid::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (m_settings.clearColumn && col == ClearCol() && IsDataRow(row)) {
        ClearRow(row);
        return TRUE;
    }
    return CBaseGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CSummsGrid::OnClickedButtonRowCol(ROWCOL row, ROWCOL col) {
    if (m_settings.clearColumn && col == ClearCol()) ClearRow(row);
    return TRUE;
}

// The index counts from 0, unlike the row of ClearRow. For "5 (ABC) N" the parentheses stand at 2
// and 6, so Mid(3, 3) gives "ABC"; without the closing one the rest of the text is returned.
CString CSummsGrid::RowIso(int index) const {
    if (index < 0 || index >= static_cast<int>(m_currencies.size())) return CString();
    const CString& text = m_currencies[static_cast<size_t>(index)];
    const int open = text.Find('(');
    if (open < 0) return CString();
    const int close = text.Find(')', open + 1);
    return close < 0 ? text.Mid(open + 1) : text.Mid(open + 1, close - open - 1);
}
