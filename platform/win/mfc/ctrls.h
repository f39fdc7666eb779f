// The class library's wrappers of the standard controls: each is a CWnd that
// sends the control's messages.
#pragma once
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/mfc/wnd.h"

// Turns calls on typed methods into window messages: an argument is cast into WPARAM or LPARAM,
// and the reply is cast back to the method's return type. Most wrappers keep no state, so the
// control itself holds the truth and its window must exist before they are called; the check list
// is the exception, holding check marks in its own vector. Control failures mostly surface as the
// message's raw result, often -1 or 0, with no translation. In the other direction, the button,
// list and combo classes override OnChildNotify and offer virtual hooks for owner drawing. This
// macro writes the virtual Create for controls that have no caption, passing a null text.
#define ORN_CTRL_CREATE(cls)                                                                                 \
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {                              \
        return CWnd::Create(cls, nullptr, style, rect, parent, id);                                          \
    }

class CStatic : public CWnd {
    // Declares the run-time class record for type checks; the class needs the matching
    // IMPLEMENT_DYNAMIC in one source file, or the link fails.
    DECLARE_DYNAMIC(CStatic)
public:
    // Written out rather than taken from the macro because a static control shows its window text.
    // The default id suits labels that are not looked up by id.
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xffff) {
        return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
    }
    // The result is the icon the control held before, null if there was none, so a null return
    // does not signal failure. STM_SETICON takes the handle in WPARAM, unlike the image message
    // that SetBitmap uses.
    HICON SetIcon(HICON icon) {
        return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
    }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
    // The image kind goes in WPARAM and the handle in LPARAM. The previous bitmap comes back, and
    // the caller must not lose it if it still has to be deleted.
    HBITMAP SetBitmap(HBITMAP bitmap) {
        return reinterpret_cast<HBITMAP>(
            SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_BUTTON, text, style, rect, parent, id);
    }
    // Returns a set of bits that covers the check state as well as pushed and focus. GetCheck
    // reports the check state alone, so compare that one with BST_CHECKED and test this one with a
    // mask.
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    // Changes just the pressed look. The check state stays as it is and the parent gets no click;
    // Click is the method that acts like the user.
    void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, highlight); }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    // Takes BST_UNCHECKED (0), BST_CHECKED (1) or BST_INDETERMINATE (2); the last has a meaning
    // for three-state buttons.
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    // A window style keeps the bits particular to its class in the low 16 and the general WS_ bits
    // above them, so the mask drops WS_CHILD, WS_VISIBLE and the like. For example 0x50010003
    // gives 0x0003, BS_AUTOCHECKBOX, only once WS_TABSTOP (0x00010000) has been masked off too.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    // Returns the bitmap set before, not a success flag. Whether the image shows together with the
    // text or in place of it depends on the button's style.
    HBITMAP SetBitmap(HBITMAP bitmap) {
        return reinterpret_cast<HBITMAP>(
            SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
    HICON SetIcon(HICON icon) {
        return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
    }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
    // Simulates a press and release, so the parent's BN_CLICKED handler runs before this call
    // returns.
    void Click() { SendMessage(BM_CLICK); }
    // The default paints nothing, so a button with BS_OWNERDRAW needs a derived class that
    // overrides this, or a parent that draws it.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}

protected:
    // In this class library's scheme the parent offers a message about a control to the control's
    // own object first. A TRUE return means the message is dealt with, and the value for its
    // sender is then passed through result.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// Positions in the text are zero-based character indexes counted from the start of the whole text,
// not of a line; the line methods convert between the two. Several of the messages, such as those
// for the formatting rectangle, tab stops and vertical scrolling, have an effect on multiline
// edits alone.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    ORN_CTRL_CREATE(WC_EDIT)
    BOOL CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
    // An empty control still counts one line, so the result is at least 1.
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    // The flag is set by the control when the user changes the text, and it stays set until
    // SetModify(FALSE) clears it, typically after a save.
    BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
    void GetRect(LPRECT rect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
    // Packs the start in the low word and the end in the high word, so it cannot express positions
    // above 65535. Use the overload with two references for long texts.
    DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
    // The message writes both ends through pointers to DWORD, which gives the full 32-bit range.
    // The end is the position after the last selected character, so start equal to end means a
    // bare caret.
    void GetSel(int& start, int& end) const {
        DWORD s = 0, e = 0;
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        start = static_cast<int>(s);
        end = static_cast<int>(e);
    }
    // Unpacks the form that the one-value GetSel returns. The casts to short turn a word of 0xFFFF
    // into -1, which has a special meaning for the message: 0xFFFF0000 becomes start 0, end -1 and
    // selects all the text.
    void SetSel(DWORD selection, BOOL noScroll = FALSE) {
        SetSel(static_cast<short>(LOWORD(selection)), static_cast<short>(HIWORD(selection)), noScroll);
    }
    // A start of -1 removes the selection, and 0 with -1 selects everything.
    void SetSel(int start, int end, BOOL noScroll = FALSE) {
        SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(start)), end);
        // EM_SETSEL does not scroll by itself, so without this second message the new selection
        // can lie outside the visible part. It has to follow the first, since it scrolls to where
        // the caret is by then.
        if (!noScroll) SendMessage(EM_SCROLLCARET);
    }
    // With no selection the text is inserted at the caret. With canUndo left FALSE the user cannot
    // take the replacement back.
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE) {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    // Zero does not forbid input: it asks the control for its largest default limit. The limit
    // applies to what the user types or pastes, not to text set by the program, and does not
    // shorten text already there.
    void LimitText(int maxChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }
    void SetLimitText(UINT maxChars) { SendMessage(EM_LIMITTEXT, maxChars); }
    UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
    // Gives the character index at which a line begins; -1 stands for the line with the caret. A
    // line number past the end yields -1.
    int LineIndex(int line = -1) const {
        return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
    }
    int LineLength(int line = -1) const {
        return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(line)));
    }
    // The default of -1 asks for the line that holds the caret, or the line where the selection
    // begins if there is one.
    int LineFromChar(int index = -1) const {
        return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(index)));
    }
    // Copies at most maxLength characters of the line; the result is not terminated.
    int GetLine(int index, LPTSTR buffer, int maxLength) const;
    // For a single-line edit the result is the index of the first visible character instead of a
    // line.
    int GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
    // The message wants the horizontal amount in WPARAM and the vertical one in LPARAM, the
    // reverse of the parameter order here. Both are relative, and negative values scroll back.
    void LineScroll(int lines, int chars = 0) {
        SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), lines);
    }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
    // Deletes the selected text without touching the clipboard; it does not empty the control. Cut
    // does the same but leaves a copy on the clipboard.
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
    // A read-only edit still lets the user select and copy, unlike a disabled one. The program can
    // go on changing the text.
    BOOL SetReadOnly(BOOL readOnly = TRUE) {
        return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly));
    }
    void SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch)); }
    TCHAR GetPasswordChar() const { return static_cast<TCHAR>(SendMessage(EM_GETPASSWORDCHAR)); }
    // The two flags say that both halves of the packed value count. Left goes in the low word and
    // right in the high word, in pixels: 4 and 6 make 0x00060004.
    void SetMargins(UINT left, UINT right) {
        SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(left, right));
    }
    DWORD GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS)); }
    // The casts to short keep the sign, because a character scrolled out of view has negative
    // client coordinates: a low word of 0xFFF0 must become -16, not 65520.
    CPoint PosFromChar(UINT index) const {
        LRESULT r = SendMessage(EM_POSFROMCHAR, index);
        return CPoint(static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r)));
    }
    int CharFromPos(CPoint point) const {
        return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y)));
    }
    // Distances are in dialog units, not pixels. A count of 0 restores the default spacing, 1
    // repeats the single distance, and more give the individual stops. The control does not
    // repaint by itself, so invalidate it if text is already shown.
    BOOL SetTabStops(int count, LPINT stops) {
        return static_cast<BOOL>(
            SendMessage(EM_SETTABSTOPS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(stops)));
    }
    // Sets the area in which a multiline edit lays out its text and repaints; a null rectangle
    // restores the default area. SetRectNP does the same without the repaint.
    void SetRect(LPCRECT rect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
    void SetRectNP(LPCRECT rect) { SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(rect)); }
};

