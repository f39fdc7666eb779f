// The frame of the guarantee amendment plug-ins: the dialog that hosts a
// plug-in's form, stores the query and carries the exchange with the bank
// about one amendment (the bank's side edits the client's values; the
// client sees the bank's version of a query in status 71 and saves it as a
// new query); the form's shared machinery (fields read from and written to
// the parameter list by a table, the red frames of the bank's changes, the
// keys, hints and text limits); the check's skeleton and the entry points.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/tevrand/textexchange.h"
#include "entrypoints.h"
#include "formlimits.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/moduleresources.h"
#include "plugins/shared/appframe/appcheck.h"
#include "plugins/shared/appframe/appdialog.h"

namespace guarantees {

class CAmendDialog;
class CAmendForm;

// What a plug-in tells the frame.
struct AmendPlugin {
    orn::appframe::PluginInfo info; // type, dialog class (the check's log place), resources
    const char* placementKey;       // "DialogParameters\<Name>View"
    CAmendForm* (*makeForm)(CAmendDialog* dialog);
    // The check's own part, run in the frame of RunAmendCheck.
    long (*checkBody)(orn::appframe::CheckRun& run);
};

// The plug-in's form made for its dialog.
template <class Form> CAmendForm* MakeFormOf(CAmendDialog* dialog) {
    return new Form(dialog);
}

// ---- the bank's version of a query ----

// One answer row split at its first "=": the name before, the rest after.
std::pair<CString, CString> SplitAnswerRow(const CString& row);

// Merges the bank's answers over a copy of the stored list: an entry whose
// name is answered gets the answer's value, followed by those of its
// continuations "name#1", "name#2"... up to the first one missing; mark is
// told (name, bank value, stored value) for each answered entry. An entry
// without an answer keeps its value.
void MergeBankAnswers(std::vector<CParam>& list, const std::vector<std::pair<CString, CString>>& answers,
                      const std::function<void(const char*, const char*, const char*)>& mark);

// The answer rows of a query ("OrnQueryAnswerList"), each cut at 254 bytes;
// the procedure's result.
long LoadAnswerRows(MarvoSql& sql, long id, std::vector<std::pair<CString, CString>>& answers);

// Stores the client's save of a bank-edited query in one transaction on a
// connection of its own: the earlier query (its ID) goes to 12, the new one
// is inserted with 16. 1, or the failing result with nothing changed.
long StoreBankEditedQuery(CLIENT_SQUERY::sQuery& query, long earlierId);

// ---- the form ----

// How a field is shown and stored.
enum class Field {
    Check,      // check box 0/1, stored as a number
    Mark,       // check box, stored "X" or three blanks
    LoneRadio,  // a radio button alone: 0 checked, -1 not; stored "X" or three blanks
    Radio,      // radio group index, -1 none; stored as the index
    RadioPlus1, // radio group index; stored as index + 1, read back minus 1
    Text,       // text field (caret home on leaving)
    PlainText,  // text field without the caret rule
    Swift,      // Latin capitals and digits
    Unn,        // UNP field
    ComboText,  // combo box with an edit part, exchanged as text
    Date,
    Amount,
    Currency, // currency list, -1 none
    Country,  // analytic list of type 18
};

struct FieldSpec {
    const char* name;
    int control;
    Field kind;
    // Saved by the form itself (by its situation) rather than by the table.
    bool ownSave = false;
    // Not framed when the bank changes it (computed texts, the draft mark).
    bool noMark = false;
};

// The radio buttons of a group's stored values, for the red frames:
// plus1 groups store "1", "2"; the others the index.
struct RadioMarks {
    const char* name;
    std::vector<std::pair<const char*, int>> buttons;
    bool plus1 = false;
};

// The controls of the parts every amendment has: the other conditions, the
// delivery, the commissions and the comments.
struct TailIds {
    int d1, conditionOld, d2, conditionNew, d3;
    int modeFirst, swift, fio, doc, other;
    int prncplFirst, prncplOther, benefFirst, benefOther;
    int comments;
};
// Their fields in the forms' order, their text limits and the delivery's
// option buttons.
void AddTailFields(std::vector<FieldSpec>& fields, const TailIds& ids);
void AddTailLimits(std::vector<LimitEntry>& limits, const TailIds& ids);
RadioMarks DeliveryMarks(const TailIds& ids);

// The change groups of the customs and the carriers' amendments: the
// validity, the amount, the currency and the period the validity follows
// (its parameters named "<period>OldS" and so on).
struct ChangeIds {
    const char* period; // "Period" or "Books"
    int expFirst, expNone, expOld, expNew;
    int amountFirst, amountNone, amountOld, amountNew;
    int currFirst, currNone, currOld, currNew;
    int periodFirst, periodNone, oldS, oldPO, newS, newPO;
};
void AddChangeFields(std::vector<FieldSpec>& fields, const ChangeIds& ids);
// The guarantee's number (1013) and date (1016) and its amount before the
// amendment: the currency (1030), the figures (1031) and the words (1032,
// written by the form), as the layout's GuarantyNumber and GuarantyAmount
// place them.
void AddGuarantyFields(std::vector<FieldSpec>& fields);
std::vector<RadioMarks> ChangeMarks(const ChangeIds& ids);

// The value of a field (one member used by its kind).
struct FieldValue {
    CString text;
    int flag = 0; // Check, Mark; radio index
    long code = -1;
    Date date{0L};
    Money money;
};

class CAmendForm : public CFormView {
public:
    CAmendForm(CAmendDialog* dialog, UINT templateId);
    ~CAmendForm() override;

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    // Reads the dialog's current list (modes 1 and 2 only); one warning
    // lists what could not be read.
    void LoadFromParams();
    // Writes the values into the current list: 1, or 0 after the writer's
    // refusal was shown.
    int SaveToParams();
    // Records the controls of a parameter the bank changed.
    void MarkBankChange(const char* name, const char* bankValue, const char* clientValue);
    // The form's width in pixels once made.
    int FormWidth() const { return m_formWidth; }
    // The controls framed in red, in the order marked.
    const std::vector<std::pair<CString, int>>& Marks() const { return m_marks; }

