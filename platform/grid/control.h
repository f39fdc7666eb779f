// Cell controls of the grid: each draws the cells whose style names its id and,
// for the current cell, handles keys and the mouse. Edit-like controls put a real
// window of the window system (an "Edit" or a "ComboBox") over the cell while
// the user types, so that typing, pasting and reading a cell work as in a form.
#pragma once
#include <memory>
#include <vector>

#include "platform/grid/core.h"
#include "platform/win/controls/controls.h"
#include "platform/win/object.h"

class CGXControl;
class CFont;

// A part of a cell control with a place of its own (a small button in a cell).
class CGXChild : public CObject {
    DECLARE_DYNAMIC(CGXChild)
public:
    explicit CGXChild(CGXControl* composite);
    ~CGXChild() override = default;
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    BOOL Intersects(CPoint point) const { return m_rect.PtInRect(point); }
    void SetText(LPCTSTR text) { m_sText = text ? text : ""; }
    virtual void Draw(CDC* dc, BOOL active) {}
    // A press, a drag and a release; a release inside after a press clicks.
    virtual BOOL LButtonDown(UINT flags, CPoint point);
    virtual BOOL MouseMove(UINT flags, CPoint point);
    virtual BOOL LButtonUp(UINT flags, CPoint point);
    virtual BOOL KeyPressed(UINT message, UINT key, UINT repeat = 1, UINT flags = 0) { return FALSE; }

    CGXControl* m_pComposite;
    CRect m_rect;
    CString m_sText;
    BOOL m_bPressed = FALSE;
    BOOL m_bTracking = FALSE;
};

// A push-button child: a raised face with its text, sunken while pressed.
class CGXButton : public CGXChild {
    DECLARE_DYNAMIC(CGXButton)
public:
    using CGXChild::CGXChild;
    void Draw(CDC* dc, BOOL active) override;
};

class CGXControl : public CObject {
    DECLARE_DYNAMIC(CGXControl)
public:
    explicit CGXControl(CGXGridCore* grid);
    ~CGXControl() override;
    CGXControl(const CGXControl&) = delete;
    CGXControl& operator=(const CGXControl&) = delete;

    CGXGridCore* Grid() const { return m_pGrid; }
    // The kit's control-class record: the run-time class of the control.
    const CRuntimeClass* GetControlClass() const { return GetRuntimeClass(); }

