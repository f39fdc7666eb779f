/*
 * Shows a combo field whose list is a separate pop-up tree window. Both windows work on
 * m_hCurrent, the tree handle of the current item: a click or Enter in the tree sets it through
 * Choose, arrow keys, typed characters and SetSelData set it directly, and DrawItem paints the
 * item it names. Tree items carry raw pointers to item objects that the field owns, so the tree
 * must be emptied before those objects are deleted. Init makes the tree window and has to come
 * before items are added or a value is exchanged.
 */
#include "treecombo.h"

#include <cstdio>
#include <cstring>

#include "outside.h"
#include "xcontrols_text.h"

// ------------------------------------------------------------------ CTreeCtrlCombo

BEGIN_MESSAGE_MAP(CTreeCtrlCombo, CTreeCtrl)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_KILLFOCUS()
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, OnItemExpanded)
ON_WM_DESTROY()
END_MESSAGE_MAP()

void CTreeCtrlCombo::OnMouseMove(UINT, CPoint point) {
    Default();
    // Only the tree's own highlight follows the mouse. m_hCurrent keeps the chosen item until a
    // click or Enter, so moving the mouse and then pressing Escape changes nothing.
    if (HTREEITEM hit = HitTest(point)) SelectItem(hit);
}

void CTreeCtrlCombo::OnLButtonDown(UINT, CPoint point) {
    UINT flags = 0;
    HTREEITEM hit = HitTest(point, &flags);
    if (flags & TVHT_ONITEMBUTTON) {
        Default(); // expands or collapses
        return;
    }
    if (hit && ItemHasChildren(hit) && !m_pOwner->CanSelectParentItem()) {
        // A parent that cannot be chosen only opens or closes.
        const bool expanded = (GetItemState(hit, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        Expand(hit, expanded ? TVE_COLLAPSE : TVE_EXPAND);
        // TVM_EXPAND sends TVN_ITEMEXPANDED only when an item is expanded for the first time, so
        // OnItemExpanded cannot be counted on here and the image is set directly.
        ShowExpandedImage(hit, !expanded);
        return;
    }
    // A click beside the items takes the one last highlighted. With no highlight either, Choose
    // gets null and the field is left without a current item.
    m_pOwner->Choose(hit ? hit : GetSelectedItem());
}

// Enter and Escape are taken before a dialog could use them for its default or cancel button.
// Enter is consumed even on a parent that cannot be chosen; the tree then just stays open.
BOOL CTreeCtrlCombo::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->hwnd == GetSafeHwnd()) {
        if (msg->wParam == VK_RETURN) {
            HTREEITEM caret = GetSelectedItem();
            if (caret && (m_pOwner->CanSelectParentItem() || !ItemHasChildren(caret)))
                m_pOwner->Choose(caret);
            return TRUE;
        }
        if (msg->wParam == VK_ESCAPE) {
            m_pOwner->HideTree();
            return TRUE;
        }
    }
    return CTreeCtrl::PreTranslateMessage(msg);
}

void CTreeCtrlCombo::OnKillFocus(CWnd*) {
    Default();
    POINT cursor;
    GetCursorPos(&cursor);
    CRect field;
    m_pOwner->GetWindowRect(&field);
    // A press on the field itself takes the focus away from the tree before the field looks at
    // GetDroppedState. Hiding the tree here in that case would make the field find it closed and
    // open it again, so the same click could not close it.
    if (!field.PtInRect(cursor)) m_pOwner->HideTree();
}

void CTreeCtrlCombo::OnItemExpanded(NMHDR* nmhdr, LRESULT* result) {
    *result = 0;
    auto* tv = reinterpret_cast<NMTREEVIEW*>(nmhdr);
    // The action is TVE_EXPAND (2) or TVE_COLLAPSE (1), so testing the bit of 2 tells the two
    // apart.
    ShowExpandedImage(tv->itemNew.hItem, (tv->action & TVE_EXPAND) != 0);
}

void CTreeCtrlCombo::ShowExpandedImage(HTREEITEM item, bool expanded) {
    if (!m_bHasImages || !item) return;
    if (CTreeItemCombo* object = m_pOwner->ItemObject(item)) {
        const int image = static_cast<int>(expanded ? object->m_nExpandedImage : object->m_nImage);
        SetItemImage(item, image, image);
    } else {
        // An item without an object falls back on the first two images: 0 when closed, 1 when
        // expanded.
        SetItemImage(item, expanded ? 1 : 0, expanded ? 1 : 0);
    }
}

