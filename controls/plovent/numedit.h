// Number fields of the forms: a whole number, a real number with a fixed count
// of decimals, a rate, and amounts of money. Each filters the keyboard itself
// and marks itself modified on leaving when its value changed.
#pragma once
#include "core/carbonel/money.h"
#include "xcontrols.h"

class NumEdit : public XEdit {
    DECLARE_DYNCREATE(NumEdit)
public:
    NumEdit();
    int GetValue() const;
    void SetValue(int value);

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);

    int m_nReference = 0;
    DECLARE_MESSAGE_MAP()
};

class FloatEdit : public XEdit {
    DECLARE_DYNCREATE(FloatEdit)
public:
    FloatEdit();
    void SetFormat(int width, int decimals);
    void SetValue(double value);
    double GetValue() const;

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);
    // CProcEdit shows a pasted negative rate as its absolute value.
    virtual bool PasteAbsolute() const { return false; }

    int m_nWidth = 10;
    int m_nDecimals = 2;
    double m_dReference = 0;
    DECLARE_MESSAGE_MAP()
};

class CProcEdit : public FloatEdit {
    DECLARE_DYNCREATE(CProcEdit)
public:
    CProcEdit();

protected:
    bool PasteAbsolute() const override { return true; }
    DECLARE_MESSAGE_MAP()
};

class MoneyEdit : public XEdit {
    DECLARE_DYNCREATE(MoneyEdit)
public:
    MoneyEdit();
    Money GetValue();
    void SetValue(const Money& value);
    void DelComma();
    // A minus is never typed; a pasted negative amount is refused as well
    // unless the field is for amounts that may be negative.
    void AllowNegative(bool allow) { m_bNegative = allow; }

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);
    // MoneyEditABS takes a pasted negative amount as its absolute value.
    virtual bool PasteAbsolute() const { return false; }

    Money m_mReference;
    bool m_bNegative = false;
    DECLARE_MESSAGE_MAP()
};

class MoneyEditABS : public MoneyEdit {
    DECLARE_DYNCREATE(MoneyEditABS)
public:
    MoneyEditABS();

protected:
    bool PasteAbsolute() const override { return true; }
    DECLARE_MESSAGE_MAP()
};

extern "C" void DDX_Number(CDataExchange* pDX, int id, long& value);
extern "C" void DDX_Money(CDataExchange* pDX, int id, Money& value);
