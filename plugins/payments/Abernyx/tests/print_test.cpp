// The order's print class as the journal uses it: loaded by name, it prints
// edition 9's RTF form itself and declines everything else, so that the
// caller prints the list the standard way.
#include <cstring>
#include <filesystem>
#include <memory>

#include "classloader.h"
#include "docview/docshowarray.h"
#include "docview/docshowdlg.h"
#include "interfaces.h"
#include "orderfixture.h"
#include "print.h"
#include "outside/tarvimole/report.h"

using namespace abernyx_test;

namespace {

// FineReport is global and outlives a test, so it is set to 0 both before and after each one. The
// form is a real file in the test installation, named by the entry PLAT of forms.ini.
class OrderPrint : public OrderFixture {
protected:
    OrderPrint() {
        GetGlobalData()->FineReport = 0;
        session.installation().writeIni("forms\\forms.ini", "forms", "PLAT", "PLAT.RTF");
        // PCount is not among the fields of Order(): the print class has to work it out from the
        // rows.
        session.installation().writeFile("forms/PLAT.RTF",
                                         "{\\rtf1\\ansi\\ansicpg1251 Поручение N <001>\\par "
                                         "Назначение: <NaznText>\\par Строк: <PCount>}");
    }
    ~OrderPrint() override { GetGlobalData()->FineReport = 0; }

    // The list is on the heap and nothing here owns it. Tests that expect 0 keep it in a
    // unique_ptr, because a declined list is still the caller's; tests that expect 1 or -1 hand it
    // over and do not touch it again. The value of "-01" is the key looked up in forms.ini, and
    // each "P" begins a row.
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
        // An ASSERT cannot be used in a function that returns a value, so a failed load is only
        // recorded here and each test checks the pointer itself.
        EXPECT_EQ(1, loader.LoadClass("CQueryPrint", "Res\\Abernyx.dll"))
            << loader.GetErrorText().GetString();
        return loader.Get<CIQueryPrint>();
    }

    // A member and not a local of PrintClass, so that the loader still exists while the test uses
    // the class it gave out.
    CClassLoader loader;
};

TEST_F(OrderPrint, EditionNineShowsItsRtfFormFilledWithFineReportOnlyForTheCall) {
    SetEdition(9);
    CIQueryPrint* print = PrintClass();
    ASSERT_NE(nullptr, print);
    std::string shown;
    // Neither 0 nor 1, so a dialog that never opened cannot pass for one that saw the right mode.
    LONG fineDuringCall = -1;
    // The handler has to be in place before PrintQuery, which does not return until the dialog is
    // closed. It also is the only moment when the switched FineReport can be seen.
    ui.onDialog(IDD_DOCSHOW_RTF, [&](test::Dialog& d) {
        fineDuringCall = GetGlobalData()->FineReport;
        CString text;
        CWnd::FromHandle(::GetDlgItem(d.item(1000), 1))->GetWindowText(text);
        shown = text.GetString();
        d.close();
    });
    // The fifth argument is the target file and the seventh asks for the viewer: with no target
    // and 1 the form is shown, with a target and 0 it goes to the file.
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
    // Only the file goes; the forms.ini entry still names an RTF form, so the class takes the
    // order and then fails.
    std::filesystem::remove(std::filesystem::path(session.installation().path("forms/PLAT.RTF").GetString()));
    CIQueryPrint* print = PrintClass();
    ASSERT_NE(nullptr, print);
    const CString pdf = session.installation().path("order.pdf");
    std::string target = pdf.GetString();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // Not printed, and not declined either: the caller would print the same missing form.
    EXPECT_EQ(-1, print->PrintQuery(&q, Order(), nullptr, 1, target.data(), 1, 0, MainConnection, 0));
    EXPECT_FALSE(std::filesystem::exists(target)) << "an empty document is not printed";
    // Two messages are expected, first the form's and then the class's, and the first is read by
    // index below.
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("PLAT.RTF")) << "the form's own message names the file";
    EXPECT_EQ("Нет печатной формы RTF документа: документ не напечатан.", LastMessage());
}

