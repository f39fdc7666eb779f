/*
 * Shows a statement's document rows in a grid and prints the attachments that belong to them. A
 * load is only started here: its rows and its end come back as posted messages, after which the
 * grid paints from the document's m_shownRows by index. The currency flag and the edition choose
 * one of four column layouts, and titles, cell texts, widths and sort keys all rely on the same
 * column numbers. Printing finds each row's attachment file, adds the key text in the way the
 * edition needs, writes a temporary file and hands it to a dialog while the global FineReport flag
 * says whether it is RTF or text.
 */
#include "vpskview.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/textexchange.h"
#include "docview/feldrin.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/codepage.h"
#include "platform/win/file.h"
#include "platform/win/path.h"
#include "rangedlg.h"
#include "resource.h"
#include "vpskdoc.h"
#include "vpskform.h"
#include "vpskframe.h"

// The base view gets run-time type information only; the framework creates the rouble and currency
// views by class.
IMPLEMENT_DYNAMIC(CVpskView, CBaseGridView)
IMPLEMENT_DYNCREATE(CVpskBYRView, CVpskView)
IMPLEMENT_DYNCREATE(CVpskCURView, CVpskView)

BEGIN_MESSAGE_MAP(CVpskView, CBaseGridView)
ON_WM_DESTROY()
ON_MESSAGE(WM_VPSK_ROWS_READY, OnRowsReady)
ON_MESSAGE(WM_STATEMENT_LOADED, OnLoaded)
ON_COMMAND(ID_VPSK_VIEW_PRINT, OnViewPrintDocument)
ON_COMMAND(ID_VPSK_PRINT_SHOWN, OnPrintShownDocuments)
ON_COMMAND(ID_VPSK_LEGEND, OnLegend)
ON_COMMAND(ID_VPSK_PRINT_PREVIEW, OnPrintWithPreview)
ON_COMMAND(ID_VPSK_PRINT, OnPrintDocuments)
ON_COMMAND(ID_VPSK_SAVE_AS, OnSaveDocumentsAs)
ON_UPDATE_COMMAND_UI(ID_VPSK_VIEW_PRINT, OnUpdateViewPrint)
ON_UPDATE_COMMAND_UI(ID_VPSK_LEGEND, OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ID_VPSK_PRINT_SHOWN, OnUpdateAlways)
END_MESSAGE_MAP()