void CTreeCtrlCombo::OnDestroy() {
    // The items go before their objects, because each item's data is a raw pointer into the
    // owner's m_items. The handle in m_hCurrent dies with them and is cleared too.
    DeleteAllItems();
    m_pOwner->ForgetItems();
    m_hCurrent = nullptr;
    Default();
}

// ------------------------------------------------------------------ CTreeComboBox

IMPLEMENT_DYNCREATE(CTreeComboBox, CComboBox)
BEGIN_MESSAGE_MAP(CTreeComboBox, CComboBox)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_CHAR()
END_MESSAGE_MAP()

CTreeComboBox::CTreeComboBox() {
    // Made in the constructor, so that icons can be added before Init hands the list to the tree.
    m_ImageList.Create(16, 16, ILC_COLOR24, 10, 5);
    m_Tree.m_pOwner = this;
}

CTreeComboBox::~CTreeComboBox() {
    // The window has to go while all members still exist: its OnDestroy calls back into
    // ForgetItems, and m_items, declared after m_Tree, would otherwise be destroyed first.
    if (m_Tree.GetSafeHwnd()) m_Tree.DestroyWindow();
}

void CTreeComboBox::Init(int width, int height) {
    // A second call returns here and keeps the first tree and its sizes. A width of 0 or less
    // means the field's client width, a height of 0 or less means 100.
    if (!GetSafeHwnd() || m_Tree.GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    m_nDroppedWidth = width > 0 ? width : client.Width();
    m_nDroppedHeight = height > 0 ? height : 100;
    CWnd* parent = GetParent();
    // The size of 10 by 10 is only a start; DisplayTree places and sizes the window each time it
    // opens.
    m_Tree.CreateEx(0, WC_TREEVIEW, "",
                    WS_POPUP | WS_BORDER | TVS_FULLROWSELECT | TVS_DISABLEDRAGDROP | TVS_LINESATROOT |
                        TVS_HASLINES | TVS_HASBUTTONS,
                    0, 0, 10, 10, parent ? parent->GetSafeHwnd() : nullptr, nullptr);
    // The tree gets the image list only if it holds a picture by now. m_bHasImages then decides
    // elsewhere whether icons are drawn and switched.
    if (m_ImageList.GetImageCount() > 0) {
        m_Tree.SetImageList(m_ImageList.GetSafeHandle(), TVSIL_NORMAL);
        m_Tree.m_bHasImages = 1;
    }
    m_bInit = 1;
}

void CTreeComboBox::AddIcon(HICON icon) {
    m_ImageList.Add(icon);
}

void CTreeComboBox::AddBitmap(HBITMAP bitmap) {
    m_ImageList.Add(CBitmap::FromHandle(bitmap), RGB(0, 0, 0));
    // The image list keeps its own copy of the pixels, so the handle is no longer needed; the
    // caller must not use it again.
    DeleteObject(bitmap);
}

HTREEITEM CTreeComboBox::AddTreeItem(CTreeItemCombo* item, HTREEITEM parent) {
    if (!item || !m_Tree.GetSafeHwnd()) return nullptr;
    // The empty-value item already belongs to m_pEmpty. Putting it into m_items as well would
    // delete it twice.
    if (item != m_pEmpty.get()) m_items.emplace_back(item);
    const int image = m_Tree.m_bHasImages ? static_cast<int>(item->m_nImage) : -1;
    return m_Tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, item->m_strText, image,
                             image, 0, 0, reinterpret_cast<LPARAM>(item), parent ? parent : TVI_ROOT,
                             TVI_LAST);
}

HTREEITEM CTreeComboBox::AddTreeItem(const char* text, long key, HTREEITEM parent, long image,
                                     long expandedImage, int acceptsChildren) {
    return AddTreeItem(new CTreeItemCombo(text, key, image, expandedImage, acceptsChildren), parent);
}

