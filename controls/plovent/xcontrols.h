// The control base of the forms: the edit field, drop-down list, list and
// button that every typed field derives from. They share the keyboard of the
// forms (Up and Down move between fields, type-ahead in lists), the fixed state
// (red frame, no changes) and the obligatory state (purple frame), and answer a
// dialog that asks which kind of control they are.
#pragma once
#include <climits>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/afx.h"
#include "xcontrols_text.h"

// Control-type protocol: sent with both parameters 0.
#define WM_QUERY_CONTROL_TYPE 0x1E6D
#define WM_QUERY_CONTROL_SUBTYPE 0x1E6F
#define XCONTROL_TYPE_EDIT 3000
#define XCONTROL_TYPE_COMBO 4000
#define XCONTROL_TYPE_BUTTON 5000
#define XCONTROL_SUBTYPE_ACCOUNT 9401
#define XCONTROL_SUBTYPE_IBAN 9402
#define XCONTROL_SUBTYPE_IBANACC 9403

namespace orn::plovent {
// What the keys of a fixed-layout field (date, time, account, contract number)
// depend on: where its separators stand and how far each key reaches.
struct FixedKeys {
    std::span<const int> separators;
    char placeholder = '0';
    // Right steps over two places when a separator stands this far past the
    // caret (1: the next place; 0: the caret stands before the separator).
    int rightReach = 1;
    // Clearing a selection stops before this position; Delete alone clears
    // nothing from this position on.
    int selectionLimit = INT_MAX;
    int deleteLimit = INT_MAX;
    // What clearing a selection writes at a separator; 0 leaves what stands there.
    char separatorFill = 0;

    bool IsSeparator(int pos) const;
};
} // namespace orn::plovent

class XEdit : public CEdit {
    DECLARE_DYNCREATE(XEdit)
public:
    XEdit();
    ~XEdit() override;

    int IsFixed() const { return m_nState & 1; }
    void Fix(int on);
    int IsObligatory() const { return m_nState & 2; }
    void SetObligatory(int on);
    int IsEnableFixed() const { return m_bEnableFix; }
    void EnableFix(int on) { m_bEnableFix = on; }
    int IsZeroShow() const { return m_bZeroShow; }
    void SetZeroShow(int on) { m_bZeroShow = on; }

    int GetCaretPosition() const;
    void SetCaretPosition(int position);
    void SetText(const char* text);
    // Copies the text into buffer (size bytes, terminated, cut to fit).
    void GetText(char* buffer, int size) const;
    CString Text() const;

protected:
    // A fixed or read-only field takes no paste, whatever paste handler its class has.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void NotifyParent(unsigned short code);

    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnPaint();
    afx_msg LRESULT OnQueryControlType(WPARAM, LPARAM);

    // Shared by the typed fields: the selection and the caret.
    void GetSelection(int& start, int& end) const;
    void Select(int start, int end);
    // Shows the text the field computed (not as a user change) with the caret at pos.
    void Show(const CString& text, int caret);
    void ShowSelectedAll(const CString& text);
    // A click into a field that shows only its empty layout: a field without
    // the focus takes it (its focus handler places the caret or selects the
    // layout), a focused one selects the whole layout; the click goes no
    // further. The edit would move the caret to the mouse, often past the last
    // position, where typed characters go nowhere.
    void ClickWithoutValue();
    // The selection is replaced as if pasted, with undo allowed.
    void ReplaceSelection(const CString& text);
    // The clipboard's text replaces the selection, or the whole text when
    // nothing is selected, with undo allowed; false (nothing changed) when the
    // clipboard holds no text.
    bool PasteOverSelectionOrAll();
    void UndoLast();
    void SetModified(bool modified);
    bool IsReadOnly() const;
    static bool ControlHeld();
    static bool ShiftHeld();
    // The standard handling of the current message with another character or key.
    void DefaultChar(UINT ch);
    void DefaultKey(UINT vk);
    // Typing into a decimal field (FloatEdit, MoneyEdit): the character goes
    // in when the number stays within width digits before the point (width < 0:
    // no such limit) and decimals after it; a comma becomes the point, and a
    // second point moves the caret past the first. money: an amount, whose text
    // takes nothing more at 19 characters.
    void TypeDecimal(UINT ch, int width, int decimals, bool money);
    // The keyboard of a fixed-layout field: Left and Right step over the
    // separators, Delete writes the placeholder in place (nothing shifts) and
    // does nothing in a read-only or fixed field; other keys as XEdit's.
    void FixedLayoutKeyDown(UINT ch, UINT repeat, UINT flags, const orn::plovent::FixedKeys& keys);

    int m_bZeroShow = 0;
    int m_nState = 0;
    int m_bEnableFix = 0;

    DECLARE_MESSAGE_MAP()
};

class XComboBox : public CComboBox {
    DECLARE_DYNCREATE(XComboBox)
public:
    XComboBox();
    ~XComboBox() override;

    int IsFixed() const { return m_nState & 1; }
    void Fix(int on);
    int IsObligatory() const { return m_nState & 2; }
    void SetObligatory(int on);
    int IsEnableFixed() const { return m_bEnableFix; }
    void EnableFix(int on) { m_bEnableFix = on; }

