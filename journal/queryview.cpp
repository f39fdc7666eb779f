#include "queryview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <set>

#include "childframe.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "dialogs.h"
#include "edition.h"
#include "filtersheet.h"
#include "platform/marvosql/marvosql.h"
#include "paramdlg.h"
#include "passport.h"
#include "querydoc.h"
#include "querycolumns.h"
#include "querymng.h"
#include "resource.h"
#include "textcolors.h"
#include "pluginlib/typelists.h"
#include "viewtools.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

IMPLEMENT_DYNCREATE(CQueryView, CBaseGridView)

BEGIN_MESSAGE_MAP(CQueryView, CBaseGridView)
ON_MESSAGE(WM_CONTEXTMENU, OnContextMenuKey)
ON_WM_DESTROY()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_COMMAND(ID_Q_ADD, OnAdd)
ON_COMMAND(ID_Q_EDIT, OnEdit)
ON_COMMAND(ID_Q_COPY, OnInscopy)
ON_COMMAND(ID_Q_COPY_ACC, OnInscopyAcc)
ON_COMMAND(ID_Q_DEL, OnDel)
ON_COMMAND(ID_Q_PRINT, OnPrint)
ON_COMMAND(ID_Q_ENABLE_SEND, OnEnableSend)
ON_COMMAND(ID_Q_DISABLE_SEND, OnDisableSend)
ON_COMMAND(ID_Q_FREE_AWAITING, OnFreeAwaiting)
ON_COMMAND(ID_Q_FILTER, OnFilter)
ON_COMMAND(ID_Q_ADD_TEMPLATE, OnAddTemplate)
ON_COMMAND(ID_Q_FROM_TEMPLATE, OnSelectTemplate)
ON_COMMAND(ID_Q_TEXT_COLOURS, OnChangeColor)
ON_COMMAND(ID_Q_EXPORT, OnExport)
ON_COMMAND(ID_Q_IMPORT, OnImport)
ON_COMMAND(ID_Q_EXPIMP_SETTINGS, OnNastrExpImp)
ON_COMMAND(ID_Q_QUICK_FILTER, OnQuickFilter)
ON_COMMAND(ID_Q_PRINT_LIST, OnPrintList)
ON_COMMAND(ID_Q_SUM_SELECTED, OnTotal)
ON_COMMAND(ID_Q_SIGNS, OnListSign)
ON_COMMAND(ID_Q_RECALL, OnOtzyvDoc)
ON_COMMAND(ID_Q_AKKRED_LETTERS, OnPrintAkkredLetters)
ON_COMMAND(ID_Q_CHANGE_TERMS, OnChangeTermsApplication)
ON_COMMAND(ID_Q_INOUT_PARAMS, OnInOutParams)
ON_COMMAND(ID_Q_RECALL_PT, OnNewTamborel2)
ON_COMMAND(ID_Q_RECALL_KART, OnNewKart800Recall)
ON_MESSAGE(WM_JOURNAL_CLOSED, OnModuleWindowClosed)
ON_MESSAGE(WM_QUERY_PRINT_ONLINE, OnPrintOnline)
ON_MESSAGE(WM_QUERY_REFRESH_ONLINE, OnRefreshOnline)
ON_UPDATE_COMMAND_UI(ID_Q_RECALL, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_INOUT_PARAMS, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_AKKRED_LETTERS, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_RECALL_PT, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_CHANGE_TERMS, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_PRINT, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_PRINT_LIST, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_COPY, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_COPY_ACC, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_DEL, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_EDIT, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_EXPORT, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_ENABLE_SEND, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_DISABLE_SEND, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_FREE_AWAITING, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_SIGNS, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_ADD_TEMPLATE, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_QUICK_FILTER, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_EXPIMP_SETTINGS, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_Q_ADD, OnUpdateQueryReadOnly)
ON_UPDATE_COMMAND_UI(ID_Q_IMPORT, OnUpdateQueryReadOnly)
ON_UPDATE_COMMAND_UI(ID_Q_FROM_TEMPLATE, OnUpdateQueryReadOnly)
END_MESSAGE_MAP()

