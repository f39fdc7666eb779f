// The card-index payment application (Sobrine): the list of documents as its
// check reads, refuses and writes it back, and the application as a user
// fills it: documents added, changed and deleted through the list.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "entrypoints.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "plugins/shared/appframe/tests/pluginwindow.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

// Builds one row of the table as name=value items, each closed by "~". The sum in words is left
// empty, for the check to fill in.
std::string Doc(int n, const char* name, const char* number, const char* date, const char* sum,
                const char* paid = nullptr) {
    std::string s = "Npp1=" + std::to_string(n) + "~Name1=" + name + "~NDoc1=" + number +
                    "~DateDoc1=" + date + "~Sum1=" + sum + "~SumPr1=~";
    // Without a payment sum the item is left out altogether, not written empty, which is how a row
    // without "Sum2" is tested.
    if (paid) s += std::string("Sum2=") + paid + "~";
    return s;
}

class CardIndexPayment : public requests::PluginWindow {
protected:
    void SetUp() override {
        PluginWindow::SetUp();
        // Answers every message with IDOK, so a refusal does not stop a test. A test that needs
        // another answer sets its own handler.
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        // Starts each test before the denomination, where sums are whole roubles; a test that
        // needs kopecks sets a date itself.
        Denomination(nullptr);
    }
    // "TypeDocs" and "Version" start with values the check replaces, "0" and "1", so a test can
    // see that they were rewritten.
    static sQuery Make(const std::string& table) {
        return PluginWindow::Make(79, {{"003", "15.03.2024"},
                                       {"BankAppFace1", "Управляющий"},
                                       {"BankFace1", "Петров П.П."},
                                       {"TypeDocs", "0"},
                                       {"_Table", table.c_str()},
                                       {"Version", "1"}});
    }
    // The one message of a refused check, as its bytes.
    std::string Refusal(sQuery& q) {
        // Messages of earlier checks are dropped first, so the count below belongs to this check
        // alone.
        ui.clearMessages();
        EXPECT_EQ(-11, Check("Sobrine", q));
        EXPECT_EQ(1u, ui.messages().size()) << Messages();
        // EXPECT_EQ lets the test go on after a failure, so an empty list has to be handled here
        // before its first message is read.
        return ui.messages().empty() ? std::string() : ui.messages()[0].text.GetString();
    }
};

TEST_F(CardIndexPayment, TheCheckWritesTheListBackWithItsSumsInWords) {
    // Line breaks between items are dropped; a row without its payment sum reads it as 0.
    sQuery q = Make(Doc(1, "Платежное требование", "12", "01.03.2024", "1500") + "\r\n" +
                    Doc(2, "Инкассовое поручение", "13", "02.03.2024", "200", "100"));
    // A check that passes returns 1; a refused one returns -11, as Refusal expects.
    ASSERT_EQ(1, Check("Sobrine", q)) << Messages();
    const std::string table = Param(q, "_Table");
    EXPECT_EQ(std::string::npos, table.find('\n'));
    EXPECT_EQ(
        0u, table.find("Npp1=1~Name1=Платежное требование~NDoc1=12~DateDoc1=01.03.2024~Sum1=1500~SumPr1=Одна "
                       "тысяча пятьсот"))
        << Cp1251ToUtf8(table);
    // The second row's number follows at once, which shows both the added "Sum2=0" and that the
    // line break between the rows is gone.
    EXPECT_NE(std::string::npos, table.find("~Sum2=0~Npp1=2~")) << Cp1251ToUtf8(table);
    EXPECT_NE(std::string::npos, table.find("~SumPr1=Двести")) << Cp1251ToUtf8(table);
    EXPECT_NE(std::string::npos, table.find("~Sum2=100~"));
    EXPECT_EQ("1", Param(q, "TypeDocs"));
    // The print text of kind 1, although the query came with "TypeDocs" 0.
    EXPECT_EQ("расчетных документов, не оплаченных в срок", Param(q, "TypeDocsPr"));
    EXPECT_EQ("2", Param(q, "Version"));
    // Once denominated, kopecks are kept and the missing payment sum reads 0.00.
    Denomination("01.07.2016");
    // The same kind of row with kopecks, which the check refuses before the denomination.
    q = Make(Doc(1, "Платежное требование", "12", "01.03.2024", "1500.50"));
    ASSERT_EQ(1, Check("Sobrine", q)) << Messages();
    EXPECT_NE(std::string::npos, Param(q, "_Table").find("~Sum1=1500.50~"))
        << Cp1251ToUtf8(Param(q, "_Table"));
    EXPECT_NE(std::string::npos, Param(q, "_Table").find("~Sum2=0.00~"));
    // Without "TypeDocs" the print text is empty; without "003" today is taken.
    q = PluginWindow::Make(79, {{"BankAppFace1", "Управляющий"},
                                {"BankFace1", "Петров П.П."},
                                {"_Table", Doc(1, "Ордер", "1", "01.03.2024", "10").c_str()}});
    // The two parameters are taken out of the query itself, since leaving them out of the list
    // given to Make does not ensure that they are absent.
    q.InputParams.erase(std::remove_if(q.InputParams.begin(), q.InputParams.end(),
                                       [](const sInputParam& p) {
                                           return !std::strcmp(p.Name, "TypeDocs") ||
                                                  !std::strcmp(p.Name, "003");
                                       }),
                        q.InputParams.end());
    // Passing here shows that a missing date is not treated as an empty one.
    ASSERT_EQ(1, Check("Sobrine", q)) << Messages();
    EXPECT_EQ("", Param(q, "TypeDocsPr"));
}

