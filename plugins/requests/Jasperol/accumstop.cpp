// The applications to suspend (Jasperol, query type 76; Jasperol176, its
// second version, 176) and to resume (Kalvenit, 74) the accumulation of
// funds on the current account from a given date. One source: the module's
// build names which of the three it is (ORN_ACCUM_KIND 76, 176 or 74).
#include <cstdlib>
#include <cstring>

#include "appdialog.h"
#include "appres.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

#ifndef ORN_ACCUM_KIND
#error "ORN_ACCUM_KIND names the query type of the module"
#endif

namespace {

using namespace orn::appframe;

// The kind of application is fixed at compile time, and the constants below steer one dialog
// class, one check and one form layout. The form carries its fields through DoDataExchange,
// ReadParams and WriteParams; CheckFromDialog hands the query to the static CheckQueryInternal,
// which needs no dialog object. That check refuses missing values and also rewrites parameters in
// the query it is given. Control numbers are shared by the data exchange, the refusals and the
// layout at the end, so a change to one has to be made in the others.
constexpr long kType = ORN_ACCUM_KIND;
constexpr bool kSecond = kType == 176; // Jasperol176
constexpr bool kResume = kType == 74;  // Kalvenit
// Goes both to the dialog's constructor and to the form built in g_resources, so the number asked
// for and the number supplied cannot drift apart.
constexpr UINT kTemplate = kSecond ? 129 : 132;

// The unnamed namespace gives this internal linkage, so its definition has to come from this same
// source; it is declared here because kPlugin stores its address.
HINSTANCE Resources();
const PluginInfo kPlugin = {kType, kResume ? "CKalvenitDlg" : "CJasperolDlg", Resources};

class CAccumDlg : public CAppDialog {
public:
    CAccumDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent)
        : CAppDialog(kPlugin, kTemplate, mode, params, account, id, status, parent) {}
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 1029, m_dateFromEdit);
        // Control 1001 is laid out in the second version's form alone, so the other builds must
        // not bind it.
        if (kSecond) DDX_Control(pDX, 1001, m_sumEdit);
        DDX_Radio(pDX, 1027, m_kind);
        DDX_Date(pDX, 1029, m_dateFrom);
    }
    void ReadParams(ParamReader& r) override {
        r.Text("BankAppFace1", m_position);
        r.Text("BankFace1", m_name);
        if (kType == 76) {
            long kind = 0;
            r.Long("TypeAccum", kind);
            m_kind = static_cast<int>(kind);
        }
        // A resumption opens on the first kind whatever TypeAccum the stored query holds.
        if (kResume) m_kind = 0;
        r.DateOf("DateFr", m_dateFrom);
    }
    void WriteParams(ParamWriter& w) override {
        w.Text("BankAppFace1", m_position);
        w.Text("BankFace1", m_name);
        w.Int("TypeAccum", m_kind);
        w.DateOf("DateFr", m_dateFrom);
        // The comma does not last: the check empties strAmount for this version, and the test
        // expects "" in the stored query.
        if (kSecond) w.Text("strAmount", ",");
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }
    void AfterInit() override {
        // Only the suspension of the first version offers the wages.
        if (CWnd* wages = GetDlgItem(1028)) wages->EnableWindow(kType == 76);
        // No click has happened yet, so the initial state of the sum has to be set here.
        LockSum();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The command goes on to the base class whether or not the sum was touched, so the base
        // handling of the buttons is kept.
        if (kSecond && LOWORD(wParam) == 1027 && HIWORD(wParam) == BN_CLICKED) LockSum();
        return CAppDialog::OnCommand(wParam, lParam);
    }

private:
    // The sum of the second version stays locked while the first kind is chosen.
    void LockSum() {
        if (!kSecond) return;
        // 1000 is the caption in front of the edit 1001, and both are greyed together.
        for (int id : {1000, 1001})
            if (CWnd* w = GetDlgItem(id)) w->EnableWindow(m_kind != 0);
    }

    // Index within the radio group that starts at 1027: 0 is 1027, 1 is 1028. The same number is
    // written as TypeAccum.
    int m_kind = 0;
    Date m_dateFrom{0L};
    DateEdit m_dateFromEdit;
    MoneyEdit m_sumEdit;
};

