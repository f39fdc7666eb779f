// CBaseGridWnd: the base of the system's table grids over the grid kit. A
// concrete grid gives its class name (the key of its saved layout), its title
// and the texts of its cells; the base draws header rows (optionally a second
// one), row numbers, keeps column widths, row heights and zoom in the user's
// profile under "Windows\<class name>", shows a context menu and keeps cells
// read-only unless the grid allows editing.
#pragma once
#include <functional>
#include <vector>

#include "platform/grid/gridwnd.h"

// Layout values in the profile.
namespace quintarel {
// "Windows\" followed by the grid's class name.
CString LayoutSection(const CString& className);
// The numbers of a "Size Column" or "Size Row" value ("a, b, c"); a value that
// holds anything but numbers reads as nothing stored.
std::vector<int> ParseSizes(const CString& text);
// Writes "Zoom value", "Size Column" (columns 0 to the last) and "Size Row"
// (row 0, row 1 and the first data row from row 2).
void StoreLayout(CGXGridCore& grid, const CString& section, ROWCOL firstDataRow);
// The user's standard style from the section's "Standard"; without a font of
// its own it writes in Arial Cyr, 8 points.
void ApplyStandardStyle(CGXGridCore& grid, const CString& section);
// The saved "Size Row": the header row, the title rows under it (with the
// double title) and the default height of the data rows; nothing when fewer
// are stored.
void RestoreRowHeights(CGXGridCore& grid, const CString& section, ROWCOL titleRowsUnder);
// Width of a column in characters, or its saved width when restore is set and
// the section stores one (the row-number column then takes its saved width too).
void SetWidthColumn(CGXGridCore& grid, const CString& section, bool restore, ROWCOL col, int chars);
// Whether the section keeps the user's column widths ("Size Column").
bool HasSavedWidths(const CString& section);
// Widens every shown column whose title in the title row is wider than it: the
// title's text in the header's bold font, with a character's room either side.
void FitColumnsToTitles(CGXGridCore& grid, ROWCOL titleRow = 0);
// The same, and each column also as wide as the longest text of the first rows
// below the title row (up to a wide column's room), so that nothing shown is cut.
void FitColumns(CGXGridCore& grid, ROWCOL titleRow, ROWCOL rows);
// Widens the column to the longest of the texts its cells may show (up to a
// wide column's room), in the grid's standard font: a column whose cells take
// their texts from a short list is cut by none of them, whichever rows come.
void FitColumnToTexts(CGXGridCore& grid, ROWCOL col, const std::vector<CString>& texts);
// The same up to the whole width of the grid's window, whatever widths the
// user left: long texts that come with the rows (a bank's reason of refusal)
// are read without dragging the column's edge.
void FitColumnToTextsInWindow(CGXGridCore& grid, ROWCOL col, const std::vector<CString>& texts);
// The width the column's title in the title row needs (see FitColumnsToTitles).
int TitleWidth(CGXGridCore& grid, ROWCOL titleRow, ROWCOL col);
// The title row as high as the lines its wrapping titles take at their
// columns' widths (a joined title at its columns'), in the header's bold
// font as the screen draws it; never lower than it is.
void FitTitleRowToTitles(CGXGridCore& grid, ROWCOL titleRow);
// The title row as high as that many lines of its titles take (never lower
// than it is): wrapping titles then break where their columns are too narrow.
void FitTitleRowToLines(CGXGridCore& grid, ROWCOL titleRow, int lines);
// The same up to a width of the caller's (nothing when it is not positive).
void FitColumnToTextsUpTo(CGXGridCore& grid, ROWCOL col, const std::vector<CString>& texts, int most);
// The width of the grid's window that its columns share: the row numbers and
// a vertical scroll bar left out.
int ColumnsRoom(CGXGridCore& grid);
// Each shown column as wide as its title and the texts of the first rows
// below the title row need, within the grid's window: where the window is too
// narrow for them all, the columns of short texts take what they need and
// those of long texts share the rest, never narrower than their titles.
void FitColumnsToWindow(CGXGridCore& grid, ROWCOL titleRow, ROWCOL rows);
// The width of the grid's window in which FitColumnsToWindow shows every
// column's title and texts whole.
int FittingWidth(CGXGridCore& grid, ROWCOL titleRow, ROWCOL rows);
// The width of the window holding the grid at which FitColumnsToWindow shows
// every column whole: the window's own and what the grid lacks, within the work area.
int FittingWindowWidth(CWnd& window, CGXGridCore& grid, ROWCOL titleRow, ROWCOL rows);
// Joins the headings of columns first to last in the top header row, under a
// second title row; with coverAll the other columns' headings span both rows.
BOOL SetDoubleTitleCol(CGXGridCore& grid, ROWCOL first, ROWCOL last, BOOL coverAll);
// The style of a cell whose text the grid gave: titles centred (header rows in
// bold while the grid is active); the text becomes the cell's value.
void StyleCell(CGXStyle& style, bool title, bool headerRow, bool active, char* text, size_t size);
// The position a thumb was dragged to: the bar's whole tracking position,
// since the 16 bits a scroll message carries cannot reach every row of a long list.
UINT ThumbPosition(HWND wnd, int bar, UINT code, UINT pos);

// What the base grid window and the base grid view share.
// Whether a cell is a title: the header row, the row numbers, the title rows
// under the header (one with the double title, two with a third title row).
bool IsTitleCell(ROWCOL row, ROWCOL col, ROWCOL titleRowsUnder);
// The row number in column 0 (less the title rows under the header); other titles stay as they are.
char* RowNumberTitle(ROWCOL row, ROWCOL col, ROWCOL titleRowsUnder, char* buffer);
// A cell's style from the grid's own texts: the title or the data text, then the common look.
void StyleFromTexts(CGXGridCore& grid, ROWCOL row, ROWCOL col, CGXStyle& style, ROWCOL titleRowsUnder,
                    const std::function<bool(ROWCOL, ROWCOL)>& isTitle,
                    const std::function<void(ROWCOL, ROWCOL, char*, CGXStyle&)>& title,
                    const std::function<void(ROWCOL, ROWCOL, char*, CGXStyle&)>& data);
// The selected rows that are not title rows.
ROWCOL DataRows(const CRowColArray& all, CRowColArray& rows, const std::function<bool(ROWCOL)>& isTitle);
// Scrolls by a scroll bar's message, a dragged thumb taken at its whole position.
void Scroll(CGXGridCore& grid, HWND wnd, int bar, UINT code, UINT pos);
// The text the grid shows: the titles and then every row, cells joined by
// tabs, rows ended by CR LF (column 0, the row numbers, left out).
CString ShownText(CGXGridCore& grid);
} // namespace quintarel

