// Umbrest: the application to reserve on the current account the earmarked
// credit funds another bank is to transfer (query type 88): the account
// chosen from the client's accounts, the amount, the bank and account the
// funds come from and the credit contract.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "appdialog.h"
#include "appres.h"
#include "checkmsg.h"
#include "controls/plovent/dictcombo.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugrows.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;

// Declared ahead of its definition because kPlugin stores its address.
HINSTANCE Resources();
const PluginInfo kPlugin = {88, "CUmbrestDlg", Resources};

// Shared by the form, where AfterInit shows it as a warning and the user may choose again, and by
// the check, where it refuses the query.
constexpr const char* kNotListed =
    "Параметр \"CurrentAcc\" (Счет) содержит значение не существующее в списке счетов.";

// The client's accounts in the national currency, by IBAN and currency.
struct AccountList {
    // Owns the items; the indexes handed out by Find and kept in m_chosen stay right because the
    // list is not changed after the constructor.
    std::vector<std::unique_ptr<sAccountItem>> items;
    AccountList() {
        std::vector<sAccountItem*> all;
        LoadAccountsList(all, 0, false);
        // Each pointer gets an owner before the currency test, so an item that is passed over is
        // freed at the end of its turn instead of leaking.
        for (sAccountItem* item : all) {
            std::unique_ptr<sAccountItem> owned(item);
            if (item->IsRub == 1) items.push_back(std::move(owned));
        }
    }
    // Returns an index into items, not a row of the combo box, and -1 when the account is not
    // among them.
    int Find(const IBAN& account) const {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->Iban == account) return static_cast<int>(i);
        return -1;
    }
};

// A setting of the bank (type 810, task 3810) when it is open and not empty.
CString Setting(long code) {
    sChoiceAnalytic setting;
    setting.AnalyticType = 810;
    setting.AnalyticCode = code;
    bool found = false;
    // The select must succeed, find a row and the row must be open; otherwise the caller gets an
    // empty string and treats the setting as not given.
    if (setting.Select(3810, MainConnection, &found) == 1 && found && setting.IsOpen)
        return setting.AnalyticName;
    return CString();
}

