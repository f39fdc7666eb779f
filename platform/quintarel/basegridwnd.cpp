/*
 * Holds the layout, measuring and text logic shared by the grid window and the grid view, and the
 * grid window itself. On opening, the style, row heights, zoom and widths are read from the
 * profile section that StoreParam writes when the window is destroyed. For painting,
 * GetStyleRowCol goes through StyleFromTexts, which asks the window's title or data method for the
 * text and puts it into the style. The fitting functions measure texts in their fonts and set
 * column widths or title row heights from them. Export and printing both take their text from
 * ShownText.
 */
#include "basegridwnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/grid/stylesheet.h"
#include "platform/win/gdi/recording.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/file.h"
#include "platform/win/mfc/commdlg.h"
#include "platform/win/profile.h"
#include "platform/win/ui/driver.h"

namespace quintarel {

CString LayoutSection(const CString& className) {
    return CString("Windows\\") + className;
}

// Reads "80, 64, 120" into {80, 64, 120}. It is all or nothing: a stray character, as in "80, x",
// or numbers parted by a blank alone, as in "80 64", give an empty list, which callers treat as
// nothing saved. Extra commas are skipped.
std::vector<int> ParseSizes(const CString& text) {
    std::vector<int> out;
    const char* p = text;
    while (p && *p) {
        while (*p == ' ' || *p == ',')
            ++p;
        if (!*p) break;
        char* end = nullptr;
        long v = std::strtol(p, &end, 10);
        if (end == p) return {};
        out.push_back(static_cast<int>(v));
        p = end;
        while (*p == ' ')
            ++p;
        if (*p && *p != ',') return {};
    }
    return out;
}

void StoreLayout(CGXGridCore& grid, const CString& section, ROWCOL firstDataRow) {
    orn::profile::WriteInt(section, "Zoom value", grid.GetZoom());
    CString widths;
    // Position in the saved list is the column number, so column 0, the row numbers, has to be
    // written too.
    for (ROWCOL c = 0; c <= grid.GetColCount(); ++c) {
        if (c) widths += ", ";
        widths.AppendFormat("%d", grid.GetColWidth(c));
    }
    orn::profile::WriteString(section, "Size Column", widths);
    CString rows;
    // Row 0, row 1 and the first data row, in the order RestoreRowHeights reads them; with a
    // single header row the second value is skipped on reading.
    rows.Format("%d, %d, %d", grid.GetRowHeight(0), grid.GetRowHeight(1), grid.GetRowHeight(firstDataRow));
    orn::profile::WriteString(section, "Size Row", rows);
}

void ApplyStandardStyle(CGXGridCore& grid, const CString& section) {
    CGXStyle saved;
    bool read = saved.ReadProfile(section, "Standard");
    CGXStyle standard = grid.StandardStyle();
    if (read) standard.ChangeStyle(saved, gxOverride);
    // A saved style may lack a font; the default font then still has to be set, or the grid would
    // keep its own.
    if (!read || !saved.GetIncludeFont())
        standard.SetFont(CGXFont().SetFaceName("Arial Cyr").SetSize(8).SetWeight(FW_NORMAL), gxCopy);
    grid.GetStylesMap()->SetStandardStyle(standard);
}

// titleRowsUnder counts the title rows below row 0. With "20, 18, 17" and a count of 2, row 0 gets
// 20, rows 1 and 2 get 18, and the default becomes 17. Fewer than three numbers change nothing.
void RestoreRowHeights(CGXGridCore& grid, const CString& section, ROWCOL titleRowsUnder) {
    std::vector<int> rows = ParseSizes(orn::profile::GetString(section, "Size Row", ""));
    if (rows.size() >= 3) {
        grid.SetRowHeight(0, 0, rows[0]);
        if (titleRowsUnder) grid.SetRowHeight(1, titleRowsUnder, rows[1]);
        grid.SetDefaultRowHeight(rows[2]);
    }
}

// Saved widths win over chars and are in the grid's own width units, not characters. A column past
// the end of the saved list falls through to the width in characters.
void SetWidthColumn(CGXGridCore& grid, const CString& section, bool restore, ROWCOL col, int chars) {
    // A window sets its columns one by one as it opens: the grid is painted
    // once after them, not at each.
    if (restore) {
        std::vector<int> widths = ParseSizes(orn::profile::GetString(section, "Size Column", ""));
        if (!widths.empty()) {
            grid.SetColWidth(0, 0, widths[0], nullptr, GX_INVALIDATE);
            if (col < widths.size()) {
                grid.SetColWidth(col, col, widths[col], nullptr, GX_INVALIDATE);
                return;
            }
        }
    }
    int perChar = std::max(1, 1000 / grid.GetFontWidth());
    // With a font width of 8 perChar is 125, so 12 characters give 12 * 1000 / 125 = 96.
    grid.SetColWidth(col, col, chars * 1000 / perChar, nullptr, GX_INVALIDATE);
}

bool HasSavedWidths(const CString& section) {
    return !ParseSizes(orn::profile::GetString(section, "Size Column", "")).empty();
}

namespace {

// The width a text needs in the cell's font, with a character's room either
// side: as wide as the screen that shows the grid draws it.
int TextNeeds(const CString& text, const LOGFONT& lf, LONG room, int* average) {
    const int width = static_cast<int>(orn::gdi::ScreenTextWidth(lf, text, text.GetLength()) + 2 * room);
    if (average) *average = static_cast<int>(room);
    return width;
}

int TextNeeds(const CString& text, const CGXFont& font, int* average) {
    const LOGFONT lf = font.GetLogFont();
    return TextNeeds(text, lf, orn::gdi::FontMetrics(lf).tmAveCharWidth, average);
}

// The cells of a column mostly share one font: it is laid out once for them.
class BasegridwndFontOfCells {
public:
    // The returned reference points to the member, so the next call with another font changes what
    // it shows.
    const LOGFONT& Of(const CGXFont& font) {
        if (!m_have || !(font == m_font)) {
            m_font = font;
            m_lf = font.GetLogFont();
            m_room = orn::gdi::FontMetrics(m_lf).tmAveCharWidth;
            m_have = true;
        }
        return m_lf;
    }
    // Belongs to the font last passed to Of, so Of has to be called first.
    LONG Room() const { return m_room; }

private:
    bool m_have = false;
    CGXFont m_font;
    LOGFONT m_lf;
    LONG m_room = 0;
};

// A long text (a purpose of payment) takes no more than a wide column's room.
constexpr int kWideColumnChars = 48;

// What a column needs to show its texts whole: its title's width in the
// header's bold font, its longest text's among the rows below the title row
// up to last, each with a character's room either side; and a character's
// average width.
struct Need {
    int title = 0;
    int text = 0;
    int average = 0;
};

// Measures data texts as the grid shows them, by composing each cell's style and letting its
// control format the value. With last equal to titleRow only the title is measured.
Need NeedOf(CGXGridCore& grid, ROWCOL titleRow, ROWCOL last, ROWCOL c) {
    Need need;
    const CGXStyle style = grid.LookupStyleRowCol(titleRow, c);
    const CString title = style.GetValue();
    // The header shows its titles in bold while the grid is active.
    if (!title.IsEmpty()) {
        CGXFont bold = style.GetFont();
        bold.SetBold(TRUE);
        need.title = TextNeeds(title, bold, nullptr);
        // A title that wraps in a title row of two lines or more needs its
        // longer line where it breaks best in two.
        const LOGFONT lf = bold.GetLogFont();
        const int line = std::max<int>(1, orn::gdi::FontMetrics(lf).tmHeight);
        // Each blank is tried as the one break, and the smallest of the longer halves wins. A
        // title that needs 120 whole and breaks into 70 and 55 or into 40 and 85 ends at 70.
        if (style.GetWrapText() && grid.GetRowHeight(titleRow) >= 2 * line)
            for (int blank = title.Find(' '); blank > 0; blank = title.Find(' ', blank + 1))
                need.title = std::min(need.title, std::max(TextNeeds(title.Left(blank), bold, nullptr),
                                                           TextNeeds(title.Mid(blank + 1), bold, nullptr)));
    }
    BasegridwndFontOfCells font;
    CGXStyle cell;
    CString shown;
    for (ROWCOL r = titleRow + 1; r <= last; ++r) {
        // A text that lies across columns asks for no column's width.
        CGXRange covered;
        if (grid.GetCoveredCellsRowCol(r, c, covered) && covered.right > covered.left) continue;
        grid.ComposeStyleRowCol(r, c, &cell);
        shown = cell.GetValue();
        // The control the style just composed names: the grid's own look-up
        // would compose the cell's style a second time.
        if (CGXControl* control = grid.GetStyleControl(cell))
            control->GetControlText(shown, r, c, cell.GetValue(), cell);
        if (!shown.IsEmpty()) {
            // Of runs before Room is read, so the room belongs to this cell's font. The average
            // kept is that of the last text measured, and stays 0 when the column shows none.
            const LOGFONT& lf = font.Of(cell.GetFont());
            need.text = std::max(need.text, TextNeeds(shown, lf, font.Room(), &need.average));
        }
    }
    return need;
}

} // namespace

namespace {

// Widens the column to the longest text, no wider than most (a wide column's
// room when negative).
void WidenToTexts(CGXGridCore& grid, ROWCOL col, const std::vector<CString>& texts, int most) {
    if (col > grid.GetColCount()) return;
    const CGXFont font = grid.StandardStyle().GetFont();
    int average = 0, widest = 0;
    for (const CString& text : texts)
        if (!text.IsEmpty()) widest = std::max(widest, TextNeeds(text, font, &average));
    // With an average character of 7 the default limit is 48 * 7 = 336. When every text is empty,
    // average and widest stay 0 and the column keeps its width.
    if (most < 0 && average > 0) most = kWideColumnChars * average;
    if (most >= 0) widest = std::min(widest, most);
    if (grid.GetColWidth(col) < widest) grid.SetColWidth(col, col, widest, nullptr, GX_NOREDRAW);
}

} // namespace

int TitleWidth(CGXGridCore& grid, ROWCOL titleRow, ROWCOL col) {
    return NeedOf(grid, titleRow, titleRow, col).title;
}

namespace {

// How high a title row is for that many lines in the font's metrics.
int TitleRowHeight(const TEXTMETRIC& tm, int lines) {
    // A screen's line is a little higher than the font model's.
    const int lineHeight = tm.tmHeight + tm.tmHeight / 4;
    // With a tmHeight of 16 a line takes 20, so two lines need 2 * 20 + 8 = 48.
    return lines * lineHeight + tm.tmHeight / 2;
}

} // namespace

void FitTitleRowToLines(CGXGridCore& grid, ROWCOL titleRow, int lines) {
    if (grid.GetColCount() < 1) return;
    CGXFont bold = grid.LookupStyleRowCol(titleRow, 1).GetFont();
    bold.SetBold(TRUE);
    const int height = TitleRowHeight(orn::gdi::FontMetrics(bold.GetLogFont()), lines);
    if (height > grid.GetRowHeight(titleRow)) grid.SetRowHeight(titleRow, titleRow, height);
}

// Counts the lines each wrapping title takes at the present column widths and raises the row to
// the highest need. Widths have to be set first, since a column narrowed afterwards may wrap into
// more lines.
void FitTitleRowToTitles(CGXGridCore& grid, ROWCOL titleRow) {
    int highest = grid.GetRowHeight(titleRow);
    for (ROWCOL c = 1; c <= grid.GetColCount(); ++c) {
        if (grid.IsColHidden(c)) continue;
        ROWCOL last = c;
        CGXRange covered;
        if (grid.GetCoveredCellsRowCol(titleRow, c, covered)) {
            // A joined title is handled once, at its leftmost column, and has the width of the
            // shown columns it covers.
            if (covered.left != c) continue;
            last = covered.right;
        }
        const CGXStyle style = grid.LookupStyleRowCol(titleRow, c);
        const CString title = style.GetValue();
        if (title.IsEmpty() || !style.GetWrapText()) continue;
        int width = 0;
        for (ROWCOL k = c; k <= last && k <= grid.GetColCount(); ++k)
            if (!grid.IsColHidden(k)) width += grid.GetColWidth(k);
        CGXFont bold = style.GetFont();
        bold.SetBold(TRUE);
        const LOGFONT lf = bold.GetLogFont();
        const TEXTMETRIC tm = orn::gdi::FontMetrics(lf);
        // The cell's margins and a character's room, as the widths above keep.
        const LONG room = std::max<LONG>(1, width - 2 * tm.tmAveCharWidth);
        int lines = 0;
        CString line;
        // Fills lines word by word. If "Sum of" fits and "Sum of payment" does not, "payment"
        // starts a new line, lines becomes 1, and the line still in hand after the loop makes it
        // 2.
        for (int at = 0; at <= title.GetLength();) {
            int blank = title.Find(' ', at);
            if (blank < 0) blank = title.GetLength();
            const CString word = title.Mid(at, blank - at);
            const CString longer = line.IsEmpty() ? word : line + " " + word;
            // A break needs a line that already holds something, so a word wider than the room
            // still takes just one line.
            if (!line.IsEmpty() && orn::gdi::ScreenTextWidth(lf, longer, longer.GetLength()) > room) {
                ++lines;
                line = word;
            } else {
                line = longer;
            }
            at = blank + 1;
        }
        if (!line.IsEmpty()) ++lines;
        highest = std::max(highest, TitleRowHeight(tm, lines));
    }
    if (highest > grid.GetRowHeight(titleRow)) grid.SetRowHeight(titleRow, titleRow, highest);
}

void FitColumnToTexts(CGXGridCore& grid, ROWCOL col, const std::vector<CString>& texts) {
    WidenToTexts(grid, col, texts, -1);
}

// Gives zero or less when the window is narrower than what is taken off, and FitColumnToTextsUpTo
// then leaves the column alone.
int ColumnsRoom(CGXGridCore& grid) {
    // The window's width but the row numbers and a vertical scroll bar.
    return grid.GetGridRect().Width() - grid.GetColWidth(0) - ::GetSystemMetrics(SM_CXVSCROLL) - 2;
}

void FitColumnToTextsInWindow(CGXGridCore& grid, ROWCOL col, const std::vector<CString>& texts) {
    FitColumnToTextsUpTo(grid, col, texts, ColumnsRoom(grid));
}

void FitColumnToTextsUpTo(CGXGridCore& grid, ROWCOL col, const std::vector<CString>& texts, int most) {
    // A limit of zero or less is refused here: passed on, a negative one would mean the wide
    // column's room instead.
    if (most > 0) WidenToTexts(grid, col, texts, most);
}

// Measures the title and up to rows data rows below it, then widens the columns that are too
// narrow; none is made narrower.
void FitColumns(CGXGridCore& grid, ROWCOL titleRow, ROWCOL rows) {
    const ROWCOL last = std::min(grid.GetRowCount(), titleRow + rows);
    for (ROWCOL c = 1; c <= grid.GetColCount(); ++c) {
        if (grid.IsColHidden(c)) continue;
        const Need need = NeedOf(grid, titleRow, last, c);
        int widest = need.text;
        // The limit holds for the texts only: with an average of 7, a text of 500 counts as 336,
        // while a title of 400 still gives the column 400.
        if (need.average > 0) widest = std::min(widest, kWideColumnChars * need.average);
        const int needed = std::max(need.title, widest);
        if (grid.GetColWidth(c) < needed) grid.SetColWidth(c, c, needed, nullptr, GX_NOREDRAW);
    }
}

namespace {

struct Column {
    ROWCOL col;
    int width;  // as it is
    int needed; // to show its title and texts whole
    int least;  // its title's
};

// The shown columns but the row numbers, and the width that the row numbers
// and a vertical scroll bar (the rows may need one) take of the window.
std::vector<Column> ColumnsOf(CGXGridCore& grid, ROWCOL titleRow, ROWCOL rows, int* taken) {
    const ROWCOL last = std::min(grid.GetRowCount(), titleRow + rows);
    std::vector<Column> columns;
    *taken = ::GetSystemMetrics(SM_CXVSCROLL) + 2;
    for (ROWCOL c = 0; c <= grid.GetColCount(); ++c) {
        if (grid.IsColHidden(c)) continue;
        const int width = grid.GetColWidth(c);
        // The row numbers take room but are not fitted, so column 0 goes into taken and not into
        // the list.
        if (c == 0) {
            *taken += width;
            continue;
        }
        const Need need = NeedOf(grid, titleRow, last, c);
        columns.push_back({c, width, std::max(need.title, need.text), need.title});
    }
    return columns;
}

} // namespace

int FittingWidth(CGXGridCore& grid, ROWCOL titleRow, ROWCOL rows) {
    int width = 0;
    // ColumnsOf sets width to the room taken before the first column is added to it.
    for (const Column& c : ColumnsOf(grid, titleRow, rows, &width))
        width += std::max(c.width, c.needed);
    return width;
}

int FittingWindowWidth(CWnd& window, CGXGridCore& grid, ROWCOL titleRow, ROWCOL rows) {
    CRect rect;
    window.GetWindowRect(&rect);
    // Only the shortfall is added, so whatever surrounds the grid keeps its room. A window of 600
    // with a grid of 560 and a need of 700 becomes 600 + 140 = 740.
    int fitted = rect.Width() + std::max(0, FittingWidth(grid, titleRow, rows) - grid.GetGridRect().Width());
    RECT area{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    // If the work area could not be read, area is still all zero and no limit applies.
    if (area.right > area.left) fitted = std::min(fitted, static_cast<int>(area.right - area.left));
    return fitted;
}

// Unlike FitColumns, this may also make columns narrower when they do not all fit. No column goes
// below its title's width then, so the sum can still exceed the room.
void FitColumnsToWindow(CGXGridCore& grid, ROWCOL titleRow, ROWCOL rows) {
    int taken = 0;
    const std::vector<Column> columns = ColumnsOf(grid, titleRow, rows, &taken);
    const int room = grid.GetGridRect().Width() - taken;
    int wanted = 0;
    for (const Column& c : columns)
        wanted += std::max(c.width, c.needed);
    std::vector<int> widths(columns.size());
    if (wanted <= room || room <= 0) {
        // Room for all: each column as wide as it is or its texts need.
        for (size_t i = 0; i < columns.size(); ++i)
            widths[i] = std::max(columns[i].width, columns[i].needed);
    } else {
        // Too little room: the columns whose texts are shorter than a fair
        // share take what they need, the longer ones share the rest, each
        // still as wide as its title.
        std::vector<size_t> order(columns.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Sorted from the smallest need, so that what a short column leaves over raises the share
        // of the longer ones after it.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return columns[a].needed < columns[b].needed; });
        int left = room;
        // For a room of 300, needs of 50, 200 and 400 and titles of 40, the first share is 100, so
        // 50 is taken and 250 left; the next share is 125, taken whole, and the last column gets
        // the other 125.
        for (size_t k = 0; k < order.size(); ++k) {
            const Column& c = columns[order[k]];
            const int share = left / static_cast<int>(order.size() - k);
            widths[order[k]] = std::max(c.least, std::min(c.needed, share));
            // A title wider than its share can overdraw the room; left stops at 0, and the columns
            // after it get just their title's width.
            left = std::max(0, left - widths[order[k]]);
        }
    }
    for (size_t i = 0; i < columns.size(); ++i)
        if (widths[i] != columns[i].width)
            grid.SetColWidth(columns[i].col, columns[i].col, widths[i], nullptr, GX_NOREDRAW);
}

void FitColumnsToTitles(CGXGridCore& grid, ROWCOL titleRow) {
    FitColumns(grid, titleRow, 0);
}

// The column count must be set before this call, since a range past it is refused with FALSE. With
// coverAll and columns 0 to 5, joining 2 and 3 makes columns 0, 1, 4 and 5 each span rows 0 and 1.
BOOL SetDoubleTitleCol(CGXGridCore& grid, ROWCOL first, ROWCOL last, BOOL coverAll) {
    if (first > grid.GetColCount() || last > grid.GetColCount() || last < first) return FALSE;
    grid.SetCoveredCellsRowCol(0, first, 0, last);
    grid.SetFrozenRows(1, 1);
    if (coverAll) {
        // The columns outside the joined heading span both header rows, but
        // for those under another joined heading: that heading stays theirs.
        for (ROWCOL c = 0; c <= grid.GetColCount(); ++c) {
            if (c >= first && c <= last) continue;
            CGXRange joined;
            if (grid.GetCoveredCellsRowCol(0, c, joined) && joined.top == 0 && joined.bottom == 0 &&
                joined.right > joined.left)
                continue;
            grid.SetCoveredCellsRowCol(0, c, 1, c);
        }
    }
    return TRUE;
}

void StyleCell(CGXStyle& style, bool title, bool headerRow, bool active, char* text, size_t size) {
    if (title) {
        // Set after the title method has run, so it overrides an alignment which that method
        // chose.
        style.SetHorizontalAlignment(DT_CENTER);
        if (headerRow) style.SetFont(CGXFont().SetWeight(active ? FW_BOLD : FW_NORMAL), gxOverride);
    }
    // Ends the text at the buffer's last byte, in case the method filled the buffer to its end.
    text[size - 1] = 0;
    style.SetValue(text);
}

UINT ThumbPosition(HWND wnd, int bar, UINT code, UINT pos) {
    if (code != SB_THUMBTRACK && code != SB_THUMBPOSITION) return pos;
    SCROLLINFO si;
    si.fMask = SIF_TRACKPOS;
    if (::GetScrollInfo(wnd, bar, &si) && si.nTrackPos >= 0 &&
        (static_cast<UINT>(si.nTrackPos) & 0xFFFF) == (pos & 0xFFFF))
        return static_cast<UINT>(si.nTrackPos);
    return pos;
}

bool IsTitleCell(ROWCOL row, ROWCOL col, ROWCOL titleRowsUnder) {
    return row <= titleRowsUnder || col == 0;
}

// Numbers data rows from the first one below the titles: with one title row under row 0, row 5
// reads "4". Row 0 and the other columns leave the buffer untouched, so the caller has to clear it
// first.
char* RowNumberTitle(ROWCOL row, ROWCOL col, ROWCOL titleRowsUnder, char* buffer) {
    if (col == 0 && row != 0) {
        const long n = static_cast<long>(row) - static_cast<long>(titleRowsUnder);
        std::snprintf(buffer, 1024, "%ld", n);
    }
    return buffer;
}

void StyleFromTexts(CGXGridCore& grid, ROWCOL row, ROWCOL col, CGXStyle& style, ROWCOL titleRowsUnder,
                    const std::function<bool(ROWCOL, ROWCOL)>& isTitle,
                    const std::function<void(ROWCOL, ROWCOL, char*, CGXStyle&)>& title,
                    const std::function<void(ROWCOL, ROWCOL, char*, CGXStyle&)>& data) {
    // Zero-filled, so a method that writes nothing gives an empty text; 1024 is also the limit
    // RowNumberTitle writes within.
    char buffer[1024] = {};
    const bool titleCell = isTitle(row, col);
    if (titleCell) {
        title(row, col, buffer, style);
    } else {
        // Set before the data method runs, so that method can choose another alignment through
        // style.
        style.SetHorizontalAlignment(DT_LEFT);
        data(row, col, buffer, style);
    }
    StyleCell(style, titleCell, row <= titleRowsUnder, grid.IsGridActive(), buffer, sizeof buffer);
}

ROWCOL DataRows(const CRowColArray& all, CRowColArray& rows, const std::function<bool(ROWCOL)>& isTitle) {
    // rows is emptied first, so it must not be the same array as all.
    rows.RemoveAll();
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (!isTitle(all[i])) rows.Add(all[i]);
    return static_cast<ROWCOL>(rows.GetSize());
}

void Scroll(CGXGridCore& grid, HWND wnd, int bar, UINT code, UINT pos) {
    if (!grid.GetParam()) return;
    const UINT at = ThumbPosition(wnd, bar, code, pos);
    if (bar == SB_VERT)
        grid.OnGridVScroll(code, at);
    else
        grid.OnGridHScroll(code, at);
}

// Gives one line per shown row, without the row numbers. A covered cell still writes its tab, so
// later cells keep their column: a title joined over columns 2 and 3 is followed by one empty
// field.
CString ShownText(CGXGridCore& grid) {
    CString text;
    for (ROWCOL r = 0; r <= grid.GetRowCount(); ++r) {
        if (grid.IsRowHidden(r)) continue;
        for (ROWCOL c = 1; c <= grid.GetColCount(); ++c) {
            if (c > 1) text += '\t';
            // A joined title shows once, in its first cell.
            CGXRange covered;
            if (grid.GetCoveredCellsRowCol(r, c, covered) && (covered.top != r || covered.left != c))
                continue;
            text += grid.GetValueRowCol(r, c);
        }
        text += "\r\n";
    }
    return text;
}

} // namespace quintarel

IMPLEMENT_DYNAMIC(CBaseGridWnd, CGXGridWnd)

BEGIN_MESSAGE_MAP(CBaseGridWnd, CGXGridWnd)
ON_WM_DESTROY()
ON_WM_KEYDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_MESSAGE(0x401, OnLoaded)
ON_COMMAND(ID_BASEGRID_RESIZECOLS, OnFormatResizecols)
ON_COMMAND(ID_BASEGRID_FORMATCELLS, OnFormatCells)
ON_COMMAND(ID_BASEGRID_EXPORT, OnExport)
ON_COMMAND(ID_BASEGRID_QUICKPRINT, OnQuickPrint)
END_MESSAGE_MAP()

CBaseGridWnd::CBaseGridWnd() = default;
CBaseGridWnd::~CBaseGridWnd() = default;

BOOL CBaseGridWnd::IsLayoutRestoreAllowed() {
    return GetClassNameA() != "BaseGridWnd";
}

void CBaseGridWnd::OnInitialUpdate() {
    if (!IsInitialized()) Initialize();
    CString section = quintarel::LayoutSection(GetClassNameA());
    quintarel::ApplyStandardStyle(*this, section);
    if (IsLayoutRestoreAllowed()) {
        quintarel::RestoreRowHeights(*this, section, TitleRowsUnder());
        SetZoom(static_cast<int>(orn::profile::GetInt(section, "Zoom value", 100)));
        ApplySavedLayout();
    }
}

void CBaseGridWnd::ApplySavedLayout() {
    std::vector<int> widths = quintarel::ParseSizes(
        orn::profile::GetString(quintarel::LayoutSection(GetClassNameA()), "Size Column", ""));
    // Stops at the shorter of the two, so surplus saved widths are ignored and columns without one
    // keep theirs.
    for (ROWCOL c = 0; c < widths.size() && c <= GetColCount(); ++c)
        SetColWidth(c, c, widths[c]);
}

char* CBaseGridWnd::GetString(ROWCOL, ROWCOL, char* buffer, CGXStyle&) {
    buffer[0] = 0;
    return buffer;
}

char* CBaseGridWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle&) {
    return quintarel::RowNumberTitle(row, col, TitleRowsUnder(), buffer);
}

BOOL CBaseGridWnd::IsTitle(ROWCOL row, ROWCOL col) {
    return quintarel::IsTitleCell(row, col, TitleRowsUnder());
}

BOOL CBaseGridWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    BOOL stored = CGXGridWnd::GetStyleRowCol(row, col, style, mt, type);
    if (type == -1) return stored;
    quintarel::StyleFromTexts(
        *this, row, col, style, TitleRowsUnder(), [this](ROWCOL r, ROWCOL c) { return IsTitle(r, c) != 0; },
        [this](ROWCOL r, ROWCOL c, char* b, CGXStyle& st) { GetTitle(r, c, b, st); },
        [this](ROWCOL r, ROWCOL c, char* b, CGXStyle& st) { GetString(r, c, b, st); });
    return TRUE;
}

