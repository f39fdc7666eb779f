// The register printed as a user prints it ("Просмотр" of the window's menu):
// the installation's own print forms through the viewer, the RTF form of the
// editions that print one; the row builders and the settings of the print
// forms; the filters of the deal-passport and receipts registers.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "docview/rtfshow.h"
#include "pluginlib/passport.h"
#include "platform/win/profile.h"
#include "reestrflow.h"
#include "reestrres.h"

namespace belvorant_test {

// kViewer is the text viewer's dialog and the next three are controls in it: the text, the choice
// of output and the print button. kRtfViewer is a separate dialog, which shows the RTF form.
constexpr UINT kViewer = 5030, kViewerText = 7700, kViewerWay = 1019, kViewerPrint = 11004, kRtfViewer = 5034;

// Extends the base fixture with what a print needs: the firm's name and the signer that the forms
// print, the form files inside the test's installation, and Preview, which runs the print command
// and reads back what the viewer shows.
class ReestrPrint : public ReestrFlow {
protected:
    void SetUp() override {
        ReestrFlow::SetUp();
        // At 0 the prints of these tests come up in the text viewer. The RTF test sets it to 1
        // after the register's base set-up and supplies a form of its own.
        GetGlobalData()->FineReport = 0;
        std::strcpy(GetPassport()->NameFirma, "ООО \"Ромашка\"");
        std::strcpy(GetPassport()->FirstFace, "Иванов");
        // The print forms the program folder is given.
        namespace fs = std::filesystem;
        // The path below the source folder is kept, so a form in a subfolder lands in the same
        // subfolder of "forms". The build scripts lying among the forms are left out, and binary
        // mode keeps the copies byte for byte.
        for (const auto& e : fs::recursive_directory_iterator(BELVORANT_FORMS_DIR)) {
            if (!e.is_regular_file() || e.path().extension() == ".cmake") continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            inst.writeFile(("forms/" + fs::relative(e.path(), BELVORANT_FORMS_DIR).string()).c_str(), bytes);
        }
    }
    void TearDown() override {
        // The passport is global and outlives the test. The two fields are reset here and not at
        // the end of the tests that set them, because a failed ASSERT returns from the test body
        // at once while TearDown still runs.
        GetPassport()->BankName[0] = 0;
        GetPassport()->ExtrBISLimit = 0;
        ReestrFlow::TearDown();
    }
    // The text the viewer shows for "Просмотр"; toFile: printed to a file
    // of the folder "out" from the viewer too.
    std::string Preview(CBaseChildFrame* frame, bool toFile = false) {
        // Filled by the dialog handler while Command runs below. If no viewer opens, the caller
        // gets an empty string.
        std::string shown;
        if (toFile) {
            std::filesystem::create_directories(inst.path("out").GetString());
            // The viewer takes its output folder from this profile value, so the folder must exist
            // and the value must be stored before the print command is sent.
            orn::profile::WriteString("DialogParameters\\CDocShow", "PrintToFilePath", inst.path("out"));
            ui.onMessage([](const test::MessageRecord&) { return IDOK; }); // where it was printed
        }
        // The handler must be registered before the command that opens the viewer. It reads the
        // text first, then prints if asked, and closes the dialog last, since the control cannot
        // be read after that.
        ui.onDialog(kViewer, [&](test::Dialog& d) {
            shown = d.text(kViewerText);
            if (toFile) {
                d.choose(kViewerWay, "Печать в файл");
                d.click(kViewerPrint);
            }
            d.close();
        });
        Command(frame, ID_REESTR_PRINT);
        return shown;
    }
    // The type as the period dialog offers it (kept while the dialog may open).
    const char* TypeItem(long type) {
        // The name comes from the database, so the item matches the one the dialog builds from the
        // same type. The number is padded to two digits: type 9 gives "09 - " and its name, type
        // 18 gives "18 - " and its name.
        const auto names = Column("SELECT Name FROM OrnQueryTypes WHERE QueryType = " + std::to_string(type));
        char text[300];
        std::snprintf(text, sizeof text, "%02ld - %s", type, names.empty() ? "" : names[0].c_str());
        // Each string is allocated on its own, so the pointer returned stays good when the vector
        // grows. Strings held directly in the vector would be moved, and a short one keeps its
        // characters inside the object.
        m_items.push_back(std::make_unique<std::string>(text));
        return m_items.back()->c_str();
    }
    // Owns the texts TypeItem hands out; they live as long as the fixture object, that is, to the
    // end of the test.
    std::vector<std::unique_ptr<std::string>> m_items;
    // Compares bytes, so both strings must be in one code page. The tests work in code page 1251
    // and convert to UTF-8 just for the failure messages.
    static bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
};

TEST_F(ReestrPrint, TheCurrencyOrdersArePrintedThroughTheRegistersFormWithTheirTotal) {
    // This order names its receiver in "Receiver", the next one only in "KorName", so the print
    // covers both sources of the receiver's column. "I32" gives the currency printed after the
    // amount, as in "10 USD".
    Store(18, 16, {{"Date", "01.12.2026"}, {"Number", "7"}, {"Receiver", "Бета"}, {"M05", "10"}, {"005", "10"},
                   {"I32", "USD"}},
          ThisMonth(1, "10:00:00").c_str());
    Store(18, 17, {{"Date", "02.12.2026"}, {"Number", "8"}, {"KorName", "Гамма"}, {"005", "0.5"}, {"M05", "0.5"},
                   {"I32", "EUR"}},
          ThisMonth(1, "11:00:00").c_str());
    OnPeriod("18 - Платежное поручение в валюте", {16, 17});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    const size_t params = Doc(frame)->m_shown[0]->InputParams.size();

    const std::string text = Preview(frame, true);
    EXPECT_TRUE(Has(text, "РЕЕСТР ПЛАТЕЖНЫХ ПОРУЧЕНИЙ В ВАЛЮТЕ")) << Cp1251ToUtf8(text.c_str());
    // The viewer printed it to a file, in the DOS code page.
    std::vector<std::string> printed;
    for (const auto& e : std::filesystem::directory_iterator(inst.path("out").GetString()))
        printed.push_back(e.path().string());
    // An ASSERT, because printed[0] is read next. The folder was created for this print, so one
    // file means one print.
    ASSERT_EQ(1u, printed.size());
    std::ifstream in(printed[0], std::ios::binary);
    // Converted back to code page 1251 so that it can be searched for the same literals as the
    // viewer's text.
    const std::string file = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    // Dollars and euros make no total.
    EXPECT_FALSE(Has(file, "10.50")) << Cp1251ToUtf8(file.c_str());
    // The caption of the total stays on the form even when the currencies differ; what must be
    // absent is 10.50, the sum of 10 and 0.5.
    EXPECT_TRUE(Has(file, "Итого:")) << Cp1251ToUtf8(file.c_str());
    EXPECT_TRUE(Has(text, "ООО \"Ромашка\"")) << Cp1251ToUtf8(text.c_str());
    // One line per order, the receiver and amount its builder made.
    EXPECT_TRUE(Has(text, "Бета")) << Cp1251ToUtf8(text.c_str());
    EXPECT_TRUE(Has(text, "10 USD")) << Cp1251ToUtf8(text.c_str());
    EXPECT_TRUE(Has(text, "Гамма")) << Cp1251ToUtf8(text.c_str());
    EXPECT_TRUE(Has(text, "0.5 EUR")) << Cp1251ToUtf8(text.c_str());
    EXPECT_TRUE(Has(text, "Подготовлен")) << Cp1251ToUtf8(text.c_str());
    EXPECT_TRUE(Has(text, "Готов к отправке")) << Cp1251ToUtf8(text.c_str());
    EXPECT_FALSE(Has(text, "10.50")) << Cp1251ToUtf8(text.c_str()); // no total of two currencies
    EXPECT_TRUE(Has(text, "Документов: 2")) << Cp1251ToUtf8(text.c_str());
    // The one message is the viewer's note of the file it wrote. Mixed currencies drop the total
    // without a word, unlike an amount that cannot be read.
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_EQ("Документ напечатан в файл " + printed[0], std::string(ui.messages()[0].text.GetString()));
    // The print leaves the register's records as they were loaded.
    EXPECT_EQ(params, Doc(frame)->m_shown[0]->InputParams.size());
}

// Neither order names a currency, and that does not prevent a total. "12a" adds nothing, so the
// total is the 5.25 of the second row, and the message counts rows from 1.
TEST_F(ReestrPrint, AnAmountThatIsNoAmountCountsNothingInTheTotalAndTheRestIsSummed) {
    Store(18, 16, {{"Number", "1"}, {"005", "12a"}}, ThisMonth(1, "10:00:00").c_str());
    Store(18, 16, {{"Number", "2"}, {"005", "5.25"}}, ThisMonth(1, "11:00:00").c_str());
    OnPeriod(TypeItem(18), {16});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(2u, Doc(frame)->m_shown.size());
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const std::string text = Preview(frame);
    // The run of spaces belongs to the printed line, so a change in the layout of the form's total
    // line breaks this match even if the sum is right.
    EXPECT_TRUE(Has(text, "Итого:              5.25")) << Cp1251ToUtf8(text.c_str());
    // The user is told which row the total leaves out.
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_EQ(CString("Сумма документа в строке 1 реестра не распознана и в итог не включена."),
              ui.messages()[0].text);
}

// The counterpart of the two-currency print: the same 10 and 0.5, now both in USD, give 10.50, and
// the user is told nothing.
TEST_F(ReestrPrint, AmountsOfOneCurrencyAreTotalled) {
    Store(18, 16, {{"Number", "1"}, {"005", "10"}, {"I32", "USD"}}, ThisMonth(1, "10:00:00").c_str());
    Store(18, 16, {{"Number", "2"}, {"005", "0.5"}, {"I32", "USD"}}, ThisMonth(1, "11:00:00").c_str());
    OnPeriod(TypeItem(18), {16});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    const std::string text = Preview(frame);
    EXPECT_TRUE(Has(text, "Итого:              10.50")) << Cp1251ToUtf8(text.c_str());
    EXPECT_EQ("", Messages());
}

// Requests of type 29 are settled as orders are: their register prints the
// two settlement sums it totals.
TEST_F(ReestrPrint, TheRequestsOfType29AreSplitIntoTheSettlementSums) {
    // The limit decides which sum an amount goes to. With 1000, the request for 2000 counts under
    // БИСС and the one for 100 under КЛИР.
    GetPassport()->ExtrBISLimit = 1000;
    Store(29, 16, {{"DatePlt", "01.12.2026"}, {"N_plt", "1"}, {"004", "100"}, {"ISO", "933"}},
          ThisMonth(1, "10:00:00").c_str());
    Store(29, 16, {{"DatePlt", "01.12.2026"}, {"N_plt", "2"}, {"004", "2000"}, {"ISO", "933"}},
          ThisMonth(1, "11:00:00").c_str());
    OnPeriod(TypeItem(29), {16});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    const std::string text = Preview(frame);
    // The database decides how sums are written, so the test accepts either form by asking the
    // same question: 2,000.00 with denomination, the whole number 2000= without it.
    const bool denomination = IsDenomination(session.Connection()) == 1;
    EXPECT_TRUE(Has(text, denomination ? "Итого по БИСС:      2,000.00" : "Итого по БИСС:      2000="))
        << Cp1251ToUtf8(text.c_str());
    EXPECT_TRUE(Has(text, denomination ? "Итого по КЛИР:      100.00" : "Итого по КЛИР:      100="))
        << Cp1251ToUtf8(text.c_str());
}

// For type 9 the amount is read from "004" by the row builder, which throws on "12a". Here the
// whole print is given up with a general message, whereas the currency orders' register above
// leaves the bad row out of the total and still prints.
TEST_F(ReestrPrint, ARowThatCannotBePrintedStopsThePrintAndIsReported) {
    Store(9, 16, {{"N_plt", "1"}, {"004", "12a"}, {"ISO", "933"}}, ThisMonth(1, "10:00:00").c_str());
    OnPeriod(TypeItem(9), {16});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    ui.answer(IDOK);
    Command(frame, ID_REESTR_PRINT); // no viewer opens
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Неизвестное исключение в CReestrView::OnPrint"), ui.messages()[0].text);
    EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
}

// The edition that prints rouble orders through an RTF form of modules: the
// head, a module per order led by its state, and the end with the totals
// and the signers again.
TEST_F(ReestrPrint, TheRoubleOrdersOfAnRtfEditionFillTheModulesOfItsForm) {
    std::strcpy(GetPassport()->BankName, "ЖЕМЧУГБАНК");
    // Chosen so that the two amounts below fall on either side of it: 999.99 is under the limit
    // and goes to CLIR, 1000.00 equals it and goes to BISS.
    GetPassport()->ExtrBISLimit = 1000;
    GetGlobalData()->FineReport = 1;
    // A form of three modules: the head, one order, and the end. The letters H, P and E and the
    // closing bars mark where each module begins and stops in the plain text, so the expected
    // string shows their order and how often each was repeated.
    inst.writeFile("forms/RTF/reg.rtf", "{\\rtf1 <@BeginDesc>H:<Name>|<@/BeginDesc><@BeginPril>P:<N_plt>/<Step>|"
                                        "<@/BeginPril><@EndPril>E:<AmountBISS>;<AmountCLIR>;<AmountTotal>;"
                                        "<_Face1>|<@/EndPril>}");
    // The key is the form name that type 9 has while its settings are untouched, and the value is
    // the file written above into forms/RTF.
    inst.writeIni("forms\\forms.ini", "formsfine", "Belvorant", "reg.rtf");
    Store(9, 16, {{"N_plt", "1"}, {"004", "999.99"}, {"ISO", "933"}}, ThisMonth(1, "10:00:00").c_str());
    Store(9, 17, {{"N_plt", "2"}, {"004", "1000.00"}, {"ISO", "933"}}, ThisMonth(1, "11:00:00").c_str());
    OnPeriod(TypeItem(9), {16, 17});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    std::string shown;
    ui.onDialog(kRtfViewer, [&](test::Dialog& d) {
        // The permanent map yields the dialog's own C++ object, which the cast then checks.
        // ASSERT_NE returns from the handler alone, not from the test, and would leave shown
        // empty.
        auto* dlg = dynamic_cast<CDocShowRTFDlg*>(CWnd::FromHandlePermanent(d.hwnd()));
        ASSERT_NE(nullptr, dlg);
        // The text without its RTF markup, so the comparison does not depend on formatting.
        shown = dlg->Core()->GetPlainText().GetString();
        d.close();
    });
    Command(frame, ID_REESTR_PRINT);
    // SetUp zeroes this for the tests of this fixture; the flag is global, so it is put back for
    // the tests of others as well.
    GetGlobalData()->FineReport = 0;
    const bool denomination = IsDenomination(session.Connection()) == 1;
    // An amount equal to the limit is settled by BISS.
    EXPECT_EQ(
        denomination
            ? "H:ООО \"Ромашка\"|P:1/Подготовлен|P:2/Готов к отправке|E:1,000.00;999.99;1,999.99;Иванов|"
            : "H:ООО \"Ромашка\"|P:1/Подготовлен|P:2/Готов к отправке|E:1000=;1000=;2000=;Иванов|",
        shown)
        << Cp1251ToUtf8(shown.c_str());
    EXPECT_EQ("", Messages());
}

// ---------------------------------------------------------------- row builders

struct BuilderCase {
    // Shown by SCOPED_TRACE when a case fails, since all the cases run in one test.
    const char* name;
    long type;
    // Given to the builder twice, as the parameters of the query and as fields already in the
    // block.
    std::vector<std::pair<const char*, const char*>> params;
    const char* code;
    const char* value; // null: no such field
};

// Calls the builders directly, with no window or stored query. Each case names a type, what the
// query carries, and one field with the value it must have after the builder has run.
TEST_F(ReestrPrint, EachTypesBuilderAddsTheFieldsItsFormsRead) {
    // Fixed so that the expected amounts do not hang on the installation's setting: the cases with
    // letters or with no currency fall back to this value.
    std::snprintf(GetGlobalData()->NatCurrencyISO, sizeof GetGlobalData()->NatCurrencyISO, "BYN");
    // Several cases come in pairs that mark a border. An empty amount prints as 0.00, while "12a"
    // below throws. A previous passport "0" becomes empty, while "00" is kept, so the match is
    // exact. The six digits 170315 are read as year, month and day and give 15.03.2017.
    const BuilderCase cases[] = {
        {"an order's amount with its currency", 9, {{"004", "1234.5"}, {"ISO", "933"}}, "Amount", "1,234.50 BYN"},
        {"a currency code that is no rouble stays", 9, {{"004", "1"}, {"ISO", "840"}}, "Amount", "1.00 840"},
        {"letters give the national currency", 9, {{"004", "1"}, {"ISO", "USD"}}, "Amount", "1.00 BYN"},
        {"no currency gives the national one", 29, {{"004", ""}, {"DatePlt", "01.12.2026"}}, "Amount", "0.00 BYN"},
        {"a receiver already given stays", 18, {{"Receiver", "Бета"}, {"KorName", "Гамма"}}, "Receiver", "Бета"},
        {"the receiver with its city", 18, {{"KredCity", "Минск"}, {"KorName", "Гамма"}}, "Receiver",
         "Минск, Гамма"},
        {"without a city the name alone", 63, {{"KorName", "Гамма"}}, "Receiver", "Гамма"},
        {"the rows of the table", 42, {{"_Table", "Npp=1;A=x|Npp=2|Npp=3"}}, "CountDoc", "3"},
        {"an empty table", 42, {}, "CountDoc", "0"},
        {"a six-digit contract date", 53, {{"VneshDate", "170315"}}, "VneshDate", "15.03.2017"},
        {"a previous passport of 0 is none", 53, {{"PSPNumLast", "0"}}, "PSPNumLast", ""},
        {"a previous passport of 00 stays", 53, {{"PSPNumLast", "00"}}, "PSPNumLast", "00"},
        {"the receipts add nothing", 52, {{"SumZach", "1"}}, "Amount", nullptr},
    };
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CLIENT_SQUERY::sQuery q;
        q.QueryType = c.type;
        CDocShowArray block;
        for (auto& [name, value] : c.params) {
            q.AddParam(sInputParam(0, 0, name, value));
            // The raw value is in the block before the builder runs. For a field such as
            // "VneshDate" the lookup below must therefore find the converted value, not the one
            // put in here.
            AddField(block, name, value);
        }
        ReestrPrintBuilder build = ReestrPrintBuilderOf(c.type);
        // Checked before the call because a type without a builder yields a null pointer, as type
        // 134 shows at the end.
        ASSERT_NE(nullptr, build);
        build(q, block);
        sItemDocShow* item = block.GetItemByCodeStr(c.code, 0);
        // A null value means that the block must have no such field; the case ends here, as there
        // is no item to compare.
        if (!c.value) {
            EXPECT_EQ(nullptr, item);
            continue;
        }
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(CString(c.value), item->strValue);
    }
    // An amount that is no amount stops the print.
    CLIENT_SQUERY::sQuery bad;
    bad.AddParam(sInputParam(0, 0, "004", "12a"));
    CDocShowArray block;
    // The error leaves the builder uncaught; it is the print command that turns it into a message.
    EXPECT_THROW(ReestrPrintBuilderOf(9)(bad, block), MoneyStrError);
    EXPECT_EQ(nullptr, ReestrPrintBuilderOf(134));
}