    // Makes the control the current cell's: loads its style and value.
    virtual void Init(ROWCOL row, ROWCOL col);
    BOOL IsInit() const { return m_nRow != GX_INVALID; }
    BOOL IsInit(ROWCOL row, ROWCOL col) const { return m_nRow == row && m_nCol == col; }
    virtual BOOL LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) { return TRUE; }
    // The style loaded by Init.
    const CGXStyle& StyleRef() const { return m_style; }

    virtual void Draw(CDC* dc, CRect rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
                      const CGXStyle* standardStyle);
    virtual void DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style);
    // The cell's right and bottom grid lines and the borders its style sets.
    virtual void DrawFrame(CDC* dc, const CRect& rect, const CGXStyle& style);
    // The text in the rectangle with the style's font, colour and alignment.
    void DrawCellText(CDC* dc, const CRect& rect, const CString& text, const CGXStyle& style);
    virtual void InvertBorders(CDC* dc, const CRect& rect) {}

    // The raw value (what the grid stores) and the text shown for a value.
    virtual BOOL GetValue(CString& result);
    virtual void SetValue(LPCTSTR raw);
    virtual BOOL GetControlText(CString& result, ROWCOL row, ROWCOL col, LPCTSTR raw, const CGXStyle& style);
    virtual BOOL GetCurrentText(CString& text) { return GetValue(text); }
    virtual void SetCurrentText(const CString& text) { SetValue(text); }
    // Writes the value into the grid; answers whether it did.
    virtual BOOL Store();
    virtual BOOL OnValidate() { return TRUE; }

    virtual BOOL IsActive() { return m_bActive; }
    virtual void SetActive(BOOL active) { m_bActive = active; }
    virtual BOOL GetModify() { return m_bModify; }
    virtual void SetModify(BOOL modify) { m_bModify = modify; }
    // Leaves the cell: deactivates and forgets the edit.
    virtual void Reset();
    // Typing activates it (edits, lists); the mouse goes to it (buttons).
    virtual BOOL CanActivate() { return FALSE; }
    virtual BOOL IsButtonControl() { return FALSE; }
    // Activates the control at once when its cell becomes current.
    virtual BOOL ActivateOnInit() { return FALSE; }
    // The window over the cell while active, or null.
    virtual HWND GetHwnd() { return nullptr; }
    // Editing started without a typed key: the caret goes after the text.
    virtual void SetCaretEnd() {}

    virtual BOOL KeyPressed(UINT message, UINT key, UINT repeat = 1, UINT flags = 0);
    virtual BOOL LButtonDown(UINT flags, CPoint point, UINT hitState);
    virtual BOOL LButtonUp(UINT flags, CPoint point, UINT hitState);
    virtual BOOL MouseMove(UINT flags, CPoint point, UINT hitState);
    virtual BOOL LButtonDblClk(UINT flags, CPoint point) { return FALSE; }
    // A click completed on the control (child null) or on one of its children:
    // the grid hears of it through OnClickedButtonRowCol.
    virtual void OnClickedButton(CGXChild* child);

    // The rectangle for the cell's text, and the size with the control's borders.
    virtual CRect GetCellRect(ROWCOL row, ROWCOL col, LPRECT rectItem = nullptr,
                              const CGXStyle* style = nullptr);
    virtual CSize AddBorders(CSize size, const CGXStyle& style) { return size; }
    // Places the children in the cell rectangle before drawing or a mouse action.
    virtual void OnInitChildren(ROWCOL row, ROWCOL col, const CRect& rect) {}

    void AddChild(CGXChild* child) { m_children.emplace_back(child); }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CGXChild* GetChild(int i) const { return m_children[i].get(); }
    CGXChild* ChildFromPt(CPoint point) const;

    ROWCOL m_nRow = GX_INVALID;
    ROWCOL m_nCol = GX_INVALID;

protected:
    CGXGridCore* m_pGrid;
    CGXStyle m_style;
    CString m_value;
    BOOL m_bActive = FALSE;
    BOOL m_bModify = FALSE;
    CGXChild* m_pressedChild = nullptr;
    std::vector<std::unique_ptr<CGXChild>> m_children;

private:
    // The fonts the control's cells were drawn with, made once each: a paint
    // draws hundreds of cells in the same few fonts.
    CFont& TextFont(const LOGFONT& font);
    std::vector<std::pair<LOGFONT, std::unique_ptr<CFont>>> m_fonts;
};

// Text that is never edited.
class CGXStatic : public CGXControl {
    DECLARE_DYNAMIC(CGXStatic)
public:
    using CGXControl::CGXControl;
};

// Header cells: a raised grey face.
class CGXHeader : public CGXStatic {
    DECLARE_DYNAMIC(CGXHeader)
public:
    using CGXStatic::CGXStatic;
    void DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style) override;
};

// A text cell edited in an "Edit" window placed over the cell.
class CGXEditControl : public CGXControl {
    DECLARE_DYNAMIC(CGXEditControl)
public:
    CGXEditControl(CGXGridCore* grid, UINT id = GX_IDS_CTRL_EDIT);
    ~CGXEditControl() override;