namespace {

const char* const kTitle = "Просмотр приложения";

// Binary mode keeps the "\r\n" pairs that JoinText searches for. When the file cannot be opened,
// text is left as it was; an empty file counts as read.
bool ReadFile(const CString& path, std::string& text) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// The search goes on behind the inserted text, so a replacement that itself contains what is not
// replaced again. what must not be empty.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The end of the group that opens at start (its matching brace), or npos.
size_t GroupEnd(const std::string& rtf, size_t start) {
    // start has to be at the opening brace, so that depth goes to 1 first and comes back to 0 only
    // at its partner.
    int depth = 0;
    for (size_t i = start; i < rtf.size(); ++i) {
        // A backslash takes the next character with it, so the literal braces "\{" and "\}" are
        // not counted: for "{a\}b}" from 0 the result is 5, not 3.
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{') ++depth;
        if (rtf[i] == '}' && --depth == 0) return i;
    }
    return std::string::npos;
}

// Every "{\footer" group cut out.
std::string CutFooters(std::string rtf) {
    // The prefix also matches the variants such as "{\footerf". The position is not advanced after
    // a cut, as the text behind the group has moved up to it. A group without an end stops the
    // loop, which would otherwise find the same place for ever.
    for (size_t at = rtf.find("{\\footer"); at != std::string::npos; at = rtf.find("{\\footer", at)) {
        const size_t end = GroupEnd(rtf, at);
        if (end == std::string::npos) break;
        rtf.erase(at, end - at + 1);
    }
    return rtf;
}

// A text document joined: its key block and five line ends, its first "*" after a line end a blank.
std::string JoinText(std::string text, const std::string& block, bool withBlock) {
    // The block goes in before the search, so the search covers it too. In a match the "*" is two
    // characters behind the start, after "\r\n"; a "*" that opens the text has no line end before
    // it and stays.
    if (withBlock) text += block + "\r\n\r\n\r\n\r\n\r\n";
    const size_t star = text.find("\r\n*");
    if (star != std::string::npos) text[star + 2] = ' ';
    return text;
}

// Text added to an RTF document goes inside its outer group: after the
// closing brace a reader drops it.
void AppendRtf(std::string& rtf, const std::string& text) {
    // Blanks and line ends after the closing brace are looked past: "y" added to "{\rtf1 x}\r\n"
    // gives "{\rtf1 xy}\r\n". Text that does not end in a brace simply gets the addition at its
    // end.
    const size_t last = rtf.find_last_not_of(" \r\n\t");
    if (last != std::string::npos && rtf[last] == '}')
        rtf.insert(last, text);
    else
        rtf += text;
}

// RTF keeps the first page's footer (\footerf) apart from the general one (\footer), so the block
// is put into both.
CString FooterGroup(const CString& block) {
    return "{\\footerf {" + block + " \\par\\par}}{\\footer {" + block + " \\par\\par}}";
}

} // namespace

// Subtype 0, a row without a document kind, takes the default colour together with codes not
// listed here.
COLORREF VpskKindColour(long subType) {
    switch (subType) {
    case 1:
        return RGB(0, 64, 128);
    case 2:
    case 16:
    case 32:
        return RGB(0, 122, 244);
    case 4:
        return RGB(128, 64, 0);
    case 8:
        return RGB(0, 128, 0);
    case 64:
        return RGB(128, 0, 0);
    default:
        return RGB(250, 100, 100);
    }
}

// Puts a page break behind the first "\pard" of the body. A header or footer group may hold a
// "\pard" of its own, so the search starts behind the first header group and the first footer
// group after it. A text without "\pard" comes back unchanged.
std::string InsertRtfPageBreak(const std::string& rtf) {
    size_t from = 0;
    const size_t header = rtf.find("{\\header");
    if (header != std::string::npos) {
        const size_t end = GroupEnd(rtf, header);
        if (end != std::string::npos) from = end + 1;
    }
    const size_t footer = rtf.find("{\\footer", from);
    if (footer != std::string::npos) {
        const size_t end = GroupEnd(rtf, footer);
        if (end != std::string::npos) from = end + 1;
    }
    const size_t pard = rtf.find("\\pard", from);
    if (pard == std::string::npos) return rtf;
    std::string out = rtf;
    // 5 is the length of "\pard": the break follows the paragraph reset, giving "\pard\page".
    out.insert(pard + 5, "\\page");
    return out;
}

CVpskView::CVpskView(bool currency) : m_bCurrency(currency) {}
CVpskView::~CVpskView() = default;

// Null when there is no document or it is of another class; the callers test for it.
CVpskDoc* CVpskView::GetDoc() const {
    return dynamic_cast<CVpskDoc*>(GetDocument());
}

CVpskFormView* CVpskView::Form() const {
    CVpskDoc* doc = GetDoc();
    return doc ? doc->m_pForm : nullptr;
}

// Without a document the edition is 0, which equals none of the editions compared with here, so
// the plain layouts apply.
int CVpskView::Edition() const {
    CVpskDoc* doc = GetDoc();
    return doc ? doc->Edition() : 0;
}

// buffer must have room for 1024 characters; it holds an empty text when the view has no parent
// frame.
char* CVpskView::GetTitleWnd(char* buffer) {
    buffer[0] = 0;
    if (CFrameWnd* frame = GetParentFrame()) {
        CString title;
        frame->GetWindowText(title);
        std::snprintf(buffer, 1024, "%s", title.GetString());
    }
    return buffer;
}

void CVpskView::OnInitialUpdate() {
    const bool ext = Edition() == 9;
    SetIdMenu(ext ? IDR_VPSK_MENU9 : IDR_VPSK_MENU);
    // These counts must equal the lengths of the title arrays in GetTitle and of the sort layouts
    // that the row comparison uses; column 0, the row header, is not counted.
    m_nColCount = m_bCurrency ? (ext ? 8 : 7) : (ext ? 11 : 8);
    if (auto* frame = dynamic_cast<CVpskChildFrame*>(GetParentFrame())) {
        // Both handles are kept in the view because PostNcDestroy needs them after the window is
        // gone.
        m_hOpener = frame->m_hOpener;
        m_hFrame = frame->m_hWnd;
    }
    CBaseGridView::OnInitialUpdate();
    // The worker reads while the widths are set: its rows come to this thread after.
    Refresh();
    // Each array has one entry more than its layout has columns: entry 0 is the row header's
    // width, which is why the loop below runs up to and including m_nColCount.
    static const int kBYR9[] = {5, 15, 20, 15, 15, 15, 20, 10, 15, 10, 20, 20};
    static const int kBYR[] = {5, 15, 20, 15, 20, 10, 10, 20, 20};
    static const int kCUR9[] = {5, 15, 15, 15, 20, 10, 15, 10, 20};
    static const int kCUR[] = {5, 15, 15, 15, 20, 10, 10, 20};
    const int* widths = m_bCurrency ? (ext ? kCUR9 : kCUR) : (ext ? kBYR9 : kBYR);
    for (ROWCOL c = 0; c <= m_nColCount; ++c)
        LoadColumnWidth(c, widths[c]);
}

void CVpskView::LoadColumnWidth(ROWCOL col, int defaultWidth) {
    SetWidthColumn(col, defaultWidth);
}

void CVpskView::Refresh() {
    CVpskDoc* doc = GetDoc();
    if (!doc) return;
    // Nothing is painted from the load here: StartLoad gets the view as the receiver, and
    // OnRowsReady and OnLoaded do the rest.
    BeginWait1();
    doc->StartLoad(this);
}

LRESULT CVpskView::OnRowsReady(WPARAM, LPARAM lParam) {
    // The message carries ownership of the result: it is taken before any check, so that an early
    // return frees it too.
    std::unique_ptr<CVpskDoc::LoadResult> result(reinterpret_cast<CVpskDoc::LoadResult*>(lParam));
    CVpskDoc* doc = GetDoc();
    if (!doc || !result) return 0;
    // Read before the move below, which leaves result empty.
    const long code = result->answerResult;
    doc->TakeRows(std::move(result));
    // The columns take their widths before the rows are first painted: the
    // window shows them once, not again when the extraction has ended.
    FitFirstLoad();
    Invalidate(TRUE);
    // Any code but 1 is reported, yet the rows that came with it have already been taken over and
    // stay in the grid.
    if (code != 1) ShowError(code);
    return 0;
}

LRESULT CVpskView::OnLoaded(WPARAM, LPARAM) {
    if (CVpskDoc* doc = GetDoc()) doc->TakeExtraction();
    // Fitted here when no rows came before the end.
    if (FitFirstLoad()) Invalidate(TRUE);
    // The end of the load as the user sees it, once the window holds all it read.
    if (auto* frame = dynamic_cast<CBaseChildFrame*>(GetParentFrame())) frame->SetStatusText("Готово!");
    return 0;
}

// True only for the one call that did the fitting. OnLoaded repaints on that answer; OnRowsReady
// repaints in any case.
bool CVpskView::FitFirstLoad() {
    // The first load widens the columns to their titles and the first rows'
    // texts within the window; later loads keep what the user made of them.
    if (m_bFitted) return false;
    m_bFitted = true;
    quintarel::FitColumnsToWindow(*this, 0, 200);
    return true;
}

// A double title takes one more grid row. With 10 shown documents the count is then 11, and DocRow
// maps grid rows 2 to 11 to documents 0 to 9; with a single title, rows 1 to 10 map to them.
ROWCOL CVpskView::GetRowCount() {
    CVpskDoc* doc = GetDoc();
    const ROWCOL titles = m_bDoubleTitle ? 1 : 0;
    return (doc ? static_cast<ROWCOL>(doc->m_shownRows.size()) : 0) + titles;
}

// Title rows give -1. The upper end is not checked here: GetString and GetSelectedDocRows compare
// the index with the size of m_shownRows themselves.
int CVpskView::DocRow(ROWCOL row) const {
    const ROWCOL titles = m_bDoubleTitle ? 2 : 1;
    if (row < titles) return -1;
    return static_cast<int>(row - titles);
}

char* CVpskView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    if (row != 0 || col == 0) return buffer;
    // The order of the titles is a contract: it must match the cases in GetString and the sort
    // layouts, since the number of a clicked column is passed on as the sort key.
    static const char* const kBYR9[] = {"Дата операции",
                                        "Счет корреспондента",
                                        "УНП корреспондента",
                                        "Наименование корреспондента",
                                        "Банк корреспондента",
                                        "Дебет / Кредит",
                                        "Сумма",
                                        "Дата документа",
                                        "Номер документа",
                                        "Вид документа",
                                        "Назначение платежа"};
    static const char* const kBYR[] = {
        "Дата операции",   "Счет корреспондента", "Наименование корреспондента", "Дебет / Кредит", "Сумма",
        "Номер документа", "Вид документа",       "Назначение платежа"};
    static const char* const kCUR9[] = {
        "Дата операции", "Счет корреспондента", "Валюта",          "Дебет / Кредит",
        "Сумма",         "Дата документа",      "Номер документа", "Вид документа"};
    static const char* const kCUR[] = {
        "Дата операции", "Счет корреспондента", "Валюта",       "Дебет / Кредит",
        "Сумма",         "Номер документа",     "Вид документа"};
    const bool ext = Edition() == 9;
    const char* const* titles = m_bCurrency ? (ext ? kCUR9 : kCUR) : (ext ? kBYR9 : kBYR);
    // Columns count from 1 and the array from 0; the bound keeps the index inside the array chosen
    // for the layout.
    if (col <= m_nColCount) std::snprintf(buffer, 1024, "%s", titles[col - 1]);
    return buffer;
}

