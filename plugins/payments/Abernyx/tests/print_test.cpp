// The order's print class as the journal uses it: loaded by name, it prints
// edition 9's RTF form itself and declines everything else, so that the
// caller prints the list the standard way.
#include <filesystem>

#include "classloader.h"
#include "docview/docshowarray.h"
#include "docview/docshowdlg.h"
#include "interfaces.h"
#include "orderfixture.h"
#include "print.h"
#include "outside/tarvimole/report.h"

using namespace abernyx_test;

namespace {

class OrderPrint : public OrderFixture {
protected:
    OrderPrint() {
        GetGlobalData()->FineReport = 0;
        session.installation().writeIni("forms\\forms.ini", "forms", "PLAT", "PLAT.RTF");
        session.installation().writeFile("forms/PLAT.RTF",
                                         "{\\rtf1\\ansi\\ansicpg1251 Поручение N <001>\\par "
                                         "Назначение: <NaznText>\\par Строк: <PCount>}");
    }
    ~OrderPrint() override { GetGlobalData()->FineReport = 0; }

    static CDocShowArray* Order() {
        auto* list = new CDocShowArray;
        list->Add("-01", "PLAT");
        list->Add("001", "17");
        list->Add("NaznText", "ОПЛАТА ПО ДОГОВОРУ 5");
        list->Add("P", "1");
        list->Add("P", "2");
        return list;
    }

    // The print class as the journal gets it.
    CIQueryPrint* PrintClass() {
        EXPECT_EQ(1, loader.LoadClass("CQueryPrint", "Res\\Abernyx.dll"))
            << loader.GetErrorText().GetString();
        return loader.Get<CIQueryPrint>();
    }

    CClassLoader loader;
};

TEST_F(OrderPrint, EditionNineShowsItsRtfFormFilledWithFineReportOnlyForTheCall) {
    SetEdition(9);
    CIQueryPrint* print = PrintClass();
    ASSERT_NE(nullptr, print);
    std::string shown;
    LONG fineDuringCall = -1;
    ui.onDialog(IDD_DOCSHOW_RTF, [&](test::Dialog& d) {
        fineDuringCall = GetGlobalData()->FineReport;
        CString text;
        CWnd::FromHandle(::GetDlgItem(d.item(1000), 1))->GetWindowText(text);
        shown = text.GetString();
        d.close();
    });
    EXPECT_EQ(1, print->PrintQuery(&q, Order(), nullptr, 1, nullptr, 1, 1, MainConnection, 0));
    EXPECT_EQ(1, fineDuringCall) << "the form's RTF entry switches FineReport on for the call";
    EXPECT_EQ(0, GetGlobalData()->FineReport);
    EXPECT_NE(std::string::npos, shown.find("Поручение N 17")) << Cp1251ToUtf8(shown);
    EXPECT_NE(std::string::npos, shown.find("Назначение: ОПЛАТА ПО ДОГОВОРУ 5")) << Cp1251ToUtf8(shown);
    EXPECT_NE(std::string::npos, shown.find("Строк: 2")) << Cp1251ToUtf8(shown);
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());

    // Printed: the filled form goes to the target, nothing is shown.
    const CString pdf = session.installation().path("order.pdf");
    std::string target = pdf.GetString();
    EXPECT_EQ(1, print->PrintQuery(&q, Order(), nullptr, 1, target.data(), 1, 0, MainConnection, 0));
    EXPECT_TRUE(std::filesystem::exists(target));
}

TEST_F(OrderPrint, AMissingRtfFormIsSaidAndNothingIsPrinted) {
    SetEdition(9);
    std::filesystem::remove(std::filesystem::path(session.installation().path("forms/PLAT.RTF").GetString()));
    CIQueryPrint* print = PrintClass();
    ASSERT_NE(nullptr, print);
    const CString pdf = session.installation().path("order.pdf");
    std::string target = pdf.GetString();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // Not printed, and not declined either: the caller would print the same missing form.
    EXPECT_EQ(-1, print->PrintQuery(&q, Order(), nullptr, 1, target.data(), 1, 0, MainConnection, 0));
    EXPECT_FALSE(std::filesystem::exists(target)) << "an empty document is not printed";
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("PLAT.RTF")) << "the form's own message names the file";
    EXPECT_EQ("Нет печатной формы RTF документа: документ не напечатан.", LastMessage());
}

TEST_F(OrderPrint, AFailedPrintJobIsSaidAndNotAnsweredPrinted) {
    SetEdition(9);
    session.installation().writeIni("OrnClient.ini", "Print", "Program", "/bin/false");
    CIQueryPrint* print = PrintClass();
    ASSERT_NE(nullptr, print);
    ui.answer(IDOK);
    EXPECT_EQ(-1, print->PrintQuery(&q, Order(), nullptr, 1, nullptr, 1, 0, MainConnection, 0));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, LastMessage().find("не напечатан")) << LastMessage();
}

TEST_F(OrderPrint, OtherEditionsAndTextFormsAreLeftToTheCaller) {
    SetEdition(17);
    CIQueryPrint* print = PrintClass();
    ASSERT_NE(nullptr, print);
    std::unique_ptr<CDocShowArray> list(Order());
    const INT_PTR fields = list->GetSize();
    EXPECT_EQ(0, print->PrintQuery(&q, list.get(), nullptr, 1, nullptr, 1, 1, MainConnection, 0));
    EXPECT_EQ(fields, list->GetSize()) << "the caller's list is untouched";

    SetEdition(9);
    session.installation().writeIni("forms\\forms.ini", "forms", "PLAT", "plat.txt");
    EXPECT_EQ(0, print->PrintQuery(&q, list.get(), nullptr, 1, nullptr, 1, 1, MainConnection, 0));
    EXPECT_EQ(fields, list->GetSize());
    EXPECT_TRUE(ui.messages().empty());
}

TEST(OrderPrintReport, RowsBeginTheSectionsOfTheirKind) {
    const struct {
        const char* what;
        const char* registerKind; // null: no field
        int rows;
        std::vector<CString> sections;
    } cases[] = {
        {"no rows", "2", 0, {"BeginDesc"}},
        {"list", "2", 3, {"BeginDesc", "BeginList", "BeginListPay", "BeginListEnd"}},
        {"register", "1", 2, {"BeginDesc", "BeginReestr", "BeginReestrPay", "BeginReestrEnd"}},
        {"register without its kind",
         nullptr,
         1,
         {"BeginDesc", "BeginReestr", "BeginReestrPay", "BeginReestrEnd"}},
        {"unknown kind", "7", 1, {"BeginDesc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDocShowArray list;
        list.Add("001", "5");
        for (int i = 0; i < c.rows; ++i)
            list.Add("P", std::to_string(i + 1).c_str());
        if (c.registerKind) list.Add("ReestrSign", c.registerKind);
        CReport report;
        EXPECT_EQ(c.sections, abernyx::CQueryPrint::FillReport(&list, report));
        EXPECT_EQ(CString("5"), report.GetValue("001"));
        // A single placeholder shows the first row's value, as the viewer fills.
        if (c.rows) EXPECT_EQ(CString("1"), report.GetValue("P"));
        EXPECT_EQ(c.sections.size() > 1 ? CString(std::to_string(c.rows).c_str()) : CString(),
                  report.GetValue("PCount"));
    }
}

} // namespace
