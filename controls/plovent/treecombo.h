// A drop-down field whose list is a tree: the closed field shows the chosen
// item (icon and text); a click, Alt+Down or the arrow keys open or walk a
// pop-up tree below the field. CreateTreeFromAnalytic fills it with the
// codes of an analytic type arranged by their parent codes.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/afx.h"

// Sent to the field's parent when the user chose an item: the item's
// CTreeItemCombo as the first parameter, 0 as the second.
#define WM_TREECOMBO_SELECTED (WM_USER + 102)

class CTreeItemCombo {
public:
    CTreeItemCombo(const char* text = "", long key = -1, long image = -1, long expandedImage = -1,
                   int acceptsChildren = 0)
        : m_nImage(image), m_nExpandedImage(expandedImage), m_strText(text), m_lKey(key),
          m_bAcceptChildren(acceptsChildren) {}
    virtual ~CTreeItemCombo() = default;

    long m_nImage;
    long m_nExpandedImage;
    CString m_strText;
    long m_lKey;
    int m_bAcceptChildren;
};

class CTreeComboBox;

// The pop-up tree window of the field.
class CTreeCtrlCombo : public CTreeCtrl {
public:
    CTreeCtrlCombo() = default;
    ~CTreeCtrlCombo() override = default;
    BOOL PreTranslateMessage(MSG* msg) override;

    int m_bHasImages = 0;
    HTREEITEM m_hCurrent = nullptr;
    CTreeComboBox* m_pOwner = nullptr;

protected:
    // Both images of the item become its expanded image, or its image.
    void ShowExpandedImage(HTREEITEM item, bool expanded);

    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnItemExpanded(NMHDR* nmhdr, LRESULT* result);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CTreeComboBox : public CComboBox {
    DECLARE_DYNCREATE(CTreeComboBox)
public:
    CTreeComboBox();
    ~CTreeComboBox() override;

    CTreeCtrlCombo& getTreeCtrl() { return m_Tree; }
    // Makes the tree window; call once after the field exists and after the
    // icons and bitmaps were added.
    void Init(int width, int height);
    void AddIcon(HICON icon);
    // Black is transparent; the bitmap is destroyed.
    void AddBitmap(HBITMAP bitmap);

    HTREEITEM AddTreeItem(const char* text, long key, HTREEITEM parent, long image, long expandedImage,
                          int acceptsChildren);
    // Takes the item object over.
    HTREEITEM AddTreeItem(CTreeItemCombo* item, HTREEITEM parent);
    // Under the first item with the parent key that takes children, else at the root.
    HTREEITEM AddTreeItem(const char* text, long key, long parentKey, long image, long expandedImage,
                          int acceptsChildren);
    // The item shown first at the root by the next CreateTreeFromAnalytic.
    void AddEmptyValue(const char* text, long key, long image, long expandedImage);
    // 1 when the tree was built anew; 0 before Init or without windows.
    int CreateTreeFromAnalytic(long analyticType);
    void ResetContent();

    void SetSelData(long key);
    long GetItemData() const { return m_lCurKey; }
    int IsInitCombo() const { return m_bInit; }
    int GetDroppedState() const;
    void DisplayTree();
    void HideTree();
    int GetDroppedHeight() const { return m_nDroppedHeight; }
    void SetDroppedHeight(int height) { m_nDroppedHeight = height; }
    int GetDroppedWidth() const { return m_nDroppedWidth; }
    void SetDroppedWidth(int width) { m_nDroppedWidth = width; }
    void SetFlagCanSelectParentItem(int on) { m_bCanSelectParent = on; }
    int CanSelectParentItem() const { return m_bCanSelectParent; }

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}
    BOOL PreTranslateMessage(MSG* msg) override;

    // The item the user chose in the tree (or none): it becomes current, the
    // tree closes, the parent hears of it and the field takes the focus.
    void Choose(HTREEITEM item);
    CTreeItemCombo* ItemObject(HTREEITEM item) const;
    // Deletes every item object but the empty-value item.
    void ForgetItems();

protected:
    HTREEITEM FindByKey(HTREEITEM from, long key, bool mustAcceptChildren) const;
    HTREEITEM FindByText(HTREEITEM from, const CString& part) const;
    void NotifySelected(HTREEITEM item);

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);

    CTreeCtrlCombo m_Tree;
    CImageList m_ImageList;
    int m_nIconWidth = 16;
    int m_nDroppedHeight = 100;
    int m_nDroppedWidth = 0;
    int m_bCanSelectParent = 1;
    long m_lLastChar = 0;
    char m_szTyped[100] = {};
    long m_lCurKey = -1;
    int m_bInit = 0;
    std::unique_ptr<CTreeItemCombo> m_pEmpty;
    std::vector<std::unique_ptr<CTreeItemCombo>> m_items;

    friend class CTreeCtrlCombo;
    DECLARE_MESSAGE_MAP()
};

// The tree field with the fixed state: a red frame.
class CTreeCtrlComboFix : public CTreeComboBox {
    DECLARE_DYNCREATE(CTreeCtrlComboFix)
public:
    CTreeCtrlComboFix();
    ~CTreeCtrlComboFix() override;
    int IsFixed() const { return m_bFixed; }
    void Fix(int on);
    int IsEnableFixed() const { return m_bEnableFix; }
    void EnableFix(int on) { m_bEnableFix = on; }

protected:
    afx_msg void OnPaint();
    int m_bFixed = 0;
    int m_bEnableFix = 0;
    long m_lRemembered = -1;
    DECLARE_MESSAGE_MAP()
};

void DDX_TreeComboCode(CDataExchange* pDX, int id, long& value);
