// The accompanying document's dialog: what it accepts as typed, what it
// formats with a notice, what it refuses, and Cancel keeping the text; and
// the form's register choice, open from the journal's depth, locked when the
// request is opened from within another dialog.
#include "../form_ids.h"
#include "../memodlg.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "requestworld.h"

namespace estravon_test {
namespace {

class AccompDoc : public RequestFixture {
protected:
    CModuleResourceManage resources{estravon::Instance()};
};

TEST_F(AccompDoc, OkFormatsTheTextOrRefusesABlankOne) {
    const struct {
        const char* typed;
        const char* message; // null: none
        bool ended;
        const char* result;
    } cases[] = {
        {"", nullptr, true, ""},
        {"СЧЕТ N 5 ОТ 01.02.2026", nullptr, true, "СЧЕТ N 5 ОТ 01.02.2026"},
        {"  \r\n \r\n", "Значение не должно состоять из одних пробелов!", false, nullptr},
        {"счет б/н  ", "Внимание! Сопроводительный документ был отформатирован", true, "СЧЕТ Б/Н"},
        {"-акт № 7\r\n:накладная", "Внимание! Сопроводительный документ был отформатирован", true,
         " АКТ N 7\r\n НАКЛАДНАЯ"},
    };
    for (const auto& c : cases) {
        ui.clearMessages();
        bool ended = false;
        ui.onDialog(estravon::IDD_ACCOMP_DOC, [&](test::Dialog& d) {
            d.retype(estravon::IDC_ACCOMP_TEXT, c.typed);
            d.click(IDOK);
            ended = d.ended();
            if (!ended) d.click(IDCANCEL);
        });
        estravon::CAccompDocDlg dlg(nullptr);
        const INT_PTR rc = dlg.DoModal();
        EXPECT_EQ(c.ended, ended) << c.typed;
        if (c.message) {
            ASSERT_EQ(1u, ui.messages().size()) << c.typed;
            EXPECT_EQ(CString(c.message), ui.messages()[0].text);
        } else {
            EXPECT_TRUE(ui.messages().empty()) << c.typed << " " << LastMessage();
        }
        if (c.result) {
            EXPECT_EQ(IDOK, rc);
            EXPECT_EQ(CString(c.result), dlg.m_text) << c.typed;
        } else {
            EXPECT_EQ(IDCANCEL, rc);
        }
    }
    // Cancel after typing hands nothing back.
    ui.onDialog(estravon::IDD_ACCOMP_DOC, [&](test::Dialog& d) {
        d.retype(estravon::IDC_ACCOMP_TEXT, "НОВЫЙ");
        d.click(IDCANCEL);
    });
    estravon::CAccompDocDlg dlg(nullptr);
    dlg.m_text = "БЫЛО";
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(CString("БЫЛО"), dlg.m_text);
}

TEST_F(AccompDoc, TheRegisterChoiceIsLockedOnlyInsideAnotherDialog) {
    CPluginModule module(session.installation().path("Res/Estravon.so").GetString());
    auto open = module.Entry<PFN_NEWEDITQUERY>(ENTRY_NEWEDITQUERY);
    ASSERT_NE(nullptr, open);
    CWinApp app{"Клиент-банк"};
    auto* main = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    std::vector<CParam> outer, inner;
    long id = 0, status = 0, innerId = 0, innerStatus = 0;
    Account acc = account;
    bool outerEnabled = false, innerEnabled = true;
    int depth = 0;
    ui.onDialog(1328, [&](test::Dialog& d) {
        if (++depth == 1) {
            outerEnabled = d.isEnabled(estravon::IDC_CHOOSE_REESTR);
            // A request opened from within this one's dialog.
            open(0, &inner, &acc, &innerId, &innerStatus, CWnd::FromHandle(d.hwnd()));
        } else {
            innerEnabled = d.isEnabled(estravon::IDC_CHOOSE_REESTR);
        }
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, open(0, &outer, &acc, &id, &status, main));
    EXPECT_TRUE(outerEnabled);
    EXPECT_FALSE(innerEnabled);
    main->DestroyWindow();
}

} // namespace
} // namespace estravon_test