TEST_F(ReestrPrint, TheNamesOfTheMarkedCodesAreJoined) {
    // Only codes 5 and 7 exist, so code 9 in the calls below has no name to give.
    Column("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
           "(0, 2, 5, 1, 'А'), (0, 2, 7, 1, 'Б')");
    EXPECT_EQ(CString("А; Б; "), JoinAnalyticNames("x №5$ y №7$"));
    EXPECT_EQ(CString(""), JoinAnalyticNames("no codes"));
    // A code counts only between "№" and "$". Code 5 is found, 9 is not in the table and is
    // skipped, and 7 has no closing "$", so the result is "А; ". Each name is followed by the
    // separator, the last one too.
    EXPECT_EQ(CString("А; "), JoinAnalyticNames("№5$№9$№7"));
    // Rows are counted by the mark "Npp" with its case respected: three match, and "npp" does not.
    EXPECT_EQ(3, CountTableRows("Npp Npp Npp npp"));
}

// ---------------------------------------------------------------- settings

TEST_F(ReestrPrint, ThePrintFormsAreKeptPerTypeAndAnEmptyProfileNamesTheRegistersOwn) {
    sReestrSettings settings;
    // The types are listed before Load, which then gives each entry its form name. Type 9 gets the
    // bare name; 17 and 54 get it with their number added.
    for (long type : {9L, 17L, 54L}) {
        sReestrPrintForm form;
        form.QueryType = type;
        settings.Forms.push_back(form);
    }
    settings.Load();
    EXPECT_EQ(0, settings.StoreLastParam);
    EXPECT_EQ(CString("Belvorant"), settings.Forms[0].FormId);
    EXPECT_EQ(CString("Belvorant17"), settings.Forms[1].FormId);
    EXPECT_EQ(CString("Belvorant54"), settings.Forms[2].FormId);

    sReestrSettings changed = settings;
    EXPECT_TRUE(changed == settings);
    changed.Forms[1].FormId = "MYFORM";
    changed.StoreLastParam = 1;
    EXPECT_FALSE(changed == settings);
    // Saved from one object and loaded into another, so the equality below proves that the values
    // went through the profile.
    changed.Save();
    settings.Load();
    EXPECT_TRUE(changed == settings);
    EXPECT_EQ(CString("MYFORM"), settings.Forms[1].FormId);
    EXPECT_EQ(1u, orn::profile::GetInt(ReestrProfileSection(), "StoreLastParam", 0));
}

