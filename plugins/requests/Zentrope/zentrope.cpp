// Zentrope: the order to reserve an additional sum on the current account
// for one month of one year (query type 75).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appdialog.h"
#include "appres.h"
#include "controls/plovent/dictcombo.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/clock.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;

// Declared ahead of its definition because kPlugin, on the next line, already takes its address.
HINSTANCE Resources();
// The form, its check and the module's entry points all take this one description. Template number
// 132, which the constructor passes, has to be the one g_resources builds below.
const PluginInfo kPlugin = {75, "CZentropeDlg", Resources};

// UTC, not local time: at 01:00 on 1 March in a UTC+3 zone this still gives February. The month
// runs from 1 to 12.
SYSTEMTIME UtcNow() {
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    return now;
}

class CZentropeDlg : public CAppDialog {
public:
    CZentropeDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                 CWnd* parent)
        : CAppDialog(kPlugin, 132, mode, params, account, id, status, parent), m_months(920) {}
    // Static, so a query can be checked without a dialog; an open dialog reaches the same rules
    // through CheckFromDialog. The last argument is not used.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    BOOL OnInitDialog() override {
        // The years around the UTC clock's, before the frame's first exchange chooses one.
        m_years.SubclassDlgItem(1010, this);
        const int year = UtcNow().wYear;
        // Twenty years, ten back and nine ahead: in 2024 the list runs from 2014 to 2033. The
        // combo box must be subclassed before this loop, since AddString needs its window.
        for (int y = year - 10; y <= year + 9; ++y) {
            char text[255];
            std::snprintf(text, sizeof text, "%d", y);
            // The year goes in as item data too, so an entry carries its number and not only its
            // text.
            m_years.SetItemData(m_years.AddString(text), static_cast<DWORD_PTR>(y));
        }
        return CAppDialog::OnInitDialog();
    }
    // The year's combo box has no DDX_Control here because OnInitDialog has already attached it.
    // The other two controls are attached before the value exchanges that use them.
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 1009, m_months);
        DDX_Control(pDX, 1025, m_amountEdit);
        DDX_AnalyticCode(pDX, 1009, m_month);
        DDX_XCode(pDX, 1010, m_year);
        DDX_Money(pDX, 1025, m_amount);
    }
    // Modes 0 and 2 start from the current month and year, while ReadParams takes the stored ones
    // in mode 1 only. An order opened in mode 2 therefore keeps its position, name and amount but
    // gets a fresh month. In other modes both values stay at -1, which the check refuses.
    void InitShownValues() override {
        CAppDialog::InitShownValues();
        if (m_mode == 0 || m_mode == 2) {
            const SYSTEMTIME now = UtcNow();
            m_month = now.wMonth;
            m_year = now.wYear;
        }
    }
    void ReadParams(ParamReader& r) override {
        if (m_mode == 1) {
            r.Long("Month", m_month);
            r.Long("Year", m_year);
        }
        r.Text("BankAppFace1", m_position);
        r.Text("BankFace1", m_name);
        r.Amount("Amount", m_amount);
    }
    void WriteParams(ParamWriter& w) override {
        w.Int("Month", static_cast<int>(m_month));
        w.Int("Year", static_cast<int>(m_year));
        w.Text("BankAppFace1", m_position);
        w.Text("BankFace1", m_name);
        w.Amount("Amount", m_amount);
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }

private:
    // -1 stands for nothing chosen; the check refuses it just as it refuses 0.
    long m_month = -1, m_year = -1;
    Money m_amount;
    AnalyticComboBox m_months;
    XComboBox m_years;
    MoneyEdit m_amountEdit;
};

// One pass collects the parameters in whatever order they come, then the tests run in a fixed
// order, so the refusal reported first does not depend on the list. A parameter that is absent
// leaves its default, and each default is one the tests refuse. The exception to that order is the
// fraction test on the amount, which returns from inside the loop. The pass also changes the
// query: DateFr is emptied and Version becomes 2, even when a later test refuses it.
long CZentropeDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                      int) {
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        const bool denominated = IsDenomination(MainConnection) == 1;
        Date date003;
        CString position, name;
        long month = -1, year = -1;
        double amount = 0;
        // Only remembered in the loop, because AmountPr may come before Amount, while the amount
        // is still 0. The pointer stays good as the list is neither grown nor cut meanwhile.
        sInputParam* amountPrint = nullptr;
        for (sInputParam& p : run.Query().InputParams) {
            const char* n = p.Name;
            if (!std::strcmp(n, "003")) {
                date003 = ReadDate(p.Value);
            } else if (!std::strcmp(n, "BankAppFace1")) {
                position = p.Value;
            } else if (!std::strcmp(n, "BankFace1")) {
                name = p.Value;
            } else if (!std::strcmp(n, "Month")) {
                // Empty or non-numeric text gives 0, which is refused below like a missing month.
                month = std::atol(p.Value);
            } else if (!std::strcmp(n, "Year")) {
                year = std::atol(p.Value);
            } else if (!std::strcmp(n, "Amount")) {
                amount = Money(p.Value.GetString()).ToDouble();
                if (const long rc = run.RefuseFraction("Amount", amount, denominated, 1025)) return rc;
            } else if (!std::strcmp(n, "DateFr")) {
                p.Value.Empty();
            } else if (!std::strcmp(n, "AmountPr")) {
                amountPrint = &p;
            } else if (!std::strcmp(n, "Version")) {
                p.Value = "2";
            }
        }
        if (IsZeroDate(date003)) return run.Refuse("003", 1014);
        if (position.IsEmpty()) return run.Refuse("BankAppFace1", 1017);
        if (name.IsEmpty()) return run.Refuse("BankFace1", 1018);
        if (month == 0 || month == -1) return run.Refuse("Month", 1009);
        if (year == 0 || year == -1) return run.Refuse("Year", 1010);
        // Zero and negative sums are refused, and so is a query without Amount, whose default is
        // 0.
        if (CompareWithZero(amount) <= 0) return run.Refuse("Amount", 1025);
        // Written only once every test has passed; a query without AmountPr goes through
        // unchanged.
        if (amountPrint) amountPrint->Value = AmountInFiguresAndWords(amount, denominated);
        return kPassed;
    });
}

using namespace orn::appframe::layout;

// Built once, when the module's static objects are initialised. The numbers 1009, 1010 and 1025
// must match those in DoDataExchange and in the check's refusals, which send the user to a control
// by number.
const orn::res::Table g_resources = [] {
    FormParts parts{132, "Распоряжение на дополнительное бронирование денежных средств за месяц"};
    parts.after = {
        Group("Бронирование средств", 7, 0, kWidth - 14, 44),
        Label("месяц:", 14, 14, 30),
        List(1009, 50, 12, 110),
        Label("год:", 170, 14, 20),
        List(1010, 195, 12, 60),
        Label("сумма:", 14, 30, 30),
        Edit(1025, 50, 28, 90, ES_RIGHT),
    };
    // The group is 44 units high and starts at 0, so 4 units remain free below it.
    parts.afterHeight = 48;
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts)};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CZentropeDlg>, CheckRoutineOf<CZentropeDlg>, false)
ORN_APPFRAME_NEWEDIT_ENTRY(kPlugin, MakeDialogOf<CZentropeDlg>)
ORN_APPFRAME_PREFPOST_ENTRIES()
