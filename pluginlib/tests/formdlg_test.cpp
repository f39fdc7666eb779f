// The host dialog of a plug-in form: opened, filled and confirmed as a user
// does, with the query found stored in the database.
#include "formdlg.h"

#include <gtest/gtest.h>

#include <string>

#include "core/carbonel/account.h"
#include "paramio.h"
#include "plugtest.h"
#include "scripted_ui.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Drives a dialog derived from CStdFormDlg through a scripted user and checks what reaches the
// caller and the OrnQuery table. A small template is registered under kForm during static
// initialisation, and PaymentHost supplies the query type, the layout key, the copying of field
// texts into the parameters and the check. The tests give the dialog pointers to their own params,
// id and status, set a script with ui.onDialog and only then call DoModal, which runs the script.
// Afterwards they compare the result, the caller's variables, the boxes shown and the rows stored.
constexpr UINT kForm = 9130;
enum { kSumma = 1001, kNazn = 1002 };
// Profile section of the dialog's size: GetLayoutKey returns it, and the size test reads and
// writes XSize and YSize under the same name.
const char kLayout[] = "DialogParameters\\Тестовый\\CStdFormDlg";

// The table is a local static, built on the first call, so it is complete by the time the
// registrar below asks for it, and it lives on after that call.
const orn::res::Table& DlgForms() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate d;
        d.id = kForm;
        d.style = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
        d.cx = 200;
        d.cy = 100;
        const DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
        d.items = {
            {kSumma, "Edit", "", edit, 5, 5, 100, 12},
            {kNazn, "Edit", "", edit, 5, 20, 100, 12},
            {IDOK, "Button", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 80, 50, 14},
            {IDCANCEL, "Button", "Отмена", WS_VISIBLE | WS_TABSTOP, 60, 80, 50, 14},
        };
        t.dialogs.push_back(d);
        return t;
    }();
    return table;
}
const orn::res::Registrar g_dlgForms(DlgForms());

// A payment order form in its simplest shape: two fields.
class PaymentHost : public CStdFormDlg {
public:
    using CStdFormDlg::CStdFormDlg;

    // Both outputs are set to -1 first, so a check that passes names no control. An empty sum
    // names kSumma, shows a box and returns -11; the dialog then stays open with the focus on that
    // field.
    long CheckQueryInternal(sQuery* query, CWnd* parent, int* controlId, int* page) override {
        *controlId = -1;
        *page = -1;
        CString summa;
        query->GetParam("Summa", summa);
        if (summa.IsEmpty()) {
            *controlId = kSumma;
            ::MessageBox(parent->GetSafeHwnd(), "Не задана сумма", "Сообщение", MB_ICONWARNING);
            return -11;
        }
        return 1;
    }

protected:
    // This number ends up as QueryType of the stored query, where the first test reads 9 back.
    long GetQueryType() const override { return 9; }
    CString GetLayoutKey() const override { return kLayout; }
    // Returns 0 to refuse the form and 1 to go on; the texts go straight into the caller's
    // parameter list, which the dialog holds by pointer.
    int SaveForm() override {
        CString summa, nazn, error;
        GetDlgItemText(kSumma, summa);
        GetDlgItemText(kNazn, nazn);
        // The single | makes both writers run even if one refuses; with || a refused sum would
        // leave the purpose text unwritten.
        if (SetParamValue(*m_pParams, "Summa", summa, error) |
            SetParamValue(*m_pParams, "NaznText", nazn, error)) {
            ::MessageBox(GetSafeHwnd(), error, "Предупреждение", MB_ICONEXCLAMATION);
            return 0;
        }
        return 1;
    }
};

// The ids carry the prefix "Plt.", while SaveForm and GetParam look them up by the bare name after
// the point, as in "Summa" for "Plt.Summa".
std::vector<CParam> Params() {
    return {{"Сумма", "Plt.Summa", "N(25,2)"}, {"Назначение", "Plt.NaznText", "C(210)"}};
}

