// The application dialog of the guarantee plug-ins: it carries the plug-in's
// form view, stores the application by its entry mode and edit kind, and for
// an application the bank returned (status 71) shows the bank's version with
// its changes framed beside the client's own. The entry points of the three
// plug-ins follow from one description of each.
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/tevrand/textexchange.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/cparam.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"

class Account;

namespace guarantees {

class CGuarantyDlg;
class ParamSave;
struct DeliveryValues;

// The entry mode and edit kind of the dialog.
enum EditKind { kOrdinary = 0, kBankEdit = 1, kReturned = 2 };

// A control framed because the bank's answer carries its parameter.
struct BankEditMark {
    CString name;
    int control = 0;
    int flag = 0;
};

// Which control a parameter frames: a plain field, or the buttons of an
// option group in the order of its options (oneBased: stored as 1, 2).
struct FrameEntry {
    const char* name;
    std::vector<int> controls;
    bool group = false;
    bool oneBased = false;
};

// A hint button of a form and the text it shows.
struct Hint {
    int id;
    const char* text;
};

// The form view a plug-in puts into the dialog.
class CGuarantyView : public CFormView {
public:
    CGuarantyView(UINT templateId, CGuarantyDlg* dlg);
    // Creates the window as a bordered child with id 130 and sets it up.
    BOOL CreateIn(CWnd* parent);
    // The form's values into the dialog's current list: 1, or 0 after the
    // warning was shown.
    virtual int SaveToQuery() = 0;
    // The values of the current list into the form's fields (initialising: 1
    // while the form is set up, 0 from the dialog's switch).
    virtual void LoadFromQuery(int initialising) = 0;
    // After the dialog's switch filled the form again.
    virtual void AfterSwitch() {}
    // Records a frame for a parameter the bank changed (at most one a call).
    void MarkBankEdit(const char* name, const char* bankValue, const char* clientValue);
    void DrawBankEditFrames(CDC* dc);
    const std::vector<BankEditMark>& Marks() const { return m_marks; }
    CGuarantyDlg* Dialog() const { return m_pDlg; }

protected:
    virtual void InitForm() = 0;
    virtual const std::vector<FrameEntry>& FrameTable() const = 0;
    // The multi-line fields, where Enter breaks the line.
    virtual bool IsMultiLine(int id) const = 0;
    std::vector<CParam>& Params();
    int Mode() const;
    int Kind() const;
    long QueryId() const;
    // Enables or disables controls; disabling empties them in the same step
    // when empty is set (the caller's values are emptied by the caller).
    void Enable(std::initializer_list<int> ids, bool enable);
    // The form's hint buttons; a click shows the text as a pop-up.
    template <size_t N> void SetHints(const Hint (&hints)[N]) {
        m_hints = hints;
        m_hintCount = N;
    }
    // A control's command while the form is not busy, inside the busy scope
    // that the rest of the command's handling keeps: true when the form
    // handled it, and the command goes no further.
    virtual bool OnField(int id, int code) { return false; }
    // The first fill: the stored values into the fields, then the form's own
    // font on the given controls.
    void FirstFill(std::initializer_list<int> fontIds);
    // The form's controls bound to their ids in order.
    template <size_t N, class Control> void BindControls(CDataExchange* pDX, const int (&ids)[N], Control* controls) {
        for (size_t i = 0; i < N; ++i)
            DDX_Control(pDX, ids[i], controls[i]);
    }
    // Only the delivery mode's own texts open (those from first + 6 on, as
    // the delivery's exchange takes them); the others are emptied.
    void DeliveryRule(DeliveryValues& delivery, int first);
    // The draft opens the comments; otherwise they are emptied and locked.
    void DraftRule(int draft, int commentsId, CString& comments);
    // IDCopyDraft: the query's id for an application the bank returned,
    // empty for a new application or a copy; the edits leave it as it is.
    void SaveCopyDraft(ParamSave& s);
    // Held while the form handles a command: the notifications of the values
    // it puts into its controls meanwhile are not the user's.
    class BusyScope {
    public:
        explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
        ~BusyScope() { m_flag = false; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        bool& m_flag;
    };

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();

