#include "platform/win/mfc/ctrls.h"

#include <string>

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

// ---- owner-drawn controls get their drawing messages reflected ----

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

namespace {
// The owner-draw messages of a list or a combo's items, answered by the box's own handlers.
template <class Box> bool OwnerDrawItemMessage(Box& box, UINT message, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_DRAWITEM:
        box.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return true;
    case WM_MEASUREITEM:
        box.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return true;
    case WM_COMPAREITEM:
        if (result) *result = box.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return true;
    case WM_DELETEITEM:
        box.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return true;
    default:
        return false;
    }
}
} // namespace

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (OwnerDrawItemMessage(*this, message, lParam, result)) return TRUE;
    switch (message) {
    case WM_VKEYTOITEM:
        if (result) *result = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CHARTOITEM:
        if (result) *result = CharToItem(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (OwnerDrawItemMessage(*this, message, lParam, result)) return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

// ---- texts of items ----

int CEdit::GetLine(int index, LPTSTR buffer, int maxLength) const {
    if (!buffer || maxLength <= 0) return 0;
    std::string local(static_cast<size_t>(std::max(maxLength, 2)), '\0');
    *reinterpret_cast<WORD*>(local.data()) = static_cast<WORD>(std::min(maxLength, 0xFFFF));
    int n = static_cast<int>(
        SendMessage(EM_GETLINE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(local.data())));
    n = std::min(n, maxLength);
    std::copy_n(local.data(), n, buffer);
    return n;
}

namespace {
// An item's text read into a buffer of the length the box gave; empty for an item it lacks.
template <class Read> CString ItemText(int len, Read read) {
    if (len < 0) return CString();
    std::string buf(static_cast<size_t>(len) + 1, '\0');
    read(buf.data());
    return CString(buf.c_str());
}
} // namespace

void CListBox::GetText(int index, CString& text) const {
    text = ItemText(GetTextLen(index), [&](LPTSTR buf) { GetText(index, buf); });
}

void CComboBox::GetLBText(int index, CString& text) const {
    text = ItemText(GetLBTextLen(index), [&](LPTSTR buf) { GetLBText(index, buf); });
}

// ---- check list box ----

BOOL CCheckListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) style |= LBS_OWNERDRAWFIXED;
    return CListBox::Create(style | LBS_HASSTRINGS, rect, parent, id);
}

void CCheckListBox::PreSubclassWindow() {
    CListBox::PreSubclassWindow();
    if (m_hWnd) m_checks.assign(static_cast<size_t>(std::max(GetCount(), 0)), CheckData{});
}

void CCheckListBox::SetCheck(int index, int check) {
    if (index < 0 || index >= static_cast<int>(m_checks.size())) return;
    if (check == 2 && m_nStyle != BS_3STATE && m_nStyle != BS_AUTO3STATE) return;
    m_checks[index].check = check;
    orn::wnd::Notify(m_hWnd, orn::wnd::Event::State);
    Invalidate();
}

int CCheckListBox::GetCheck(int index) const {
    if (index < 0 || index >= static_cast<int>(m_checks.size())) return 0;
    return m_checks[index].check;
}

void CCheckListBox::Enable(int index, BOOL enabled) {
    if (index < 0 || index >= static_cast<int>(m_checks.size())) return;
    m_checks[index].enabled = enabled;
    Invalidate();
}

BOOL CCheckListBox::IsEnabled(int index) const {
    if (index < 0 || index >= static_cast<int>(m_checks.size())) return FALSE;
    return m_checks[index].enabled;
}

