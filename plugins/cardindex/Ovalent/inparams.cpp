/*
 * Keeps a query type's input parameters as rows, turns them into the stored "*name=value" text and
 * back, and edits them in a grid. BuildInParamRows makes the rows and the analytic lists and then
 * has ParseDopParam fill in used flags and values; BuildDopParam is the way back. The grid holds
 * only pointers to the caller's vectors, so each edit changes the very rows that are written out
 * later. For formats D, B and A the cell shows a readable text while the row keeps a code:
 * GetString goes from code to text, StoreValue from text to code, and the two must stay in step.
 */
#include "inparams.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/mirandel/gridcells.h"
#include "platform/grid/gxdefs.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"

namespace ovalent {

namespace {

constexpr WORD kChoiceCell = 1;
constexpr WORD kNumericCell = 52545;

// The width counts the closing zero of a fixed buffer: 256 keeps at most 255 characters. A null
// text gives an empty string.
CString Cut(const char* text, int width) {
    CString value = text ? text : "";
    return value.GetLength() > width - 1 ? value.Left(width - 1) : value;
}

// The position plus one is the stored code, so "Сегодня" is stored as "2". GetString repeats these
// texts in its choice list, and StoreValue compares with them letter by letter, so a changed text
// has to change in both places.
const char* const kDayChoices[] = {"Вчера", "Сегодня", "Пред.месяц (начало)", "Пред.месяц (окончание)"};

} // namespace

CString BuildDopParam(const std::vector<sInParamRow>& rows) {
    CString text;
    for (const sInParamRow& r : rows)
        if (r.Used) text += "*" + r.Name + "=" + r.Value;
    return text.GetLength() > 1023 ? text.Left(1023) : text;
}

void ParseDopParam(const CString& text, std::vector<sInParamRow>& rows) {
    // The added "*" gives the last value an end too, so the search for the end below cannot fail.
    // "*A=2*B=" makes A used with "2" and B used with an empty value.
    const std::string all = std::string(text.GetString()) + "*";
    for (sInParamRow& r : rows) {
        // The star and the equals sign around the name make the whole name match: the row "T" is
        // not found in "*DT=1".
        const std::string key = "*" + std::string(r.Name.GetString()) + "=";
        const size_t at = all.find(key);
        if (at == std::string::npos) {
            r.Used = 0;
            r.Value.Empty();
            continue;
        }
        // The value starts after the first "=" behind the name, so a further "=" belongs to the
        // value: "*A=1=2" gives "1=2".
        const size_t from = all.find('=', at) + 1;
        const size_t end = all.find('*', from);
        r.Used = 1;
        r.Value = Cut(all.substr(from, end - from).c_str(), 256);
    }
}

long FormatNumber(const CString& format) {
    const int open = format.Find('(');
    // atol stops at the first character that is no digit: "N(15,2)" gives 15 and "C(20)" gives 20,
    // while "N13" has no bracket and gives 0.
    return open < 0 ? 0 : std::atol(format.GetString() + open + 1);
}

void BuildInParamRows(sQueryType* type, const CString& dopParam, std::vector<sInParamRow>& rows,
                      std::vector<sAnalyticList>& analytics) {
    rows.clear();
    analytics.clear();
    if (type) {
        try {
            type->LoadParams(0, MainConnection, 1);
            for (const sQueryTypeParam& p : type->Params) {
                sInParamRow row;
                row.Caption = Cut(p.NameParam, 256);
                row.Name = Cut(p.IdParam, 50);
                row.Format = Cut(p.Type, 50);
                rows.push_back(row);
                if (row.Format.Left(1) == "A") {
                    sAnalyticList list;
                    list.type = FormatNumber(row.Format);
                    // Two parameters with the same analytic type load two equal lists; Values
                    // takes the first.
                    LoadAnalyticNames(list.values, list.type, MainConnection, 1);
                    analytics.push_back(std::move(list));
                }
            }
        } catch (...) {
            // Rows read before the failure are dropped as well, so the grid never shows half a
            // definition.
            rows.clear();
            analytics.clear();
            ::MessageBox(nullptr, "Ошибка при обработке структуры параметров", "Ошибка",
                         MB_OK | MB_ICONERROR);
        }
    }
    // Must come after the rows are made: the text only fills rows that exist, and names in it
    // without a row are passed over.
    ParseDopParam(dopParam, rows);
}

void CInParamQueryWnd::Init(CWnd* form, std::vector<sInParamRow>* rows,
                            const std::vector<sAnalyticList>* analytics) {
    // Only the addresses are kept, so both vectors must outlive the grid or be detached through
    // SetRows.
    m_rows = rows;
    m_analytics = analytics;
    m_bankNo = GetBankNoByName(GetPassport()->NameFirma);
    m_nColCount = 5;
    // A control can be subclassed only once; the test lets Init run again on a bound grid.
    if (!GetSafeHwnd()) SubclassDlgItem(1008, form);
    Initialize();
    OnInitialUpdate();
    SetWidthColumn(0, 3);
    SetWidthColumn(1, 28);
    SetWidthColumn(2, 14);
    SetWidthColumn(3, 5);
    SetWidthColumn(4, 15);
    SetWidthColumn(5, 8);
    if (!GetRegisteredControl(kChoiceCell))
        RegisterControl(kChoiceCell, new GXComboBoxWnd(this, kChoiceCell, CBS_DROPDOWNLIST | WS_VSCROLL));
    if (m_rows && !m_rows->empty()) SetCurrentCell(1, 1);
}

char* CInParamQueryWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Задание параметров запросов для периодической рассылки");
    return buffer;
}

char* CInParamQueryWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    static const char* const kTitles[] = {"", "Наименование", "Идентификатор", "Тип", "Значение", "Использ."};
    if (row == 0 && col >= 1 && col <= 5) {
        std::strcpy(buffer, kTitles[col]);
        return buffer;
    }
    return CBaseGridWnd::GetTitle(row, col, buffer, style);
}

ROWCOL CInParamQueryWnd::GetRowCount() {
    // The parameter rows are added to what the base class counts by itself.
    return CBaseGridWnd::GetRowCount() + (m_rows ? static_cast<ROWCOL>(m_rows->size()) : 0);
}

sInParamRow* CInParamQueryWnd::Row(ROWCOL row) {
    // Row 1 is the first parameter, or row 2 under a double title. The comparison with first comes
    // before the subtraction, so the index cannot run below zero; title rows and rows past the end
    // give null.
    const ROWCOL first = 1 + (m_bDoubleTitle ? 1 : 0);
    if (!m_rows || row < first || row - first >= m_rows->size()) return nullptr;
    return &(*m_rows)[row - first];
}

const std::vector<sAnalytic>* CInParamQueryWnd::Values(long type) const {
    if (!m_analytics) return nullptr;
    for (const sAnalyticList& list : *m_analytics)
        if (list.type == type) return &list.values;
    return nullptr;
}

// Supplies the text of a cell and, in column 4, the control to edit it with. The format is
// searched for its letters in a fixed order, first hit wins: C, then N13, then N with a comma,
// then any other N, then D, B and A. "N(15,2)" therefore gets the numeric cell and "N(5)" a mask
// of five digits.
char* CInParamQueryWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = '\0';
    sInParamRow* r = Row(row);
    if (!r) return buffer;
    if (!r->Used) style.SetInterior(RGB(192, 192, 192)).SetTextColor(RGB(0, 0, 0));
    const CString& f = r->Format;
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%s", r->Caption.GetString());
        return buffer;
    case 2:
        std::snprintf(buffer, 1024, "%s", r->Name.GetString());
        return buffer;
    case 3:
        std::snprintf(buffer, 1024, "%s", f.GetString());
        return buffer;
    case 5:
        std::snprintf(buffer, 1024, "%s", r->Used ? "1" : "0");
        style.SetControl(GX_IDS_CTRL_CHECKBOX).SetHorizontalAlignment(DT_CENTER);
        return buffer;
    case 4:
        break;
    default:
        return buffer;
    }
    // The raw value is the starting text; the D, B and A branches replace it when they know a
    // readable form.
    std::snprintf(buffer, 1024, "%s", r->Value.GetString());
    if (f.Find('C') >= 0) {
        style.SetControl(GX_IDS_CTRL_EDIT).SetMaxLength(static_cast<WORD>(FormatNumber(f)));
    } else if (f.Find("N13") >= 0) {
        style.SetControl(GX_IDS_CTRL_MASKEDIT)
            .SetUserAttribute(GX_IDS_UA_INPUTMASK, "#### ######## #")
            .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, " ");
    } else if (f.Find('N') >= 0 && f.Find(',') >= 0) {
        style.SetControl(kNumericCell)
            .SetUserAttribute(51046, "11 1")
            .SetUserAttribute(51045, ",.")
            .SetUserAttribute(51049, "12")
            .SetUserAttribute(51050, "2")
            .SetUserAttribute(51048, "5");
    } else if (f.Find('N') >= 0) {
        style.SetControl(GX_IDS_CTRL_MASKEDIT)
            .SetUserAttribute(GX_IDS_UA_INPUTMASK, CString('#', static_cast<int>(FormatNumber(f))))
            .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, " ");
    } else if (f.Find('D') >= 0) {
        CString choices = "Вчера\r\nСегодня";
        if (!IsBankNoInSet(m_bankNo)) choices += "\r\nПред.месяц (начало)\r\nПред.месяц (окончание)";
        style.SetControl(kChoiceCell).SetChoiceList(choices);
        // Code 2 shows "Сегодня"; an empty value, 0 or 5 shows "По умолчанию".
        const long code = std::atol(r->Value.GetString());
        std::snprintf(buffer, 1024, "%s", code >= 1 && code <= 4 ? kDayChoices[code - 1] : "По умолчанию");
    } else if (f.Find('B') >= 0) {
        style.SetControl(kChoiceCell).SetChoiceList("Да\r\nНет");
        if (r->Value == "1") std::strcpy(buffer, "Да");
        if (r->Value == "0") std::strcpy(buffer, "Нет");
    } else if (f.Find('A') >= 0) {
        CString choices;
        if (const std::vector<sAnalytic>* values = Values(FormatNumber(f)))
            for (const sAnalytic& v : *values) {
                CString line;
                line.Format("%ld - %s", static_cast<long>(v.AnalyticCode), v.Name);
                if (!choices.IsEmpty()) choices += "\r\n";
                choices += line;
                // atol alone would also accept "7x" as 7, so the value must consist of digits
                // only. Without a match the raw value stays in the cell.
                if (!r->Value.IsEmpty() && std::atol(r->Value.GetString()) == v.AnalyticCode &&
                    r->Value.SpanIncluding("0123456789") == r->Value)
                    std::snprintf(buffer, 1024, "%s", line.GetString());
            }
        style.SetControl(kChoiceCell).SetChoiceList(choices);
    }
    return buffer;
}