    CGuarantyDlg* m_pDlg;
    std::vector<BankEditMark> m_marks;
    bool m_busy = false;

private:
    // The frame's own handling of a command: hints, Enter and Escape.
    BOOL FrameCommand(WPARAM wParam, LPARAM lParam);
    const Hint* m_hints = nullptr;
    size_t m_hintCount = 0;
    DECLARE_MESSAGE_MAP()
};

// One application form's fill from the current list: every name that cannot
// be read is listed once in the warning "Ошибка при инициализации параметра(ов):".
class ParamFill {
public:
    explicit ParamFill(std::vector<CParam>& params) : m_params(params) {}
    void Text(const char* name, CString& value, const char* listed = nullptr);
    void Int(const char* name, int& value);
    void Long(const char* name, long& value);
    void Amount(const char* name, Money& value);
    void DateOf(const char* name, Date& value);
    // A tick box: ticked when the value is exactly "X"; a missing mark leaves it.
    void Mark(const char* name, int& box);
    void Missing(const char* name) { m_missing += CString(name) + " "; }
    // Shows the warning when a name was missing.
    void Finish();

private:
    std::vector<CParam>& m_params;
    CString m_missing, m_scratch;
};

// One form's save into the current list: the first refused value stops it,
// and its text is shown in the box "Предупреждение".
class ParamSave {
public:
    explicit ParamSave(std::vector<CParam>& params) : m_params(params) {}
    void Value(const char* name, const char* value);
    void String(const char* name, const char* value);
    void Int(const char* name, int value);
    void Long(const char* name, long value);
    void DateOf(const char* name, const Date& value);
    void Amount(const char* name, const Money& value);
    // A tick box as its mark: "X" or three blanks.
    void Mark(const char* name, int ticked) { String(name, ticked ? "X" : "   "); }
    // The marks of an option group: every mark three blanks, then the chosen one "X".
    void GroupMarks(std::initializer_list<const char*> marks, int chosen);
    // 1 when everything was written; otherwise 0 after the warning.
    int Finish();

private:
    void Done(int rc);
    std::vector<CParam>& m_params;
    bool m_stopped = false;
    CString m_error;
};

// What a plug-in tells the frame of itself.
struct GuarantyPlugin {
    long queryType;
    int switchId; // "До редактирования банком"
    int hintId;   // "Ctrl+R - Снятие выделения опций"
    int draftId;  // the form's draft box, locked in the bank's edit
    const char* layoutKey;
    HINSTANCE (*resources)();
    CGuarantyView* (*makeView)(CGuarantyDlg* dlg);
    // The check: query, parent, control to focus, stored-query flag, edit kind.
    long (*check)(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int stored, int editKind);
};

// The plug-in's own record of its query type (one per module).
sQueryType& TypeRecord(long type);

class CGuarantyDlg : public CDialog {
public:
    CGuarantyDlg(const GuarantyPlugin& plugin, int mode, std::vector<CParam>* params, long* id, long* status,
                 CWnd* parent);
    ~CGuarantyDlg() override;
    void SetEditKind(int kind) { m_editKind = kind; }
    int Mode() const { return m_mode; }
    int Kind() const { return m_editKind; }
    long QueryId() const { return m_id; }
    std::vector<CParam>& Current() { return *m_current; }
    bool ShowsBankVersion() const { return m_current == &m_bankCopy; }
    CGuarantyView* View() const { return m_pView; }
    const GuarantyPlugin& Plugin() const { return m_plugin; }
    // The bank's version of a returned application: 1, or the reading's code.
    long CompareBankEdits();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnSwitch();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();

    long Store(CLIENT_SQUERY::sQuery& q);
    void Layout();

    const GuarantyPlugin& m_plugin;
    int m_mode;
    int m_editKind = kOrdinary;
    std::vector<CParam>* m_client;
    std::vector<CParam>* m_current;
    std::vector<CParam> m_bankCopy;
    long m_id = 0, m_status = 0;
    CGuarantyView* m_pView = nullptr;
    bool m_viewCreated = false;
    bool m_bankUnread = false; // the bank's answer of a returned application could not be read
    CString m_opened;          // the form as it opened, or as the switch showed it
    bool m_edited = false;     // a version the switch left had been changed
    CSize m_clientSize{0, 0};
    CSize m_windowSize{0, 0};
    DECLARE_MESSAGE_MAP()
};

// The dialog run modally under the plug-in's resources: its result, -1 when
// the window could not be made; nothing escapes.
int RunDialog(const GuarantyPlugin& plugin, int mode, std::vector<CParam>* params, long* id, long* status,
              CWnd* parent, int editKind = kOrdinary);
// CheckQuery of a stored query.
long CheckStored(const GuarantyPlugin& plugin, CLIENT_SQUERY::sQuery* query, CWnd* parent);
// The bank's side: the application as its text of parameter blocks, edited
// on the form and written back after confirmation.
int AddEditQueryBank(const GuarantyPlugin& plugin, int mode, CTextExchange* text, long id, long status,
                     CWnd* parent);

// The template of the application dialog (129), made in the plug-in's resources.
orn::res::DialogTemplate DialogTemplate(int switchId, int hintId);

} // namespace guarantees

// The exports of a guarantee plug-in.
#define ORN_GUARANTY_ENTRY_POINTS(plugin)                                                                    \
    ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account*, long id,             \
                                       long status, CWnd* parent) {                                          \
        return guarantees::RunDialog(plugin, mode, params, &id, &status, parent);                            \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account*, long* id,            \
                                       long* status, CWnd* parent) {                                         \
        long ownId = id ? *id : 0, ownStatus = status ? *status : 0;                                         \
        return guarantees::RunDialog(plugin, mode, params, &ownId, &ownStatus, parent);                      \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {                          \
        return guarantees::CheckStored(plugin, query, parent);                                               \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT int AddEditQueryBank(int mode, CTextExchange* text, Account*, long id, long status,    \
                                           CWnd* parent) {                                                   \
        return guarantees::AddEditQueryBank(plugin, mode, text, id, status, parent);                         \
    }                                                                                                        \
    ORN_PLUGIN_ALLOW_DELETE_AND_STATE()
