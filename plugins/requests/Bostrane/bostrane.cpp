// Bostrane: the additional reservation order (query type 64): the share in
// per cent, the date it applies from and the sum of bank credits of the
// previous month, or the mark that there were none.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appdialog.h"
#include "appres.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;

// Declared ahead because kPlugin takes its address, while the resource table is only built near
// the end.
HINSTANCE Resources();
const PluginInfo kPlugin = {64, "CBostraneDlg", Resources};

// Stands in for UseFor when the check finds that parameter present but empty; a text already there
// is kept.
constexpr const char* kUseFor = "по мере необходимости";

// ReadParams fills the members from the stored parameters, DoDataExchange moves them to and from
// the controls, and WriteParams turns them back into parameters. The rules on the values lie in
// the static check, apart from the link between the mark and the sum, which NoSumRule also applies
// on screen.
class CBostraneDlg : public CAppDialog {
public:
    CBostraneDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                 CWnd* parent)
        : CAppDialog(kPlugin, 132, mode, params, account, id, status, parent) {}
    // Static, so a query can be checked with no form open. With entry 0 a missing sum without the
    // mark is refused; with any other value the check sets the mark itself.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                   int entry);

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 1033, m_sumEdit);
        DDX_Control(pDX, 1030, m_percEdit);
        DDX_Control(pDX, 1027, m_dateFromEdit);
        DDX_Money(pDX, 1033, m_sum);
        DDX_Check(pDX, 1035, m_noSum);
        DDX_Date(pDX, 1027, m_dateFrom);
        // The percentage goes through the edit control's own value, so the direction is chosen by
        // hand: TRUE means from screen to member. The control has to be attached by DDX_Control
        // above before this runs.
        if (pDX->m_bSaveAndValidate)
            m_perc = m_percEdit.GetValue();
        else
            m_percEdit.SetValue(m_perc);
    }
    void ReadParams(ParamReader& r) override {
        r.Text("BankAppFace1", m_position);
        r.Text("BankFace1", m_name);
        r.Double("Perc", m_perc);
        r.DateOf("DateFr", m_dateFrom);
        r.Amount("CredSum", m_sum);
        long no = 0;
        r.Long("NoCredSum", no);
        // Any positive number counts as ticked and is reduced to 1 for the check box; the check
        // reads the flag by the same rule.
        m_noSum = no > 0 ? 1 : 0;
    }
    void WriteParams(ParamWriter& w) override {
        w.Text("BankAppFace1", m_position);
        w.Text("BankFace1", m_name);
        w.String("UseFor", "");
        w.Text("Perc", PercentText(m_perc));
        w.DateOf("DateFr", m_dateFrom);
        w.Amount("CredSum", m_sum);
        w.Int("NoCredSum", m_noSum);
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }
    // A stored order may come with the mark set, so the rule runs once at the start; otherwise the
    // sum would stay open until the first click.
    void AfterInit() override { NoSumRule(); }
    bool HasRealField() const override { return true; }
    FloatEdit* RealField(const char* name) override {
        // strcmp gives non-zero for a different name, so null is returned for everything but Perc.
        return std::strcmp(name, "Perc") ? nullptr : &m_percEdit;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == 1035 && HIWORD(wParam) == BN_CLICKED) {
            NoSumRule();
            return TRUE;
        }
        return CAppDialog::OnCommand(wParam, lParam);
    }

private:
    // Ticked "Сумма отсутствует" clears the sum and locks its field.
    void NoSumRule() {
        // The screen is read first, because the UpdateData(FALSE) at the end rewrites the fields
        // from the members and would otherwise wipe out what was just typed. Taking the tick away
        // unlocks the sum but does not bring the old amount back.
        UpdateData(TRUE);
        if (m_noSum) m_sum = Money(0.0);
        m_sumEdit.EnableWindow(m_noSum ? FALSE : TRUE);
        UpdateData(FALSE);
    }

    Money m_sum;
    int m_noSum = 0;
    double m_perc = 0;
    Date m_dateFrom{0L};
    MoneyEdit m_sumEdit;
    FloatEdit m_percEdit;
    DateEdit m_dateFromEdit;
};

long CBostraneDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                      int entry) {
    return RunCheck(kPlugin, query, parent, control, page, [entry](CheckRun& run) {
        Date date003, dateFrom;
        CString position, name, credSum;
        double perc = 0;
        long noCredFlag = 0;
        sInputParam *useFor = nullptr, *credSumParam = nullptr, *noCredSum = nullptr, *credSumPr = nullptr;
        // CredSum is read twice: as text to be parsed, and as the parameter itself so that its
        // value can be rewritten. The Kept pointers are tested for null before each use.
        run.Read({AsDate("003", date003), AsDate("DateFr", dateFrom), AsText("BankAppFace1", position),
                  AsText("BankFace1", name), Kept("UseFor", useFor), AsNumber("Perc", perc),
                  AsText("CredSum", credSum), Kept("CredSum", credSumParam), Kept("NoCredSum", noCredSum),
                  AsWhole("NoCredSum", noCredFlag), Kept("CredSumPr", credSumPr), SetTo("Version", "2")});
        bool noCredits = noCredFlag > 0;
        // The first failed test ends the check, so the order here decides which control the user
        // is sent to.
        if (IsZeroDate(date003)) return run.Refuse("003", 1014);
        if (position.IsEmpty()) return run.Refuse("BankAppFace1", 1017);
        if (name.IsEmpty()) return run.Refuse("BankFace1", 1018);
        // A share below zero is no share, as none is.
        if (perc <= 0) return run.Refuse("Perc", 1030);
        if (useFor && useFor->Value.IsEmpty()) useFor->Value = kUseFor;
        if (IsZeroDate(dateFrom)) return run.Refuse("DateFr", 1027);
        double amount = 0;
        // An empty sum is not an error yet: it counts as 0 and is judged together with the mark
        // below. Text that does not parse as money is refused.
        if (!credSum.IsEmpty()) {
            try {
                amount = Money(credSum.GetString()).ToDouble();
            } catch (const MoneyStrError&) {
                return run.Refuse("CredSum", 1033);
            }
        }
        const int sign = CompareWithZero(amount);
        // A credit sum below zero is no sum of credits.
        if (sign < 0) return run.Refuse("CredSum", 1033);
        // The sum and the mark must say the same thing. Zero without the mark is refused in the
        // form, or settled by setting the mark; a positive sum with the mark is refused either
        // way.
        if (sign == 0 && !noCredits) {
            if (!entry)
                return run.RefuseText(
                    CheckRun::TwoParams("Должен быть заполнен параметр \"%s\" (%s) или установлен признак "
                                        "\"%s\" (%s).",
                                        "CredSum", "NoCredSum"),
                    1033);
            if (noCredSum) {
                noCredSum->Value = "1";
                noCredits = true;
            }
            if (credSumPr) credSumPr->Value = "отсутствует";
        } else if (sign > 0 && noCredits) {
            return run.RefuseText(
                CheckRun::TwoParams("Должен быть заполнен только один параметр: \"%s\" (%s) или \"%s\" (%s).",
                                    "CredSum", "NoCredSum"),
                1033);
        }
        // From here the stored pair is made uniform. With the mark set and CredSum empty, the sum
        // becomes 0.00; with a sum of 1500, the mark becomes 0.
        if (noCredits && credSumParam) credSumParam->Value = "0.00";
        if (sign > 0 && noCredSum) noCredSum->Value = "0";
        if (credSumPr) {
            if (noCredits) {
                credSumPr->Value = "отсутствует";
            } else {
                CString text;
                // The wording for print shows two decimals when IsDenomination gives 1 and whole
                // roubles otherwise: 1500 reads "составляет 1500.00 бел. руб" or "составляет 1500
                // бел. руб".
                text.Format(IsDenomination(MainConnection) == 1 ? "составляет %.2f бел. руб"
                                                                : "составляет %.0f бел. руб",
                            amount);
                credSumPr->Value = text;
            }
        }
        return kPassed;
    });
}

using namespace orn::appframe::layout;

// Built once, while the module's static data is initialised. The control numbers used here must
// agree with those in DoDataExchange, OnCommand and the refusals of the check.
const orn::res::Table g_resources = [] {
    FormParts parts{132, "Распоряжение на дополнительное бронирование"};
    parts.before = {
        Group("Сумма банковских кредитов, поступивших на текущий счет за предыдущий месяц", 7, 0, kWidth - 14,
              30),
        Label("Сумма:", 14, 14, 40, 8, 1036),
        Edit(1033, 60, 12, 90, ES_RIGHT),
        Check(1035, "Сумма отсутствует", 170, 13, 120),
    };
    // Positions in each block count from its own top; the group is 30 high, which leaves a gap of
    // 4 beneath it.
    parts.beforeHeight = 34;
    parts.after = {
        Group("Бронирование средств", 7, 0, kWidth - 14, 30),
        Label("в размере:", 14, 14, 40),
        Edit(1030, 60, 12, 50, ES_RIGHT),
        Label("%", 114, 14, 10),
        Label("дата с:", 150, 14, 30),
        Edit(1027, 185, 12, 60),
    };
    parts.afterHeight = 34;
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts)};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

// The entries are given only the class, so its constructor and CheckQueryInternal have to keep the
// signatures that these templates expect.
ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CBostraneDlg>, CheckRoutineOf<CBostraneDlg>, true)
ORN_APPFRAME_NEWEDIT_ENTRY(kPlugin, MakeDialogOf<CBostraneDlg>)
ORN_APPFRAME_PREFPOST_ENTRIES()
