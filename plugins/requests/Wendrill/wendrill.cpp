// Wendrill: the application to stop a reservation of funds on the current
// account (query type 78): which reservation, from which date, the declared
// amount and, for an additional reservation, its month.
#include <cstdlib>
#include <cstring>

#include "appdialog.h"
#include "appres.h"
#include "controls/plovent/dictcombo.h"
#include "core/ostrevan/choiceanalytic.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;

// Collects the application in a dialog and checks it as a query before it goes further. On
// opening, ReadParams fills the members and the DDX calls in DoDataExchange show them. OnCommand
// keeps the month list in step with the chosen kind, and WriteParams puts the members back into
// parameters. The dialog's own check and the module's check routine lead to CheckQueryInternal,
// which refuses bad values and then fills the texts for printing. Kind 0 is the additional
// reservation and kind 1 is the one for wages.
HINSTANCE Resources();
const PluginInfo kPlugin = {78, "CWendrillDlg", Resources};

class CWendrillDlg : public CAppDialog {
public:
    CWendrillDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                 CWnd* parent)
        : CAppDialog(kPlugin, 132, mode, params, account, id, status, parent), m_months(920) {}
    // It is static and works from the query alone, so it can run with no dialog open.
    // CheckFromDialog passes the dialog itself as the parent window.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    // The controls are attached before the values are exchanged, so the typed edits and the month
    // list are already in place when DDX_Date, DDX_XCode and DDX_Money reach the same IDs.
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 1029, m_dateFromEdit);
        DDX_Control(pDX, 1033, m_months);
        DDX_Control(pDX, 1025, m_amountEdit);
        DDX_Control(pDX, 1031, m_targetEdit);
        // DDX_Radio takes the first button of the group and gives a zero-based index: 1027 is kind
        // 0, 1028 is kind 1. Reordering the buttons would change the meaning of stored values.
        DDX_Radio(pDX, 1027, m_kind);
        DDX_Date(pDX, 1029, m_dateFrom);
        DDX_XCode(pDX, 1033, m_month);
        DDX_Money(pDX, 1025, m_amount);
        DDX_Text(pDX, 1031, m_target);
    }
    void ReadParams(ParamReader& r) override {
        r.Text("BankAppFace1", m_position);
        r.Text("BankFace1", m_name);
        r.Int("TypeAccum", m_kind);
        r.DateOf("DateFr", m_dateFrom);
        r.Amount("Amount", m_amount);
        r.Text("Target", m_target);
        r.Long("PeriodMonth", m_month, "Month"); // the month's label has always been "Month"
    }
    void WriteParams(ParamWriter& w) override {
        w.Text("BankAppFace1", m_position);
        w.Text("BankFace1", m_name);
        w.Int("TypeAccum", m_kind);
        w.DateOf("DateFr", m_dateFrom);
        w.Amount("Amount", m_amount);
        w.Int("PeriodMonth", static_cast<int>(m_month));
    }
    std::vector<std::pair<const char*, int>> TextFields() const override { return {{"Target", 1031}}; }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }
    // UpdateData(TRUE) comes first because MonthRule ends by writing all members back to the
    // controls. Passing false keeps the month that was read from the parameters.
    void AfterInit() override {
        UpdateData(TRUE);
        MonthRule(false);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const int id = LOWORD(wParam);
        if (HIWORD(wParam) == BN_CLICKED && (id == 1027 || id == 1028)) {
            // The members are refreshed before the rule runs: m_kind must hold the button just
            // clicked, and text typed in other fields would otherwise be overwritten by the old
            // members.
            UpdateData(TRUE);
            // Only a click on 1028 clears the month. After 1027, 1028 and 1027 again, the list is
            // enabled but the earlier month is gone and must be chosen anew.
            MonthRule(id == 1028);
            return TRUE;
        }
        return CAppDialog::OnCommand(wParam, lParam);
    }

private:
    // The month belongs to an additional reservation only.
    void MonthRule(bool clear) {
        // Needs an existing window and a current m_kind, so callers run UpdateData(TRUE) first.
        m_months.EnableWindow(m_kind == 0);
        if (clear) m_month = -1;
        UpdateData(FALSE);
    }

    int m_kind = 0;
    long m_month = -1;
    Date m_dateFrom{0L};
    Money m_amount;
    CString m_target;
    DateEdit m_dateFromEdit;
    AnalyticComboBox m_months;
    MoneyEdit m_amountEdit;
    StrEdit m_targetEdit;
};

long CWendrillDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                      int) {
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        // The same flag serves the reading of the amount and its wording below, so both follow one
        // form of the currency.
        const bool denominated = IsDenomination(MainConnection) == 1;
        Date date003, dateFrom;
        CString position, name;
        long kind = -1, month = -1;
        double amount = 0;
        // Each of these pointers is tested before use, so a query without one of the parameters
        // only goes without that text.
        sInputParam *target = nullptr, *print = nullptr, *head = nullptr, *amountPrint = nullptr,
                    *monthPrint = nullptr, *version = nullptr;
        if (const long rc = run.Read(
                {AsDate("003", date003), AsDate("DateFr", dateFrom), AsText("BankAppFace1", position),
                 AsText("BankFace1", name), AsWhole("TypeAccum", kind, "0"), AsWhole("PeriodMonth", month),
                 run.AsWholeAmount("Amount", amount, denominated, 1025), Kept("Target", target),
                 Kept("TypeAccumPr", print), Kept("TypeAccumHeadPr", head), Kept("AmountPr", amountPrint),
                 Kept("PeriodMonthPr", monthPrint), Kept("Version", version)}))
            return rc;
        // The checks stop at the first refusal, which names the parameter and the control it
        // belongs to. The order here is therefore the order in which a user meets the messages.
        if (IsZeroDate(date003)) return run.Refuse("003", 1014);
        if (position.IsEmpty()) return run.Refuse("BankAppFace1", 1017);
        if (name.IsEmpty()) return run.Refuse("BankFace1", 1018);
        if (IsZeroDate(dateFrom)) return run.Refuse("DateFr", 1029);
        // Kind 0 with month 3 passes; kind 0 with -1, the dialog's value for no choice, is
        // refused. Kind 1 skips the test.
        if (kind == 0 && month <= 0) return run.Refuse("PeriodMonth", 1033);
        if (CompareWithZero(amount) <= 0) return run.Refuse("Amount", 1025);
        // The two %s are word endings, so one pattern serves two grammatical cases: "го" and "я"
        // give the genitive for the heading, "е" and "е" the nominative for the body.
        const char* additional = "дополнительно%s бронировани%s денежных средств";
        const char* wages =
            "бронировани%s денежных средств на выплату заработной платы в пределах установленного "
            "минимума";
        CString text;
        if (head) {
            if (kind == 0)
                text.Format(additional, "го", "я");
            else if (kind == 1)
                text.Format(wages, "я");
            // A kind other than 0 or 1 leaves an empty string here, whatever the shared text
            // variable holds.
            head->Value = kind == 0 || kind == 1 ? text : CString();
        }
        if (print) {
            if (kind == 0)
                text.Format(additional, "е", "е");
            else if (kind == 1)
                text.Format(wages, "е");
            print->Value = kind == 0 || kind == 1 ? text : CString();
        }
        if (amountPrint) amountPrint->Value = AmountInFiguresAndWords(amount, denominated);
        if (monthPrint && kind == 1) monthPrint->Value.Empty();
        // The month's name is looked up in analytic type 920, the type the dialog's list is built
        // with. An entry that is not found or not open leaves the name empty, and then the whole
        // phrase is empty too, without a stray "за" or comma.
        if (monthPrint && kind == 0) {
            sChoiceAnalytic code;
            code.AnalyticType = 920;
            code.AnalyticCode = month;
            bool found = false;
            CString monthName;
            if (code.Select(0, MainConnection, &found) == 1 && found && code.IsOpen)
                monthName = CString(code.AnalyticName).Left(250);
            monthName.MakeLower();
            monthPrint->Value = monthName.IsEmpty() ? CString() : "за " + monthName + ",";
        }
        // The purpose is emptied even when the query brought one; its field and label are hidden
        // in the form as well.
        if (target) target->Value.Empty();
        if (version) version->Value = "2";
        return kPassed;
    });
}

using namespace orn::appframe::layout;

// Dialog 132 must keep the number given to the CAppDialog constructor, and the control IDs must
// match DoDataExchange and the Refuse calls.
const orn::res::Table g_resources = [] {
    FormParts parts{132, "Заявление на прекращение бронирования денежных средств"};
    DialogItem target = Edit(1031, 120, 82, 190);
    target.hidden = true;
    DialogItem targetLabel = Label("цель использования:", 14, 84, 100, 8, 1032);
    targetLabel.hidden = true;
    parts.after = {
        Group("Прекращение бронирования средств", 7, 0, kWidth - 14, 100),
        Label("тип средств:", 14, 14, 50),
        Radio(1027, "дополнительное бронирование", 70, 13, 230, true),
        Radio(1028, "на заработную плату в пределах установленного минимума", 70, 25, 230, false),
        Label("дата с:", 14, 42, 50),
        Edit(1029, 70, 40, 60),
        Label("за период:", 140, 42, 40),
        List(1033, 185, 40, 120),
        Label("Заявленная сумма бронирования:", 14, 58, 120),
        Edit(1025, 140, 56, 90, ES_RIGHT),
        targetLabel,
        target,
    };
    parts.afterHeight = 104;
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts)};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CWendrillDlg>, CheckRoutineOf<CWendrillDlg>, false)
ORN_APPFRAME_NEWEDIT_ENTRY(kPlugin, MakeDialogOf<CWendrillDlg>)
ORN_APPFRAME_PREFPOST_ENTRIES()
