// The frame of a currency-deal application form: the call arguments, the OK
// path (save, build the record, check, store with the plug-in's status rule),
// Enter and Ctrl+Enter, the recent additional-information texts, the regular
// clients' buttons over the firm dictionaries' forms and the payment-sequence
// choice. Each plug-in's form derives from it and keeps its own class name.
#pragma once
#include <initializer_list>
#include <vector>

#include "classloader.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "cparam.h"
#include "platform/win/afx.h"
#include "squery.h"

class CIFirmForms2;
class FloatEdit;
class MoneyEdit;

namespace currency {

// The fields a regular-client choice gives, by their names ("Acc", "MFO",
// "FIO", "Tel"...).
struct FirmFields {
    CString Acc, MFO, TypeAcc, Filial, FIO, Tel;
};

// The width and decimals of a "C(n)" or "N(n,d)" format (not "N13"); false
// for any other format.
bool ParamFormatWidth(const CString& format, int& width, int& decimals);

// Reads the parameters of a stored application into the form's values; the
// names that cannot be read are collected for one warning.
class DealParamReader {
public:
    explicit DealParamReader(std::vector<CParam>& params) : m_params(params) {}
    void Text(const char* name, CString& value);
    void Long(const char* name, long& value); // the text as a whole number
    void Iban(const char* name, IBAN& value);
    void Amount(const char* name, Money& value);
    void Double(const char* name, double& value);
    void DateOf(const char* name, Date& value);
    void Failed(const char* name) { m_failed += CString(name) + " "; }
    const CString& FailedNames() const { return m_failed; }
    CString& Error() { return m_error; }
    // "Ошибка при инициализации параметра(ов):" with the names in a warning
    // box; false when every parameter was read.
    bool Report(CWnd* form) const;

private:
    void Mark(int rc, const char* name) {
        if (rc != 0) Failed(name);
    }
    std::vector<CParam>& m_params;
    CString m_failed, m_error;
};

// Writes the form's values into the parameter list through the validating
// writers; the first refusal's text is kept for the warning.
class DealParamWriter {
public:
    explicit DealParamWriter(std::vector<CParam>& params) : m_params(params) {}
    bool Text(const char* name, const CString& value);
    bool Long(const char* name, long value);
    bool Iban(const char* name, const IBAN& value);
    bool Amount(const char* name, const Money& value);
    bool DateOf(const char* name, const Date& value);
    // The refusal in a box captioned "Предупреждение".
    void Report(CWnd* form) const;
    // The entries without a name leave the list (after every write).
    void DropUnnamed();

private:
    std::vector<CParam>& m_params;
    CString m_error;
};

// A code of the analytic type chosen through the analytic codes dictionary,
// starting at code: 1 chosen (code set), 0 nothing chosen, -1 when the
// chooser cannot be created (its reason shown in a box captioned "Сообщение").
int ChooseAnalyticCode(CWnd* parent, long type, long& code);

class CDealDialog : public CDialog {
public:
    CDealDialog(UINT templateId, int mode, std::vector<CParam>* params, Account* account, long id, long status,
                CWnd* parent);
    ~CDealDialog() override;

    // The plug-in's part.
    virtual long QueryType() const = 0;
    virtual int SaveToParams() = 0;
    virtual int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page) = 0;
    // The status an edited application is stored with (the caller's by default).
    virtual long EditStatus(long status) const { return status; }
    // Whether Enter moves the focus on and Ctrl+Enter submits.
    virtual bool UsesEnterKeys() const { return true; }
    // A control that handles Enter itself (a grid), with the windows inside it.
    virtual bool KeepsEnter(HWND focus) const { return false; }
    // The section of the recent texts (none when empty).
    virtual const char* CacheSection() const { return "QueryBVFB"; }
    // The text added to the recent texts on a successful OK.
    virtual CString CacheText() { return CString(); }

    int Mode() const { return m_mode; }

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;