    virtual int SetSelData(long data);
    virtual void Reload() {}
    int GetSelectionData();
    int FindSubString(char* pattern);

    // 0 no extra item, 1 "  --- Нет ---", 2 "  --- Все ---" (item data 0).
    int m_nFirstItem = 0;
    // Set by the first loading exchange that filled the list.
    int m_bLoaded = 0;
    // The item data kept while the list is fixed.
    long m_lRemembered = -1;

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void PreSubclassWindow() override;
    void NotifySelChange();

    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnPaint();
    afx_msg LRESULT OnQueryControlType(WPARAM, LPARAM);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    afx_msg void OnDropdown();

    orn::plovent::TypeAhead m_typed;
    int m_nState = 0;
    int m_bEnableFix = 0;

    friend class CFixedFields;
    DECLARE_MESSAGE_MAP()
};

class CHintPopup;

// A list box that shows the whole text of its selected item in a tool window
// when the item is wider than the list.
class CHintListBox : public CListBox {
public:
    CHintListBox();
    ~CHintListBox() override;
    BOOL DestroyWindow() override;
    // Shows the hint for the selection, or hides it when there is nothing to show.
    void ShowHintForSelection();
    void HideHint();
    CHintPopup* Hint() const { return m_pHint.get(); }

    // The instance that the drop-down lists of the combo boxes share.
    static CHintListBox& Shared();
    // A combo box's colour request: the shared instance, when free, takes the
    // window that asks when it is the drop-down list (not the box's edit).
    static void TakeDropDownList(CWnd* wnd, UINT ctlColor);

protected:
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnShowWindow(BOOL show, UINT status);

    std::unique_ptr<CHintPopup> m_pHint;
    DECLARE_MESSAGE_MAP()
};

// The tool window of the hint: the item's text on the highlight colour, over
// the item, in lines when it is wider than the screen.
class CHintPopup : public CWnd {
public:
    CHintPopup() = default;
    ~CHintPopup() override;
    // Shows the text over the item rectangle (screen coordinates); false when it fits.
    bool ShowFor(CListBox* owner, int item, const CRect& itemScreen, const CString& text);
    int Item() const { return m_nItem; }
    const CString& Text() const { return m_strText; }

    static const char* ClassName() { return "HINT_COMBO_WND_FORM_BRUSK"; }

protected:
    afx_msg void OnPaint();

    int m_nItem = -1;
    CListBox* m_pOwner = nullptr;
    CString m_strText;
    CString m_strShown; // the text as drawn: in lines when the screen is too narrow for it
    bool m_bLines = false;
    CString m_strClass;
    DECLARE_MESSAGE_MAP()
};

class XListBox : public CHintListBox {
    DECLARE_DYNCREATE(XListBox)
public:
    XListBox();
    ~XListBox() override;
    int FindSubString(char* pattern);

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    orn::plovent::TypeAhead m_typed;
    DECLARE_MESSAGE_MAP()
};

class XButton : public CButton {
    DECLARE_DYNCREATE(XButton)
public:
    XButton();
    ~XButton() override;
    int IsFixed() const { return m_bFixed; }
    void Fix(int on);
    int IsEnableFixed() const { return m_bEnableFix; }
    void EnableFix(int on) { m_bEnableFix = on; }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnQueryControlType(WPARAM, LPARAM);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);

    int m_bFixed = 0;
    int m_bEnableFix = 0;
    int m_nRemembered = -1;

    friend class CFixedFields;
    DECLARE_MESSAGE_MAP()
};

// A combo box whose drop-down list shows the hint for clipped items.
class CHintCombo : public CComboBox {
public:
    CHintCombo();
    ~CHintCombo() override;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    DECLARE_MESSAGE_MAP()
};

// Keeps the values of the fields a user fixed with F7 from one use of a
// dialog to the next.
class CFixedFields {
public:
    CFixedFields() = default;
    CFixedFields(const CFixedFields&) = default;
    CFixedFields& operator=(const CFixedFields&) = default;
    virtual ~CFixedFields() = default;

    // store non-zero: remember the fixed fields of the dialog; 0: give them back.
    void UpdateFixedFields(CWnd* dialog, int store);
    void StoreInVector(unsigned id, const CString& text);
    int FindInVectorFromID(unsigned id, CString& text) const;
    const std::vector<std::pair<unsigned, CString>>& Pairs() const { return m_fields; }

private:
    std::vector<std::pair<unsigned, CString>> m_fields;
};

// Exchange of a code with any list derived from XComboBox.
void DDX_XCode(CDataExchange* pDX, int id, long& value);
void DDX_AnalyticCode(CDataExchange* pDX, int id, long& value);
void DDX_CurrCode(CDataExchange* pDX, int id, long& value);
void DDX_DocType(CDataExchange* pDX, int id, long& value);

// Passes the call on to the database library's own export when that library
// is loaded already; 0 otherwise.
extern "C" INT_PTR ClearHelpInformation();
