// The viewer library as its callers and users meet it: field lists, form
// filling, the viewer dialog, printing to files and printers, RTF forms.
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docfiles.h"
#include "docview/docshowdlg.h"
#include "docview/feldrin.h"
#include "docview/quickview.h"
#include "docview/showdocument.h"
#include "docview/textprint.h"
#include "feldrin_fixture.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "testing/shareduser.h"
#include "outside/ulcander/ulcander.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"

namespace {

// A document over a list of the test's own, for the form filler.
struct Filler {
    CDocShowArray list;
    CShowDocument doc;
    Filler() { doc.pList = &list; }
    ~Filler() { doc.pList = nullptr; }
    std::string fill(const char* tpl, long line, long* result = nullptr) {
        CString s(tpl);
        long r = doc.FillLine(s, line);
        if (result) *result = r;
        return S(s);
    }
};

} // namespace

TEST(DocShowArray, CodesLookupsAndBlocks) {
    CDocShowArray l;
    ASSERT_EQ(1, l.GetSize());
    EXPECT_EQ(CString("-02"), l[0].strCode);
    EXPECT_EQ(&l[0], l.GetItemByCodeStr("-02", 0));
    l.Add(7L, "a");
    l.Add(-5L, "b");
    l.Add(1234L, "c");
    l.Add("NaznText", "123abc");
    l.Add("", "42");
    EXPECT_EQ(CString("007"), l[1].strCode);
    EXPECT_EQ(CString("-05"), l[2].strCode);
    EXPECT_EQ(CString("1234"), l[3].strCode);
    EXPECT_EQ(123, l[4].nCode);
    EXPECT_EQ(CString("042"), l[5].strCode);
    // A code text is "%03ld" of the number: the sign counts in the width.
    EXPECT_EQ(CString("000"), DocShowCodeText(0));
    EXPECT_EQ(CString("-12"), DocShowCodeText(-12));
    EXPECT_EQ(CString("-123"), DocShowCodeText(-123));

    CDocShowArray b;
    b.Add("<T", "");
    b.Add("X", "in");
    b.Add("/T", "");
    b.Add("X", "out");
    EXPECT_EQ(CString("out"), b.GetItemByCodeStr("X", 0)->strValue);
    EXPECT_NE(nullptr, b.GetItemByCodeStr("<T", 0));
    EXPECT_EQ(nullptr, b.GetItemByCodeStr("/T", 0));
    // Update replaces the first of a code even inside a block, or appends.
    sItemDocShow item(0, "X", "new");
    b.Update(item);
    EXPECT_EQ(CString("new"), b[2].strValue);
    sItemDocShow byNumber(12, "", "twelve");
    b.Update(byNumber);
    EXPECT_EQ(CString("012"), byNumber.strCode);
    EXPECT_EQ(CString("twelve"), b.GetItemByCodeStr("012", 0)->strValue);
}