char* CVpskView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    CVpskDoc* doc = GetDoc();
    const int i = DocRow(row);
    // Title rows and rows beyond the shown documents get an empty text and keep their style.
    if (!doc || i < 0 || i >= static_cast<int>(doc->m_shownRows.size())) return buffer;
    const sVpskRow& r = *doc->m_shownRows[static_cast<size_t>(i)];
    style.SetTextColor(VpskKindColour(r.SubType));
    // The document is looked up once a cell: a grid asks for its texts at every paint.
    const int edition = doc->Edition();
    const bool ext = edition == 9;
    // The grid asks for every cell it paints or measures: the texts are copied
    // into its 1024-character buffer, cut to it.
    auto copy = [buffer](const char* text) {
        const size_t length = std::min<size_t>(std::strlen(text), 1023);
        std::memcpy(buffer, text, length);
        buffer[length] = 0;
    };
    char text[Date::StrSize] = {};
    auto date = [&](const Date& d) {
        // Column 1 of a currency statement, the operation date, follows the format set in Date;
        // the other dates are always day, month, year.
        d.ToStr(text, m_bCurrency && col == 1 ? Date::GetFormat() : DATE_DDMMYYYY);
        copy(text);
        style.SetHorizontalAlignment(DT_CENTER);
    };
    auto put = [&](const char* value, DWORD align) {
        copy(value);
        style.SetHorizontalAlignment(align);
    };
    auto account = [&] {
        char iban[64] = {};
        r.Account.Get(iban, sizeof iban, IBAN_PRINTABLE);
        put(iban, DT_CENTER);
    };
    // In edition 8 a currency statement shows the second pair of sums, Deb and Cre with their
    // total Amount2; everywhere else it is Debit and Credit with Amount.
    const bool deb8 = m_bCurrency && edition == 8;
    auto debCre = [&] {
        const double d = deb8 ? r.Deb.ToDouble() : r.Debit.ToDouble();
        const double c = deb8 ? r.Cre.ToDouble() : r.Credit.ToDouble();
        // Both sides are always written, also when one is zero: a debit of 0 and a credit of 12.5
        // read "0.00 / 12.50".
        std::snprintf(buffer, 1024, "%.2f / %.2f", d, c);
        style.SetHorizontalAlignment(DT_RIGHT);
    };
    auto amount = [&] {
        char money[64] = {};
        (deb8 ? r.Amount2 : r.Amount).ToStr(money);
        put(money, DT_RIGHT);
    };
    if (m_bCurrency) {
        switch (col) {
        case 1:
            date(r.OperDate);
            break;
        case 2:
            account();
            break;
        case 3:
            put(r.Currency, DT_CENTER);
            break;
        case 4:
            debCre();
            break;
        case 5:
            amount();
            break;
        case 6:
            // The extended layout has the document date here, which moves the number and the kind
            // one column to the right of their plain places.
            ext ? date(r.DocDate) : put(r.DocNum, DT_CENTER);
            break;
        case 7:
            put(ext ? r.DocNum : r.KindName, DT_CENTER);
            break;
        case 8:
            put(r.KindName, DT_CENTER);
            break;
        }
    } else if (ext) {
        switch (col) {
        case 1:
            date(r.OperDate);
            break;
        case 2:
            account();
            break;
        case 3:
            put(r.UNN, DT_LEFT);
            break;
        case 4:
            // The name alone is preferred; a row that was sent without it shows KorName instead.
            put(r.KorNameOnly.IsEmpty() ? r.KorName : r.KorNameOnly, DT_LEFT);
            break;
        case 5:
            put(r.BankName, DT_LEFT);
            break;
        case 6:
            debCre();
            break;
        case 7:
            amount();
            break;
        case 8:
            date(r.DocDate);
            break;
        case 9:
            put(r.DocNum, DT_LEFT);
            break;
        case 10:
            put(r.KindName, DT_CENTER);
            break;
        case 11:
            put(r.Purpose, DT_LEFT);
            break;
        }
    } else {
        switch (col) {
        case 1:
            date(r.OperDate);
            break;
        case 2:
            account();
            break;
        case 3:
            put(r.KorName, DT_LEFT);
            break;
        case 4:
            debCre();
            break;
        case 5:
            amount();
            break;
        case 6:
            put(r.DocNum, DT_LEFT);
            break;
        case 7:
            put(r.KindName, DT_CENTER);
            break;
        case 8:
            put(r.Purpose, DT_LEFT);
            break;
        }
    }
    return buffer;
}