ROWCOL CBaseGridWnd::GetRowCount() {
    // Counts only the title rows below row 0; a window with data has to add its rows.
    return TitleRowsUnder();
}
ROWCOL CBaseGridWnd::GetColCount() {
    return m_nColCount;
}

BOOL CBaseGridWnd::OnStartEditing(ROWCOL row, ROWCOL col) {
    m_pActiveControl = GetControl(row, col);
    return m_bCanEdit;
}

BOOL CBaseGridWnd::OnEndEditing(ROWCOL row, ROWCOL col) {
    // OnEndEdit runs while m_pActiveControl still points to the control, so it can read the entry
    // through it; the pointer is cleared after.
    OnEndEdit(row, col);
    m_pActiveControl = nullptr;
    return TRUE;
}

ROWCOL CBaseGridWnd::GetSelectedRows(CRowColArray& rows, BOOL rangeRowsOnly, BOOL canUseCurrentCell) {
    CRowColArray all;
    CGXGridWnd::GetSelectedRows(all, rangeRowsOnly, canUseCurrentCell);
    // Column 1 is tested because column 0 counts as a title in every row.
    return quintarel::DataRows(all, rows, [this](ROWCOL r) { return IsTitle(r, 1) != 0; });
}

void CBaseGridWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    CGXGridWnd::OnKeyDown(key, repeat, flags);
}
void CBaseGridWnd::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    quintarel::Scroll(*this, m_hWnd, SB_HORZ, code, pos);
}
void CBaseGridWnd::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    quintarel::Scroll(*this, m_hWnd, SB_VERT, code, pos);
}

