// The dialog every application plug-in derives from: the call's mode,
// parameter list, account, ID and status; the caption with its mode suffix;
// the field formats; the common group (date, account, client) and the
// bank's addressee with its two buttons over the firm dictionaries; reading
// the list when the dialog opens; the OK path (Enter walks the fields,
// collect, check, store with the status rule); and the entry points.
#pragma once
#include <utility>
#include <vector>

#include "appcheck.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "cparam.h"
#include "entrypoints.h"
#include "platform/win/afx.h"

namespace orn::appframe {

// Reads the stored parameters into the form's values; every name that
// cannot be read is collected for one warning.
class ParamReader {
public:
    explicit ParamReader(std::vector<CParam>& params) : m_params(params) {}
    void Text(const char* name, CString& value);
    // label: the name the warning lists, when it is not the parameter's own.
    void Long(const char* name, long& value, const char* label = nullptr);
    void Int(const char* name, int& value);
    void Amount(const char* name, Money& value, const char* label = nullptr);
    void Double(const char* name, double& value);
    void DateOf(const char* name, Date& value);
    void Iban(const char* name, IBAN& value);
    const CString& Failed() const { return m_failed; }
    // The readers' own texts, for a form that shows them and may add its own.
    CString& ErrorText() { return m_error; }

private:
    void Mark(int rc, const char* name);
    std::vector<CParam>& m_params;
    CString m_failed, m_error;
};

// Writes the form's values through the validating writers. First failure:
// the writer's text is shown at once and the rest is skipped. Collected:
// every failing name is listed after "Ошибка при сохранении параметра(ов):"
// (CollectedTexts: the writers' own texts on the lines after it).
class ParamWriter {
public:
    enum class Variant { FirstFailure, Collected, CollectedTexts };
    ParamWriter(std::vector<CParam>& params, Variant variant, CWnd* form)
        : m_params(params), m_variant(variant), m_form(form) {}
    void Text(const char* name, const CString& value);   // SetParamValue
    void String(const char* name, const CString& value); // SetParamString
    void Int(const char* name, int value);
    void Amount(const char* name, const Money& value);
    void DateOf(const char* name, const Date& value);
    void Iban(const char* name, const IBAN& value);
    void Double(const char* name, double value); // CheckParamDouble
    // The plug-in's own refusal before or between the writes.
    void Refuse(const CString& text);
    // true when everything was written; otherwise the warning was shown.
    bool Finish();

private:
    void Mark(int rc, const char* name);
    std::vector<CParam>& m_params;
    Variant m_variant;
    CWnd* m_form;
    bool m_stopped = false;
    CString m_failed, m_error;
};

// The settlement account the bank's settings name (code 2 of type 810 for
// task 3810) when the code is open; the empty account otherwise.
IBAN SettlementAccountSetting();

// The percent text of a share: six decimals, trailing zeros gone, at least
// two decimals kept (5 -> "5.00", 7.5 -> "7.50", 12.125 -> "12.125").
CString PercentText(double value);

// The controls of the common group and the addressee; most forms keep
// these, a few have ids of their own.
struct CommonIds {
    int date = 1014, account = 1015, client = 1016, position = 1017, name = 1018, select = 1019, save = 1020;
    const char* positionParam = "BankAppFace1";
    const char* nameParam = "BankFace1";
};

class CAppDialog : public CDialog {
public:
    CAppDialog(const PluginInfo& plugin, UINT templateId, int mode, std::vector<CParam>* params,
               Account* account, long* id, long* status, CWnd* parent);