    void Init(ROWCOL row, ROWCOL col) override;
    BOOL LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) override;
    BOOL GetValue(CString& result) override;
    void SetValue(LPCTSTR raw) override;
    BOOL GetCurrentText(CString& text) override;
    void SetCurrentText(const CString& text) override;
    void SetActive(BOOL active) override;
    BOOL GetModify() override;
    void SetModify(BOOL modify) override;
    void Reset() override;
    BOOL CanActivate() override { return TRUE; }
    HWND GetHwnd() override { return m_bActive ? m_hWnd : nullptr; }
    void SetCaretEnd() override;
    // Starts editing with a typed character (it replaces the selected text).
    BOOL KeyPressed(UINT message, UINT key, UINT repeat = 1, UINT flags = 0) override;

    // The edit window's messages: a character, a key (answer TRUE when handled so
    // the edit does not see it) and the loss of the focus.
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual BOOL OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKillFocus(HWND newFocus);
    virtual LRESULT OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The edit window's standard handling.
    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The text the window shows for the value when editing starts.
    virtual CString EditText();
    void SetMaxLength(int length) { m_nMaxLength = length; }
    int GetMaxLength() const { return m_nMaxLength; }

    HWND m_hWnd = nullptr;
    UINT m_nID;

protected:
    virtual DWORD EditStyle() { return WS_CHILD | WS_BORDER | ES_AUTOHSCROLL; }
    virtual LPCTSTR WindowClass() { return "Edit"; }
    BOOL CreateWindowIfNeeded();
    // Creates the window when needed and lays it over the current cell. Without
    // a window (a grid that has none) the control is active on its value alone
    // and the answer is FALSE.
    BOOL PlaceWindowOnCell();
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    WNDPROC m_prevProc = nullptr;
    int m_nMaxLength = 0;
    CString m_startText;
};

// An edit with a fixed layout: the mask (user attribute 51023: "#" a digit,
// "A" a letter or digit, "?" a letter, "&" any character, anything else a fixed
// character) and the prompt shown in empty places (51024). The value is the
// characters of the places; typing overwrites places and steps over fixed characters.
class CGXMaskControl : public CGXEditControl {
    DECLARE_DYNAMIC(CGXMaskControl)
public:
    CGXMaskControl(CGXGridCore* grid, UINT id = GX_IDS_CTRL_MASKEDIT);
    BOOL LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) override;
    BOOL GetValue(CString& result) override;
    BOOL GetControlText(CString& result, ROWCOL row, ROWCOL col, LPCTSTR raw, const CGXStyle& style) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    LRESULT OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    CString EditText() override;
    // The caret goes after the last place typed (the first place when none is):
    // the prompt's blanks are no text to type after.
    void SetCaretEnd() override;
    // The place after the last one typed (the first place when none is).
    int FirstFreePlace() const;
    void SetMask(const CString& mask, const CString& prompt);
    // The mask applied to a value, and the value read back from a masked text.
    CString ApplyMask(const CString& raw) const;
    CString ValueFromText(const CString& text) const;

protected:
    static bool IsPlace(char m) { return m == '#' || m == 'A' || m == '?' || m == '&'; }
    static bool Fits(char m, unsigned char c);
    char PromptAt(int pos) const;
    CString m_mask, m_prompt;
};

// A number edit with two decimals: digits, one decimal point (a comma counts as
// one) and a leading minus.
class CGXCurrencyEdit : public CGXEditControl {
    DECLARE_DYNAMIC(CGXCurrencyEdit)
public:
    CGXCurrencyEdit(CGXGridCore* grid, UINT id = GX_IDS_CTRL_CURRENCY);
    BOOL GetValue(CString& result) override;
    void SetValue(LPCTSTR raw) override;
    BOOL GetControlText(CString& result, ROWCOL row, ROWCOL col, LPCTSTR raw, const CGXStyle& style) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void SetDecimals(int decimals) { m_decimals = decimals; }
    // A number text as the control keeps it ("1500.50"); empty for no number.
    CString Normalize(const CString& text) const;

protected:
    int m_decimals = 2;
};

