/*
 * Edits the form's vector of basis documents in a four-column grid. Attach comes first: it stores
 * the pointer to the rows, creates the window and registers the money editor. For display,
 * GetString formats a field and picks its column's editor; an edit returns through StoreCell,
 * which parses the text into the same row. The menu adds and erases rows, so row indexes are not
 * kept but worked out anew from the grid row and checked against the vector.
 */
#include "targetgrid.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/mirandel/gridcells.h"
#include "core/tevrand/moduleresource.h"
#include "platform/grid/gxdefs.h"
#include "resource.h"

namespace {

// Attach registers the money editor under this number and GetString asks for it by the same one.
constexpr WORD kMoneyCell = 52540;
// Posted to itself: the current cell moves on after an edit ended by Enter.
constexpr UINT kMoveOn = WM_APP + 0x127;
const char* const kTitles[] = {"Название документа", "Номер документа", "Дата", "Сумма"};

} // namespace

CTargetGrid::CTargetGrid() {
    SetIdMenu(IDR_TARGETGRID_MENU);
}

CTargetGrid::~CTargetGrid() = default;

void CTargetGrid::Attach(CWnd* form, UINT id, std::vector<sBasisDocRow>* rows) {
    m_form = form;
    m_rows = rows;
    // Attach may run again on a living window: creation and registration are then skipped, while
    // the rows, widths and contents are set anew.
    if (!m_hWnd) Create(form, id);
    if (!GetRegisteredControl(kMoneyCell)) RegisterControl(kMoneyCell, new CGXMoneyEdit(this, kMoneyCell));
    m_nColCount = 4;
    OnInitialUpdate();
    SetWidthColumn(0, 3);
    SetWidthColumn(1, 30);
    SetWidthColumn(2, 20);
    SetWidthColumn(3, 10);
    SetWidthColumn(4, 20);
    Invalidate(FALSE);
}

char* CTargetGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Документы");
    return buffer;
}

char* CTargetGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CStdGridWnd::GetTitle(row, col, buffer, style);
    // Titles count from 0 and columns from 1, column 0 being the row header: column 3 takes
    // kTitles[2].
    if (row == 0 && col >= 1 && col <= 4) std::strcpy(buffer, kTitles[col - 1]);
    return buffer;
}

ROWCOL CTargetGrid::GetRowCount() {
    return CStdGridWnd::GetRowCount() + (m_rows ? static_cast<ROWCOL>(m_rows->size()) : 0);
}

int CTargetGrid::CurrentIndex() {
    ROWCOL row = 0, col = 0;
    // Row 0 is the title row. A result of 0 or more also proves that m_rows is set, which the menu
    // commands rely on.
    if (!m_rows || !GetCurrentCell(row, col) || row == 0) return -1;
    const int i = GetValidDataIndexForRow(row);
    return i >= 0 && i < static_cast<int>(m_rows->size()) ? i : -1;
}

char* CTargetGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const int i = GetValidDataIndexForRow(row);
    if (!m_rows || i < 0 || i >= static_cast<int>(m_rows->size())) return buffer;
    const sBasisDocRow& r = (*m_rows)[i];
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%s", r.Name.GetString());
        // The limits agree with the table's parser, which refuses a name of 31 characters and
        // accepts a number of 70.
        style.SetControl(GX_IDS_CTRL_EDIT).SetMaxLength(30);
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", r.Number.GetString());
        style.SetControl(GX_IDS_CTRL_EDIT).SetMaxLength(70);
        break;
    case 3:
        // Eight digits in a "##.##.####" layout.
        if (r.DocDate.ToLong() != 0) {
            // The mask supplies the dots itself, so they are stripped: 01.02.2024 goes out as
            // 01022024. A zero date skips this and leaves the cell blank.
            char text[32] = "";
            r.DocDate.ToStr(text, sizeof text, DATE_DDMMYYYY);
            char* out = buffer;
            for (const char* c = text; *c; ++c)
                if (*c >= '0' && *c <= '9') *out++ = *c;
            *out = 0;
        }
        style.SetControl(GX_IDS_CTRL_MASKEDIT)
            .SetUserAttribute(GX_IDS_UA_INPUTMASK, "##.##.####")
            .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "  .  .    ");
        break;
    case 4:
        // StoreCell reads this text back with strtod, so it carries no thousands separators: 15000
        // is given as 15000.00.
        std::snprintf(buffer, 1024, "%.2f", r.Sum.ToDouble());
        style.SetControl(kMoneyCell)
            .SetUserAttribute(51023, "14 1")
            .SetUserAttribute(51045, ",.")
            .SetUserAttribute(51049, "15")
            .SetUserAttribute(51050, "2");
        break;
    }
    return buffer;
}

BOOL CTargetGrid::CanEditCell(ROWCOL row, ROWCOL col) {
    const int i = GetValidDataIndexForRow(row);
    return m_rows && col >= 1 && col <= 4 && i >= 0 && i < static_cast<int>(m_rows->size());
}

