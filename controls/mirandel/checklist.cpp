#include "checklist.h"

#include <algorithm>

namespace {
// The tip stands this far right of the item, past the check box.
const int kTipShift = 13;

bool IsOwnerDrawn(HWND list) {
    return (GetWindowLong(list, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}
} // namespace

// ------------------------------------------------------------------ CItemTipWnd

BEGIN_MESSAGE_MAP(CItemTipWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CItemTipWnd::~CItemTipWnd() {
    if (GetSafeHwnd()) DestroyWindow();
}

void CItemTipWnd::ShowItem(CTipCheckListBox* owner, int item, const CRect& screenRect) {
    m_pOwner = owner;
    if (!GetSafeHwnd()) {
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
            wc.lpfnWndProc = ::DefWindowProc;
            wc.lpszClassName = ClassName();
            RegisterClass(&wc);
            registered = true;
        }
        const DWORD border = IsOwnerDrawn(owner->GetSafeHwnd()) ? 0 : WS_BORDER;
        CreateEx(0, ClassName(), "", WS_POPUP | border, screenRect.left, screenRect.top, screenRect.Width(),
                 screenRect.Height(), owner->GetSafeHwnd(), nullptr);
    }
    const bool changed = item != m_nItem;
    m_nItem = item;
    ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, screenRect.left, screenRect.top, screenRect.Width(),
                   screenRect.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (changed) Invalidate();
    UpdateWindow();
}

void CItemTipWnd::HideTip() {
    m_nItem = -1;
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

void CItemTipWnd::OnPaint() {
    CPaintDC dc(this);
    if (!m_pOwner || m_nItem < 0) return;
    CRect client;
    GetClientRect(&client);
    m_pOwner->PaintTip(dc, client, m_nItem);
}

// ------------------------------------------------------------------ CTipCheckListBox

BEGIN_MESSAGE_MAP(CTipCheckListBox, CCheckListBox)
ON_WM_MOUSEMOVE()
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
ON_CONTROL_REFLECT_EX(LBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

CTipCheckListBox::CTipCheckListBox() = default;
CTipCheckListBox::~CTipCheckListBox() = default;

int CTipCheckListBox::GetIdealItemRect(int index, LPRECT rect) {
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) == LB_ERR)
        return -1;
    if (!IsOwnerDrawn(GetSafeHwnd())) {
        CString text;
        GetText(index, text);
        CClientDC dc(this);
        CFont* old = dc.SelectObject(GetFont());
        const int width = dc.GetTextExtent(text).cx;
        if (old) dc.SelectObject(old);
        rect->right = std::max<LONG>(rect->right, rect->left + width + 4);
    }
    return 0;
}

void CTipCheckListBox::PaintTip(CDC& dc, const CRect& client, int index) {
    if (IsOwnerDrawn(GetSafeHwnd())) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = ODA_DRAWENTIRE;
        const bool single = (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) == 0;
        dis.itemState =
            (GetSel(index) > 0 ? ODS_SELECTED : 0) | ((single || GetCaretIndex() == index) ? ODS_FOCUS : 0);
        dis.hwndItem = GetSafeHwnd();
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = client;
        dis.itemData = GetItemData(index);
        DrawItem(&dis);
        return;
    }
    CFont* old = dc.SelectObject(GetFont());
    const bool selected = GetSel(index) > 0;
    if (selected) {
        dc.FillSolidRect(&client, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        dc.FillSolidRect(&client, RGB(255, 255, 255));
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    }
    dc.SetBkMode(TRANSPARENT);
    CString text;
    GetText(index, text);
    dc.TextOut(1, -1, text);
    if (old) dc.SelectObject(old);
}

void CTipCheckListBox::ShowTipFor(int index) {
    CRect item, ideal;
    if (index < 0 ||
        SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) == LB_ERR ||
        GetIdealItemRect(index, &ideal) < 0 || ideal == item) {
        HideTip();
        return;
    }
    ClientToScreen(&ideal);
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    if (ideal.right > screen) ideal.OffsetRect(screen - ideal.right, 0);
    if (ideal.left < 0) ideal.OffsetRect(-ideal.left, 0);
    ideal.OffsetRect(kTipShift, 0);
    m_tip.ShowItem(this, index, ideal);
    m_nTipItem = index;
    if (!m_bCaptured) {
        SetCapture();
        m_bCaptured = 1;
    }
}

void CTipCheckListBox::HideTip() {
    m_tip.HideTip();
    m_nTipItem = -1;
    if (m_bCaptured) {
        m_bCaptured = 0;
        if (::GetCapture() == GetSafeHwnd()) ReleaseCapture();
    }
}

void CTipCheckListBox::OnMouseMove(UINT flags, CPoint point) {
    Default();
    if (point.x == m_nLastX && point.y == m_nLastY) return;
    m_nLastX = point.x, m_nLastY = point.y;
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) return HideTip();
    BOOL outside = FALSE;
    const UINT item = ItemFromPoint(point, outside);
    ShowTipFor(outside ? -1 : static_cast<int>(item));
}