void CInParamQueryWnd::StoreValue(sInParamRow& row, const CString& text) const {
    const CString& f = row.Format;
    // The tests against C and N repeat the order of GetString, where those letters win over D, B
    // and A; such a format is stored as plain text at the end.
    if (f.Find('D') >= 0 && f.Find('C') < 0 && f.Find('N') < 0) {
        for (int i = 0; i < 4; ++i)
            if (text == kDayChoices[i]) row.Value.Format("%d", i + 1);
        return;
    }
    if (f.Find('B') >= 0 && f.Find('C') < 0 && f.Find('N') < 0) {
        if (text == "Да") row.Value = "1";
        if (text == "Нет") row.Value = "0";
        return;
    }
    if (f.Find('A') >= 0 && f.Find('C') < 0 && f.Find('N') < 0) {
        const long type = FormatNumber(f);
        if (type == 0) return;
        // Cuts at the first " - " only, so "12 - A - B" looks for the name "A - B". The search
        // goes by name, and of equal names the first code is taken.
        const int dash = text.Find(" - ");
        const CString name = dash >= 0 ? text.Mid(dash + 3) : text;
        // Emptied before the search: a name not in the list leaves the parameter without a value.
        row.Value.Empty();
        if (const std::vector<sAnalytic>* values = Values(type))
            for (const sAnalytic& v : *values)
                if (name == v.Name) {
                    row.Value.Format("%ld", static_cast<long>(v.AnalyticCode));
                    break;
                }
        return;
    }
    row.Value = Cut(text.GetString(), 256);
}

BOOL CInParamQueryWnd::OnStartEditing(ROWCOL row, ROWCOL col) {
    CBaseGridWnd::OnStartEditing(row, col);
    if (IsTitle(row, col)) return TRUE;
    sInParamRow* r = Row(row);
    // Only the value cell of a used row opens for editing; a row has to be switched on first.
    return r && r->Used && col == 4;
}

BOOL CInParamQueryWnd::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType mt,
                                        int type) {
    // The cells show the rows: a kept edit goes to the row, not into the kit's store.
    if (type == 0 && style && style->GetIncludeValue() && !IsTitle(row, col)) {
        // TRUE is returned even when nothing was stored, so an edit of an unused row or another
        // column is dropped here.
        sInParamRow* r = Row(row);
        if (r && r->Used && col == 4) StoreValue(*r, style->GetValue());
        return TRUE;
    }
    return CBaseGridWnd::StoreStyleRowCol(row, col, style, mt, type);
}

void CInParamQueryWnd::ToggleUsed(ROWCOL row) {
    sInParamRow* r = Row(row);
    if (!r) return;
    // The value stays in the row when it is switched off, so switching it on again brings it back;
    // BuildDopParam leaves it out meanwhile.
    r->Used = r->Used ? 0 : 1;
    Redraw();
}

BOOL CInParamQueryWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    if (col == 5) ToggleUsed(row);
    return TRUE;
}

BOOL CInParamQueryWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    // Column 5 is left out because the single click already toggles there.
    if (col >= 1 && col <= 3) ToggleUsed(row);
    return TRUE;
}

void CInParamQueryWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    ROWCOL row = 0, col = 0;
    // Space toggles the current row from any column and is not passed on to the base grid.
    if (key == VK_SPACE && GetCurrentCell(row, col)) {
        ToggleUsed(row);
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

} // namespace ovalent