namespace {

bool IsPeriodic(const sQuery& q) {
    const long s = q.Err.Status;
    return q.DateSend.ToLong() == 0 && ((s >= 1 && s <= 7) || s == 12 || s == 15 || s == 30);
}

// The journal's colour of a state; unknown states keep the grid's own.
COLORREF DefaultStateColour(long state, bool& known) {
    const COLORREF colour = DefaultStateColor(state);
    known = colour != RGB(0, 0, 0) || state == 16;
    return colour;
}

// How light a colour looks (0 black, 1 white), as the eye weighs red, green and blue.
double Luminance(COLORREF c) {
    auto channel = [](BYTE v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}

double Contrast(COLORREF a, COLORREF b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text colour of a cell with a background of its own: the row's colour
// where it reads on that background, else black or white, whichever reads
// better (a green row's "все" on the green cell would not be seen).
COLORREF ReadableOn(COLORREF background, COLORREF text) {
    constexpr double kReadable = 4.5;
    if (Contrast(text, background) >= kReadable) return text;
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    return Contrast(black, background) >= Contrast(white, background) ? black : white;
}

} // namespace

bool IsEditableState(const sQuery& q) {
    switch (q.Err.Status) {
    case 9:
    case 14:
    case 16:
    case 17:
    case 20:
    case 30:
    case 60:
    case 71:
    case 72:
        return true;
    case 12:
        return q.QueryType == 500;
    default:
        return false;
    }
}

CString QueryTypeModule(const sQueryType& t) {
    return CString(t.Module, static_cast<int>(strnlen(t.Module, sizeof t.Module)));
}

CQueryView::CQueryView() {
    SetIdMenu(IDR_QUERY_MENU);
}

CQueryView::~CQueryView() {
    if (m_hInstruction) FreeLibrary(m_hInstruction);
    // The print list's own folder goes with the journal.
    if (!m_PrintListPath.IsEmpty()) {
        std::error_code ec;
        std::filesystem::remove_all(
            std::filesystem::path(orn::path::NativeString(m_PrintListPath)).parent_path(), ec);
    }
}

CQueryDocument* CQueryView::GetDoc() const {
    return dynamic_cast<CQueryDocument*>(GetDocument());
}

void CQueryView::ShowException(const char* place) {
    CString text;
    text.Format("Неизвестное исключение в %s", place);
    CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
    MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
}

CString CQueryView::GetColumnIDs(long kind, const CQueryDocument* doc) {
    if (kind >= 1 && kind <= 10) return kQueryColumnIDs[kind - 1];
    if (doc && doc->m_AllTypes) return "@ALLPARAMS";
    const size_t i = static_cast<size_t>(kind - 11);
    if (doc && i < doc->m_Lists.Params.size()) return doc->m_Lists.Params[i].ShortName();
    return CString();
}

long CQueryView::GetColumnID(ROWCOL col) {
    if (col == 0 || col > m_Kinds.size()) {
        MessageBox("Не смогли найти ID колонки!", "Внутренняя ошибка", MB_OK | MB_ICONERROR);
        return 1;
    }
    return m_Kinds[col - 1];
}

void CQueryView::OnInitialUpdate() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    if (CIQueryMng* mng = doc->QueryMng(); mng && doc->m_pFrame) mng->SetWnd(doc->m_pFrame->GetSafeHwnd());
    ShowWindow(SW_HIDE);
    m_nColCount = doc->m_AllTypes ? 11 : 10 + doc->GetParamCount();
    m_Kinds.clear();
    m_IDs.clear();
    for (ROWCOL c = 1; c <= m_nColCount; ++c) {
        m_Kinds.push_back(static_cast<long>(c));
        m_IDs.push_back(GetColumnIDs(static_cast<long>(c), doc));
    }
    // The order the user left the columns in.
    if (!GetGlobalData()->DefaultWindow) GetPositionColumnFromRegistry();
    CBaseGridView::OnInitialUpdate();
    doc->m_pView = this;
    m_Popup.Attach(this, this);
    NoteChangesMark();
    StartFollowing();
    doc->LoadInquiry(MainConnection);
    SetReadOnly(TRUE);
    if (!doc->m_AllTypes)
        for (ROWCOL c = 1; c <= m_nColCount; ++c)
            if (m_Kinds[c - 1] == 3) {
                HideCols(c, c);
                break;
            }
    for (ROWCOL c = 0; c <= m_nColCount; ++c)
        SetWidthColumn(c, GetWidthColumn(c) + 1);
    SetWidthColumn(0, 4);
    SetWidthColumn(1, 5);
    const int accWidth = GetGlobalData()->IbanMode == 1 ? 29 : 15;
    for (ROWCOL c = 1; c <= m_nColCount; ++c) {
        const long kind = m_Kinds[c - 1];
        if (kind == 7) SetWidthColumn(c, accWidth);
        if (kind < 11 || doc->m_AllTypes) continue;
        const CString& f = doc->m_Lists.Params[kind - 11].Format;
        if (f == "D") SetWidthColumn(c, std::max(15, GetWidthColumn(c)));
        if (f == "N13") SetWidthColumn(c, std::max(accWidth, GetWidthColumn(c)));
    }
    // Until the user leaves widths of his own, no title is cut, nor a state's
    // name: a row whose state changes later (a query let go, answered) shows
    // it whole.
    // The title row holds two lines, for the dates' titles.
    SetRowHeight(0, 0, std::max(GetRowHeight(0), GetDefaultRowHeight() + GetFontHeight()));
    if (!quintarel::HasSavedWidths(quintarel::LayoutSection(GetClassNameA()))) {
        quintarel::FitColumnsToTitles(*this);
        std::vector<CString> states;
        for (const auto& a : doc->m_Lists.StateNames)
            states.push_back(a.Name);
        for (ROWCOL c = 1; c <= m_nColCount; ++c)
            if (m_Kinds[c - 1] == 9) quintarel::FitColumnToTexts(*this, c, states);
    }
    // Whatever widths were kept, the dates are whole.
    FitDateColumns();
    char title[1024] = {};
    if (doc->m_pFrame) doc->m_pFrame->SetWindowText(GetTitleWnd(title));
    ShowWindow(SW_SHOW);
    BeginWait1();
    if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Ждите...");
    doc->StartLoad();
    if (doc->m_pFrame) doc->m_pFrame->Invalidate(TRUE);
}

void CQueryView::FitDateColumns() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    // A date and time of today as the cells write it: every date of the
    // layout is as wide, its digits being.
    char date[64] = {};
    const std::vector<CString> dates{CString(Date().ToStr(date, sizeof date, static_cast<sDateFormat>(40)))};
    for (ROWCOL c = 1; c <= m_nColCount && c <= m_Kinds.size(); ++c) {
        const long kind = m_Kinds[c - 1];
        bool isDate = kind >= 4 && kind <= 6;
        if (kind >= 11 && !doc->m_AllTypes && static_cast<size_t>(kind - 11) < doc->m_Lists.Params.size())
            isDate = doc->m_Lists.Params[kind - 11].Format == "D";
        if (isDate && !IsColHidden(c)) quintarel::FitColumnToTexts(*this, c, dates);
    }
}