HTREEITEM CTreeComboBox::AddTreeItem(const char* text, long key, long parentKey, long image,
                                     long expandedImage, int acceptsChildren) {
    // The parent must already be in the tree when its child is added: a child that comes first
    // finds no parent and goes to the root.
    HTREEITEM parent = FindByKey(m_Tree.GetRootItem(), parentKey, true);
    return AddTreeItem(text, key, parent ? parent : TVI_ROOT, image, expandedImage, acceptsChildren);
}

void CTreeComboBox::AddEmptyValue(const char* text, long key, long image, long expandedImage) {
    m_pEmpty = std::make_unique<CTreeItemCombo>(text, key, image, expandedImage, 0);
}

CTreeItemCombo* CTreeComboBox::ItemObject(HTREEITEM item) const {
    return item ? reinterpret_cast<CTreeItemCombo*>(m_Tree.GetItemData(item)) : nullptr;
}

void CTreeComboBox::ForgetItems() {
    // Call this only when the tree has no items left, since ItemObject would otherwise return
    // pointers to deleted objects.
    m_items.clear();
}

void CTreeComboBox::ResetContent() {
    if (!GetSafeHwnd() || !m_Tree.GetSafeHwnd() || !m_bInit) return;
    m_Tree.DeleteAllItems();
    m_Tree.m_hCurrent = nullptr;
    ForgetItems();
}

int CTreeComboBox::CreateTreeFromAnalytic(long analyticType) {
    if (!GetSafeHwnd() || !m_Tree.GetSafeHwnd() || !m_bInit) return 0;
    std::vector<sAnalytic> codes;
    LoadAnalytic32(codes, analyticType, nullptr);
    ResetContent();
    // The empty value survives ResetContent because it is not in m_items. It takes no children, so
    // a code whose parent key equals the key of the empty value is not placed under it.
    if (m_pEmpty) AddTreeItem(m_pEmpty.get(), TVI_ROOT);
    for (const sAnalytic& code : codes) {
        char text[600];
        // Code 12 with the name Rent becomes "12 - Rent". A longer text is cut to 599 characters
        // plus the terminator.
        std::snprintf(text, sizeof text, "%d - %s", static_cast<int>(code.AnalyticCode), code.Name);
        AddTreeItem(text, code.AnalyticCode, static_cast<long>(code.Values[0]), -1, -1, 1);
    }
    return 1;
}

// Depth-first: the item, its children, then its next sibling.
HTREEITEM CTreeComboBox::FindByKey(HTREEITEM from, long key, bool mustAcceptChildren) const {
    for (HTREEITEM item = from; item; item = m_Tree.GetNextSiblingItem(item)) {
        const CTreeItemCombo* object = ItemObject(item);
        if (object && object->m_lKey == key && (!mustAcceptChildren || object->m_bAcceptChildren))
            return item;
        if (HTREEITEM found = FindByKey(m_Tree.GetChildItem(item), key, mustAcceptChildren)) return found;
    }
    return nullptr;
}

HTREEITEM CTreeComboBox::FindByText(HTREEITEM from, const CString& part) const {
    for (HTREEITEM item = from; item; item = m_Tree.GetNextSiblingItem(item)) {
        // The part may stand anywhere in the text: typing 5 finds "15 - Rent" before "5 - Tax" if
        // it comes first in the tree.
        if (m_Tree.GetItemText(item).Find(part) >= 0) return item;
        if (HTREEITEM found = FindByText(m_Tree.GetChildItem(item), part)) return found;
    }
    return nullptr;
}

void CTreeComboBox::SetSelData(long key) {
    if (!m_Tree.GetSafeHwnd()) return;
    HTREEITEM item = FindByKey(m_Tree.GetRootItem(), key, false);
    // A parent that cannot be chosen leaves the old item and key as they were. A key that is not
    // in the tree, however, leaves no current item.
    if (item && !m_bCanSelectParent && m_Tree.ItemHasChildren(item)) return;
    m_Tree.m_hCurrent = item;
    Invalidate();
    m_lCurKey = key;
}

int CTreeComboBox::GetDroppedState() const {
    return m_Tree.GetSafeHwnd() && m_Tree.IsWindowVisible();
}