TEST(TextForm, PlaceholdersFillWrapAndAlign) {
    {
        Filler f;
        f.list.Add("001", "ABC");
        EXPECT_EQ("[ABC       ]", f.fill("[<001     >]", 0));
        f.list[1].strValue = "";
        EXPECT_EQ("[          ]", f.fill("[<001     >]", 3));
    }
    {
        // Amounts are right-aligned in the run less its ">".
        Filler f;
        f.list.Add("004", "150.5");
        char money[Money::StrSize];
        std::string text = Money(150.5).ToStr(money);
        std::string expected = std::string(13 - text.size(), ' ') + text + " ";
        EXPECT_EQ(expected, f.fill("<$004        >", 0));
    }
    {
        // A long value continues on the next line only.
        Filler f;
        f.list.Add("001", "ABCDEFGHIJKLMNOPQRSTUVWXY");
        EXPECT_EQ("ABCDEFGHIJ", f.fill("<001     >", 5));
        EXPECT_EQ("KLMNOPQRST", f.fill("<001     >", 6));
        EXPECT_EQ("ABCDEFGHIJ", f.fill("<001     >", 8));
    }
    {
        // Word wrap gives back a cut word.
        Filler f;
        f.list.Add("001", "AAAAA BB CCCCCC");
        EXPECT_EQ("AAAAA  ", f.fill("<001  >", 1));
        EXPECT_EQ("BB     ", f.fill("<001  >", 2));
        EXPECT_EQ("CCCCCC ", f.fill("<001  >", 3));
    }
    {
        // "<" and a blank leave the rest of the line alone; a text printed whole
        // with more of the line after it goes on under its own column.
        Filler f;
        f.list.Add("001", "X");
        f.list.Add("002", "12345678901234567890");
        EXPECT_EQ("a < <001> b", f.fill("a < <001> b", 0));
        EXPECT_EQ("[123456]\n\r 789012\n\r 345678\n\r 90", f.fill("[<*002>]", 1));
    }
    {
        // A text printed whole at a line's end wraps at its words within the
        // form's 80 characters, each further line under its column, its own
        // line breaks kept, nothing lost.
        Filler f;
        std::string words;
        for (int i = 0; i < 30; ++i)
            words += (i ? " " : "") + std::string("слово") + std::to_string(i);
        f.list.Add("001", (words + "\r\nвторой абзац").c_str());
        const std::string filled = f.fill("Текст письма: <*001   >", 0);
        std::vector<std::string> lines;
        for (size_t from = 0;;) {
            const size_t at = filled.find("\n\r", from);
            lines.push_back(filled.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) break;
            from = at + 2;
        }
        ASSERT_GE(lines.size(), 4u);
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 80u) << lines[i];
            if (i > 0) {
                EXPECT_EQ(std::string(14, ' '), lines[i].substr(0, 14)) << lines[i];
                EXPECT_NE(' ', lines[i][14]) << lines[i];
            }
            std::string part = lines[i].substr(14);
            while (!part.empty() && part.back() == ' ')
                part.pop_back();
            joined += (i ? " " : "") + part;
        }
        EXPECT_EQ("Текст письма: ", lines[0].substr(0, 14));
        EXPECT_EQ(words + " второй абзац", joined);
        EXPECT_EQ("второй абзац", lines.back().substr(14));
    }
    {
        // The edit fields name the real code after "222 ".
        Filler f;
        f.list.Add("NaznText", "PAY");
        EXPECT_EQ("PAY           ", f.fill("<222 NaznText>", 0));
        EXPECT_TRUE(f.doc.bEdit1);
        EXPECT_EQ(CString("NaznText"), f.doc.strEdit1Code);
    }
}

