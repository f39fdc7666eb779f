// The registers of stored documents: the column tables of each register kind,
// the column descriptions that turn a query into cell texts, the period
// selection, the register document with its load on a worker, and its grid.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "plugins/shared/dirloader/dirloader.h"
#include "pluginlib/classloader.h"
#include "pluginlib/sortchain.h"
#include "pluginlib/squery.h"
#include "controls/mirandel/pspnum.h"
#include "platform/quintarel/basegridview.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"

class MarvoSql;
class CGXStyle;
class CDocShowArray;

// Register kinds, fixed by the entry point that opens the window.
enum ReestrKind : int {
    kReestrDocs = 0,
    kReestrPS = 1,
    kReestrPSVO = 2,
    kReestrRequests = 3,
    kReestrQ52 = 4
};

// One entry of a column table: a column (string or date) or a group caption
// over several neighbouring columns.
struct sReestrColDesc {
    sReestrColDesc() = default;
    sReestrColDesc(int colClass, int position, const char* param, const char* caption, int align, int isGroup,
                   int span)
        : ColClass(colClass), Position(position), Param(param), Caption(caption), Align(align),
          IsGroup(isGroup), Span(span) {}
    sReestrColDesc(const sReestrColDesc&) = default;
    sReestrColDesc& operator=(const sReestrColDesc&) = default;
    virtual ~sReestrColDesc() = default;

    int ColClass = 0; // 0 string, 1 date
    int Position = 0; // a group: its first grid column
    CString Param;    // an input parameter, or a "@@" pseudo-parameter
    CString Caption;
    int Align = 0; // 0 left, 1 centre, 2 right
    int IsGroup = 0;
    int Span = 0;
};

// One state of the registers' state lists.
struct sReestrStateItem {
    long Code = 0;
    CString Name;
    int Checked = 1;
    int Enabled = 1;
};

// The query types a register of the kind offers, in order (the bank-edition
// set for kind 0 when bankEdition is set).
const std::vector<long>& ReestrKindTypes(int kind, bool bankEdition);
// The column table of a query type in the kind's set; null for a type
// outside the set.
const std::vector<sReestrColDesc>* ReestrColumnTable(int kind, bool bankEdition, long queryType);
// The nine states the period dialog offers, with their first ticks.
const std::vector<sReestrStateItem>& ReestrStateTable();
// Whether the organisation is served by bank edition 9, which has registers
// of its own.
bool ReestrBankEdition();

// The text of a six-digit YYMMDD date in layout 3; any other text unchanged.
CString ShortDateToText(const char* text);

// A column of a register grid: its caption, alignment, cell text and order.
class CIReestrCollumn : public CObject {
    DECLARE_DYNAMIC(CIReestrCollumn)
public:
    virtual void Init(sReestrColDesc desc, MarvoSql* connection) = 0;
    virtual CString GetCaption() = 0;
    virtual CString GetText(const CLIENT_SQUERY::sQuery* query) = 0;
    virtual void ApplyStyle(CGXStyle& style) = 0;
    virtual int Compare(const CLIENT_SQUERY::sQuery* a, const CLIENT_SQUERY::sQuery* b) = 0;
};

// What the two column classes share: the entry, the connection, the
// dictionary names read once per column and type, and the pseudo-parameters.
class CReestrColumnBase : public CIReestrCollumn {
    DECLARE_DYNAMIC(CReestrColumnBase)
public:
    void Init(sReestrColDesc desc, MarvoSql* connection) override;
    CString GetCaption() override { return m_desc.Caption; }
    void ApplyStyle(CGXStyle& style) override;
    // The name of a code of an analytic type into buffer (length characters
    // and a zero); the buffer stays as it was for an unknown code.
    char* LookupAnalyticName(long type, long code, char* buffer, int length);
    const sReestrColDesc& Desc() const { return m_desc; }

protected:
    // The text of a "@@" name; stringColumn adds the string column's fallbacks.
    CString PseudoText(const CLIENT_SQUERY::sQuery& q, bool stringColumn);

    sReestrColDesc m_desc;
    MarvoSql* m_sql = nullptr;
    std::unordered_map<long, std::vector<sAnalytic>> m_cache;
};

