// The cell controls the document plug-ins' grids register: combo boxes with
// type-ahead search, date, money, whole-number and text cells, and variants
// that carry a small bitmap button at the left of the cell.
#pragma once
#include "platform/grid/gridwnd.h"
#include "gridbtn.h"

// The message a cell's bitmap button sends to its grid (both parameters 0).
#define GX_WM_CELLBUTTON (WM_USER + 150)

// Type-ahead over a combo cell's items: the typed text, upper-cased, is looked
// for in every item; the item where it occurs earliest wins.
class GXTypeAhead {
public:
    // Handles a key of the combo; answers whether it was handled, or -1 to let the kit handle it.
    // Enter stores the cell and hands the key to the grid.
    int OnKeyDown(CGXComboBoxWnd& combo, UINT key);
    // Handles a typed character (the combo's WM_CHAR).
    void OnChar(CGXComboBoxWnd& combo, UINT ch, UINT repeat, UINT flags);
    static int FindSubString(HWND combo, const CString& text);
    CString m_strText;
    DWORD m_nLastTime = 0;

private:
    static void NotifyParent(CGXComboBoxWnd& combo);
};

// The list cell with type-ahead; a drop-down one (CBS_DROPDOWN) takes its
// typed characters into its edit box instead, as the platform's combo does.
class GXComboBoxWnd : public CGXComboBoxWnd {
    DECLARE_DYNAMIC(GXComboBoxWnd)
public:
    explicit GXComboBoxWnd(CGXGridCore* grid, UINT id = GX_IDS_CTRL_CBS_DROPDOWNLIST, DWORD comboStyle = 0);
    void Init(ROWCOL row, ROWCOL col) override;
    // Shown as soon as its cell becomes current.
    BOOL ActivateOnInit() override { return TRUE; }
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    int FindSubString(const CString& text) { return GXTypeAhead::FindSubString(m_hWnd, text); }
    GXTypeAhead m_typeAhead;
};

class CGXCombo : public CGXComboBoxWnd {
    DECLARE_DYNAMIC(CGXCombo)
public:
    // The integer is kept as the combo's value mode (-1 for the bitmap combo);
    // the list is always filled from the cell's choice list.
    CGXCombo(CGXGridCore* grid, int valueMode, UINT id = GX_IDS_CTRL_CBS_DROPDOWNLIST);
    // Widens the drop-down to the widest item before showing it.
    void SetActive(BOOL active) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    int FindSubString(const CString& text) { return GXTypeAhead::FindSubString(m_hWnd, text); }
    int m_nValueMode;
    int m_bFillFromChoiceList = 1;
    GXTypeAhead m_typeAhead;
};

class CGXDateEdit : public CGXMaskControl {
    DECLARE_DYNAMIC(CGXDateEdit)
public:
    CGXDateEdit(CGXGridCore* grid, UINT id, CRuntimeClass* editClass = nullptr);
    BOOL LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) override;
    BOOL GetControlText(CString& result, ROWCOL row, ROWCOL col, LPCTSTR raw, const CGXStyle& style) override;
    BOOL GetValue(CString& result) override;
    void SetValue(LPCTSTR text) override;
    BOOL Store() override;
    BOOL OnValidate() override;
    // "DDMMYYYY" becomes "DD.MM.YYYY"; any other text stays as it is.
    BOOL ConvertControlTextToValue(CString& text);
    CRuntimeClass* m_pEditClass;
};

class CGXMoneyEdit : public CGXCurrencyEdit {
    DECLARE_DYNAMIC(CGXMoneyEdit)
public:
    CGXMoneyEdit(CGXGridCore* grid, UINT id);
    BOOL Store() override;
};

class CGXNumEdit : public CGXEditControl {
    DECLARE_DYNAMIC(CGXNumEdit)
public:
    CGXNumEdit(CGXGridCore* grid, UINT id, int zeroAllowed);
    void SetMaxLen(int length) { m_nMaxLen = length; }
    BOOL GetValue(CString& result) override;
    void SetValue(LPCTSTR text) override;
    BOOL Store() override;
    // Keeps a leading minus and the digits; a text over the maximum length
    // becomes empty; a zero becomes "0" or empty by the zero flag. Answers 1.
    BOOL CheckStrValue(CString& text);
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    int m_nMaxLen = 15;
    int m_bZeroAllowed;
};