    int Mode() const { return m_mode; }

protected:
    // The plug-in's part.
    // Modes 1 and 2: the form's parameters after "003".
    virtual void ReadParams(ParamReader& reader) = 0;
    // The form's parameters after "003" (and the addressee when the form has
    // it); a false answer stops the OK.
    virtual void WriteParams(ParamWriter& writer) = 0;
    // Whether the document date is written before WriteParams (else after it),
    // and what follows the date.
    virtual bool WritesDateFirst() const { return true; }
    virtual void WriteAfterDate(ParamWriter& /*writer*/) {}
    // Shows what could not be read; a plug-in may tell its own way instead
    // (false: the list is not shown).
    virtual bool ReportReadFailures() { return true; }
    // The header before the names of the parameters that could not be read.
    virtual const char* ReadFailureHeader() const { return "Ошибка при инициализации параметра(ов):"; }
    virtual ParamWriter::Variant WriteVariant() const { return ParamWriter::Variant::FirstFailure; }
    // The plug-in's CheckQueryInternal as the dialog's OK calls it.
    virtual long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) = 0;
    // The plug-in's own set-up after the first data exchange.
    virtual void AfterInit() {}
    // The caption's suffix of the mode.
    virtual CString CaptionSuffix(int mode) const;
    // The status an edited query is stored with.
    virtual long EditStatus(long status) const { return status == 20 ? 16 : status; }
    // The text fields limited by their parameters' formats, beyond the addressee's.
    virtual std::vector<std::pair<const char*, int>> TextFields() const { return {}; }
    // The real-number field of a parameter, when the form has one.
    virtual FloatEdit* RealField(const char* /*name*/) { return nullptr; }
    virtual bool HasRealField() const { return false; }
    // The ids of the common controls.
    virtual CommonIds Ids() const { return CommonIds(); }
    // Whether control 1016 shows the client's name from the passport (a form
    // may use it for a field of its own).
    virtual bool ShowsClientName() const { return true; }
    // The parameter of the document date (control 1014).
    virtual const char* DateParam() const { return "003"; }
    // What the form shows in every mode before the list is read: the
    // query's account in the account field.
    virtual void InitShownValues();
    // Whether the dialog focuses itself in AfterInit.
    virtual bool SetsFocus() const { return false; }

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    afx_msg void OnBankFaceSelect();
    afx_msg void OnBankFaceSave();

    void SetParamFormats();
    void InitInputParam();
    bool SaveInputParam();
    bool Has(int id) { return GetDlgItem(id) != nullptr; }

    const PluginInfo& m_plugin;
    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long* m_id;
    long* m_status;

    CString m_client;
    Date m_date;
    IBAN m_iban;
    CString m_position, m_name;

    DateEdit m_dateEdit;
    IbanEdit m_accountEdit;
    StrEdit m_clientEdit, m_positionEdit, m_nameEdit;
    CButton m_selectFace, m_saveFace;

    DECLARE_MESSAGE_MAP()
};

// What an entry point creates: the plug-in's dialog on the heap.
using DialogFactory = CAppDialog* (*)(int mode, std::vector<CParam>* params, Account* account, long* id,
                                      long* status, CWnd* parent);
// The plug-in's CheckQueryInternal: query, parent, control, page, entry flag.
using CheckRoutine = long (*)(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int entry);

// The dialog run modally under the plug-in's resources and deleted: its
// result, -1 when the window could not be made.
int RunDialog(const PluginInfo& plugin, DialogFactory make, int mode, std::vector<CParam>* params,
              Account* account, long* id, long* status, CWnd* parent);
// CheckQuery: the control output preset to 0, the page to -1.
long CheckEntry(CheckRoutine check, CLIENT_SQUERY::sQuery* query, CWnd* parent, bool entryFlag);

} // namespace orn::appframe

// The exports of an application plug-in: AddEditQuery and CheckQuery always,
// NewEditQuery and the four Pref/Post where the plug-in answers them.
#define ORN_APPFRAME_BASIC_ENTRIES(plugin, make, check, entryFlag)                                           \
    ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,     \
                                       long status, CWnd* parent) {                                          \
        return orn::appframe::RunDialog(plugin, make, mode, params, account, &id, &status, parent);          \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {                          \
        return orn::appframe::CheckEntry(check, query, parent, entryFlag);                                   \
    }
#define ORN_APPFRAME_NEWEDIT_ENTRY(plugin, make)                                                             \
    ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,    \
                                       long* status, CWnd* parent) {                                         \
        return orn::appframe::RunDialog(plugin, make, mode, params, account, id, status, parent);            \
    }
#define ORN_APPFRAME_PREFPOST_ENTRIES() ORN_PLUGIN_ALLOW_DELETE_AND_STATE()
