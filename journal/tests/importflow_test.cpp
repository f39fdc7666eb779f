// The import of queries from a file as a user runs it from the journal: the
// import command, the file chosen, the import library loaded by name with its
// progress dialog, a duplicate answered, a broken query told by its line; the
// queries found in the journal's grid and printed; the journal's own export of
// them imported again unchanged. Payment orders are checked by the plug-in's
// parameter check as they come in and stored as their form stores them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "../resource.h"
#include "core/ostrevan/bankdict.h"
#include "core/tevrand/checkmsgbox.h"
#include "journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"

namespace jt {
namespace {

constexpr UINT kImportDialog = 4508;
constexpr UINT kDuplicateDialog = 4510;
constexpr int kDuplicateAll = 1003, kDuplicateSkip = 7;

class ImportFromJournal : public JournalWindow {
protected:
    // Runs the journal's import command over the file; the progress dialog is
    // waited for until its button reads "Закрыть", then closed.
    void ImportFile(const CString& path) {
        ui.answerFile(path);
        ui.onDialog(kImportDialog, [&](test::Dialog& d) {
            d.pumpUntil([&] { return d.text(IDCANCEL) == CString("Закрыть"); });
            summary = d.text(1001);
            d.click(IDCANCEL);
        });
        view()->SendMessage(WM_COMMAND, ID_Q_IMPORT, 0);
        WaitLoaded();
    }
    // Every message box's text (CP1251, as this file's literals).
    std::string Shown() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    // The stored query before the one given (IDs of removed queries are skipped).
    static test::StoredQuery Before(const test::StoredQuery& q) {
        for (long id = q.id() - 1; id > 0; --id)
            if (test::StoredQuery s(id); s.exists()) return s;
        return test::StoredQuery();
    }
    static std::string Letter(const char* subject, const char* summa) {
        return std::string("***** ^Type=201^ ^Acc=^ - Письмо в банк\r\n^Subject=") + subject +
               "^\r\n^Text=Письмо\r\nв две строки^\r\n^Date=03.02.2026^\r\n^Summa=" + summa +
               "^\r\n[OUT_PARAM]\r\n###################################################\r\n";
    }
    // The number of the line at which the text starts in the file.
    static int LineOf(const std::string& file, const std::string& text) {
        const size_t at = file.find(text);
        int line = 1;
        for (size_t i = file.find("\r\n"); i != std::string::npos && i < at; i = file.find("\r\n", i + 2))
            ++line;
        return line;
    }
    // Every parameter of a stored query by its name.
    static std::map<std::string, std::string> Params(const test::StoredQuery& q) {
        std::map<std::string, std::string> all;
        for (const auto& p : q.record().InputParams)
            all[p.Name] = p.Value.GetString();
        return all;
    }
    CString summary;
};

TEST_F(ImportFromJournal, AFileIsImportedWithItsDuplicateSkippedFoundInTheGridAndItsExportReadBackUnchanged) {
    Open(201);
    ASSERT_EQ(0u, view()->GetRowCount());
    const std::string broken = "***** ^Type=201^ ^Acc=^ - Письмо в банк\r\nSubject=БЕЗ РАЗДЕЛИТЕЛЯ^\r\n#\r\n";
    session.installation().writeFile("in/letters.txt",
                                     Cp1251ToCp866(Letter("ОСТАТОК", "1234,56") + broken +
                                                   Letter("ОСТАТОК", "1234,56") + Letter("ВЫПИСКА", "15")));
    // The file is in the OEM code page, as the accounting program writes it.
    doc()->m_ParamExpImp.m_ImpCharset = 1;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    int duplicates = 0;
    ui.onDialog(kDuplicateDialog, [&](test::Dialog& d) {
        ++duplicates;
        d.check(kDuplicateAll);
        d.click(kDuplicateSkip);
    });
    ImportFile(session.installation().path("in/letters.txt"));
    EXPECT_EQ(1, duplicates);
    EXPECT_EQ(CString("Импорт завершен! Импортировано запросов: 2. Пропущено запросов: 1."), summary)
        << Cp1251ToUtf8(summary.GetString());
    // The broken query is told by its line, at once and in the closing list.
    const std::string shown = Shown();
    EXPECT_NE(std::string::npos, shown.find("Строка 10 : 1-й символ строки должен быть разделителем"))
        << Cp1251ToUtf8(shown);
    EXPECT_NE(std::string::npos, shown.find("Список ошибок импорта")) << Cp1251ToUtf8(shown);

    ASSERT_EQ(2, test::queryCount());
    test::StoredQuery last = test::lastQuery(), first = Before(last);
    EXPECT_EQ("ОСТАТОК", first.param("Subject"));
    EXPECT_EQ("1234.56", first.param("Summa"));
    EXPECT_EQ("Письмо  в две строки", first.param("Text")) << "a line end inside a value becomes a blank";
    EXPECT_EQ("15.00", last.param("Summa"));
    EXPECT_EQ(16, last.status()) << "the type's first flag makes it ready to sign";
    // Both are in the journal's grid.
    doc()->m_ParamExpImp.m_ImpCharset = 0;
    view()->Refresh();
    WaitLoaded();
    EXPECT_EQ(2u, view()->GetRowCount());

    // The journal's export of both, imported again, gives the same queries.
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 2));
    const CString exported = session.installation().path("out/letters.txt");
    std::filesystem::create_directories(orn::path::NativeString(session.installation().path("out")));
    ui.answerFile(exported);
    view()->SendMessage(WM_COMMAND, ID_Q_EXPORT, 0);
    Exec("DELETE FROM OrnQueryInputParam");
    Exec("DELETE FROM OrnQuery");
    ui.clearMessages();
    ImportFile(exported);
    EXPECT_EQ(CString("Импорт завершен! Импортировано запросов: 2."), summary)
        << Cp1251ToUtf8(summary.GetString());
    ASSERT_EQ(2, test::queryCount()) << Cp1251ToUtf8(Shown());
    test::StoredQuery again = test::lastQuery(), againFirst = Before(again);
    for (const char* name : {"Subject", "Text", "Date", "Summa", "_Address"}) {
        EXPECT_EQ(first.param(name), againFirst.param(name)) << name;
        EXPECT_EQ(last.param(name), again.param(name)) << name;
    }
}

