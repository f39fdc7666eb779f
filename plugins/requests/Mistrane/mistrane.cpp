// Mistrane: the credit message confirming that no documents unpaid in time
// wait in the card index of one of the client's accounts (query type 102):
// the account, its currency and its bank.
#include <cstdlib>
#include <cstring>

#include "appdialog.h"
#include "appres.h"
#include "checkmsg.h"
#include "controls/plovent/dictcombo.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;

HINSTANCE Resources();
const PluginInfo kPlugin = {102, "CMistraneDlg", Resources};

// A BIC, or an old numeric bank code whose last three digits name the bank.
CString AsBic(const CString& text) {
    // An empty text, or one the bank dictionary already knows, is returned unchanged.
    if (text.IsEmpty() || CBankDict::GetAnalytic(text.GetString())) return text;
    // An old code such as 123456789 is reduced to 789, and the dictionary is asked for the BIC of
    // that number. When it has none, the original text is kept, so the user still sees what was
    // stored.
    const char* bic = CBankDict::GetBICbyCode(std::atol(text) % 1000);
    return bic ? CString(bic) : text;
}

// The form for one account, its currency and its bank. ReadParams and WriteParams move the three
// values between the parameters and the members, DoDataExchange moves them between the members and
// the controls, and the check works on a query record without reading the members.
class CMistraneDlg : public CAppDialog {
public:
    CMistraneDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                 CWnd* parent)
        : CAppDialog(kPlugin, 132, mode, params, account, id, status, parent) {}
    // Static, so that a stored query can be checked without creating a dialog. CheckFromDialog
    // runs the same code with the dialog as the parent.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    const char* DateParam() const override { return "Date"; }
    // The controls are attached before their values are exchanged, since the list boxes and the
    // IBAN field must exist as objects by then.
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 1030, m_accountEdit2);
        DDX_Control(pDX, 1031, m_currency);
        DDX_Control(pDX, 1032, m_bank);
        DDX_Iban(pDX, 1030, m_acc);
        DDX_BankBic(pDX, 1032, m_bic);
        DDX_CurrCode(pDX, 1031, m_curr);
    }
    void ReadParams(ParamReader& r) override {
        r.Iban("Acc", m_acc);
        r.Long("Val", m_curr);
        r.Text("MFO", m_bic);
        // Older records may hold a numeric bank code, while the bank list is exchanged by BIC, so
        // the text is converted as soon as it is read.
        m_bic = AsBic(m_bic);
        // In mode 2 the old currency code 974 is replaced by the national currency once the
        // denomination is in force. In the other modes the form keeps the stored code, and the
        // check below turns it into 933.
        if (m_mode == 2 && m_curr == 974 && IsDenomination(MainConnection) == 1)
            m_curr = GetGlobalData()->NatCurrency;
    }
    void WriteParams(ParamWriter& w) override {
        w.Iban("Acc", m_acc);
        w.Int("Val", static_cast<int>(m_curr));
        w.Text("MFO", m_bic);
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }

private:
    IBAN m_acc;
    // -1 means that no currency is chosen. The check refuses it like any other code not above
    // zero.
    long m_curr = -1;
    CString m_bic;
    IbanEdit m_accountEdit2;
    CurrComboBox m_currency;
    BankComboBox m_bank;
};