// The first click of a series clears the keys and tells the form which column leads; further
// clicks add lower-ranking keys. Clicking 1 and then 5 in the plain rouble layout sorts by
// operation date and, within a date, by amount.
void CVpskView::SortTitleClick(ROWCOL col) {
    CVpskDoc* doc = GetDoc();
    if (!doc) return;
    if (!m_bMultiSort) {
        doc->m_sortKeys.clear();
        if (CVpskFormView* form = Form()) form->SelectSort(static_cast<int>(col) - 1);
    }
    m_bMultiSort = 1;
    const int key = static_cast<int>(col);
    // A column that is already a key keeps its rank: clicking it again neither sorts anew nor
    // reverses the order.
    if (std::find(doc->m_sortKeys.begin(), doc->m_sortKeys.end(), key) != doc->m_sortKeys.end()) return;
    doc->m_sortKeys.push_back(key);
    CWaitCursor wait;
    doc->SortShown();
    Invalidate(TRUE);
}

// A click on a column title sorts and starts no selection. A click anywhere else, the corner cell
// included, ends the series of sort clicks, so that the next title click starts with fresh keys.
BOOL CVpskView::OnStartSelection(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (row != 0 || col == 0) {
        m_bMultiSort = 0;
        return CBaseGridView::OnStartSelection(row, col, flags, point);
    }
    SortTitleClick(col);
    return FALSE;
}

