// The goods-name entry (dialog 2001 "Ввод названия товара") that the checks
// of the purchase applications open after a goods code was chosen. Each
// plug-in registers the template (GoodsNameTemplate) with its resources.
#pragma once
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace currency {

constexpr UINT kGoodsNameDialog = 2001;
constexpr UINT kGoodsCodeField = 1085;
constexpr UINT kGoodsNameField = 1086;

orn::res::DialogTemplate GoodsNameTemplate();

} // namespace currency

class CGoodsNameDlg : public CDialog {
public:
    // module: the plug-in whose resources hold the template.
    CGoodsNameDlg(const CString& code, CString* name, int maxLength, CWnd* parent, HINSTANCE module);
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_code;
    CString* m_name;
    int m_maxLength;
    HINSTANCE m_module;
};