void CQueryView::TextsOfRows(std::vector<CString>& names, std::vector<CString>& answers) {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    std::vector<long> seen;
    std::set<std::string> answered;
    for (const sJournalRow* row : doc->m_Rows) {
        if (row->AnswerText()[0] && answered.insert(row->AnswerText()).second)
            answers.emplace_back(row->AnswerText());
        else if (!row->AnswerText()[0] && AwaitsBank(row->ID, row->Status, row->ErrorType) &&
                 answered.insert(kAwaitsBank).second)
            answers.emplace_back(kAwaitsBank);
        if (!doc->m_AllTypes || std::find(seen.begin(), seen.end(), row->QueryType) != seen.end()) continue;
        seen.push_back(row->QueryType);
        CString name;
        if (Edition().ribbon)
            name.Format("%ld - %s", row->QueryType, row->TypeName);
        else
            name = row->TypeName;
        names.push_back(name);
    }
}

void CQueryView::FitTypeColumn(bool narrow) {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    FitDateColumns();
    // Whatever widths the user left, the types' names and the bank's answers
    // the rows bring are shown whole as far as the window allows.
    std::vector<CString> names, answers;
    TextsOfRows(names, answers);
    ROWCOL typeCol = 0, answerCol = 0;
    for (ROWCOL c = 1; c <= m_nColCount; ++c) {
        if (m_Kinds[c - 1] == 3 && doc->m_AllTypes) typeCol = c;
        if (m_Kinds[c - 1] == 10) answerCol = c;
    }
    if (answerCol) {
        quintarel::FitColumnToTextsInWindow(*this, answerCol, answers);
        // Its title whole, whatever width was kept.
        if (const int title = quintarel::TitleWidth(*this, 0, answerCol); GetColWidth(answerCol) < title)
            SetColWidth(answerCol, answerCol, title, nullptr, GX_NOREDRAW);
    }
    if (typeCol) {
        // The types' names take no room that would push the answer's beginning
        // out of the window when it stands right of them, unless the window is
        // too narrow for both: then the names are whole, the answer further on.
        const int room = quintarel::ColumnsRoom(*this);
        int fits = room;
        if (answerCol > typeCol) {
            int others = 0;
            for (ROWCOL c = 1; c < answerCol; ++c)
                if (c != typeCol && !IsColHidden(c)) others += GetColWidth(c);
            fits = room - others - std::min(GetColWidth(answerCol), room / 10);
            if (fits < room / 10) fits = room;
        }
        if (narrow && GetColWidth(typeCol) > fits)
            SetColWidth(typeCol, typeCol, std::max(fits, quintarel::TitleWidth(*this, 0, typeCol)), nullptr,
                        GX_NOREDRAW);
        quintarel::FitColumnToTextsUpTo(*this, typeCol, names, std::max(fits, GetColWidth(typeCol)));
    }
}