// Works in two stages. The loop collects values and normalises parameters in place, then the
// refusals run, and the print texts are filled in last. A refused query has therefore already been
// normalised but has no new print texts.
long CAccumDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int) {
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        Date date003, dateFrom;
        CString position, name;
        // Stays -1 if the query has no TypeAccum; a suspension then gets empty print texts, as
        // neither 0 nor 1 matches.
        long kind = -1;
        // Remembered rather than filled at once, because TypeAccum may come later in the list than
        // the texts that depend on it. The pointers stay valid because nothing is added to or
        // removed from InputParams here.
        sInputParam *print = nullptr, *print2 = nullptr;
        for (sInputParam& p : run.Query().InputParams) {
            const char* n = p.Name;
            if (!std::strcmp(n, "003")) {
                date003 = ReadDate(p.Value);
            } else if (!std::strcmp(n, "DateFr")) {
                dateFrom = ReadDate(p.Value);
            } else if (!std::strcmp(n, "BankAppFace1")) {
                position = p.Value;
            } else if (!std::strcmp(n, "BankFace1")) {
                name = p.Value;
            } else if (!std::strcmp(n, "TypeAccum")) {
                // For 176 and 74 a "1" becomes "0"; for 76 a "1" is kept and only an empty value
                // becomes "0".
                if (kType != 76 || p.Value.IsEmpty()) p.Value = "0";
                kind = std::atol(p.Value);
            } else if (kSecond && (!std::strcmp(n, "TypeAccumPr") || !std::strcmp(n, "TypeAccumPr2") ||
                                   !std::strcmp(n, "Amount") || !std::strcmp(n, "strAmount"))) {
                // These names are caught here in the second version, so print and print2 stay null
                // and the text blocks below are skipped.
                p.Value.Empty();
            } else if (!kSecond && !std::strcmp(n, "TypeAccumPr")) {
                print = &p;
            } else if (kType == 76 && !std::strcmp(n, "TypeAccumPr2")) {
                print2 = &p;
            } else if (kType != 76 && !std::strcmp(n, "Version")) {
                // Type 76 does not enter this branch and leaves a Version it was given unchanged.
                p.Value = "2";
            }
        }
        // The first failure ends the check, so the order here decides which field is reported when
        // several are empty. The number is the control that belongs to the parameter.
        if (IsZeroDate(date003)) return run.Refuse("003", 1014);
        if (position.IsEmpty()) return run.Refuse("BankAppFace1", 1017);
        if (name.IsEmpty()) return run.Refuse("BankFace1", 1018);
        if (IsZeroDate(dateFrom)) return run.Refuse("DateFr", 1029);
        if (print) {
            if (kResume)
                print->Value = "неотложные нужды";
            else
                print->Value = kind == 0 ? "неотложные нужды"
                               : kind == 1 ? "заработную плату в пределах установленного минимума"
                                           : "";
        }
        // Same choice as above in another wording: for kind 1 the first text begins "заработную
        // плату", this one "на заработную плату".
        if (print2)
            print2->Value = kind == 0 ? "в счет неотложных нужд"
                            : kind == 1 ? "на заработную плату в пределах установленного минимума"
                                        : "";
        return kPassed;
    });
}

using namespace orn::appframe::layout;

// Built once, by a lambda called on the spot, while the module's static objects are initialised.
const orn::res::Table g_resources = [] {
    FormParts parts{kTemplate, kSecond ? "Dialog"
                               : kResume ? "Заявление на возобновление накопления денежных средств"
                                         : "Заявление на приостановление накопления денежных средств"};
    parts.after = {
        Group(kResume ? "Возобновление накопления средств" : "Приостановление накопления средств", 7, 0,
              kWidth - 14, kSecond ? 58 : 44),
        Label("тип средств:", 14, 14, 50),
        Radio(1027, kSecond ? "на неотложные нужды" : "неотложные нужды", 70, 13, 230, true),
        Radio(1028, "на заработную плату в пределах установленного минимума", 70, 25, 230, false),
        Label("дата с:", 14, 40, 50),
        Edit(1029, 70, 38, 60),
    };
    if (kSecond) {
        // Unlike the other labels this one gets a number, 1000, so that LockSum can find it.
        parts.after.push_back(Label("сумма:", 150, 40, 30, 8, 1000));
        parts.after.push_back(Edit(1001, 185, 38, 90, ES_RIGHT));
    }
    // Four units more than the group box: 58 + 4 = 62 in the second version, 44 + 4 = 48 in the
    // others.
    parts.afterHeight = kSecond ? 62 : 48;
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts)};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

// The same MakeDialogOf<CAccumDlg> serves these entries and the one for new and edited queries, so
// a change to the form reaches both.
ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CAccumDlg>, CheckRoutineOf<CAccumDlg>, false)
ORN_APPFRAME_NEWEDIT_ENTRY(kPlugin, MakeDialogOf<CAccumDlg>)
ORN_APPFRAME_PREFPOST_ENTRIES()
