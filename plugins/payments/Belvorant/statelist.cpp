// The state list of the period dialog, drawn by the list itself.
#include "reestr.h"

namespace {
int g_extent = 0; // the widest row measured, plus 30, for every such list

// Drawing and measuring both take their text from here, so a change of format changes the measured
// width with it. Code 17 gives "17 - " followed by the name.
CString RowText(const sReestrStateItem& item) {
    CString text;
    text.Format("%ld - %s", item.Code, item.Name.GetString());
    return text;
}
} // namespace

BEGIN_MESSAGE_MAP(CStateCheckListBox, CCheckListBox)
ON_WM_ERASEBKGND()
ON_WM_HSCROLL()
ON_WM_ENABLE()
END_MESSAGE_MAP()

CStateCheckListBox::CStateCheckListBox() {
    m_font.CreateFont(15, 5, 0, 0, 500, FALSE, FALSE, FALSE, 204, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      PROOF_QUALITY, VARIABLE_PITCH, "MS Sans Sarif");
}

CStateCheckListBox::~CStateCheckListBox() = default;

int CStateCheckListBox::HorizontalExtent() {
    return g_extent;
}

void CStateCheckListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
    const bool enabled = IsWindowEnabled() != 0;
    const COLORREF background = ::GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    // A system brush belongs to Windows and must not be deleted.
    HBRUSH brush = ::GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    const auto* item = reinterpret_cast<const sReestrStateItem*>(dis->itemData);
    // For an empty list Windows can ask for item -1 to show the focus; itemID is unsigned, hence
    // the cast. Nothing is selected into the DC yet, so returning here leaves nothing to restore.
    if (!item || static_cast<int>(dis->itemID) < 0) return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    CFont* oldFont = dc->SelectObject(&m_font);
    CRect rect(dis->rcItem);
    if (dis->itemAction & ODA_DRAWENTIRE) {
        const BOOL rowEnabled = IsEnabled(static_cast<int>(dis->itemID));
        const COLORREF oldText = dc->SetTextColor(::GetSysColor(rowEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        const COLORREF oldBack = dc->SetBkColor(background);
        dc->DrawText(RowText(*item), &rect, DT_SINGLELINE | DT_VCENTER);
        dc->SetTextColor(oldText);
        dc->SetBkColor(oldBack);
    }
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    if (selected && (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        // The frame takes the complement of the background: white 255,255,255 gives black 0,0,0.
        // When the selection leaves, the branch below repaints the same frame in the background
        // colour, without redrawing the text.
        CBrush inverse(RGB(255 - GetRValue(background), 255 - GetGValue(background), 255 - GetBValue(background)));
        dc->FrameRect(&rect, &inverse);
    } else if (!selected && (dis->itemAction & ODA_SELECT)) {
        ::FrameRect(dis->hDC, &rect, brush);
    }
    dc->SelectObject(oldFont);
}

void CStateCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT mis) {
    if (GetCount() == 0) return;
    const auto* item = reinterpret_cast<const sReestrStateItem*>(mis->itemData);
    if (!item) return;
    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(&m_font);
    const CSize size = dc.GetTextExtent(RowText(*item));
    dc.SelectObject(oldFont);
    mis->itemHeight = 16;
    mis->itemWidth = static_cast<UINT>(size.cx);
    // The 30 is added only when a row exceeds the stored value: a width of 200 gives 230, then 220
    // leaves 230, and 240 makes it 270.
    if (g_extent < size.cx) g_extent = size.cx + 30;
    SetHorizontalExtent(g_extent);
}

int CStateCheckListBox::CompareItem(LPCOMPAREITEMSTRUCT cis) {
    const auto* a = reinterpret_cast<const sReestrStateItem*>(cis->itemData1);
    const auto* b = reinterpret_cast<const sReestrStateItem*>(cis->itemData2);
    if (!a || !b) return 0;
    return static_cast<int>(a->Code - b->Code);
}

BOOL CStateCheckListBox::OnEraseBkgnd(CDC* dc) {
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(dc->GetSafeHdc(), &rect, ::GetSysColorBrush(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
    // TRUE tells Windows that the erasing is done. DrawItem does not fill the row, so both must
    // choose the same background colour.
    return TRUE;
}

void CStateCheckListBox::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    CCheckListBox::OnHScroll(code, pos, bar);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CStateCheckListBox::OnEnable(BOOL enable) {
    CCheckListBox::OnEnable(enable);
    for (int i = 0; i < GetCount(); ++i) {
        const auto* item = reinterpret_cast<const sReestrStateItem*>(GetItemDataPtr(i));
        if (!item) continue;
        Enable(i, enable ? item->Enabled : FALSE);
        // The ticks are reset from the items, so a tick set only in the control is lost here
        // unless it was copied to its item first.
        SetCheck(i, item->Checked);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}