void CQueryView::KeepColumnsInSight() {
    const int room = quintarel::ColumnsRoom(*this);
    if (room <= 0) return;
    struct Shown {
        ROWCOL col;
        int width, least;
    };
    std::vector<Shown> shown;
    for (ROWCOL c = 1; c <= m_nColCount && c <= m_Kinds.size(); ++c)
        if (!IsColHidden(c)) shown.push_back({c, GetColWidth(c), quintarel::TitleWidth(*this, 0, c)});
    // What each column's title and first rows need, as a journal without
    // kept widths is fitted (the dates, each type's name and each answer
    // whole, as far as the window allows):
    // a kept width gives back only what lies beyond that.
    std::vector<CString> names, answers;
    TextsOfRows(names, answers);
    for (const Shown& s : shown)
        SetColWidth(s.col, s.col, 1, nullptr, GX_NOREDRAW);
    m_FittingWidths = true;
    quintarel::FitColumns(*this, 0, 200);
    m_FittingWidths = false;
    FitDateColumns();
    for (Shown& s : shown) {
        const long kind = m_Kinds[s.col - 1];
        if (kind == 3 || kind == 10) quintarel::FitColumnToTextsUpTo(*this, s.col, kind == 3 ? names : answers, room);
        s.least = std::max(s.least, GetColWidth(s.col));
        SetColWidth(s.col, s.col, s.width, nullptr, GX_NOREDRAW);
    }
    // How far the worst column's beginning, with a tenth of the window (or
    // the column's whole width) in sight, lies past the window's edge.
    int excess = 0, start = 0;
    size_t worst = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const int over = start + std::min(shown[i].width, room / 10) - room;
        if (over > excess) excess = over, worst = i;
        start += shown[i].width;
    }
    if (excess <= 0) return;
    // The columns before it give the room back, the widest first, none
    // below its need; a window too narrow even so leaves the rest further on.
    const auto given = [&](int level) {
        int sum = 0;
        for (size_t i = 0; i < worst; ++i)
            sum += std::max(0, shown[i].width - std::max(level, shown[i].least));
        return sum;
    };
    int low = 0, high = 0;
    for (size_t i = 0; i < worst; ++i)
        high = std::max(high, shown[i].width);
    // The highest level that gives enough (0 when even that is not).
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (given(mid) >= excess)
            low = mid;
        else
            high = mid - 1;
    }
    for (size_t i = 0; i < worst; ++i) {
        const int width = std::max(low, shown[i].least);
        if (shown[i].width > width) SetColWidth(shown[i].col, shown[i].col, width, nullptr, GX_NOREDRAW);
    }
}