class CCollumnStringType : public CReestrColumnBase {
    DECLARE_DYNCREATE(CCollumnStringType)
public:
    CString GetText(const CLIENT_SQUERY::sQuery* query) override;
    int Compare(const CLIENT_SQUERY::sQuery* a, const CLIENT_SQUERY::sQuery* b) override;
};

class CCollumnDateType : public CReestrColumnBase {
    DECLARE_DYNCREATE(CCollumnDateType)
public:
    CString GetText(const CLIENT_SQUERY::sQuery* query) override;
    int Compare(const CLIENT_SQUERY::sQuery* a, const CLIENT_SQUERY::sQuery* b) override;
};

// What a register lists: the period, states, query type and account.
struct sPeriodSel {
    sPeriodSel();
    sPeriodSel(const sPeriodSel&) = default;
    sPeriodSel& operator=(const sPeriodSel&) = default;
    virtual ~sPeriodSel() = default;

    Date From{0L};
    Date To{0L};
    long Month = 1;
    long Mode = 0; // 0 the month of the current year, 1 a free period
    std::vector<long> States;
    long StateMode = 0; // 0 one state or all, 1 the ticked states
    long QueryType = -1;
    ::Account Account;
    long Curr = 0;
    ::IBAN Iban;

    void InitPeriodSelFromRegistry();
    void SavePeriodSelToRegistry() const;
};

// The row filter of the registers of documents, requests and receipts; a
// new record is cleared (every bound open).
struct sReestrFilter {
    sReestrFilter() = default;
    sReestrFilter(const sReestrFilter&) = default;
    sReestrFilter& operator=(const sReestrFilter&) = default;
    virtual ~sReestrFilter() = default;

    CString Purpose;
    long DocNum = 0;
    Date DateFrom{0L};
    Date DateTo{0L};
    long BankCode = 0;
    CString ClientName;
    Money AmountFrom;
    Money AmountTo;
    long State = 0;
    ::IBAN Iban;
    long Country = -1;
    long ReceiptCurr = -1;
    long DocCurr = 0; // the register of documents copies its selection's currency here

    void Clear();
    // 1 shows the query, 0 hides it.
    int MatchPayment(const CLIENT_SQUERY::sQuery& q) const;
    int MatchReceipt(const CLIENT_SQUERY::sQuery& q) const;
};

// The row filter of the deal-passport registers.
struct sReestrPSFilter {
    sReestrPSFilter() = default;
    sReestrPSFilter(const sReestrPSFilter&) = default;
    sReestrPSFilter& operator=(const sReestrPSFilter&) = default;
    virtual ~sReestrPSFilter() = default;

    long Status = 0;
    long Curr = 0;
    Date TimeFrom{0L};
    Date TimeTo{0L};
    CString PSNum;
    Money AmountFrom;
    Money AmountTo;
    CString ContrNum;
    Date ContrFrom{0L};
    Date ContrTo{0L};
    CString ContrName;
    CString AddNum;
    CString PSOrContract;
    Date Presented{0L};
    Date PaidFrom{0L};
    Date PaidTo{0L};
    Money PaidAmountFrom;
    Money PaidAmountTo;

    void Clear();
    int MatchPS(const CLIENT_SQUERY::sQuery& q) const;
    int MatchPSVO(const CLIENT_SQUERY::sQuery& q) const;
};

// Appends a field by its code text.
void AddField(CDocShowArray& list, const char* code, const CString& value);
// A print builder: the fields of one query's block that its type's forms
// expect beside the query's own parameters.
using ReestrPrintBuilder = void (*)(const CLIENT_SQUERY::sQuery& q, CDocShowArray& block);
// The builder of a query type; null for a type without one.
ReestrPrintBuilder ReestrPrintBuilderOf(long queryType);
// The names (analytic type 2) of the codes marked "№code$" in the text, each
// followed by "; ".
CString JoinAnalyticNames(const char* text);
// The rows of a table parameter: its "Npp" keys.
long CountTableRows(const char* text);
// Bank-edition tests of the register print.
bool ReestrEdition9Text();
bool ReestrEdition7or17();

// One print-form entry of the register settings.
struct sReestrPrintForm {
    sReestrPrintForm() = default;
    sReestrPrintForm(const sReestrPrintForm&) = default;
    sReestrPrintForm& operator=(const sReestrPrintForm&) = default;
    virtual ~sReestrPrintForm() = default;

