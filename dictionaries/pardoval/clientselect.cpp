/*
 * Shows the regular clients of one kind, rouble or currency, in a grid dialog where one can be
 * chosen, added, changed, closed, filtered, exported or imported. Row n of the grid is m_records[n
 * - 1], and column n shows the logical column m_positions[n - 1]; titles, cells, sorting and saved
 * layouts all speak of logical columns. Commands from buttons, menu and keys end in the dialog's
 * methods, and after a change Reload reads the whole list again. File export and import run in
 * worker threads on connections of their own, with the dialog disabled until the end message
 * reaches OnStopExec. An event for each worker tells whether it is running.
 */
#include "clientselect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "clientdict.h"
#include "clientdlgs.h"
#include "clientfile.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/progress.h"
#include "core/tevrand/stdlog.h"
#include "core/tevrand/textexchange.h"
#include "dictio.h"
#include "dlgservices.h"
#include "analyticchoice.h"
#include "platform/marvosql/marvosql.h"
#include "namedtrans.h"
#include "pardovalres.h"
#include "platform/win/codepage.h"
#include "platform/win/file.h"
#include "platform/win/profile.h"

namespace {

// The bank whose edition leaves out clients of its own bank on request.
constexpr long kExcludeBankEdition = 795;

// The cast lets Cell, Compare and the filters read const records through GetContentsPart.
CString Part(const sChoiceAnalytic& a, int n) {
    char buffer[sChoiceAnalytic::kContentsPartSize] = {};
    const_cast<sChoiceAnalytic&>(a).GetContentsPart(n, buffer, sizeof(buffer));
    return buffer;
}

// Works byte by byte, which suits CP1251, where a letter is one byte. A null text gives an empty
// string.
CString Upper(const char* text) {
    std::string s = text ? text : "";
    for (char& c : s)
        c = Cp1251ToUpper(c);
    return s.c_str();
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Pieces that are empty or blank are skipped, so "3,1,,2" gives 3, 1, 2. A piece that is no number
// becomes 0, and numbers are not limited here, so the users of the result have to cope with values
// that name no column.
std::vector<int> Numbers(const CString& text) {
    std::vector<int> out;
    std::string s = text.str();
    size_t pos = 0;
    while (pos <= s.size()) {
        size_t comma = s.find(',', pos);
        std::string piece = s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (piece.find_first_not_of(' ') != std::string::npos) out.push_back(std::atoi(piece.c_str()));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return out;
}

// The reverse of Numbers: 3, 1, 2 gives "3,1,2", and an empty list gives an empty string, which
// Numbers turns into an empty list again.
CString Joined(const std::vector<int>& numbers) {
    CString out;
    for (size_t i = 0; i < numbers.size(); ++i) {
        CString n;
        n.Format(i ? ",%d" : "%d", numbers[i]);
        out += n;
    }
    return out;
}

} // namespace

// Windows gives the same number for this text at each registration in a session, and the number
// cannot clash with the WM_USER messages of other windows.
static const UINT g_clientWorkerEnd = ::RegisterWindowMessage("MESSAGE_STOPEXEC(CClientDictBYRSelect)");

UINT ClientWorkerEndMessage() {
    return g_clientWorkerEnd;
}

// Returns 1 when the key fits the account and 0 otherwise, also for a balance number that has not
// four digits. The last digits of the weighted products must add up to a multiple of 10. Bank 795,
// balance 3012, client 1: the bank and balance give 9+9+5+9+0+1+6 = 39, the client adds 1, so key
// 0 passes with 40 and key 1 fails with 43.
int CheckAccountKey(long bank, long balance, long client, long key) {
    if (balance < 1000 || balance > 9999) return 0;
    char digits[32] = {};
    // The remainders keep non-negative numbers within their widths of 3, 4, 8 and 1, so the loop
    // below finds exactly 16 digits, one for each weight.
    std::snprintf(digits, sizeof(digits), "%03ld%04ld%08ld%01ld", bank % 1000, balance, client % 100000000,
                  key % 10);
    static const int weights[16] = {7, 1, 3, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3};
    int sum = 0;
    for (int i = 0; i < 16; ++i)
        sum += ((digits[i] - '0') * weights[i]) % 10;
    return sum % 10 == 0 ? 1 : 0;
}

// ---------------------------------------------------------------- the grid

BEGIN_MESSAGE_MAP(CClientDictBYRWnd, CBaseGridWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CClientDictBYRWnd::CClientDictBYRWnd(CClientDictBYRSelect* owner, int mode) : m_owner(owner), m_mode(mode) {
    SetIdMenu(IDR_CLIENTS_MENU);
    m_filter.AnalyticType = mode == 0 ? kClientsBYR : kClientsVAL;
}

// This text is also the key of the saved layout, so the two modes keep separate column orders.
// Changing it would orphan the layouts users already have.
CString CClientDictBYRWnd::GetClassNameA() {
    return m_mode == 0 ? "Pardoval\\CClientDictBYRWnd" : "Pardoval\\CClientDictVALWnd";
}

char* CClientDictBYRWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, m_mode == 0 ? "Постоянные клиенты (рубли)" : "Постоянные клиенты (Валюта)");
    return buffer;
}

ROWCOL CClientDictBYRWnd::GetRowCount() {
    return static_cast<ROWCOL>(m_records.size());
}

// The base class fills the title first, and its text stays for the row headers and for columns
// that m_positions does not cover, as while that list is empty.
char* CClientDictBYRWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row != 0 || col == 0 || col > m_positions.size()) return buffer;
    static const char* const rouble[] = {"Наименование", "Счет", "МФО", "УНП", "ЦБУ", "Назначение платежа"};
    static const char* const currency[] = {"Наименование",
                                           "Счет",
                                           "УНП",
                                           "Код банка получателя",
                                           "Код банка корр-нта",
                                           "Счет банка корр-нта",
                                           "Назначение платежа"};
    // The title is taken by logical number, so it moves along with its column.
    const int logical = m_positions[col - 1];
    std::strcpy(buffer, m_mode == 0 ? rouble[logical - 1] : currency[logical - 1]);
    return buffer;
}

