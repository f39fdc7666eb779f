// The import of queries from a file as a user runs it from the journal: the
// import command, the file chosen, the import library loaded by name with its
// progress dialog, a duplicate answered, a broken query told by its line; the
// queries found in the journal's grid; the journal's own export of them
// imported again unchanged.
#include <string>

#include "../resource.h"
#include "journal_window_fixture.h"
#include "platform/win/codepage.h"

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
    CString summary;
};

TEST_F(ImportFromJournal, AFileIsImportedWithItsDuplicateSkippedFoundInTheGridAndItsExportReadBackUnchanged) {
    Open(201);
    ASSERT_EQ(0u, view()->GetRowCount());
    const std::string broken = "***** ^Type=201^ ^Acc=^ - Письмо в банк\r\nSubject=БЕЗ РАЗДЕЛИТЕЛЯ^\r\n#\r\n";
    session.installation().writeFile("in/letters.txt", Cp1251ToCp866(Letter("ОСТАТОК", "1234,56") + broken +
                                                                     Letter("ОСТАТОК", "1234,56") +
                                                                     Letter("ВЫПИСКА", "15")));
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
    EXPECT_NE(std::string::npos, shown.find("Строка 10 : 1-й символ строки должен быть разделителем")) << Cp1251ToUtf8(shown);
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
    EXPECT_EQ(CString("Импорт завершен! Импортировано запросов: 2."), summary) << Cp1251ToUtf8(summary.GetString());
    ASSERT_EQ(2, test::queryCount()) << Cp1251ToUtf8(Shown());
    test::StoredQuery again = test::lastQuery(), againFirst = Before(again);
    for (const char* name : {"Subject", "Text", "Date", "Summa", "_Address"}) {
        EXPECT_EQ(first.param(name), againFirst.param(name)) << name;
        EXPECT_EQ(last.param(name), again.param(name)) << name;
    }
}

} // namespace
} // namespace jt