    // The recent texts into the list and the combo box.
    void LoadDopInfoCache(int comboId);
    // A regular client chosen (kind 1 accounts, kind 2 employees); true when chosen.
    bool SelectFirm(long kind, FirmFields& out);
    // The record form of the kind prefilled with the pairs.
    void AddFirm(long kind, const std::vector<std::pair<CString, CString>>& fields);
    // A regular client's account chosen into the account and its bank's
    // code; true when chosen.
    bool SelectFirmAccount(IBAN& account, long& bank);
    // The account form prefilled with the account (in its plain form), its
    // bank's code and, when given, the account's kind.
    void AddFirmAccount(const IBAN& account, long bank, const CString* kind = nullptr);
    // A regular employee chosen into his name and telephone; true when chosen.
    bool SelectEmployee(CString& name, CString& tel);
    // The employee form prefilled with his name and telephone.
    void AddEmployee(const CString& name, const CString& tel);
    // The regular-client buttons work (Pardoval loaded, edition above 58).
    bool FirmFormsAvailable() const;
    // The payment-sequence code chosen through the analytic codes dictionary;
    // true with the code in text ("%02d").
    bool ChoosePaymentSequence(const Date& applicationDate, CString& text);
    // The form's values read back, then the payment sequence chosen as above
    // into the sequence and its edit.
    void ChoosePaymentSequenceInto(int edit, const Date& applicationDate, CString& sequence);
    // The payment sequence's box (check) read into on, turning the sequence's
    // edit and its chooser button on or off; off, the sequence is emptied,
    // in the edit too.
    void SwitchPaymentSequence(int check, int edit, int button, BOOL& on, CString& sequence);
    // The query's own account as the currency account (IBAN mode: its IBAN,
    // and its currency when one is asked for); replaced only when it differs.
    void TakeQueryAccount(IBAN& account, long* currency);
    // The head's position of a new application: "_AppFace1" of the list, else
    // the name of code 1 of type 810, then kept in the list as "_AppFace1".
    CString DefaultHeadPosition();
    // A new application's signatories: the head's position (as above) and the
    // passport's first and second faces.
    void TakeDefaultFaces(CString& appFace1, CString& face1, CString& face2);
    // The values into the controls, with m_showing set meanwhile so that the
    // change handlers keep quiet.
    void Show();
    // Focus to the control when it exists, is enabled and is visible.
    void FocusControl(int id);
    // The window's title: the type's name and what the mode does
    // (" - добавление", " - редактирование", " - копия").
    void SetModeTitle(const CString& typeName);
    // The rate through its edit: read back unless the exchange's rate is
    // asked for, shown as "Курс биржи" then.
    static void ExchangeRate(CDataExchange* pDX, FloatEdit& edit, double& rate, int stockRate);
    // A control sized by its parameter's format: an edit or a combo box
    // limited to the width, a number edit given the width and decimals.
    struct SizedControl {
        SizedControl(const char* n, CEdit* e) : name(n), edit(e) {}
        SizedControl(const char* n, CComboBox* c) : name(n), combo(c) {}
        SizedControl(const char* n, FloatEdit* f) : name(n), number(f) {}
        const char* name;
        CEdit* edit = nullptr;
        CComboBox* combo = nullptr;
        FloatEdit* number = nullptr;
    };
    // The controls sized by the formats ("C(n)", "N(n,d)") of the parameters
    // of their names: the whole name, or with shortNames the part after the
    // group's point.
    void SizeToParams(std::initializer_list<SizedControl> controls, bool shortNames);
    // The equivalent in the national currency of the amount of the currency
    // at the rate into the money and its edit: false, both kept, when it
    // cannot be worked out.
    static bool ShowEquivalent(long currency, double amount, double rate, Money& equivalent, MoneyEdit& edit);
    // The settlement date of an application of the date and the type (the
    // type's working day from the date, the date itself the first); kept when
    // the date or the type is not set or the calendar does not answer.
    static void SettlementDate(const Date& date, long type, Date& settlement);
    // A number through its edit, read back or shown.
    static void ExchangeNumber(CDataExchange* pDX, FloatEdit& edit, double& value);
    // The trade sessions into their combo: "основная" (0), "дополнительная" (1).
    static void FillSessionCombo(CComboBox& combo);
    // The session through its combo: read back as the chosen item's session
    // (-1 when none is chosen), shown by choosing the item of the session.
    static void ExchangeSession(CDataExchange* pDX, CComboBox& combo, long& session);

    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long m_id;
    long m_status;
    std::vector<CString> DopInfoCache;
    CClassLoader m_firmForms;
    CString m_firmFormsError;
    bool m_showing = false;

private:
    bool m_cacheLoaded = false;
};

// Modes of AddEditQuery.
constexpr int kModeNew = 0;
constexpr int kModeEdit = 1;
constexpr int kModeCopy = 2;

} // namespace currency