TEST_F(FeldrinTest, UserShowsAppliesPrintsToFileAndExportsInDosCodePage) {
    writeForms();
    orn::profile::WriteString("DialogParameters\\CDocShow", "PrintToFilePath", inst.path("out"));
    const std::string page1 =
        "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N 17\r\nНазначение: ОПЛАТА СЧЕТА 7\r\nПлательщик: ООО {Ромашка}\r\n*\r\n";
    const std::string page2 = "КОРЕШОК 17\r\n";
    std::string shown;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.answerFile(inst.path("export"), 2); // no extension: ".txt" comes; the DOS filter
    ui.onDialog(IDD_DOCSHOW, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Документ - plat.txt"), d.caption());
        EXPECT_TRUE(d.isVisible(IDC_DS_EDIT1));
        EXPECT_FALSE(d.isVisible(IDC_DS_EDIT2));
        EXPECT_TRUE(d.isVisible(IDC_DS_PART1));
        EXPECT_NE(-1, S(d.text(IDC_DS_TEXT)).find("ОПЛАТА ПО ДОГОВОРУ 5"));
        d.retype(IDC_DS_EDIT1, "ОПЛАТА СЧЕТА 7");
        d.click(IDC_DS_APPLY1);
        shown = S(d.text(IDC_DS_TEXT));
        d.choose(IDC_DS_WAY, "Печать в файл");
        EXPECT_TRUE(d.isVisible(IDC_DS_FOLDER));
        d.click(IDC_DS_PRINT);
        d.click(IDC_DS_EXPORT);
        d.close();
    });
    EXPECT_EQ(IDCANCEL, DocShowDialog(paymentOrder(), nullptr, 1));
    EXPECT_EQ(page1 + page2, shown);

    // Printed to a file named after the time, in the DOS code page.
    auto printed = filesIn("out");
    ASSERT_EQ(1u, printed.size());
    EXPECT_EQ("20231114", printed[0].substr(0, 8));
    EXPECT_EQ(Cp1251ToCp866(page1 + page2), inst.dir().read(("out/" + printed[0]).c_str()));
    // The export holds exactly the control's text, converted.
    EXPECT_EQ(Cp1251ToCp866(shown), inst.dir().read("export.txt"));
    EXPECT_EQ(CString("document17.txt"), ui.fileRequests().at(0).fileName);
    EXPECT_EQ(1u, ui.messages().size());
    EXPECT_EQ(printed, toldPrinted(inst.path("out")));
    // The chosen print way is kept for the next time.
    EXPECT_EQ(2u, orn::profile::GetInt("DialogParameters\\CDocShow", "QuickPrint", 1));
}

TEST_F(FeldrinTest, AFilePrintedToFileIsCopiedWholeAndEachPrintGetsItsOwnFile) {
    orn::profile::WriteString("DialogParameters\\CDocShow", "PrintToFilePath", inst.path("out"));
    orn::profile::WriteInt("DialogParameters\\CDocShow", "QuickPrint", 2);
    const std::string first = "ПЕРВЫЙ ДОКУМЕНТ\r\nИТОГО 5", second = "ВТОРОЙ ДОКУМЕНТ\r\n";
    inst.writeFile("first.txt", first);
    inst.writeFile("second.txt", second);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // Both within one second of the test clock.
    EXPECT_EQ(0, FileDocShowDialog(inst.path("first.txt"), nullptr, -1, 0));
    EXPECT_EQ(0, FileDocShowDialog(inst.path("second.txt"), nullptr, -1, 0));
    auto printed = filesIn("out");
    std::sort(printed.begin(), printed.end());
    ASSERT_EQ(2u, printed.size());
    std::vector<std::string> contents;
    for (const auto& name : printed)
        contents.push_back(inst.dir().read(("out/" + name).c_str()));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ((std::vector<std::string>{second, first}), contents); // in byte order: "В" before "П"
    std::vector<std::string> told = toldPrinted(inst.path("out"));
    std::sort(told.begin(), told.end());
    EXPECT_EQ(printed, told);
    EXPECT_EQ(2u, ui.messages().size());
}

// A print to a file into a folder another user may write into (a group's
// print folder): entries he planted under the coming names, a link to the
// user's own file and a link to nowhere, are passed over for the next free
// name and never written through; a disk that fills up leaves no part.
TEST_F(FeldrinTest, APrintToAFileIntoASharedFolderTakesTheNextFreeNameNeverALink) {
    namespace fs = std::filesystem;
    const std::string out = orn::path::NativeString(inst.path("out"));
    fs::permissions(out, fs::perms::all);
    orn::profile::WriteString("DialogParameters\\CDocShow", "PrintToFilePath", inst.path("out"));
    orn::profile::WriteInt("DialogParameters\\CDocShow", "QuickPrint", 2);
    const std::string document(4096, 'x');
    inst.writeFile("doc.txt", document);
    inst.writeFile("victim", "the user's own");
    const auto now = static_cast<std::time_t>(orn::clock::WallSeconds());
    auto named = [&](int n) { return orn::path::NativeString(MakePrintToFileName(now, n)); };
    fs::create_symlink(inst.dir().native("victim"), named(1));
    fs::create_symlink(inst.dir().native("his"), named(2));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(0, FileDocShowDialog(inst.path("doc.txt"), nullptr, -1, 0));
    EXPECT_EQ("the user's own", inst.dir().read("victim"));
    EXPECT_FALSE(fs::exists(inst.dir().native("his")));
    EXPECT_EQ(document, inst.dir().read(("out/" + fs::path(named(3)).filename().string()).c_str()));
    EXPECT_EQ(std::vector<std::string>{fs::path(named(3)).filename().string()},
              toldPrinted(inst.path("out")));

    ui.clearMessages();
    {
        test::FullDisk full(1000);
        FileDocShowDialog(inst.path("doc.txt"), nullptr, -1, 0);
    }
    EXPECT_EQ(3u, filesIn("out").size()) << "a part of the print left behind";
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Ошибка при печати в файл"), ui.messages()[0].caption);
}

