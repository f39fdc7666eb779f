// CQueryView: the journal's grid. One row per shown query: ten fixed
// columns and, in the journal of one type, one per parameter; colours by
// state; sorting by title clicks; the commands that create, edit, copy,
// delete, release for sending and filter queries.
#pragma once
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/quintarel/basegridview.h"
#include "outside/rembrisk/rembrisk.h"
#include "squery.h"

class MarvoSql;

class CQueryDocument;
class CParam;
class CMarkup;
class CDocShowArray;
class sQueryType;

class CQueryView : public CBaseGridView, public IGetData {
    DECLARE_DYNCREATE(CQueryView)
public:
    CQueryView();
    ~CQueryView() override;

    CQueryDocument* GetDoc() const;

    void OnInitialUpdate() override;
    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    // The kind of grid column c (1 to 10 fixed, 11 + i parameter i).
    long GetColumnID(ROWCOL col);
    static CString GetColumnIDs(long kind, const CQueryDocument* doc);
    // Rights of the current officer for the query (or the current row).
    void CheckQueryViewRight(long* first, long* view, long* change,
                             const CLIENT_SQUERY::sQuery* query = nullptr);
    int IsMenuActive(int flag, UINT command);
    long GetStatusColor(long state);
    // 0, or the first option number of its type for a query in state 17.
    long IsQueryReadyToSendAndCoding(const CLIENT_SQUERY::sQuery& query);

    // ---- commands ----
    void AddOrEdit(long mode, long queryId, BOOL fromTemplate, BOOL otherAccount);
    int FillVectorParameters(const CLIENT_SQUERY::sQuery& query);
    long MainDeleteQuery(long index);
    void EnableDisableSend(long target);
    long MainEnableDisableQuery(long target, long index);
    // An order whose content went whole to the mail server and whose reply was
    // lost (it may be at the bank), with since when (the journal's date
    // layout): the mail keeps its claim as that of an order that went.
    static const char* const kAwaitsBank;
    bool AwaitsBank(const CLIENT_SQUERY::sQuery& query, CString* since = nullptr);
    bool AwaitsBank(long id, long status, long errorType, CString* since = nullptr);
    // Frees such an order of the document's list to go again, through the
    // mail module, which warns that the bank may have it: 1 when freed.
    long FreeAwaitingQuery(long index);
    long CreateSign(CLIENT_SQUERY::sQuery& query);
    bool KeysReachList() const;
    // The data row of the current cell, 0 when none.
    ROWCOL CurrentDataRow();
    // The grid row of the query of that ID (-1: of the newest above the given
    // ID); 0 when it is not shown.
    ROWCOL RowOfQuery(long id, long above);
    // The current query's ID, 0 without one.
    long CurrentQueryID();
    // Widens the "Запрос" column to the type names of the rows shown and the
    // answer's column to the bank's answers, within the window, whatever
    // widths the user left: each load that brings a longer one. The names
    // leave the answer's beginning in sight; narrow: the columns were just
    // fitted to the first rows, and a wider "Запрос" gives that room back.
    void FitTypeColumn(bool narrow = false);
    // The types' names (of the journal of every type) and the bank's answers
    // of the rows shown, each once.
    void TextsOfRows(std::vector<CString>& names, std::vector<CString>& answers);
    // Widths kept from a wider window give way, the widest first and none
    // below what its title and rows need, so that every column begins in
    // the window as far as that allows.
    void KeepColumnsInSight();
    // Widens the date columns to their dates, whatever widths were kept (a
    // narrower one is taken for a mistake: the dates would be cut).
    void FitDateColumns();

    long m_nPrintMode = -1;

