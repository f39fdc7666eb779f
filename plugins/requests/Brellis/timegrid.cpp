#include "timegrid.h"

#include <cstdio>
#include <cstring>

#include "plugins/requests/common/acquiring.h"
#include "platform/grid/control.h"
#include "platform/grid/gxdefs.h"

namespace {

// The time cells' control: the kit's masked edit, registered as control 1.
constexpr WORD kTimeCell = 1;
const char* const kDays[brellis::kWeekDays] = {"Воскресенье", "Понедельник", "Вторник", "Среда",
                                               "Четверг",     "Пятница",     "Суббота"};

} // namespace

CBrellisTimeGrid::CBrellisTimeGrid() = default;

CBrellisTimeGrid::~CBrellisTimeGrid() = default;

void CBrellisTimeGrid::Attach(CWnd* form, UINT id, std::vector<brellis::sWorkDay>* days) {
    m_form = form;
    m_days = days;
    if (!m_hWnd) Create(form, id);
    m_nColCount = 2;
    OnInitialUpdate();
    SetWidthColumn(0, 14);
    if (!GetRegisteredControl(kTimeCell)) RegisterControl(kTimeCell, new CGXMaskControl(this, kTimeCell));
    Invalidate(FALSE);
}

CString CBrellisTimeGrid::GetClassNameA() {
    return "Brellis\\TimeGrid";
}

char* CBrellisTimeGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Часы работы");
    return buffer;
}

char* CBrellisTimeGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CStdGridWnd::GetTitle(row, col, buffer, style);
    if (row == 0 && col == 1) std::strcpy(buffer, "С");
    if (row == 0 && col == 2) std::strcpy(buffer, "ПО");
    if (col == 0 && row >= 1 && row <= brellis::kWeekDays) std::strcpy(buffer, kDays[row - 1]);
    return buffer;
}

ROWCOL CBrellisTimeGrid::GetRowCount() {
    return CStdGridWnd::GetRowCount() + brellis::kWeekDays;
}

brellis::sWorkDay* CBrellisTimeGrid::Day(ROWCOL row) {
    if (!m_days || m_days->size() != brellis::kWeekDays || row < 1 || row > brellis::kWeekDays)
        return nullptr;
    return &(*m_days)[row - 1];
}

char* CBrellisTimeGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    brellis::sWorkDay* day = Day(row);
    if (!day || col < 1 || col > 2) return buffer;
    std::snprintf(buffer, 16, "%s", (col == 1 ? day->Start : day->End).GetString());
    style.SetControl(kTimeCell)
        .SetUserAttribute(GX_IDS_UA_INPUTMASK, "##:##")
        .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "  :  ");
    return buffer;
}

BOOL CBrellisTimeGrid::CanEditCell(ROWCOL row, ROWCOL col) {
    return Day(row) && col >= 1 && col <= 2;
}

void CBrellisTimeGrid::StoreCell(ROWCOL row, ROWCOL col, const CString& text) {
    brellis::sWorkDay* day = Day(row);
    if (!day || col < 1 || col > 2) return;
    CString value = text;
    value.Trim();
    (col == 1 ? day->Start : day->End) = value;
    RedrawRowCol(row, col, row, col);
}

BOOL CBrellisTimeGrid::OnValidateCell(ROWCOL row, ROWCOL col) {
    CGXControl* control = GetCurrentCellControl();
    CString value;
    if (!control || !control->GetValue(value)) return TRUE;
    const CString message = brellis::ValidateTimeCell(value);
    if (message.IsEmpty()) return CStdGridWnd::OnValidateCell(row, col);
    SetWarningText(message);
    return FALSE;
}

BOOL CBrellisTimeGrid::PreTranslateMessage(MSG* msg) {
    if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_TAB))
        if (acquiring::GridKey(*this, m_form, static_cast<UINT>(msg->wParam), 2, brellis::kWeekDays))
            return TRUE;
    return CStdGridWnd::PreTranslateMessage(msg);
}

void CBrellisTimeGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (acquiring::GridKey(*this, m_form, key, 2, brellis::kWeekDays)) return;
    CStdGridWnd::OnKeyDown(key, repeat, flags);
}