CString CQueryView::GetClassNameA() {
    const CQueryDocument* doc = GetDoc();
    const Passport* p = GetPassport();
    CString client;
    if (doc && doc->m_BankNo == 2)
        client.Format("%ld", static_cast<long>(p->MFO));
    else
        client.Format("%s:%ld", p->ID, static_cast<long>(p->MFO));
    CString key;
    if (doc && doc->m_Awaiting)
        key.Format("%s\\%s", client.GetString(), "CQueryViewBuild");
    else if (doc && doc->m_AllTypes)
        key.Format("%s\\%s", client.GetString(), "CQueryViewAll");
    else
        key.Format("%s\\%s%d", client.GetString(), "CQueryView",
                   doc ? static_cast<int>(doc->m_QueryType.QueryType) : 0);
    return key;
}

char* CQueryView::GetTitleWnd(char* buffer) {
    CQueryDocument* doc = GetDoc();
    CString period;
    if (doc) CQueryDocument::MakeTitleWnd(doc->m_DateFrom, doc->m_DateTo, &period);
    CString title = doc && doc->m_pFrame ? doc->m_pFrame->GetTitle() : CString();
    std::snprintf(buffer, 1024, "%s %s", title.GetString(), period.GetString());
    return buffer;
}

ROWCOL CQueryView::GetRowCount() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return 0;
    // The size is read without the list event: it only ever grows during a load.
    return static_cast<ROWCOL>(doc->m_Rows.size()) + (m_bDoubleTitle ? 1 : 0);
}

long CQueryView::GetStatusColor(long state) {
    CQueryDocument* doc = GetDoc();
    if (!doc) return 0;
    return static_cast<long>(StateColorFromCodes(doc->m_TextColors, state));
}