void CTipCheckListBox::OnKillFocus(CWnd* newWnd) {
    Default();
    SetCurSel(-1);
    if (!newWnd || newWnd->GetSafeHwnd() != m_tip.GetSafeHwnd()) HideTip();
}

void CTipCheckListBox::OnDestroy() {
    HideTip();
    if (m_tip.GetSafeHwnd()) m_tip.DestroyWindow();
    Default();
}

BOOL CTipCheckListBox::OnSelChange() {
    const bool multi = (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    ShowTipFor(multi ? GetCaretIndex() : GetCurSel());
    Invalidate();
    return FALSE;
}

LRESULT CTipCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_DIR:
    case LB_ADDFILE:
    case LB_SETCARETINDEX:
        HideTip();
        break;
    case WM_LBUTTONDOWN:
        // A press ends the tracking of the tip; the click itself goes on.
        if (m_bCaptured) HideTip();
        break;
    default:
        break;
    }
    return CCheckListBox::WindowProc(message, wParam, lParam);
}

BOOL CTipCheckListBox::PreTranslateMessage(MSG* msg) {
    // Two quick clicks are two clicks: each toggles the check box.
    if (msg->message == WM_LBUTTONDBLCLK && msg->hwnd == GetSafeHwnd()) msg->message = WM_LBUTTONDOWN;
    return CCheckListBox::PreTranslateMessage(msg);
}

// ------------------------------------------------------------------ CODCheckListBox

CODCheckListBox::CODCheckListBox() {
    m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS, 0, 0, 0,
                      "MS Sans Serif");
}

CODCheckListBox::~CODCheckListBox() = default;

void CODCheckListBox::PreSubclassWindow() {
    CTipCheckListBox::PreSubclassWindow();
    // The items were measured before the list became this object: measure again.
    MEASUREITEMSTRUCT mis;
    MeasureItem(&mis);
    SetItemHeight(0, mis.itemHeight);
}

void CODCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT mis) {
    mis->itemHeight = static_cast<UINT>(m_nTextHeight + 2 * m_nMargin);
}

void CODCheckListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    const int saved = dc->SaveDC();
    CRect rc(dis->rcItem);
    const int index = static_cast<int>(dis->itemID);
    CString text;
    if (index >= 0) GetText(index, text);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    dc->FillSolidRect(&rc, selected ? RGB(0, 0, 110) : RGB(255, 255, 255));
    dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    dc->SetBkMode(TRANSPARENT);
    dc->SelectObject(&m_font);
    CRect textRect = rc;
    textRect.left += m_nMargin;
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (dis->itemState & ODS_FOCUS) dc->DrawFocusRect(&rc);
    dc->RestoreDC(saved);
}

int CODCheckListBox::GetIdealItemRect(int index, LPRECT rect) {
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) == LB_ERR)
        return -1;
    CString text;
    GetText(index, text);
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    const int width = dc.GetTextExtent(text).cx;
    if (old) dc.SelectObject(old);
    rect->right = std::max<LONG>(rect->right, rect->left + width + 2 * m_nMargin);
    return 0;
}
