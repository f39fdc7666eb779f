// Rembrisk: the pop-up with a query's state-change history that the journal
// and the mail engine show over their grids.
//
// The owner of a grid implements IGetData and attaches a CPopupHelper to it
// and to the grid window. The owner decides when to show (usually after the
// mouse has rested on a cell, on its own timer) and calls OnMoveMouse:
//   - OnMoveMouse(CPoint(0, 0)) hides a shown pop-up;
//   - OnMoveMouse(point) (a client point of the attached window) asks
//     get_rowcol for the cell under the point, have_tooltip whether that cell
//     has a pop-up and get_tooltipstr for its text, and shows the text beside
//     the point. Nothing is shown when one of them answers 0 or the text is empty.
// The pop-up is a window of its own (class "RembriskPopup", a child of no one,
// owned by the attached window) whose text is the history; it never takes the
// focus. Everything runs on the thread of the attached window.
//
// get_StateChangedHistoryStr builds the text from the database (MainConnection):
// one line per change of state, oldest first, "dd.mm.yyyy hh:mm:ss  <state>",
// the state by its name in the state dictionary (analytic type 550) or by its
// number. The extended form adds to each line the text of the error stored
// with the change and, at the end, the bank's last answer to the query.
#pragma once
#include <memory>

#include "platform/win/afx.h"

// What the pop-up asks of its owner. Rows and columns count from 0 over the data area.
class IGetData {
public:
    virtual ~IGetData() = default;
    // The data cell under a client point of the attached window: 1 with row and col set, else 0.
    virtual int get_rowcol(CPoint point, long* row, long* col) = 0;
    // 1 when the cell has a pop-up.
    virtual int have_tooltip(long row, long col) = 0;
    // The pop-up text of the cell; answers 1 when it set it.
    virtual int get_tooltipstr(long row, long col, CString& text) = 0;
};

class CPopupWnd;

class CPopupHelper {
public:
    CPopupHelper();
    ~CPopupHelper();
    CPopupHelper(const CPopupHelper&) = delete;
    CPopupHelper& operator=(const CPopupHelper&) = delete;

    // Binds the helper to its owner and the window whose client points it gets.
    // Attaching again replaces both; a shown pop-up is hidden first.
    void Attach(IGetData* data, CWnd* wnd);
    // Hides the pop-up and forgets the owner (also done by the destructor).
    void Detach();
    // (0, 0) hides; any other point shows the pop-up of the cell under it.
    void OnMoveMouse(CPoint point);

    bool IsShown() const;
    // The text shown (empty when hidden).
    CString GetText() const;
    // The cell whose pop-up is shown (-1 when hidden).
    long GetRow() const { return m_row; }
    long GetCol() const { return m_col; }
    // The pop-up window (null until first shown).
    CWnd* GetPopupWnd() const;

private:
    void Hide();
    IGetData* m_data = nullptr;
    CWnd* m_wnd = nullptr;
    std::unique_ptr<CPopupWnd> m_popup;
    long m_row = -1;
    long m_col = -1;
};

// The state-change history of the query as a text (see above); answers 1, or 0
// when the history cannot be read (the text is then empty). A query without
// recorded changes gets an empty text and 1.
int get_StateChangedHistoryStr(double queryId, CString& text, int extended = 0);