void CTargetGrid::StoreCell(ROWCOL row, ROWCOL col, const CString& text) {
    // Also guards the index used below: past this line m_rows is set and the row exists.
    if (!CanEditCell(row, col)) return;
    sBasisDocRow& r = (*m_rows)[GetValidDataIndexForRow(row)];
    switch (col) {
    case 1:
        r.Name = text;
        break;
    case 2:
        r.Number = text;
        break;
    case 3: {
        // Eight digits or dd.mm.yyyy; an incomplete date becomes 01.01.1900.
        CString digits;
        for (int k = 0; k < text.GetLength(); ++k)
            if (text[k] >= '0' && text[k] <= '9') digits += text[k];
        // No digits at all, as in a blank mask, means the date is not filled in, stored as the
        // zero date.
        if (digits.IsEmpty()) {
            r.DocDate = Date(0L);
            break;
        }
        // 01022024 splits into day 1, month 2 and year 2024. The separators are already gone, so
        // 1.2.2024 gives just six digits and becomes 01.01.1900, as do a year before 1900 and
        // values for which the Date constructor throws.
        try {
            const int day = std::atoi(digits.Left(2)), month = std::atoi(digits.Mid(2, 2));
            const long year = std::atol(digits.Mid(4));
            r.DocDate = digits.GetLength() == 8 && year >= 1900
                            ? Date(static_cast<unsigned char>(day), static_cast<unsigned char>(month), year)
                            : Date(1, 1, 1900);
        } catch (...) {
            r.DocDate = Date(1, 1, 1900);
        }
        break;
    }
    case 4: {
        // Needed because strtod turns empty text into 0 with end at the terminator, which would
        // pass the test below and wipe the sum. Text with a tail, such as 12x, fails that test and
        // keeps the old sum too.
        if (text.IsEmpty()) break;
        char* end = nullptr;
        const double v = std::strtod(text, &end);
        if (end && *end == 0) r.Sum = Money(v);
        break;
    }
    }
    // Shows what was really stored, which may differ from what was typed.
    RedrawRowCol(row, col, row, col);
}

void CTargetGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    ROWCOL row = 0, col = 0;
    if (key == VK_TAB) {
        // Tab leaves the grid for the form's next control instead of moving between cells.
        if (m_form) m_form->SendMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    }
    if (key == VK_RETURN && GetCurrentCell(row, col) && row > 0) {
        // Enter goes on along the row, from the last column to the first.
        SetCurrentCell(row, col < 4 ? col + 1 : 1);
        return;
    }
    CStdGridWnd::OnKeyDown(key, repeat, flags);
}

void CTargetGrid::OnEndEdit(ROWCOL row, ROWCOL col) {
    // An edit ended by Enter goes on along the row, from the last column to the first.
    // The move waits until the kit has closed the edit.
    if ((::GetKeyState(VK_RETURN) & 0x8000) && row > 0) PostMessage(kMoveOn, row, col);
}

LRESULT CTargetGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMoveOn) {
        const ROWCOL row = static_cast<ROWCOL>(wParam), col = static_cast<ROWCOL>(lParam);
        // The row and column are those of the finished edit, carried in the message. The row is
        // checked again because rows may have been deleted while the message waited.
        if (row <= GetRowCount()) SetCurrentCell(row, col < 4 ? col + 1 : 1);
        return 0;
    }
    return CStdGridWnd::WindowProc(message, wParam, lParam);
}

void CTargetGrid::OnContextMenu(CWnd*, CPoint point) {
    CModuleResourceManage resources(cassivel::ResourceModule());
    HMENU menu = ::LoadMenu(cassivel::ResourceModule(), MAKEINTRESOURCE(IDR_TARGETGRID_MENU));
    if (!menu) return;
    HMENU popup = ::GetSubMenu(menu, 0);
    const int i = CurrentIndex();
    if (i < 0) ::EnableMenuItem(popup, ID_TARGET_DELETE, MF_BYCOMMAND | MF_GRAYED);
    // The order matters: with i at -1 the row is not touched.
    if (i < 0 || (*m_rows)[i].IsEmpty()) ::EnableMenuItem(popup, ID_TARGET_CLEAR, MF_BYCOMMAND | MF_GRAYED);
    // TPM_RETURNCMD gives the chosen command as the result instead of sending WM_COMMAND; a
    // dismissed menu gives 0, which matches no case below.
    const UINT cmd = ::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    switch (cmd) {
    case ID_TARGET_ADD:
        AddRow();
        break;
    case ID_TARGET_DELETE:
        DeleteRow();
        break;
    case ID_TARGET_CLEAR:
        ClearRow();
        break;
    }
}

void CTargetGrid::AddRow() {
    if (!m_rows) return;
    m_rows->emplace_back();
    // GetRowCount reads the vector, so it has to be called after the append to count the new row.
    SetCurrentCell(GetRowCount(), 1);
    Invalidate(FALSE);
}

void CTargetGrid::DeleteRow() {
    const int i = CurrentIndex();
    if (i < 0) return;
    // Later rows move up by one, so the current cell then stands on the document that followed.
    m_rows->erase(m_rows->begin() + i);
    Invalidate(FALSE);
}

// The emptied row stays in the vector and on screen, but FormatBasisDocTable leaves empty rows out
// of the written table.
void CTargetGrid::ClearRow() {
    const int i = CurrentIndex();
    if (i < 0) return;
    (*m_rows)[i].Clear();
    Invalidate(FALSE);
}