// A push button; its caption is the style's choice list.
class CGXPushbutton : public CGXControl {
    DECLARE_DYNAMIC(CGXPushbutton)
public:
    using CGXControl::CGXControl;
    void Draw(CDC* dc, CRect rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
              const CGXStyle* standardStyle) override;
    BOOL IsButtonControl() override { return TRUE; }
    BOOL KeyPressed(UINT message, UINT key, UINT repeat = 1, UINT flags = 0) override;
    BOOL LButtonDown(UINT flags, CPoint point, UINT hitState) override;
    BOOL MouseMove(UINT flags, CPoint point, UINT hitState) override;
    BOOL LButtonUp(UINT flags, CPoint point, UINT hitState) override;

protected:
    BOOL IsPressedCell(ROWCOL row, ROWCOL col);
    BOOL m_bPressed = FALSE;
    BOOL m_bTracking = FALSE;
    CRect m_rectPressed;
};

// A check box: value "1" or "0"; a click or Space toggles it.
class CGXCheckBox : public CGXControl {
    DECLARE_DYNAMIC(CGXCheckBox)
public:
    using CGXControl::CGXControl;
    void Draw(CDC* dc, CRect rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
              const CGXStyle* standardStyle) override;
    BOOL IsButtonControl() override { return TRUE; }
    BOOL KeyPressed(UINT message, UINT key, UINT repeat = 1, UINT flags = 0) override;
    BOOL LButtonUp(UINT flags, CPoint point, UINT hitState) override;
    void Toggle();
};

// A picture: the value "#BMP(n)" names bitmap n of the resource chain.
class CGXBitmapButton : public CGXControl {
    DECLARE_DYNAMIC(CGXBitmapButton)
public:
    using CGXControl::CGXControl;
    void Draw(CDC* dc, CRect rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
              const CGXStyle* standardStyle) override;
    // Reads "#BMP(n)"; answers 0 for another text.
    static UINT ParseBitmapRef(const CString& text);
};

// A list cell in a "ComboBox" window placed over the cell; the items are the
// style's choice list. A drop-down list (the default) takes the chosen item's
// text as the value; a drop-down (CBS_DROPDOWN in the combo style) also takes
// a typed text: its edit box gets the keys and characters, and its text is the value.
class CGXComboBoxWnd : public CGXEditControl {
    DECLARE_DYNAMIC(CGXComboBoxWnd)
public:
    CGXComboBoxWnd(CGXGridCore* grid, UINT id = GX_IDS_CTRL_CBS_DROPDOWNLIST, DWORD comboStyle = 0);
    ~CGXComboBoxWnd() override;
    void Init(ROWCOL row, ROWCOL col) override;
    BOOL GetValue(CString& result) override;
    BOOL GetCurrentText(CString& text) override { return GetValue(text); }
    void SetValue(LPCTSTR raw) override;
    void SetActive(BOOL active) override;
    BOOL GetModify() override;
    void SetCaretEnd() override;
    // The combo, or its edit box while that has the focus.
    HWND GetHwnd() override;
    BOOL KeyPressed(UINT message, UINT key, UINT repeat = 1, UINT flags = 0) override;
    // The combo window's keys: Up and Down choose; Enter, Tab and Escape end as in an edit.
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKillFocus(HWND newFocus) override;
    // The items of the style's choice list.
    static std::vector<CString> SplitChoices(const CString& list);
    // Whether the combo has an edit box that takes typed text.
    bool TakesTypedText() const { return (m_comboStyle & 0x3) == CBS_DROPDOWN; }
    DWORD m_comboStyle;

protected:
    DWORD EditStyle() override {
        return WS_CHILD | WS_VSCROLL | (TakesTypedText() ? m_comboStyle : CBS_DROPDOWNLIST | m_comboStyle);
    }
    LPCTSTR WindowClass() override { return "ComboBox"; }
    void FillItems();
    // The standard handling of the edit box's messages (its own window procedure).
    LRESULT EditBoxProc(UINT message, WPARAM wParam, LPARAM lParam);
    int m_startSel = -1;
    HWND m_hEditBox = nullptr;
    WNDPROC m_editBoxProc = nullptr;

private:
    void HookEditBox();
    LRESULT OnEditBoxMessage(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK EditBoxHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};
