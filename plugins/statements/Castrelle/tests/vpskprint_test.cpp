// The statement print class as the statement journal uses it: loaded by name
// through the class broker, two statements written into the journal's file,
// for a table of bank editions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "docview/docshowarray.h"
#include "pluginlib/classloader.h"
#include "platform/win/file.h"
#include "platform/win/codepage.h"
#include "pluginlib/interfaces.h"
#include "platform/win/profile.h"
#include "statement_fixture.h"
#include "vpskprint.h"

namespace ct {
namespace {

class StatementPrint : public StatementWindow {
protected:
    void SetUp() override {
        StatementWindow::SetUp();
        GetGlobalData()->FineReport = 0;
        auto& inst = session.installation();
        inst.writeIni("forms\\forms.ini", "forms", "VPSK", "vpsk.txt");
        inst.writeIni("forms\\forms.ini", "forms", "VPSK_P7", "vpsk7.txt");
        inst.writeIni("forms\\forms.ini", "forms", "VPSKNew.txt", "vpsk9.txt");
        inst.writeIni("forms\\forms.ini", "forms", "VPSKCUR", "cur.txt");
        inst.writeFile("forms/vpsk.txt", "Выписка <Num >\r\n");
        inst.writeFile("forms/vpsk7.txt", "Выписка-7 <Num >\r\n");
        inst.writeFile("forms/vpsk9.txt", "Выписка-9 <Num > <ClientUNN      >\r\n");
        inst.writeFile("forms/cur.txt", "<Header4             >|<Nazn          >\r\n");
    }
    void TearDown() override {
        GetGlobalData()->Options &= ~2;
        StatementWindow::TearDown();
    }
    static CDocShowArray* Rouble(const char* form, const char* num) {
        auto* list = new CDocShowArray;
        list->Add(sItemDocShow(-1, "", form));
        list->Add(CString("Header5"), CString("Клиент: ООО Демо"));
        list->Add(CString("Num"), CString(num));
        return list;
    }
    static CDocShowArray* Currency() {
        auto* list = new CDocShowArray;
        list->Add(sItemDocShow(-1, "", "VPSKCUR"));
        for (auto [code, value] :
             std::initializer_list<std::pair<const char*, const char*>>{{"Header4", "Счет 3012"},
                                                                        {"DateIn", "01.03.2017"},
                                                                        {"I1", "840"},
                                                                        {"DateIn", "01.03.2017"},
                                                                        {"I1", "978"},
                                                                        {"DocDate", "01.03.2017"},
                                                                        {"I2", "840"},
                                                                        {"Nazn", "за доллары"},
                                                                        {"DocDate", "02.03.2017"},
                                                                        {"I2", "978"},
                                                                        {"Nazn", "за евро"},
                                                                        {"I3", "840"},
                                                                        {"I3", "978"},
                                                                        {"Header3", "Итого 01.01.2000"}})
            list->Add(CString(code), CString(value));
        return list;
    }
    std::string Exported() {
        std::ifstream in(orn::path::NativeString(session.installation().path("ornpltdoc.txt")),
                         std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(StatementPrint, TwoStatementsGoIntoTheJournalsFileByEdition) {
    struct Case {
        const char* bank;
        long type;
        int fineReport;
        int option;
        int result;      // 1: Castrelle printed; 0: the caller prints
        const char* one; // what the file holds after the two statements ("" none)
        const char* two;
    };
    const Case cases[] = {
        {"ОАО Вестабанк", 400, 0, 0, 1, "Выписка-7 1", "Выписка-7 2"},  // rule A, plain form, template 1
        {"ОАО Вестабанк", 400, 1, 0, 1, "", ""},                        // the sectioned RTF form: none, so nothing
        {"ОАО Жемчугбанк", 3, 0, 0, 0, "", ""},                         // edition 7 declines type 3
        {"ОАО Жемчугбанк", 400, 0, 0, 1, "Выписка-7 1", "Выписка-7 2"}, // the template's suffix
        {"ОАО Белтрейд", 4, 0, 0, 1, "Выписка 1", "Выписка 2"},         // rule B
        {"ОАО Инвестор", 400, 0, 0, 1, "Выписка-9 1", "Выписка-9 2"},   // rule C: the "New" form
        {"ОАО Ладога", 400, 0, 0, 0, "", ""},                           // no rule for the edition
        {"ОАО Ладога", 600, 0, 1, 1, "Счет 840 3012", "Счет 978 3012"}, // the currency split
        {"ОАО Ладога", 600, 0, 0, 0, "", ""},                           // without the split option
    };
    orn::profile::WriteInt("Param\\DEMO:795", "TemplMod400", 1);
    std::snprintf(GetPassport()->UNN, sizeof GetPassport()->UNN, "%s", "190000020");
    for (const Case& c : cases) {
        SCOPED_TRACE(Cp1251ToUtf8(std::string(c.bank) + " " + std::to_string(c.type)));
        ::DeleteFile(session.installation().path("ornpltdoc.txt"));
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", c.bank);
        GetGlobalData()->FineReport = c.fineReport;
        if (c.option)
            GetGlobalData()->Options |= 2;
        else
            GetGlobalData()->Options &= ~2;
        CClassLoader loader;
        ASSERT_EQ(1, loader.LoadClass("CVpskPrint", "Castrelle.dll"));
        auto* print = loader.Get<CIQueryPrint>();
        ASSERT_NE(nullptr, print);
        CLIENT_SQUERY::sQuery q;
        q.QueryType = c.type;
        std::string file = session.installation().path("ornpltdoc.txt").GetString();
        for (const char* num : {"1", "2"}) {
            const bool edition9 = std::string(c.bank) == "ОАО Инвестор";
            CDocShowArray* list = c.type == 600 ? Currency() : Rouble(edition9 ? "VPSK.txt" : "VPSK", num);
            const int result = print->PrintQuery(&q, list, nullptr, 1, file.data(), 1, 0, &sql, 0);
            EXPECT_EQ(c.result, result);
            if (result == 0) delete list; // still the caller's
            if (c.type == 600) break;
        }
        const std::string text = Exported();
        if (std::string(c.bank) == "ОАО Инвестор") {
            EXPECT_NE(std::string::npos, text.find("УНП 190000020"));
        }
        if (c.option) {
            // Each currency's section holds its own documents only.
            const size_t second = text.find("Счет 978");
            EXPECT_LT(text.find("за доллары"), second);
            EXPECT_GT(text.find("за евро"), second);
            EXPECT_EQ(std::string::npos, text.find("за доллары", second));
        }
        if (*c.one) {
            EXPECT_NE(std::string::npos, text.find(c.one)) << Cp1251ToUtf8(text);
            EXPECT_NE(std::string::npos, text.find(c.two)) << text;
            EXPECT_LT(text.find(c.one), text.find(c.two));
        } else {
            EXPECT_TRUE(text.empty()) << text;
        }
        EXPECT_EQ(c.fineReport, GetGlobalData()->FineReport);
        // The print's temporary files went with its own folder.
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    }
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
} // namespace ct

namespace ct {
namespace {

TEST_F(StatementPrint, TheRtfFormOfAList) {
    auto& inst = session.installation();
    inst.writeIni("forms\\forms.ini", "formsfine", "FINE", "fine.rtf");
    inst.writeIni("forms\\forms.ini", "formsfine", "BOTH", "missing.rtf");
    inst.writeIni("forms\\forms.ini", "forms", "BOTH", "both.txt");
    inst.writeIni("forms\\forms.ini", "formsfine", "PLAIN", "plain.rtf");
    inst.writeFile("forms/rtf/fine.rtf", "{\\rtf1 F}");
    inst.writeFile("forms/rtf/plain.rtf", "not rtf\r\n{\\rtf1}");
    inst.writeFile("forms/both.txt", "{\\rtf1 B}");
    inst.writeFile("direct.rtf", "{\\rtf1 D}");
    struct Case {
        int fineReport;
        int doubleFile;
        long code; // of the "-01" item
        const char* form;
        const char* text;    // what is loaded ("" nothing)
        const char* message; // a part of the message ("" none)
    };
    const std::string direct = inst.path("direct.rtf").GetString();
    const Case cases[] = {
        {1, 0, -1, "FINE", "{\\rtf1 F}", ""},
        {0, 0, -1, "FINE", "", "Не нахожу строку FINE в "},
        {1, 1, -1, "BOTH", "{\\rtf1 B}", ""},
        {1, 0, -1, "BOTH", "", "missing.rtf не существует!"},
        {1, 0, -1, "PLAIN", "", ""},
        {0, 0, -22, direct.c_str(), "{\\rtf1 D}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        GetGlobalData()->FineReport = c.fineReport;
        orn::profile::WriteInt("Windows\\DocShow", "isDoubleFile", c.doubleFile);
        ui.clearMessages();
        if (*c.message) ui.answer(IDOK);
        CDocShowArray list;
        list.Add(sItemDocShow(c.code, "-01", c.form));
        CString text = "unchanged";
        CVpskPrint print;
        print.LoadPrintForm(&list, text);
        EXPECT_EQ(CString(*c.text ? c.text : "unchanged"), text);
        ASSERT_EQ(*c.message ? 1u : 0u, ui.messages().size());
        if (*c.message) {
            EXPECT_NE(-1, ui.messages()[0].text.Find(c.message)) << ui.messages()[0].text.GetString();
        }
    }
    CString flat = "a\r\nb\\c\n";
    CVpskPrint::FlattenText(flat);
    EXPECT_EQ(CString("ab/c"), flat);
}

} // namespace
} // namespace ct