// Follows one change through the sheet: type 18 gets a new form name, Cancel asks about the
// unsaved change and is itself cancelled, and OK then stores it.
TEST_F(ReestrPrint, TheSetUpChangesAPrintFormAndCancelAsksBeforeDroppingAChange) {
    Store(18, 16, {{"Number", "1"}, {"005", "1"}}, ThisMonth(1, "10:00:00").c_str());
    OnPeriod("18 - Платежное поручение в валюте", {16});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    const char* sheet = "Настройка реестра документов";
    auto gridOf = [](test::Dialog& d) {
        // The grid is the library's own class (its type is not exported).
        CWnd* wnd = CWnd::FromHandlePermanent(d.item(IDC_SETUP_GRID));
        // The class is recognised by its MFC runtime name. The cast that follows is valid only
        // after this match; a missing window or one of another class gives null.
        const bool grid = wnd && std::strcmp(wnd->GetRuntimeClass()->m_lpszClassName, "CReestrFormsGrid") == 0;
        return grid ? static_cast<CReestrFormsGrid*>(wnd) : nullptr;
    };
    // The row of type 18 changed, then Cancel: the question, answered Cancel
    // keeps the sheet; then OK keeps the change.
    std::vector<std::string> rows;
    ui.onDialog(sheet, [&](test::Dialog& d) {
        CReestrFormsGrid* grid = gridOf(d);
        ASSERT_NE(nullptr, grid);
        // Row 0 holds the titles, so the data runs from 1 up to and including the row count.
        for (ROWCOL r = 1; r <= grid->GetRowCount(); ++r)
            rows.push_back(Cp1251ToUtf8(Cell(*grid, r, 1) + "=" + Cell(*grid, r, 2)));
        // The grid pads type numbers to three digits, hence "018" here, and hence the extra "0"
        // put before TypeItem's two-digit text in the check of the first row.
        for (ROWCOL r = 1; r <= grid->GetRowCount(); ++r)
            if (Cell(*grid, r, 1).Left(3) == "018") grid->SetCurrentCell(r, 1);
        // Registered before the edit command, which opens this dialog from inside the sheet's own
        // handler.
        ui.onDialog(IDD_REESTR_FORM, [](test::Dialog& f) {
            EXPECT_EQ(CString("18"), f.text(IDC_FORM_TYPE));
            EXPECT_EQ(CString("Belvorant18"), f.text(IDC_FORM_ID));
            f.retype(IDC_FORM_ID, "VAL18");
            f.focus(IDC_FORM_ID);
            f.press(VK_RETURN); // Enter in a field moves on
            EXPECT_FALSE(f.ended());
            f.click(IDOK);
        });
        grid->SendMessage(WM_COMMAND, ID_SETUP_EDIT, 0);
        grid->GetParent()->SendMessage(WM_COMMAND, ID_SETUP_EDIT, 0);
        // The answer to the question that Cancel raises on the next line; it must be queued first.
        ui.answer(IDCANCEL);
        d.click(IDCANCEL);
        EXPECT_FALSE(d.ended()); // the change is kept on Cancel in the question
        d.focus(IDC_SETUP_STORELAST);
        d.press(VK_RETURN); // Enter on the check box moves on
        EXPECT_FALSE(d.ended());
        d.click(IDOK);
    });
    Command(frame, ID_REESTR_SETUP);
    // Guards rows[0] and also shows that the sheet did open, since the rows are collected in its
    // handler.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(Cp1251ToUtf8(("0" + std::string(TypeItem(9)) + "=Belvorant").c_str()), rows[0]);
    // Just one question was asked, by Cancel; OK stores the change without asking.
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_EQ(CString("Сохранение параметров"), ui.messages()[0].caption);
    EXPECT_EQ(CString("VAL18"), orn::profile::GetString(ReestrProfileSection(), "18", ""));
    // The open window takes the new form at once, without being opened again.
    EXPECT_EQ(CString("VAL18"), Doc(frame)->PrintForm(18)->FormId);
}