// Searches the whole purpose list at each call, for each cell drawn and each comparison by that
// column. A client without a purpose gives an empty string.
CString CClientDictBYRWnd::Purpose(long code) const {
    for (const auto& p : m_purposes)
        if (p.AnalyticCode == code) return Part(p, 1);
    return "";
}

// The column is the logical one, counted from 1; an unknown number gives an empty text. The two
// kinds store their fields differently: a rouble client has its name in AnalyticName, a currency
// client has the account there and the name in contents part 1.
CString CClientDictBYRWnd::Cell(const sChoiceAnalytic& r, int column) {
    CString text;
    if (m_mode == 0) {
        switch (column) {
        case 1:
            return r.AnalyticName;
        case 2: {
            // An account that yields no printable IBAN text leaves the buffer empty, and the
            // stored text is shown as it is, so free-form accounts stay readable.
            IBAN account(Part(r, 1));
            char printable[IBAN::PrintSize] = {};
            account.Get(printable, sizeof(printable), 1);
            return printable[0] ? CString(printable) : Part(r, 1);
        }
        case 3:
            text.Format("%ld", static_cast<long>(r.RelationAnCode1));
            return text;
        case 4:
            return Part(r, 2);
        case 5:
            return Part(r, 3);
        case 6:
            return Purpose(r.AnalyticCode);
        }
        return "";
    }
    switch (column) {
    case 1:
        return Part(r, 1);
    case 2:
        return r.AnalyticName;
    case 3:
        return Part(r, 2);
    case 4:
        return Part(r, 8);
    case 5:
        return Part(r, 6);
    case 6:
        return Part(r, 7);
    case 7:
        return Purpose(r.AnalyticCode);
    }
    return "";
}

// The caller's buffer must hold 1024 bytes; longer text is cut. Cells outside the records or
// columns come back empty, and so does a cell whose text throws: the exception is logged and shown
// here instead of passing into the grid's drawing code.
char* CClientDictBYRWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    try {
        if (row < 1 || row > m_records.size() || col < 1 || col > m_positions.size()) return buffer;
        CString text = Cell(m_records[row - 1], m_positions[col - 1]);
        std::snprintf(buffer, 1024, "%s", static_cast<const char*>(text));
    } catch (const std::exception& e) {
        CString place = "CClientDictBYRWnd::GetString", text;
        text.Format("Неизвестное исключение в %s", static_cast<const char*>(place));
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    return buffer;
}

// Gives an index into m_records, or -1 when there is no current cell or it lies in the header or
// past the list. The callers treat -1 as "no client", so the index needs no further check until
// the records change.
int CClientDictBYRWnd::CurrentRecord() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return -1;
    if (row < 1 || row > m_records.size()) return -1;
    return static_cast<int>(row) - 1;
}

void CClientDictBYRWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    ROWCOL row = 0, col = 0;
    const bool current = GetCurrentCell(row, col) != 0;
    // Without a current cell these keys do nothing, and in neither case do they reach the base
    // grid, which could act on them itself.
    if (key == VK_INSERT || key == VK_DELETE || key == VK_F4) {
        if (!current) return;
        if (key == VK_INSERT) m_owner->OnAdd();
        if (key == VK_DELETE) m_owner->OnDelete();
        if (key == VK_F4) m_owner->OnChange();
        return;
    }
    // Enter on a row chooses it, as a double click does.
    if (key == VK_RETURN) {
        // Posted rather than called, so the grid finishes handling the key before the dialog
        // begins to close.
        if (current && CurrentRecord() >= 0) m_owner->PostMessage(WM_COMMAND, IDOK, 0);
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

// Header clicks made one after another build a list of sort keys: a click on the name and then on
// the bank sorts by name and, within equal names, by bank. A click anywhere else ends the series,
// and the next header click starts a new list.
BOOL CClientDictBYRWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (row != 0 || col < 1 || col > m_positions.size()) {
        m_collecting = false;
        return TRUE;
    }
    if (!m_collecting) m_sortKeys.clear();
    m_collecting = true;
    const int logical = m_positions[col - 1];
    // A column already among the keys is ignored, so a second click neither reverses the order nor
    // changes its rank.
    if (std::find(m_sortKeys.begin(), m_sortKeys.end(), logical) != m_sortKeys.end()) return TRUE;
    m_sortKeys.push_back(logical);
    SortRecords();
    Redraw();
    return TRUE;
}

// The place of the click is not looked at; OnOK decides by the current record and does nothing
// when there is none.
BOOL CClientDictBYRWnd::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    m_owner->PostMessage(WM_COMMAND, IDOK, 0);
    return TRUE;
}

BOOL CClientDictBYRWnd::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    // The grid reports the point in its own coordinates, while a menu is placed in screen
    // coordinates. The dialog is the menu's owner, so its commands arrive in OnCommand just as
    // those of the buttons do.
    CPoint screen = point;
    ClientToScreen(&screen);
    TrackContextMenu(this, IDR_CLIENTS_MENU, screen, m_owner);
    return TRUE;
}

void CClientDictBYRWnd::OnMovedCurrentCell(ROWCOL row, ROWCOL col) {
    CBaseGridWnd::OnMovedCurrentCell(row, col);
    m_band.Moved(*this, row);
    // The dialog's buttons follow the current record.
    if (m_owner && m_owner->GetSafeHwnd()) m_owner->UpdateControls();
}

void CClientDictBYRWnd::OnActivateGrid(BOOL active) {
    CBaseGridWnd::OnActivateGrid(active);
    m_band.Activated(*this, active);
}

BOOL CClientDictBYRWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    BOOL stored = CBaseGridWnd::GetStyleRowCol(row, col, style, mt, type);
    // For type -1 the base answer goes back untouched. Otherwise the band has its say over the
    // style, and TRUE reports a style even where the base class had none.
    if (type == -1) return stored;
    m_band.Style(*this, row, col, style);
    return TRUE;
}

