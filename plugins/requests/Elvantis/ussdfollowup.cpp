// The follow-up applications about the USSD-bank service: block (Elvantis,
// query type 704, with the block's term), close (Glimmora, 703), unblock
// (Ivorel, 705) and new password (Hestrin, 708) for an employee's phone, and
// the end of the service contract (Nebrill, 706). One source: the module's
// build names its type (ORN_USSD_KIND).
#include <cstdlib>
#include <cstring>

#include "appres.h"
#include "ussdblock.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

#ifndef ORN_USSD_KIND
#error "ORN_USSD_KIND names the query type of the module"
#endif

namespace {

using namespace orn::appframe;
using orn::appframe::ussd::CUssdDialog;

// The type is fixed when the module is built, so the tests on kBlock and kEmployee are constants.
// They are ordinary conditions, though, and each branch must still compile for every type.
constexpr long kType = ORN_USSD_KIND;
constexpr bool kBlock = kType == 704;
constexpr bool kEmployee = kType != 706;

struct Variant {
    const char* dialogClass;
    const char* sentence;
};

// The last branch has no test of its own: it serves 706 and would also serve a further type that
// gets no branch here.
constexpr Variant kVariant =
    kType == 704
        ? Variant{"CElvantisDlg", "Прошу заблокировать доступ к ZORI-Dedoу для указанного номера телефона:"}
    : kType == 703
        ? Variant{"CGlimmoraDlg", "Прошу закрыть доступ к ZORI-Dedoу для указанного номера телефона."}
    : kType == 705
        ? Variant{"CIvorelDlg", "Прошу разблокировать доступ к ZORI-Dedoу для указанного номера телефона."}
    : kType == 708 ? Variant{"CHestrinDlg", "Прошу разрешить доступ к системе \"ZORI-Dedo\" с новым паролем "
                                            "для указанного номера телефона."}
                   : Variant{"CNebrillDlg",
                             "Прошу расторгнуть договор на обслуживание в системе \"ZORI-Dedo\" и закрыть "
                             "доступ к системе \"ZORI-Dedo\" со всех зарегистрированных номеров телефонов."};

// Declared ahead because kPlugin stores its address, while the resource table is built only at the
// end.
HINSTANCE Resources();
const PluginInfo kPlugin = {kType, kVariant.dialogClass, Resources};

// The base dialog handles what the five applications share, and each override calls it first. What
// is added here belongs to the block's term and is skipped for the other types.
class CFollowUpDlg : public CUssdDialog {
public:
    CFollowUpDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                 CWnd* parent)
        : CUssdDialog(kPlugin, mode, params, account, id, status, parent, kEmployee) {}
    // Static, so that the same check runs on a bare query without a dialog as well as from the
    // form through CheckFromDialog.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CUssdDialog::DoDataExchange(pDX);
        // Only the template of type 704 contains 1050 to 1052; exchanging data with them in
        // another module would fail on a missing control.
        if (!kBlock) return;
        DDX_Control(pDX, 1052, m_blockDateEdit);
        // The radio's index is the stored "TypeBlock" itself: 0 for 1050, 1 for 1051. Reordering
        // the two buttons would change the meaning of saved queries.
        DDX_Radio(pDX, 1050, m_blockType);
        DDX_Date(pDX, 1052, m_blockDate);
    }
    void ReadParams(ParamReader& r) override {
        CUssdDialog::ReadParams(r);
        if (!kBlock) return;
        r.Int("TypeBlock", m_blockType);
        r.DateOf("BlockDate", m_blockDate);
    }
    void WriteParams(ParamWriter& w) override {
        CUssdDialog::WriteParams(w);
        if (!kBlock) return;
        w.Int("TypeBlock", m_blockType);
        w.DateOf("BlockDate", m_blockDate);
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }
    void AfterInit() override {
        // Runs for a saved application too: "TypeBlock" 0 leaves the end date locked, 1 opens it.
        if (kBlock) m_blockDateEdit.EnableWindow(m_blockType != 0);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (kBlock && HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == 1050 || LOWORD(wParam) == 1051)) {
            // The form is read first because the UpdateData(FALSE) below writes every field back;
            // without this, names and phones typed since the last exchange would be lost.
            UpdateData(TRUE);
            // Indefinitely: the end date goes.
            if (LOWORD(wParam) == 1050) {
                m_blockDate = Date(0L);
                UpdateData(FALSE);
            }
            m_blockDateEdit.EnableWindow(LOWORD(wParam) == 1051);
            // Both radio clicks end here; everything else goes on to the base dialog.
            return TRUE;
        }
        return CUssdDialog::OnCommand(wParam, lParam);
    }