// Items are addressed by zero-based index, and an index shifts when an item before it is inserted
// or deleted. Failures come back as LB_ERR (-1), or LB_ERRSPACE (-2) when memory runs out. Some
// calls fit just one selection mode: GetCurSel and SetCurSel serve single selection, SetSel and
// GetSelItems multiple selection.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    ORN_CTRL_CREATE(WC_LISTBOX)
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    // Passing -1 clears the selection, and the return is then LB_ERR even though nothing went
    // wrong. The parent gets no LBN_SELCHANGE for a change made this way.
    int SetCurSel(int index) {
        return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
    }
    int GetSel(int index) const {
        return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index)));
    }
    // The message takes the flag first and the index second. An index of -1 applies the flag to
    // all the items.
    int SetSel(int index, BOOL select = TRUE) {
        return static_cast<int>(SendMessage(LB_SETSEL, select, index));
    }
    // Returns LB_ERR for a single-selection list, so check for a negative value before sizing a
    // buffer for GetSelItems.
    int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
    // Writes at most maxItems indexes to items and returns how many it wrote; items must have room
    // for that many integers.
    int GetSelItems(int maxItems, LPINT items) const {
        return static_cast<int>(
            SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxItems), reinterpret_cast<LPARAM>(items)));
    }
    // Both ends are included. They are packed as 16-bit words, so indexes above 65535 cannot be
    // passed.
    int SelItemRange(BOOL select, int first, int last) {
        return static_cast<int>(SendMessage(LB_SELITEMRANGE, select, MAKELONG(first, last)));
    }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int index) {
        return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index)));
    }
    // An error comes back as LB_ERR widened to DWORD_PTR, which looks the same as a stored value
    // of -1.
    DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data) {
        return static_cast<int>(
            SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    // Uses the same slot as SetItemData, so an item holds either a number or a pointer. The list
    // does not own what the pointer refers to; free it when the item goes away.
    int SetItemDataPtr(int index, void* data) {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }
    int GetItemRect(int index, LPRECT rect) const {
        return static_cast<int>(
            SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
    }
    // No length is passed, so the buffer must already hold GetTextLen(index) + 1 characters, the
    // extra one for the terminator.
    int GetText(int index, LPTSTR buffer) const {
        return static_cast<int>(
            SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
    }
    // With no return value, a bad index cannot be reported here; check the index first where that
    // matters.
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const {
        return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
    }
    int GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
    int SetCaretIndex(int index, BOOL scroll = TRUE) {
        return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), scroll));
    }
    int GetAnchorIndex() const { return static_cast<int>(SendMessage(LB_GETANCHORINDEX)); }
    void SetAnchorIndex(int index) { SendMessage(LB_SETANCHORINDEX, static_cast<WPARAM>(index)); }
    // The index matters just for lists with LBS_OWNERDRAWVARIABLE; otherwise all items share one
    // height and the index must be 0.
    int GetItemHeight(int index) const {
        return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
    }
    // The height occupies the low word, so it is limited to 16 bits.
    int SetItemHeight(int index, UINT height) {
        return static_cast<int>(
            SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELONG(height, 0)));
    }
    void SetColumnWidth(int width) { SendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(width)); }
    // The list does not measure its strings, so the horizontal scroll bar needs this width in
    // pixels to know how far the text reaches. The list also needs the WS_HSCROLL style.
    void SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent)); }
    BOOL SetTabStops(int count, LPINT stops) {
        return static_cast<BOOL>(
            SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(stops)));
    }
    // Finds the item nearest to a point in client coordinates, even if the point misses them all.
    // The high word tells whether it lay outside the client area and the low word is the index:
    // 0x00010007 gives outside 1 and item 7. Check outside before treating the result as a hit.
    UINT ItemFromPoint(CPoint point, BOOL& outside) const {
        LRESULT r = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
        outside = HIWORD(r);
        return LOWORD(r);
    }
    // With LBS_SORT the item lands in sorted position, so use the returned index instead of
    // assuming the last one.
    int AddString(LPCTSTR text) {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    // Returns the number of items left, not the index removed. Items after it move down by one, so
    // a loop that deletes several should run from the end.
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
    // Puts the item exactly where asked, even in a list with LBS_SORT; -1 appends it. Mixing this
    // with AddString on a sorted list can break the order.
    int InsertString(int index, LPCTSTR text) {
        return static_cast<int>(
            SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    // Matches the start of an item without regard to case. The search begins after startAfter and
    // wraps round to the top, so -1 searches the list from its first item.
    int FindString(int startAfter, LPCTSTR text) const {
        return static_cast<int>(
            SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
    }
    // Compares the whole string, still without regard to case; FindString would accept "Report 2"
    // for "Report".
    int FindStringExact(int startAfter, LPCTSTR text) const {
        return static_cast<int>(
            SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
    }
    // Searches by prefix as FindString does, and also selects the item found. If nothing matches,
    // the selection stays as it was.
    int SelectString(int startAfter, LPCTSTR text) {
        return static_cast<int>(
            SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
    }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    // Zero means that the two items are equal, so a sorted owner-drawn list without strings gets
    // no useful order unless a derived class overrides this.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    // Gives a derived class the chance to release what an item's data points to as the item is
    // removed.
    virtual void DeleteItem(LPDELETEITEMSTRUCT) {}
    // A result of -1 asks the list to carry out its default action for the key, -2 says the key is
    // fully handled, and zero or more names the item on which to perform the default action.
    virtual int VKeyToItem(UINT, UINT) { return -1; }
    virtual int CharToItem(UINT, UINT) { return -1; }

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// A list box whose items carry a check box (owner-drawn list with strings).
#define BS_CHECKLIST_DEFAULT BS_AUTOCHECKBOX
#define CLBN_CHKCHANGE 40
// Adds a check mark and an enabled flag per item on top of the plain list box. The control knows
// nothing of either, so they live in this object. The base class's AddString, InsertString and
// DeleteString are not virtual: a change they make to the rows can be seen here as a message in
// WindowProc, not as an overridden call.
class CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)
public:
    // Can override the base version because the macro declares that one virtual. A list created by
    // a dialog template does not come through here, so set-up needed by both kinds must not rest
    // on this method alone.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    // Stores the style and nothing more: no item is changed and no repaint is requested. Set it
    // before the list is shown, or invalidate the list afterwards.
    void SetCheckStyle(UINT style) { m_nStyle = style; }
    UINT GetCheckStyle() const { return m_nStyle; }
    void SetCheck(int index, int check);
    int GetCheck(int index) const;
    // Acts on a single item. Enabling or disabling the whole list is a matter for the window
    // itself.
    void Enable(int index, BOOL enabled = TRUE);
    BOOL IsEnabled(int index) const;
    // Receives the item's rectangle and the check box's rectangle and returns one; being virtual,
    // it lets a derived list influence where the box is placed.
    virtual CRect OnGetCheckPosition(CRect rectItem, CRect rectCheckBox);
    // Draws an item's text; the box at its left is drawn before by the list itself.
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PreSubclassWindow() override;

private:
    // A new entry starts unchecked and enabled, so growing the vector gives usable defaults
    // without further work.
    struct CheckData {
        int check = 0;
        BOOL enabled = TRUE;
    };
    // Entries have no key of their own, just their place in the vector. Code that changes the
    // order or number of rows has to keep this in step, or marks end up on the wrong items.
    std::vector<CheckData> m_checks;
    UINT m_nStyle = BS_AUTOCHECKBOX;
    void Toggle(int index);
};

// Joins an edit or static field with a drop-down list. Methods on item indexes address the list,
// while LimitText, the EditSel pair and the clipboard methods address the edit field and have no
// use in a CBS_DROPDOWNLIST combo. Failures come back as CB_ERR (-1) or CB_ERRSPACE (-2).
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    ORN_CTRL_CREATE(WC_COMBOBOX)
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // Also puts the item's text in the edit field; -1 clears both the selection and the field. The
    // parent gets no CBN_SELCHANGE, so update dependent state by hand.
    int SetCurSel(int index) {
        return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
    }
    // The start is in the low word and the position after the last selected character in the high
    // word.
    DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
    BOOL LimitText(int maxChars) {
        return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(maxChars)));
    }
    // Both positions travel in one LPARAM, unlike CEdit::SetSel, so they are limited to 16 bits. A
    // start of -1 removes the selection and an end of -1 extends it to the end of the text.
    BOOL SetEditSel(int start, int end) {
        return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELONG(start, end)));
    }
    DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data) {
        return static_cast<int>(
            SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    // Shares its slot with SetItemData. The combo box does not free the object behind the pointer.
    int SetItemDataPtr(int index, void* data) {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }
    // The buffer must hold GetLBTextLen(index) + 1 characters, as the message carries no size.
    int GetLBText(int index, LPTSTR buffer) const {
        return static_cast<int>(
            SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
    }
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const {
        return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    }
    // An index of -1 sets the height of the selection field instead of the list items. Without
    // CBS_OWNERDRAWVARIABLE, index 0 sets the height for all the items.
    int SetItemHeight(int index, UINT height) {
        return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height));
    }
    int GetItemHeight(int index) const {
        return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
    }
    // Success is reported as CB_OKAY, which is 0, and failure as CB_ERR, so do not test the result
    // as a Boolean.
    int SetExtendedUI(BOOL extended = TRUE) {
        return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, extended));
    }
    BOOL GetExtendedUI() const { return static_cast<BOOL>(SendMessage(CB_GETEXTENDEDUI)); }
    // The rectangle is in screen coordinates; convert it before using it with positions inside a
    // parent window.
    void GetDroppedControlRect(LPRECT rect) const {
        SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rect));
    }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    int GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
    // Sets a minimum: the list is not made narrower than the combo box itself.
    int SetDroppedWidth(UINT width) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width)); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(CB_GETTOPINDEX)); }
    int SetTopIndex(int index) {
        return static_cast<int>(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(index)));
    }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    int AddString(LPCTSTR text) {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    int InsertString(int index, LPCTSTR text) {
        return static_cast<int>(
            SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    // Empties the list and the edit field. Clear, further down, merely deletes the selected text
    // in the edit field.
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int FindString(int startAfter, LPCTSTR text) const {
        return static_cast<int>(
            SendMessage(CB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
    }
    int FindStringExact(int startAfter, LPCTSTR text) const {
        return static_cast<int>(
            SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
    }
    // On a match, both the selection and the edit field's text change; with no match, the two keep
    // what they had.
    int SelectString(int startAfter, LPCTSTR text) {
        return static_cast<int>(
            SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
    }
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    virtual void DeleteItem(LPDELETEITEMSTRUCT) {}

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// Represents a scroll bar that is a window of its own, not the bars along a window's edge. SB_CTL
// in the calls below says so: m_hWnd is the bar, not a window that owns one.
class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    ORN_CTRL_CREATE(WC_SCROLLBAR)
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }
    void GetScrollRange(LPINT minPos, LPINT maxPos) const {
        ::GetScrollRange(m_hWnd, SB_CTL, minPos, maxPos);
    }
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE) {
        ::SetScrollRange(m_hWnd, SB_CTL, minPos, maxPos, redraw);
    }
    // The bar is a window in its own right, so showing it is plain ShowWindow.
    void ShowScrollBar(BOOL show = TRUE) { ::ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE); }
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, SB_CTL, arrows); }
    // SBM_SETSCROLLINFO replies with the thumb position, which may properly be 0. That value would
    // be misleading as a success flag, so it is dropped and TRUE is returned. The caller's fMask
    // decides which fields are applied.
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE) {
        SendMessage(SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info));
        return TRUE;
    }
    // Overwrites the caller's fMask with the mask argument, so a value put in that field
    // beforehand has no effect.
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL) {
        if (!info) return FALSE;
        info->fMask = mask;
        return static_cast<BOOL>(SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    }
    int GetScrollLimit() {
        SCROLLINFO si;
        GetScrollInfo(&si, SIF_RANGE | SIF_PAGE);
        // The thumb has length, so the last position it can reach lies a page less one below the
        // maximum. With nMax 99 and nPage 10 the limit is 99 - 9 = 90. The inner max keeps a page
        // of 0 from raising the limit to nMax + 1, and the outer one stops a page larger than the
        // range from giving a negative limit.
        return std::max(si.nMax - std::max<int>(static_cast<int>(si.nPage) - 1, 0), 0);
    }
};

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    ORN_CTRL_CREATE(WC_TABCONTROL)
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    // The mask in tc says which fields to fetch. For text, pszText and cchTextMax must describe a
    // buffer supplied by the caller.
    BOOL GetItem(int item, TCITEM* tc) const {
        return static_cast<BOOL>(
            SendMessage(TCM_GETITEM, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tc)));
    }
    BOOL SetItem(int item, TCITEM* tc) {
        return static_cast<BOOL>(
            SendMessage(TCM_SETITEM, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tc)));
    }
    LONG InsertItem(int item, TCITEM* tc) {
        return static_cast<LONG>(
            SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tc)));
    }
    // The mask names text alone, so the control ignores the fields left unset here. The const_cast
    // is needed because one structure serves both reading and writing; an insertion only reads the
    // string.
    LONG InsertItem(int item, LPCTSTR text) {
        TCITEM tc;
        tc.mask = TCIF_TEXT;
        tc.pszText = const_cast<LPTSTR>(text);
        return InsertItem(item, &tc);
    }
    // TCIF_IMAGE must be in the mask, or the control would disregard iImage. The image is an index
    // into the list given to SetImageList.
    LONG InsertItem(int item, LPCTSTR text, int image) {
        TCITEM tc;
        tc.mask = TCIF_TEXT | TCIF_IMAGE;
        tc.pszText = const_cast<LPTSTR>(text);
        tc.iImage = image;
        return InsertItem(item, &tc);
    }
    BOOL DeleteItem(int item) {
        return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(item)));
    }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    BOOL GetItemRect(int item, LPRECT rect) const {
        return static_cast<BOOL>(
            SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
    }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    // Returns the tab selected before, or -1 if there was none. The parent is not sent
    // TCN_SELCHANGE, so the caller has to switch the visible page itself.
    int SetCurSel(int item) {
        return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(item)));
    }
    int GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
    // Unlike SetCurSel, on a control without TCS_BUTTONS this also selects the tab and sends the
    // selection notifications. With TCS_BUTTONS it moves the focus and leaves the selection alone.
    void SetCurFocus(int item) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(item)); }
    // Converts in place. With larger TRUE, rect is a wanted display area and becomes the window
    // rectangle that encloses it; with FALSE, a window rectangle shrinks to the area left for the
    // page.
    void AdjustRect(BOOL larger, LPRECT rect) {
        SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect));
    }
    int GetRowCount() const { return static_cast<int>(SendMessage(TCM_GETROWCOUNT)); }
    // Returns the image list used before. The tab control does not destroy its list, so the owner
    // must do that.
    void* SetImageList(void* list) {
        return reinterpret_cast<void*>(SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
    }
};