// Each case is a table and a part of the message it must give, so the wording around that part may
// change without breaking the test.
TEST_F(CardIndexPayment, WhatTheCheckRefusesInTheList) {
    // A valid first row, used as the start of the cases whose fault lies in the second one.
    const std::string one = Doc(1, "Ордер", "1", "01.03.2024", "10", "10");
    // "отсутствует" stands where the number of the application would be, as this query has none.
    const std::string format = "содержит неверную форматную строку. Заявление N отсутствует.";
    const std::string order = "Значение параметра \"Npp1\" должно начинаться с 1";
    // The cases cover the numbering, the order and closing of the items, and then the values. A
    // repeated number gets the same message as a first row numbered 2, because rows have to count
    // up from 1 without a gap.
    const struct {
        const char* what;
        std::string table;
        std::string says;
    } cases[] = {
        {"no documents", "", "(_Table) не задан либо выбрано некорректное значение"},
        {"a first row numbered 2", Doc(2, "Ордер", "1", "01.03.2024", "10", "10"), order},
        {"a row number repeated", one + Doc(1, "Ордер", "2", "01.03.2024", "10", "10"), order},
        {"a name before its number", "Name1=Ордер~" + one, format},
        {"a number inside an unfinished row", "Npp1=1~Name1=Ордер~" + one, format},
        {"the last item without its ~", one + "Npp1=2~Name1=Ордер", format},
        {"a table that ends inside a row", one + "Npp1=2~Name1=Ордер~NDoc1=5~", format},
        {"a date that is none", Doc(1, "Ордер", "1", "32.13.2024", "10", "10"), format},
        {"an empty name", Doc(1, "", "1", "01.03.2024", "10", "10"),
         "содержит незаполненное значение параметра \"Наименование документа\" (Name1)"},
        {"kopecks before the denomination", Doc(1, "Ордер", "1", "01.03.2024", "10.50", "10"),
         "некорректное значение параметра \"Сумма документа\" (Sum1)"},
        // A row pasted or imported holds its amounts above zero (a payment sum of 0 is an older table's).
        {"a document sum of zero", Doc(1, "Ордер", "1", "01.03.2024", "0", "10"),
         "\"Сумма документа\" (Sum1).\r\nЗначение должно быть больше нуля."},
        {"a negative document sum", Doc(1, "Ордер", "1", "01.03.2024", "-10", "10"),
         "\"Сумма документа\" (Sum1).\r\nЗначение должно быть больше нуля."},
        {"a negative payment sum", Doc(1, "Ордер", "1", "01.03.2024", "10", "-10"),
         "\"Сумма оплаты\" (Sum2).\r\nЗначение должно быть больше нуля."},
    };
    for (const auto& c : cases) {
        // Names the case in the output, as all of them fail on the same lines.
        SCOPED_TRACE(c.what);
        // A new query for each case, because a check rewrites the parameters of the one it is
        // given.
        sQuery q = Make(c.table);
        const std::string said = Refusal(q);
        EXPECT_NE(std::string::npos, said.find(c.says)) << Cp1251ToUtf8(said);
    }
    // A zero fraction is whole roubles; other keys are skipped; a last item without "=" is ignored.
    sQuery q = Make("Npp1=1~Name1=Ордер~Note=x~NDoc1=1~DateDoc1=01.03.2024~Sum1=10.00~SumPr1=~Sum2=10~tail~");
    ASSERT_EQ(1, Check("Sobrine", q)) << Messages();
    // "10.00" comes back without its fraction, as sums are whole before the denomination.
    EXPECT_NE(std::string::npos, Param(q, "_Table").find("~Sum1=10~"));
}