    FieldValue& V(const char* name);

protected:
    // The plug-in's part.
    virtual const std::vector<FieldSpec>& Fields() const = 0;
    virtual const std::vector<RadioMarks>& RadioGroups() const = 0;
    // Controls a name frames beyond the table's (BankGarant: two).
    virtual std::vector<int> ExtraMarks(const char* name) const { return {}; }
    virtual const std::vector<LimitEntry>& Limits() const = 0;
    virtual const std::vector<std::pair<int, const char*>>& Hints() const = 0;
    // The multi-line fields where Enter breaks the line.
    virtual std::vector<int> MultiLineFields() const = 0;
    // Lone radio buttons Ctrl+R leaves alone.
    virtual std::vector<int> KeptRadios() const = 0;
    // The values of a new query.
    virtual void Defaults() {}
    // Whether the table's loading reads the field (the form may read it itself).
    virtual bool Loads(const FieldSpec& field) const { return true; }
    // What the form reads and writes beyond the table.
    virtual void LoadOwn(orn::appframe::ParamReader& reader) {}
    virtual void SaveOwn(orn::appframe::ParamWriter& writer) = 0;
    // The first fill after the window exists: lists, fonts, handlers.
    virtual void InitOwn() {}
    // A control's command: true when the form handled it.
    virtual bool OnField(int id, int code) { return false; }
    // A control exchanged beyond the table's (the bank list of the general form).
    virtual void ExchangeOwn(CDataExchange* pDX) {}

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg void OnPaint();

