/*
 * Shows the documents of a card-index answer in a grid, with sorting, printing of their
 * attachments and the making of a recall query. The document's Load reads the answer and unpacks
 * the archive into pending fields under a lock; TakeLoad then moves them on the window's thread
 * into the rows the grid paints. The view starts the read with Refresh, takes the result in
 * OnLoaded and works through pointers to the rows. The state variant shares this code and differs
 * by a flag in the fields read, the columns and the comparisons.
 */
#include "kartoteka.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "docview/feldrin.h"
#include "pluginlib/passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/codepage.h"
#include "platform/win/file.h"
#include "platform/win/path.h"
#include "core/ostrevan/bankdict.h"
#include "pluginlib/classloader.h"
#include "pluginlib/querymng.h"
#include "pluginlib/textfuncs.h"
#include "rangedlg.h"
#include "resource.h"

namespace {

const char* const kKartTitle = "Просмотр приложения";

// Three-way comparison of numbers; the long values passed by some callers fit a double exactly.
int Cmp(double a, double b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

// Binary mode keeps line ends and code page as they are in the file. False when the file cannot be
// opened, with text unchanged; an empty file is a success with empty text.
bool ReadKartFile(const CString& path, std::string& text) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

} // namespace

// Compares by the columns in the order given, and the first that differs decides. With {8, 1} the
// document date counts for rows of equal unpaid sum. The numbers are the grid's columns; an
// unknown one counts as equal.
int sKartotekaRow::CompareTo(const sKartotekaRow& o, const std::vector<long>& columns) const {
    for (long c : columns) {
        int r = 0;
        switch (c) {
        case 1:
            r = DocDate < o.DocDate ? -1 : o.DocDate < DocDate ? 1 : 0;
            break;
        case 2:
            r = PutDate < o.PutDate ? -1 : o.PutDate < PutDate ? 1 : 0;
            break;
        case 3:
            r = TermDate < o.TermDate ? -1 : o.TermDate < TermDate ? 1 : 0;
            break;
        case 4:
            // State rows hold numbers and compare by value, 9 before 10; the others may hold
            // letters and compare as text, "10" before "9".
            r = State ? Cmp(std::atol(Number.GetString()), std::atol(o.Number.GetString()))
                      : std::strcmp(Number.GetString(), o.Number.GetString());
            break;
        case 5:
            // A BIC is text and needs a text comparison; outside IBAN mode the bank codes compare
            // as numbers.
            r = State || GetGlobalData()->IbanMode == 1
                    ? std::strcmp(MFO.GetString(), o.MFO.GetString())
                    : Cmp(std::atol(MFO.GetString()), std::atol(o.MFO.GetString()));
            break;
        case 6: {
            const int a = Account.CompareAlpha(o.Account);
            // In the state list equal accounts are ordered by the numeric currency code.
            if (State && a == 0)
                return std::atol(Currency.GetString()) < std::atol(o.Currency.GetString()) ? -1 : 1;
            return a < 0 ? -1 : 1;
        }
        case 7:
            r = State ? std::strcmp(Currency.GetString(), o.Currency.GetString())
                      : std::strcmp(Name.GetString(), o.Name.GetString());
            break;
        case 8:
            r = Cmp(Amount, o.Amount);
            break;
        case 9:
            r = Cmp(Placed, o.Placed);
            break;
        default:
            break;
        }
        if (r != 0) return r < 0 ? -1 : 1;
    }
    return 0;
}

// Reads a flat run of key and value pairs into rows. There is no start mark: the fields gather in
// current, and "DocID" closes the row. current is not reset between rows, so a key that is not
// sent again keeps the value of the row before. keySign belongs to the whole answer, and the last
// one read stays.
void ParseKartotekaAnswers(const std::vector<sAnswerItem>& items, std::vector<sKartotekaRow>& rows,
                           CString& keySign, bool state, int edition) {
    sKartotekaRow current;
    current.State = state;
    // This edition's state answer takes its sums from the keys ending in Q; the flag makes the
    // plain keys and the Q keys exclude each other.
    const bool quantity = state && edition == 7;
    for (const sAnswerItem& item : items) {
        const CString& k = item.Key;
        const CString& v = item.Value;
        // The guard is around one item, so a bad value costs its own field and the reading goes
        // on.
        try {
            // A date is read apart, so that one that cannot be read leaves the field as it was.
            auto read = [&](Date& field) {
                Date value(0L);
                value = v.GetString();
                field = value;
            };
            if (k == "DateDoc" || k == "DocDate") {
                read(current.DocDate);
            } else if (k == "DatePom" || k == "Date") {
                read(current.PutDate);
            } else if (k == "SrokPlt") {
                read(current.TermDate);
            } else if (k == "NDoc") {
                if (state)
                    current.Number.Format("%ld", std::atol(v.GetString()));
                else
                    current.Number = v.Left(16);
            } else if (k == "CurrCode") {
                if (state) current.Currency = v;
            } else if (k == "MFO") {
                current.MFO = v;
            } else if (k == "AccKorr") {
                current.Account.Set(v.GetString());
            } else if (k == "ReceiverName") {
                if (!state) current.Name = v.Left(255);
            } else if (k == "Amount" || k == "StartAmount") {
                if (!quantity) (k == "Amount" ? current.Amount : current.Placed) = std::atof(v.GetString());
            } else if (k == "AmountQ" || k == "StartAmountQ") {
                if (quantity) (k == "AmountQ" ? current.Amount : current.Placed) = std::atof(v.GetString());
            } else if (k == "Code") {
                current.Code = std::atol(v.GetString());
            } else if (k == "KeySign") {
                keySign = v;
            } else if (k == "DocID") {
                // Has to come after the row's other keys, since the row is copied at this point. A
                // row without a document date, a placement date or an account is not taken.
                current.DocID = std::atof(v.GetString());
                if (current.DocDate.ToLong() != 0 && current.PutDate.ToLong() != 0 &&
                    !current.Account.IsEmpty())
                    rows.push_back(current);
            }
        } catch (...) {
            // A value that cannot be converted is passed over.
        }
    }
}

// ---- the document ----

IMPLEMENT_DYNCREATE(CKartotekaDoc, CDocument)
IMPLEMENT_DYNCREATE(CKembrinDoc, CKartotekaDoc)
BEGIN_MESSAGE_MAP(CKartotekaDoc, CDocument)
END_MESSAGE_MAP()

CKartotekaDoc::CKartotekaDoc() {
    m_nBankNo = GetBankNoByName(GetPassport()->BankName);
}

// The worker is waited for first, because Load writes to the members released below. The folders
// are removed once the rows and the archive object are gone.
CKartotekaDoc::~CKartotekaDoc() {
    m_loader.Wait();
    m_shownRows.clear();
    m_archive.reset();
    for (const CString& folder : m_folders)
        RemoveVpskTempFolder(folder);
}

// Only stores its arguments, and has to run before a load. A null frame is allowed: the status
// texts are then left out.
void CKartotekaDoc::Init(CBaseChildFrame* frame, const CLIENT_SQUERY::sQuery& query, HWND caller,
                         int withArchive) {
    m_pFrame = frame;
    m_query = query;
    m_hCaller = caller;
    m_bArchive = withArchive != 0;
}

// Runs on the worker by StartLoad or on the calling thread by LoadNow. It leaves the shown rows
// alone and hands over its results through the pending fields, so the grid can paint meanwhile.
void CKartotekaDoc::Load(bool extract) {
    if (m_pFrame) m_pFrame->SetStatusText("Ждите...");
    std::vector<sKartotekaRow> rows;
    CString key;
    long result = 1;
    {
        // The read has a connection object of its own, and the block ends its life before the slow
        // unpacking begins.
        MarvoSql own;
        own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
        std::vector<sAnswerItem> items;
        result = LoadAnswerLines(own, m_query.ID, items, false);
        // The edition matters to the state answer alone, else 0 is passed. It comes from the last
        // three digits of the bank code: 1749 would give 749.
        ParseKartotekaAnswers(items, rows, key, m_bState,
                              m_bState ? GetBankNoByCode(GetGlobalData()->MFO % 1000) : 0);
    }
    int extracted = 0;
    CString folder;
    if (extract && m_bArchive) {
        if (m_pFrame) m_pFrame->SetStatusText("Извлечение приложений из архива");
        // The window's own folder, never the temporary folder itself.
        folder = MakeVpskTempFolder("_tmpKart");
        CString archive;
        // The archive is named by the query's number: 125 gives "125.zip" in the documents folder.
        archive.Format("%s%d.zip", DocumentsFolder().GetString(), static_cast<int>(m_query.ID));
        auto fresh = std::make_unique<CVpskArchive>();
        if (!folder.IsEmpty()) extracted = fresh->Extract(archive, folder, m_pFrame) == 1 ? 1 : 0;
        std::lock_guard<std::mutex> lock(m_guard);
        // Recorded even when the unpacking failed, so that the destructor removes the folder in
        // that case too.
        if (!folder.IsEmpty()) m_folders.push_back(folder);
        m_archive = std::move(fresh);
    }
    // All results are stored under one lock, so TakeLoad cannot meet the rows of one read with the
    // key of another. The lock taken above ended with its block.
    std::lock_guard<std::mutex> lock(m_guard);
    m_pendingRows = std::move(rows);
    m_pendingKey = key;
    m_pendingResult = result;
    m_pendingExtracted = extracted;
    m_pendingFolder = folder;
}

// The way without a window: reads, takes the result at once and shows an error. 1 means success.
long CKartotekaDoc::LoadNow() {
    Load(false);
    TakeLoad();
    if (m_lastAnswerResult != 1) ShowError(m_lastAnswerResult);
    return m_lastAnswerResult;
}

// The task holds a bare this, so the document must outlive it; the view's OnDestroy and the
// destructor both wait for that reason.
void CKartotekaDoc::StartLoad(CBaseGridView* view) {
    m_loader.Start(view, [this] { Load(true); });
}

// Belongs on the thread that uses the rows. The shown list holds pointers into m_rows, so it is
// emptied before the rows are replaced and rebuilt after; adding to m_rows later would leave the
// pointers dangling. The order returns to that of the answer.
void CKartotekaDoc::TakeLoad() {
    std::lock_guard<std::mutex> lock(m_guard);
    m_shownRows.clear();
    m_rows = std::move(m_pendingRows);
    m_pendingRows.clear();
    m_keySign = m_pendingKey;
    m_lastAnswerResult = m_pendingResult;
    m_nExtracted = m_pendingExtracted;
    // A read that made no folder leaves the earlier one in use.
    if (!m_pendingFolder.IsEmpty()) m_workFolder = m_pendingFolder;
    for (sKartotekaRow& r : m_rows)
        m_shownRows.push_back(&r);
}

BOOL CKartotekaDoc::CanCloseFrame(CFrameWnd*) {
    if (m_loader.IsBusy()) {
        ::MessageBox(nullptr, "Нельзя закрыть окно пока выполняется запрос к базе данных!", "Предупреждение",
                     MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return TRUE;
}

CString CKartotekaDoc::DocumentsFolder() const {
    return orn::path::ProgramFolder() + "\\Docs\\";
}

// Returns the folder of the last load, or makes one when there is none yet. The result is empty
// when it cannot be made. The lock is needed because Load also adds to m_folders.
CString CKartotekaDoc::EnsureWorkFolder() {
    std::lock_guard<std::mutex> lock(m_guard);
    if (m_workFolder.IsEmpty()) {
        m_workFolder = MakeVpskTempFolder("_tmpKart");
        if (!m_workFolder.IsEmpty()) m_folders.push_back(m_workFolder);
    }
    return m_workFolder;
}

// ---- the view ----

IMPLEMENT_DYNCREATE(CKartotekaView, CBaseGridView)
IMPLEMENT_DYNCREATE(CKembrinView, CKartotekaView)
BEGIN_MESSAGE_MAP(CKartotekaView, CBaseGridView)
ON_WM_DESTROY()
ON_MESSAGE(WM_STATEMENT_LOADED, OnLoaded)
ON_COMMAND(ID_VPSK_VIEW_PRINT, OnViewPrintDocument)
ON_COMMAND(ID_VPSK_PRINT_SHOWN, OnPrintShownDocuments)
ON_COMMAND(ID_KART_RECALL, OnCreateRecallApplication)
ON_UPDATE_COMMAND_UI(ID_VPSK_VIEW_PRINT, OnUpdateOnRow)
ON_UPDATE_COMMAND_UI(ID_KART_RECALL, OnUpdateOnRow)
ON_UPDATE_COMMAND_UI(ID_VPSK_PRINT_SHOWN, OnUpdateAlways)
END_MESSAGE_MAP()

CKartotekaView::CKartotekaView() {
    m_nColCount = 9;
}

// Null when no document of this family is attached, so the callers test it.
CKartotekaDoc* CKartotekaView::GetDoc() const {
    return dynamic_cast<CKartotekaDoc*>(GetDocument());
}

bool CKartotekaView::State() const {
    CKartotekaDoc* doc = GetDoc();
    return doc && doc->m_bState;
}

// The buffer must hold 1024 characters, as in the grid's other text methods.
char* CKartotekaView::GetTitleWnd(char* buffer) {
    buffer[0] = 0;
    if (CFrameWnd* frame = GetParentFrame()) {
        CString title;
        frame->GetWindowText(title);
        std::snprintf(buffer, 1024, "%s", title.GetString());
    }
    return buffer;
}

void CKartotekaView::OnInitialUpdate() {
    SetIdMenu(!State() && GetGlobalData()->MFO == 749 ? IDR_KART_MENU : IDR_VPSK_MENU);
    // Both handles are kept in the view, because PostNcDestroy needs them when the document and
    // the frame may no longer be reachable.
    if (CKartotekaDoc* doc = GetDoc()) m_hCaller = doc->m_hCaller;
    if (CFrameWnd* frame = GetParentFrame()) m_hFrame = frame->m_hWnd;
    CBaseGridView::OnInitialUpdate();
    static const int kWidths[] = {5, 10, 10, 10, 10, 10, 20, 20, 15, 15};
    static const int kStateWidths[] = {5, 10, 10, 10, 10, 10, 20, 10, 20, 20};
    // Column 0 is the row header, which makes ten widths for nine data columns.
    for (ROWCOL c = 0; c <= 9; ++c)
        SetWidthColumn(c, State() ? kStateWidths[c] : kWidths[c]);
    Refresh();
}

// Returns while the read still runs; the old rows stay on show until OnLoaded.
void CKartotekaView::Refresh() {
    CKartotekaDoc* doc = GetDoc();
    if (!doc) return;
    BeginWait1();
    doc->StartLoad(this);
}

// Arrives on the window's thread when the worker is done. The cursor keeps its row number, not its
// document, which may have moved.
LRESULT CKartotekaView::OnLoaded(WPARAM, LPARAM) {
    CKartotekaDoc* doc = GetDoc();
    if (!doc) return 0;
    ROWCOL row = 0, col = 0;
    const bool had = GetCurrentCell(row, col);
    doc->TakeLoad();
    Invalidate(TRUE);
    if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Готово!");
    if (had) {
        // A shorter list pulls the cursor up to its last row: from row 12 to row 5 when five rows
        // are left.
        while (row > GetRowCount() && row > 0)
            --row;
        SetCurrentCell(row, col);
    }
    if (doc->m_lastAnswerResult != 1) ShowError(doc->m_lastAnswerResult);
    return 0;
}

// The second title line, when there is one, counts as a row of the grid.
ROWCOL CKartotekaView::GetRowCount() {
    CKartotekaDoc* doc = GetDoc();
    return (doc ? static_cast<ROWCOL>(doc->m_shownRows.size()) : 0) + (m_bDoubleTitle ? 1 : 0);
}

// Turns a grid row into an index of the shown rows, or -1 for titles, rows past the end and a
// missing document. With one title line row 1 gives 0, with two lines row 2 gives 0. The title
// test precedes the subtraction so that it cannot go below zero.
int CKartotekaView::DocRow(ROWCOL row) const {
    const ROWCOL titles = m_bDoubleTitle ? 2 : 1;
    CKartotekaDoc* doc = GetDoc();
    if (!doc || row < titles || row - titles >= doc->m_shownRows.size()) return -1;
    return static_cast<int>(row - titles);
}

char* CKartotekaView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // The base class fills the text first; the titles below replace it in the top line.
    CBaseGridView::GetTitle(row, col, buffer, style);
    static const char* const kTitles[] = {
        "Дата документа",          "Дата помещения",     "Срок платежа",
        "Номер документа",         "МФО получателя",     "Счет получателя",
        "Наименование получателя", "Сумма неоплаченная", "Сумма оприходованная"};
    if (row == 0 && col >= 1 && col <= 9)
        std::snprintf(buffer, 1024, "%s", State() && col == 7 ? "Валюта" : kTitles[col - 1]);
    return buffer;
}

char* CKartotekaView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const int i = DocRow(row);
    if (i < 0) return buffer;
    const sKartotekaRow& r = *GetDoc()->m_shownRows[static_cast<size_t>(i)];
    char text[64] = {};
    style.SetHorizontalAlignment(DT_CENTER);
    switch (col) {
    case 1:
        r.DocDate.ToStr(text, DATE_DDMMYYYY);
        break;
    case 2:
        r.PutDate.ToStr(text, DATE_DDMMYYYY);
        break;
    case 3:
        r.TermDate.ToStr(text, DATE_DDMMYYYY);
        break;
    case 4:
        std::snprintf(text, sizeof text, "%s", r.Number.GetString());
        break;
    case 5:
        std::snprintf(text, sizeof text, "%s", r.MFO.GetString());
        break;
    case 6:
        r.Account.Get(text, sizeof text, IBAN_PRINTABLE);
        break;
    case 7:
        if (State()) {
            std::snprintf(text, sizeof text, "%s", r.Currency.GetString());
            break;
        }
        // The name goes straight to the caller's buffer: it can have 255 characters and would be
        // cut in the 64 of text.
        std::snprintf(buffer, 1024, "%s", r.Name.GetString());
        style.SetHorizontalAlignment(DT_LEFT);
        return buffer;
    case 8:
    case 9:
        std::snprintf(text, sizeof text, "%.2f", col == 8 ? r.Amount : r.Placed);
        style.SetHorizontalAlignment(DT_RIGHT);
        break;
    }
    std::snprintf(buffer, 1024, "%s", text);
    return buffer;
}

// Clicks on titles one after another build a chain of sort columns: 8, then 1, sorts by unpaid sum
// and then by document date. A click elsewhere ends the chain, and the next title click begins a
// new one. A column already in the chain changes nothing.
BOOL CKartotekaView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CKartotekaDoc* doc = GetDoc();
    if (doc) {
        if (row != 0 || col == 0) {
            doc->m_nSortMode = 0;
        } else {
            if (!doc->m_nSortMode) doc->m_sortColumns.clear();
            doc->m_nSortMode = 1;
            const long c = static_cast<long>(col);
            if (std::find(doc->m_sortColumns.begin(), doc->m_sortColumns.end(), c) ==
                doc->m_sortColumns.end()) {
                doc->m_sortColumns.push_back(c);
                CWaitCursor wait;
                const std::vector<long> columns = doc->m_sortColumns;
                // The pointers are sorted and the rows stay in place, so the pointers remain
                // valid.
                std::sort(doc->m_shownRows.begin(), doc->m_shownRows.end(),
                          [&](const sKartotekaRow* a, const sKartotekaRow* b) {
                              return a->CompareTo(*b, columns) < 0;
                          });
                Invalidate(TRUE);
            }
        }
    }
    return CBaseGridView::OnLButtonClickedRowCol(row, col, flags, point);
}

