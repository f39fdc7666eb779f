// Telephone number fields: a Belarusian number in the fixed form
// "+375 XXXXXXXXX" (TelEdit) and a number in a mask of three digit groups
// (MultiTelEdit). Both overwrite positions, keep the caret out of the fixed
// parts, and on a wrong number keep the focus and show a short hint beside the
// field.
#pragma once
#include <functional>
#include <memory>

#include "xcontrols.h"

// The small tool window beside a phone field that names what is wrong.
class QN_InfoWnd : public CWnd {
public:
    explicit QN_InfoWnd(CWnd* owner);
    ~QN_InfoWnd() override;
    // Makes the window (a popup owned by parent) when it does not exist yet.
    BOOL CreateFor(CWnd* parent);
    // Shows " text " beside the owner field, 2 pixels away, as every hint
    // goes (orn::ui::PlaceHint): below it, or to a side where that covers no
    // other field, broken into lines where the window is narrow.
    void ShowText(const CString& text);
    void Hide();
    const CString& GetText() const { return m_strText; }

    static const char* ClassName() { return "QN_InfoWnd"; }

protected:
    afx_msg void OnPaint();

    CWnd* m_pOwner;
    CString m_strText;
    CString m_strShown; // the text in the lines it is drawn in
    DECLARE_MESSAGE_MAP()
};

// What both phone fields share: the hint window beside the field, the text
// taken as the reference on entering, the caret put at the first digit, and
// the check on leaving. A field gives its empty layout and where its first
// digit stands.
class PhoneEditBase : public XEdit {
    DECLARE_DYNAMIC(PhoneEditBase)
public:
    ~PhoneEditBase() override;

    CString GetValue() const;
    // Shows at most 255 characters of the text as they are.
    void SetValue(const CString& value);

    QN_InfoWnd* GetInfoWnd() const { return m_pInfo.get(); }

protected:
    PhoneEditBase();

    // The text of an empty field, and the position of the first digit in it.
    virtual CString Layout() const = 0;
    virtual int FirstDigit() const = 0;

    void PreSubclassWindow() override;

    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnDestroy();

    // The number check of a field: 1 when the number is acceptable, else 0
    // with the message and the hint (as ValidateValue).
    using NumberCheck =
        std::function<int(const char* value, CString& formatted, CString& message, CString& hint)>;
    // Where a refused number's hint goes: a field with a hint window of its
    // own shows and hides it there, in place of the window beside the field.
    struct HintShow {
        std::function<void(const CString& hint)> show;
        std::function<void()> hide;
    };
    // What leaving the field does after the standard handling: the modify flag
    // against the reference and, for a number the check refuses, the hint shown
    // and the focus kept. Leaving for the dialog's Cancel checks nothing.
    void CheckOnLeaving(CWnd* newWnd, const NumberCheck& check, const HintShow* hint = nullptr);

    char m_chPlaceholder = '_';
    CString m_strReference;
    std::unique_ptr<QN_InfoWnd> m_pInfo;

    DECLARE_MESSAGE_MAP()
};

class TelEdit : public PhoneEditBase {
    DECLARE_DYNCREATE(TelEdit)
public:
    TelEdit();
    ~TelEdit() override;

    // 1 for a valid or empty number, else 0 with the message and the short
    // hint; a valid number is written to formatted as "+375 " and nine digits.
    static int ValidateValue(const char* value, CString& formatted, CString& message, CString& hint,
                             const char* unused = nullptr);

protected:
    CString Layout() const override;
    int FirstDigit() const override;

    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};

class MultiTelEdit : public PhoneEditBase {
    DECLARE_DYNCREATE(MultiTelEdit)
public:
    MultiTelEdit();
    ~MultiTelEdit() override;

    // Group sizes and the leading plus; call before the field is shown.
    void SetPhoneFormat(int first, int middle, int last, int plus);
    void SetTrimmers(char open, char close);
    const CString& GetMask() const { return m_strMask; }

    // 1 for an empty value, the bare mask or a value that fits the mask.
    static int ValidateValue(const char* value, CString& formatted, CString& message, CString& hint,
                             const CString& mask);

protected:
    void ReCreateMask();
    // Positions of the layout (see the mask's description in the header).
    CString Layout() const override { return m_strMask; }
    int FirstDigit() const override { return m_nPlus ? 1 : 0; }
    int OpenPos() const { return FirstDigit() + m_nFirst; }
    int ClosePos() const { return FirstDigit() + m_nFirst + m_nMiddle + 1; }
    int Length() const { return m_strMask.GetLength(); }
    bool IsTrimmer(int pos) const { return pos == OpenPos() || pos == ClosePos(); }
    CString Working() const;

    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT OnPaste(WPARAM, LPARAM);
    afx_msg LRESULT OnCopy(WPARAM, LPARAM);
    afx_msg LRESULT OnCut(WPARAM, LPARAM);

    char m_chOpen = '(';
    char m_chClose = ')';
    CString m_strMask;
    int m_nFirst = 3;
    int m_nMiddle = 2;
    int m_nLast = 7;
    int m_nPlus = 0;

    DECLARE_MESSAGE_MAP()
};

extern "C" {
void DDX_Tel(CDataExchange* pDX, int id, CString& value);
void DDX_MTel(CDataExchange* pDX, int id, CString& value);
}
