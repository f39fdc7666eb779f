// The additional reservation order: its check rule by rule through the
// module's CheckQuery, and the order as a user makes it from the journal:
// chosen in New, the fields walked with Enter, the addressee saved to and
// chosen from the bank's persons, refused without the credit sum, stored,
// found, printed and checked again.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "entrypoints.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "journal/toolresource.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "plugins/shared/appframe/tests/pluginwindow.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

class Bostrane : public requests::PluginWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        check = CheckOf("Bostrane");
        ASSERT_NE(nullptr, check);
    }
    // An order that passes.
    static sQuery Valid() {
        return Make(64, {{"003", "15.03.2024"},
                         {"BankAppFace1", "Управляющий"},
                         {"BankFace1", "Петров П.П."},
                         {"Perc", "5.00"},
                         {"DateFr", "01.04.2024"},
                         {"CredSum", "1500.70"},
                         {"NoCredSum", "0"}});
    }

    PFN_CHECKQUERY check = nullptr;
};

TEST_F(Bostrane, TheCheckRefusesEachMissingValueByItsCaption) {
    const struct {
        const char* name;
        const char* value;
        const char* shown; // a part of the message
    } cases[] = {
        {"003", "", "(003)"},
        {"BankAppFace1", "", "(BankAppFace1)"},
        {"BankFace1", "", "(BankFace1)"},
        {"Perc", "0", "\"Размер бронирования, %\" (Perc)"},
        // A share below zero is no share either.
        {"Perc", "-5.00", "\"Размер бронирования, %\" (Perc)"},
        {"Perc", "-0.50", "\"Размер бронирования, %\" (Perc)"},
        {"DateFr", "", "(DateFr)"},
        {"CredSum", "много", "(CredSum)"},
        // A negative credit sum is no sum of credits.
        {"CredSum", "-10.00", "(CredSum)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        sQuery q = Valid();
        SetValue(q, c.name, c.value);
        EXPECT_EQ(-11, check(&q, nullptr));
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.shown)) << Messages();
        EXPECT_NE(-1, ui.messages()[0].text.Find("отсутствует")) << Messages();
    }
}

TEST_F(Bostrane, TheCreditSumRuleAndItsPrintValue) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // A sum: its figure in print, the no-credits mark cleared, the form's version.
    sQuery q = Valid();
    ASSERT_EQ(1, check(&q, nullptr)) << Messages();
    EXPECT_EQ("составляет 1500.70 бел. руб", Param(q, "CredSumPr"));
    EXPECT_EQ("0", Param(q, "NoCredSum"));
    EXPECT_EQ("по мере необходимости", Param(q, "UseFor"));
    EXPECT_EQ("2", Param(q, "Version"));
    // Both a sum and the mark: refused through CheckQuery too.
    q = Valid();
    SetValue(q, "NoCredSum", "1");
    EXPECT_EQ(-11, check(&q, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Должен быть заполнен только один параметр:")) << Messages();
    // Neither: CheckQuery sets the mark.
    q = Valid();
    SetValue(q, "CredSum", "0");
    ASSERT_EQ(1, check(&q, nullptr)) << Messages();
    EXPECT_EQ("1", Param(q, "NoCredSum"));
    EXPECT_EQ("0.00", Param(q, "CredSum"));
    EXPECT_EQ("отсутствует", Param(q, "CredSumPr"));
}

TEST_F(Bostrane, AnOrderIsMadeInTheJournalWithTheAddresseeAndStored) {
    auto run = reinterpret_cast<CFrameWnd* (*)(CWnd*, BOOL)>(GetProcAddress(module, "MainRunAllQuery"));
    ASSERT_NE(nullptr, run);
    GetGlobalData()->IntervalDay = 20000;
    frame = dynamic_cast<CQueryChildFrame*>(run(main, FALSE));
    ASSERT_NE(nullptr, frame);
    WaitLoaded();

    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_NEW_QUERY, [](test::Dialog& d) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        int found = -1;
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) ==
                "64 - Распоряжение на дополнительное бронирование денежных средств")
                found = i;
        ASSERT_NE(-1, found);
        list->SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        d.click(IDOK);
    });
    std::string refusal;
    ui.onDialog(132, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Распоряжение на дополнительное бронирование денежных средств : Добавление"),
                  d.caption());
        EXPECT_EQ(CString("ООО \"Демо\""), d.text(1016));
        // Enter walks from the date to the next field.
        d.focus(1014);
        d.press(VK_RETURN);
        d.pump();
        EXPECT_FALSE(d.ended());
        EXPECT_NE(1014, d.focusId());
        d.retype(1030, "5");
        d.type(1027, "01042024");
        // A new addressee saved to the bank's persons.
        d.type(1017, "Управляющий");
        d.type(1018, "Петров П.П.");
        ui.onDialog("Создание: Контактные лица", [](test::Dialog& s) {
            s.type(1006, "Петров");
            s.click(IDOK);
        });
        d.click(1020);
        // Chosen again from them into empty fields.
        d.retype(1017, "");
        d.retype(1018, "");
        ui.onDialog(3712, [](test::Dialog& s) {
            auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(s.item(1043)));
            ASSERT_NE(nullptr, grid);
            s.pumpUntil([&] { return grid->GetRowCount() >= 4 && ::IsWindowEnabled(s.hwnd()) != FALSE; });
            gx::input::DoubleClick(*grid, 4, 1);
            s.pump();
        });
        d.click(1019);
        EXPECT_EQ(CString("Управляющий"), d.text(1017));
        EXPECT_EQ(CString("Петров П.П."), d.text(1018));
        // No sum and no mark: refused at the sum.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        refusal = ui.messages()[0].text.GetString();
        EXPECT_EQ(1033, d.focusId());
        ui.clearMessages();
        // The mark locks the sum.
        d.click(1035);
        EXPECT_FALSE(d.isEnabled(1033));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ(0u,
              refusal.find("Должен быть заполнен параметр \"Сумма банковских кредитов за предыдущий месяц\" "
                           "(CredSum) или установлен признак"))
        << Cp1251ToUtf8(refusal);

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(64, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("5.00", stored.param("Perc"));
    EXPECT_EQ("1", stored.param("NoCredSum"));
    EXPECT_EQ("отсутствует", stored.param("CredSumPr"));
    EXPECT_EQ("по мере необходимости", stored.param("UseFor"));
    EXPECT_EQ("Петров П.П.", stored.param("BankFace1"));

    // Found in the journal's grid and printed to a file.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    session.installation().installForms();
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 1));
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, printed.find(Cp1251ToCp866("Петров П.П."))) << Messages();

    // CheckQuery on the stored order passes.
    sQuery q;
    q.ID = stored.id();
    ASSERT_EQ(1, q.Load(MainConnection));
    EXPECT_EQ(1, check(&q, nullptr)) << Messages();
    EXPECT_EQ("отсутствует", Param(q, "CredSumPr"));
}

} // namespace
} // namespace jt