TEST_F(CardIndexPayment, DocumentsAddedChangedAndDeletedThroughTheList) {
    auto newEdit = reinterpret_cast<PFN_NEWEDITQUERY>(GetProcAddress(Module("Sobrine"), "NewEditQuery"));
    ASSERT_NE(nullptr, newEdit);
    // The parameters a new query of type 79 starts with; the form fills them in.
    std::vector<CParam> params = requests::TypeParams(79);
    long id = 0, status = 0;
    std::vector<std::string> told;
    // Replaces the handler from SetUp: it keeps the texts for the counts below and says yes to the
    // question before deleting, which IDOK would not.
    ui.onMessage([&](const test::MessageRecord& m) {
        told.push_back(m.text.GetString());
        return m.caption == "Подтверждение" ? IDYES : IDOK;
    });
    // Prepares the answer to the next row dialog, so it has to be called before the click that
    // opens it.
    const auto fillRow = [&](const char* name, const char* number, const char* sum) {
        ui.onDialog(134, [=](test::Dialog& r) {
            EXPECT_EQ(CString("Реквизиты документа"), r.caption());
            // The first OK meets an empty name, is refused and must leave the dialog open. This
            // adds one message for each row filled.
            r.click(IDOK);
            ASSERT_FALSE(r.ended());
            r.type(1022, name);
            r.type(1023, number);
            // The digits alone are typed; the stored text later shows them as 01.03.2024.
            r.retype(1014, "01032024");
            r.retype(1025, sum);
            r.retype(1033, sum);
            r.click(IDOK);
            EXPECT_TRUE(r.ended());
        });
    };
    ui.onDialog(132, [&](test::Dialog& d) {
        // Documents not paid on time, the other kinds locked.
        EXPECT_EQ(BST_CHECKED, d.checked(1028));
        EXPECT_FALSE(d.isEnabled(1027));
        EXPECT_FALSE(d.isEnabled(1032));
        d.type(1017, "Управляющий");
        d.type(1018, "Петров П.П.");
        // Position and name are filled by now, so the refusal is about the empty list, and the
        // focus goes to the grid.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        EXPECT_EQ(1013, d.focusId());
        fillRow("Платежное требование", "12", "1500");
        d.click(1029);
        fillRow("Инкассовое поручение", "13", "200");
        d.click(1029);
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1013)));
        // Grid rows count from 1 below the header: row 2 is the second document, number 13.
        ASSERT_EQ(2u, grid.GetRowCount());
        // The grid shows the sum with two decimals, while the stored table below holds it as 200.
        EXPECT_EQ("200.00", std::string(grid.GetValueRowCol(2, 4)));
        // Every second row shaded, no cell edited in place, the text grey while the list is disabled.
        CGXStyle first, second;
        grid.GetStyleRowCol(1, 1, first);
        grid.GetStyleRowCol(2, 1, second);
        EXPECT_NE(RGB(230, 230, 230), first.GetInterior().GetColor());
        EXPECT_EQ(RGB(230, 230, 230), second.GetInterior().GetColor());
        EXPECT_TRUE(second.GetReadOnly());
        EXPECT_EQ(RGB(0, 0, 0), second.GetTextColor());
        ::EnableWindow(d.item(1013), FALSE);
        grid.GetStyleRowCol(2, 1, second);
        EXPECT_EQ(::GetSysColor(COLOR_GRAYTEXT), second.GetTextColor());
        ::EnableWindow(d.item(1013), TRUE);
        // Enter on the list changes the current document.
        gx::input::Click(grid, 2, 1);
        // Has to be set before Enter is pressed, because the row dialog runs inside that call.
        ui.onDialog(134, [](test::Dialog& r) {
            EXPECT_EQ(CString("13"), r.text(1023));
            // Enter in a field moves to the next one.
            r.focus(1014);
            // Enter goes from the date to the sum, 1025, and must not close the dialog.
            r.press(VK_RETURN);
            EXPECT_EQ(1025, r.focusId());
            r.retype(1023, "14");
            r.click(IDOK);
        });
        d.press(VK_RETURN);
        // The grid shows the new number at once, without being filled again.
        EXPECT_EQ("14", std::string(grid.GetValueRowCol(2, 2)));
        // The first one deleted after the question.
        gx::input::Click(grid, 1, 1);
        // The click on row 1 chose document 12, so the other one moves up and remains.
        d.click(1031);
        ASSERT_EQ(1u, grid.GetRowCount());
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(IDOK, newEdit(0, &params, nullptr, &id, &status, main));
    // Four messages: the empty list, an empty name for each of the two rows, and the question
    // before deleting.
    ASSERT_EQ(4u, told.size());
    EXPECT_EQ(0u, told[1].find("Не заполнено поле \"Наименование документа\"")) << Cp1251ToUtf8(told[1]);
    // One document is asked about by its number; several would be asked about by their count.
    EXPECT_EQ("Вы действительно хотите удалить документ N 12?", told[3]);
    const test::StoredQuery stored = test::lastQuery();
    EXPECT_EQ(id, stored.id());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("1", stored.param("TypeDocs"));
    EXPECT_EQ("расчетных документов, не оплаченных в срок", stored.param("TypeDocsPr"));
    // The remaining document was second and is now stored as number 1, with its changed number 14,
    // so rows are numbered anew on writing.
    EXPECT_EQ(0u,
              stored.param("_Table").find("Npp1=1~Name1=Инкассовое поручение~NDoc1=14~DateDoc1=01.03.2024~"
                                          "Sum1=200~SumPr1=Двести"))
        << Cp1251ToUtf8(stored.param("_Table"));
}

