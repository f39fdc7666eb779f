/*
 * Shows the document's tasks as a check list for one role and writes ticks straight to the
 * database. ShowRole reads the role's task codes into m_held, ApplyMarks draws the boxes from it,
 * and OnCheckChange finds the user's edits as the differences between boxes and m_held. The list
 * also runs its own mouse drag: a press on the text, a move past a small threshold, then calls to
 * the left tree's drag methods until EndDrag. List items point to nodes owned by the document, so
 * Rebuild must follow any change that moves or removes those nodes.
 */
#include "rolestasks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "treeview.h"
#include "usersframe.h"

namespace {

// The administrators' role holds every task whatever its list says.
constexpr long kAdministrators = 0;
// The box at the left of an item, as the check list draws it.
constexpr int kBoxWidth = 16;
constexpr int kCaptionHeight = 20;

// Formats with one %s may leave b out, as the unused argument is ignored. Text beyond the buffer
// is cut.
std::string PaneText(const char* fmt, const std::string& a, const std::string& b = {}) {
    char buffer[768];
    std::snprintf(buffer, sizeof buffer, fmt, a.c_str(), b.c_str());
    return buffer;
}

} // namespace

// ---------------------------------------------------------------- the list

LRESULT CRoleTasksList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CUsersChildFrame* frame = pane ? pane->Frame() : nullptr;
    switch (message) {
    case WM_SETFOCUS:
        // The frame's commands go to the frame while the list has the focus.
        if (frame) frame->SetActiveTree(nullptr);
        break;
    case WM_KEYDOWN:
        // Tab is consumed here and moves to pane 0, so the list box never handles it.
        if (wParam == VK_TAB && frame) {
            frame->ActivatePane(0);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN: {
        // The base class goes first, so the list has done its own work for the click before the
        // press is recorded.
        const LRESULT r = CCheckListBox::WindowProc(message, wParam, lParam);
        // A press on the text (not on the box) may start a drag of the task.
        const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        BOOL outside = TRUE;
        const UINT item = GetSafeHwnd() ? ItemFromPoint(point, outside) : 0;
        // A press at x = 10 falls on the box and stores -1, which rules out a drag; at x = 40 it
        // stores the item's index. Without a window, outside stays TRUE and the result is also -1.
        m_pressed = !outside && point.x >= kBoxWidth ? static_cast<int>(item) : -1;
        m_pressPoint = point;
        return r;
    }
    case WM_MOUSEMOVE: {
        if (!(wParam & MK_LBUTTON) || m_pressed < 0 || !frame) break;
        const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (!m_dragging) {
            // A shift of 3 pixels both ways is still a click; 4 pixels in either direction starts
            // the drag.
            if (std::abs(point.x - m_pressPoint.x) < 4 && std::abs(point.y - m_pressPoint.y) < 4) break;
            // The selection must be set before StartDrag, because Side() builds the dragged
            // selection from the list's current item.
            SetCurSel(m_pressed);
            sDragData data;
            const auto* node = static_cast<const sUserTreeNode*>(GetItemDataPtr(m_pressed));
            if (!frame->Assign().StartDrag(pane->Side(), node, data)) break;
            // The drag data travels in a global memory block that belongs to this list until
            // EndDrag or WM_DESTROY frees it.
            m_block = ::GlobalAlloc(GHND, sizeof data);
            void* bytes = m_block ? ::GlobalLock(m_block) : nullptr;
            if (!bytes) {
                if (m_block) ::GlobalFree(m_block);
                m_block = nullptr;
                break;
            }
            std::memcpy(bytes, &data, sizeof data);
            ::GlobalUnlock(m_block);
            m_dragging = true;
            SetCapture();
        }
        // Over the roles of the left pane, the drop highlight follows the pointer.
        CPoint screen = point;
        // Mouse positions are relative to this list while the target is another window, so the
        // point goes through screen coordinates into the tree's own.
        ClientToScreen(&screen);
        CBaseTreeView& roles = frame->LeftTree();
        CRect r;
        roles.GetWindowRect(&r);
        if (r.PtInRect(screen)) {
            // If the tree refuses the data, m_entered stays false and the next move over it asks
            // again.
            if (!m_entered) m_entered = roles.OnDragEnter(::RegisterClipboardFormat("BaseTreeView"), m_block);
            CPoint local = screen;
            roles.ScreenToClient(&local);
            if (m_entered) roles.OnDragOver(local);
        } else if (m_entered) {
            roles.OnDragLeave();
            m_entered = false;
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        // Cleared even when no drag began, so a later move cannot start one from an old press.
        m_pressed = -1;
        if (!m_dragging) break;
        CPoint screen(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ClientToScreen(&screen);
        EndDrag(screen, true);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Capture lost during a drag, for instance to another window, cancels it without a drop.
        if (m_dragging) EndDrag(CPoint(), false);
        break;
    case WM_DESTROY:
        if (m_block) ::GlobalFree(m_block);
        m_block = nullptr;
        break;
    }
    return CCheckListBox::WindowProc(message, wParam, lParam);
}

void CRoleTasksList::EndDrag(CPoint screen, bool drop) {
    // The state is cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with
    // m_dragging still set, that message would call EndDrag again as a cancel.
    m_dragging = false;
    m_pressed = -1;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // Taking the handle out of m_block leaves a single owner, so a WM_DESTROY arriving during the
    // drop cannot free it a second time.
    HGLOBAL block = m_block;
    m_block = nullptr;
    CUsersChildFrame* frame = pane ? pane->Frame() : nullptr;
    if (m_entered && frame) {
        m_entered = false;
        CBaseTreeView& roles = frame->LeftTree();
        CRect r;
        roles.GetWindowRect(&r);
        CPoint local = screen;
        roles.ScreenToClient(&local);
        // A release outside the tree, or a cancel, ends with OnDragLeave so that the tree can
        // finish the drag it entered.
        if (drop && r.PtInRect(screen))
            roles.OnDrop(local);
        else
            roles.OnDragLeave();
    }
    m_entered = false;
    // Freed last, because the tree may still read the block during OnDrop.
    if (block) ::GlobalFree(block);
}

// ---------------------------------------------------------------- the pane

BEGIN_MESSAGE_MAP(CRoleTasksPane, CWnd)
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_CONTROL(CLBN_CHKCHANGE, CRoleTasksPane::kListId, OnCheckChange)
END_MESSAGE_MAP()

BOOL CRoleTasksPane::CreateIn(CWnd* parent, UINT id, CUsersChildFrame* frame) {
    m_frame = frame;
    m_side.kind = kRolesRight;
    // The pane keeps a pointer to the document's task list, so the document must outlive the pane.
    m_side.roots = &frame->Document().tasks;
    if (!Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), parent, id)) return FALSE;
    m_caption.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, CRect(0, 0, 200, kCaptionHeight),
                     this, kCaptionId);
    m_list.pane = this;
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                      LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                  CRect(0, kCaptionHeight, 200, 200), this, kListId);
    ApplyMarks();
    return TRUE;
}