void CVpskView::SortByColumn(int column) {
    ClearSelection();
    // Cleared before the call so that this column becomes the only key, and again after it so that
    // the next title click does not add to it. A column below 1 only ends the series and drops the
    // selection; the rows keep their order.
    m_bMultiSort = 0;
    if (column >= 1) SortTitleClick(static_cast<ROWCOL>(column));
    m_bMultiSort = 0;
}

BOOL CVpskView::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    // The clicked cell is not passed on: the selected rows decide what is opened.
    OnViewPrintDocument();
    return TRUE;
}

// Fills rows with indexes into m_shownRows, leaving out title rows and rows beyond the end. The
// result is 1 when at least one is left, otherwise 0.
int CVpskView::GetSelectedDocRows(std::vector<int>& rows) {
    rows.clear();
    CVpskDoc* doc = GetDoc();
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, TRUE);
    for (int i = 0; i < selected.GetSize(); ++i) {
        const int r = DocRow(selected[i]);
        if (doc && r >= 0 && r < static_cast<int>(doc->m_shownRows.size())) rows.push_back(r);
    }
    return rows.empty() ? 0 : 1;
}

// Without a key in the statement the text is empty, so callers can add it unconditionally. The
// finished text, label and key together, is converted to code page 866.
CString CVpskView::GetKeyIdText() const {
    CVpskDoc* doc = GetDoc();
    if (!doc || doc->m_statement.KeySign.IsEmpty()) return CString();
    CString text;
    text.Format("\r\nИдентификатор открытого ключа проверки подписи:\r\n%s",
                doc->m_statement.KeySign.GetString());
    return Cp1251ToCp866(text.GetString()).c_str();
}