// ---------------------------------------------------------------- the state list

TEST_F(ReestrPrint, TheStatesStandByCodeAndTheListDisabledGreysThemKeepingTheMarks) {
    std::vector<long> codes;
    // The flags start true and are only ever lowered, so an empty list would leave them standing;
    // the search for code 16 below rules that out.
    bool greyed = true, kept = true, restored = true;
    int height = 0;
    ui.onDialog(kPeriodDialog, [&](test::Dialog& d) {
        d.click(1018); // the list of states
        auto* states = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(d.item(1019)));
        ASSERT_NE(nullptr, states);
        std::vector<int> marks;
        for (int i = 0; i < states->GetCount(); ++i) {
            // The code is taken from the record behind the item and not from its text, so the
            // order is checked on numbers.
            codes.push_back(reinterpret_cast<sReestrStateItem*>(states->GetItemDataPtr(i))->Code);
            marks.push_back(states->GetCheck(i));
        }
        height = states->GetItemHeight(0);
        d.click(1017); // one state: the list is disabled
        for (int i = 0; i < states->GetCount(); ++i) {
            greyed = greyed && !states->IsEnabled(i);
            // Compared item by item with the marks taken before the list was disabled, so a mark
            // that moved to another state would be noticed too.
            kept = kept && states->GetCheck(i) == marks[static_cast<size_t>(i)];
        }
        d.click(1018);
        for (int i = 0; i < states->GetCount(); ++i)
            restored = restored && states->IsEnabled(i);
        d.click(IDCANCEL);
    });
    // Cancelling the dialog opens no window, so there is no frame to return.
    EXPECT_EQ(nullptr, RunTask(kRegister, "Готово!"));
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_NE(codes.end(), std::find(codes.begin(), codes.end(), 16));
    EXPECT_TRUE(greyed);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(restored);
    EXPECT_EQ(16, height); // the rows the list measured itself
}