char* CQueryView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    CQueryDocument* doc = GetDoc();
    if (!doc || col == 0 || col > m_Kinds.size()) return buffer;
    try {
        sQuery q;
        if (!doc->GetQuery(RowToIndex(row), &q)) return buffer;
        const long kind = m_Kinds[col - 1];
        char date[64] = {};
        switch (kind) {
        case 1:
            std::snprintf(buffer, 1024, "%ld", q.ID);
            style.SetHorizontalAlignment(DT_CENTER);
            break;
        case 2:
            style.SetHorizontalAlignment(DT_CENTER);
            if (doc->m_BankNo == 9 && q.QueryType == 801 && IsPeriodic(q)) break;
            ShowSignState(doc->ShownSignState(RowToIndex(row), q, !m_FittingWidths), q.Err.Status, buffer, style);
            break;
        case 3:
            // The ribbon journal puts the type's number before its name.
            if (Edition().ribbon)
                std::snprintf(buffer, 1024, "%ld - %s", q.QueryType, q.TypeName);
            else
                std::snprintf(buffer, 1024, "%s", q.TypeName);
            break;
        case 4:
            style.SetHorizontalAlignment(DT_CENTER);
            if (IsPeriodic(q))
                std::strcpy(buffer, "Период. рассылка");
            else if (q.Err.Status == 50)
                std::strcpy(buffer, "Обрабатывается Online...");
            else
                std::snprintf(buffer, 41, "%s",
                              q.DateCreate.ToStr(date, sizeof date, static_cast<sDateFormat>(40)));
            break;
        case 5:
            style.SetHorizontalAlignment(DT_CENTER);
            std::snprintf(buffer, 1024, "%s",
                          q.DateSend.ToStr(date, sizeof date, static_cast<sDateFormat>(40)));
            // One that may be at the bank went when its claim was kept so.
            if (CString since; !buffer[0] && AwaitsBank(q, &since)) std::snprintf(buffer, 1024, "%s", since.GetString());
            break;
        case 6:
            style.SetHorizontalAlignment(DT_CENTER);
            std::snprintf(buffer, 1024, "%s",
                          q.DateAnswer.ToStr(date, sizeof date, static_cast<sDateFormat>(40)));
            break;
        case 7:
            style.SetHorizontalAlignment(DT_CENTER);
            if (q.Account.GetBalance() != 0 || q.Account.GetClient() != 0) {
                char iban[80] = {};
                q.IBAN.Get(iban, 51, 1);
                std::snprintf(buffer, 51, "%s", iban);
            }
            break;
        case 8:
            std::snprintf(buffer, 1024, "%ld", q.Officer);
            style.SetHorizontalAlignment(DT_RIGHT);
            break;
        case 9: {
            const sAnalytic* found = nullptr;
            for (const auto& a : doc->m_Lists.StateNames)
                if (a.AnalyticCode == q.Err.Status) found = &a;
            if (found)
                std::snprintf(buffer, 1024, "%s", found->Name);
            else
                std::snprintf(buffer, 1024, "%ld", q.Err.Status);
            break;
        }
        case 10:
            std::snprintf(buffer, 1024, "%s", q.AnswerText);
            if (!buffer[0] && AwaitsBank(q)) std::snprintf(buffer, 1024, "%s", kAwaitsBank);
            if (doc->m_BankNo == 3) {
                CString tip = q.AnswerText;
                tip.Replace('\r', ' ');
                tip.Replace('\n', ' ');
                style.SetUserAttribute(51022, tip);
            }
            break;
        default: {
            const size_t i = doc->m_AllTypes ? 0 : static_cast<size_t>(kind - 11);
            const CParam* column = i < doc->m_Lists.Params.size() ? &doc->m_Lists.Params[i] : nullptr;
            static thread_local char cell[2048];
            CParam all;
            doc->GetStrParam(cell, &q, column ? column : &all, static_cast<long>(i));
            std::snprintf(buffer, 1024, "%.*s", 1023, cell); // the cell's text is cut at the buffer
            const CString f = column ? column->Format : CString();
            if (f == "D" || f == "N13")
                style.SetHorizontalAlignment(DT_CENTER);
            else if (!f.IsEmpty() && f[0] == 'N')
                style.SetHorizontalAlignment(DT_RIGHT);
            else
                style.SetHorizontalAlignment(DT_LEFT); // a text wider than its cell shows its beginning
        }
        }
        if (q.Err.ErrorType != 0) {
            style.SetTextColor(RGB(175, 0, 0));
        } else {
            long colour = GetStatusColor(q.Err.Status);
            bool known = true;
            if (colour == 0) colour = static_cast<long>(DefaultStateColour(q.Err.Status, known));
            if (known) style.SetTextColor(static_cast<COLORREF>(colour));
        }
        if (kind == 2 && buffer[0] && style.GetIncludeInterior())
            style.SetTextColor(ReadableOn(style.GetInterior().GetColor(),
                                          style.GetIncludeTextColor() ? style.GetTextColor()
                                                                      : ::GetSysColor(COLOR_WINDOWTEXT)));
    } catch (const std::exception& e) {
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CQueryView::GetString", e.what());
    } catch (...) {
        ShowException("CQueryView::GetString");
    }
    return buffer;
}

char* CQueryView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    CQueryDocument* doc = GetDoc();
    if (row != 0 || col == 0 || col > m_Kinds.size() || !doc) return buffer;
    const long kind = m_Kinds[col - 1];
    if (kind <= 10) {
        // The dates' long titles break in two lines: their columns take the
        // width of a date, the room left to the answer.
        if (kind >= 4 && kind <= 6) style.SetWrapText(TRUE);
        std::snprintf(buffer, 1024, "%s", kQueryColumnTitles[kind - 1]);
        return buffer;
    }
    style.SetTextColor(RGB(0, 0, 127));
    if (doc->m_AllTypes) {
        std::strcpy(buffer, "Параметры");
        return buffer;
    }
    const size_t i = static_cast<size_t>(kind - 11);
    if (i < doc->m_Lists.Params.size())
        std::snprintf(buffer, 1024, "%s", doc->m_Lists.Params[i].Caption.GetString());
    // A column with a condition shows the funnel.
    if (i < doc->m_Lists.Conds.size() && doc->m_Lists.Conds[i].Compare != kNoCondition)
        style.SetUserAttribute(52516, "0");
    return buffer;
}