CRect CCheckListBox::OnGetCheckPosition(CRect, CRect rectCheckBox) {
    return rectCheckBox;
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM) return CListBox::OnChildNotify(message, wParam, lParam, result);
    // The box first, then the item itself beside it.
    DRAWITEMSTRUCT dis = *reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
    int index = static_cast<int>(dis.itemID);
    if (index >= 0 && index < static_cast<int>(m_checks.size())) {
        CRect item(dis.rcItem);
        int top = item.top + (item.Height() - 13) / 2;
        CRect box = OnGetCheckPosition(item, CRect(item.left + 1, top, item.left + 14, top + 13));
        // The standard check box with its tick (greyed for the third state or
        // a box that cannot be changed), as the screen draws a check box.
        const int check = m_checks[index].check;
        UINT state = DFCS_BUTTONCHECK | (check ? DFCS_CHECKED : 0);
        if (check == 2 || !m_checks[index].enabled) state |= DFCS_INACTIVE;
        ::DrawFrameControl(dis.hDC, &box, DFC_BUTTON, state);
        dis.rcItem.left = box.right + 3;
    }
    DrawItem(&dis);
    return TRUE;
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis || static_cast<int>(dis->itemID) < 0) return;
    CString text;
    GetText(static_cast<int>(dis->itemID), text);
    bool selected = (dis->itemState & ODS_SELECTED) != 0;
    bool enabled = IsEnabled(static_cast<int>(dis->itemID)) && !(dis->itemState & ODS_DISABLED);
    ::FillRect(dis->hDC, &dis->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetTextColor(dis->hDC, GetSysColor(!enabled ? COLOR_GRAYTEXT
                                                  : (selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
    ::SetBkMode(dis->hDC, TRANSPARENT);
    RECT r = dis->rcItem;
    ::DrawText(dis->hDC, text, text.GetLength(), &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT mis) {
    if (mis) mis->itemHeight = 16;
}

void CCheckListBox::Toggle(int index) {
    if (index < 0 || index >= static_cast<int>(m_checks.size()) || !m_checks[index].enabled) return;
    int next = m_nStyle == BS_AUTO3STATE ? (m_checks[index].check + 1) % 3 : (m_checks[index].check ? 0 : 1);
    SetCheck(index, next);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        LRESULT i = CListBox::WindowProc(message, wParam, lParam);
        if (i >= 0 && i <= static_cast<LRESULT>(m_checks.size()))
            m_checks.insert(m_checks.begin() + i, CheckData{});
        return i;
    }
    case LB_DELETESTRING: {
        LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        if (r >= 0 && wParam < m_checks.size()) m_checks.erase(m_checks.begin() + static_cast<long>(wParam));
        return r;
    }
    case LB_RESETCONTENT:
        m_checks.clear();
        return CListBox::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        // A click on the box at the left of an item flips its check.
        int x = GET_X_LPARAM(lParam);
        BOOL outside = FALSE;
        UINT item = ItemFromPoint(CPoint(x, GET_Y_LPARAM(lParam)), outside);
        if (!outside && x < 16) Toggle(static_cast<int>(item));
        return r;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            int i = GetCaretIndex();
            if (i < 0) i = GetCurSel();
            Toggle(i);
            return 0;
        }
        return CListBox::WindowProc(message, wParam, lParam);
    default:
        return CListBox::WindowProc(message, wParam, lParam);
    }
}

// ---- tree ----

HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state,
                                UINT stateMask, LPARAM lParam, HTREEITEM parent, HTREEITEM insertAfter) {
    TVINSERTSTRUCT tvi;
    tvi.hParent = parent;
    tvi.hInsertAfter = insertAfter;
    tvi.item.mask = mask;
    tvi.item.pszText = const_cast<LPTSTR>(text);
    tvi.item.iImage = image;
    tvi.item.iSelectedImage = selectedImage;
    tvi.item.state = state;
    tvi.item.stateMask = stateMask;
    tvi.item.lParam = lParam;
    return InsertItem(&tvi);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    TVITEM tvi;
    tvi.mask = TVIF_TEXT | TVIF_HANDLE;
    tvi.hItem = item;
    std::string buf(4096, '\0');
    tvi.pszText = buf.data();
    tvi.cchTextMax = static_cast<int>(buf.size());
    if (!GetItem(&tvi)) return CString();
    return CString(buf.c_str());
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
    TVITEM tvi;
    tvi.mask = TVIF_TEXT | TVIF_HANDLE;
    tvi.hItem = item;
    tvi.pszText = const_cast<LPTSTR>(text);
    return SetItem(&tvi);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEM tvi;
    tvi.mask = TVIF_PARAM | TVIF_HANDLE;
    tvi.hItem = item;
    return GetItem(&tvi) ? static_cast<DWORD_PTR>(tvi.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    TVITEM tvi;
    tvi.mask = TVIF_PARAM | TVIF_HANDLE;
    tvi.hItem = item;
    tvi.lParam = static_cast<LPARAM>(data);
    return SetItem(&tvi);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
    TVITEM tvi;
    tvi.mask = TVIF_STATE | TVIF_HANDLE;
    tvi.hItem = item;
    tvi.state = state;
    tvi.stateMask = mask;
    return SetItem(&tvi);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    TVITEM tvi;
    tvi.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    tvi.hItem = item;
    if (!GetItem(&tvi)) return FALSE;
    image = tvi.iImage;
    selectedImage = tvi.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    TVITEM tvi;
    tvi.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    tvi.hItem = item;
    tvi.iImage = image;
    tvi.iSelectedImage = selectedImage;
    return SetItem(&tvi);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    TVITEM tvi;
    tvi.mask = TVIF_CHILDREN | TVIF_HANDLE;
    tvi.hItem = item;
    return GetItem(&tvi) && tvi.cChildren != 0;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
    TVHITTESTINFO info;
    info.pt = point;
    HTREEITEM item = HitTest(&info);
    if (flags) *flags = info.flags;
    return item;
}

// ---- list view ----

BOOL CListCtrl::SetItem(int item, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask,
                        LPARAM lParam) {
    LVITEM lvi;
    lvi.mask = mask;
    lvi.iItem = item;
    lvi.iSubItem = subItem;
    lvi.pszText = const_cast<LPTSTR>(text);
    lvi.iImage = image;
    lvi.state = state;
    lvi.stateMask = stateMask;
    lvi.lParam = lParam;
    return SetItem(&lvi);
}

int CListCtrl::InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image,
                          LPARAM lParam) {
    LVITEM lvi;
    lvi.mask = mask;
    lvi.iItem = item;
    lvi.pszText = const_cast<LPTSTR>(text);
    lvi.state = state;
    lvi.stateMask = stateMask;
    lvi.iImage = image;
    lvi.lParam = lParam;
    return InsertItem(&lvi);
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    std::string buf(4096, '\0');
    int n = GetItemText(item, subItem, buf.data(), static_cast<int>(buf.size()));
    return CString(buf.data(), n);
}