// Moves a single column to stand before column dest, where count + 1 means after the last one.
// Only m_positions and the widths change: records and sort keys use logical numbers and are not
// affected.
BOOL CClientDictBYRWnd::MoveColumns(ROWCOL first, ROWCOL last, ROWCOL dest) {
    const ROWCOL count = static_cast<ROWCOL>(m_positions.size());
    if (first != last || first < 1 || first > count || dest < 1 || dest > count + 1) return FALSE;
    if (dest == first || dest == first + 1) return TRUE; // dropped where it was
    // The logical column and its width travel together to the new place.
    std::vector<int> widths;
    for (ROWCOL c = 1; c <= count; ++c)
        widths.push_back(GetColWidth(c));
    const int logical = m_positions[first - 1];
    const int width = widths[first - 1];
    m_positions.erase(m_positions.begin() + (first - 1));
    widths.erase(widths.begin() + (first - 1));
    // The erase has shifted the columns to the right of the old place, so a move to the right
    // loses one more. Of A B C D E, moving column 2 before 5 gives index 3 and A C D B E; moving
    // column 4 before 2 gives index 1 and A D B C E.
    const ROWCOL at = dest > first ? dest - 2 : dest - 1;
    m_positions.insert(m_positions.begin() + at, logical);
    widths.insert(widths.begin() + at, width);
    // Each width is set again, because the columns between the old and the new place have shifted
    // too.
    for (ROWCOL c = 1; c <= count; ++c)
        SetColWidth(c, c, widths[c - 1]);
    Redraw();
    return TRUE;
}

// The first key that tells the two records apart decides; 0 means they are equal in all of them.
// Text is compared byte by byte, so capitals come before small letters and a UNP of "10" comes
// before "9", while the rouble bank code is compared as a number.
int CClientDictBYRWnd::Compare(const sChoiceAnalytic& a, const sChoiceAnalytic& b) {
    for (int key : m_sortKeys) {
        int rc = 0;
        if (m_mode == 0) {
            switch (key) {
            case 1:
                rc = std::strcmp(a.AnalyticName, b.AnalyticName);
                break;
            case 2:
                // Accounts are compared as IBAN objects and not as stored text, so the order is
                // that of CompareAlpha.
                rc = IBAN(Part(a, 1)).CompareAlpha(IBAN(Part(b, 1)));
                break;
            case 3:
                rc = (a.RelationAnCode1 > b.RelationAnCode1) - (a.RelationAnCode1 < b.RelationAnCode1);
                break;
            case 4:
                rc = std::strcmp(Part(a, 2), Part(b, 2));
                break;
            case 5:
                rc = std::strcmp(Part(a, 3), Part(b, 3));
                break;
            case 6:
                rc = std::strcmp(Purpose(a.AnalyticCode), Purpose(b.AnalyticCode));
                break;
            default:
                // Keys read from the profile are not checked there; a number that names no column
                // is passed over and the next key decides.
                continue;
            }
        } else {
            // The contents field shown in each column (column 2 is the name).
            static const int parts[] = {0, 1, 0, 2, 8, 6, 7};
            if (key < 1 || key > 6) continue;
            rc = key == 2 ? std::strcmp(a.AnalyticName, b.AnalyticName)
                          : std::strcmp(Part(a, parts[key]), Part(b, parts[key]));
        }
        if (rc != 0) return Sign(rc);
    }
    return 0;
}

// With no keys the first logical column is used, and it is put into m_sortKeys, so it is saved
// with the layout as well. Sorting moves the records, so indexes taken before it no longer point
// to the same clients.
void CClientDictBYRWnd::SortRecords() {
    if (m_sortKeys.empty()) m_sortKeys.push_back(1);
    // std::sort needs a strict order, hence "< 0": equal records must not count as less. It does
    // not keep the earlier order of equal records.
    std::sort(m_records.begin(), m_records.end(),
              [this](const sChoiceAnalytic& a, const sChoiceAnalytic& b) { return Compare(a, b) < 0; });
}

void CClientDictBYRWnd::LoadPurposes() {
    LoadChoiceAnalytics(m_purposes, m_mode == 0 ? kPurposesBYR : kPurposesVAL, MainConnection, 1);
}

// Whatever the profile holds, m_positions ends up with each logical column exactly once, which
// titles, cells and MoveColumns rely on. With six columns a saved "3,9,3,1" gives 3, 1 and then
// the missing 2, 4, 5, 6.
void CClientDictBYRWnd::LoadLayout() {
    const CString section = quintarel::LayoutSection(GetClassNameA());
    const int count = ColumnCount();
    m_positions.clear();
    // "NOVALUE" stands for an entry that does not exist yet, as on the first opening.
    CString positions = orn::profile::GetString(section, "Position Column", "NOVALUE");
    if (positions != "NOVALUE")
        for (int n : Numbers(positions))
            if (n >= 1 && n <= count &&
                std::find(m_positions.begin(), m_positions.end(), n) == m_positions.end())
                m_positions.push_back(n);
    for (int n = 1; n <= count; ++n)
        if (std::find(m_positions.begin(), m_positions.end(), n) == m_positions.end())
            m_positions.push_back(n);
    CString keys = orn::profile::GetString(section, "Sort Column", "NOVALUE");
    m_sortKeys = keys != "NOVALUE" ? Numbers(keys) : std::vector<int>();
}

void CClientDictBYRWnd::SaveLayout() {
    const CString section = quintarel::LayoutSection(GetClassNameA());
    orn::profile::WriteString(section, "Position Column", Joined(m_positions));
    orn::profile::WriteString(section, "Sort Column", Joined(m_sortKeys));
}

// Saved as the grid window goes, so the layout is kept after Cancel just as after a choice.
void CClientDictBYRWnd::OnDestroy() {
    SaveLayout();
    CBaseGridWnd::OnDestroy();
}