BOOL CBaseGridWnd::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    // Menu id 17133 is treated like 0: no menu is shown.
    if (m_nIdMenu != 0 && m_nIdMenu != 17133) {
        CPoint screen = point;
        ClientToScreen(&screen);
        ShowContextMenu(m_nIdMenu, screen);
    }
    return TRUE;
}

void CBaseGridWnd::ShowContextMenu(UINT menuId, CPoint screen) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(menuId), RT_MENU);
    HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(menuId));
    if (!menu) return;
    // The first submenu is the popup. The menu loaded around it belongs to no window, so it has to
    // be destroyed here after use.
    if (HMENU popup = ::GetSubMenu(menu, 0))
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
}

void CBaseGridWnd::SetWidthColumn(ROWCOL col, int chars) {
    bool restore = IsLayoutRestoreAllowed();
    quintarel::SetWidthColumn(*this, quintarel::LayoutSection(GetClassNameA()), restore, col, chars);
}

BOOL CBaseGridWnd::SetDoubleTitleCol(ROWCOL first, ROWCOL last, BOOL coverAll) {
    m_bDoubleTitle = 1;
    return quintarel::SetDoubleTitleCol(*this, first, last, coverAll);
}

// Call this after SetDoubleTitleCol, which sets m_bDoubleTitle and the frozen rows back to 1.
void CBaseGridWnd::AddThirdTitleRow() {
    m_bDoubleTitle = 2;
    SetFrozenRows(2, 2);
}

