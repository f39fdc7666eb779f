// Albrice: the application to use the sum accumulated on the current account
// (query type 77), for urgent needs or for wages within the set minimum.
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

// Declared ahead because kPlugin takes its address.
HINSTANCE Resources();
const PluginInfo kPlugin = {77, "CAlbriceDlg", Resources};

class CAlbriceDlg : public CAppDialog {
public:
    CAlbriceDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent)
        : CAppDialog(kPlugin, 132, mode, params, account, id, status, parent) {}
    // Static, so the rules also run on a stored query with no dialog open; CheckFromDialog calls
    // it for the form, so both ways apply the same checks.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        // Attached before DDX_Money, so the box is already a MoneyEdit when the sum is exchanged.
        DDX_Control(pDX, 1025, m_amountEdit);
        // DDX_Radio counts from the button that opens the group: 0 is 1027, 1 is 1028. The stored
        // TypeAccum is this number, so swapping the buttons in the template would change its
        // meaning.
        DDX_Radio(pDX, 1027, m_kind);
        DDX_Money(pDX, 1025, m_amount);
    }
    void ReadParams(ParamReader& r) override {
        r.Text("BankAppFace1", m_position);
        r.Text("BankFace1", m_name);
        r.Int("TypeAccum", m_kind);
        r.Amount("Amount", m_amount, "Ammount"); // the warning has always named the sum so
    }
    void WriteParams(ParamWriter& w) override {
        w.Text("BankAppFace1", m_position);
        w.Text("BankFace1", m_name);
        w.Int("TypeAccum", m_kind);
        w.Amount("Amount", m_amount);
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }

private:
    int m_kind = 0;
    Money m_amount;
    MoneyEdit m_amountEdit;
};

long CAlbriceDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                     int) {
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        // Passed both to the reading of the amount and to its wording below, so the two treat the
        // sum alike.
        const bool denominated = IsDenomination(MainConnection) == 1;
        Date date003;
        CString position, name;
        long kind = -1;
        double amount = 0;
        sInputParam *print = nullptr, *print2 = nullptr, *amountPrint = nullptr, *version = nullptr;
        // A nonzero result ends the check at once; the locals below hold usable values only after
        // a zero.
        if (const long rc = run.Read({AsDate("003", date003), AsText("BankAppFace1", position),
                                      AsText("BankFace1", name), AsWhole("TypeAccum", kind, "0"),
                                      run.AsWholeAmount("Amount", amount, denominated, 1025),
                                      Kept("TypeAccumPr", print), Kept("TypeAccumPr2", print2),
                                      Kept("AmountPr", amountPrint), Kept("Version", version)}))
            return rc;
        // The first fault found ends the check, in the order date, position, name, sum; the number
        // is the control to point at, 1025 being the sum's box.
        if (IsZeroDate(date003)) return run.Refuse("003", 1014);
        if (position.IsEmpty()) return run.Refuse("BankAppFace1", 1017);
        if (name.IsEmpty()) return run.Refuse("BankFace1", 1018);
        if (CompareWithZero(amount) <= 0) return run.Refuse("Amount", 1025);
        // The print parameters may be absent, hence the null tests. They are filled only after the
        // refusals above, and a kind other than 0 and 1 gives an empty text.
        if (print)
            print->Value = kind == 0 ? "для платежей в счет неотложных нужд"
                           : kind == 1 ? "на заработную плату в пределах установленного минимума "
                                       : "";
        if (print2) print2->Value.Empty();
        if (amountPrint) amountPrint->Value = AmountInFiguresAndWords(amount, denominated);
        if (version) version->Value = "2";
        return kPassed;
    });
}

using namespace orn::appframe::layout;

// Built once by the lambda as the module's statics are initialised. Dialog number 132 must equal
// the one CAlbriceDlg hands to its base, and controls 1025, 1027 and 1028 are the ones
// DoDataExchange works with.
const orn::res::Table g_resources = [] {
    FormParts parts{132, "Заявление об использовании накопленной суммы денежных средств"};
    parts.after = {
        Group("Использование накопления средств", 7, 0, kWidth - 14, 58),
        Label("тип средств:", 14, 14, 50),
        Radio(1027, "неотложные нужды", 70, 13, 230, true),
        Radio(1028, "на заработную плату в пределах установленного минимума", 70, 25, 230, false),
        Label("накопленная сумма:", 14, 42, 70),
        Edit(1025, 90, 40, 90, ES_RIGHT),
    };
    // The group is 58 high from 0, so 62 leaves 4 units below it.
    parts.afterHeight = 62;
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts)};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CAlbriceDlg>, CheckRoutineOf<CAlbriceDlg>, false)
ORN_APPFRAME_NEWEDIT_ENTRY(kPlugin, MakeDialogOf<CAlbriceDlg>)
ORN_APPFRAME_PREFPOST_ENTRIES()