// The menu is loaded anew for each click, so removing the legend item leaves the window's own menu
// as it is.
BOOL CKartotekaView::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    HMENU menu = ::LoadMenu(AfxFindResourceHandle(MAKEINTRESOURCE(GetIdMenu()), RT_MENU),
                            MAKEINTRESOURCE(GetIdMenu()));
    if (!menu) return TRUE;
    ::DeleteMenu(menu, ID_VPSK_LEGEND, MF_BYCOMMAND);
    CPoint screen = point;
    ClientToScreen(&screen);
    // The commands go to the main window, which passes them on to the active view; the parent
    // frame, then this view, stand in for it.
    CWnd* owner = AfxGetApp() && AfxGetApp()->m_pMainWnd ? AfxGetApp()->m_pMainWnd : GetParentFrame();
    if (HMENU popup = ::GetSubMenu(menu, 0))
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner ? owner->m_hWnd : m_hWnd,
                         nullptr);
    ::DestroyMenu(menu);
    return TRUE;
}

BOOL CKartotekaView::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    OnViewPrintDocument();
    return TRUE;
}

// The signature key's text for a plain attachment, in code page 866 as the printed file needs it;
// empty when the answer brought no key.
CString CKartotekaView::GetKeyIdText() const {
    CKartotekaDoc* doc = GetDoc();
    if (!doc || doc->m_keySign.IsEmpty()) return CString();
    CString text;
    text.Format("\r\nИдентификатор открытого ключа проверки подписи:\r\n%s", doc->m_keySign.GetString());
    return Cp1251ToCp866(text.GetString()).c_str();
}

