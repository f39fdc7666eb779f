// The question what to show of an answered query.
#include "../answerdlgs.h"
#include "../querymngimpl.h"
#include "../toolresource.h"
#include "core/tevrand/moduleresource.h"
#include "journal_fixture.h"

namespace jt {
namespace {

// Each handler is registered before the DoModal it serves, since it is the handler that clicks the
// button ending that call. m_Choice is the zero-based distance from IDC_ANSWER_FIRST: checking
// IDC_ANSWER_FIRST + 2 gives 2.
TEST_F(JournalTest, AnswerChoicesStartAtTheFirstAndReturnTheOneChosen) {
    CModuleResourceManage resources(JournalModule());
    ui.onDialog(IDD_ANSWERS, [](test::Dialog& d) {
        EXPECT_EQ(CString("Ответы на запрос"), d.caption());
        EXPECT_EQ(1, d.checked(IDC_ANSWER_FIRST));
        d.click(IDOK);
    });
    CAnswerChoiceDlg two;
    EXPECT_EQ(IDOK, two.DoModal());
    EXPECT_EQ(0, two.m_Choice);
    ui.onDialog(IDD_ANSWERS_ACCOUNT, [](test::Dialog& d) {
        d.check(IDC_ANSWER_FIRST + 2);
        d.click(IDOK);
    });
    CAnswerAccountChoiceDlg three;
    EXPECT_EQ(IDOK, three.DoModal());
    EXPECT_EQ(2, three.m_Choice);
    // Cancelling discards the pick: the second button is checked here, yet m_Choice stays 0, the
    // same value an untouched dialog gives.
    ui.onDialog(IDD_ANSWERS_ACCOUNT, [](test::Dialog& d) {
        d.check(IDC_ANSWER_FIRST + 1);
        d.click(IDCANCEL);
    });
    CAnswerAccountChoiceDlg cancelled;
    EXPECT_EQ(IDCANCEL, cancelled.DoModal());
    EXPECT_EQ(0, cancelled.m_Choice);
}

} // namespace
} // namespace jt