// A rouble payment order as an accounting program writes it: the fields it
// knows, the amount with a decimal comma; the amount in words and the
// payer's details are the client program's to add.
std::string Order(const char* number, const std::string& date, const char* amount,
                  const std::string& more = "") {
    return std::string("***** ^Type=9^ ^Acc=") + abernyx_test::kPayerAcc +
           "^ - Платежное поручение\r\n^N_plt=" + number + "^\r\n^DatePlt=" + date +
           "^\r\n^Name=ООО \"ДЕМО\"^\r\n^UNN=190000020^\r\n^Acc=" + abernyx_test::kPayerAcc +
           "^\r\n^MFO1=DEMOBY2X^\r\n^ISO=933^\r\n^KorName=ООО ПОЛУЧАТЕЛЬ^\r\n^KorAcc=" +
           abernyx_test::kPayeeAcc + "^\r\n^MFO2=DEMOBY2X^\r\n^UNNRec=190000033^\r\n^004=" + amount +
           "^\r\n^NaznText=ОПЛАТА ПО ДОГОВОРУ 7^\r\n^OchPlat=22^\r\n" + more +
           "[OUT_PARAM]\r\n###################################################\r\n";
}

TEST_F(ImportFromJournal,
       PaymentOrdersOfAnAccountingProgramAreCheckedStoredAsTheFormStoresThemPrintedAndReadBack) {
    CBankDict::InitDictionary(MainConnection);
    GetGlobalData()->FineReport = 0;
    abernyx_test::HostAccountFormats accountFormats;
    // The installation's orders carry attached files; a text print form.
    Exec("INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
         "VALUES (9, 0, 'Файлы', 'C(2000)', '_FTable', 1000)");
    session.installation().writeIni("forms\\forms.ini", "forms", "9", "plat.txt");
    session.installation().writeFile("forms/plat.txt",
                                     "ПОРУЧЕНИЕ N <N_plt> НА <004         > ЗА <NaznText           >\r\n");
    Open(9);

    // The order typed in its form, as the user does: what the form stores.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(140, [&](test::Dialog& d) {
        abernyx_test::TypeOrder(d, "1234,56");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Shown());
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    const test::StoredQuery typed = test::lastQuery();
    ASSERT_TRUE(typed.exists()) << Cp1251ToUtf8(Shown());
    const auto form = Params(typed);
    Exec("DELETE FROM OrnQueryInputParam");
    Exec("DELETE FROM OrnQuery");

    // The same order from the accounting program's file, in its code page,
    // with a duplicate of it, a wrong amount, a date the parameter check
    // refuses and a second order with an attached file.
    session.installation().writeFile("in/scan.pdf", "PDF");
    const std::string scan = orn::path::NativeString(session.installation().path("in/scan.pdf"));
    const std::string date = form.at("DatePlt");
    const std::string file =
        Order("1", date, "1234,56") + Order("2", date, "ДЕСЯТЬ") + Order("1", date, "1234,56") +
        Order("3", "01.02.2099", "20,00") +
        Order("4", date, "15,5", "^_FTable=FTFileName=scan.pdf~FTFilePath=" + scan + "~FTEndAttach=1~^\r\n");
    session.installation().writeFile("in/orders.txt", Cp1251ToCp866(file));
    doc()->m_ParamExpImp.m_ImpCharset = 1;
    // The program writes only the fields it knows: no share of them is required.
    doc()->m_ParamExpImp.m_ImpOnlyCode = 0;
    // Each refused order is told; the import goes on.
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    ui.clearMessages();
    int duplicates = 0;
    ui.onDialog(kDuplicateDialog, [&](test::Dialog& d) {
        ++duplicates;
        d.click(kDuplicateSkip);
    });
    ImportFile(session.installation().path("in/orders.txt"));
    EXPECT_EQ(1, duplicates);
    EXPECT_EQ(CString("Импорт завершен! Импортировано запросов: 2. Пропущено запросов: 1."), summary)
        << Cp1251ToUtf8(summary.GetString());
    const std::string shown = Shown();
    const std::string wrongAmount = "Строка " + std::to_string(LineOf(file, "^004=ДЕСЯТЬ^")) +
                                    " : Параметр '004' (Сумма) Неверный формат или значение данных.";
    EXPECT_NE(std::string::npos, shown.find(wrongAmount)) << Cp1251ToUtf8(shown);
    // The check's refusal names the order by its number.
    EXPECT_NE(std::string::npos, shown.find("Год в параметре 'DatePlt' (Дата платежной инструкции) больше "
                                            "текущего!\r\n\r\nПлатежное поручение № 3"))
        << Cp1251ToUtf8(shown);
    EXPECT_NE(std::string::npos, shown.find("Импортированные данные содержат ошибки! Импорт невозможен."))
        << Cp1251ToUtf8(shown);

    ASSERT_EQ(2, test::queryCount()) << Cp1251ToUtf8(shown);
    const test::StoredQuery attached = test::lastQuery(), imported = Before(attached);
    // Every parameter both store holds the same value: the amount read with
    // its comma, the amount in words and the document's names added, the
    // payer's details. What the file did not give is not stored.
    const auto fromFile = Params(imported);
    for (const auto& [name, value] : fromFile) {
        const auto f = form.find(name);
        ASSERT_NE(form.end(), f) << name;
        EXPECT_EQ(f->second, value) << name;
    }
    for (const char* name :
         {"004", "ABW", "CPI", "NPI", "ISON", "Name", "Acc", "KorAcc", "NaznText", "_Address"})
        EXPECT_TRUE(fromFile.count(name)) << name;
    EXPECT_EQ(typed.status(), imported.status());
    EXPECT_EQ("4", attached.param("N_plt"));
    EXPECT_EQ("15.50", attached.param("004"));
    // The attached file is copied into the program's folder and named in the order.
    const std::string table = attached.param("_FTable");
    EXPECT_EQ(0u, table.find("FTFileName=scan.pdf~FTFilePath=" + scan + "~")) << table;
    EXPECT_TRUE(
        std::filesystem::exists(orn::path::NativeString(session.installation().path("TXT/scan.pdf"))));

    // Both are in the journal's grid and printed from it to its print file.
    doc()->m_ParamExpImp.m_ImpCharset = 0;
    view()->Refresh();
    WaitLoaded();
    ASSERT_EQ(2u, view()->GetRowCount());
    std::string amounts;
    for (ROWCOL row = 1; row <= 2; ++row)
        for (ROWCOL col = 1; col <= view()->GetColCount(); ++col)
            if (const std::string cell = Cell(row, col); cell.find('.') != std::string::npos)
                amounts += cell + ";";
    EXPECT_NE(std::string::npos, amounts.find("1234.56;")) << amounts;
    EXPECT_NE(std::string::npos, amounts.find("15.50;")) << amounts;
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 2));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Подготовлено к печати 2 документов")) << Cp1251ToUtf8(Shown());
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    for (const char* value : {"ПОРУЧЕНИЕ N 1 ", "НА 1234.56 ", "ПОРУЧЕНИЕ N 4 ", "НА 15.50 "})
        EXPECT_NE(std::string::npos, printed.find(value)) << Cp1251ToUtf8(value) << "\n"
                                                          << Cp1251ToUtf8(printed);

    // The journal's export of both, imported again, gives the same orders. It
    // is written beside the attached file: an import takes attached files
    // only from the folder it reads.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const CString exported = session.installation().path("in/exported.txt");
    ui.answerFile(exported);
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 2));
    view()->SendMessage(WM_COMMAND, ID_Q_EXPORT, 0);
    Exec("DELETE FROM OrnQueryInputParam");
    Exec("DELETE FROM OrnQuery");
    ui.clearMessages();
    ImportFile(exported);
    EXPECT_EQ(CString("Импорт завершен! Импортировано запросов: 2."), summary)
        << Cp1251ToUtf8(summary.GetString());
    ASSERT_EQ(2, test::queryCount()) << Cp1251ToUtf8(Shown());
    const test::StoredQuery again = test::lastQuery();
    EXPECT_EQ(Params(attached), Params(again));
    EXPECT_EQ(fromFile, Params(Before(again)));
}