// ---------------------------------------------------------------- filters

TEST(ReestrRanges, AStartAfterASetEndIsRefused) {
    // The casts select the constructor that takes day, month and year; d1 is the day before d2.
    const Date d1(static_cast<unsigned char>(1), static_cast<unsigned char>(3), 2026L);
    const Date d2(static_cast<unsigned char>(2), static_cast<unsigned char>(3), 2026L);
    // A zero date as the end means that no end is set, so any start is accepted. Equal dates are
    // accepted as well and make a range of one day.
    EXPECT_FALSE(ReestrDatesWrong(d1, Date(0L)));
    EXPECT_FALSE(ReestrDatesWrong(d1, d1));
    EXPECT_FALSE(ReestrDatesWrong(d1, d2));
    EXPECT_TRUE(ReestrDatesWrong(d2, d1));
    // An end of 0 means no end, so 100 to 0 passes while 100 to 50 is refused. A negative end does
    // count as set: -10 to -5 is in order, -5 to -10 is not.
    const struct {
        const char *from, *to;
        bool wrong;
    } amounts[] = {{"100", "0", false}, {"100", "50", true}, {"-10", "-5", false}, {"-5", "-10", true},
                   {"50", "50", false}};
    for (const auto& c : amounts)
        EXPECT_EQ(c.wrong, ReestrAmountsWrong(Money(c.from), Money(c.to))) << c.from << " " << c.to;
}