// Reads the list from the database, filters it here, sorts it and places the current cell. With
// keepCell the row number is kept, not the client: after an edit that changes the order another
// client may stand in that row.
void CClientDictBYRWnd::Reload(bool keepCell) {
    ROWCOL row = 1, col = 1;
    if (keepCell) GetCurrentCell(row, col);
    CWaitCursor wait;
    m_records.clear();
    const long type = m_mode == 0 ? kClientsBYR : kClientsVAL;
    CString filterAccount = Part(m_filter, 1), filterUnp = Part(m_filter, 2);
    // An account filter of "0000 00000000 0" and a UNP filter of "0" count as not set. Both apply
    // to rouble clients only.
    const bool accountFilter = m_mode == 0 && !filterAccount.IsEmpty() && filterAccount != "0000 00000000 0";
    const bool unpFilter = m_mode == 0 && !filterUnp.IsEmpty() && filterUnp != "0";
    // The name filter matches anywhere in the name, whatever the case; its upper-case form is made
    // once here and not for each row.
    const CString nameFilter = Upper(m_filter.AnalyticName);
    MarvoSql* sql = m_owner->Connection();
    LONG analyticType = type;
    sql->SetProcCmd("GetClients");
    sql->SetParam("@AnalyticType", &analyticType);
    if (sql->Send()) {
        while (sql->Exec()) {
            // Results of other kinds are passed over, but the loop goes on to the end of them,
            // after which the procedure's return value is asked for.
            if (sql->ResType != CS_ROW_RESULT) continue;
            sChoiceAnalytic r;
            sql->Flush();
            // The columns are bound by position, so this order must follow the columns that
            // GetClients returns. The buffers belong to r, which each Fetch fills again.
            sql->Bind(&r.AnalyticCode);
            sql->Bind(r.AnalyticName, 250);
            sql->Bind(&r.RelationAnCode1);
            sql->Bind(r.Contents1, 250);
            sql->Bind(r.Contents2, 250);
            sql->Bind(r.Contents3, 250);
            while (sql->Fetch()) {
                r.AnalyticType = type;
                if (!nameFilter.IsEmpty() && Upper(r.AnalyticName).Find(nameFilter) < 0) continue;
                if (m_filter.RelationAnCode1 > 0 && r.RelationAnCode1 != m_filter.RelationAnCode1) continue;
                if (accountFilter && IBAN(Part(r, 1)) != IBAN(filterAccount)) continue;
                if (unpFilter && Part(r, 2) != filterUnp) continue;
                // Stores a copy, so the next Fetch may overwrite r.
                m_records.push_back(r);
            }
        }
    }
    const long rc = sql->GetReturnValue();
    // An error is shown, but the rows read before it stay and are listed.
    if (rc != 1) ShowError(rc);
    // After the last of 10 clients is deleted, row 10 becomes 9. In an empty list the row ends at
    // 1, and no cell is made current below.
    while (row > GetRowCount() && row > 1)
        --row;
    SortRecords();
    // Comes after the sort, so a sort by purpose has used the texts loaded earlier; a caller that
    // has changed purposes loads them before Reload.
    LoadPurposes();
    Redraw();
    if (GetRowCount() > 0) SetCurrentCell(row, col == 0 ? 1 : col);
}

// ---------------------------------------------------------------- the dialog

BEGIN_MESSAGE_MAP(CClientDictBYRSelect, CDialog)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_REGISTERED_MESSAGE(g_clientWorkerEnd, OnStopExec)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMsg)
ON_UPDATE_COMMAND_UI(IDOK, OnUpdateNeedsRecord)
ON_UPDATE_COMMAND_UI(IDC_CLIENTS_EDIT, OnUpdateNeedsRecord)
ON_UPDATE_COMMAND_UI(IDC_CLIENTS_DELETE, OnUpdateNeedsRecord)
ON_UPDATE_COMMAND_UI(ID_LIST_EDIT, OnUpdateNeedsRecord)
ON_UPDATE_COMMAND_UI(ID_LIST_DELETE, OnUpdateNeedsRecord)
ON_UPDATE_COMMAND_UI(IDC_CLIENTS_EXPORT, OnUpdateNeedsList)
ON_UPDATE_COMMAND_UI(ID_LIST_EXPORT, OnUpdateNeedsList)
END_MESSAGE_MAP()

CClientDictBYRSelect::CClientDictBYRSelect(const char* caption, int mode, long* chosen, MarvoSql* connection,
                                           const char* options, CWnd* parent)
    : CDialog(IDD_CLIENTS_SELECT, parent), m_caption(caption ? caption : ""), m_mode(mode), m_chosen(chosen),
      m_connection(connection), m_options(options ? options : ""), m_grid(this, mode) {
    // Set means that the worker is running. The events are manual-reset, so the zero-time waits
    // that test them from both threads do not clear them; only the worker's end does.
    m_exportRunning = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_importRunning = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
}

CClientDictBYRSelect::~CClientDictBYRSelect() {
    ::CloseHandle(m_exportRunning);
    ::CloseHandle(m_importRunning);
}

MarvoSql* CClientDictBYRSelect::Connection() const {
    return m_connection ? m_connection : MainConnection;
}

// The section carries the passport's ID, so window sizes are kept apart by it, but rouble and
// currency lists share one size.
CString CClientDictBYRSelect::PlacementSection() const {
    CString section;
    section.Format("%s\\%s\\%s", "DialogParameters", GetPassport()->ID, "Pardoval\\CClientDictBYRSelect");
    return section;
}

