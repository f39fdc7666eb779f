// Account number fields: the text keeps the account's fixed layout and the
// user overwrites digits in place; the blanks are stepped over.
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/nbaccount.h"
#include "xcontrols.h"

namespace orn::plovent {
// A fixed layout of digit positions and blanks.
struct DigitLayout {
    int length;
    std::vector<int> blanks;
    const char* empty; // the layout with "0" digits
    bool IsBlank(int pos) const;
};
extern const DigitLayout kAccountLayout;   // "0000 00000000 0"
extern const DigitLayout kNBAccountLayout; // "00000 0000 00000000 0"
} // namespace orn::plovent

// The shared keyboard of the two account fields.
class AccountFieldBase : public XEdit {
public:
    explicit AccountFieldBase(const orn::plovent::DigitLayout& layout) : m_layout(layout) {}

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);
    afx_msg LRESULT OnQueryControlSubtype(WPARAM, LPARAM);

    // What the field's text reads as: false for the zero (empty) account.
    virtual bool HoldsAccount(const CString& text) const = 0;
    virtual void ShowValueOf(const CString& text) = 0;
    // The exact texts of the zero account a paste may bring.
    virtual bool IsZeroText(const CString& text) const = 0;

    const orn::plovent::DigitLayout& m_layout;
    char m_cPlaceholder = '0';
    DECLARE_MESSAGE_MAP()
};

class AccEdit : public AccountFieldBase {
    DECLARE_DYNCREATE(AccEdit)
public:
    AccEdit();
    ~AccEdit() override;
    Account GetValue() const;
    void SetValue(const Account& value);

protected:
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    bool HoldsAccount(const CString& text) const override;
    void ShowValueOf(const CString& text) override;
    bool IsZeroText(const CString& text) const override;

    Account m_aFocus;
    DECLARE_MESSAGE_MAP()
};

// An account field that shows "x" for the digits not typed yet.
class AccMaskEdit : public AccEdit {
    DECLARE_DYNCREATE(AccMaskEdit)
public:
    AccMaskEdit();
    ~AccMaskEdit() override;
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnSetFocus(CWnd* oldWnd);

protected:
    void PreSubclassWindow() override { AccEdit::PreSubclassWindow(); }
    DECLARE_MESSAGE_MAP()
};

class NBAccEdit : public AccountFieldBase {
    DECLARE_DYNCREATE(NBAccEdit)
public:
    NBAccEdit();
    ~NBAccEdit() override;
    NBAccount GetValue() const;
    void SetValue(const NBAccount& value);
    // Lets the user pick an account in the outside account selection.
    void Holvedrinount();

protected:
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    bool HoldsAccount(const CString& text) const override;
    void ShowValueOf(const CString& text) override;
    bool IsZeroText(const CString& text) const override;

    NBAccount m_aFocus;
    DECLARE_MESSAGE_MAP()
};

void DDX_Account(CDataExchange* pDX, int id, Account& value);
void DDX_NBAccount(CDataExchange* pDX, int id, NBAccount& value);