// In IBAN mode a bank code given in digits is replaced by the bank's BIC when
// the user agrees. The question waits for the answer however long the user
// takes; agreed with its box ticked, it is not asked again for the query's
// other codes; refused, the query is not stored.
TEST_F(ImportFromJournal, ANumericBankCodeIsReplacedByItsBicOnlyWhenTheUserAgrees) {
    CBankDict::InitDictionary(MainConnection);
    for (const char* row :
         {"'Банк получателя', 'IBIC', 'BankA', 10", "'Банк посредника', 'IBIC', 'BankB', 11"})
        Exec(std::string(
                 "INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
                 "VALUES (201, 0, ") +
             row + ")");
    session.installation().writeFile("INI/IBAN.ini", "");
    session.installation().writeIni("INI/IBAN.ini", "Import", "IBANBICImportMode", "1");
    Open(201);
    GetGlobalData()->IbanMode = 1;
    auto letter = [](const char* subject) {
        std::string text = Letter(subject, "1");
        return text.insert(text.find("[OUT_PARAM]"), "^BankA=795^\r\n^BankB=153001795^\r\n");
    };
    session.installation().writeFile("in/codes.txt", letter("СОГЛАСИЕ") + letter("ОТКАЗ"));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    std::vector<std::string> questions;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
        questions.push_back(std::string(d.text(IDC_CHECKMESSAGEBOX_TEXT).GetString()));
        EXPECT_EQ(CString("Подтверждение автозамены кода банка"), d.caption());
        EXPECT_EQ(CString("Применить для всех параметров код банка"), d.text(IDC_CHECKMESSAGEBOX_CHECK));
        // The user takes a while: a box with a time-out would answer by itself.
        orn::clock::Advance(60000);
        d.pump();
        ASSERT_FALSE(d.ended()) << "the question answered itself";
        if (questions.size() == 1) {
            d.check(IDC_CHECKMESSAGEBOX_CHECK);
            d.click(IDYES);
        } else {
            d.click(IDNO);
        }
    });
    orn::clock::UseTestClock(static_cast<long long>(std::time(nullptr)));
    ImportFile(session.installation().path("in/codes.txt"));
    orn::clock::UseRealClock();
    GetGlobalData()->IbanMode = 0;

    // Asked once for each query: the ticked box answered for the second code.
    ASSERT_EQ(2u, questions.size()) << Cp1251ToUtf8(Shown());
    for (const auto& q : questions) {
        EXPECT_NE(std::string::npos, q.find("Обнаружен параметр код банка в цифровом формате"))
            << Cp1251ToUtf8(q);
        EXPECT_NE(std::string::npos, q.find("Параметр 'BankA' (Банк получателя)")) << Cp1251ToUtf8(q);
        EXPECT_NE(std::string::npos, q.find("Произвести автозамену на символьный БИК банка?"))
            << Cp1251ToUtf8(q);
    }
    ASSERT_EQ(1, test::queryCount()) << Cp1251ToUtf8(Shown());
    const test::StoredQuery agreed = test::lastQuery();
    EXPECT_EQ("СОГЛАСИЕ", agreed.param("Subject"));
    EXPECT_EQ("DEMOBY2X", agreed.param("BankA"));
    EXPECT_EQ("DEMOBY2X", agreed.param("BankB"));
    // The refused one is told by its parameter.
    EXPECT_NE(std::string::npos, Shown().find("Параметр 'BankA' (Банк получателя)")) << Cp1251ToUtf8(Shown());
}

} // namespace
} // namespace jt