// Opens a stored application whose table breaks off at a wrong row number and whose kind is 2.
TEST_F(CardIndexPayment, AStoredListThatCannotBeReadIsToldAndTheKindIsAlwaysUnpaid) {
    auto newEdit = reinterpret_cast<PFN_NEWEDITQUERY>(GetProcAddress(Module("Sobrine"), "NewEditQuery"));
    ASSERT_NE(nullptr, newEdit);
    std::vector<CParam> params = requests::TypeParams(79);
    const std::string table =
        Doc(1, "Ордер", "1", "01.03.2024", "10", "10") + Doc(3, "Ордер", "2", "01.03.2024", "10");
    for (CParam& p : params) {
        if (p.Name == "TypeDocs") p.Value = "2";
        if (p.Name == "_Table") p.Value = table.c_str();
        if (p.Name == "003") p.Value = "15.03.2024";
    }
    long id = 0, status = 20;
    ui.onDialog(132, [&](test::Dialog& d) {
        // The message came while the form was being filled, before this handler ran, and it is the
        // only one.
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("Значение параметра \"Npp1\"")) << Messages();
        EXPECT_EQ(BST_CHECKED, d.checked(1028));
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1013)));
        // The row before the refused one is kept in the list.
        EXPECT_EQ(1u, grid.GetRowCount());
        d.click(IDCANCEL);
    });
    // Leaving with Cancel is passed on as the result of the entry.
    EXPECT_EQ(IDCANCEL, newEdit(1, &params, nullptr, &id, &status, main));
}

} // namespace
} // namespace jt
