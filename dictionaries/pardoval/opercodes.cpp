/*
 * Lets the user pick an operation code from a four-level tree or type it into an edit. The tree is
 * built once in OnInitDialog, and afterwards the two controls follow each other: selecting a leaf
 * writes its code to the edit, and leaving the edit selects the matching leaf. The edit has the
 * last word, as OnOK reads the code from there. showdlg_OperCodeList wraps the dialog for callers,
 * and AppendOperCodeResources supplies the template and icons it needs.
 */
#include "opercodes.h"

#include <cstdio>
#include <cstdlib>

#include "analyticchoice.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "pardovalres.h"
#include "platform/win/resources/resources.h"

namespace {

enum : UINT { IDC_OPER_TREE = 1016, IDC_OPER_CODE = 1017, IDI_OPER_GROUP = 135, IDI_OPER_LEAF = 136 };

// Both ranges include their ends: 7514 and 7521 are without an icon, 7515 and 7520 have one.
bool ShownWithoutIcon(long code) {
    return (code >= 7511 && code <= 7514) || (code >= 7521 && code <= 7524);
}

} // namespace

BEGIN_MESSAGE_MAP(COperCodeDlg, CDialog)
ON_NOTIFY(TVN_SELCHANGED, IDC_OPER_TREE, OnSelChanged)
ON_EN_KILLFOCUS(IDC_OPER_CODE, OnEditKillFocus)
END_MESSAGE_MAP()

COperCodeDlg::COperCodeDlg(long code, CWnd* parent) : CDialog(IDD_OPERCODES, parent), m_code(code) {}

BOOL COperCodeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_OPER_CODE));
    edit->LimitText(4);
    CString text;
    // A code outside 0 to 9999 wouldn't fit the four characters of the edit and is shown as 0:
    // 12345 gives "0", 7511 gives "7511". m_code itself keeps its value until OK.
    text.Format("%ld", m_code > 9999 || m_code < 0 ? 0L : m_code);
    edit->SetWindowText(text);
    auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_OPER_TREE));
    m_images.Create(16, 16, ILC_COLOR32, 2, 0);
    // Image 0 groups, 1 operation codes; the eight codes without an icon name image 2, which is not there.
    m_images.Add(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_OPER_GROUP)));
    m_images.Add(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_OPER_LEAF)));
    // The tree control doesn't take ownership of the image list, which is why m_images is a member
    // and not a local.
    tree->SetImageList(&m_images, TVSIL_NORMAL);
    tree->DeleteAllItems();
    // Level 0 takes type 209, the top groups, and level 3 takes type 212, the leaves. Values[0] of
    // an entry is the code of its parent one level up.
    for (int level = 0; level < 4; ++level) {
        std::vector<sAnalytic> list;
        LoadAnalyticNames(list, 209 + level, MainConnection, 1);
        for (const auto& a : list)
            m_levels[level].push_back({a.AnalyticCode, a.Values[0], a.Name, nullptr});
    }
    // Returns a pointer into the vector, valid because no level grows after the loading loop. With
    // duplicate codes the first entry wins.
    auto find = [&](int level, long code) -> Node* {
        for (auto& n : m_levels[level])
            if (n.code == code) return &n;
        return nullptr;
    };
    // The tree grows from the leaves upwards, so a group without leaves never appears. A group
    // gets its item with its first leaf; the next leaf finds the handle set and reuses it. A leaf
    // with a broken chain keeps a null item, which SelectLeaf passes over.
    for (auto& leaf : m_levels[3]) {
        Node* l3 = find(2, leaf.parent);
        Node* l2 = l3 ? find(1, l3->parent) : nullptr;
        Node* l1 = l2 ? find(0, l2->parent) : nullptr;
        if (!l1) continue; // no complete chain
        if (!l1->item) l1->item = tree->InsertItem(l1->name, 0, 0, TVI_ROOT);
        if (!l2->item) l2->item = tree->InsertItem(l2->name, 0, 0, l1->item);
        if (!l3->item) l3->item = tree->InsertItem(l3->name, 0, 0, l2->item);
        // Zero marks a group, so OnSelChanged leaves the edit alone when one is selected.
        for (Node* group : {l1, l2, l3})
            tree->SetItemData(group->item, 0);
        CString name;
        name.Format("%ld - %s", leaf.code, static_cast<const char*>(leaf.name));
        const int image = ShownWithoutIcon(leaf.code) ? 2 : 1;
        leaf.item = tree->InsertItem(name, image, image, l3->item);
        tree->SetItemData(leaf.item, static_cast<DWORD_PTR>(leaf.code));
    }
    // Has to come after the loop, since only then do the leaves have items to select.
    SelectLeaf(std::atol(text));
    return TRUE;
}