CString CVpskView::GetKeyIdRtf() const {
    CVpskDoc* doc = GetDoc();
    if (!doc || doc->m_statement.KeySign.IsEmpty()) return CString();
    CString text;
    text.Format("Идентификатор открытого ключа проверки подписи: %s", doc->m_statement.KeySign.GetString());
    const CString oem = Cp1251ToCp866(text.GetString()).c_str();
    // Edition 8 puts this text in place of a marker inside a paragraph of the document, so it
    // comes bare. The others need paragraph marks around it and a size: \fs20 counts half points,
    // which makes 10 points.
    if (Edition() == 8) return oem;
    return "\\par\\fs20 " + oem + "\\par";
}

CString CVpskView::AttachmentPath(sVpskRow& row) {
    CVpskDoc* doc = GetDoc();
    if (!doc) return CString();
    // A row that did not say its form takes it from the query's parameter, and the answer is
    // stored in the row. Callers therefore have to call this before they read row.IsRTF, or they
    // would still see 0; a parameter that is not a number counts as text.
    if (row.IsRTF == 0) {
        CString isRtf;
        doc->m_query.GetParam("IsRTF", isRtf);
        row.IsRTF = std::atol(isRtf.GetString()) != 0 ? 2 : 1;
    }
    const char* ext = row.IsRTF == 2 ? "rtf" : "txt";
    const int e = Edition();
    const bool cindravel = !m_bCurrency && Form() && Form()->Mt103();
    CString path;
    // Only the name is built; whether the file exists is for the caller to find out. Editions 5, 6
    // and 15 use nine digits and a letter: DocID 1234 gives "000001234P.rtf", or "000001234S.txt"
    // when the form asks for Mt103.
    if (e == 5 || e == 6 || e == 15) {
        if (cindravel)
            path.Format("%s%09.0fS.txt", doc->DocumentsFolder().GetString(), row.DocID);
        else
            path.Format("%s%09.0fP.%s", doc->DocumentsFolder().GetString(), row.DocID, ext);
    } else if (m_bCurrency && e == 17 && row.SubType == 8 && Form() && Form()->SwiftOnly()) {
        // Incoming SWIFT rows in this mode have files of their own, "0000001234SW.rtf" beside the
        // ordinary "0000001234.rtf".
        path.Format("%s%010.0fSW.%s", doc->WorkFolder().GetString(), row.DocID, ext);
    } else {
        path.Format("%s%010.0f.%s", doc->WorkFolder().GetString(), row.DocID, ext);
    }
    return path;
}