void CTreeComboBox::DisplayTree() {
    if (!m_Tree.GetSafeHwnd()) return;
    CRect field;
    GetWindowRect(&field);
    ::SetWindowPos(m_Tree.GetSafeHwnd(), HWND_NOTOPMOST, field.left, field.bottom + 1, m_nDroppedWidth,
                   m_nDroppedHeight, SWP_SHOWWINDOW);
    // The dialog's caption stays active while the tree is open.
    if (CWnd* top = GetTopLevelParent()) {
        top->SendMessage(WM_NCACTIVATE, TRUE, 0);
        top->SendMessage(WM_SETREDRAW, TRUE, 0);
    }
    if (m_Tree.m_hCurrent) {
        // Hovering may have moved the highlight away from the chosen item since the tree was last
        // open, so it is put back.
        m_Tree.SelectItem(m_Tree.m_hCurrent);
        m_Tree.EnsureVisible(m_Tree.m_hCurrent);
    }
    // EnsureVisible can scroll sideways to a deeply nested item; this brings the left edge back.
    m_Tree.SendMessage(WM_HSCROLL, SB_LEFT, 0);
    // With the focus in the tree, Enter and Escape reach its PreTranslateMessage, and losing that
    // focus is what closes it when the user clicks elsewhere.
    m_Tree.SetFocus();
}

void CTreeComboBox::HideTree() {
    if (m_Tree.GetSafeHwnd() && m_Tree.IsWindowVisible()) m_Tree.ShowWindow(SW_HIDE);
}

void CTreeComboBox::NotifySelected(HTREEITEM item) {
    // The call waits for the parent's handler. The object still belongs to the field and is null
    // when no item was chosen, so a handler must check it and not keep it past a refill.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_TREECOMBO_SELECTED, reinterpret_cast<WPARAM>(ItemObject(item)), 0);
}

void CTreeComboBox::Choose(HTREEITEM item) {
    m_Tree.m_hCurrent = item;
    HideTree();
    Invalidate();
    NotifySelected(item);
    // Comes after the notification has returned, so the field ends up with the focus even if the
    // parent's handler moved it.
    SetFocus();
}

// Drawing also updates the key that GetItemData returns: the key of the current item, or -1 when
// there is none.
void CTreeComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect rc(dis->rcItem);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    HTREEITEM current = m_Tree.m_hCurrent;
    if (!current) {
        m_lCurKey = -1;
        if (::GetFocus() == GetSafeHwnd()) {
            dc->FillSolidRect(&rc, GetSysColor(COLOR_HIGHLIGHT));
            dc->DrawFocusRect(&rc);
        }
        return;
    }
    const CTreeItemCombo* object = ItemObject(current);
    if (object) m_lCurKey = object->m_lKey;
    if (selected) {
        dc->FillSolidRect(&rc, GetSysColor(COLOR_HIGHLIGHT));
        dc->DrawFocusRect(&rc);
        // The inverse of the normal text colour: black 0x000000 gives white 0xFFFFFF. The mask
        // clears the top byte, which is not part of an RGB value.
        dc->SetTextColor(~GetSysColor(COLOR_WINDOWTEXT) & 0xFFFFFF);
    } else {
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    }
    int left = rc.left + 4;
    if (m_Tree.m_bHasImages) {
        int image = 0, selectedImage = 0;
        m_Tree.GetItemImage(current, image, selectedImage);
        // Centres the 16-pixel icon: in a row 20 pixels high it starts 2 pixels down.
        m_ImageList.Draw(dc, image, CPoint(left, rc.top + (rc.Height() - 16) / 2), ILD_NORMAL);
        left += m_nIconWidth;
    }
    // The text starts 8 pixels from the left edge without icons and 24 with them (4 + 16 + 4).
    CRect text(left + 2 + 2, rc.top, rc.right, rc.bottom);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(m_Tree.GetItemText(current), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CTreeComboBox::OnLButtonDown(UINT, CPoint) {
    // Default is not called, so the combo's own list does not open. Taking the focus first sends
    // the tree its WM_KILLFOCUS, which leaves it visible while the cursor is over the field.
    SetFocus();
    if (GetDroppedState())
        HideTree();
    else
        DisplayTree();
}

void CTreeComboBox::OnLButtonDblClk(UINT flags, CPoint point) {
    // Windows reports the second of two quick presses as a double click; treating it as a press
    // lets it close what the first one opened.
    OnLButtonDown(flags, point);
}

BOOL CTreeComboBox::PreTranslateMessage(MSG* msg) {
    // Alt+Down arrives as WM_SYSKEYDOWN, hence both messages. The arrows are taken here, before
    // the dialog can use them to move between controls.
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->hwnd == GetSafeHwnd()) {
        const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
        if (alt && msg->wParam == VK_DOWN) {
            DisplayTree();
            return TRUE;
        }
        if (msg->message == WM_KEYDOWN) {
            // The walk follows the rows as the tree would show them, so children of a collapsed
            // item are skipped. Without a current item, Down or Right starts at the root and Up or
            // Left does nothing.
            HTREEITEM next = nullptr;
            switch (msg->wParam) {
            case VK_DOWN:
            case VK_RIGHT:
                next =
                    m_Tree.m_hCurrent ? m_Tree.GetNextVisibleItem(m_Tree.m_hCurrent) : m_Tree.GetRootItem();
                break;
            case VK_UP:
            case VK_LEFT:
                next = m_Tree.m_hCurrent ? m_Tree.GetPrevVisibleItem(m_Tree.m_hCurrent) : nullptr;
                break;
            default:
                return CComboBox::PreTranslateMessage(msg);
            }
            if (next) {
                m_Tree.m_hCurrent = next;
                NotifySelected(next);
                SetFocus();
            }
            Invalidate();
            return TRUE;
        }
    }
    return CComboBox::PreTranslateMessage(msg);
}