    // Handlers' frame: read the controls, act, show the values.
    void Read() { UpdateData(TRUE); }
    void Show() { UpdateData(FALSE); }
    void Enable(int id, bool on);
    void Enable(std::initializer_list<int> ids, bool on);
    // The options' marks: name + (1..count), "X" on the chosen one.
    static void WriteMarks(orn::appframe::ParamWriter& w, const char* prefix, int count, int chosen);
    // "X" or three blanks.
    static const char* MarkText(bool on) { return on ? "X" : "   "; }
    // The letters a currency list shows: its text without leading blanks, three characters.
    CString ShownIso(int id);
    // AmountOldStr and AmountNewStr: empty for a zero amount, else as printed
    // in the old and the new currency.
    void WriteChangedAmounts(orn::appframe::ParamWriter& w);
    // Reads a text the form loads itself; a missing one is named in the
    // load's warning (label: the name shown). false when missing.
    bool LoadText(const char* name, CString& value, const char* label = nullptr);
    // IDCopyDraft by the dialog's kind and mode.
    void WriteCopyDraft(orn::appframe::ParamWriter& w);
    // Bold text on the given controls.
    void SetBold(std::initializer_list<int> ids);

    // The rules every amendment form has, on its own controls.
    virtual const TailIds& Ids() const = 0;
    // The draft opens the comments; otherwise they are emptied and locked.
    void OnIsDraft();
    // "не требуется" clears both conditions; a condition box opens its text.
    void OnConditionNone();
    void OnCondition(bool old);
    // Each delivery option keeps only its own texts.
    void OnModeTransfer();
    void OnCommisOther(bool principal);
    // The amount in words; 974 drops the minor units first. With fraction
    // set the minor figure is written ", NN/100".
    void OnAmountWords(const char* amount, const char* currency, const char* words, bool fraction = false);
    // A group of two options whose first opens its fields: the others are
    // locked and cleared (dates empty, amounts 0, codes -1).
    void OptionFields(const char* option, std::initializer_list<int> ids, std::initializer_list<const char*> names);
    // The validity derived from a period's end dates (the rule gives the
    // validity of one end date): Exp follows the period's option.
    void PeriodRule(const char* option, std::initializer_list<int> ids, Date (*validity)(const Date&));

    CAmendDialog* m_dialog;
    std::vector<std::pair<CString, int>> m_marks;

private:
    void EnsureValues();
    std::vector<std::pair<CString, FieldValue>> m_values;
    CString m_failed;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    CFont m_bold;
    int m_formWidth = 0;

    DECLARE_MESSAGE_MAP()
};

// The form 130 of an amendment whose options are the shared change groups
// and the shared tail: its own fields and limits, and after them those of
// the groups and the tail; its radio groups follow from them.
class CChangeAmendForm : public CAmendForm {
public:
    // validity: the validity of one of the period's end dates.
    CChangeAmendForm(CAmendDialog* dialog, const ChangeIds& changes, const TailIds& tail,
                     std::vector<FieldSpec> fields, std::vector<LimitEntry> limits, Date (*validity)(const Date&));

protected:
    const std::vector<FieldSpec>& Fields() const override { return m_fields; }
    const std::vector<RadioMarks>& RadioGroups() const override { return m_groups; }
    const std::vector<LimitEntry>& Limits() const override { return m_limits; }
    const TailIds& Ids() const override { return m_tail; }

