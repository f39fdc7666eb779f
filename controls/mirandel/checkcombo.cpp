/*
 * Keeps a check state beside each item of a combo box, draws the boxes, and turns clicks and keys
 * in the open list into toggles. WindowProc watches the messages that add, delete or clear items,
 * so the states stay in step with the list whoever sends them. The list is a window of its own:
 * its procedure is replaced at its first colour request, and a shared pointer, set at each
 * drop-down, tells that procedure which box it serves. A toggle sets the state, settles the
 * all-items item and then notifies the parent. The joined text is cached until a state or an item
 * changes.
 */
#include "checkcombo.h"

#include <algorithm>
#include <cstring>

namespace {
// The check list whose drop-down list was opened last, and the procedure its
// list window had before ComboBoxListBoxProc took it.
CCheckComboBox* g_pCurrentCheckList = nullptr;
// One slot serves all the check lists, which relies on their list windows having the same
// procedure to begin with.
WNDPROC g_pfnOldListProc = nullptr;

// ComboBoxListBoxProc also puts its own questions to the list through here, because asking the
// window itself would come back to its altered answers.
LRESULT OldListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return g_pfnOldListProc ? CallWindowProc(g_pfnOldListProc, hwnd, message, wParam, lParam)
                            : DefWindowProc(hwnd, message, wParam, lParam);
}
} // namespace

BEGIN_MESSAGE_MAP(CCheckComboBox, CComboBox)
ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

CCheckComboBox::CCheckComboBox() = default;
CCheckComboBox::~CCheckComboBox() {
    // Without this the list procedure could go on using a destroyed object.
    if (g_pCurrentCheckList == this) g_pCurrentCheckList = nullptr;
}

BOOL CCheckComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    style = (style & ~0xFu) | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
    return CComboBox::Create(style, rect, parent, id);
}

int CCheckComboBox::SetCheck(int index, int state) {
    if (index < 0 || index >= static_cast<int>(m_checks.size())) return 0;
    const int previous = m_checks[static_cast<size_t>(index)];
    // Any state other than 0 is stored as 1. The cached text is dropped and the box repainted only
    // when the state really changes. An index out of range answers 0, the same as an unchecked
    // item.
    const BYTE now = state ? 1 : 0;
    if (previous != now) {
        m_checks[static_cast<size_t>(index)] = now;
        m_bTextValid = 0;
        if (GetSafeHwnd()) Invalidate();
    }
    return previous;
}

int CCheckComboBox::GetCheck(int index) const {
    if (index < 0 || index >= static_cast<int>(m_checks.size())) return 0;
    return m_checks[static_cast<size_t>(index)];
}

void CCheckComboBox::CheckAll(int state) {
    for (int i = 0; i < static_cast<int>(m_checks.size()); ++i)
        SetCheck(i, state);
}

void CCheckComboBox::SetAllCheckOp(int on) {
    if (on) {
        // Other methods take item 0 for the all-items item whenever the option is on, without
        // looking at its data, so it has to be added to an empty list.
        const int index = AddString(m_strAllText);
        SetItemData(index, static_cast<DWORD_PTR>(m_lAllData));
    } else if (GetCount() > 0 && static_cast<long>(GetItemData(0)) == m_lAllData) {
        // The deletion passes through WindowProc, which removes the item's check state as well.
        DeleteString(0);
    }
    m_bAllCheckOp = on;
    m_bTextValid = 0;
    if (GetSafeHwnd()) Invalidate();
}

bool CCheckComboBox::IsAllItem(int index) const {
    return m_bAllCheckOp && index == 0 && GetCount() > 0 && static_cast<long>(GetItemData(0)) == m_lAllData;
}

void CCheckComboBox::SaveToArray(CDWordArray& data) {
    data.RemoveAll();
    // The all-items item's data of -1 is stored as the DWORD 4294967295 and stands alone.
    // Otherwise, with items 1 and 3 checked, the array gets their two values in that order.
    if (m_bAllCheckOp && GetCheck(0)) {
        data.Add(static_cast<DWORD>(GetItemData(0)));
        return;
    }
    for (int i = 0; i < GetCount(); ++i)
        if (GetCheck(i)) data.Add(static_cast<DWORD>(GetItemData(i)));
}

void CCheckComboBox::SaveToArray(CStringArray& texts) {
    texts.RemoveAll();
    for (int i = 0; i < GetCount(); ++i) {
        if (!GetCheck(i)) continue;
        CString text;
        GetLBText(i, text);
        texts.Add(text);
        // Item 0 is visited first, so leaving here gives the array just that one text.
        if (m_bAllCheckOp && i == 0) return;
    }
}