    long QueryType = 0;
    CString TypeText; // "%03d - %s"
    CString FormId;   // the entry of "forms.ini"
    ReestrPrintBuilder Builder = nullptr;
};

// The settings of a register for the organisation.
struct sReestrSettings {
    sReestrSettings() = default;
    sReestrSettings(const sReestrSettings&) = default;
    sReestrSettings& operator=(const sReestrSettings&) = default;
    virtual ~sReestrSettings() = default;

    int StoreLastParam = 1;
    std::vector<sReestrPrintForm> Forms;

    // Same flag, same entries, and the same form for every type.
    bool operator==(const sReestrSettings& other) const;
    bool operator!=(const sReestrSettings& other) const { return !(*this == other); }
    void Clear() { Forms.clear(); }
    // Reads the flag and the forms of the entries already in the list; a
    // type without a stored form gets "Belvorant" (9) or "Belvorant<type>".
    void Load();
    void Save() const;
};

// The profile section of the register settings and the last selection.
CString ReestrProfileSection();
// The states as the register procedure takes them: "-1" for all, else
// "#n," for each. The whole list goes: a list cut short would name other
// states than those chosen.
CString ReestrStateText(const std::vector<long>& states);
// "ЗА ..." of a period, as titles and prints show it.
CString ReestrPeriodText(const Date& from, const Date& to);
// The same in small letters.
CString ReestrPeriodTextLower(const Date& from, const Date& to);

class CReestrView;

// One open register: its loaded queries, those shown in display order, the
// selection and the sort chain.
class CReestrDoc : public CDocument {
    DECLARE_DYNCREATE(CReestrDoc)
public:
    using Rows = std::vector<std::unique_ptr<CLIENT_SQUERY::sQuery>>;

    CReestrDoc();
    CReestrDoc(CBaseChildFrame* frame, CWnd* owner, double task, const sPeriodSel& sel, int kind);
    ~CReestrDoc() override;
    void Serialize(CArchive&) override {}
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    // Starts a load on a worker with its own connection; false while one
    // runs. The view gets message with the procedure's result when it ends.
    bool StartLoad(HWND view, UINT message);
    // On the window's thread at the worker's message: takes the rows over,
    // filters and sorts them.
    void TakeLoaded();
    bool IsBusy() const { return m_loader.IsLoading(); }
    void FreeRows();
    bool Match(const CLIENT_SQUERY::sQuery& q) const;
    void ApplyFilter();
    // Sorts the shown rows by the keys (grid columns from 1); no keys: by ID.
    void SortShown(const std::vector<int>& keys);
    char* FindAnalyticName(long type, long code, char* buffer, int length);
    // One entry per query type of the kind, in the order of the type list.
    void InitPrintForms(sReestrSettings& settings);
    // The print preview of the shown rows through the viewer (or the RTF
    // form for the editions that print one).
    void PrintReestrPlt();
    // The list of a print (what PrintReestrPlt shows); the "Step" items
    // counted into steps.
    std::unique_ptr<CDocShowArray> BuildPrintList(int& steps);
    // Pours the list into a report of modules and fills the RTF form.
    void PrintRtfForm(CDocShowArray* list, CWnd* parent, CString& out, int steps, int toText,
                      const char* printer);
    const sReestrPrintForm* PrintForm(long queryType) const;

    CSortChain m_sort;
    // The view's columns, by grid column from 1; set by the view.
    const std::vector<std::unique_ptr<CClassLoader>>* m_columns = nullptr;
    Rows m_rows;
    std::vector<CLIENT_SQUERY::sQuery*> m_shown;
    CBaseChildFrame* m_frame = nullptr;
    double m_task = 0;
    CReestrView* m_view = nullptr;
    sPeriodSel m_sel;
    sReestrFilter m_filter;
    sReestrPSFilter m_psFilter;
    sReestrSettings m_settings;
    int m_bankNo = 0;
    int m_kind = 0;
    CWnd* m_owner = nullptr;

protected:
    afx_msg void OnFilter();
    afx_msg void OnPeriod();
    afx_msg void OnSetup();
    DECLARE_MESSAGE_MAP()

private:
    std::unordered_map<long, std::vector<sAnalytic>> m_names;
    CDirLoader<std::unique_ptr<CLIENT_SQUERY::sQuery>> m_loader;
};