    // ---- templates, text colours, export and import, attachments ----
    afx_msg void OnAddTemplate();
    afx_msg void OnSelectTemplate();
    afx_msg void OnChangeColor();
    afx_msg void OnExport();
    afx_msg void OnImport();
    afx_msg void OnNastrExpImp();
    // One query as a text block or an XML element; 1, or -1 when it cannot be read.
    long MainExportQuery(long index, std::FILE* file);
    long MainExportQueryToXML(long index, CMarkup& xml);
    long ExportXML(const std::vector<ROWCOL>& rows, const CString& path);
    // The eight names of a statement's fields in the answers of the query's type.
    void SetConstTagsForExportToXML(CString* tags, const CLIENT_SQUERY::sQuery& query);
    void ExportArray(const std::vector<std::pair<CString, CString>>& list, std::FILE* file);
    // The query's input parameters as name and value.
    std::vector<std::pair<CString, CString>> LoadInParam(const CLIENT_SQUERY::sQuery& query);
    // The documents of an archive in the program's "Docs" folder, joined and
    // shown ("R" RTF, "T" text) or handed to the spreadsheet library ("X").
    void ShowAttachFiles(const char* archive, const char* format, const char* keyId, const char* extra);
    CString GetEndPartOfFile(const char* keyId);
    CString GetEndPartOfFileRTF(const char* keyId, const char* extra);
    afx_msg void OnQuickFilter();
    // A block of columns first..last dropped before column drop: 1 when it moved.
    BOOL OnSelDragColsDrop(ROWCOL first, ROWCOL last, ROWCOL drop);
    // The column order kept in the profile: read when the columns are set up, written on closing.
    void GetPositionColumnFromRegistry();
    void SetPositionColumn();
    // ---- menu, rights, signing, module windows, other modules and printing (viewmenu.cpp and beside) ----
    // The position in the document's shown list of a grid row; below 0 for a title row.
    long RowToIndex(ROWCOL row) const;
    // A copy of the query of the current row; false on a title row or while the list is taken.
    bool CurrentQuery(CLIENT_SQUERY::sQuery& out);
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg LRESULT OnContextMenuKey(WPARAM, LPARAM);
    // For tests: what the first journal of a process decides for the process
    // (whether the context menu offers the recall) is decided again by the next.
    static void ForgetProcessChoices();
    void GetQueryRights(long* first, long* view, long* change, const CLIENT_SQUERY::sQuery* query = nullptr);
    int IsCommandAllowed(int enabled, UINT command);
    // Whether the rights let the user let the query go (target 17) or hold it back.
    static bool SendSwitchAllowed(UINT command, long view, long change);
    bool SendSwitchAllowed(long target, const CLIENT_SQUERY::sQuery& query);
    // Whether the current row's rights let the command run: its handler asks
    // too, whatever way it was reached (a key, a double click, a menu drawn
    // before the row moved).
    bool CommandAllowed(UINT command) { return IsCommandAllowed(1, command) != 0; }
    // A command that shows or signs the current row's query, refused by the
    // user's rights on its type, says so (true) rather than doing nothing:
    // its key, a double click or a menu reached it though it is disabled.
    bool TellRightsRefusal(UINT command);
    void DeleteSign(const CLIENT_SQUERY::sQuery& query, const char* signRight);
    void CallDocApplication();
    int CallPreviewBeforePrint(CLIENT_SQUERY::sQuery& query, CDocShowArray* list);
    static long UseMailInSystem();
    int DeleteFromMailBox(const CLIENT_SQUERY::sQuery& query, const sQueryType& type, CString& error);
    void ShowPaidPayment();
    static int IsPrintFormPresent(const char* key);
    const char* FormatIBANsForPrint(const char* text, CDocShowArray* list);
    // Print fields derived for the forms of payment documents and transfers.
    void AddParamFromPassport(const CLIENT_SQUERY::sQuery& query, CDocShowArray* list);
    static int IsExistInArray(const char* code, CDocShowArray* list);
    void CreateInfo32(CDocShowArray* list);
    int CheckForNR(CDocShowArray* list);
    int ForReestr_MakeVectorFromStr(CDocShowArray* list, const char* text);
    int ForReestr_GetOneReqFromStr(long row, CDocShowArray* list, const char* text);
    int ForTable_MakeVectorFromStr(CDocShowArray* list, const char* text);
    int MakeAddFieldForCindravel(CDocShowArray* list);
    int MakeAddFieldForDunstaval(CDocShowArray* list);
    // The print values of a query's parameters and answers, and its print form ("-01").
    void LoadInParam(const CLIENT_SQUERY::sQuery& query, CDocShowArray* list, BOOL exportForm);
    void LoadOutParam(const CLIENT_SQUERY::sQuery& query, CDocShowArray* list, BOOL exportForm);
    void SetPrintForm(const CLIENT_SQUERY::sQuery& query, CDocShowArray* list);
    // Shows or prints the query of a grid row; with destination 2 and a path, appends it to that file.
    void PrintParam(ROWCOL row, long mode, const char* path);

    long m_nPrintDest = 0;
    CString m_PrintListPath;
    using PFN_CREATESIGNQUERY = long (*)(CLIENT_SQUERY::sQuery*, void**, long*, char*, char*, int);
    PFN_CREATESIGNQUERY m_pfnCreateSign = nullptr;