// The tests compare counts over the whole of OrnQuery, so they rely on the database holding no
// queries when a test starts.
class HostDialog : public plugtest::Db {
protected:
    test::ScriptedUi ui;
    Account account{3012, 12345678, 9};
    // The user types a sum and presses OK; the store is refused, the dialog
    // stays, and he cancels it. The dialog's result.
    int StoreRefused(CDialog& dlg) {
        // Each message is answered with OK but stays recorded in ui.messages(), which the callers
        // inspect after the dialog has closed.
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        ui.onDialog(kForm, [](test::Dialog& d) {
            d.type(kSumma, "3");
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            d.click(IDCANCEL);
        });
        return static_cast<int>(dlg.DoModal());
    }
};

// Mode 0 adds a query. The id and status start at 0 and are filled in through the pointers given
// to the constructor.
TEST_F(HostDialog, NewQueryIsStoredWithStatus16AndItsIdGoesBack) {
    auto params = Params();
    long id = 0, status = 0;
    PaymentHost dlg(kForm, 0, &params, &account, &id, &status, nullptr);
    ui.onDialog(kForm, [](test::Dialog& d) {
        EXPECT_EQ(CString("Платежное поручение - добавление"), d.caption());
        d.type(kSumma, "150.25");
        d.type(kNazn, "Оплата по счёту №5");
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    ASSERT_GT(id, 0);
    EXPECT_EQ(16, status);
    // Only the ID is set on this fresh object, so the values compared below come from the database
    // and not from the dialog.
    sQuery q;
    q.ID = id;
    ASSERT_EQ(1, q.Load());
    EXPECT_EQ(16, q.Err.Status);
    EXPECT_EQ(9, q.QueryType);
    EXPECT_EQ(account, q.Account);
    CString nazn;
    q.GetParam("NaznText", nazn);
    EXPECT_EQ(CString("Оплата по счёту №5"), nazn);
    EXPECT_TRUE(ui.messages().empty());
}

// Mode 1 edits the query named by the incoming id. The status goes from 20 to 16 both in the row
// and in the caller's variable, while the id stays as it was.
TEST_F(HostDialog, EditedQueryInState20ReturnsTo16) {
    sQuery stored;
    stored.QueryType = 9;
    stored.Account = account;
    stored.Err.Status = 20;
    stored.InputParams.push_back(sInputParam(0, 0, "Summa", "1.00"));
    ASSERT_EQ(1, stored.Insert(nullptr, 1));

    auto params = Params();
    params[0].Value = "1.00";
    long id = stored.ID, status = 20;
    PaymentHost dlg(kForm, 1, &params, &account, &id, &status, nullptr);
    ui.onDialog(kForm, [](test::Dialog& d) {
        EXPECT_EQ(CString("Платежное поручение - редактирование"), d.caption());
        d.retype(kSumma, "2.50");
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(stored.ID, id);
    EXPECT_EQ(16, status);
    sQuery q;
    q.ID = id;
    ASSERT_EQ(1, q.Load());
    EXPECT_EQ(16, q.Err.Status);
    CString summa;
    q.GetParam("Summa", summa);
    EXPECT_EQ(CString("2.50"), summa);
    // Still one row: the edit changed the query inserted above and did not add a second.
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQuery"));
}

TEST_F(HostDialog, EnterInAFieldMovesOnAndARefusedCheckKeepsTheDialogAtTheField) {
    // The sum is left empty in this test, so the check in PaymentHost has a reason to refuse when
    // OK is pressed.
    auto params = Params();
    long id = 0, status = 0;
    PaymentHost dlg(kForm, 2, &params, &account, &id, &status, nullptr);
    ui.answer(IDOK);
    ui.onDialog(kForm, [](test::Dialog& d) {
        EXPECT_EQ(CString("Платежное поручение - копия"), d.caption());
        d.focus(kNazn);
        d.keys("Текст");
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended()) << "Enter in a field only moves on";
        EXPECT_EQ(IDOK, d.focusId());
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(kSumma, d.focusId()) << "the check named the amount";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // One message, not two: had Enter in kNazn pressed OK as well, the empty sum would have been
    // refused a first time there.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Не задана сумма"), ui.messages()[0].text);
    EXPECT_EQ(0, id);
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery"));
}

// The script presses OK and never Cancel, yet DoModal answers IDCANCEL: in mode 5 nothing is
// stored, and a caller that acts on IDOK must not believe there is a new query.
TEST_F(HostDialog, AModeThatStoresNothingReportsNoSave) {
    auto params = Params();
    long id = 0, status = 0;
    PaymentHost dlg(kForm, 5, &params, &account, &id, &status, nullptr);
    ui.onDialog(kForm, [](test::Dialog& d) {
        d.type(kSumma, "3");
        d.click(IDOK);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(0, id);
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery"));
}

TEST_F(HostDialog, AFailedStoreIsShownAndTheDialogStays) {
    // A parameter name that cannot be stored makes the insert fail.
    std::vector<CParam> params{{"Сумма", "Plt.Summa", "N(25,2)"}, {"Плохое", "Plt.Bad#1", "C(10)"}};
    long id = 0, status = 0;
    PaymentHost dlg(kForm, 0, &params, &account, &id, &status, nullptr);
    EXPECT_EQ(IDCANCEL, StoreRefused(dlg));
    EXPECT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, id);
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery"));
}

// A store the database refuses (here as a server with a full disk refuses a
// write) shows the database's own reason beneath the text of its code, the
// store's rollback between them notwithstanding; nothing is stored.
TEST_F(HostDialog, AStoreTheDatabaseRefusesShowsTheDatabasesOwnReason) {
    // The text is pasted between single quotes in the RAISE call below, so it may hold double
    // quotes but no single ones.
    const char* reason = "could not extend file \"base/16384/16421\": No space left on device";
    // The trigger sits on the parameter table, not on OrnQuery, so the store fails while the
    // parameters are written. RAISE(ABORT) undoes only the statement that fired it; the count of 0
    // at the end therefore shows that no query is left behind without its parameters.
    ASSERT_EQ(1, Exec((std::string("CREATE TRIGGER DiskFull BEFORE INSERT ON OrnQueryInputParam BEGIN SELECT "
                                   "RAISE(ABORT, '") +
                       reason + "'); END")
                          .c_str()));
    auto params = Params();
    long id = 0, status = 0;
    PaymentHost dlg(kForm, 0, &params, &account, &id, &status, nullptr);
    EXPECT_EQ(IDCANCEL, StoreRefused(dlg));
    ASSERT_EQ(1u, ui.messages().size());
    // Find must give 0 here, so the text of the code opens the message; the database's reason may
    // stand anywhere in it.
    EXPECT_EQ(0, ui.messages()[0].text.Find("Ошибка базы данных при выполнении процедуры"))
        << ui.messages()[0].text.GetString();
    EXPECT_NE(-1, ui.messages()[0].text.Find(reason)) << ui.messages()[0].text.GetString();
    EXPECT_EQ(0, id);
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery"));
}

TEST_F(HostDialog, SizeIsKeptInTheProfile) {
    // Written before DoModal, because the saved size is expected as soon as the script sees the
    // window.
    orn::profile::WriteInt(kLayout, "XSize", 640);
    orn::profile::WriteInt(kLayout, "YSize", 480);
    auto params = Params();
    long id = 0, status = 0;
    PaymentHost dlg(kForm, 0, &params, &account, &id, &status, nullptr);
    ui.onDialog(kForm, [](test::Dialog& d) {
        CRect rect;
        ::GetWindowRect(d.hwnd(), &rect);
        EXPECT_EQ(640, rect.Width());
        EXPECT_EQ(480, rect.Height());
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // Cancel is enough to keep the size: the 700 by 500 set in the script replaces 640 by 480. The
    // default of 0 would show up if a value were absent.
    EXPECT_EQ(700u, orn::profile::GetInt(kLayout, "XSize", 0));
    EXPECT_EQ(500u, orn::profile::GetInt(kLayout, "YSize", 0));
}

} // namespace
