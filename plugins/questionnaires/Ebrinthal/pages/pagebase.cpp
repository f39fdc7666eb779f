/*
 * Gives the derived pages the steps they call from their own handlers. PreTranslateMessage passes
 * the key to EnterInGrid, and leaving the UNP field leads to UnpIsRegNum. FillMonthLists belongs
 * in the set-up of a page, once its combo boxes exist. WriteEmpty and Denomination reach past the
 * page to the owning dialog's data.
 */
#include "pages.h"

#include "pluginlib/paramio.h"
#include "plugins/questionnaires/Ebrinthal/cordavidlg.h"

namespace ebrinthal {

CEbrinthalPage::CEbrinthalPage(UINT templateId, CCordaviDlg* dlg)
    : CGuarantorPage(templateId, dlg), m_templateId(templateId) {}

CEbrinthalPage::~CEbrinthalPage() = default;

int CEbrinthalPage::Denomination() const {
    return Dialog() ? Dialog()->Denomination() : 0;
}

bool CEbrinthalPage::EnterInGrid(MSG* msg, std::initializer_list<int> grids,
                                 std::initializer_list<int> typedGrids) {
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN || GetKeyState(VK_CONTROL) < 0) return false;
    CWnd* focus = GetFocus();
    if (!focus) return false;
    auto listed = [](std::initializer_list<int> ids, CWnd* w) {
        for (int id : ids)
            if (w->GetDlgCtrlID() == id) return true;
        return false;
    };
    if (focus->GetParent() == this && listed(grids, focus)) {
        focus->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
        return true;
    }
    CWnd* grid = focus->GetParent();
    if (grid && grid->GetParent() == this && listed(typedGrids, grid)) {
        grid->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(focus->m_hWnd));
        return true;
    }
    return false;
}

void CEbrinthalPage::UnpIsRegNum() {
    CString unp;
    GetDlgItemText(1034, unp);
    unp.Trim();
    unp.MakeUpper();
    if (unp.IsEmpty() || unp == "0") return;
    // The value and the control are both set, so a later TakeControls does not bring the old
    // number back. " ab12 " gives "AB12"; an empty UNP or "0" leaves the number alone.
    Text("RegNum") = unp;
    SetDlgItemText(1049, unp);
}

void CEbrinthalPage::FillMonthLists(std::initializer_list<int> ids) {
    for (int id : ids) {
        auto* list = static_cast<CComboBox*>(GetDlgItem(id));
        if (!list) continue;
        list->ResetContent();
        list->SetItemData(list->AddString(""), static_cast<DWORD_PTR>(-1));
        for (int m = 0; m < 12; ++m) {
            CString text;
            text.Format("%d", m);
            // The month is the item data, not the row number: in an unsorted list month 0 is in
            // row 1.
            list->SetItemData(list->AddString(text), static_cast<DWORD_PTR>(m));
        }
    }
}

void CEbrinthalPage::WriteEmpty(const std::vector<const char*>& names) {
    CString error;
    for (const char* name : names)
        if (SetParamValue(Owner()->GetParams(), name, "", error)) throw error;
}

} // namespace ebrinthal