void CBaseGridWnd::StoreParam() {
    if (!GetParam()) return;
    // Looks for a data row from row 2 on; when row 2 is still a title, the height saved as the
    // default is that of row 3.
    ROWCOL row = 2;
    while (row <= GetRowCount() && IsTitle(row, 1))
        ++row;
    quintarel::StoreLayout(*this, quintarel::LayoutSection(GetClassNameA()), row);
    GetStylesMap()->WriteProfile(quintarel::LayoutSection(GetClassNameA()));
}

void CBaseGridWnd::BeginWait1() {
    m_nWaitCursor = 17438;
    SetGridCursor(17438);
}

void CBaseGridWnd::EndWait1() {
    m_nWaitCursor = 0;
    SetGridCursor(0);
}

void CBaseGridWnd::OnDestroy() {
    // Stored first, while the grid can still be asked for its sizes.
    StoreParam();
    CGXGridWnd::OnDestroy();
}

LRESULT CBaseGridWnd::OnLoaded(WPARAM, LPARAM) {
    Redraw();
    return 0;
}

void CBaseGridWnd::OnFormatResizecols() {
    CGXRangeList ranges;
    if (!CopyRangeList(ranges, TRUE)) return;
    BeginTrans("Resize columns");
    for (const CGXRange& range : ranges) {
        // All the ranges form one transaction: if one cannot be resized, the ones before it are
        // undone too.
        if (!ResizeColWidthsToFit(range, TRUE, GX_NOREDRAW)) {
            Rollback();
            return;
        }
    }
    CommitTrans();
    Redraw();
}