// The form keeps the chosen account as an index into m_accounts. OnInitDialog fills the combo box,
// InitShownValues and ReadParams supply starting values, and AfterInit turns the account held in
// m_current into that index. DoDataExchange carries values between members and controls,
// WriteParams turns the members into query parameters, and CheckFromDialog hands the query to the
// static check, which uses no member and so also works without a form.
class CUmbrestDlg : public CAppDialog {
public:
    // 132 is the number of the dialog template built in g_resources; the two must change together.
    CUmbrestDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent)
        : CAppDialog(kPlugin, 132, mode, params, account, id, status, parent) {}
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    BOOL OnInitDialog() override {
        // The list is attached here and not in DoDataExchange, so that it already has its rows
        // when the base class initialisation runs at the end.
        m_accountsList.SubclassDlgItem(1031, this);
        for (size_t i = 0; i < m_accounts.items.size(); ++i) {
            const sAccountItem& item = *m_accounts.items[i];
            char iban[IBAN::PrintSize] = {};
            item.Iban.Get(iban, sizeof iban, 0);
            CString line;
            if (GetGlobalData()->IbanMode == 1) {
                const char* iso = CCurrencyDictionary::GetISO(item.Curr);
                line.Format("%s (%s)", iban, iso ? iso : "");
            } else {
                line.Format("%s%s", iban, " - рубли");
            }
            // The index in items travels with the row as its data, so the choice stays right even
            // if the row's place in the list differs from the item's.
            m_accountsList.SetItemData(m_accountsList.AddString(line), i);
        }
        if (m_accounts.items.empty())
            MessageBox("Не найдены счета!", "Ошибка", MB_OK | MB_ICONERROR);
        else
            m_accountsList.SetCurSel(0);
        return CAppDialog::OnInitDialog();
    }
    // The account list has no DDX call of its own: on saving, the row's data becomes m_chosen, and
    // on showing, the row that carries m_chosen is selected.
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 1032, m_sumEdit);
        DDX_Control(pDX, 1043, m_bank);
        DDX_Control(pDX, 1036, m_accBankEdit);
        DDX_Control(pDX, 1038, m_contractDateEdit);
        DDX_Text(pDX, 1030, m_bankName);
        DDX_Money(pDX, 1032, m_sum);
        DDX_BankCode(pDX, 1043, m_creditBank);
        DDX_Iban(pDX, 1036, m_accBank);
        DDX_Text(pDX, 1037, m_contractNumber);
        DDX_Date(pDX, 1038, m_contractDate);
        DDX_Text(pDX, 1039, m_first);
        DDX_Text(pDX, 1022, m_second);
        if (pDX->m_bSaveAndValidate) {
            const int sel = m_accountsList.GetCurSel();
            // With no row selected there is no item data to read, so m_chosen becomes -1 and
            // WriteParams leaves the account out.
            m_chosen = sel < 0 ? -1 : static_cast<int>(m_accountsList.GetItemData(sel));
        } else {
            for (int i = 0; i < m_accountsList.GetCount(); ++i)
                if (static_cast<int>(m_accountsList.GetItemData(i)) == m_chosen) m_accountsList.SetCurSel(i);
        }
    }
    void InitShownValues() override {
        const Passport* passport = GetPassport();
        m_bankName = passport->BankName;
        m_first = passport->FirstFace;
        m_second = passport->SecondFace;
        // Appends the settings with codes 3 and 4 to the bank's name in this order, each with its
        // own prefix. If setting 3 is "5" and setting 4 is "Минск", the name gains " ЦБУ 5 Минск";
        // an empty setting adds nothing, not even its prefix.
        for (const auto& [code, prefix] : {std::pair<long, const char*>{3, " ЦБУ "}, {4, " "}}) {
            const CString name = Setting(code);
            if (!name.IsEmpty()) m_bankName += prefix + name;
        }
        // In modes 0 and 2 the account held in setting 2 is proposed; AfterInit looks it up in the
        // list.
        if (m_mode == 0 || m_mode == 2) m_current = IBAN(Setting(2).GetString());
        // The first account is the choice until AfterInit finds another; -1 stands for an empty
        // list.
        m_chosen = m_accounts.items.empty() ? -1 : 0;
    }
    void ReadParams(ParamReader& r) override {
        r.Iban("CurrentAcc", m_current);
        r.Text("BankAppFace1", m_position);
        r.Text("BankFace1", m_name);
        r.Amount("Summa", m_sum);
        r.Long("CreditBank", m_creditBank);
        // The bank's number is read into a throwaway value, because WriteParams derives it again
        // from m_creditBank.
        long unused = 0;
        r.Long("CreditBankNumber", unused);
        r.Iban("AccBank", m_accBank);
        r.Text("ContractNumber", m_contractNumber);
        r.DateOf("ContractDate", m_contractDate);
    }
    void AfterInit() override {
        // With no account proposed or read, the choice made in InitShownValues stands.
        if (m_current.IsEmpty()) return;
        m_chosen = m_accounts.Find(m_current);
        if (m_chosen < 0) MessageBox(kNotListed, "Предупреждение", MB_OK | MB_ICONWARNING);
        // The lookup changed only the member; this call moves the selection in the combo box to
        // match it.
        UpdateData(FALSE);
    }
    void WriteParams(ParamWriter& w) override {
        // The account is taken from the chosen item, not from m_current, which holds only the
        // starting value. The test keeps -1 from being used as an index.
        if (m_chosen >= 0) w.Iban("CurrentAcc", m_accounts.items[static_cast<size_t>(m_chosen)]->Iban);
        w.Text("BankAppFace1", m_position);
        w.Text("BankFace1", m_name);
        CString sum;
        // The denomination decides whether the amount has a fraction: 1250.5 is written as
        // "1250.50" when it is in force, while 1250 is written as "1250" when it is not.
        sum.Format(IsDenomination(MainConnection) == 1 ? "%.2f" : "%.0f", m_sum.ToDouble());
        w.String("Summa", sum);
        w.Int("CreditBank", static_cast<int>(m_creditBank));
        w.Text("CreditBankNumber", CBankDict::GetRealBICByDate(m_creditBank).c_str());
        w.Iban("AccBank", m_accBank);
        w.Text("ContractNumber", m_contractNumber);
        w.DateOf("ContractDate", m_contractDate);
    }
    std::vector<std::pair<const char*, int>> TextFields() const override {
        return {{"ContractNumber", 1037}};
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }

private:
    AccountList m_accounts;
    // Index into m_accounts.items, or -1 for no choice.
    int m_chosen = -1;
    IBAN m_current, m_accBank;
    CString m_bankName, m_first, m_second, m_contractNumber;
    Money m_sum;
    long m_creditBank = 0;
    Date m_contractDate{0L};
    XComboBox m_accountsList;
    MoneyEdit m_sumEdit;
    BankComboBox m_bank;
    IbanEdit m_accBankEdit;
    DateEdit m_contractDateEdit;
};

