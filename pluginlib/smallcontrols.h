// Small controls of the plug-in forms: an edit of Latin capitals and digits,
// a floating-point amount edit with a digit budget, a tab control whose tabs
// carry their pages, a phone edit that can demand a mobile or a regional
// number, a combo box of identity document kinds, and the pop-up help of form
// fields.
#pragma once
#include "controls/mirandel/teledit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "platform/win/afx.h"
#include "pluginlib/hintwnd.h"

// Latin capitals and digits (and "-" when typed).
class LatinEdit : public StrEdit {
public:
    static const char kAllowed[];

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg LRESULT OnPaste(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// A number with at most m_nDigits integer digits and m_nDecimals decimals.
class FloatEditM : public XEdit {
    DECLARE_DYNCREATE(FloatEditM)
public:
    FloatEditM();
    ~FloatEditM() override;

    // The text (at most 40 characters) read as a number.
    double GetValue() const;
    // Shows the number left-aligned with the set decimals, blanks removed; an
    // empty text for a value below 0.000001 when zero is not shown.
    void SetValue(double value);
    void SetFormat(int digits, int decimals);
    void SetDigits(int digits, int decimals) { SetFormat(digits, decimals); }
    // A field for an amount that must be positive takes no minus, typed or
    // pasted; a new field takes one (balances and totals may be negative).
    void AllowNegative(bool allow) { m_bNegative = allow; }

    // The largest amount a field takes.
    static constexpr double kMaxValue = 922337203685476.0;

    int m_nDigits = 10;
    int m_nDecimals = 2;
    double m_dRemembered = 0;
    bool m_bNegative = true;

protected:
    CString Formatted(double value) const;

    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg LRESULT OnPaste(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// A tab control whose items carry their page windows (item lParam: the
// page's CWnd*): leaving a tab saves its page's data and hides it, the new
// tab's page is shown over the display area.
class CPageTabCtrl : public CTabCtrl {
public:
    // Appends a tab for the page; answers the item's index.
    int AddPage(const char* caption, CWnd* page);
    CWnd* GetPage(int item) const;

protected:
    afx_msg void OnSelChanging(NMHDR* header, LRESULT* result);
    afx_msg void OnSelChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

// Kinds of number a TelKindEdit demands.
enum { PHONE_ANY = 0, PHONE_MOBILE = 1, PHONE_REGIONAL = 2 };

// A refused number's hint shows in the hint window below the field.
class TelKindEdit : public TelEdit {
public:
    int m_nKind = PHONE_ANY;
    const CHintWnd& GetHintWnd() const { return m_hint; }

    // 1 when the number is acceptable for the kind, else 0 with the message
    // and the hint.
    static int CheckPhoneKind(const char* number, CString& formatted, CString& message, CString& hint,
                              int kind);
    // 1 a mobile operator's code, 2 a regional code, 0 neither.
    static int GetPhoneKind(const char* number);

protected:
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CHintWnd m_hint;
};

// Identity document kinds: 1 "Паспорт", 2 "Вид на жительство", 3 "Иное".
class CTypeDocumentCombo : public XComboBox {
    DECLARE_DYNCREATE(CTypeDocumentCombo)
public:
    CTypeDocumentCombo();
    ~CTypeDocumentCombo() override;
    void Reload() override;
};

// Exchanges the kind number of a CTypeDocumentCombo.
void DDX_TypeDocument(CDataExchange* pDX, int id, long& value);
void DDX_TypeDocument(CDataExchange* pDX, int id, int& value);

// The text pop-up request of the HTML help (command HH_DISPLAY_TEXT_POPUP).
#ifndef ORN_HH_POPUP_DEFINED
#define ORN_HH_POPUP_DEFINED
struct HH_POPUP {
    int cbStruct = sizeof(HH_POPUP);
    HINSTANCE hinst = nullptr;
    UINT idString = 0;
    LPCTSTR pszText = nullptr;
    POINT pt{-1, -1};
    COLORREF clrForeground = static_cast<COLORREF>(-1);
    COLORREF clrBackground = static_cast<COLORREF>(-1);
    RECT rcMargins{-1, -1, -1, -1};
    LPCTSTR pszFont = nullptr;
};
#endif

// The help topic of a form field: the request's control id holds the page
// (template) number in its high 16 bits and the control id in its low 16.
// 0 when there is no such field in the help table.
int GetHelpTopic(int page, int control);
// Shows the field's topic of "Tessavor.chm" (beside the application's help
// file) as a text pop-up. 1 when the pop-up was shown or the request is not
// about a window; 0 when the help system showed nothing.
int ShowHelpPopup(HELPINFO* info);
// Gives the dialog's help buttons (the push buttons the help table lists for
// its template) the shared question-mark picture in place of their text; the
// founder's row dialog (133) takes the row dialogs' own picture.
void ShowHelpPictures(CWnd* dialog, int page);
// The help picture on one push button (the founders' dialog's own when line).
void ShowHelpPicture(CWnd* button, bool line = false);
// Shows a short text as a pop-up under the control's left corner (font
// "Arial, 8"): the hints of the forms' hint buttons. 1 when it was shown.
int ShowTextPopup(CWnd* control, const char* text);