// The same text as an RTF group of its own, so that its font size does not carry over into what
// follows.
CString CKartotekaView::GetKeyIdRtf() const {
    CKartotekaDoc* doc = GetDoc();
    if (!doc || doc->m_keySign.IsEmpty()) return CString();
    CString text;
    text.Format("Идентификатор открытого ключа проверки подписи: %s", doc->m_keySign.GetString());
    return "{\\par\\fs20 " + CString(Cp1251ToCp866(text.GetString()).c_str()) + "\\par}";
}

// Picks the attachment's file and sets form to 1 for RTF or 0 for text. The callers have made sure
// of the document. The folder is joined to the name directly, so it has to end in a backslash;
// DocID 123 gives "NB0000000123.rtf".
CString CKartotekaView::AttachmentFor(const sKartotekaRow& row, bool forShown, int& form, bool& found) {
    CKartotekaDoc* doc = GetDoc();
    CString isRtf;
    doc->m_query.GetParam("IsRTF", isRtf);
    // The extracted files lie in the window's own folder.
    const CString folder = doc->m_workFolder;
    CString rtf, txt, p;
    rtf.Format("%sNB%010.0f.rtf", folder.GetString(), row.DocID);
    txt.Format("%sNB%010.0f.txt", folder.GetString(), row.DocID);
    found = false;
    // A query answered in RTF prefers the RTF file and falls back to the text; the branch below
    // prefers the text and falls back to RTF.
    if (doc->m_nExtracted == 1 && isRtf == "1") {
        if (::PathFileExists(rtf)) {
            form = 1;
            found = true;
            return rtf;
        }
        form = 0;
        found = ::PathFileExists(txt) != 0;
        return txt;
    }
    if (doc->m_nExtracted == 1) {
        CString first = txt;
        // For these banks a single document has a text file named otherwise: DocID 123 gives
        // "000000123P.txt". The joined printing keeps to the common name.
        if (!forShown && (doc->m_nBankNo == 5 || doc->m_nBankNo == 6))
            first.Format("%s%09.0fP.txt", folder.GetString(), row.DocID);
        if (::PathFileExists(first)) {
            form = 0;
            found = true;
            return first;
        }
        form = 1;
        found = ::PathFileExists(rtf) != 0;
        return rtf;
    }
    // Nothing was unpacked, so the text file is looked for in the documents folder itself.
    p.Format("%sNB%010.0f.txt", doc->DocumentsFolder().GetString(), row.DocID);
    form = 0;
    // The joined printing is told "found" without a look at the disk; its loop passes over a file
    // that cannot be read.
    found = forShown ? true : ::PathFileExists(p) != 0;
    return p;
}