// Reads all parameters first, then refuses at the first one that fails, naming the control to
// return to. The derived bank codes are written into the query only once the required values are
// present, and the two checks that need lookups come last.
long CUmbrestDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                     int) {
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        const bool denominated = IsDenomination(MainConnection) == 1;
        Date date003, contractDate;
        IBAN current, accBank;
        CString position, name, contractNumber;
        double sum = 0;
        long creditBank = 0;
        // These stay null when the query has no such parameter, hence the tests before they are
        // written.
        sInputParam *bankNumber = nullptr, *mfo1 = nullptr;
        // A nonzero result of the reading ends the check at once, before any of the values is
        // looked at.
        if (const long rc = run.Read(
                {AsDate("003", date003), AsDate("ContractDate", contractDate), AsIban("CurrentAcc", current),
                 AsIban("AccBank", accBank), AsText("BankAppFace1", position), AsText("BankFace1", name),
                 AsText("ContractNumber", contractNumber), run.AsWholeAmount("Summa", sum, denominated, 1032),
                 AsWhole("CreditBank", creditBank), Kept("CreditBankNumber", bankNumber), Kept("MFO1", mfo1),
                 SetTo("Version", "2")}))
            return rc;
        if (IsZeroDate(date003)) return run.Refuse("003", 1014);
        if (current.IsEmpty()) return run.Refuse("CurrentAcc", 1031);
        // Zero and negative amounts are both refused, so a missing amount, which leaves sum at 0,
        // is refused here too.
        if (CompareWithZero(sum) <= 0) return run.Refuse("Summa", 1032);
        if (position.IsEmpty()) return run.Refuse("BankAppFace1", 1017);
        if (name.IsEmpty()) return run.Refuse("BankFace1", 1018);
        // 0 is the starting value, left when the parameter is absent; -1 is refused in the same
        // way.
        if (creditBank == 0 || creditBank == -1) return run.Refuse("CreditBank", 1043);
        if (accBank.IsEmpty()) return run.Refuse("AccBank", 1036);
        if (contractNumber.IsEmpty()) return run.Refuse("ContractNumber", 1037);
        if (IsZeroDate(contractDate)) return run.Refuse("ContractDate", 1038);
        // Both codes are derived again here, so whatever the caller put in them is replaced.
        if (mfo1) mfo1->Value = CBankDict::GetRealBICByDate(GetGlobalData()->MFO).c_str();
        if (bankNumber) bankNumber->Value = CBankDict::GetRealBICByDate(creditBank).c_str();
        // The accounts are loaded afresh, since a static check has no form whose list it could
        // use.
        if (AccountList().Find(current) < 0) return run.RefuseText(kNotListed, 1031);
        // The credit bank is set on the account before the validity test, which is made against
        // that same bank's code.
        accBank.SetNativeBank(creditBank);
        const char* bic = CBankDict::GetBICbyCode(creditBank);
        // The code may be null for a bank the dictionary lacks; an empty string is passed in its
        // place.
        if (!accBank.IsValid(1, bic ? bic : ""))
            return run.RefuseText(orn::checkmsg::AccountWrong(ParamCaption("AccBank"), "AccBank",
                                                              ParamCaption("CreditBank"), "CreditBank",
                                                              "отсутствует"),
                                  1036);
        return kPassed;
    });
}

using namespace orn::appframe::layout;

// The control numbers here must match those in DoDataExchange, OnInitDialog and the check's
// refusals, which find the controls by number alone.
const orn::res::Table g_resources = [] {
    FormParts parts{132, "Заявление на бронирование целевых кредитных средств на текущем (расчетном) счете"};
    parts.account = false;
    parts.before = {
        Label("Текущий (расчетный) счет:", 14, 0, 100),
        List(1031, 120, -2, 190),
        Label("Банк:", 14, 14, 100),
        Edit(1030, 120, 12, 190, WS_DISABLED),
        Label("В сумме:", 14, 28, 100),
        Edit(1032, 120, 26, 90, ES_RIGHT),
    };
    parts.beforeHeight = 44;
    // Tops count from the start of this part. The groups cover 0 to 40, 44 to 70 and 74 to 114,
    // with gaps of 4 between them.
    parts.after = {
        Group("Банк и счет, с которого должны поступить кредитные средства", 7, 0, kWidth - 14, 40),
        Label("Банк:", 14, 14, 40),
        List(1043, 60, 12, 250),
        Label("счёт:", 14, 28, 40),
        Edit(1036, 60, 26, 250, ES_UPPERCASE),
        Group("Номер и дата кредитного договора", 7, 44, kWidth - 14, 26),
        Label("№ договора:", 14, 56, 50),
        Edit(1037, 65, 54, 100),
        Label("Дата договора:", 175, 56, 55),
        Edit(1038, 235, 54, 60),
        Group("Подписи", 7, 74, kWidth - 14, 40),
        Label("Руководитель:", 14, 88, 60),
        Edit(1039, 80, 86, 230, WS_DISABLED),
        Label("Глав. бух.:", 14, 102, 60),
        Edit(1022, 80, 100, 230, WS_DISABLED),
    };
    // The last group ends at 74 + 40 = 114, and 4 more units are left under it; a new row needs
    // this height raised as well.
    parts.afterHeight = 118;
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts)};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CUmbrestDlg>, CheckRoutineOf<CUmbrestDlg>, false)
ORN_APPFRAME_NEWEDIT_ENTRY(kPlugin, MakeDialogOf<CUmbrestDlg>)
ORN_APPFRAME_PREFPOST_ENTRIES()