private:
    int m_blockType = 0;
    Date m_blockDate{0L};
    DateEdit m_blockDateEdit;
};

long CFollowUpDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                      int) {
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        // The block application's date starts empty: a query without it is refused.
        Date date003 = kBlock ? Date(0L) : Date();
        Date blockDate(0L);
        // Starts outside 0 and 1, so a query without "TypeBlock" is refused and not taken as an
        // indefinite block.
        long blockType = -1;
        // Points into the query's parameter list. The list must not grow between the loop and the
        // writing below, or the pointer would dangle.
        sInputParam* blockPrint = nullptr;
        ussd::EmployeeWalk walk;
        for (sInputParam& p : run.Query().InputParams) {
            if (!std::strcmp(p.Name, "003")) {
                date003 = ReadDate(p.Value);
            } else if (walk.Take(p)) {
                // the employee's values and "MFO1"
            } else if (kBlock && !std::strcmp(p.Name, "TypeBlock")) {
                blockType = std::atol(p.Value);
            } else if (kBlock && !std::strcmp(p.Name, "BlockDate")) {
                blockDate = ReadDate(p.Value);
            } else if (kBlock && !std::strcmp(p.Name, "TypeBlockPr")) {
                // The old text goes before anything is checked, so a refused query does not keep
                // the term of an earlier check.
                p.Value.Empty();
                blockPrint = &p;
            }
        }
        // The checks stop at the first fault, in the order date, employee, term; each refusal
        // names the control to return to.
        if (IsZeroDate(date003)) return run.Refuse("003", 1014);
        if (kEmployee) {
            const long rc = ussd::CheckEmployee(run, walk);
            if (rc != kPassed) return rc;
        }
        if (kBlock) {
            if (blockType != 0 && blockType != 1) return run.Refuse("TypeBlock", 1050);
            if (blockType == 1 && IsZeroDate(blockDate)) return run.Refuse("BlockDate", 1052);
        }
        // Bank code and printed term are written only after all checks above have passed.
        ussd::FillBankCode(walk.mfo1);
        if (blockPrint) {
            if (blockType == 0) {
                blockPrint->Value = "на неопределённый срок";
            } else {
                char date[Date::StrSize] = {};
                blockDate.ToStr(date, sizeof date, Date::Format);
                // For a "BlockDate" of 30.04.2024 the text becomes "до даты: 30.04.2024".
                blockPrint->Value = CString("до даты: ") + date;
            }
        }
        return kPassed;
    });
}

using namespace orn::appframe::layout;

// The form is put together once, when the module loads: the type's sentence above, then the
// employee's fields, then the block's term, as far as the type has them.
const orn::res::Table g_resources = [] {
    FormParts parts{132, "ДИАЛОГ"};
    parts.addressee = false;
    parts.unp = true;
    parts.accountLabel = "Расчетный счет:";
    parts.before = {Label(kVariant.sentence, 7, 0, kWidth - 14, 16)};
    parts.beforeHeight = 20;
    if (kEmployee) {
        // EmployeeBlock returns the controls and reports their height through the argument;
        // whatever follows is placed below it.
        short height = 0;
        parts.after = EmployeeBlock(height);
        parts.afterHeight = height;
    }
    if (kBlock) {
        // The three controls are laid out from zero and moved down by the height used so far: with
        // a height of 100, the radio at 14 lands at 114.
        const short top = parts.afterHeight;
        for (DialogItem item : std::vector<DialogItem>{
                 Radio(1050, "на неопределённый срок", 14, 0, 120, true),
                 Radio(1051, "до даты:", 14, 14, 50, false),
                 Edit(1052, 70, 12, 60),
             }) {
            item.y = static_cast<short>(item.y + top);
            parts.after.push_back(item);
        }
        // The block's own 30 units are added last, so the form makes room for both parts.
        parts.afterHeight = static_cast<short>(top + 30);
    }
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts)};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

// The entries get their dialog and their check from the same class, so what the form accepts and
// what a check of the bare query accepts cannot drift apart.
ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CFollowUpDlg>, CheckRoutineOf<CFollowUpDlg>, false)
ORN_APPFRAME_PREFPOST_ENTRIES()