void CKartotekaView::OnViewPrintDocument() {
    CKartotekaDoc* doc = GetDoc();
    ROWCOL row = 0, col = 0;
    const int i = GetCurrentCell(row, col) ? DocRow(row) : -1;
    if (!doc || i < 0) {
        MessageBox("Не выделен ни один документ для печати.", kKartTitle, MB_OK | MB_ICONWARNING);
        return;
    }
    const sKartotekaRow& r = *doc->m_shownRows[static_cast<size_t>(i)];
    // A DocID of 0 marks a document that came without an attachment.
    if (r.DocID == 0) {
        MessageBox("Для данного документа не получено приложение.", kKartTitle, MB_OK | MB_ICONWARNING);
        return;
    }
    GlobalData* g = GetGlobalData();
    const LONG fineReport = g->FineReport;
    int form = 0;
    bool found = false;
    const CString path = AttachmentFor(r, false, form, found);
    if (!found) {
        MessageBox("Для данного документа приложение было получено, но оно было удалено или перемещено",
                   kKartTitle, MB_OK | MB_ICONWARNING);
        return;
    }
    // The global option tells the viewer which form it gets, so it is set for this call and put
    // back after it.
    g->FineReport = form;
    const CString printFile = doc->EnsureWorkFolder() + "tmpVpskPrnFile.txt";
    std::string text;
    // The key's text is added to a copy; the attachment itself stays unchanged.
    if (ReadKartFile(path, text)) {
        text += (form == 1 ? GetKeyIdRtf() : GetKeyIdText()).GetString();
        std::ofstream out(orn::path::NativeString(printFile), std::ios::binary | std::ios::trunc);
        out << text;
    }
    FileDocShowDialogExt(printFile, this, 1, 0);
    g->FineReport = fineReport;
    ::DeleteFile(printFile);
}