class CGXStrEdit : public CGXEditControl {
    DECLARE_DYNAMIC(CGXStrEdit)
public:
    CGXStrEdit(CGXGridCore* grid, UINT id);
    BOOL LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) override;
    BOOL Store() override;
    BOOL OnValidate() override;
    int m_nStyleMaxLength = 0;
};

// The part the three bitmap variants share: the button child, its place at the
// left of the cell and the message to the owning grid.
class GXCellBitmap {
public:
    GXCellBitmap(CGXControl* control, CWnd* owner, UINT bitmapId, int index, HINSTANCE module,
                 COLORREF transparent);
    int LeftSpace() const { return m_nWidth * (m_nIndex + 1) + 3; }
    void PlaceChild(const CRect& rect);
    void Clicked();
    int m_nWidth = 14;
    int m_nHeight = 14;
    int m_nIndex;

private:
    CGXBitmapButtonChild* m_child;
    CWnd* m_owner;
};

class CGXBitmapComboT : public CGXCombo {
    DECLARE_DYNAMIC(CGXBitmapComboT)
public:
    CGXBitmapComboT(CGXGridView* view, UINT id, UINT bitmapId, int index, HINSTANCE module = nullptr,
                    COLORREF transparent = 0);
    CGXBitmapComboT(CGXGridWnd* wnd, UINT id, UINT bitmapId, int index, HINSTANCE module = nullptr,
                    COLORREF transparent = 0);
    CRect GetCellRect(ROWCOL row, ROWCOL col, LPRECT rectItem = nullptr,
                      const CGXStyle* style = nullptr) override;
    CSize AddBorders(CSize size, const CGXStyle& style) override;
    void OnInitChildren(ROWCOL row, ROWCOL col, const CRect& rect) override;
    void OnClickedButton(CGXChild* child) override;
    BOOL OnValidate() override { return TRUE; }
    // Where the drop-down list starts: right of the buttons.
    CRect OnGetListboxRect(const CRect& cell);
    CGXGridView* m_pGridView = nullptr;
    CGXGridWnd* m_pGridWnd = nullptr;
    GXCellBitmap m_bitmap;
};

class CGXBitmapDateEditT : public CGXDateEdit {
    DECLARE_DYNAMIC(CGXBitmapDateEditT)
public:
    CGXBitmapDateEditT(CGXGridView* view, UINT id, UINT bitmapId, int index, HINSTANCE module = nullptr,
                       COLORREF transparent = 0, CRuntimeClass* editClass = nullptr);
    CGXBitmapDateEditT(CGXGridWnd* wnd, UINT id, UINT bitmapId, int index, HINSTANCE module = nullptr,
                       COLORREF transparent = 0, CRuntimeClass* editClass = nullptr);
    CRect GetCellRect(ROWCOL row, ROWCOL col, LPRECT rectItem = nullptr,
                      const CGXStyle* style = nullptr) override;
    CSize AddBorders(CSize size, const CGXStyle& style) override;
    void OnInitChildren(ROWCOL row, ROWCOL col, const CRect& rect) override;
    void OnClickedButton(CGXChild* child) override;
    // The bitmap date cell takes any text.
    BOOL OnValidate() override { return TRUE; }
    CGXGridView* m_pGridView = nullptr;
    CGXGridWnd* m_pGridWnd = nullptr;
    GXCellBitmap m_bitmap;
};

class CGXBitmapEditT : public CGXStrEdit {
    DECLARE_DYNAMIC(CGXBitmapEditT)
public:
    CGXBitmapEditT(CGXGridView* view, UINT id, UINT bitmapId, int index, HINSTANCE module = nullptr,
                   COLORREF transparent = 0);
    CGXBitmapEditT(CGXGridWnd* wnd, UINT id, UINT bitmapId, int index, HINSTANCE module = nullptr,
                   COLORREF transparent = 0);
    CRect GetCellRect(ROWCOL row, ROWCOL col, LPRECT rectItem = nullptr,
                      const CGXStyle* style = nullptr) override;
    CSize AddBorders(CSize size, const CGXStyle& style) override;
    void OnInitChildren(ROWCOL row, ROWCOL col, const CRect& rect) override;
    void OnClickedButton(CGXChild* child) override;
    BOOL OnValidate() override { return TRUE; }
    CGXGridView* m_pGridView = nullptr;
    CGXGridWnd* m_pGridWnd = nullptr;
    GXCellBitmap m_bitmap;
};