// Items are known by handle, and a handle is valid until its item is deleted. The navigation
// methods are all GetNextItem with a fixed relation code, and the three selecting methods are
// Select with a fixed code; a null handle from navigation means that no such item exists.
class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    ORN_CTRL_CREATE(WC_TREEVIEW)
    HTREEITEM InsertItem(LPTVINSERTSTRUCT insert) {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(insert)));
    }
    HTREEITEM InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                         LPARAM lParam, HTREEITEM parent, HTREEITEM insertAfter);
    // Zeros fill the image and state arguments, but the TVIF_TEXT mask keeps them from being
    // applied. Literal zeros in second and third place select the overload with images instead, as
    // 0 matches int better than a handle.
    HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM insertAfter = TVI_LAST) {
        return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, insertAfter);
    }
    // The mask carries both image flags, so that the normal and the selected picture are taken
    // from the arguments.
    HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM insertAfter = TVI_LAST) {
        return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0,
                          parent, insertAfter);
    }
    // Removes the item's whole subtree with it, so handles to its descendants become invalid too.
    BOOL DeleteItem(HTREEITEM item) {
        return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL DeleteAllItems() {
        // Deleting TVI_ROOT stands for deleting all the items; the tree view has no separate
        // message for it.
        return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
    }
    BOOL Expand(HTREEITEM item, UINT code) {
        return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
    }
    UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    // This relation belongs to the tree as a whole, so no starting item is needed and null is
    // passed. The same holds for the caret, drop highlight and root queries below.
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    BOOL Select(HTREEITEM item, UINT code) {
        return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    // Null clears the selection. Unlike the index-based lists, a tree view notifies its parent of
    // a change made by the program, so a handler that calls this can be entered again.
    BOOL SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
    // Changes the highlight used during a drag and leaves the real selection alone. Pass null when
    // the drag ends, or the highlight remains.
    BOOL SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }
    BOOL SelectSetFirstVisible(HTREEITEM item) { return Select(item, TVGN_FIRSTVISIBLE); }
    BOOL GetItem(TVITEM* item) const {
        return static_cast<BOOL>(SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(TVITEM* item) {
        return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
    }
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCTSTR text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    UINT GetItemState(HTREEITEM item, UINT mask) const {
        return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), mask));
    }
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    BOOL ItemHasChildren(HTREEITEM item) const;
    // The state image index sits in bits 12 to 15, where 1 is the unchecked box and 2 the checked
    // one. 0x2000 >> 12 is 2, less 1 is 1, so TRUE; 0x1000 gives 0, so FALSE. With no state image
    // the unsigned subtraction wraps to a huge value, which also compares as FALSE.
    BOOL GetCheck(HTREEITEM item) const { return ((GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) - 1) == 1; }
    // Writes image index 2 (0x2000) or 1 (0x1000) in the form that GetCheck reads. The mask
    // confines the change to those bits, so selection and expansion survive.
    BOOL SetCheck(HTREEITEM item, BOOL check = TRUE) {
        return SetItemState(item, (check ? 2u : 1u) << 12, TVIS_STATEIMAGEMASK);
    }
    // With textOnly TRUE the result covers the label, otherwise the whole line. FALSE means that
    // the item is not visible, for instance under a collapsed parent, and rect then holds no
    // usable rectangle.
    BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
        // The message takes the item in the rectangle.
        std::memcpy(static_cast<void*>(rect), &item, sizeof item);
        return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(rect)));
    }
    BOOL EnsureVisible(HTREEITEM item) {
        return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)));
    }
    // Sorts one level, the direct children of item, by their text; deeper levels keep their order.
    BOOL SortChildren(HTREEITEM item) {
        return static_cast<BOOL>(SendMessage(TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(item)));
    }
    // The callback gets the lParam values of two items, not their handles, so the item data must
    // be enough to compare them.
    BOOL SortChildrenCB(LPTVSORTCB sort) {
        return static_cast<BOOL>(SendMessage(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(sort)));
    }
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
    // The caller sets pt in client coordinates; the control fills in flags and hItem. An item can
    // be returned for a point beside its label, so check flags when that matters.
    HTREEITEM HitTest(TVHITTESTINFO* info) const {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }
    UINT GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }
    void SetIndent(UINT indent) { SendMessage(TVM_SETINDENT, indent); }
    UINT GetVisibleCount() const { return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT)); }
    // Returns the list that was set before for this kind. A tree view does not destroy its image
    // lists, so they remain the caller's to free.
    void* SetImageList(void* list, int kind) {
        return reinterpret_cast<void*>(
            SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(list)));
    }
};