// Joins the attachments of the listed documents, in the order shown, into one print file. A file
// can hold a single form, RTF or text, so the first attachment found sets it and the user is asked
// once when another form turns up.
void CKartotekaView::OnPrintShownDocuments() {
    CKartotekaDoc* doc = GetDoc();
    if (!doc) return;
    GlobalData* g = GetGlobalData();
    const LONG fineReport = g->FineReport;
    CString isRtf;
    doc->m_query.GetParam("IsRTF", isRtf);
    const CString printFile =
        doc->EnsureWorkFolder() + (State() ? "tmpKembrinPrnFile.txt" : "tmpKartotekaPrnFile.txt");
    std::string joined;
    int chosen = -1;
    bool asked = false;
    for (const sKartotekaRow* r : doc->m_shownRows) {
        if (r->DocID == 0) continue;
        int form = 0;
        bool found = false;
        const CString path = AttachmentFor(*r, true, form, found);
        if (!found) continue;
        if (chosen < 0) {
            chosen = form;
        } else if (form != chosen && !asked) {
            const int choice = ChooseDocumentForm(this, isRtf == "1" ? 1 : 0);
            // A negative choice cancels the printing.
            if (choice < 0) {
                g->FineReport = fineReport;
                ::DeleteFile(printFile);
                return;
            }
            // All that is joined so far has the first form, so a change of form drops it whole; no
            // earlier document of the newly chosen form has been passed over.
            if (choice != chosen) {
                joined.clear();
                chosen = choice;
            }
            asked = true;
        }
        // After the answer, documents of the other form are left out.
        if (form != chosen) continue;
        std::string text;
        if (!ReadKartFile(path, text)) continue;
        if (form == 1) {
            joined += text + GetKeyIdRtf().GetString() + "{\\page\\fs10\\par}";
        } else {
            std::string piece = text + GetKeyIdText().GetString() + "\r\n\r\n\r\n\r\n\r\n";
            // Blanks the first asterisk that begins a line: the match starts at the line end, so
            // the asterisk stands two characters further on.
            const size_t star = piece.find("\r\n*");
            if (star != std::string::npos) piece[star + 2] = ' ';
            joined += piece;
        }
    }
    // The page break added after each RTF document is 16 characters long. The last one is
    // overwritten with spaces, so that no blank page follows.
    if (chosen == 1 && joined.size() >= 16) joined.replace(joined.size() - 16, 16, std::string(16, ' '));
    {
        std::ofstream out(orn::path::NativeString(printFile), std::ios::binary | std::ios::trunc);
        out << joined;
    }
    // With no attachment found chosen is still -1, and the option keeps the user's value.
    g->FineReport = chosen < 0 ? fineReport : chosen;
    FileDocShowDialogExt(printFile, nullptr, 1, 0);
    g->FineReport = fineReport;
    ::DeleteFile(printFile);
}