void CQueryView::Refresh() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    char title[1024] = {};
    if (doc->m_pFrame) doc->m_pFrame->SetWindowText(GetTitleWnd(title));
    // Asked while the list is read (a filter changed, F5, or while the journal
    // reads what other programs committed): it runs once that read ends,
    // never dropped with the old rows left as its answer. A quiet read's rows
    // are then dropped.
    if (doc->IsLoading()) {
        m_RefreshAsked = true;
        return;
    }
    m_RefreshAsked = false;
    if (doc->QuietLoad()) doc->TakeAside(false);
    // A reload keeps the current query current, wherever it comes in the new rows.
    if (doc->m_CurrentAfterLoad == 0) doc->m_CurrentAfterLoad = CurrentQueryID();
    NoteChangesMark();
    BeginWait1();
    doc->StartLoad();
}

BOOL CQueryView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    CQueryDocument* doc = GetDoc();
    if (!doc) return TRUE;
    if (row != 0 || col == 0) {
        m_titleRun = false;
        doc->m_Order.Accumulating = 0;
        return TRUE;
    }
    if (!m_titleRun) doc->m_Order.Keys.clear();
    m_titleRun = true;
    doc->m_Order.Accumulating = 1;
    const long kind = col <= m_Kinds.size() ? m_Kinds[col - 1] : 1;
    auto& keys = doc->m_Order.Keys;
    if (std::find(keys.begin(), keys.end(), kind) != keys.end()) return TRUE;
    keys.push_back(kind);
    CWaitCursor wait;
    if (!doc->TryLock()) return FALSE;
    doc->SortRows(doc->m_Rows);
    doc->Unlock();
    Redraw();
    return TRUE;
}

BOOL CQueryView::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    if (row == 0) return TRUE;
    if (IsMenuActive(1, Edition().editCommand))
        OnEdit();
    else
        TellRightsRefusal(Edition().editCommand);
    return TRUE;
}

ROWCOL CQueryView::RowOfQuery(long id, long above) {
    CQueryDocument* doc = GetDoc();
    if (!doc || !doc->TryLock()) return 0;
    long found = -1, best = above;
    for (size_t i = 0; i < doc->m_Rows.size(); ++i) {
        const long rowId = doc->m_Rows[i]->ID;
        if (id > 0 ? rowId == id : rowId > best) {
            found = static_cast<long>(i), best = rowId;
            if (id > 0) break;
        }
    }
    doc->Unlock();
    return found < 0 ? 0 : static_cast<ROWCOL>(found + 1 + (m_bDoubleTitle ? 1 : 0));
}

long CQueryView::CurrentQueryID() {
    CQueryDocument* doc = GetDoc();
    const ROWCOL row = CurrentDataRow();
    if (!doc || !row || !doc->TryLock()) return 0;
    const long index = RowToIndex(row);
    const long id = index >= 0 && index < static_cast<long>(doc->m_Rows.size()) ? doc->m_Rows[index]->ID : 0;
    doc->Unlock();
    return id;
}

ROWCOL CQueryView::CurrentDataRow() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || RowToIndex(row) < 0) return 0;
    return row;
}

long CQueryView::IsQueryReadyToSendAndCoding(const sQuery& q) {
    if (q.Err.Status != 17) return 0;
    CQueryDocument* doc = GetDoc();
    const sQueryType* t = doc ? doc->FindQueryTypePtr(q.QueryType) : nullptr;
    return t ? t->Option1 : 1;
}

// The journal of a type keeps the order of its columns for the next time.
void CQueryView::OnDestroy() {
    CQueryDocument* doc = GetDoc();
    if (doc && !doc->m_AllTypes) SetPositionColumn();
    m_MarkConnection.reset();
    CBaseGridView::OnDestroy();
    NotifyOpenerOfClose();
}

void CQueryView::PostNcDestroy() {
    CQueryDocument* doc = GetDoc();
    if (doc && doc->m_pMainWnd && doc->m_pMainWnd->GetSafeHwnd()) {
        HWND frame = doc->m_pFrame ? doc->m_pFrame->GetSafeHwnd() : nullptr;
        ::SendMessage(doc->m_pMainWnd->GetSafeHwnd(), WM_JOURNAL_CLOSED, reinterpret_cast<WPARAM>(frame), 0);
    }
    if (doc && doc->m_pView == this) doc->m_pView = nullptr;
    CBaseGridView::PostNcDestroy();
}