void CRoleTasksPane::OnSize(UINT, int cx, int cy) {
    // WM_SIZE can arrive while the pane is being created and has no children yet, hence the handle
    // tests. The widths and heights are held at 0 or more for a very small pane.
    if (m_caption.GetSafeHwnd()) m_caption.MoveWindow(4, 2, std::max(0, cx - 8), kCaptionHeight - 4);
    if (m_list.GetSafeHwnd()) m_list.MoveWindow(0, kCaptionHeight, cx, std::max(0, cy - kCaptionHeight));
}

void CRoleTasksPane::OnSetFocus(CWnd*) {
    if (m_list.GetSafeHwnd()) m_list.SetFocus();
}

CTreeSide& CRoleTasksPane::Side() {
    // The selection is rebuilt on every call, so the returned reference reflects the list as it
    // was at the latest call.
    m_side.selected.clear();
    const int i = m_list.GetSafeHwnd() ? m_list.GetCurSel() : -1;
    if (i >= 0)
        if (const auto* n = static_cast<const sUserTreeNode*>(m_list.GetItemDataPtr(i)))
            m_side.selected.insert(n);
    return m_side;
}

int CRoleTasksPane::IndexOf(double task) const {
    // Tasks are compared by TaskCode and not as doubles, the same key that m_held uses.
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (const auto* n = static_cast<const sUserTreeNode*>(m_list.GetItemDataPtr(i)))
            if (TaskCode(n->task) == TaskCode(task)) return i;
    return -1;
}