void CKartotekaView::OnUpdateOnRow(CCmdUI* ui) {
    ROWCOL row = 0, col = 0;
    ui->Enable(GetCurrentCell(row, col) && DocRow(row) >= 0);
}

void CKartotekaView::OnUpdateAlways(CCmdUI* ui) {
    ui->Enable(TRUE);
}

// The worker reports to this window, so it has to end before the window goes.
void CKartotekaView::OnDestroy() {
    if (CKartotekaDoc* doc = GetDoc()) doc->WaitLoad();
    CBaseGridView::OnDestroy();
}

// Tells the opener that this frame has closed, if its window still exists. The frame's handle
// serves to identify it and may no longer name a live window.
void CKartotekaView::PostNcDestroy() {
    if (m_hCaller && ::IsWindow(m_hCaller))
        ::PostMessage(m_hCaller, 1801, reinterpret_cast<WPARAM>(m_hFrame), 0);
    CBaseGridView::PostNcDestroy();
}

// Fills the parameters of a recall application from one card-index row. The sum, in figures and in
// words, is the one placed in the card index, not the unpaid rest.
void FillRecallSource(const sKartotekaRow& row, const CLIENT_SQUERY::sQuery& cardIndex,
                      CLIENT_SQUERY::sQuery& source) {
    char text[kSumInWordsSize] = {};
    SumInWords(Money(row.Placed), text, 0, nullptr, 0, nullptr, 1, 1, ",");
    const CString words = text;
    char today[Date::StrSize] = {};
    Date().ToStr(today, DATE_DDMMYYYY);
    char account[64] = {};
    cardIndex.Account.ToStr(account, 1);
    const Passport* p = GetPassport();
    char date[Date::StrSize] = {};
    row.DocDate.ToStr(date, DATE_DDMMYYYY);
    CString table;
    // One table row as "name=value" pairs, each ended by "~": number 15 and sum 100.5 give
    // "NumDoc=15~" and "SumDoc=100.50~".
    table.Format("Npp=1~NameDoc=Платежный документ~NumDoc=%s~DateDoc=%s~SumDoc=%.2f~SumDocStr=%s~",
                 row.Number.GetString(), date, row.Placed, words.GetString());
    char receiver[64] = {};
    // The stored form of the account goes into the query; the printable one is for the grid.
    row.Account.Get(receiver, sizeof receiver, IBAN_STORED);
    CString bank = row.MFO;
    // A row without a receiver's bank takes the BIC of the user's own bank, or an empty text when
    // the dictionary has none.
    if (bank.IsEmpty()) {
        const char* bic = CBankDict::GetBICbyCode(GetGlobalData()->MFO % 1000);
        bank = bic ? bic : "";
    }
    source.AddParam(sInputParam(0, 0, "003", today));
    source.AddParam(sInputParam(0, 0, "Acc", account));
    source.AddParam(sInputParam(0, 0, "ClientName", p->NameFirma));
    source.AddParam(sInputParam(0, 0, "BankName", p->BankName));
    source.AddParam(sInputParam(0, 0, "_Table", table));
    source.AddParam(sInputParam(0, 0, "ReceiverAcc", receiver));
    source.AddParam(sInputParam(0, 0, "ReceiverBank", bank));
    source.AddParam(sInputParam(0, 0, "ReceiverName", row.Name));
}