bool COperCodeDlg::SelectLeaf(long code) {
    auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_OPER_TREE));
    for (const auto& leaf : m_levels[3])
        if (leaf.item && leaf.code == code) {
            tree->SelectItem(leaf.item);
            tree->EnsureVisible(leaf.item);
            return true;
        }
    return false;
}

void COperCodeDlg::OnSelChanged(NMHDR*, LRESULT* result) {
    auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_OPER_TREE));
    HTREEITEM item = tree->GetSelectedItem();
    const long value = item ? static_cast<long>(tree->GetItemData(item)) : 0;
    // Groups carry 0 and no selection also counts as 0, so neither overwrites the edit; nor does a
    // leaf with a code below 110.
    if (value >= 110) {
        CString text;
        text.Format("%ld", value);
        SetDlgItemText(IDC_OPER_CODE, text);
    }
    if (result) *result = 0;
}

// A typed code without a leaf leaves both the selection and the text as they are.
void COperCodeDlg::OnEditKillFocus() {
    CString text;
    GetDlgItemText(IDC_OPER_CODE, text);
    SelectLeaf(std::atol(text));
}

// Enter triggers the default button while the focus is still in another control. It then only
// moves on to the next control, and leaving the edit this way also brings the tree into step. The
// dialog closes only when OK itself has the focus.
void COperCodeDlg::OnOK() {
    CWnd* focus = CWnd::GetFocus();
    if (!focus || focus->GetDlgCtrlID() != IDOK) {
        NextDlgCtrl();
        return;
    }
    CString text;
    GetDlgItemText(IDC_OPER_CODE, text);
    // The code needn't exist in the tree, and an empty edit gives 0.
    m_code = std::atol(text);
    EndDialog(IDOK);
}

void AppendOperCodeResources(orn::res::Table& t) {
    orn::res::DialogTemplate dlg{IDD_OPERCODES,
                                 "Список кодов операции",
                                 DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                 "MS Sans Serif",
                                 8,
                                 0,
                                 0,
                                 300,
                                 220};
    dlg.items = {
        {0xFFFF, "Static", "Код операции:", 0, 5, 7, 60, 8},
        {IDC_OPER_CODE, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER, 70, 5, 50, 12},
        {IDC_OPER_TREE, "SysTreeView32", "Tree1",
         WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 5, 22,
         290, 175},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 202, 60, 14},
        {IDCANCEL, "Button", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, 235, 202, 60, 14},
    };
    // The template is copied into the table, so the local may go out of scope.
    t.dialogs.push_back(dlg);
    orn::res::Image group;
    group.id = IDI_OPER_GROUP;
    orn::res::Image leaf;
    leaf.id = IDI_OPER_LEAF;
    t.icons.push_back(group);
    t.icons.push_back(leaf);
}

// Cancel and an exception both return the code passed in, so the caller can't tell them from
// choosing the same code again. Catching everything keeps exceptions from crossing the C entry
// point.
extern "C" __attribute__((visibility("default"))) long showdlg_OperCodeList(long code, CWnd* parent) {
    try {
        // Must be constructed before the dialog, which finds its template in this module's
        // resources; as the earlier local it is also destroyed after the dialog.
        CModuleResourceManage resources(PardovalInstance());
        COperCodeDlg dlg(code, parent);
        return dlg.DoModal() == IDOK ? dlg.Code() : code;
    } catch (...) {
        return code;
    }
}