void CVpskView::OnViewPrintDocument() {
    CVpskDoc* doc = GetDoc();
    std::vector<int> rows;
    if (!doc || !GetSelectedDocRows(rows)) {
        MessageBox("Не выделен ни один документ для печати.", kTitle, MB_OK | MB_ICONWARNING);
        return;
    }
    // Of several selected rows only the first is shown.
    sVpskRow& row = *doc->m_shownRows[static_cast<size_t>(rows[0])];
    if (row.SubType == 0) {
        MessageBox("Для данного документа не получено приложение.", kTitle,
                   MB_OK | (m_bCurrency ? MB_ICONINFORMATION : MB_ICONWARNING));
        return;
    }
    const int e = Edition();
    // Edition 9 reads no attachment file here, so it leaves before a path is made, but after the
    // checks for a selection and a subtype.
    if (e == 9) {
        OnPrintWithPreview();
        return;
    }
    // This comes before FineReport is set below, as it also settles row.IsRTF.
    const CString path = AttachmentPath(row);
    const bool cindravel = !m_bCurrency && Form() && Form()->Mt103();
    if (!::PathFileExists(path)) {
        if ((e == 5 || e == 6 || e == 15) && cindravel)
            MessageBox("Для данного документа приложение в формате Cindravel не было получено.", kTitle,
                       MB_OK | MB_ICONINFORMATION);
        else
            MessageBox("Для данного документа приложение было получено, но оно было удалено или перемещено",
                       kTitle, MB_OK | MB_ICONWARNING);
        return;
    }
    GlobalData* g = GetGlobalData();
    // FineReport is shared by the whole program: it is changed for this one print and put back at
    // the end. No return may be added between the two without restoring it.
    const LONG fineReport = g->FineReport;
    g->FineReport = cindravel ? 0 : row.IsRTF == 2 ? 1 : 0;
    const CString folder = doc->EnsureWorkFolder();
    const CString printFile = folder + "tmpVpskPrnFile.txt";
    std::string text;
    if (ReadFile(path, text)) {
        const std::string block = (g->FineReport == 1 ? GetKeyIdRtf() : GetKeyIdText()).GetString();
        // Where the key goes depends on the edition: 8 has a marker for it in the document, 17
        // takes it as page footers, and the rest get it at the end, inside the outer group for RTF
        // and simply appended for text.
        if (e == 8)
            ReplaceAll(text, "<SignECP>", block);
        else if (e == 17)
            AppendRtf(text, FooterGroup(GetKeyIdRtf()).GetString());
        else if (g->FineReport == 1)
            AppendRtf(text, block);
        else
            text += block;
        std::ofstream out(orn::path::NativeString(printFile), std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) MessageBox("Не удалось записать файл печати.", kTitle, MB_OK | MB_ICONERROR);
    } else {
        MessageBox("Не удалось прочитать приложение к документу.", kTitle, MB_OK | MB_ICONERROR);
    }
    if (e == 17) {
        CTextExchange settings;
        settings.AddField("FOOTER_SIZE", 100u);
        FileDocShowDialogExt2(printFile, this, 1, 0, settings.GetDataBuffer());
    } else {
        FileDocShowDialogExt(printFile, this, 1, 0);
    }
    // Restored only after the dialog call has returned, and the print file is removed after that.
    g->FineReport = fineReport;
    ::DeleteFile(printFile);
}