BOOL CClientDictBYRSelect::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_caption);
    // The grid object gets its window here; the grid calls below need it, so this has to come
    // first.
    m_grid.SubclassDlgItem(IDC_CLIENTS_GRID, this);
    m_grid.Initialize();
    m_grid.LoadPurposes();
    m_grid.m_nColCount = m_grid.ColumnCount();
    m_grid.OnInitialUpdate();
    // Has to precede Reload, which sorts by the loaded keys and draws by the loaded positions.
    m_grid.LoadLayout();
    const bool iban = GetGlobalData()->IbanMode == 1;
    // The widths of the columns; 0 marks the account, which gets 30 when IbanMode is 1 and 15
    // otherwise.
    static const int rouble[] = {40, 0, 5, 10, 5, 40};
    static const int currency[] = {40, 0, 10, 10, 15, 15, 15};
    for (int c = 1; c <= m_grid.ColumnCount(); ++c) {
        int w = m_mode == 0 ? rouble[c - 1] : currency[c - 1];
        if (w == 0) w = iban ? 30 : 15;
        m_grid.SetWidthColumn(c, w);
    }
    m_grid.Reload(false);
    // The caller's code is also an input: its client becomes the current one. A code of 0, or one
    // that is not in the list, leaves the cell where Reload put it.
    if (m_chosen && *m_chosen)
        for (size_t i = 0; i < m_grid.m_records.size(); ++i)
            if (m_grid.m_records[i].AnalyticCode == *m_chosen) m_grid.SetCurrentCell(i + 1, 1);
    // Applies only when the last three digits of the bank's MFO equal the constant: 153001795 %
    // 1000 gives 795.
    if (!m_options.IsEmpty() && GetPassport()->MFO % 1000 == kExcludeBankEdition) {
        CTextExchange options(m_options);
        long exclude = 0;
        if (options.GetNeedField("ExcludeBank", exclude) == 0) {
            auto& r = m_grid.m_records;
            r.erase(std::remove_if(r.begin(), r.end(),
                                   [&](const sChoiceAnalytic& a) {
                                       // The bank is a number in a rouble record but text in
                                       // contents part 8 of a currency one, where a text without
                                       // digits counts as 0.
                                       long bank = m_mode == 0 ? a.RelationAnCode1 : std::atol(Part(a, 8));
                                       return bank == exclude;
                                   }),
                    r.end());
            m_grid.Redraw();
        }
    }
    CRect rect;
    GetWindowRect(&rect);
    const CString section = PlacementSection();
    // The first time as wide as the columns need (an account whole), within the screen.
    const int fitted = quintarel::FittingWindowWidth(*this, m_grid, 0, 200);
    const int width = static_cast<int>(orn::profile::GetInt(section, "XSize", fitted));
    const int height = static_cast<int>(orn::profile::GetInt(section, "YSize", rect.Height()));
    // Resizing the window sends WM_SIZE, and OnSize stretches the grid with it. The columns are
    // therefore fitted only afterwards, to the grid's final width.
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    quintarel::FitColumnsToWindow(m_grid, 0, 200);
    // The filter dialog serves rouble clients only; OnFilter refuses the currency mode as well.
    if (m_mode == 1)
        if (CWnd* filter = GetDlgItem(IDC_CLIENTS_FILTER)) filter->ShowWindow(SW_HIDE);
    // The user dictionary "Получатели" is another store: say so, and where a client is added here.
    if (CWnd* note = GetDlgItem(IDC_CLIENTS_NOTE))
        note->SetWindowText(m_mode == 0
                                ? "Здесь справочник постоянных клиентов: клиент вносится в него кнопкой "
                                  "\"Добавить\" или кнопкой \"Внести в список\" документа. Записи "
                                  "пользовательского справочника \"Получатели\" здесь не показываются."
                                : "Здесь справочник постоянных клиентов: клиент вносится в него кнопкой "
                                  "\"Добавить\". Записи пользовательского справочника \"Получатели\" "
                                  "здесь не показываются.");
    m_grid.SetFocus();
    UpdateControls();
    // FALSE tells Windows that the focus is already set; TRUE would move it from the grid to the
    // first control.
    return FALSE;
}

// Sets the buttons directly, while the two OnUpdate handlers below do the same for the menu. The
// conditions stand in both places and must be changed together.
void CClientDictBYRSelect::UpdateControls() {
    const bool record = m_grid.CurrentRecord() >= 0;
    const bool list = !m_grid.m_records.empty();
    for (int id : {IDOK, IDC_CLIENTS_EDIT, IDC_CLIENTS_DELETE})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(record);
    if (CWnd* w = GetDlgItem(IDC_CLIENTS_EXPORT)) w->EnableWindow(list);
}

void CClientDictBYRSelect::OnUpdateNeedsRecord(CCmdUI* ui) {
    ui->Enable(m_grid.CurrentRecord() >= 0);
}
void CClientDictBYRSelect::OnUpdateNeedsList(CCmdUI* ui) {
    ui->Enable(!m_grid.m_records.empty());
}

LRESULT CClientDictBYRSelect::OnInitMenuPopupMsg(WPARAM wParam, LPARAM) {
    // A CDialog does not run the update handlers for a popup menu by itself as a frame window
    // does, so they are started here just before the menu appears.
    UpdatePopupMenu(this, reinterpret_cast<HMENU>(wParam));
    return 0;
}

BOOL CClientDictBYRSelect::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Common frame of the list commands: the command runs, then the buttons are matched to the
    // list, which the command may have changed or emptied.
    auto viaGrid = [&](void (CClientDictBYRSelect::*command)()) {
        // lParam holds the control's handle when a button was pressed and is 0 for a menu command.
        // After a button the focus returns to the grid, so the keys work there again.
        if (lParam) m_grid.SetFocus();
        (this->*command)();
        UpdateControls();
        return TRUE;
    };
    switch (id) {
    case IDC_CLIENTS_ADD:
    case ID_LIST_ADD:
        return viaGrid(&CClientDictBYRSelect::OnAdd);
    case IDC_CLIENTS_EDIT:
    case ID_LIST_EDIT:
        return viaGrid(&CClientDictBYRSelect::OnChange);
    case IDC_CLIENTS_DELETE:
    case ID_LIST_DELETE:
        return viaGrid(&CClientDictBYRSelect::OnDelete);
    case IDC_CLIENTS_FILTER:
        return viaGrid(&CClientDictBYRSelect::OnFilter);
    case IDC_CLIENTS_EXPORT:
    case ID_LIST_EXPORT:
        return viaGrid(&CClientDictBYRSelect::OnExport);
    case IDC_CLIENTS_IMPORT:
    case ID_LIST_IMPORT:
        return viaGrid(&CClientDictBYRSelect::OnImport);
    }
    // The remaining commands, OK and Cancel among them, take the usual way through CDialog.
    BOOL done = CDialog::OnCommand(wParam, lParam);
    return done;
}

