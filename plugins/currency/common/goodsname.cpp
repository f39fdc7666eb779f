/*
 * Builds a modal dialog that shows a goods code read-only, takes a typed name, and on OK writes
 * that name through the pointer the caller passed in.
 */
#include "goodsname.h"

#include "core/tevrand/moduleresource.h"
#include "dealtemplate.h"

namespace currency {

orn::res::DialogTemplate GoodsNameTemplate() {
    using namespace tpl;
    orn::res::DialogTemplate t{kGoodsNameDialog, "Ввод названия товара", kModal, "MS Sans Serif", 8, 0, 0, 260, 120};
    t.items = {
        Label(kNoId, "Выбранный код ТНВЭД:", 5, 7, 90),
        Edit(kGoodsCodeField, 100, 5, 60, ES_READONLY),
        Label(kNoId, "Введите название товара, указанное в контракте (договоре):", 5, 23, 250),
        Edit(kGoodsNameField, 5, 35, 250, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN),
    };
    // Index 3 is the name edit, the last item of the list above, so adding or moving an item there
    // means changing this index too.
    t.items[3].cy = 55;
    AddOkCancel(t, 70, 100);
    return t;
}

} // namespace currency

CGoodsNameDlg::CGoodsNameDlg(const CString& code, CString* name, int maxLength, CWnd* parent, HINSTANCE module)
    : CDialog(currency::kGoodsNameDialog, parent), m_code(code), m_name(name), m_maxLength(maxLength),
      m_module(module) {}

INT_PTR CGoodsNameDlg::DoModal() {
    // Must stay alive until DoModal returns, since the template is looked up by number inside that
    // call.
    CModuleResourceManage resources(m_module);
    return CDialog::DoModal();
}

BOOL CGoodsNameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(currency::kGoodsCodeField, m_code);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(currency::kGoodsNameField))) {
        if (m_maxLength > 0) edit->LimitText(m_maxLength);
        edit->SetWindowText("");
    }
    return TRUE;
}

void CGoodsNameDlg::OnOK() {
    CString name;
    GetDlgItemText(currency::kGoodsNameField, name);
    // An empty name is accepted and overwrites the caller's string; Cancel leaves that string as
    // it was.
    if (m_name) *m_name = name;
    EndDialog(1);
}