TEST_F(ReestrPrint, TheDealPassportFilterRefusesAWrongRangeAndNarrowsTheRows) {
    Store(53, 6, {{"Time", "05.12.2026"}, {"PSPNum", "261205/000001/00001"}, {"ContrName", "ACME"}},
          ThisMonth(1, "10:00:00").c_str());
    Store(53, 6, {{"Time", "06.12.2026"}, {"PSPNum", "261206/000002/00001"}, {"ContrName", "Globex"}},
          ThisMonth(1, "11:00:00").c_str());
    ui.onDialog(136, [](test::Dialog& d) { d.click(IDOK); });
    CBaseChildFrame* frame = RunTask("Реестр паспортов сделки", "Готово!");
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(2u, Doc(frame)->m_shown.size());
    ui.answer(IDOK);
    int opened = 0;
    ui.onDialog(IDD_PS_FILTER, [&](test::Dialog& d) {
        ++opened;
        d.retype(IDC_PSF_AMOUNT_FROM, "100");
        d.retype(IDC_PSF_AMOUNT_TO, "50");
        d.click(IDOK); // refused: the dialog stays
        // With both bounds back at zero the amounts no longer restrict anything, and the name
        // alone narrows the list. The stored passports carry no amount.
        d.retype(IDC_PSF_AMOUNT_TO, "0");
        d.retype(IDC_PSF_AMOUNT_FROM, "0");
        // Matches part of the name in any case: "glob" finds "Globex".
        d.type(IDC_PSF_CONTRNAME, "glob");
        d.click(IDOK);
    });
    Command(frame, ID_REESTR_FILTER);
    // One opening shows that the refused OK kept the same dialog with its entries, and did not
    // close and reopen it.
    EXPECT_EQ(1, opened);
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_EQ(CString("Сумма начала диапазона стоимости товаров по внешнеторг. договору не может быть больше "
                      "суммы окончания диапазона"),
              ui.messages()[0].text);
    EXPECT_EQ(CString("Предупреждение"), ui.messages()[0].caption);
    ASSERT_EQ(1u, Doc(frame)->m_shown.size());
    CString name;
    Doc(frame)->m_shown[0]->GetParam("ContrName", name);
    EXPECT_EQ(CString("Globex"), name);
}