// Without a filled RTF form nothing is shown or printed: the form's own
// message says what is missing, then the class says the document was not
// shown or printed, and answers -1 so that the caller neither prints the list
// again nor counts it printed. The report mode is back as it was.
TEST_F(OrderPrint, WithoutAnRtfFormNothingIsShownOrPrintedAndTheCallerIsTold) {
    SetEdition(9);
    CIQueryPrint* print = PrintClass();
    ASSERT_NE(nullptr, print);
    // The text form does exist, so the second case fails for the kind of form and not for a
    // missing file. That is why it expects no message from the form.
    session.installation().writeFile("forms/plat.txt", "ПОРУЧЕНИЕ N <001>\r\n");
    // "fine" is the report mode before the call and also the one expected after it, so both 0 and
    // 1 must survive. "viewer" decides the closing words: "не напечатан" for 0, "не показан" for
    // 1.
    const struct {
        const char* what;
        int fine;
        const char* formsEntry; // section "forms"; "" for none
        int viewer;
        const char* formMessage; // null: none
        const char* said;
    } cases[] = {
        {"report mode, key in no section", 1, "", 0, "Не нахожу строку PLAT в ",
         "Нет печатной формы RTF документа: документ не напечатан."},
        {"report mode, a text form", 1, "plat.txt", 1, nullptr,
         "Нет печатной формы RTF документа: документ не показан."},
        {"the RTF form's file is missing, shown", 0, "GONE.RTF", 1, "GONE.RTF не существует!",
         "Нет печатной формы RTF документа: документ не показан."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clearMessages();
        // The mode changes the answer for the same entry: plat.txt gives -1 with FineReport at 1,
        // while with 0 the order is declined with 0 and left to the caller.
        GetGlobalData()->FineReport = c.fine;
        session.installation().writeIni("forms\\forms.ini", "forms", "PLAT", c.formsEntry);
        // Counted before the call, so that the check is about this case alone.
        const size_t dialogs = ui.dialogs().size();
        EXPECT_EQ(-1, print->PrintQuery(&q, Order(), nullptr, 1, nullptr, 1, c.viewer, MainConnection, 0));
        EXPECT_EQ(c.fine, GetGlobalData()->FineReport);
        EXPECT_EQ(dialogs, ui.dialogs().size()) << "no viewer opens";
        ASSERT_EQ(c.formMessage ? 2u : 1u, ui.messages().size()) << LastMessage();
        if (c.formMessage) {
            EXPECT_NE(-1, ui.messages()[0].text.Find(c.formMessage)) << ui.messages()[0].text.GetString();
        }
        EXPECT_EQ(c.said, LastMessage());
    }
}

// Once the form's RTF entry switches the report mode on, the form is looked up
// as the viewer does: section "formsfine" first, the edition's variant of the
// file, and the constant fields of the viewer fill it too.
TEST_F(OrderPrint, TheRtfFormIsFoundAsTheViewerFindsItAndFilledWithTheConstantFields) {
    SetEdition(9);
    GetGlobalData()->FineReport = 0;
    // The edition text and the bank name are global buffers. They are saved whole, by the size of
    // the array, and copied back straight after the call.
    char savedEdition[sizeof GetGlobalData()->BankNoText];
    std::memcpy(savedEdition, GetGlobalData()->BankNoText, sizeof savedEdition);
    std::strcpy(GetGlobalData()->BankNoText, "9");
    char savedName[sizeof GetGlobalData()->BankName];
    std::memcpy(savedName, GetGlobalData()->BankName, sizeof savedName);
    std::strcpy(GetGlobalData()->BankName, "ООО ДЕМО");
    // Three forms could now be taken: PLAT.RTF from "forms", fine.rtf from "formsfine" and its
    // variant fine_9.rtf. Each has its own text, so the text shown tells which one was used.
    session.installation().writeIni("forms\\forms.ini", "formsfine", "PLAT", "fine.rtf");
    session.installation().writeFile("forms/rtf/fine.rtf", "{\\rtf1 BASE <001>}");
    session.installation().writeFile("forms/rtf/fine_9.rtf", "{\\rtf1 EDITION 9 N <001> FROM <101>.}");
    CIQueryPrint* print = PrintClass();
    ASSERT_NE(nullptr, print);
    std::string shown;
    ui.onDialog(IDD_DOCSHOW_RTF, [&](test::Dialog& d) {
        CString text;
        CWnd::FromHandle(::GetDlgItem(d.item(1000), 1))->GetWindowText(text);
        shown = text.GetString();
        d.close();
    });
    EXPECT_EQ(1, print->PrintQuery(&q, Order(), nullptr, 1, nullptr, 1, 1, MainConnection, 0));
    std::memcpy(GetGlobalData()->BankNoText, savedEdition, sizeof savedEdition);
    std::memcpy(GetGlobalData()->BankName, savedName, sizeof savedName);
    // The variant for edition 9 was taken, 001 came from the order as 17, and 101, which the order
    // does not have, was filled with the bank name.
    EXPECT_EQ("EDITION 9 N 17 FROM ООО ДЕМО.", shown) << Cp1251ToUtf8(shown);
    EXPECT_EQ(0, GetGlobalData()->FineReport);
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
}

TEST_F(OrderPrint, AFailedPrintJobIsSaidAndNotAnsweredPrinted) {
    SetEdition(9);
    // This program does nothing but exit with a failure code. With no target and no viewer the
    // order goes to it, so the job fails after the form was found and filled.
    session.installation().writeIni("OrnClient.ini", "Print", "Program", "/bin/false");
    CIQueryPrint* print = PrintClass();
    ASSERT_NE(nullptr, print);
    ui.answer(IDOK);
    EXPECT_EQ(-1, print->PrintQuery(&q, Order(), nullptr, 1, nullptr, 1, 0, MainConnection, 0));
    // A single message, the class's own: the form had nothing to report.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, LastMessage().find("не напечатан")) << LastMessage();
}

TEST_F(OrderPrint, OtherEditionsAndTextFormsAreLeftToTheCaller) {
    SetEdition(17);
    CIQueryPrint* print = PrintClass();
    ASSERT_NE(nullptr, print);
    std::unique_ptr<CDocShowArray> list(Order());
    // A class that prints adds to what the form is filled with, PCount for one. The same number of
    // fields after the call shows that the refusal came before any change to the list.
    const INT_PTR fields = list->GetSize();
    EXPECT_EQ(0, print->PrintQuery(&q, list.get(), nullptr, 1, nullptr, 1, 1, MainConnection, 0));
    EXPECT_EQ(fields, list->GetSize()) << "the caller's list is untouched";

    // The second ground for declining: the edition is right, but the entry names a text form while
    // the report mode is off.
    SetEdition(9);
    session.installation().writeIni("forms\\forms.ini", "forms", "PLAT", "plat.txt");
    EXPECT_EQ(0, print->PrintQuery(&q, list.get(), nullptr, 1, nullptr, 1, 1, MainConnection, 0));
    EXPECT_EQ(fields, list->GetSize());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OrderPrint, OnlyAFormsEntryNamingAnRtfFileTakesTheOrderOutOfTheCallersHands) {
    SetEdition(9);
    CIQueryPrint* print = PrintClass();
    ASSERT_NE(nullptr, print);
    // An entry has to have a name before the extension, and the extension has to match to its end:
    // ".rtf" and "PLAT.RTFX" are both declined.
    const struct {
        const char* what;
        const char* entry; // null: no forms.ini at all
        bool formField;
    } cases[] = {
        {"no forms.ini", nullptr, true},
        {"no form field", "PLAT.RTF", false},
        {"an entry of the extension alone", ".rtf", true},
        {"an entry of another extension", "PLAT.RTFX", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string ini = session.installation().path("forms/forms.ini").GetString();
        // Removed in each case, so that no entry of the fixture or of the case before is left;
        // removing a file that is not there is no error.
        std::filesystem::remove(ini);
        if (c.entry) session.installation().writeIni("forms\\forms.ini", "forms", "PLAT", c.entry);
        std::unique_ptr<CDocShowArray> list(Order());
        if (!c.formField) list->RemoveAt(1);
        const INT_PTR fields = list->GetSize();
        EXPECT_EQ(0, print->PrintQuery(&q, list.get(), nullptr, 1, nullptr, 1, 1, MainConnection, 0));
        EXPECT_EQ(fields, list->GetSize()) << "the caller's list is untouched";
        EXPECT_EQ(0, GetGlobalData()->FineReport);
    }
    EXPECT_TRUE(ui.messages().empty());
}

// No fixture is needed: FillReport is called without an object and works on the list and the
// report given to it.
TEST(OrderPrintReport, RowsBeginTheSectionsOfTheirKind) {
    // A missing kind and an unknown one differ: without ReestrSign the rows are taken as a
    // register, while "7" gives no row sections at all, only BeginDesc.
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
        for (int i = 0; i < c.rows; ++i) {
            list.Add("P", std::to_string(i + 1).c_str());
            // The first row's amount is empty and the later ones are 100.00, so a value taken from
            // a later row would show.
            list.Add("PSumm", i == 0 ? "" : "100.00");
        }
        // The kind is added after the rows, so it has to be found wherever it stands in the list.
        if (c.registerKind) list.Add("ReestrSign", c.registerKind);
        CReport report;
        EXPECT_EQ(c.sections, abernyx::CQueryPrint::FillReport(&list, report));
        EXPECT_EQ(CString(), report.GetValue("PSumm")) << "the first row's empty amount stays empty";
        EXPECT_EQ(CString("5"), report.GetValue("001"));
        // A single placeholder shows the first row's value, as the viewer fills.
        if (c.rows) {
            EXPECT_EQ(CString("1"), report.GetValue("P"));
        }
        // PCount is given only together with row sections: "3" for the list of three rows, but
        // empty for the unknown kind although it has one row.
        EXPECT_EQ(c.sections.size() > 1 ? CString(std::to_string(c.rows).c_str()) : CString(),
                  report.GetValue("PCount"));
    }
}

} // namespace