void CRoleTasksPane::Rebuild() {
    if (!m_list.GetSafeHwnd()) return;
    // ResetContent loses the scroll position, so it is noted first and restored if the new list is
    // long enough.
    const int top = m_list.GetTopIndex();
    m_list.ResetContent();
    for (sUserTreeNode& t : m_frame->Document().tasks) {
        const int i = m_list.AddString(NodeLabel(t, true).c_str());
        if (i >= 0) m_list.SetItemDataPtr(i, &t);
    }
    if (top > 0 && top < m_list.GetCount()) m_list.SetTopIndex(top);
    // New items have no marks; they are redrawn from m_held without another database read.
    ApplyMarks();
}

void CRoleTasksPane::ShowRole(const sUserTreeNode* role) {
    const bool isRole = role && role->kind == 'r' && role->parent && role->parent->kind == 'R';
    // Anything but an 'r' node directly under an 'R' node counts as no role. Id and name are
    // copied, so the node need not live on after the call.
    m_role = isRole ? role->id : -1;
    m_roleName = isRole ? role->name : std::string();
    m_held.clear();
    if (isRole && m_role != kAdministrators && MainConnection)
        m_held = m_frame->Document().RoleTaskCodes(m_role, *MainConnection);
    ApplyMarks();
}

void CRoleTasksPane::ApplyMarks() {
    if (m_caption.GetSafeHwnd()) {
        std::string caption;
        if (m_role < 0)
            caption = "Выберите роль слева: здесь отмечаются её задачи";
        else if (m_role == kAdministrators)
            caption = PaneText("Роль \"%s\" включает все задачи", m_roleName);
        else
            caption = PaneText("Задачи роли \"%s\"", m_roleName);
        m_caption.SetWindowText(caption.c_str());
    }
    // With m_role -1 the boxes are clear and locked, with 0 they are ticked and locked, and above
    // 0 they follow m_held and can be clicked.
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const auto* n = static_cast<const sUserTreeNode*>(m_list.GetItemDataPtr(i));
        const bool held = m_role == kAdministrators || (n && m_held.count(TaskCode(n->task)) != 0);
        m_list.SetCheck(i, m_role >= 0 && held ? 1 : 0);
        m_list.Enable(i, m_role > kAdministrators);
    }
}

void CRoleTasksPane::OnCheckChange() {
    // The boxes that differ from what the role holds are what the user changed.
    CUsersDocument& doc = m_frame->Document();
    bool changed = false;
    // The whole list is scanned, so several changed boxes are handled in one pass. If m_held is
    // {5} and the box of task 7 has been ticked, only 7 differs and RoleTasksInsert runs for it.
    for (int i = 0; i < m_list.GetCount(); ++i) {
        auto* n = static_cast<sUserTreeNode*>(m_list.GetItemDataPtr(i));
        if (!n) continue;
        const bool wanted = m_list.GetCheck(i) == 1, held = m_held.count(TaskCode(n->task)) != 0;
        if (wanted == held) continue;
        if (doc.busy || m_role <= kAdministrators || !MainConnection) {
            // The box goes back to what m_held says, since nothing was written.
            m_list.SetCheck(i, held ? 1 : 0);
            continue;
        }
        long role = m_role;
        double task = n->task;
        MainConnection->SetProcCmd(wanted ? "RoleTasksInsert" : "RoleTasksDelete");
        MainConnection->SetParam("@Role", &role);
        MainConnection->SetParam("@Task", &task);
        const long rc = MainConnection->ExecProc();
        if (rc != 1) {
            ShowError(rc, MainConnection, nullptr);
            m_list.SetCheck(i, held ? 1 : 0);
            continue;
        }
        // m_held changes only after the database has answered 1. It therefore stays in step with
        // the stored tasks, and the next scan does not send the same change again.
        if (wanted)
            m_held.insert(TaskCode(task));
        else
            m_held.erase(TaskCode(task));
        changed = true;
        m_frame->SetStatusText(PaneText(wanted ? "В роль \"%s\" включена задача \"%s\""
                                               : "Из роли \"%s\" исключена задача \"%s\"",
                                        m_roleName, n->name)
                                   .c_str());
    }
    // The role's tasks in the left pane follow.
    if (changed) m_frame->RoleTasksChanged(m_role);
}