// The grid base's own context commands.
#define ID_BASEGRID_RESIZECOLS 17074
#define ID_BASEGRID_FORMATCELLS 17075
#define ID_BASEGRID_EXPORT 17077
#define ID_BASEGRID_QUICKPRINT 17079

class CBaseGridWnd : public CGXGridWnd {
    DECLARE_DYNAMIC(CBaseGridWnd)
public:
    CBaseGridWnd();
    ~CBaseGridWnd() override;

    // ---- what a concrete grid gives ----
    virtual void OnInitialUpdate();
    virtual CString GetClassNameA() = 0;
    virtual char* GetTitleWnd(char* buffer) = 0;
    // Called when a cell's editing ends (after the kit stored it).
    virtual void OnEndEdit(ROWCOL row, ROWCOL col) {}
    ROWCOL GetSelectedRows(CRowColArray& rows, BOOL rangeRowsOnly = FALSE,
                           BOOL canUseCurrentCell = TRUE) override;
    // The text of a data cell; may change the cell's style. The buffer holds 1024 characters.
    virtual char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style);
    // The text of a header cell: row numbers in column 0 (less 1 with the double title).
    virtual char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void Refresh() {}
    virtual void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    virtual void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    virtual BOOL IsTitle(ROWCOL row, ROWCOL col);
    // Whether the saved layout is applied (never for the base's own name).
    virtual BOOL IsLayoutRestoreAllowed();

    // ---- the kit's operations ----
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    ROWCOL GetRowCount() override;
    ROWCOL GetColCount() override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    // ---- services ----
    void SetIdMenu(UINT id) { m_nIdMenu = id; }
    UINT GetIdMenu() const { return m_nIdMenu; }
    // Width in characters, or the saved width when the layout is restored.
    void SetWidthColumn(ROWCOL col, int chars);
    BOOL SetDoubleTitleCol(ROWCOL first, ROWCOL last, BOOL coverAll);
    // After SetDoubleTitleCol: one more title row under the second; the
    // grid's titles, row numbers and data rows move down by it. The caller
    // joins its headings.
    void AddThirdTitleRow();
    // The title rows under the header row: 0, 1 with the double title, 2 with a third.
    ROWCOL TitleRowsUnder() const { return m_bDoubleTitle > 0 ? static_cast<ROWCOL>(m_bDoubleTitle) : 0; }
    void StoreParam();
    void BeginWait1();
    void EndWait1();
    // Shows the menu's first pop-up at a screen point, owned by the grid.
    void ShowContextMenu(UINT menuId, CPoint screen);

    // ---- the context commands every grid answers ----
    // Each selected range's columns as wide as their texts.
    void OnFormatResizecols();
    // The style sheet for the selected cells; the style chosen becomes the
    // grid's standard one and is kept under "Standard".
    void OnFormatCells();
    // The shown text into a file the user chooses (CP1251, tab-separated).
    // 1 written, 0 cancelled, -1 after the failure was told.
    int ExportToFile();
    // The grid's title and shown text to the printer (PrintText).
    int QuickPrint();
    // Prints a text job; the base has no printer of its own and tells the
    // user so. A grid that prints overrides it. True when the job went out.
    virtual bool PrintText(const CString& title, const CString& text);

    ROWCOL m_nColCount = 0;
    UINT m_nIdMenu = 0;
    int m_bDoubleTitle = 0;
    int m_nWaitCursor = 0;
    CGXControl* m_pActiveControl = nullptr;
    int m_bCanEdit = 0;

protected:
    afx_msg void OnDestroy();
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    afx_msg void OnExport() { ExportToFile(); }
    afx_msg void OnQuickPrint() { QuickPrint(); }
    void ApplySavedLayout();
    bool m_stored = false;
    DECLARE_MESSAGE_MAP()
};