void CTreeComboBox::OnChar(UINT ch, UINT, UINT) {
    if (ch < 32 || ch == '.') {
        Default();
        return;
    }
    if (ch == ' ') return;
    const long now = static_cast<long>(orn::plovent::NowSeconds());
    size_t length = std::strlen(m_szTyped);
    // Characters typed at seconds 10 and 11 belong together; one at 12 after 10 starts a new text.
    // A text of 98 characters can still take one more, at index 98 with the terminator at 99, and
    // at 99 it starts over.
    if (now - m_lLastChar > 1 || length > 98) m_szTyped[length = 0] = '\0';
    m_lLastChar = now;
    m_szTyped[length] = static_cast<char>(ch);
    m_szTyped[length + 1] = '\0';
    HTREEITEM found = FindByText(m_Tree.GetRootItem(), m_szTyped);
    // When nothing matches, the field becomes empty. A match on a parent that cannot be chosen
    // keeps the current item.
    if (!found || m_bCanSelectParent || !m_Tree.ItemHasChildren(found)) {
        m_Tree.m_hCurrent = found;
        Invalidate();
    }
}

// ------------------------------------------------------------------ CTreeCtrlComboFix

IMPLEMENT_DYNCREATE(CTreeCtrlComboFix, CComboBox)
BEGIN_MESSAGE_MAP(CTreeCtrlComboFix, CTreeComboBox)
ON_WM_PAINT()
END_MESSAGE_MAP()

CTreeCtrlComboFix::CTreeCtrlComboFix() = default;
CTreeCtrlComboFix::~CTreeCtrlComboFix() = default;

void CTreeCtrlComboFix::Fix(int on) {
    if (!m_bFixed) m_lRemembered = GetItemData();
    m_bFixed = on;
    if (GetSafeHwnd()) Invalidate();
}

void CTreeCtrlComboFix::OnPaint() {
    // The standard painting comes first; done afterwards it would cover the frame.
    Default();
    if (!m_bFixed) return;
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    CPen pen(PS_SOLID, 0, RGB(255, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(0, 0);
    dc.LineTo(client.right - 1, 0);
    dc.LineTo(client.right - 1, client.bottom - 1);
    dc.LineTo(0, client.bottom - 1);
    dc.LineTo(0, 0);
    // The pen must be out of the device context before its destructor runs, because GDI does not
    // delete a pen that is still selected.
    dc.SelectObject(old);
}

// ------------------------------------------------------------------ exchange

void DDX_TreeComboCode(CDataExchange* pDX, int id, long& value) {
    if (!pDX || !pDX->m_pDlgWnd) return;
    HWND hwnd = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), id);
    auto* field = dynamic_cast<CTreeComboBox*>(CWnd::FromHandlePermanent(hwnd));
    // Without a tree there is nothing to look a key up in, so the exchange is skipped quietly and
    // the value stays as it is in both directions.
    if (!field || !field->IsInitCombo()) return;
    pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = field->GetItemData();
    else
        field->SetSelData(value);
}
