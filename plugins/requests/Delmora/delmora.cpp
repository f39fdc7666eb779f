// Delmora: the application to suspend the execution of a payment order so
// that money can be paid out from a date up to an amount, for urgent needs
// or for wages within the set minimum (query type 124).
#include <cstdlib>
#include <cstring>

#include "appdialog.h"
#include "appres.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;

HINSTANCE Resources();
const PluginInfo kPlugin = {124, "CDelmoraDlg", Resources};

const char* const kPurposes[2] = {"для платежей в счет неотложных нужд",
                                  "на выплату заработной платы в пределах установленного минимума"};

// A date as the parameter writers store it (dd.mm.yyyy), whatever the
// current layout; the zero date when it does not read.
Date FixedDate(const CString& text) {
    try {
        return Date(text.GetString(), DATE_DDMMYYYY);
    } catch (const DateError&) {
        return Date(0L);
    }
}

class CDelmoraDlg : public CAppDialog {
public:
    CDelmoraDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent)
        : CAppDialog(kPlugin, 129, mode, params, account, id, status, parent) {}
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    CommonIds Ids() const override {
        CommonIds ids;
        ids.date = 1000, ids.account = 1001, ids.client = 1002, ids.position = 1010, ids.name = 1011;
        ids.select = 1009, ids.save = 1012;
        ids.positionParam = "BApp", ids.nameParam = "BFace";
        return ids;
    }
    CString CaptionSuffix(int mode) const override {
        return mode == 0 ? " - Добавление" : mode == 1 ? " - Редактирование" : mode == 2 ? " - Копия" : "";
    }
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 1003, m_numberEdit);
        DDX_Control(pDX, 1004, m_orderDateEdit);
        DDX_Control(pDX, 1013, m_orderAmountEdit);
        DDX_Control(pDX, 1007, m_fromEdit);
        DDX_Control(pDX, 1008, m_amountEdit);
        DDX_Text(pDX, 1003, m_number);
        DDX_Date(pDX, 1004, m_orderDate);
        DDX_Money(pDX, 1013, m_orderAmount);
        DDX_Radio(pDX, 1005, m_purpose);
        DDX_Date(pDX, 1007, m_from);
        DDX_Money(pDX, 1008, m_amount);
    }
    void InitShownValues() override { m_iban = SettlementAccountSetting(); }
    const char* ReadFailureHeader() const override { return "Ошибка при инициализации параметра(ов): "; }
    void ReadParams(ParamReader& r) override {
        r.Text("BApp", m_position);
        r.Text("BFace", m_name);
        r.Text("PNum", m_number);
        r.DateOf("PDate", m_orderDate);
        r.Amount("PAmnt", m_orderAmount);
        int type = m_purpose;
        r.Int("Type", type);
        m_purpose = type == 1 ? 0 : type == 2 ? 1 : type;
        r.DateOf("DFrom", m_from);
        r.Amount("Amount", m_amount);
    }
    void WriteParams(ParamWriter& w) override {
        w.Iban("CurrentAcc", m_iban);
        w.String("BApp", m_position);
        w.String("BFace", m_name);
        w.String("PNum", m_number);
        w.DateOf("PDate", m_orderDate);
        w.Amount("PAmnt", m_orderAmount);
        w.Int("Type", m_purpose + 1);
        w.String("TypeP", m_purpose == 0 || m_purpose == 1 ? kPurposes[m_purpose] : "");
        w.DateOf("DFrom", m_from);
        w.Amount("Amount", m_amount);
    }
    std::vector<std::pair<const char*, int>> TextFields() const override {
        return {{"PNum", 1003}, {"PAmnt", 1013}, {"Amount", 1008}};
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }

private:
    CString m_number;
    Date m_orderDate{0L}, m_from{0L};
    Money m_orderAmount, m_amount;
    int m_purpose = 0;
    StrEdit m_numberEdit;
    DateEdit m_orderDateEdit, m_fromEdit;
    MoneyEdit m_orderAmountEdit, m_amountEdit;
};

long CDelmoraDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                     int) {
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        Date date003, orderDate, from;
        CString position, name;
        long number = 0, purpose = -1;
        double orderAmount = 0, amount = 0;
        sInputParam* purposeText = nullptr;
        run.Read({AsDate("003", date003, FixedDate), AsDate("PDate", orderDate, FixedDate),
                  AsDate("DFrom", from, FixedDate), AsText("BApp", position), AsText("BFace", name),
                  AsWhole("PNum", number), AsWhole("Type", purpose), AsAmount("PAmnt", orderAmount),
                  AsAmount("Amount", amount), Kept("TypeP", purposeText)});
        if (IsZeroDate(date003)) return run.Refuse("003", 1000);
        if (position.IsEmpty()) return run.Refuse("BApp", 1010);
        if (name.IsEmpty()) return run.Refuse("BFace", 1011);
        if (number < 1) return run.Refuse("PNum", 1003);
        if (IsZeroDate(orderDate)) return run.Refuse("PDate", 1004);
        // An amount below zero is no amount of a payment order.
        if (CompareWithZero(orderAmount) <= 0) return run.Refuse("PAmnt", 1013);
        if (purpose < 1) return run.Refuse("Type", 1005);
        if (purposeText && (purpose == 1 || purpose == 2)) purposeText->Value = kPurposes[purpose - 1];
        if (IsZeroDate(from)) return run.Refuse("DFrom", 1007);
        if (from < date003 || from < orderDate) {
            CString text;
            text.Format("Дата в параметре \"%s\" (%s) не должна быть меньше даты заявки или даты платежного "
                        "поручения",
                        ParamCaption("DFrom").GetString(), "DFrom");
            return run.RefuseText(text, 1007);
        }
        if (CompareWithZero(amount) <= 0) return run.Refuse("Amount", 1008);
        return kPassed;
    });
}

using namespace orn::appframe::layout;

const orn::res::Table g_resources = [] {
    orn::res::DialogTemplate t{
        129, "", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0, 0, kWidth, 262};
    DialogItem first = Radio(1005, "для платежей в счет неотложных нужд", 20, 186, 280, true);
    first.style &= ~static_cast<DWORD>(WS_TABSTOP);
    t.items = {
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, kWidth / 2 - 60, 242, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, kWidth / 2 + 10, 242, 50, 14},
        Group("Общие", 7, 4, kWidth - 14, 52),
        Label("Дата", 14, 18, 100),
        Edit(1000, 120, 16, 60),
        Label("Текущий (расчетный) счет", 14, 32, 100),
        Edit(1001, 120, 30, 190, WS_DISABLED),
        Label("Клиент", 14, 46, 100),
        Edit(1002, 120, 44, 190, WS_DISABLED),
        Group("Руководителю банка", 7, 60, kWidth - 14, 40),
        Label("Должность:", 14, 74, 50),
        {1009, "Button", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, 292, 72, 14, 12},
        Edit(1010, 70, 72, 218),
        Label("Ф.И.О.", 14, 88, 50),
        Edit(1011, 70, 86, 218),
        {1012, "Button", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, 292, 86, 14, 12},
        Group("Платежное поручение", 7, 104, kWidth - 14, 52),
        Label("Номер", 14, 118, 100),
        Edit(1003, 120, 116, 80),
        Label("Дата", 14, 132, 100),
        Edit(1004, 120, 130, 60),
        Label("Сумма", 14, 146, 100),
        Edit(1013, 120, 144, 90, ES_RIGHT),
        Group("Приостановление исполнения платежного поручения", 7, 160, kWidth - 14, 78),
        Label("Для осуществления выдачи (перечисления) ден. средств:", 14, 174, 290),
        first,
        Radio(1006, "на выплату заработной платы в пределах установленного минимума", 20, 198, 280, false),
        Label("Дата с", 14, 212, 40),
        Edit(1007, 60, 210, 60),
        Label("Сумма", 140, 212, 30),
        Edit(1008, 175, 210, 90, ES_RIGHT),
    };
    orn::res::Table table;
    table.dialogs = {t};
    return table;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CDelmoraDlg>, CheckRoutineOf<CDelmoraDlg>, false)
ORN_APPFRAME_NEWEDIT_ENTRY(kPlugin, MakeDialogOf<CDelmoraDlg>)
ORN_APPFRAME_PREFPOST_ENTRIES()