// The loaded names of the countries (analytic type 18), for the receipts.
CString CountryNameByCode(long code);

class CReestrView : public CBaseGridView {
    DECLARE_DYNCREATE(CReestrView)
public:
    CReestrView();
    ~CReestrView() override;
    CReestrDoc* Doc() const { return static_cast<CReestrDoc*>(m_pDocument); }
    void OnInitialUpdate() override;
    void UpdateView();
    void ClearData();
    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnStartSelection(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    long QueryType() const { return m_queryType; }
    // The column object of grid column col (from 1), or none.
    CIReestrCollumn* Column(ROWCOL col) const;

protected:
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnUpdateMenuPrint(CCmdUI* ui);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    afx_msg void OnDbfExport();
    afx_msg void OnPrint();
    DECLARE_MESSAGE_MAP()

private:
    void SetFrameTitle();
    long m_queryType = -1;
    std::vector<sReestrColDesc> m_groups;
    std::vector<std::unique_ptr<CClassLoader>> m_columns;
    int m_dbf = 0;
};

// The period and selection dialog of the registers of documents and of
// requests.
class CReestrPeriodDlg : public CDialog {
public:
    CReestrPeriodDlg(sPeriodSel& sel, int fromRegistry, CWnd* parent, int requests);
    ~CReestrPeriodDlg() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    afx_msg void OnMonthMode();
    afx_msg void OnOtherPeriod();
    afx_msg void OnStateMode();
    afx_msg void OnMonth();
    afx_msg void OnType();
    DECLARE_MESSAGE_MAP()

private:
    struct Acc {
        ::Account Account;
        ::IBAN Iban;
        long Curr = 0;
    };
    void FillTypes();
    void LoadAccounts();
    void ApplyPeriodMode();
    void ApplyStateMode();
    void SetMonth(long month);

    sPeriodSel& m_sel;
    int m_fromRegistry;
    int m_requests;
    Date m_from{0L}, m_to{0L};
    long m_state = -1;
    int m_periodMode = 0;
    int m_stateMode = 0;
    long m_month = -1;
    long m_type = -1;
    long m_curr = 0;
    CString m_accText;
    std::vector<sAnalytic> m_stateNames;
    std::vector<sReestrStateItem> m_states;
    std::vector<Acc> m_accounts;
    struct Controls;
    std::unique_ptr<Controls> m_controls;
};

// The filter dialog of the registers of documents and of requests, on a copy
// of the register's row filter.
class CReestrFilterDlg : public CDialog {
public:
    explicit CReestrFilterDlg(CWnd* parent);
    ~CReestrFilterDlg() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    sReestrFilter m_filter;

protected:
    afx_msg void OnClear();
    DECLARE_MESSAGE_MAP()

private:
    void LoadControls();
    ::IBAN m_account;
    Money m_amountFrom, m_amountTo;
    CString m_client, m_purpose;
    long m_number = 0;
    Date m_dateFrom{0L}, m_dateTo{0L};
    long m_bankCode = 0;
    struct Controls;
    std::unique_ptr<Controls> m_controls;
};

// The period dialog of the registers of deal passports, of their
// applications and of receipts: the period only; the query type (and the
// deal-passport states) follow from the kind.
class CPSPeriodDlg : public CDialog {
public:
    CPSPeriodDlg(sPeriodSel& sel, int load, int kind, CWnd* parent);
    ~CPSPeriodDlg() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    afx_msg void OnMode();
    afx_msg void OnMonth();
    DECLARE_MESSAGE_MAP()

private:
    sPeriodSel& m_sel;
    int m_kind;
    Date m_from{0L}, m_to{0L};
    long m_month = -1;
    int m_mode = 0;
    struct Controls;
    std::unique_ptr<Controls> m_controls;
};

// The module's resources current for a scope.
HINSTANCE BelvorantInstance();

// The filter dialog of the register of receipts: six criteria, always
// opened empty; OK writes all six into the filter.
class CReceiptFilterDlg : public CDialog {
public:
    explicit CReceiptFilterDlg(CWnd* parent);
    ~CReceiptFilterDlg() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    sReestrFilter m_filter;

protected:
    afx_msg void OnClear();
    DECLARE_MESSAGE_MAP()

private:
    Date m_dateFrom{0L}, m_dateTo{0L};
    long m_country = -1, m_curr = -1;
    Money m_amountFrom, m_amountTo;
    struct Controls;
    std::unique_ptr<Controls> m_controls;
};

// The filter dialogs of the deal-passport registers, each on a copy of the
// register's filter, editing its own part of it.
class CPSFilterDlgBase : public CDialog {
public:
    CPSFilterDlgBase(UINT id, CWnd* parent);
    ~CPSFilterDlgBase() override;
    BOOL OnInitDialog() override;