TEST_F(ReestrPrint, ClearingTheApplicationsFilterClearsWhatItDoesNotShowToo) {
    Store(54, 6, {{"Time", "05.12.2026"}, {"PSPNumAdd", "1"}}, ThisMonth(1, "10:00:00").c_str());
    ui.onDialog(136, [](test::Dialog& d) { d.click(IDOK); });
    CBaseChildFrame* frame = RunTask("Реестр приложений к ПС/ВО", "Готово!");
    ASSERT_NE(nullptr, frame);
    // The criteria object is shared by both registers' dialogs, and this dialog has no field for
    // the name. If clearing reset just the visible fields, this criterion would go on hiding rows
    // unseen.
    Doc(frame)->m_psFilter.ContrName = "ACME"; // set by the other register's dialog
    Doc(frame)->m_psFilter.AddNum = "7";
    ui.onDialog(IDD_PSVO_FILTER, [](test::Dialog& d) {
        EXPECT_EQ(CString("7"), d.text(IDC_PSF_ADDNUM));
        d.click(IDC_FILTER_CLEAR);
        EXPECT_EQ(CString(""), d.text(IDC_PSF_ADDNUM));
        d.click(IDOK);
    });
    Command(frame, ID_REESTR_FILTER);
    EXPECT_EQ(CString(""), Doc(frame)->m_psFilter.ContrName);
    EXPECT_EQ(CString(""), Doc(frame)->m_psFilter.AddNum);
    EXPECT_EQ(1u, Doc(frame)->m_shown.size());
    EXPECT_EQ("", Messages());
}