// Without a folder of its own, or with a folder on a drive of another system
// from old settings, a print to a file goes to the installation's folder,
// never to the root of the file system; the user is told where.
TEST_F(FeldrinTest, APrintToAFileWithoutAFolderHereGoesToTheInstallationsFolder) {
    orn::profile::WriteInt("DialogParameters\\CDocShow", "QuickPrint", 2);
    inst.writeFile("doc.txt", "ДОКУМЕНТ\r\n");
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const char* const settings[] = {nullptr /* none yet */, "", "c:\\", "D:\\Печать"};
    for (const char* setting : settings) {
        SCOPED_TRACE(setting ? setting : "(none)");
        if (setting) orn::profile::WriteString("DialogParameters\\CDocShow", "PrintToFilePath", setting);
        EXPECT_EQ(CString(orn::path::ProgramFolder()), PrintToFileFolder());
        ui.clearMessages();
        EXPECT_EQ(0, FileDocShowDialog(inst.path("doc.txt"), nullptr, -1, 0));
        const std::vector<std::string> told = toldPrinted(orn::path::ProgramFolder());
        ASSERT_EQ(1u, told.size());
        EXPECT_EQ("ДОКУМЕНТ\r\n", inst.dir().read(told[0].c_str()));
        std::filesystem::remove(orn::path::NativeString(inst.path(told[0].c_str())));
    }
}