// Without a current record the dialog stays open. The caller's code is written only here, so
// Cancel leaves it as it was.
void CClientDictBYRSelect::OnOK() {
    const int index = m_grid.CurrentRecord();
    if (index < 0) return;
    if (m_chosen) *m_chosen = m_grid.m_records[index].AnalyticCode;
    EndDialog(IDOK);
}

void CClientDictBYRSelect::OnAdd() {
    sChoiceAnalytic record;
    EditInForm(record);
}

void CClientDictBYRSelect::OnChange() {
    const int index = m_grid.CurrentRecord();
    if (index < 0) return;
    // The form works on a copy; the list itself changes only through the Reload that follows a
    // stored edit.
    sChoiceAnalytic record = m_grid.m_records[index];
    EditInForm(record);
}

void CClientDictBYRSelect::EditInForm(sChoiceAnalytic& record) {
    INT_PTR rc;
    if (m_mode == 0) {
        CClientBYRDlg dlg(&record, Connection(), &m_grid);
        rc = dlg.DoModal();
    } else {
        CClientValDlg dlg(&record, Connection(), &m_grid);
        rc = dlg.DoModal();
    }
    if (rc != IDOK) return;
    // Needed although Reload loads the purposes too: it does so after sorting, and a sort by
    // purpose would otherwise still use the old texts.
    m_grid.LoadPurposes();
    m_grid.Reload(true);
}

void CClientDictBYRSelect::OnDelete() {
    CRowColArray rows;
    m_grid.GetSelectedRows(rows, FALSE, TRUE);
    std::vector<int> indexes;
    // Rows outside the list, such as the header, are left out; row n becomes index n - 1.
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (rows[i] >= 1 && rows[i] <= m_grid.m_records.size())
            indexes.push_back(static_cast<int>(rows[i]) - 1);
    if (indexes.empty()) return;
    CString question;
    if (indexes.size() == 1)
        question.Format("Вы действительно хотите удалить постоянного клиента %s?",
                        m_grid.m_records[indexes[0]].AnalyticName);
    else
        question.Format("Вы действительно хотите удалить %ld постоянных клиентов?",
                        static_cast<long>(indexes.size()));
    // Cancel is the default button, so Enter pressed by habit deletes nothing.
    if (::MessageBox(GetSafeHwnd(), question, "Подтвердите!", MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) !=
        IDOK)
        return;
    CWaitCursor wait;
    const long type = m_mode == 0 ? kClientsBYR : kClientsVAL;
    const long purposeType = m_mode == 0 ? kPurposesBYR : kPurposesVAL;
    for (int index : indexes) {
        const long code = m_grid.m_records[index].AnalyticCode;
        // A client and its purpose are two records with the same code, so both are closed, the
        // client first.
        for (long t : {type, purposeType}) {
            sChoiceAnalytic a;
            a.AnalyticType = t;
            a.AnalyticCode = code;
            // The record is read afresh because Change gets a whole record, and the grid's copy
            // holds only the columns that GetClients returned. A missing client is reported with
            // -501; a missing purpose is not, since a client need not have one.
            if (a.Select(TaskOf(t), Connection()) != 1 || !a.IsOpen) {
                if (t == type) ShowError(-501);
                continue;
            }
            // Nothing is removed: the record is stored again as not open. A failure is shown, and
            // the remaining clients are still handled.
            a.IsOpen = 0;
            long rc = a.Change(TaskOf(t), Connection());
            if (rc != 1) ShowError(rc);
        }
    }
    m_grid.Reload(true);
}

void CClientDictBYRSelect::OnFilter() {
    if (m_mode != 0) return;
    CClientFilterDlg dlg(&m_grid.m_filter, &m_grid);
    // Starts from the first row, because the old row number means nothing in a newly filtered
    // list. The filter lives in the grid, so later reloads go on using it.
    if (dlg.DoModal() == IDOK) m_grid.Reload(false);
}

void CClientDictBYRSelect::StartWorker(UINT (*worker)(LPVOID), HANDLE running) {
    if (::WaitForSingleObject(running, 0) == WAIT_OBJECT_0) return;
    // Disabled before the worker starts, so the list is not edited from the dialog while the
    // worker reads it. OnStopExec enables it again after the progress window's end message.
    EnableWindow(FALSE);
    StdThreadProgress(this, worker, this, ClientWorkerEndMessage());
}

void CClientDictBYRSelect::OnExport() {
    // 0 writes the client file in a worker, 2 exports the grid as a spreadsheet, and another value
    // exports it as plain text; the last two run here without a worker.
    long kind = 0;
    {
        // The block limits the use of this module's resources to the time the dialog is open.
        CModuleResourceManage resources(PardovalInstance());
        CExportKindDlg dlg(&kind, &m_grid);
        if (dlg.DoModal() != IDOK) return;
    }
    if (kind == 0)
        StartWorker(&CClientDictBYRSelect::ExportToFile, m_exportRunning);
    else
        ExportGridText(m_grid, kind == 2 ? GridTextKind::Spreadsheet : GridTextKind::Text, this);
}

void CClientDictBYRSelect::OnImport() {
    StartWorker(&CClientDictBYRSelect::ImportFromFile, m_importRunning);
}

LRESULT CClientDictBYRSelect::OnStopExec(WPARAM, LPARAM) {
    // The end of one worker does not give the dialog back while another runs.
    if (::WaitForSingleObject(m_exportRunning, 0) == WAIT_OBJECT_0 ||
        ::WaitForSingleObject(m_importRunning, 0) == WAIT_OBJECT_0)
        return 0;
    EnableWindow(TRUE);
    // Both workers report with the same message, which does not say which one ended, so the list
    // is read again after an export too.
    m_grid.Reload(true);
    UpdateControls();
    return 0;
}