// Makes a query of type 89 for the document under the cursor: target carries the type and the
// account of the card-index query, source the values to copy in. The loader is declared before the
// manager and lives to the end of the method, as long as the manager is used.
void CKartotekaView::OnCreateRecallApplication() {
    CKartotekaDoc* doc = GetDoc();
    ROWCOL row = 0, col = 0;
    const int i = GetCurrentCell(row, col) ? DocRow(row) : -1;
    if (!doc || i < 0) {
        MessageBox("Не выделен ни один документ для формирования заявления на отзыв.", kKartTitle,
                   MB_OK | MB_ICONWARNING);
        return;
    }
    const sKartotekaRow& r = *doc->m_shownRows[static_cast<size_t>(i)];
    if (r.DocID == 0) {
        MessageBox("Для данного документа не получено приложение.", kKartTitle, MB_OK | MB_ICONWARNING);
        return;
    }
    // The journal's query manager, from the program folder by name (the current folder stays as it is).
    CClassLoader loader;
    CIQueryMng* manager =
        loader.LoadClass("CQueryMng", "Raventhal.dll") == 1 ? loader.Get<CIQueryMng>() : nullptr;
    if (!manager) {
        MessageBox("Невозможно загрузить менеджер запросов.\nВы можете сформировать запрос 89 типа вручную.",
                   "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    CLIENT_SQUERY::sQuery target, source;
    target.QueryType = 89;
    target.Account = doc->m_query.Account;
    FillRecallSource(r, doc->m_query, source);
    manager->NewCopy(&target, &source, 0);
    // Failure is told by the error text; null or empty means that the query was made.
    const char* error = manager->GetErrorText();
    if (error && *error)
        MessageBox("Невозможно создать запрос 89 типа.\r\nВы можете сформировать запрос вручную.", "Ошибка",
                   MB_OK | MB_ICONERROR);
}