    // Tells the window that opened the journal that it goes away.
    void NotifyOpenerOfClose();

    afx_msg void OnPrintList();
    afx_msg void OnTotal();
    afx_msg void OnListSign();
    afx_msg void OnOtzyvDoc();
    afx_msg void OnPrintAkkredLetters();
    afx_msg void OnChangeTermsApplication();
    afx_msg void OnInOutParams();
    afx_msg void OnNewTamborel2();
    afx_msg void OnNewKart800Recall();
    afx_msg LRESULT OnModuleWindowClosed(WPARAM wnd, LPARAM);
    afx_msg LRESULT OnPrintOnline(WPARAM, LPARAM);
    afx_msg LRESULT OnRefreshOnline(WPARAM, LPARAM);

    // ---- the state-history pop-up over the signature column (viewpopup.cpp) ----
    int get_rowcol(CPoint point, long* row, long* col) override;
    int have_tooltip(long row, long col) override;
    int get_tooltipstr(long row, long col, CString& text) override;
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    CPopupHelper m_Popup;
    CPoint m_LastMouse;

    // ---- following what other programs commit (viewfollow.cpp) ----
    // While the journal is shown it asks the database's change mark every few
    // seconds and reloads, its current query kept, when another program of
    // the installation (the agent, another workstation) committed meanwhile.
    static constexpr UINT_PTR kViewFollowTimer = 2;
    void StartFollowing();
    MarvoSql* MarkConnection();
    void NoteChangesMark();
    void FollowChanges();
    void FollowMarkFailed(const CString& failure);
    // A quiet load ended: its rows go in, the query current now staying
    // current, once no form, box or selection of rows holds the old ones.
    void TakeFollowed();
    bool FollowMayTake();
    // Held while a command runs a window over the journals after it let go
    // of every row number it read (a query's form, the register that form
    // opens): the open journals of the thread go on taking new rows under it,
    // though the window disables them. Any other window over a journal keeps
    // its rows as they are.
    class RowsLetGo {
    public:
        RowsLetGo();
        ~RowsLetGo();
        RowsLetGo(const RowsLetGo&) = delete;
        RowsLetGo& operator=(const RowsLetGo&) = delete;
        static bool Held();
    };
    CString m_ChangesMark;
    // What the mark is asked of: the type and the period's start the load
    // lists (-1: every query).
    long m_MarkType = -1;
    Date m_MarkFrom{0L};
    bool m_FollowFailed = false;
    // While the columns are fitted to the first rows' texts: "Подписи" looks
    // up no user's signature then, and gives a row it would look up its
    // wider text.
    bool m_FittingWidths = false;
    // On the embedded file the mark is asked on a connection the journals
    // share apart from the program's: the file's mark moves with the commits
    // of every other connection, the program's main one (another window's
    // stores) included.
    std::shared_ptr<MarvoSql> m_MarkConnection;
    bool m_RefreshAsked = false;
    // What AwaitsBank read of each order since the last load began: since
    // when its claim is kept as that of one that went, empty when none is.
    std::map<long, CString> m_AwaitingBank;
    int m_TimerRunning = 0;
    long m_PopupRow = -1;
    int m_PopupShown = 0;

protected:
    void PostNcDestroy() override;
    afx_msg void OnDestroy();
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnInscopy();
    afx_msg void OnInscopyAcc();
    afx_msg void OnDel();
    afx_msg void OnPrint();
    afx_msg void OnEnableSend();
    afx_msg void OnDisableSend();
    afx_msg void OnFreeAwaiting();
    afx_msg void OnFilter();
    afx_msg void OnUpdateQuery(CCmdUI* ui);
    afx_msg void OnUpdateQueryReadOnly(CCmdUI* ui);

    void ShowException(const char* place);
    std::vector<long> m_Kinds;
    std::vector<CString> m_IDs;
    HMODULE m_hInstruction = nullptr;
    bool m_titleRun = false;
    DECLARE_MESSAGE_MAP()
};

// States in which a query opens its form for editing.
bool IsEditableState(const CLIENT_SQUERY::sQuery& query);
// The module file name of a query type (a plug-in or a form template).
CString QueryTypeModule(const class sQueryType& type);

// Loaders still running in the process (tests wait for them to end).
long RunningLoaders();
// Tests: run on the loader's thread once a journal's first rows are shown,
// before the rest are read (nullptr: none).
void SetFirstRowsHook(void (*hook)());