    sReestrPSFilter m_filter;

protected:
    afx_msg void OnClear();
    DECLARE_MESSAGE_MAP()
    // The working values from the copy, shown.
    virtual void LoadValues() = 0;
    // A range whose start lies after its set end: the message, the focus, true.
    bool Refuse(bool wrong, const char* text, UINT focus);
    struct Controls;
    std::unique_ptr<Controls> m_controls;
    Date m_timeFrom{0L}, m_timeTo{0L}, m_contrFrom{0L}, m_contrTo{0L};
    long m_curr = 0;
};

class CPSFilterDlg : public CPSFilterDlgBase {
public:
    explicit CPSFilterDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    void LoadValues() override;

private:
    PSPNum m_psNum;
    Money m_amountFrom, m_amountTo;
    CString m_contrNum, m_contrName;
    long m_status = 0;
};

class CPSVOFilterDlg : public CPSFilterDlgBase {
public:
    explicit CPSVOFilterDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    void LoadValues() override;

private:
    CString m_addNum, m_psText;
    Date m_presented{0L}, m_paidFrom{0L}, m_paidTo{0L};
    Money m_paidAmountFrom, m_paidAmountTo;
};

// Whether a range is wrong: its start after its end, the end set.
bool ReestrDatesWrong(const Date& from, const Date& to);
bool ReestrAmountsWrong(const Money& from, const Money& to);

// The query type and print form of one print-form entry.
class CReestrFormDlg : public CDialog {
public:
    CReestrFormDlg(sReestrPrintForm*& entry, int mode, CWnd* parent);
    ~CReestrFormDlg() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    int m_mode;
    long m_type = 0;
    CString m_form;
    sReestrPrintForm* m_entry;
    struct Controls;
    std::unique_ptr<Controls> m_controls;
};

class CReestrSetupMainPage;

// The grid of the set-up page: one row per print-form entry of the page.
class CReestrFormsGrid : public CBaseGridWnd {
    DECLARE_DYNAMIC(CReestrFormsGrid)
public:
    void Init(CReestrSetupMainPage* page);
    CString GetClassNameA() override { return "CReestrFormsGrid"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    // The entry under the current cell, or -1.
    int CurrentEntry();
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

private:
    CReestrSetupMainPage* m_page = nullptr;
};

class CReestrSetupMainPage : public CPropertyPage {
    DECLARE_DYNCREATE(CReestrSetupMainPage)
public:
    CReestrSetupMainPage();
    ~CReestrSetupMainPage() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnQueryCancel() override;
    void OnEdit();
    std::vector<sReestrPrintForm>& Entries() { return m_settings.Forms; }

    BOOL m_storeLast = FALSE;
    std::unique_ptr<CReestrFormsGrid> m_grid;
    sReestrSettings m_settings;
    sReestrSettings m_start;

protected:
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnEditCommand() { OnEdit(); }
    DECLARE_MESSAGE_MAP()
};

class CReestrSetupSheet : public CPropertySheet {
public:
    CReestrSetupSheet(UINT caption, CWnd* parent, UINT page);
    void SetSettings(const sReestrSettings& settings) { m_page.m_settings = settings; }
    void GetSettings(sReestrSettings& settings) const { settings = m_page.m_settings; }
    CReestrSetupMainPage m_page;
};

// The state list of the period dialog: each row an sReestrStateItem (owned
// by the dialog) drawn as "code - name" beside its box, in the order of the
// codes; disabled as a whole it greys every row and keeps the marks.
class CStateCheckListBox : public CCheckListBox {
public:
    CStateCheckListBox();
    ~CStateCheckListBox() override;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
    int CompareItem(LPCOMPAREITEMSTRUCT cis) override;
    // The widest row so far plus 30: one value for all such lists.
    static int HorizontalExtent();

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

private:
    CFont m_font;
};