// Items are rows addressed by index, and a row's further columns are its subitems, with subitem 0
// being the item itself. Indexes change on insertion, deletion and sorting, so use the item data
// to identify a row over time.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    ORN_CTRL_CREATE(WC_LISTVIEW)
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // The caller sets mask, iItem and iSubItem first. For text, read through item->pszText
    // afterwards, because the control may point it at its own string instead of filling the
    // buffer.
    BOOL GetItem(LVITEM* item) const {
        return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(const LVITEM* item) {
        return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(int item, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask,
                 LPARAM lParam);
    int InsertItem(const LVITEM* item) {
        return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
    }
    int InsertItem(int item, LPCTSTR text) { return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0); }
    // The long overload takes state and stateMask before the image, so the image has to stand
    // sixth; moved forward, it would be read as a state.
    int InsertItem(int item, LPCTSTR text, int image) {
        return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
    }
    int InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM lParam);
    BOOL DeleteItem(int item) {
        return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item)));
    }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    CString GetItemText(int item, int subItem) const;
    int GetItemText(int item, int subItem, LPTSTR buffer, int max) const;
    BOOL SetItemText(int item, int subItem, LPCTSTR text);
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    UINT GetItemState(int item, UINT mask) const {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), mask));
    }
    BOOL SetItemState(int item, UINT state, UINT mask);
    // The control reads state and stateMask from the structure and ignores its mask. An index of
    // -1 applies the change to all the items.
    BOOL SetItemState(int item, LVITEM* lvi) {
        return static_cast<BOOL>(
            SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(lvi)));
    }
    // The search starts after item, so -1 includes row 0 and the item given is itself left out. A
    // result of -1 means that no further item has the wanted flags.
    int GetNextItem(int item, int flags) const {
        return static_cast<int>(
            SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(item), MAKELPARAM(flags, 0)));
    }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    int GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
    int SetSelectionMark(int item) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, item)); }
    // Iterates the selected items: the position is the index plus one, 0 at the end.
    void* GetFirstSelectedItemPosition() const {
        // Adding one lets a pointer tell row 0 from the end: row 0 becomes position 1, while the
        // -1 for no selection becomes 0, a null pointer.
        return reinterpret_cast<void*>(static_cast<INT_PTR>(GetNextItem(-1, LVNI_SELECTED) + 1));
    }
    // Call it with a non-null position. With rows 2 and 5 selected, the first position is 3; this
    // returns 2 and sets pos to 6, and the next call returns 5 and sets pos to null.
    int GetNextSelectedItem(void*& pos) const {
        int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
        // The following item is looked up before the current one is handed out, so the caller may
        // deselect the returned row. Deleting it would shift the later rows and leave pos one too
        // far.
        pos = reinterpret_cast<void*>(static_cast<INT_PTR>(GetNextItem(item, LVNI_SELECTED) + 1));
        return item;
    }
    int InsertColumn(int col, const LVCOLUMN* column) {
        return static_cast<int>(
            SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(column)));
    }
    int InsertColumn(int col, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int col) {
        return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(col)));
    }
    BOOL GetColumn(int col, LVCOLUMN* column) const {
        return static_cast<BOOL>(
            SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(column)));
    }
    BOOL SetColumn(int col, const LVCOLUMN* column) {
        return static_cast<BOOL>(
            SendMessage(LVM_SETCOLUMN, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(column)));
    }
    int GetColumnWidth(int col) const {
        return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(col)));
    }
    // The width is carried in the low 16 bits. LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER may be
    // passed in place of a number of pixels.
    BOOL SetColumnWidth(int col, int width) {
        return static_cast<BOOL>(
            SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(col), MAKELPARAM(width, 0)));
    }
    // The search begins after start, so -1 covers the list from row 0. To find the next match,
    // pass the previous result.
    int FindItem(LVFINDINFO* info, int start = -1) const {
        return static_cast<int>(
            SendMessage(LVM_FINDITEM, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(info)));
    }
    // The compare function receives the lParam of two items, not their indexes, and data as its
    // third argument. Items need distinct item data to be told apart, and indexes kept from before
    // the sort are stale.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
        return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, data, reinterpret_cast<LPARAM>(compare)));
    }
    // With partialOk TRUE, a row that is already partly in view does not cause scrolling.
    BOOL EnsureVisible(int item, BOOL partialOk) {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk));
    }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
    BOOL GetItemRect(int item, LPRECT rect, UINT code) const {
        // The message reads from the left field which part is wanted, such as LVIR_BOUNDS or
        // LVIR_LABEL, and then overwrites the rectangle with the answer. The code must therefore
        // be stored before sending.
        if (rect) rect->left = static_cast<LONG>(code);
        return static_cast<BOOL>(
            SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
    }
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    int HitTest(LVHITTESTINFO* info) const {
        return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    // A zero WPARAM means no mask, so the whole extended style is replaced. To add one style,
    // combine it with GetExtendedStyle() first. The previous style is returned.
    DWORD SetExtendedStyle(DWORD style) {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
    }
    // The colour is stored but visible rows are not repainted, so invalidate the control
    // afterwards. The same goes for the two text colours.
    BOOL SetBkColor(COLORREF c) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, c)); }
    BOOL SetTextColor(COLORREF c) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, c)); }
    BOOL SetTextBkColor(COLORREF c) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, c)); }
    // Same encoding as in the tree: state image 2 is checked, 1 is unchecked, and 0, a row without
    // a check box, also gives FALSE.
    BOOL GetCheck(int item) const { return ((GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1; }
    BOOL SetCheck(int item, BOOL check = TRUE) {
        return SetItemState(item, (check ? 2u : 1u) << 12, LVIS_STATEIMAGEMASK);
    }
    // For a list with LVS_OWNERDATA this sets how many rows exist. For an ordinary list it adds no
    // rows and just lets the control reserve memory before a large fill.
    void SetItemCount(int count) { SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(count)); }
    // Marks the rows first to last, both included, as needing paint; the drawing itself happens at
    // the next WM_PAINT.
    BOOL RedrawItems(int first, int last) {
        return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), last));
    }
    // Returns the previous list for this kind. Unlike the tree view, a list view destroys its
    // image lists along with itself unless it has the LVS_SHAREIMAGELISTS style, so an image list
    // used elsewhere needs that style.
    void* SetImageList(void* list, int kind) {
        return reinterpret_cast<void*>(
            SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(list)));
    }
};

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    ORN_CTRL_CREATE(UPDOWN_CLASS)
    CWnd* SetBuddy(CWnd* buddy) {
        return CWnd::FromHandle(reinterpret_cast<HWND>(
            SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy->GetSafeHwnd()))));
    }
    CWnd* GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
    // The upper limit goes in the low word and the lower in the high word, the opposite of the
    // progress bar's message. A lower limit above the upper one is allowed and reverses the
    // arrows.
    void SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }
    void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    // Packed as SetRange sends it: for 0 to 100 the result is 0x00000064. Limits set through
    // SetRange32 may not fit; the overload with references reads them in full.
    DWORD GetRange() const { return static_cast<DWORD>(SendMessage(UDM_GETRANGE)); }
    // The message takes the addresses of both results, one per parameter, and writes them
    // directly.
    void GetRange(int& lower, int& upper) const {
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    }
    void GetRange32(int& lower, int& upper) const { GetRange(lower, upper); }
    // A value outside the range is brought to the nearest limit. The position from before is
    // returned.
    int SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
    int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
    int SetPos32(int pos) { return SetPos(pos); }
    // The position is read from the buddy's text where there is one, which can fail if the text is
    // not a number. Pass error to learn of that; GetPos leaves it unreported.
    int GetPos32(LPBOOL error = nullptr) const {
        return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
    }
    // The base is 10 or 16; another value is rejected with 0, while success returns the previous
    // base. Hexadecimal positions are treated as unsigned.
    int SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base))); }
    UINT GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
    // Points to count entries, which must be in ascending order of nSec, the seconds an arrow is
    // held before that entry's step applies.
    BOOL SetAccel(int count, UDACCEL* accel) {
        return static_cast<BOOL>(
            SendMessage(UDM_SETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel)));
    }
};