void CClientDictBYRSelect::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // The sizes are followed from the first one, before the grid is there:
    // the size the dialog opens with stretches the grid too.
    if (m_lastWidth != 0 && m_grid.GetSafeHwnd()) {
        const int dx = cx - m_lastWidth, dy = cy - m_lastHeight;
        // The controls follow the change in size. From 600 by 400 to 650 by 420 the buttons go 50
        // to the right at the same height, the grid becomes 50 wider and 20 taller, and the note
        // goes 20 down and becomes 50 wider.
        for (int id : {IDOK, IDCANCEL, IDC_CLIENTS_ADD, IDC_CLIENTS_EDIT, IDC_CLIENTS_DELETE,
                       IDC_CLIENTS_FILTER, IDC_CLIENTS_EXPORT, IDC_CLIENTS_IMPORT})
            if (CWnd* w = GetDlgItem(id)) {
                CRect r;
                w->GetWindowRect(&r);
                ScreenToClient(&r);
                w->SetWindowPos(nullptr, r.left + dx, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
        CRect g;
        m_grid.GetWindowRect(&g);
        ScreenToClient(&g);
        m_grid.SetWindowPos(nullptr, 0, 0, g.Width() + dx, g.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
        if (CWnd* note = GetDlgItem(IDC_CLIENTS_NOTE)) {
            CRect r;
            note->GetWindowRect(&r);
            ScreenToClient(&r);
            note->SetWindowPos(nullptr, r.left, r.top + dy, r.Width() + dx, r.Height(), SWP_NOZORDER);
        }
    }
    m_lastWidth = cx;
    m_lastHeight = cy;
    CRect outer;
    // OnDestroy saves the outer size and not cx and cy, because OnInitDialog passes the saved
    // numbers to SetWindowPos, which takes the outer size. With the client size the window would
    // shrink at each opening.
    GetWindowRect(&outer);
    m_windowWidth = outer.Width();
    m_windowHeight = outer.Height();
}

void CClientDictBYRSelect::OnGetMinMaxInfo(MINMAXINFO* info) {
    SetMinTrackSize(reinterpret_cast<LPARAM>(info), 550, 300);
}

void CClientDictBYRSelect::OnDestroy() {
    if (m_windowWidth > 0) {
        orn::profile::WriteInt(PlacementSection(), "XSize", m_windowWidth);
        orn::profile::WriteInt(PlacementSection(), "YSize", m_windowHeight);
    }
    CDialog::OnDestroy();
}

// code is read to find the row to start on and is written only when the result is IDOK.
int RunClientSelection(int mode, const char* caption, long* code, MarvoSql* connection, const char* options,
                       CWnd* parent) {
    CClientDictBYRSelect dlg(caption, mode, code, connection, options, parent);
    return static_cast<int>(dlg.DoModal());
}

// ---------------------------------------------------------------- the workers

namespace {

// Its destructor ends a worker on whichever path it returns, after a caught exception as well. The
// closing of the progress window leads to OnStopExec, which gives the dialog back to the user.
struct WorkerEnd {
    CThreadProgress* progress;
    HANDLE running;
    ~WorkerEnd() {
        progress->SetPos(1);
        ::SetEvent(progress->GetStopEvent());
        // Not running any more before the window closes: its closing tells the
        // dialog, which reloads the list only when no worker runs.
        ::ResetEvent(running);
        ::SendMessage(progress->GetDialog()->GetSafeHwnd(), WM_CLOSE, 0, 0);
    }
};

bool Stopped(CThreadProgress* progress) {
    return ::WaitForSingleObject(progress->GetStopEvent(), 0) == WAIT_OBJECT_0;
}

// The progress window owns the box, because the client dialog is disabled while a worker runs.
int Box(CThreadProgress* progress, const CString& text, const char* caption, UINT type) {
    return ::MessageBox(progress->GetDialog()->GetSafeHwnd(), text, caption, type);
}

} // namespace

UINT CClientDictBYRSelect::ExportToFile(LPVOID param) {
    auto* pair = static_cast<sThreadProgressPair*>(param);
    auto* dlg = static_cast<CClientDictBYRSelect*>(pair->pParam);
    CThreadProgress* progress = pair->pProgress;
    if (::WaitForSingleObject(dlg->m_exportRunning, 0) == WAIT_OBJECT_0) return 0;
    ::SetEvent(dlg->m_exportRunning);
    // Created only after the check above: a worker turned away there must not reset the event of
    // the one still running.
    WorkerEnd end{progress, dlg->m_exportRunning};
    const char* caption = "Экспорт в файл";
    try {
        // These are the grid's own records, so the file holds the clients left by the filter, in
        // the order shown.
        const auto& records = dlg->m_grid.m_records;
        progress->SetRange(0, static_cast<long>(records.size()) - 1);
        progress->SetPos(0);
        progress->SetInfoText("экспорт справочника. Ждите...");
        // A connection of the worker's own, so its queries do not mix with those of the dialog's
        // thread.
        MarvoSql sql;
        sql.CreateConnect(nullptr, nullptr, nullptr, nullptr);
        CString path;
        if (!ChooseDictionaryFile(false, progress->GetDialog(), path)) return 0;
        // The whole text is gathered in memory and written at the end, so a stop in the loop
        // leaves no half-written file.
        std::string text = std::string(dlg->m_mode == 0 ? kClientHeaderBYR : kClientHeaderVAL) + "\r\n";
        long count = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            if (Stopped(progress)) return 0;
            // A copy, because ClientExportLine takes a record it may change, while the list is
            // const here. For a rouble client that call also runs a query for the purpose.
            sChoiceAnalytic r = records[i];
            text += ClientExportLine(dlg->m_mode, r, &sql) + "\r\n";
            ++count;
            progress->SetPos(static_cast<long>(i));
        }
        sql.ShutConnection();
        if (!WriteWholeFile(path, text)) {
            Box(progress, LoadPardovalString(IDS_EXPORT_FAILED), caption, MB_OK | MB_ICONERROR);
            return 0;
        }
        CString done;
        done.Format(LoadPardovalString(IDS_EXPORT_DONE), static_cast<const char*>(path),
                    static_cast<int>(count));
        Box(progress, done, caption, MB_OK | MB_ICONINFORMATION);
    } catch (...) {
    }
    return 0;
}

UINT CClientDictBYRSelect::ImportFromFile(LPVOID param) {
    auto* pair = static_cast<sThreadProgressPair*>(param);
    auto* dlg = static_cast<CClientDictBYRSelect*>(pair->pParam);
    CThreadProgress* progress = pair->pProgress;
    if (::WaitForSingleObject(dlg->m_importRunning, 0) == WAIT_OBJECT_0) return 0;
    ::SetEvent(dlg->m_importRunning);
    WorkerEnd end{progress, dlg->m_importRunning};
    const CString caption = LoadPardovalString(IDS_IMPORT_CAPTION);
    try {
        progress->SetRange(0, static_cast<long>(dlg->m_grid.m_records.size()) - 1);
        progress->SetPos(0);
        progress->SetInfoText("импорт справочника. Ждите...");
        CString path;
        if (!ChooseDictionaryFile(true, progress->GetDialog(), path)) return 0;
        std::string text;
        // Reports an import that stored nothing, which is why the count given is 0. With error
        // texts it names the error file, otherwise it shows the general message. The header is
        // taken off the number of lines: 11 line ends mean 10 clients.
        auto fail = [&](const std::string& errors, const CString& errorPath) {
            if (!errors.empty()) {
                CString msg;
                msg.Format(LoadPardovalString(IDS_IMPORT_ERRORS), 0,
                           static_cast<int>(CountLineEnds(text) - 1), static_cast<const char*>(errorPath));
                Box(progress, msg, caption, MB_OK | MB_ICONERROR);
            } else {
                Box(progress, LoadPardovalString(IDS_IMPORT_FAILED), caption, MB_OK | MB_ICONERROR);
            }
            return 0;
        };
        if (!ReadWholeFile(path, text)) return fail("", "");
        progress->SetRange(0, CountLineEnds(text) - 1);
        std::vector<sClientFileRecord> records;
        // A stop here leaves the database untouched, as no connection has been opened yet.
        if (!ParseClientFile(text, dlg->m_mode, records, [&] { return Stopped(progress); })) return 0;
        // A file that gives no client leaves the dictionary as it is: nothing is asked.
        if (records.empty()) {
            CString msg;
            msg.Format(LoadPardovalString(IDS_IMPORT_NOTHING), static_cast<const char*>(path));
            Box(progress, msg, caption, MB_OK | MB_ICONINFORMATION);
            return 0;
        }
        MarvoSql sql;
        sql.CreateConnect(nullptr, nullptr, nullptr, nullptr);
        // Asked before the transaction opens, so no locks are held while the user thinks. "No" is
        // the default, so Enter keeps the present clients.
        const int answer = Box(progress, LoadPardovalString(IDS_CLEAR_BEFORE_IMPORT), caption,
                               MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
        if (answer == IDCANCEL) return 0;
        // Encloses the clearing and all the clients stored, so that both become permanent together
        // with the Commit below. The smaller transactions of StoreClientFileRecords run inside it.
        CNamedTransaction trans(sql, "IMPORT_DICTIONARY");
        if (!trans.IsOpen()) return fail("", "");
        if (answer == IDYES) {
            // One row for each mode, which must therefore be 0 or 1. The 0 only fills the currency
            // row: the file carries no currency purposes, so clearing them would lose what the
            // import cannot bring back.
            const long types[2][2] = {{kClientsBYR, kPurposesBYR}, {kClientsVAL, 0}};
            for (long t : types[dlg->m_mode]) {
                if (t == 0) continue;
                LONG analyticType = t;
                double task = TaskOf(t);
                sql.SetProcCmd("S_AnalyticsDelAll");
                sql.SetParam("@AnalyticType", &analyticType);
                sql.SetParam("@Task", &task);
                // A clearing that fails ends the import, so new clients are not added to a list
                // that was to be emptied.
                if (sql.ExecProc() != 1) return fail("", "");
            }
        }
        sClientImportResult result;
        const StoreOutcome outcome =
            StoreClientFileRecords(sql, dlg->m_mode, records, result, [&] { return Stopped(progress); });
        const std::string errorPath = ErrorFilePath(path.str());
        // Comes before the outcome is looked at, so the texts are on disk when a message names the
        // file. Without errors the file of an earlier import is deleted, as it would seem to
        // belong to this one.
        if (result.errors.empty())
            ::DeleteFile(errorPath.c_str());
        else if (!WriteWholeFile(errorPath.c_str(), result.errors))
            return fail("", "");
        // The user asked for the stop, so it ends without a message and without reaching the
        // Commit.
        if (outcome == StoreOutcome::Stopped) return 0;
        if (outcome == StoreOutcome::Failed) {
            trans.Rollback();
            return fail(result.errors, errorPath.c_str());
        }
        // If the Commit fails, no client counts as stored, whatever result.stored says, and fail
        // reports 0.
        if (trans.Commit() != 1) return fail(result.errors, errorPath.c_str());
        CString msg;
        // Refused clients do not undo the import: the others are committed by now, and the message
        // gives their number, the number of lines and the error file.
        if (!result.errors.empty())
            msg.Format(LoadPardovalString(IDS_IMPORT_ERRORS), static_cast<int>(result.stored),
                       static_cast<int>(CountLineEnds(text) - 1), errorPath.c_str());
        else if (result.stored > 0)
            msg.Format(LoadPardovalString(IDS_IMPORT_DONE), static_cast<const char*>(path),
                       static_cast<int>(result.stored));
        else
            msg.Format(LoadPardovalString(IDS_IMPORT_NOTHING), static_cast<const char*>(path));
        Box(progress, msg, caption, MB_OK | MB_ICONINFORMATION);
        ::PostMessage(dlg->m_grid.GetSafeHwnd(), WM_PAINT, 0, 0);
    } catch (...) {
    }
    return 0;
}