void CVpskView::OnPrintShownDocuments() {
    CVpskDoc* doc = GetDoc();
    const int e = Edition();
    // Edition 9 has no joined print: the command stays enabled but does nothing.
    if (!doc || e == 9) return;
    CString isRtf;
    doc->m_query.GetParam("IsRTF", isRtf);
    std::vector<int> selected;
    GetSelectedDocRows(selected);
    const int count = static_cast<int>(doc->m_shownRows.size());
    CAttachPrintRangeDlg range(count, static_cast<int>(selected.size()), this);
    if (range.DoModal() != IDOK) return;
    std::vector<int> rows;
    if (range.m_nMode == 0) {
        for (int i = 0; i < count; ++i)
            rows.push_back(i);
    } else if (range.m_nMode == 1) {
        rows = selected;
    } else {
        // The range counts from 1 and includes both ends, cut to the number of shown rows: 3 to 5
        // of 4 rows gives indexes 2 and 3. The index i - 1 relies on m_nFrom being at least 1.
        for (int i = range.m_nFrom; i <= range.m_nTo && i <= count; ++i)
            rows.push_back(i - 1);
    }
    GlobalData* g = GetGlobalData();
    const LONG fineReport = g->FineReport;
    const bool cindravel = !m_bCurrency && Form() && Form()->Mt103();
    const CString printFile = doc->EnsureWorkFolder() + "tmpVpskPrnFile.txt";
    std::string joined;
    int chosen = -1; // the form of the documents kept: 1 RTF, 0 text
    bool asked = false, footerDone = false;
    int written = 0;
    for (int i : rows) {
        sVpskRow& row = *doc->m_shownRows[static_cast<size_t>(i)];
        if (row.SubType == 0) continue;
        const CString path = AttachmentPath(row);
        const int form = cindravel ? 0 : row.IsRTF == 2 ? 1 : 0;
        // RTF and text cannot be joined in one file, so the first row with a subtype sets the
        // form, even if its file then turns out to be unreadable.
        if (chosen < 0) chosen = form;
        // The first document of the other form raises the question, once for the whole run; after
        // it, documents of the form not chosen are passed over.
        if (form != chosen && !asked) {
            asked = true;
            const int choice = ChooseDocumentForm(this, isRtf == "1" ? 1 : 0);
            if (choice < 0) {
                g->FineReport = fineReport;
                ::DeleteFile(printFile);
                return;
            }
            // Up to the question all documents had the old form, so dropping what was joined loses
            // none of the chosen one. For text, text, RTF with RTF chosen, the join starts at the
            // third. The counters start again too, so that the new first document gets the key
            // text.
            if (choice != chosen) {
                joined.clear();
                written = 0;
                footerDone = false;
                chosen = choice;
            }
        }
        if (form != chosen) continue;
        std::string text;
        // An unreadable file is left out without a message and does not count as written, so the
        // next one can still be the first.
        if (!ReadFile(path, text)) continue;
        const std::string blockRtf = GetKeyIdRtf().GetString();
        if (chosen == 1) {
            // Edition 8 gets its key through the marker further down and 17 through footers added
            // to the first RTF document only; the other editions carry it in each document.
            if (e != 8 && e != 17) AppendRtf(text, blockRtf);
            if (e == 17 && !footerDone) {
                AppendRtf(text, FooterGroup(GetKeyIdRtf()).GetString());
                footerDone = true;
            }
            text = InsertRtfPageBreak(text);
        } else {
            text = JoinText(text, GetKeyIdText().GetString(), e != 8);
        }
        if (e == 8) {
            // In edition 8 the key stands in the first joined document only. A later one that
            // still has the marker loses its footer groups instead; written counts just the
            // documents kept, so it is 0 again after a change of form.
            if (written == 0)
                ReplaceAll(text, "<SignECP>",
                           chosen == 1 ? blockRtf : std::string(GetKeyIdText().GetString()));
            else if (text.find("<SignECP>") != std::string::npos)
                text = CutFooters(text);
        }
        joined += text;
        ++written;
    }
    {
        std::ofstream out(orn::path::NativeString(printFile), std::ios::binary | std::ios::trunc);
        out << joined;
    }
    // The dialog must see the form of the joined text; when no row had a subtype, chosen is still
    // -1 and the flag keeps its old value.
    g->FineReport = chosen < 0 ? fineReport : chosen;
    const long option = m_bCurrency ? 0 : 1;
    if (e == 17) {
        CTextExchange settings;
        settings.AddField("FOOTER_SIZE", 100u);
        FileDocShowDialogExt2(printFile, nullptr, 1, option, settings.GetDataBuffer());
    } else {
        FileDocShowDialogExt(printFile, nullptr, 1, option);
    }
    g->FineReport = fineReport;
    ::DeleteFile(printFile);
}

void CVpskView::OnLegend() {
    CDialog legend(Edition() == 9 ? IDD_LEGEND9 : IDD_LEGEND, this);
    legend.DoModal();
}

void CVpskView::OnUpdateViewPrint(CCmdUI* ui) {
    ROWCOL row = 0, col = 0;
    // This looks at the current cell, while the command works on the selection; with a current
    // cell but no selected row the command answers with its own message.
    ui->Enable(GetCurrentCell(row, col) && DocRow(row) >= 0);
}

void CVpskView::OnUpdateAlways(CCmdUI* ui) {
    ui->Enable(TRUE);
}

void CVpskView::OnDestroy() {
    // The load's worker reaches the view only through posted messages: waiting for it cannot block it.
    if (CVpskDoc* doc = GetDoc()) doc->WaitLoad();
    CBaseGridView::OnDestroy();
}

void CVpskView::PostNcDestroy() {
    // The opener may have been closed first, hence the check. Posting does not wait for the opener
    // to handle the message.
    if (m_hOpener && ::IsWindow(m_hOpener))
        ::PostMessage(m_hOpener, 1801, reinterpret_cast<WPARAM>(m_hFrame), 0);
    // Last, because an MFC view deletes itself in the base handler: no member may be used after
    // it.
    CBaseGridView::PostNcDestroy();
}