// Shows progress within a range. The 16-bit SetRange packs the lower limit in the low word and the
// upper in the high word, so 0 to 100 is sent as 0x00640000; use SetRange32 when a limit exceeds
// 32767.
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    ORN_CTRL_CREATE(PROGRESS_CLASS)
    void SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper)); }
    void SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    // The return value of the message could hold one limit alone, so both are read from the
    // structure, in full 32 bits. The FALSE merely picks which limit is returned, and that is
    // ignored.
    void GetRange(int& lower, int& upper) const {
        PBRANGE r;
        SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&r));
        lower = r.iLow;
        upper = r.iHigh;
    }
    int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
    int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
    // Moves by an arbitrary amount and stops at the ends of the range. The position from before is
    // returned.
    int OffsetPos(int delta) {
        return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta)));
    }
    int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
    // Advances by the amount given to SetStep, 10 if none was set. Unlike OffsetPos it starts over
    // from the beginning once it passes the maximum.
    int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
    // Returns the previous colour. With visual styles active the theme draws the bar and this
    // colour has no effect.
    COLORREF SetBarColor(COLORREF c) { return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, c)); }
    COLORREF SetBkColor(COLORREF c) { return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, c)); }
};

// A picker with the DTS_SHOWNONE style can hold no date at all, and this is why the calls on time
// deal in GDT_ codes beside the SYSTEMTIME.
class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    ORN_CTRL_CREATE(DATETIMEPICK_CLASS)
    DWORD GetTime(LPSYSTEMTIME time) const {
        return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
    }
    // A null time switches to the no-date state, which the control accepts only with DTS_SHOWNONE;
    // without that style the call returns FALSE. The flag must agree with the pointer, so it is
    // derived from it.
    BOOL SetTime(LPSYSTEMTIME time = nullptr) {
        return static_cast<BOOL>(
            SendMessage(DTM_SETSYSTEMTIME, time ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(time)));
    }
    // A null format returns to the default for the control's style.
    BOOL SetFormat(LPCTSTR format) {
        return static_cast<BOOL>(SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(format)));
    }
    // Needs room for two SYSTEMTIME values, the minimum first. The GDTR_MIN and GDTR_MAX bits in
    // the result tell which of them is set; do not use an entry whose bit is missing.
    DWORD GetRange(LPSYSTEMTIME minMax) const {
        return static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(minMax)));
    }
    BOOL SetRange(const SYSTEMTIME* minTime, const SYSTEMTIME* maxTime);
    // Affects the drop-down calendar, with index being one of the MCSC_ parts. The previous colour
    // is returned.
    COLORREF SetMonthCalColor(int index, COLORREF c) {
        return static_cast<COLORREF>(SendMessage(DTM_SETMCCOLOR, static_cast<WPARAM>(index), c));
    }
};