void CBaseGridWnd::OnFormatCells() {
    CGXRangeList ranges;
    if (!CopyRangeList(ranges, TRUE)) return;
    CGXStyle style = StandardStyle();
    if (!GXStyleSheet("Cells", style)) return;
    BeginTrans("Cells");
    for (const CGXRange& range : ranges) {
        if (!SetStyleRange(range, style)) {
            Rollback();
            return;
        }
    }
    // Written under the name ApplyStandardStyle reads at the next opening, and only after every
    // range has accepted the style.
    style.WriteProfile(quintarel::LayoutSection(GetClassNameA()), "Standard");
    ChangeStandardStyle(style);
    CommitTrans();
}

// Returns 1 when written, 0 when the dialog is cancelled and -1 after a failure has been shown to
// the user.
int CBaseGridWnd::ExportToFile() {
    char title[1024] = {};
    GetTitleWnd(title);
    CFileDialog dialog(FALSE, "txt", title[0] ? title : nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) return 0;
    const CString path = dialog.GetPathName();
    const CString text = quintarel::ShownText(*this);
    CFile file;
    CFileException error;
    bool written = false;
    if (file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error)) {
        try {
            file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
            file.Close();
            written = true;
        } catch (CException* e) {
            // MFC throws its exceptions by pointer, so the handler has to delete this one; written
            // stays false and the message below appears.
            e->Delete();
        }
    }
    if (written) return 1;
    CString message;
    message.Format("Не удалось записать файл \"%s\".", path.GetString());
    ::MessageBox(GetSafeHwnd(), message, "Экспорт в файл", MB_OK | MB_ICONERROR);
    return -1;
}

int CBaseGridWnd::QuickPrint() {
    char title[1024] = {};
    GetTitleWnd(title);
    return PrintText(title, CString(title) + "\r\n\r\n" + quintarel::ShownText(*this)) ? 1 : 0;
}

// Prints nothing itself: it shows a notice and returns false, which QuickPrint turns into 0.
bool CBaseGridWnd::PrintText(const CString&, const CString&) {
    ::MessageBox(GetSafeHwnd(), "Печать этого списка недоступна.", "Быстрая печать", MB_OK | MB_ICONWARNING);
    return false;
}
