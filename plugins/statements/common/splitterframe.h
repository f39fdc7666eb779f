// The statement windows' two-pane frame: a filter form on the left, a grid
// view with its document on the right, split by a bar the user drags. The
// form's width is kept as "SplitterPos" under "Windows\" + the frame's
// registry name. The mouse wheel never scrolls the frame or the bar.
#pragma once
#include <vector>

#include "platform/quintarel/basechildframe.h"

// A static splitter of one row and some columns; panes are views (or any
// windows) made by CreateView with the ids AFX_IDW_PANE_FIRST + 16 * row + column.
class CSimpleSplitter : public CWnd {
    DECLARE_DYNCREATE(CSimpleSplitter)
public:
    CSimpleSplitter();
    ~CSimpleSplitter() override;

    BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // The pane's window object of the class, its width asked for as size.cx.
    BOOL CreateView(int row, int col, CRuntimeClass* viewClass, SIZE size, CCreateContext* context);
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + 16 * row + col; }
    // The column's width as shown (current) and the width it keeps at least.
    void GetColumnInfo(int col, int& current, int& minimum) const;
    // The width the column is given (ideal) and its least width.
    void SetColumnInfo(int col, int ideal, int minimum);
    void RecalcLayout();
    // Makes the pane the frame's active view and gives it the focus.
    void SetActivePane(int row, int col);
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }

    // Width of the bar between two columns.
    static constexpr int kBarWidth = 6;

protected:
    // Draws the bar: the face colour inside a dark border two pixels wide.
    virtual void OnDrawSplitter(CDC* dc, const CRect& bar);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    struct Column {
        int ideal = 0;
        int minimum = 0;
        int current = 0;
    };
    std::vector<Column> m_cols;
    int m_rows = 0;
    int m_dragging = -1; // the bar being dragged (after that column)
    DECLARE_MESSAGE_MAP()
};

// The frame of a statement window: the form pane (0, 0) and the grid pane (0, 1).
class CStatementSplitFrame : public CBaseChildFrame {
    DECLARE_DYNAMIC(CStatementSplitFrame)
public:
    CStatementSplitFrame();
    CStatementSplitFrame(long style, unsigned long menuId, const CString& title, HINSTANCE module,
                         unsigned short flags, const char* kind);
    ~CStatementSplitFrame() override;

    CSimpleSplitter& Splitter() { return m_wndSplitter; }
    CWnd* FormPane() const { return m_wndSplitter.GetPane(0, 0); }
    CWnd* GridPane() const { return m_wndSplitter.GetPane(0, 1); }
    // The document behind the grid pane: the one asked before the window closes.
    CDocument* GetActiveDocument() override;
    // Saves the form's width, then destroys the window.
    BOOL DestroyWindow() override;

    // The profile section of the frame: "Windows\" + registry name.
    CString SplitterSection() const;

protected:
    // Builds the two panes: the form of formClass a third of the client wide
    // (or the saved width unless the default-window option is on), the grid of
    // gridClass over document; the form becomes the active pane. FALSE when the
    // splitter or a pane cannot be made.
    BOOL CreatePanes(CRuntimeClass* formClass, CRuntimeClass* gridClass, CDocument* document);
    void SaveSplitterPos();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnDestroy();

    CSimpleSplitter m_wndSplitter;
    bool m_saved = false;
    DECLARE_MESSAGE_MAP()
};