int CListCtrl::GetItemText(int item, int subItem, LPTSTR buffer, int max) const {
    LVITEM lvi;
    lvi.iSubItem = subItem;
    lvi.pszText = buffer;
    lvi.cchTextMax = max;
    return static_cast<int>(
        SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lvi)));
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
    LVITEM lvi;
    lvi.iSubItem = subItem;
    lvi.pszText = const_cast<LPTSTR>(text);
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lvi)));
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
    LVITEM lvi;
    lvi.mask = LVIF_PARAM;
    lvi.iItem = item;
    return GetItem(&lvi) ? static_cast<DWORD_PTR>(lvi.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    return SetItem(item, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    LVITEM lvi;
    lvi.state = state;
    lvi.stateMask = mask;
    return SetItemState(item, &lvi);
}

int CListCtrl::InsertColumn(int col, LPCTSTR heading, int format, int width, int subItem) {
    LVCOLUMN c;
    c.mask = LVCF_TEXT | LVCF_FMT;
    c.pszText = const_cast<LPTSTR>(heading);
    c.fmt = format;
    if (width != -1) {
        c.mask |= LVCF_WIDTH;
        c.cx = width;
    }
    if (subItem != -1) {
        c.mask |= LVCF_SUBITEM;
        c.iSubItem = subItem;
    }
    return InsertColumn(col, &c);
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info;
    info.pt = point;
    int item = HitTest(&info);
    if (flags) *flags = info.flags;
    return item;
}

BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* minTime, const SYSTEMTIME* maxTime) {
    SYSTEMTIME range[2];
    WPARAM flags = 0;
    if (minTime) {
        range[0] = *minTime;
        flags |= GDTR_MIN;
    }
    if (maxTime) {
        range[1] = *maxTime;
        flags |= GDTR_MAX;
    }
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}