// Several fields spell amounts: each gets the words of its own amount in its
// own currency, also where another field spelled the same amount in another.
TEST_F(FeldrinTest, EachAmountOfADocumentIsSpelledInItsOwnWordsAndCurrency) {
    CDocShowArray list;
    list.Add("-01", "PLAT");
    list.Add("026", "EUR");
    list.Add("004", "1250.75");
    list.Add("005", "1250.75");
    list.Add("050", "12.50");
    list.Add("260", "USD");
    GetDocShowConstParams(&list);
    auto words = [](double amount, const char* currency) {
        char text[Money::SpellSize];
        return std::string(Money(amount).Spell(text, currency));
    };
    const struct {
        const char* code;
        std::string spelled;
    } cases[] = {
        {"099", words(1250.75, nullptr)},
        {"098", words(1250.75, "EUR")},
        {"980", words(12.5, "USD")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        sItemDocShow* f = list.GetItemByCodeStr(c.code, 0);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(c.spelled, S(f->strValue));
    }
    EXPECT_NE(cases[0].spelled, cases[1].spelled);
    EXPECT_NE(cases[1].spelled, cases[2].spelled);
}

TEST_F(FeldrinTest, AFieldOfACountIsSpelledInWordsWithoutACurrency) {
    const struct {
        const char* value;
        const char* printed;
    } cases[] = {
        // The words up to their "/": the blanks before it come too.
        {"3", "3 (  Три  )"},
        {"21", "21 (  Двадцать один  )"},
    };
    for (const auto& c : cases) {
        CDocShowArray list;
        list.Add("-01", "PLAT");
        list.Add("051", c.value);
        GetDocShowConstParams(&list);
        sItemDocShow* f = list.GetItemByCodeStr("051", 0);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(std::string(c.printed), S(f->strValue));
    }
}

TEST_F(FeldrinTest, RtfFormSavedFilledAndReadBack) {
    writeForms();
    GetGlobalData()->FineReport = 1;
    CString out = inst.path("out/order.rtf");
    std::string path = S(out);
    ParseDocShowArrayToFile(paymentOrder(), path.data(), nullptr);
    std::string rtf = inst.dir().read("out/order.rtf");
    ASSERT_FALSE(rtf.empty());
    EXPECT_EQ(0u, rtf.find("{\\rtf1"));
    std::string text = orn::rtf::PlainText(rtf);
    EXPECT_NE(std::string::npos, text.find("Поручение N 17"));
    EXPECT_NE(std::string::npos, text.find("Назначение: ОПЛАТА ПО ДОГОВОРУ 5"));
    EXPECT_NE(std::string::npos, text.find("Плательщик: ООО {Ромашка}")); // braces escaped, kept
    EXPECT_TRUE(ui.messages().empty());

    // A word processor reads it: where LibreOffice is installed, its PDF text holds the values.
    if (orn::process::FindProgram("soffice").IsEmpty() || orn::process::FindProgram("pdftotext").IsEmpty())
        GTEST_SKIP()
            << "LibreOffice (soffice) or pdftotext is not installed: the RTF->PDF comparison is skipped";
    // LibreOffice keeps its profile in the test's folder, not the user's.
    const std::string dir = orn::path::NativeString(inst.path("out"));
    auto local = [](const std::string& native) { return orn::path::FromNative(native); };
    std::string output;
    DWORD code = 1;
    ASSERT_TRUE(
        orn::process::Start("soffice",
                            {local("-env:UserInstallation=file://" + dir + "/profile"), "--headless",
                             "--convert-to", "pdf", "--outdir", local(dir), local(dir + "/order.rtf")},
                            output, &code));
    ASSERT_EQ(0u, code) << output;
    ASSERT_TRUE(orn::process::Start("pdftotext", {local(dir + "/order.pdf"), local(dir + "/order.pdf.txt")},
                                    output, &code));
    ASSERT_EQ(0u, code) << output;
    std::string pdfText = Utf8ToCp1251(inst.dir().read("out/order.pdf.txt"));
    EXPECT_NE(std::string::npos, pdfText.find("ОПЛАТА ПО ДОГОВОРУ 5"));
}

TEST_F(FeldrinTest, QuickViewPrintsBothPartsAsRawOemJob) {
    writeForms();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    auto* view = static_cast<CQuickView*>(RUNTIME_CLASS(CQuickView)->CreateObject());
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 1));
    view->RequeryData(paymentOrder(), 1);
    view->OnPrint();
    std::string log = inst.dir().read("lp.log");
    EXPECT_NE(std::string::npos, log.find("[-d] [TestQueue]"));
    EXPECT_NE(std::string::npos, log.find("[-o] [raw]"));
    EXPECT_NE(std::string::npos, log.find(Cp1251ToCp866("ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N 17\r\n")));
    EXPECT_NE(std::string::npos, log.find(Cp1251ToCp866("КОРЕШОК 17\r\n")));
    // The spool file was a private one of ours and is gone.
    EXPECT_TRUE(filesIn("tmp").empty());
    host.DestroyWindow();
}

TEST_F(FeldrinTest, EditRightDeniedOnMinus1600AndNotKeptAfterFailure) {
    MarvoSql& sql = *MainConnection;
    MarvoSql unconnected;
    MainConnection = &unconnected; // a failed call denies and is asked again
    EXPECT_EQ(0, IsEditAllowed());
    MainConnection = &sql;
    EXPECT_EQ(1, IsEditAllowed()); // rights for the task not switched on
    ResetEditAllowed();
    sql.SetLangCmd("INSERT INTO TaskRightsDenied (Task) VALUES (117.1)");
    sql.ExecProc();
    EXPECT_EQ(0, IsEditAllowed());
}