// Unlike the applications' filter, which opens showing the current criteria, this one opens blank,
// so OK on untouched fields removes the criteria in force.
TEST_F(ReestrPrint, TheReceiptsFilterOpensEmptyAndItsOkReplacesTheCriteria) {
    Store(52, 16, {{"DateZach", "05.12.2026"}, {"SumZach", "100"}, {"FactName", "A"}},
          ThisMonth(1, "10:00:00").c_str());
    Store(52, 16, {{"DateZach", "06.12.2026"}, {"SumZach", "500"}, {"FactName", "B"}},
          ThisMonth(1, "11:00:00").c_str());
    ui.onDialog(136, [](test::Dialog& d) { d.click(IDOK); });
    CBaseChildFrame* frame =
        RunTask("Реестр документов \"Сведения о поступлении средств на счет\"", "Готово!");
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(2u, Doc(frame)->m_shown.size());
    ui.onDialog(IDD_RECEIPT_FILTER, [](test::Dialog& d) {
        // Only the lower bound is given; the upper one stays unset, so the receipt of 500 remains
        // and that of 100 drops out.
        d.retype(IDC_RECEIPT_AMOUNT_FROM, "200");
        d.click(IDOK);
    });
    Command(frame, ID_REESTR_FILTER);
    ASSERT_EQ(1u, Doc(frame)->m_shown.size());
    // Opened again it is empty; "Очистить" keeps it open; OK shows all again.
    ui.onDialog(IDD_RECEIPT_FILTER, [](test::Dialog& d) {
        // The bound of 200 is still in force on the rows at this moment, yet the field reads as
        // zero.
        EXPECT_EQ(0, Money(d.text(IDC_RECEIPT_AMOUNT_FROM).GetString()).ToDouble());
        d.click(IDC_RECEIPT_CLEAR);
        d.click(IDOK);
    });
    Command(frame, ID_REESTR_FILTER);
    EXPECT_EQ(2u, Doc(frame)->m_shown.size());
    EXPECT_EQ("", Messages());
}

} // namespace belvorant_test