void CCheckComboBox::RecalcText() {
    // With "A" and "C" checked out of three items the text becomes "A; C". Whatever changes a
    // state or an item must reset m_bTextValid, or the old text stays.
    if (m_bTextValid) return;
    if (m_bAllCheckOp && GetCheck(0)) {
        m_strText = m_strAllText;
    } else {
        m_strText.Empty();
        for (int i = 0; i < GetCount(); ++i) {
            if (!GetCheck(i)) continue;
            CString text;
            GetLBText(i, text);
            if (!m_strText.IsEmpty()) m_strText += "; ";
            m_strText += text;
        }
    }
    m_bTextValid = 1;
}

CString CCheckComboBox::GetDisplayText() {
    RecalcText();
    return m_strText;
}

void CCheckComboBox::ApplyAllItemsRule(int toggled) {
    if (!m_bAllCheckOp || GetCount() == 0) return;
    // Toggling item 0 copies its state to all the others. Toggling another makes item 0 follow:
    // with items 1 and 2 checked, checking 3 checks item 0 too, and unchecking 2 afterwards clears
    // item 0 but leaves 1 and 3.
    if (toggled == 0) {
        CheckAll(GetCheck(0));
    } else {
        bool all = true;
        for (int i = 1; i < GetCount(); ++i)
            all = all && GetCheck(i);
        if (all)
            SetCheck(0, 1);
        else if (GetCheck(0))
            SetCheck(0, 0);
    }
    Invalidate();
}

void CCheckComboBox::NotifyParent() {
    // The notification is sent by hand, since the list procedure hides the selection from the
    // combo box. SendMessage returns only after the parent has handled it, so the states must be
    // final before this call.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CCheckComboBox::ToggleFromList(int index) {
    if (index < 0 || index >= GetCount()) return;
    SetCheck(index, !GetCheck(index));
    ApplyAllItemsRule(index);
    NotifyParent();
}

void CCheckComboBox::ToggleAllFromList() {
    // The all-items item counts like any other here. Every item ends in the same state, so
    // ApplyAllItemsRule has nothing left to settle.
    bool all = true;
    for (int i = 0; i < GetCount(); ++i)
        all = all && GetCheck(i);
    CheckAll(all ? 0 : 1);
    Invalidate();
    NotifyParent();
}

void CCheckComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) {
    CClientDC dc(this);
    // The text is measured in the control's own font, and the previous font is put back before the
    // device context is released.
    CFont* old = dc.SelectObject(GetFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (old) dc.SelectObject(old);
    mis->itemHeight = static_cast<UINT>(tm.tmHeight + tm.tmExternalLeading + 2);
    // The closed field, index -1, takes its height from the first item measured, and only once.
    // The flag is set before SetItemHeight, so a measurement caused by that call would not repeat
    // it.
    if (!m_bItemHeightSet) {
        m_bItemHeightSet = 1;
        SetItemHeight(-1, mis->itemHeight);
    }
}

void CCheckComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect rc(dis->rcItem);
    // The closed field arrives either with the item number -1 or with the edit flag set. It shows
    // the joined text and no check box, whatever item the system names.
    const bool closed = dis->itemID == static_cast<UINT>(-1) || (dis->itemState & ODS_COMBOBOXEDIT);
    const int index = static_cast<int>(dis->itemID);
    CString text;
    CRect textRect = rc;
    if (closed) {
        RecalcText();
        text = m_strText;
    } else {
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        // The box column is as wide as the line height plus 6: a font 16 high without external
        // leading gives 22 pixels, and the text begins where the column ends.
        CRect box(rc.left, rc.top + 1, rc.left + tm.tmHeight + tm.tmExternalLeading + 6, rc.bottom - 1);
        dc->FillSolidRect(&box, GetSysColor(COLOR_WINDOW));
        dc->DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONCHECK | (GetCheck(index) ? DFCS_CHECKED : 0));
        textRect.left = box.right;
        GetLBText(index, text);
    }
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW);
    if (!closed && IsAllItem(index)) back = RGB(200, 200, 200);
    dc->SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
    dc->FillSolidRect(&textRect, back);
    dc->SetBkColor(back);
    CString shown = " " + text;
    dc->DrawText(shown, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (selected && (dis->itemState & ODS_FOCUS)) dc->DrawFocusRect(&textRect);
}

HBRUSH CCheckComboBox::OnCtlColorListBox(CDC*, CWnd* wnd, UINT) {
    // The list is not reachable as an ordinary child, so its handle is taken from its colour
    // request. The handle is kept so that the replacement happens once: a second one would save
    // the new procedure as the old one, and it would call itself without end.
    if (!m_hListBox && wnd && wnd->GetSafeHwnd() && wnd->GetSafeHwnd() != GetSafeHwnd()) {
        m_hListBox = wnd->GetSafeHwnd();
        g_pfnOldListProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(m_hListBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboBoxListBoxProc)));
    }
    return nullptr;
}