TEST_F(FeldrinTest, RepeatedLineEmitsTheEndOfALongValue) {
    inst.writeIni("forms\\forms.ini", "forms", "REP", "rep.txt");
    inst.writeFile("forms/rep.txt", "<!077    >\r\n");
    auto* l = new CDocShowArray;
    l->Add("-01", "REP");
    l->Add("077", "AAAA BBBB CC");
    l->Add("077", "DDD");
    CShowDocument doc(nullptr, nullptr, l, 1, 0);
    std::string all;
    for (INT_PTR i = 0; i < doc.arrLines.GetSize(); ++i)
        all += S(doc.arrLines[i]) + "|";
    // The completing pass holds the end of the long value and is kept.
    EXPECT_EQ("AAAA BBBB|CC|DDD|", all);
}

TEST_F(FeldrinTest, OemConversionOfAFileKeepsItsSize) {
    std::string text = "Строка 1\r\nпоследняя без конца";
    inst.writeFile("conv.txt", text);
    std::string path = S(inst.path("conv.txt"));
    ConvertFileOemAnsi(path.data(), 0);
    EXPECT_EQ(Cp1251ToCp866(text), inst.dir().read("conv.txt"));
    ConvertFileOemAnsi(path.data(), 1);
    EXPECT_EQ(text, inst.dir().read("conv.txt"));
    std::string missing = S(inst.path("none.txt"));
    ui.answer(IDOK);
    ConvertFileOemAnsi(missing.data(), 0);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
}

// The documents keep their own connection from one to the next: a database
// replaced under the same name (restored) or another file named in
// "Setup.ini" is what the next document reads its bank names from.
TEST_F(FeldrinTest, PrintedBankNamesComeFromTheDatabaseInPlaceNow) {
    inst.writeIni("forms\\forms.ini", "forms", "BANK", "bank.txt");
    inst.writeFile("forms/bank.txt", "<013                          >\r\n");
    auto renameBank = [](MarvoSql& sql, const char* name) {
        std::string text = std::string("UPDATE AnalyticCodes SET AnalyticName = '") + name +
                           "' WHERE Task = 0 AND AnalyticType = 3 AND AnalyticCode = 795";
        sql.SetLangCmd(text.c_str());
        sql.ExecProc();
    };
    auto printed = [&](const char* file) {
        auto* l = new CDocShowArray;
        l->Add("-01", "BANK");
        l->Add("012", "795");
        std::string path = S(inst.path(file));
        ParseDocShowArrayToFile(l, path.data(), nullptr); // the document deletes the list
        return Cp866ToCp1251(inst.dir().read(file));
    };
    // A database of its own beside the installation's, named by "Setup.ini" or moved over it.
    auto otherDatabase = [&](const char* file, const char* bankName) {
        MarvoSql other;
        ASSERT_TRUE(other.CreateConnect(nullptr, file));
        renameBank(other, bankName);
        other.ShutConnection();
    };

    renameBank(test::database(inst), "БАНК ПЕРВЫЙ");
    EXPECT_NE(std::string::npos, printed("out/1.txt").find("БАНК ПЕРВЫЙ"));
    if (test::OnDatabaseServer()) GTEST_SKIP() << "the rest names and replaces embedded database files";

    otherDatabase("data/second.db", "БАНК ВТОРОЙ");
    inst.writeIni("Setup.ini", "Database", "File", "data\\second.db");
    EXPECT_NE(std::string::npos, printed("out/2.txt").find("БАНК ВТОРОЙ"));

    otherDatabase("data/third.db", "БАНК ТРЕТИЙ");
    std::filesystem::rename(orn::path::NativeString(inst.path("data/third.db")),
                            orn::path::NativeString(inst.path("data/second.db")));
    EXPECT_NE(std::string::npos, printed("out/3.txt").find("БАНК ТРЕТИЙ"));
}