    // The amount's option opens its old and new amounts.
    void OnAmount();
    // The period's option opens its dates; the validity follows their ends.
    void OnPeriod();
    // The groups' option buttons (true: handled), and the period's dates as
    // they are left: the new period starts where the old one does, and an end
    // date gives the validity beside it.
    bool OnChange(int id, int code);
    // The groups' marks from the validity to the period's (periodMark: its
    // letter) with the changed amounts and the letters of both currencies.
    void WriteChanges(orn::appframe::ParamWriter& w, const char* periodMark);

private:
    const ChangeIds& m_changes;
    Date (*m_validity)(const Date&);
    const TailIds& m_tail;
    std::vector<FieldSpec> m_fields;
    std::vector<RadioMarks> m_groups;
    std::vector<LimitEntry> m_limits;
};

// ---- the dialog ----

class CAmendDialog : public CDialog {
public:
    // Reads id and status through the pointers; kind 2 for mode 1 on a
    // query in status 71.
    CAmendDialog(const AmendPlugin& plugin, int mode, std::vector<CParam>* params, long* id, long* status,
                 CWnd* parent);
    ~CAmendDialog() override;

    void SetEditKind(long kind) { m_kind = kind; }
    long EditKind() const { return m_kind; }
    int Mode() const { return m_mode; }
    long QueryId() const { return m_id; }
    std::vector<CParam>& Current() { return *m_current; }
    bool ShowsBankVersion() const { return m_current == &m_own; }
    CButton& OkButton() { return m_ok; }
    CAmendForm* Form() { return m_form; }
    const AmendPlugin& Plugin() const { return m_plugin; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();

private:
    void LoadBankVersion();
    void OnSwitchVersion();

    const AmendPlugin& m_plugin;
    int m_mode;
    std::vector<CParam>* m_params;
    std::vector<CParam> m_own;
    std::vector<CParam>* m_current;
    long m_id = 0, m_status = 0, m_kind = 0;
    CAmendForm* m_form;
    bool m_formWindow = false;
    CButton m_ok, m_cancel, m_switch;
    int m_cx = 0, m_cy = 0, m_width = 0, m_height = 0;
    CString m_opened;      // the form as it opened, or as the switch showed it
    bool m_edited = false; // a version the switch left had been changed

    DECLARE_MESSAGE_MAP()
};

// ---- the check ----

// The check's frame: the plug-in's resources, the type's definitions, the
// body, an exception logged under "<dialog class>::CheckQueryInternal".
long RunAmendCheck(const AmendPlugin& plugin, CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control,
                   const std::function<long(orn::appframe::CheckRun&)>& body);
// The refusal of one parameter: "Параметр "<caption>" (<name>) не задан либо
// выбрано некорректное значение."
long RefuseParam(orn::appframe::CheckRun& run, const char* name, int control);
// What the checks read of the tail, and its rules.
struct TailValues {
    CString d1, d2, d3, conditionOld, conditionNew, swift, fio, doc, other, prncplOther, benefOther;
    CString prncpl[8], benef[8]; // options 1 to 7
    long mode = -1;
    // Takes the parameter when it is one of the tail's (the delivery's
    // number out of range is emptied); true then.
    bool Take(sInputParam& p);
    // The rules in their order: the other conditions, the delivery, the
    // two "другие" texts. 0 when all pass, else the refusal.
    long Check(orn::appframe::CheckRun& run, const TailIds& ids) const;
};
// What the checks read of the change groups, and their rules.
struct ChangeValues {
    long exp = -1, amount = -1, curr = -1, period = -1, currOld = -1, currNew = -1;
    Money amountOld, amountNew;
    Date expOld{0L}, expNew{0L}, oldS{0L}, oldPO{0L}, newS{0L}, newPO{0L};
    bool Take(sInputParam& p, const ChangeIds& ids);
    // The amount, currency, period and validity rules in order; 0 when all pass.
    long Check(orn::appframe::CheckRun& run, const ChangeIds& ids) const;
};
// Takes a parameter of the tail, of the change groups or one of the count
// texts named in names (a BenefUNP of "0" is emptied first, in the query
// too); true when taken.
bool TakeAmendParam(sInputParam& p, TailValues& tail, ChangeValues& changes, const ChangeIds& ids,
                    const char* const* names, CString* text, int count);
// An amount of a parameter; 0 for an empty text or one that is no amount.
Money ReadAmount(const CString& text);
// The comments go unless it is a draft; the kind of document for print.
void WriteDraftValues(orn::appframe::CheckRun& run, bool draft);
// A radio group's number: an empty text -1; outside first..last the value
// is emptied and counts as -1.
long RadioValue(sInputParam& p, long last);
// The ISO letters of a currency ("CurrISOCode").
CString CurrencyIso(long code);
// The amount as the print texts show it: "." between thousands, "," before
// the decimals, none for 974.
CString AmountPrintText(const Money& amount, long currency);
// The amount without its minor units.
Money WholeAmount(const Money& amount);
// The amount in words (no minor units for 974 without a fraction).
CString AmountWords(const Money& amount, long currency);
// The words with their minor figure rewritten as ", NN/100"; words without
// that figure stay as written.
CString FractionWords(const CString& words, const Money& amount);
// The address followed by ", " and the country's name (analytic 18) unless
// the address already names it.
CString AddressWithCountry(const CString& address, long country);
// The validity of a customs guarantee: five years after the date (29
// February gives 28 February); of a carriers' guarantee: 27 months after it
// (the month's last day when it is shorter). The empty date gives the empty date.
Date FiveYearsAfter(const Date& end);
Date TwentySevenMonthsAfter(const Date& end);
// Whether the amount prints as zero at two decimals.
bool IsZero(const Money& amount);
// Whether an amount that must be above zero is refused: zero at two decimals
// or below.
bool NotAboveZero(const Money& amount);

// ---- resources and entry points ----

// The dialog template 129 of every amendment plug-in.
orn::res::DialogTemplate AmendDialogTemplate();
// An amendment plug-in's resource table: the template 129, its form and the
// refusal text of the check.
orn::res::Table AmendTable(orn::res::DialogTemplate form);

int RunAmendDialog(const AmendPlugin& plugin, int mode, std::vector<CParam>* params, long* id, long* status,
                   CWnd* parent, long kind = 0);
int RunAmendBank(const AmendPlugin& plugin, int mode, CTextExchange* text, long id, long status, CWnd* parent);
long AmendCheckEntry(const AmendPlugin& plugin, CLIENT_SQUERY::sQuery* query, CWnd* parent);

} // namespace guarantees

// An amendment plug-in's module, written after its unnamed namespace: the
// resource table from its form's template, its record (query type, the
// check's dialog class, the placement key, the form's class, the check's
// body) and its exports.
#define ORN_AMEND_MODULE(type, dialogClass, placementKey, Form, checkBody, formTemplate)                     \
    namespace {                                                                                              \
    const orn::res::Table g_resources = guarantees::AmendTable(formTemplate());                              \
    ORN_MODULE_RESOURCES(g_resources)                                                                        \
    const guarantees::AmendPlugin kPlugin = {                                                                \
        {type, dialogClass, Resources}, placementKey, guarantees::MakeFormOf<Form>, checkBody};              \
    }                                                                                                        \
    ORN_AMEND_ENTRIES(kPlugin)

#define ORN_AMEND_ENTRIES(plugin)                                                                           \
    ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,     \
                                       long status, CWnd* parent) {                                          \
        return guarantees::RunAmendDialog(plugin, mode, params, &id, &status, parent);                       \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,    \
                                       long* status, CWnd* parent) {                                         \
        long ownId = id ? *id : 0, ownStatus = status ? *status : 0;                                         \
        return guarantees::RunAmendDialog(plugin, mode, params, &ownId, &ownStatus, parent);                 \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT int AddEditQueryBank(int mode, CTextExchange* text, Account* account, long id,         \
                                           long status, CWnd* parent) {                                      \
        return guarantees::RunAmendBank(plugin, mode, text, id, status, parent);                             \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {                          \
        return guarantees::AmendCheckEntry(plugin, query, parent);                                           \
    }                                                                                                        \
    ORN_APPFRAME_PREFPOST_ENTRIES()