BOOL CCheckComboBox::OnDropDown() {
    // The notice comes before the list is shown, so the pointer is right before any click arrives.
    // Answering FALSE lets the parent receive the notice too.
    g_pCurrentCheckList = this;
    return FALSE;
}

LRESULT CCheckComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        // The base runs first because a sorted box decides the position only then. An item
        // inserted at 1 into the states 1, 0 gives 1, 0, 0, so the checks behind it move along
        // with their items. A negative answer means that nothing was added.
        const LRESULT index = CComboBox::WindowProc(message, wParam, lParam);
        if (index >= 0) {
            const size_t at = std::min(static_cast<size_t>(index), m_checks.size());
            m_checks.insert(m_checks.begin() + static_cast<std::ptrdiff_t>(at), 0);
            m_bTextValid = 0;
        }
        return index;
    }
    case CB_DELETESTRING: {
        const LRESULT left = CComboBox::WindowProc(message, wParam, lParam);
        // The state is erased only when the base reports success, as a failed deletion leaves the
        // items in place.
        if (left >= 0 && wParam < m_checks.size()) {
            m_checks.erase(m_checks.begin() + static_cast<std::ptrdiff_t>(wParam));
            m_bTextValid = 0;
        }
        return left;
    }
    case CB_RESETCONTENT:
        m_checks.clear();
        m_bTextValid = 0;
        return CComboBox::WindowProc(message, wParam, lParam);
    case WM_GETTEXT: {
        RecalcText();
        auto* buffer = reinterpret_cast<char*>(lParam);
        // The size in wParam includes the terminator: a buffer of 5 takes at most 4 characters and
        // the closing zero.
        if (buffer && wParam > 0) {
            const size_t n =
                std::min(static_cast<size_t>(m_strText.GetLength()), static_cast<size_t>(wParam) - 1);
            std::memcpy(buffer, m_strText.GetString(), n);
            buffer[n] = '\0';
        }
        return m_strText.GetLength();
    }
    case WM_GETTEXTLENGTH:
        RecalcText();
        return m_strText.GetLength();
    case WM_CTLCOLORLISTBOX:
        // The brush answered here is not used; leaving the switch lets the base class choose the
        // list's colours.
        OnCtlColorListBox(nullptr, CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), 0);
        break;
    default:
        break;
    }
    // Clicks in the open list reach the list window (ComboBoxListBoxProc); the
    // keyboard and a right click on the box itself while it is open are handled
    // here as the list procedure would.
    const bool listMessage = message == WM_RBUTTONDOWN || (message == WM_CHAR && wParam == ' ');
    // While the list is closed these messages keep their normal meaning in the base class.
    if (listMessage && GetDroppedState()) {
        if (message == WM_CHAR && wParam == ' ') {
            ToggleFromList(GetCurSel());
            return 0;
        }
        if (message == WM_RBUTTONDOWN) {
            ToggleAllFromList();
            return 0;
        }
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}

LRESULT CALLBACK ComboBoxListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CCheckComboBox* list = g_pCurrentCheckList;
    // With no current check list the window behaves as it did before its procedure was replaced.
    if (!list || !list->GetSafeHwnd()) return OldListProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CHAR:
        if (wParam != ' ') break;
        // The row is asked of the old procedure, since this one answers -1 to LB_GETCURSEL.
        list->ToggleFromList(static_cast<int>(OldListProc(hwnd, LB_GETCURSEL, 0, 0)));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN: {
        RECT client;
        GetClientRect(hwnd, &client);
        // The coordinates are read as signed because the mouse can be left of or above the list's
        // client area.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const int height = static_cast<int>(OldListProc(hwnd, LB_GETITEMHEIGHT, 0, 0));
        if (PtInRect(&client, pt) && height > 0) {
            // With row 4 at the top, rows 15 high and a click at y = 37, the index is 4 + 37 / 15
            // = 6. The item's rectangle is then checked, so a click in the empty space below the
            // last item toggles nothing.
            const int index = static_cast<int>(OldListProc(hwnd, LB_GETTOPINDEX, 0, 0)) + pt.y / height;
            RECT item{};
            if (OldListProc(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(index),
                            reinterpret_cast<LPARAM>(&item)) != LB_ERR &&
                PtInRect(&item, pt)) {
                list->ToggleFromList(index);
                InvalidateRect(hwnd, &item, TRUE);
            }
        }
        return OldListProc(hwnd, message, wParam, lParam);
    }
    case WM_LBUTTONUP:
        return 0; // the list stays open
    case LB_GETCURSEL:
        return -1; // the combo box never takes a selection from the list
    case WM_RBUTTONDOWN:
        list->ToggleAllFromList();
        InvalidateRect(hwnd, nullptr, TRUE);
        return OldListProc(hwnd, message, wParam, lParam);
    default:
        break;
    }
    return OldListProc(hwnd, message, wParam, lParam);
}