// Works in three steps: collect the values, refuse the first bad one, then write the bank codes.
// The bank codes are written last, so a refused query keeps its MFO and MFO1 as they were.
long CMistraneDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                      int) {
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        Date date(0L);
        IBAN account;
        long currency = 0;
        CString bic;
        // These point into the query's own parameter list. They stay valid because nothing is
        // added to or removed from the list during the check.
        sInputParam *mfo1 = nullptr, *mfo = nullptr;
        for (sInputParam& p : run.Query().InputParams) {
            const char* n = p.Name;
            if (!std::strcmp(n, "Date")) {
                if (!p.Value.IsEmpty()) date = ReadDate(p.Value);
            } else if (!std::strcmp(n, "MFO1")) {
                mfo1 = &p;
            } else if (!std::strcmp(n, "Acc")) {
                if (!p.Value.IsEmpty()) account = IBAN(p.Value.GetString());
            } else if (!std::strcmp(n, "Val")) {
                // An empty currency leaves the code at 0, which is refused below.
                if (p.Value.IsEmpty()) continue;
                currency = std::atol(p.Value);
                if (currency == 974 && IsDenomination(MainConnection) == 1) {
                    currency = 933;
                    // The record is changed too, not just the local copy, so the query goes on
                    // with the new currency code.
                    p.Value = "933";
                }
            } else if (!std::strcmp(n, "MFO")) {
                bic = p.Value;
                mfo = &p;
            }
        }
        // The order of these tests decides which field is reported and focused when several are
        // missing.
        if (IsZeroDate(date)) return run.Refuse("Date", 1014);
        if (account.IsEmpty()) return run.Refuse("Acc", 1030);
        if (currency <= 0) return run.Refuse("Val", 1031);
        if (bic.IsEmpty()) return run.Refuse("MFO", 1032);
        // The bank code derived from the BIC is set on the account before IsValid runs. A correct
        // account of another bank is then refused with a text naming both parameters, and the
        // focus goes to the account.
        account.SetNativeBank(CBankDict::GetCodebyBIC(bic));
        if (!account.IsValid(1, bic))
            return run.RefuseText(orn::checkmsg::AccountWrong(ParamCaption("Acc"), "Acc", ParamCaption("MFO"),
                                                              "MFO", "отсутствует"),
                                  1030);
        // MFO1 is the client's bank from the global settings, not the bank chosen in the form. An
        // open bank gives its BIC. Otherwise the number is written with nine digits, for example
        // 749 as 000000749.
        if (mfo1) {
            const long client = GetGlobalData()->MFO;
            const sBankAnalytic* bank = CBankDict::GetAnalytic(client % 1000);
            CString code;
            if (bank && bank->IsOpen)
                code = CBankDict::GetRealBICByDate(client % 1000).c_str();
            else
                code.Format("%09ld", client);
            mfo1->Value = code;
        }
        if (mfo) {
            long code = CBankDict::GetCodebyBIC(bic);
            // When the BIC has no code in the dictionary, the last three digits of the text are
            // tried as a bank number. If that fails as well, MFO keeps the value it came with.
            if (code < 1)
                if (const sBankAnalytic* bank = CBankDict::GetAnalytic(std::atol(bic) % 1000))
                    code = bank->AnalyticCode;
            if (code >= 1) mfo->Value = CBankDict::GetRealBICByDate(code).c_str();
        }
        return kPassed;
    });
}

using namespace orn::appframe::layout;

// Built once, when the module's static data is initialised. The control numbers 1030, 1031 and
// 1032 must agree with those in DoDataExchange and in the refusals of the check.
const orn::res::Table g_resources = [] {
    FormParts parts{132, "Сообщение по кредитам. Подтверждение: Кредиты - картотека"};
    parts.account = false;
    parts.addressee = false;
    parts.after = {
        Group("Подтверждаем отсутствие неоплаченных в срок документов к текущему счету нашего предприятия", 7,
              0, kWidth - 14, 58),
        Label("№ счета:", 14, 14, 60),
        Edit(1030, 80, 12, 200, ES_UPPERCASE),
        Label("валюта счета:", 14, 28, 60),
        List(1031, 80, 26, 200),
        Label("код банка:", 14, 42, 60),
        List(1032, 80, 40, 200),
    };
    // The group box is 58 units high, so 62 leaves 4 units below it.
    parts.afterHeight = 62;
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts)};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CMistraneDlg>, CheckRoutineOf<CMistraneDlg>, false)
ORN_APPFRAME_NEWEDIT_ENTRY(kPlugin, MakeDialogOf<CMistraneDlg>)
ORN_APPFRAME_PREFPOST_ENTRIES()
