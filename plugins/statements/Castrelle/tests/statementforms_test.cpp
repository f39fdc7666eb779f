// The RTF statement forms: the report forms' repeated blocks in the RTF
// engine, and statements printed through CVpskPrint (loaded by name) into the
// caller's file through each form builder, for a table of bank editions.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "outside/tarvimole/report.h"
#include "outside/ulcander/ulcander.h"
#include "platform/win/codepage.h"
#include "platform/win/file.h"
#include "platform/win/profile.h"
#include "pluginlib/classloader.h"
#include "pluginlib/interfaces.h"
#include "pluginlib/passport.h"
#include "statement_fixture.h"
#include "vpskarchive.h"
#include "vpskprint.h"

namespace ct {
namespace {

TEST(ReportForm, ModulesFillTheirBlocksInReportOrder) {
    CReport report;
    auto module = [&](const char* name, std::vector<std::pair<const char*, const char*>> gaps) {
        report.BeginReportModule(name);
        for (auto [gap, value] : gaps)
            report.AddGapValue(gap, value);
    };
    module("BeginDesc", {{"H", "head"}});
    module("Row", {{"A", "1"}, {"B", "x{y}"}});
    module("Row", {{"A", "2"}});
    module("Row", {{"A", "3"}, {"A", "4"}, {"A", "5"}});
    module("Unknown", {{"A", "9"}});
    module("EndDesc", {{"T", "t"}});
    struct Case {
        const char* form;
        const char* filled;
    };
    const Case cases[] = {
        // One copy of the block per module; text between blocks is not written; outside the
        // blocks a gap's first value anywhere.
        {"{<H>|<@Row>[<A>:<B>]<@/Row>between<@EndDesc>end <T><@/EndDesc> tail <H><A>}",
         "{head|[1:x\\{y\\}][2:][3\\par 4\\par 5:]end t tail head1}"},
        // The n-th placeholder takes the n-th value, the last one the rest.
        {"<@Row><A>,<A>;<@/Row>", "1,;2,;3,4\\par 5;"},
        // A form without blocks; an unclosed block is text.
        {"<H> <T>", "head t"},
        {"<H><@Row><A>", "head<@Row>1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        EXPECT_EQ(std::string(c.filled), orn::rtf::Fill(c.form, report.Modules()));
    }
    report.CleanReportData();
    EXPECT_EQ(std::string("{}"), orn::rtf::Fill("{<@Row><A><@/Row>}", report.Modules()));
}

using Items = std::vector<std::pair<const char*, const char*>>;

// A rouble statement of three documents; the second has no purpose.
const Items kRouble = {
    {"Header5", "Клиент: ООО Демо"},
    {"Header6", "12345"},
    {"MFOStmp", "153001795"},
    {"DateIn", "01.03.2017"},
    {"DocDate", "01.03.2017"},
    {"Credit", "0"},
    {"Summa", "10.00"},
    {"KorName", "ООО Альфа"},
    {"Nazn", "за товар  "},
    {"CodPayInBudget", "11"},
    {"ThirdUNP", "100200301"},
    {"DocDate", "02.03.2017"},
    {"Credit", "0"},
    {"Summa", "20.00"},
    {"DocDate", "03.03.2017"},
    {"Credit", "5.00"},
    {"Summa", "5.00"},
    {"Nazn", "аренда"},
    {"DB", "30.00"},
    {"CR", "5.00"},
    {"AcPa1", "3012000000001"},
    {"DateOut", "03.03.2017"},
};

// A currency statement of two sections, 840 and 978, one document each.
const Items kCurrency = {
    {"Header4", "Выписка по счету 3012"},
    {"Header6", "12345"},
    {"DateIn", "01.03.2017"},
    {"I1", "840"},
    {"DateIn", "01.03.2017"},
    {"I1", "978"},
    {"DocDate", "01.03.2017"},
    {"I2", "840"},
    {"Summa", "100.00"},
    {"Nazn", "за доллары"},
    {"DocDate", "02.03.2017"},
    {"I2", "978"},
    {"Summa", "200.00"},
    {"Nazn", "за евро"},
    {"I3", "840"},
    {"I3", "978"},
    {"Header3", "Итого 01.01.2000"},
};

// An attachment of edition 2: two documents with their totals at the end.
const Items kAttachment = {
    {"DocDate", "01.03.2017"}, {"KorName", "ООО Альфа"}, {"Nazn", "за\r\nтовар"}, {"DocDate", "02.03.2017"},
    {"KorName", "ООО Бета"},   {"Nazn", "аренда"},       {"CR", "7.00"},          {"DB", "30.00"},
};

class StatementForms : public StatementWindow {
protected:
    void SetUp() override {
        StatementWindow::SetUp();
        auto& inst = session.installation();
        // One small form per builder, each with the blocks of its modules.
        const std::pair<const char*, const char*> forms[] = {
            {"gen.rtf", "{\\rtf1 <@BeginDesc>Шапка <Header5><Header4>\\par <@/BeginDesc>"
                        "<@BeginDocs>Документ <DocDate> <Summa>\\par <@/BeginDocs>"
                        "<@PayNameCell>Назначение <PayNameCell>\\par <@/PayNameCell>"
                        "<@Orb>Остаток <I3>\\par <@/Orb><@EndDesc>Итого <DB>\\par <@/EndDesc>}"},
            {"titled.rtf", "{\\rtf1 <@BeginDesc>Титул <Header6> <ClientUNN> <Header7>\\par <@/BeginDesc>"
                           "<@BeginDocs>Документ <DocDate> <Summa>\\par <@/BeginDocs>"
                           "<@PayInBudget>Бюджет <PayInBudget>\\par <@/PayInBudget>"
                           "<@PayNameCell>Назначение <PayNameCell>\\par <@/PayNameCell>"
                           "<@EndDesc>Итого <DB>\\par <@/EndDesc>}"},
            {"iban.rtf", "{\\rtf1 <@BeginDesc>Банк <Header101>|<Header6_ADD>|<Header7>\\par <@/BeginDesc>"
                         "<@BeginDocs>Документ <DocDate>\\par <@/BeginDocs><@HMP_LINE>-----\\par <@/HMP_LINE>"
                         "<@PayNameCell>Назначение <PayNameCell> <KorNameOnly>\\par <@/PayNameCell>"
                         "<@EndDesc>Итого <DB>\\par <@/EndDesc>}"},
            {"dc.rtf",
             "{\\rtf1 <@BeginDesc>Банк <MFOStmp>\\par <@/BeginDesc>"
             "<@BeginDocsDbTitle>ДЕБЕТ\\par <@/BeginDocsDbTitle><@BeginDocsDb>Д <DocDate> <Summa>\\par "
             "<@/BeginDocsDb><@PayNameCellDb>ДН <PayNameCellDb>\\par <@/PayNameCellDb>"
             "<@BeginDocsDbOb>Оборот Д <DB>\\par <@/BeginDocsDbOb>"
             "<@BeginDocsCrTitle>КРЕДИТ\\par <@/BeginDocsCrTitle><@BeginDocsCr>К <DocDate> <Summa>\\par "
             "<@/BeginDocsCr><@PayNameCellCr>КН <PayNameCellCr>\\par <@/PayNameCellCr>"
             "<@BeginDocCrOb>Оборот К <CR>\\par <@/BeginDocCrOb><@EndDesc>Счет <AcPa1>\\par <@/EndDesc>"
             "<@BeginPril>П <DocDate> <KorName> <Nazn>\\par <@/BeginPril>"
             "<@EndPril>Обороты <CR> <DB>\\par <@/EndPril>"
             "<@BeginDocs>Док <DocDate>\\par <@/BeginDocs><@PayNameCell>Н <PayNameCell>\\par "
             "<@/PayNameCell>}"},
            {"sec.rtf", "{\\rtf1 <@BeginDesc>Выписка <Header4>\\par <@/BeginDesc>"
                        "<@BeginDocs>Документ <DocDate> <Summa>\\par <@/BeginDocs>"
                        "<@AddFields>Доп <AddFields>\\par <@/AddFields>"
                        "<@PayNameCell>Назначение <PayNameCell>\\par <@/PayNameCell>"
                        "<@Orb>Остаток <I3>\\par <@/Orb><@EndDesc>Итого <DB>\\par <@/EndDesc>}"},
        };
        for (auto [file, text] : forms)
            inst.writeFile((std::string("forms/rtf/") + file).c_str(), text);
        // The IBAN switch period's form serves without RTF forms too: the plain section names it.
        inst.writeFile("forms/iban.rtf", forms[2].second);
        const std::pair<const char*, const char*> keys[] = {
            {"GEN", "gen.rtf"},  {"VPSKNew.txt", "titled.rtf"}, {"VPSKCURNew.txt", "titled.rtf"},
            {"IBN", "iban.rtf"}, {"IBNCURNew.txt", "iban.rtf"}, {"DC", "dc.rtf"},
            {"SEC", "sec.rtf"},  {"DC_P8", "dc.rtf"},           {"SEC_L10", "sec.rtf"},
        };
        for (auto [key, file] : keys)
            inst.writeIni("forms\\forms.ini", "formsfine", key, file);
        inst.writeIni("forms\\forms.ini", "forms", "IBN", "iban.rtf");
        inst.writeIni("forms\\forms.ini", "forms", "IBNCURNew.txt", "iban.rtf");
        std::snprintf(GetPassport()->UNN, sizeof GetPassport()->UNN, "%s", "190000020");
    }
    void TearDown() override {
        GetGlobalData()->Options &= ~2;
        GetGlobalData()->FineReport = 0;
        StatementWindow::TearDown();
    }
    std::string Exported() {
        std::ifstream in(orn::path::NativeString(session.installation().path("ornpltdoc.txt")),
                         std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(StatementForms, EachEditionsStatementGoesThroughItsFormIntoTheFile) {
    struct Case {
        const char* bank;
        long type;
        int fineReport;
        int option;
        long templ; // "TemplMod400" / "TemplMod600"
        const char* form;
        const Items* items;
        std::vector<const char*> lines; // in the RTF's text, in this order
        const char* absent;             // nowhere in it ("" nothing)
    };
    const Case cases[] = {
        // Rule D, the general form: a block per document, the purposes joined.
        {"ОАО Гранитбанк",
         400,
         1,
         0,
         0,
         "GEN",
         &kRouble,
         {"Шапка Клиент: ООО Демо", "Документ 01.03.2017 10.00", "Назначение ООО Альфа\r\nза товар",
          "Документ 02.03.2017 20.00", "Документ 03.03.2017 5.00", "Назначение аренда", "Итого 30.00"},
         ""},
        // Rule D, edition 14: a document with a purpose and no "Db" takes in the next ones.
        {"ОАО Орбита",
         400,
         1,
         0,
         0,
         "GEN",
         &kRouble,
         {"Документ 01.03.2017\r\n02.03.2017\r\n03.03.2017 10.00",
          "Назначение Наименование корреспондента: ООО Альфа\r\nНазначение: \r\nза товар"},
         ""},
        // Rule F: the general form per currency section, each with its own document.
        {"ОАО Неманбанк",
         600,
         1,
         1,
         0,
         "GEN",
         &kCurrency,
         {"Шапка Выписка по счету 840 3012", "Документ 01.03.2017 100.00", "Назначение за доллары",
          "Остаток 840", "Шапка Выписка по счету 978 3012", "Документ 02.03.2017 200.00",
          "Назначение за евро", "Остаток 978"},
         ""},
        // Rule C, edition 9: the titled form with the client's UNP and the budget code.
        {"ОАО Инвестор",
         400,
         1,
         0,
         0,
         "VPSK.txt",
         &kRouble,
         {"Титул 12345 УНП 190000020", "Документ 01.03.2017 10.00", "Бюджет 11", "Назначение за товар",
          "Документ 02.03.2017 20.00", "Документ 03.03.2017 5.00", "Назначение аренда", "Итого 30.00"},
         "ООО Альфа\r\n"},
        // Rule G: the titled form per currency section.
        {"ОАО Рубикон",
         600,
         1,
         0,
         0,
         "VPSKCUR.txt",
         &kCurrency,
         {"Код валюты   840", "Документ 01.03.2017 100.00", "Назначение за доллары", "Код валюты   978",
          "Документ 02.03.2017 200.00", "Назначение за евро"},
         ""},
        // Rule C, edition 15, without RTF forms too: the bank-code requisites, a line for the
        // document without a purpose, the last purpose block marked.
        {"ОАО Приортраст",
         400,
         0,
         0,
         0,
         "IBN",
         &kRouble,
         {"Банк Г. МИНСК, ЗАО \"ЗЕЛВАРБАНК\", код:749||", "Документ 01.03.2017", "Назначение за товар \r\n",
          "Документ 02.03.2017", "-----", "Документ 03.03.2017", "Назначение аренда ROW-KorNameOnly",
          "Итого 30.00"},
         "БИК"},
        // Rule H: the same form per currency section.
        {"ОАО Приортраст",
         600,
         1,
         0,
         0,
         "IBNCUR.txt",
         &kCurrency,
         {"Код валюты   840", "Документ 01.03.2017", "Назначение за доллары ROW-KorNameOnly",
          "Код валюты   978", "Документ 02.03.2017", "Назначение за евро ROW-KorNameOnly"},
         ""},
        // Rule B, edition 8 with the default template: debit and credit sections with their turnovers.
        {"ОАО Зенитбанк",
         3,
         1,
         0,
         0,
         "DC",
         &kRouble,
         {"Банк 153001795", "ДЕБЕТ", "Д 01.03.2017 10.00", "ДН ООО Альфа\r\nза товар", "Д 02.03.2017 20.00",
          "Оборот Д 30.00", "КРЕДИТ", "К 03.03.2017 5.00", "КН аренда", "Оборот К 5.00",
          "Счет 3012000000001"},
         ""},
        // Rule B, edition 8 with template 2: the plain statement, its form "_P8".
        {"ОАО Зенитбанк",
         400,
         1,
         0,
         2,
         "DC.txt",
         &kRouble,
         {"Банк 153001795", "Док 01.03.2017", "Н ООО Альфа\r\nза товар", "Док 02.03.2017", "Док 03.03.2017",
          "Н аренда", "Счет 3012000000001"},
         "ДЕБЕТ"},
        // Rule B, edition 2: the attachment, a block per document and the totals after them.
        {"ОАО Белтрейд",
         3,
         1,
         0,
         0,
         "DC",
         &kAttachment,
         {"П 01.03.2017 ООО Альфа затовар", "П 02.03.2017 ООО Бета аренда", "Обороты 7.00 30.00"},
         ""},
        // Rule A: the sectioned form with the additional fields.
        {"ОАО Вестабанк",
         400,
         1,
         0,
         0,
         "SEC",
         &kRouble,
         {"Документ 01.03.2017 10.00", "Доп УНП третьего лица: 100200301", "Назначение ООО Альфа\r\nза товар",
          "Документ 02.03.2017 20.00", "Документ 03.03.2017 5.00", "Назначение аренда", "Итого 30.00"},
         ""},
        // Rule A, edition 17 with template 5: no module breaks, so no document block.
        {"ОАО Славия", 400, 1, 0, 5, "SEC", &kRouble, {"Выписка"}, "Документ"},
        // Rule A, a currency statement cut into its sections with a page between them.
        {"ОАО Вестабанк",
         600,
         1,
         1,
         0,
         "SEC",
         &kCurrency,
         {"Выписка по 840 3012", "Документ 01.03.2017 100.00", "Назначение за доллары", "Остаток 840", "\f",
          "Выписка по 978 3012", "Документ 02.03.2017 200.00", "Назначение за евро", "Остаток 978"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Cp1251ToUtf8(std::string(c.bank) + " " + std::to_string(c.type)));
        ::DeleteFile(session.installation().path("ornpltdoc.txt"));
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", c.bank);
        GetGlobalData()->FineReport = c.fineReport;
        if (c.option)
            GetGlobalData()->Options |= 2;
        else
            GetGlobalData()->Options &= ~2;
        orn::profile::WriteInt(VpskProfileSection(), "TemplMod400", c.templ);
        orn::profile::WriteInt(VpskProfileSection(), "TemplMod600", c.templ);
        CClassLoader loader;
        ASSERT_EQ(1, loader.LoadClass("CVpskPrint", "Castrelle.dll"));
        auto* print = loader.Get<CIQueryPrint>();
        ASSERT_NE(nullptr, print);
        CLIENT_SQUERY::sQuery q;
        q.QueryType = c.type;
        auto* list = new CDocShowArray;
        list->Add(sItemDocShow(-1, "", c.form));
        for (auto [code, value] : *c.items)
            list->Add(CString(code), CString(value));
        std::string file = session.installation().path("ornpltdoc.txt").GetString();
        ASSERT_EQ(1, print->PrintQuery(&q, list, nullptr, 1, file.data(), 1, 0, &sql, 0));
        const std::string rtf = Exported();
        ASSERT_EQ(0u, rtf.rfind("{\\rtf1", 0)) << Cp1251ToUtf8(rtf);
        const std::string text = orn::rtf::PlainText(rtf);
        size_t at = 0;
        for (const char* line : c.lines) {
            const size_t found = text.find(line, at);
            ASSERT_NE(std::string::npos, found) << Cp1251ToUtf8(line) << " in\n" << Cp1251ToUtf8(text);
            at = found + std::strlen(line);
        }
        if (*c.absent) {
            EXPECT_EQ(std::string::npos, text.find(c.absent)) << Cp1251ToUtf8(text);
        }
        EXPECT_EQ(c.fineReport, GetGlobalData()->FineReport);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StatementForms, TheIbanSwitchPeriodPicksFormAndRequisites) {
    auto& inst = session.installation();
    inst.writeFile("forms/rtf/ibn.rtf", "{\\rtf1 <@BeginDesc>Новая <Header101>\\par <@/BeginDesc>}");
    inst.writeIni("forms\\forms.ini", "formsfine", "IBN_ibn", "ibn.rtf");
    SetBankSetting(29, "04.07.2017", &sql);
    std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", "ОАО Приортраст");
    GetGlobalData()->FineReport = 1;
    struct Case {
        const char* start;
        const char* end;
        const char* line; // the form's head line
    };
    const Case cases[] = {
        {"01.07.2017", "10.07.2017", "Новая Г. МИНСК, ЗАО \"ЗЕЛВАРБАНК\", БИК ZLVRBY22"},
        {"10.07.2017", "20.07.2017", "Новая Г. МИНСК, ЗАО \"ЗЕЛВАРБАНК\", БИК ZLVRBY22"},
        {"01.06.2017", "30.06.2017", "Банк Г. МИНСК, ЗАО \"ЗЕЛВАРБАНК\", код:749"},
        // The switch date must lie before the end.
        {"01.06.2017", "04.07.2017", "Банк Г. МИНСК, ЗАО \"ЗЕЛВАРБАНК\", код:749"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        ::DeleteFile(inst.path("ornpltdoc.txt"));
        CDocShowArray* list = new CDocShowArray;
        list->Add(sItemDocShow(-1, "", "IBN"));
        for (auto [code, value] :
             Items{{"DateIn", c.start}, {"DocDate", c.start}, {"DB", "1.00"}, {"DateOut", c.end}})
            list->Add(CString(code), CString(value));
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 400;
        std::string file = inst.path("ornpltdoc.txt").GetString();
        CVpskPrint print;
        ASSERT_EQ(1, print.PrintQueryKind(&q, list, nullptr, 1, file.c_str(), 1, 0, &sql, "Vpsk"));
        const std::string text = orn::rtf::PlainText(Exported());
        EXPECT_EQ(0u, text.find(c.line)) << Cp1251ToUtf8(text);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StatementForms, ShownInTheRtfViewerOrExportedAnew) {
    auto& inst = session.installation();
    std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", "ОАО Вестабанк");
    GetGlobalData()->FineReport = 1;
    auto statement = [] {
        auto* list = new CDocShowArray;
        list->Add(sItemDocShow(-1, "", "SEC"));
        for (auto [code, value] : kRouble)
            list->Add(CString(code), CString(value));
        return list;
    };
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 400;
    CVpskPrint print;
    // Shown: the filled form in the viewer, nothing written.
    CString shown;
    ui.onDialog(kRtfViewer, [&](test::Dialog& d) {
        CWnd::FromHandle(::GetDlgItem(d.item(1000), 1))->GetWindowText(shown);
        d.close();
    });
    ASSERT_EQ(1, print.PrintQueryKind(&q, statement(), nullptr, 1, nullptr, 1, 1, &sql, "Vpsk"));
    EXPECT_NE(-1, shown.Find("Документ 03.03.2017 5.00")) << shown.GetString();
    EXPECT_NE(-1, shown.Find("Доп УНП третьего лица: 100200301")) << shown.GetString();
    // The export kind replaces what the file held and shows nothing.
    inst.writeFile("export.rtf", "old");
    std::string file = inst.path("export.rtf").GetString();
    shown.Empty();
    ASSERT_EQ(1, print.PrintQueryKind(&q, statement(), nullptr, 1, file.c_str(), 1, 1, &sql, "QLXEXPORT"));
    EXPECT_TRUE(shown.IsEmpty());
    std::ifstream in(orn::path::NativeString(inst.path("export.rtf")), std::ios::binary);
    std::ostringstream exported;
    exported << in.rdbuf();
    EXPECT_EQ(0u, exported.str().find("{\\rtf1 ")) << exported.str();
    EXPECT_NE(std::string::npos, orn::rtf::PlainText(exported.str()).find("Итого 30.00"));
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
} // namespace ct
