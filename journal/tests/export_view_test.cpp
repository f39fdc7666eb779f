// The journal's export as the user runs it: the chosen rows written to a
// text or an XML file as the settings say, and the settings dialog.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../resource.h"
#include "../toolresource.h"
#include "core/tevrand/markup.h"
#include "journal_window_fixture.h"
#include "passport.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

namespace jt {
namespace {

// Runs the export command on a real journal window and compares the bytes it wrote. The helpers
// cover what the tests share: reading the written file, adding answers to a stored query and
// naming the profile section of the settings.
class ViewExport : public JournalWindow {
protected:
    std::string ReadBytes(const CString& path) {
        // Binary mode keeps the \r\n pairs and the code page's bytes as written. A file that can't
        // be opened reads as an empty string, so the comparison fails instead of the read.
        std::ifstream in(orn::path::NativeString(path), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Answer(long id, std::vector<const char*> lines) {
        // A failed ASSERT leaves only this helper: the test that called it runs on with the
        // answers added so far.
        for (const char* line : lines)
            ASSERT_EQ(1, AddAnswer(id, line));
    }
    // The section ends in the passport's ID, so the settings belong to that ID. The tests that set
    // values here do so before they open the journal.
    CString ExpImpSection() { return CString("DialogParameters\\ParamExpImp\\") + GetPassport()->ID; }
};

TEST_F(ViewExport, ATextBlockHoldsTheHeaderBothPartsAndTheClosingLine) {
    // The blanks around the subject are there to be trimmed, and the empty Text must get no line
    // in the file with m_ExpInParamEmpty at 1.
    const long id = Store(201, {{"Subject", "  Сверка "}, {"Summa", "5.00"}, {"Text", ""}});
    // "Note#1" continues "Note": the two must come out as the single line Note=часть1часть2.
    Answer(id, {"Result=принят", "Note=часть1", "Note#1=часть2"});
    orn::profile::WriteInt(ExpImpSection(), "m_ExpInParamEmpty", 1);
    orn::profile::WriteInt(ExpImpSection(), "m_ExpGenNewName", 1);
    Open(201);
    view()->SetCurrentCell(1, 1);
    const CString path = session.installation().path("out.txt");
    // The file name and the answer to the closing message are set up first, because SendMessage
    // returns only when the command has been handled, dialogs included.
    ui.answerFile(path);
    ui.answer(IDOK);
    frame->SendMessage(WM_COMMAND, ID_Q_EXPORT, 0);
    ASSERT_EQ(1u, ui.fileRequests().size());
    // The suggested name is made of the type and the query's ID: for ID 7 it would be
    // query201Id7.txt.
    EXPECT_EQ(CString("query201Id") + std::to_string(id).c_str() + ".txt", ui.fileRequests()[0].fileName);
    // Only statements and payment kinds have an XML form.
    EXPECT_EQ(-1, ui.fileRequests()[0].filter.Find("XML"));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Экспортировано 1 запросов."), ui.messages()[0].text);
    // The client's section holds numbers only: it is read all the same.
    EXPECT_EQ(std::string("***** ^Type=201^ ^Acc=0000000000000^ ^Curr=0^ - Письмо в банк\r\n"
                          "[IN_PARAM]\r\n^Subject=Сверка^\r\n^Summa=5.00^\r\n"
                          "[OUT_PARAM]\r\n^Result=принят^\r\n^Note=часть1часть2^\r\n") +
                  std::string(51, '#') + "\r\n",
              ReadBytes(path));
    // The chosen path is remembered under the passport's own settings.
    EXPECT_EQ(path, orn::profile::GetString(CString("Settings\\") + GetPassport()->ID, "ExportPath", ""));
}

TEST_F(ViewExport, TheDosCharacterSetConvertsTheHeaderAndTheLines) {
    Store(201, {{"Subject", "Акт"}});
    orn::profile::WriteInt(ExpImpSection(), "m_ExpCharset", 1);
    // Without the output part the block goes from the last input line straight to the closing line
    // of 51 signs.
    orn::profile::WriteInt(ExpImpSection(), "m_ExpOutParam", 0);
    // The quote takes the place of "^" around the header's fields as well as around the
    // parameters.
    orn::profile::WriteString(ExpImpSection(), "m_ExpLimutSymbol", "\"");
    Open(201);
    view()->SetCurrentCell(1, 1);
    const CString path = session.installation().path("dos.txt");
    ui.answerFile(path);
    ui.answer(IDOK);
    frame->SendMessage(WM_COMMAND, ID_Q_EXPORT, 0);
    const std::string expected =
        "***** \"Type=201\" \"Acc=0000000000000\" \"Curr=0\" - Письмо в банк\r\n[IN_PARAM]\r\n"
        "\"Subject=Акт\"\r\n" +
        std::string(51, '#') + "\r\n";
    // The expected text is put together in code page 1251 and converted whole, so a header or line
    // left unconverted shows as a difference.
    EXPECT_EQ(Cp1251ToCp866(expected), ReadBytes(path));
}

TEST_F(ViewExport, StatementAnswersBecomeDocumentElementsOfTheXmlFile) {
    // The seeded day statement, named and kept off an account for this file.
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET Name = 'Выписка', AccountKind = 0 WHERE QueryType = 3"));
    const long id = Store(3, {{"Subject", "x"}, {"001", "skip"}, {"XmlNote", "skip"}});
    // The order of the answers matters: the second DocDate and Num begin a second DOC, and "DB",
    // unlike "Db", is no field of a document but stands after it, as do Total and 001.
    Answer(id, {"DocDate=01.02.2026", "Num=1", "Acc=3012", "Db=10", "Credit=0", "Purpose=за товар",
                "DocDate=02.02.2026", "Num=2", "Db=0", "Credit=7", "DB=10", "Total=17", "001=первый"});
    Open(3);
    view()->SetCurrentCell(1, 1);
    // The extension is in capitals on purpose: the file must come out as XML all the same.
    const CString path = session.installation().path("out.XML");
    ui.answerFile(path);
    ui.answer(IDOK);
    frame->SendMessage(WM_COMMAND, ID_Q_EXPORT, 0);
    ASSERT_NE(-1, ui.fileRequests().at(0).filter.Find("XML"));
    const std::string text = ReadBytes(path);
    ASSERT_EQ(0u, text.find("<?xml version = '1.0' encoding = 'windows-1251'?>\r\n"));
    CMarkup xml(text.c_str());
    ASSERT_TRUE(xml.FindElem("ROOT"));
    xml.IntoElem();
    ASSERT_TRUE(xml.FindElem("QUERY"));
    EXPECT_EQ(CString("3"), xml.GetAttrib("TYPE"));
    EXPECT_EQ(CString("0000000000000"), xml.GetAttrib("ACCOUNT"));
    EXPECT_EQ(CString("Выписка"), xml.GetAttrib("NAME"));
    xml.IntoElem();
    ASSERT_TRUE(xml.FindElem("INPUT"));
    xml.IntoElem();
    ASSERT_TRUE(xml.FindElem());
    EXPECT_EQ(CString("Subject"), xml.GetTagName());
    EXPECT_FALSE(xml.FindElem()); // "001" and "XmlNote" are no element names
    // Back at the level of INPUT, so that the next search finds its sibling OUTPUT.
    xml.OutOfElem();
    ASSERT_TRUE(xml.FindElem("OUTPUT"));
    xml.IntoElem();
    std::vector<std::string> children;
    while (xml.FindElem()) {
        std::string entry = xml.GetTagName().GetString();
        // The attributes go in the parentheses, the child elements after them. The second document
        // has no Acc, which leaves its place empty: DOC(2,02.02.2026,,0,7).
        if (entry == "DOC") {
            entry += "(" + std::string(xml.GetAttrib("Num")) + "," + std::string(xml.GetAttrib("DocDate")) +
                     "," + std::string(xml.GetAttrib("Acc")) + "," + std::string(xml.GetAttrib("Db")) + "," +
                     std::string(xml.GetAttrib("Credit")) + ")";
            xml.IntoElem();
            while (xml.FindElem())
                entry += " " + std::string(xml.GetTagName()) + "=" + std::string(xml.GetData());
            // Without this step out, the outer loop would go on among the document's children and
            // miss the elements after it.
            xml.OutOfElem();
        }
        children.push_back(entry);
    }
    // An answer named 001 is kept under the name P_001, whereas the input parameter of that name
    // is left out.
    EXPECT_EQ((std::vector<std::string>{"DOC(1,01.02.2026,3012,10,0) Purpose=за товар",
                                        "DOC(2,02.02.2026,,0,7)", "DB", "Total", "P_001"}),
              children);
}

TEST_F(ViewExport, TheSettingsDialogShowsTheDefaultsAndRefusesAFolderItCannotUse) {
    ASSERT_EQ(1, Exec("INSERT INTO TaskRights(Task, IsCheck) VALUES (15, 1)"));
    Open(201);
    // Written after the journal was opened, so the dialog must take the value when it is shown.
    WritePrivateProfileString("Import", "IsFullCheck", "0", orn::path::ProgramFolder() + "/OrnClient.ini");
    std::filesystem::create_directories(std::string(session.installation().path("inbox")));
    // Counts the handler's runs: had the dialog never opened, none of the checks inside it would
    // have been made.
    int round = 0;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_EXPIMP_SETTINGS, [&](test::Dialog& d) {
        ++round;
        EXPECT_EQ(1, d.checked(IDC_EI_EXP_IN));
        EXPECT_EQ(1, d.checked(IDC_EI_EXP_OUT));
        EXPECT_EQ(CString("^"), d.text(IDC_EI_EXP_LIMIT));
        EXPECT_EQ(CString("WINDOWS"), d.text(IDC_EI_EXP_CHARSET));
        EXPECT_EQ(1, d.checked(IDC_EI_PERCENT_CHOICE));
        EXPECT_EQ(CString("50"), d.text(IDC_EI_PERCENT));
        EXPECT_TRUE(d.isEnabled(IDC_EI_PERCENT));
        EXPECT_EQ(0, d.checked(IDC_EI_DOUBLING)); // the ini file's IsFullCheck=0 wins
        EXPECT_FALSE(d.isEnabled(IDC_EI_FOLDER));
        d.check(IDC_EI_ONLY_CODE);
        EXPECT_FALSE(d.isEnabled(IDC_EI_PERCENT));
        d.check(IDC_EI_ALL_FILES);
        // The folder is still empty here, so OK is refused with the first message and the dialog
        // stays open; the unknown folder then brings the second.
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.type(IDC_EI_FOLDER, "nowhere\\");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.retype(IDC_EI_FOLDER, "inbox\\");
        d.check(IDC_EI_DOUBLING);
        d.click(IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_EXPIMP_SETTINGS, 0);
    EXPECT_EQ(1, round);
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Не задан каталог для импорта файлов."), ui.messages()[0].text);
    EXPECT_EQ(CString("Нет доступа к каталогу 'nowhere\\'.\r\nПроверьте правильность задания каталога."),
              ui.messages()[1].text);
    EXPECT_EQ(CString("inbox\\"), orn::profile::GetString(ExpImpSection(), "m_ImpFolder", ""));
    // Choosing IDC_EI_ONLY_CODE is stored as 0. The default of -1 tells a stored 0 from a value
    // never written.
    EXPECT_EQ(0, orn::profile::GetInt(ExpImpSection(), "m_ImpOnlyCode", -1));
    // The open document's own settings change too, not just the profile.
    EXPECT_EQ(1, doc()->m_ParamExpImp.m_ImpAllFilesInFolder);
    // The ini file follows the duplicate warning.
    EXPECT_EQ(
        1u, GetPrivateProfileInt("Import", "IsFullCheck", -1, orn::path::ProgramFolder() + "/OrnClient.ini"));
}

} // namespace
} // namespace jt
