// Every document the journal offers prints through the print forms the
// program installs: the installation gets the program's "forms" as the demo
// set-up puts them, the user logs on, stores one document of every type the
// journal's "new query" list offers and prints each into the journal's print
// file; the file holds the document's number, date and amount, and no form is
// missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "journal/childframe.h"
#include "journal/querydoc.h"
#include "journal/queryview.h"
#include "journal/resource.h"
#include "mainframe.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "pluginlib/squery.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"
#include "testing/firstlogon.h"
#include "testing/rtftext.h"
#include "tests/mainwindow.h"

namespace host_printforms {

void Pump() {
    hosttest::PumpLoaders();
}

struct Def {
    std::string id, caption, format;
};

// The type's input parameter definitions, in their order.
std::vector<Def> Definitions(long type) {
    std::vector<Def> defs;
    MarvoSql& sql = *MainConnection;
    sql.SetLangCmd("SELECT IdParam, NameParam, Type FROM OrnQueryTypesParam WHERE QueryType = @Type AND "
                   "Direction = 0 ORDER BY OrderID, IdParam");
    sql.SetParam("@Type", &type);
    char id[256] = {}, caption[256] = {}, format[64] = {};
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(id, 255), sql.Bind(caption, 255), sql.Bind(format, 63);
            while (sql.Fetch()) {
                std::string name = id;
                if (const size_t dot = name.find('.'); dot != std::string::npos) name = name.substr(dot + 1);
                defs.push_back({name, caption, format});
            }
        }
    return defs;
}

bool Starts(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The document's own number, not that of an account, a card, a passport or a
// contract it names (caption in lower case).
bool IsNumber(const Def& def, const std::string& caption) {
    if (!(Starts(caption, "номер") || Starts(caption, "№")) || def.format == "D" ||
        def.format.find(',') != std::string::npos)
        return false;
    for (const char* other : {"паспорт", "счет", "телефон", "карточ", "контракт", "rbs"})
        if (caption.find(other) != std::string::npos) return false;
    return true;
}

// What the document of a type is stored with, and what its print must hold.
struct Document {
    long type = 0;
    long id = 0;
    std::string number, date, amount; // as printed; empty: the type has none
    std::vector<std::pair<std::string, std::string>> params;
};

Document Make(long type, const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    Document d;
    d.type = type;
    for (const Def& def : Definitions(type)) {
        // A value the caller gives is stored as given.
        if (std::any_of(extra.begin(), extra.end(), [&](const auto& p) { return p.first == def.id; }))
            continue;
        std::string caption;
        for (char c : def.caption)
            caption += Cp1251ToLower(c);
        const bool twoDecimals = Starts(def.format, "N(") && def.format.find(",2)") != std::string::npos;
        if (d.date.empty() && (def.format == "D" || (Starts(caption, "дата") && def.format == "C(10)"))) {
            d.date = "05.03.2026";
            d.params.push_back({def.id, d.date});
        } else if (d.amount.empty() && twoDecimals && caption.find("сумм") != std::string::npos) {
            d.amount = "1234.56";
            d.params.push_back({def.id, d.amount});
        } else if (d.number.empty() && IsNumber(def, caption)) {
            d.number = std::to_string(700 + type % 100);
            d.params.push_back({def.id, d.number});
        }
    }
    CLIENT_SQUERY::sQuery q;
    q.QueryType = type;
    q.Err.Status = 16;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.IBAN = IBAN("BY71DEMO30120012345678900933"); // the demo's account
    d.params.insert(d.params.end(), extra.begin(), extra.end());
    for (auto& [name, value] : d.params)
        q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
    EXPECT_EQ(1, q.Insert(MainConnection, 1)) << type;
    d.id = q.ID;
    return d;
}

std::string ReadPrint(const CString& path) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    const std::string dos((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Cp866ToCp1251(dos);
}

// The user's session on an installation with the program's forms: logged
// on, the journal of all queries open.
class HostPrintForms : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    Session session;
    MainFrame* frame = nullptr;
    CQueryChildFrame* journal = nullptr;

    void SetUp() override {
        inst.installForms();
        ASSERT_TRUE(session.Open());
        test::ScriptFirstLogon(ui);
        ASSERT_TRUE(session.LogOn());
        ASSERT_TRUE(session.Start());
        frame = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, frame);
        app.m_pMainWnd = frame;
        OpenJournal();
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        if (frame) frame->DestroyWindow();
        Pump();
    }
    // The journal of all queries, opened afresh so that it lists what is stored.
    void OpenJournal() {
        if (journal) {
            journal->DestroyWindow();
            Pump();
        }
        journal = hosttest::OpenJournalFromMenu(*frame, ui, Pump);
        ASSERT_NE(nullptr, journal);
    }
    CQueryView* view() { return journal->m_pDocument->m_pView; }
    // The journal's rows by the IDs of the queries they show.
    std::map<long, ROWCOL> Rows() {
        std::map<long, ROWCOL> rows;
        for (ROWCOL r = 1; r <= view()->GetRowCount(); ++r) {
            CLIENT_SQUERY::sQuery q;
            if (journal->m_pDocument->GetQuery(view()->RowToIndex(r), &q)) rows[q.ID] = r;
        }
        return rows;
    }
    // The types the journal offers, as its "new query" list shows them.
    std::vector<long> OfferedTypes() {
        std::vector<long> types;
        ui.onDialog("Добавление нового запроса", [&](test::Dialog& d) {
            auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(1012)));
            for (int i = 0; i < list->GetItemCount(); ++i)
                types.push_back(std::atol(list->GetItemText(i, 0)));
            d.click(IDCANCEL);
        });
        journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        Pump();
        return types;
    }
    void SelectOnly(ROWCOL row) {
        view()->SetCurrentCell(row, 1);
        view()->SelectRange(CGXRange().SetRows(1, view()->GetRowCount()), FALSE);
        view()->SelectRange(CGXRange().SetRows(row, row));
    }
    // The journal's row printed into its print file, neither to the printer
    // nor into another code page: the file's text.
    std::string PrintToFile(ROWCOL row) {
        ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
        SelectOnly(row);
        journal->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
        Pump();
        return ReadPrint(view()->m_PrintListPath);
    }
};

TEST_F(HostPrintForms, EveryTypeTheJournalOffersPrintsThroughTheInstalledForms) {
    std::vector<long> types = OfferedTypes();
    ASSERT_GT(types.size(), 100u);

    std::map<long, Document> documents;
    for (long type : types)
        documents[type] = Make(type);
    OpenJournal();
    std::map<long, ROWCOL> rows = Rows();

    std::ostringstream table;
    table << "type | number | date | amount | result\n";
    int failures = 0;
    for (long type : types) {
        const Document& d = documents[type];
        SCOPED_TRACE("type " + std::to_string(type));
        const ROWCOL row = rows[d.id];
        ASSERT_NE(0u, row);
        ui.clearMessages();
        std::vector<CString> told;
        ui.onMessage([&](const test::MessageRecord& m) {
            told.push_back(m.text);
            return IDCANCEL; // neither to the printer nor into another code page
        });
        SelectOnly(row);
        journal->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
        Pump();
        const std::string text = ReadPrint(view()->m_PrintListPath);
        std::string result = "printed";
        for (const CString& m : told)
            if (m.Find("Не нахожу строку") >= 0 || m.Find("не существует") >= 0) result = m.GetString();
        // A form prints the date as stored or spelled out, the amount as
        // stored or with its thousands apart.
        auto holds = [&](const std::string& v, std::initializer_list<const char*> alternatives = {}) {
            if (v.empty() || text.find(v) != std::string::npos) return true;
            for (const char* a : alternatives)
                if (text.find(a) != std::string::npos) return true;
            return false;
        };
        if (result == "printed" && text.empty()) result = "empty print";
        if (result == "printed" && !holds(d.number)) result = "no number";
        if (result == "printed" && !holds(d.date, {"5 марта 2026"})) result = "no date";
        if (result == "printed" && !holds(d.amount, {"1,234.56", "1 234.56", "1 234,56"}))
            result = "no amount";
        // A document of none of them is known by its client.
        if (result == "printed" && d.number.empty() && d.date.empty() && d.amount.empty() &&
            !holds("ООО \"Демо\""))
            result = "no client";
        auto shown = [](const std::string& v) { return v.empty() ? std::string("-") : v; };
        table << type << " | " << shown(d.number) << " | " << shown(d.date) << " | " << shown(d.amount)
              << " | " << result << "\n";
        if (result != "printed") {
            ++failures;
            ADD_FAILURE() << result << "\n" << Cp1251ToUtf8(text.substr(0, 2000));
        }
    }
    std::printf("%s", Cp1251ToUtf8(table.str()).c_str());
    EXPECT_EQ(0, failures);
}

// The text of the form a type prints through ("forms" of the installed
// "forms.ini"), or "" when it has none.
std::string FormText(const test::Installation& inst, long type) {
    std::ifstream ini(orn::path::NativeString(inst.path("forms/forms.ini")), std::ios::binary);
    std::string line, file;
    bool forms = false;
    const std::string key = std::to_string(type) + "=";
    while (std::getline(ini, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') forms = line == "[forms]";
        if (forms && line.rfind(key, 0) == 0) file = line.substr(key.size());
    }
    if (file.empty()) return {};
    std::ifstream in(orn::path::NativeString(inst.path(("forms/" + file).c_str())), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The table parameters of a type its form prints, from its parameter
// definitions (the tables of a paper form's cells are printed as the values
// they come from).
std::vector<std::string> Tables(const test::Installation& inst, long type) {
    std::vector<std::string> tables;
    const std::string form = FormText(inst, type);
    for (const Def& def : Definitions(type))
        if (def.id.size() > 1 && def.id[0] == '_' && def.id.find("Table") != std::string::npos &&
            form.find("<#" + def.id + ">") != std::string::npos)
            tables.push_back(def.id);
    return tables;
}

// A text column's key and an amount column's key of a table as the forms'
// "tables.ini" gives its columns (the widest text column, the first amount
// column) and whether the amount comes first; keys of no column of it where
// it has none.
std::tuple<std::string, std::string, bool> ColumnKeys(const test::Installation& inst, long type,
                                                      const std::string& table) {
    std::ifstream in(orn::path::NativeString(inst.path("forms/tables.ini")), std::ios::binary);
    std::string line, textKey, amountKey;
    int textWidth = 0, column = 0, textColumn = 0, amountColumn = 0;
    bool inside = false;
    const std::string section = "[" + std::to_string(type) + " " + table + "]";
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inside = line == section;
            continue;
        }
        const size_t eq = line.find('=');
        if (!inside || eq == std::string::npos || line[0] == ';' || line[0] == '@') continue;
        const std::string key = line.substr(0, eq), size = line.substr(eq + 1, line.find(',') - eq - 1);
        if (std::atoi(size.c_str()) <= 0) continue;
        // The widest text column, the first amount column.
        ++column;
        if (size.find('$') != std::string::npos) {
            if (amountKey.empty()) amountKey = key, amountColumn = column;
        } else if (std::atoi(size.c_str()) > textWidth) {
            textKey = key, textWidth = std::atoi(size.c_str()), textColumn = column;
        }
    }
    // A key of no column gets one after the table's own.
    if (textKey.empty()) textKey = "tName", textColumn = column + 1;
    if (amountKey.empty()) amountKey = "tSum", amountColumn = column + 2;
    return {textKey, amountKey, amountColumn < textColumn};
}

// Every type the journal offers that keeps a table, and the questionnaires,
// stored with two rows in each table, prints into the journal's print file
// with each row's values in their order.
TEST_F(HostPrintForms, EveryTableOfEveryTypePrintsItsRows) {
    std::vector<long> types = OfferedTypes();
    ASSERT_GT(types.size(), 100u);
    for (long questionnaire : {502L, 505L, 506L, 508L})
        if (std::find(types.begin(), types.end(), questionnaire) == types.end())
            types.push_back(questionnaire);

    // Each row's values: a text in Cyrillic and an amount, told apart by table and row.
    struct Expected {
        std::string table;
        std::vector<std::string> values;
    };
    std::map<long, Document> documents;
    std::map<long, std::vector<Expected>> expected;
    for (long type : types) {
        const std::vector<std::string> tables = Tables(inst, type);
        if (tables.empty()) continue;
        std::vector<std::pair<std::string, std::string>> extra;
        int k = 0;
        for (const std::string& table : tables) {
            ++k;
            Expected e{table, {}};
            std::string text;
            // The keys of the table's own columns where the forms name them.
            const auto [textKey, amountKey, amountFirst] = ColumnKeys(inst, type, table);
            for (int r = 1; r <= 2; ++r) {
                const std::string name = "Щ" + std::to_string(k) + "ж" + std::to_string(r);
                const std::string amount = std::to_string(k * 10 + r) + ".25";
                text += textKey + "=" + name + "~" + amountKey + "=" + amount + "~";
                e.values.push_back(amountFirst ? amount : name);
                e.values.push_back(amountFirst ? name : amount);
            }
            extra.push_back({table, text});
            expected[type].push_back(e);
        }
        documents[type] = Make(type, extra);
    }
    // Today's 33 types and the questionnaires, and any type given a table later.
    ASSERT_GE(documents.size(), 33u);
    OpenJournal();
    const std::map<long, ROWCOL> rows = Rows();
    int failures = 0;
    for (const auto& [type, d] : documents) {
        SCOPED_TRACE("type " + std::to_string(type));
        const auto row = rows.find(d.id);
        ASSERT_NE(rows.end(), row);
        ui.clearMessages();
        ui.onMessage([&](const test::MessageRecord&) {
            return IDCANCEL; // neither to the printer nor into another code page
        });
        SelectOnly(row->second);
        journal->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
        Pump();
        const std::string text = ReadPrint(view()->m_PrintListPath);
        for (const Expected& e : expected[type]) {
            size_t at = 0;
            for (const std::string& v : e.values) {
                const size_t found = text.find(v, at);
                if (found == std::string::npos) {
                    ++failures;
                    // The print from the row's first value on, or from its start.
                    const size_t from = std::min(text.find(e.values[0]), text.size());
                    ADD_FAILURE() << e.table << ": no " << Cp1251ToUtf8(v) << " in its place\n"
                                  << Cp1251ToUtf8(text.substr(from > 1500 ? from - 1500 : 0, 3000));
                    break;
                }
                at = found + v.size();
            }
        }
    }
    EXPECT_EQ(0, failures);
}

// With the fine report on, documents print through the RTF forms of
// "formsfine": a few types of each family print into the journal's print
// file as RTF that holds the document's number, date, amount and client.
TEST_F(HostPrintForms, AFewTypesOfEachFamilyPrintThroughTheirRtfForms) {
    struct KeptFineReport {
        LONG fine = GetGlobalData()->FineReport;
        ~KeptFineReport() { GetGlobalData()->FineReport = fine; }
    } kept;
    // Transfers (payments), currency, accounts, messages, the card index (the
    // card requests, 200, print through their module's own class).
    const std::vector<long> types = {48, 49, 86, 193, 196, 201, 10};
    std::map<long, Document> documents;
    for (long type : types)
        documents[type] = Make(type);
    OpenJournal();
    const std::map<long, ROWCOL> rows = Rows();
    GetGlobalData()->FineReport = 1;
    for (long type : types) {
        const Document& d = documents[type];
        SCOPED_TRACE("type " + std::to_string(type));
        const auto row = rows.find(d.id);
        ASSERT_NE(rows.end(), row);
        std::vector<CString> told;
        ui.onMessage([&](const test::MessageRecord& m) {
            told.push_back(m.text);
            return IDCANCEL; // not to the printer
        });
        SelectOnly(row->second);
        journal->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
        Pump();
        ASSERT_EQ(1u, told.size()) << Cp1251ToUtf8(told.back().GetString());
        EXPECT_NE(-1, told[0].Find("Подготовлено к печати 1 документов"));
        std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
        const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(0u, rtf.rfind("{\\rtf", 0)) << Cp1251ToUtf8(rtf.substr(0, 200));
        const std::string text = test::RtfText(rtf);
        for (const std::string& v : {d.number, std::string("ООО \"Демо\"")}) {
            if (!v.empty()) {
                EXPECT_NE(std::string::npos, text.find(v)) << Cp1251ToUtf8(v) << "\n" << Cp1251ToUtf8(text);
            }
        }
        // The date as stored or spelled out.
        if (!d.date.empty()) {
            EXPECT_TRUE(text.find(d.date) != std::string::npos ||
                        text.find("5 марта 2026") != std::string::npos)
                << Cp1251ToUtf8(text);
        }
        if (!d.amount.empty()) {
            EXPECT_TRUE(text.find(d.amount) != std::string::npos ||
                        text.find("1,234.56") != std::string::npos)
                << Cp1251ToUtf8(text);
        }
    }
    // The transfers and the currency type have all three.
    EXPECT_FALSE(documents[48].number.empty() || documents[48].date.empty() || documents[48].amount.empty());
}

// A payment order reaches the printer through the printing service's client
// (the tests' own, recording what it is given) and the screen's viewer.
TEST_F(HostPrintForms, APaymentOrderGoesToThePrinterAndToTheViewer) {
    inst.writeIni("OrnClient.ini", "Print", "Program", HOST_RECORD_LP);
    inst.writeIni("OrnClient.ini", "Print", "Printer", "TestQueue");
    inst.writeIni("OrnClient.ini", "Print", "Lister", HOST_RECORD_LP); // the service knows the queue
    const std::string log = orn::path::NativeString(inst.path("lp.log"));
    setenv("RECORDLP_LOG", log.c_str(), 1);
    setenv("RECORDLP_PRINTERS", "TestQueue", 1);
    GetGlobalData()->FineReport = 0;
    const Document order = Make(9);
    ASSERT_EQ("709", order.number);
    OpenJournal();
    const ROWCOL row = Rows()[order.id];
    ASSERT_NE(0u, row);
    SelectOnly(row);

    // The screen: F4 shows the order in the viewer.
    std::string shown;
    ui.onDialog(5030, [&](test::Dialog& d) { // the viewer's text window
        shown = d.text(7700).GetString();
        d.close();
    });
    journal->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
    Pump();
    EXPECT_NE(std::string::npos, shown.find("ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N 709")) << Cp1251ToUtf8(shown);
    EXPECT_NE(std::string::npos, shown.find("1,234.56")) << Cp1251ToUtf8(shown);

    // The printer: the print list, answered "print it", is one job for the queue.
    ui.onMessage([](const test::MessageRecord& m) {
        return m.text.Find("Выводить на печать?") >= 0 ? IDOK : IDCANCEL;
    });
    journal->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    Pump();
    unsetenv("RECORDLP_LOG");
    unsetenv("RECORDLP_PRINTERS");
    std::ifstream in(log, std::ios::binary);
    const std::string job((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(0u, job.rfind("JOB [-d] [TestQueue]", 0)) << job;
    // The printed file's name is one argument, after the end of the options.
    EXPECT_NE(std::string::npos, job.find(" [--] [/")) << job;
    EXPECT_NE(std::string::npos, job.find("709")) << job;
    EXPECT_NE(std::string::npos, job.find("1,234.56")) << job;
    for (const auto& m : ui.messages())
        EXPECT_EQ(-1, m.text.Find("Не нахожу строку")) << m.text.GetString();
}

} // namespace host_printforms

namespace host_printforms {

// F4 on a document whose form is RTF opens its viewer ready for the keys:
// focused, with its print and export buttons, closed by Escape.
TEST_F(HostPrintForms, TheRtfViewerOfF4IsFocusedHasItsButtonsAndClosesWithEscape) {
    struct KeptFineReport {
        LONG fine = GetGlobalData()->FineReport;
        ~KeptFineReport() { GetGlobalData()->FineReport = fine; }
    } kept;
    GetGlobalData()->FineReport = 1;
    const std::vector<long> types = {200, 196, 600, 900};
    std::map<long, Document> documents;
    for (long type : types)
        documents[type] = Make(type);
    OpenJournal();
    const std::map<long, ROWCOL> rows = Rows();
    for (long type : types) {
        SCOPED_TRACE("type " + std::to_string(type));
        const auto row = rows.find(documents[type].id);
        ASSERT_NE(rows.end(), row);
        SelectOnly(row->second);
        bool shown = false, ended = false;
        CString caption;
        const CString exported = inst.path(("viewer" + std::to_string(type) + ".rtf").c_str());
        ui.onDialog(5034, [&](test::Dialog& d) {
            shown = true;
            caption = d.caption();
            EXPECT_NE(0, d.focusId()) << "the viewer has the focus";
            // The text has it, with nothing selected.
            DWORD from = 1, to = 0;
            ::SendMessage(::GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                          reinterpret_cast<LPARAM>(&to));
            EXPECT_EQ(0u, from);
            EXPECT_EQ(0u, to);
            for (int button : {11004, 11015}) { // print, export
                EXPECT_TRUE(d.isVisible(button)) << button;
                EXPECT_TRUE(d.isEnabled(button)) << button;
            }
            // "Экспорт" writes the shown document into the file the user names.
            ui.answerFile(exported);
            d.click(11015);
            d.press(VK_ESCAPE);
            ended = d.ended();
            if (!ended) d.close();
        });
        ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
        journal->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
        Pump();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(ended) << "Escape closes the viewer";
        std::ifstream in(orn::path::NativeString(exported), std::ios::binary);
        const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(0u, rtf.rfind("{\\rtf", 0)) << Cp1251ToUtf8(rtf.substr(0, 200));
        EXPECT_NE(' ', caption.Right(1)[0]) << "no caption ends in a dangling dash";
        EXPECT_NE('-', caption.Right(1)[0]) << "no caption ends in a dangling dash";
        ui.onDialog(5034, nullptr);
    }
}

} // namespace host_printforms

namespace host_printforms {

// The rows of each table: several pages of them.
constexpr int kRows = 30;

// The characters of a format's length: "C(140)" 140, "N(10)" 10; 0 for none.
size_t LengthOf(const std::string& format) {
    const size_t open = format.find('(');
    return open == std::string::npos ? 0 : static_cast<size_t>(std::atol(format.c_str() + open + 1));
}

// A part of a number the type keeps whole too ("Номер контракта (начало)"
// beside "Номер контракта"); not the last part of a message whose first part
// is the bare caption ("Текст сообщения", "(продолжение)", "(окончание)").
bool PartOfWhole(const Def& def, const std::vector<Def>& defs) {
    const size_t open = def.caption.rfind(" (");
    if (open == std::string::npos) return false;
    const std::string part = def.caption.substr(open);
    if (part != " (начало)" && part != " (середина)" && part != " (окончание)") return false;
    const auto has = [&](const std::string& caption) {
        return std::any_of(defs.begin(), defs.end(), [&](const Def& d) { return d.caption == caption; });
    };
    const std::string whole = def.caption.substr(0, open);
    return has(whole) && has(whole + " (начало)");
}

// A text of words exactly n characters long, told apart by its tag.
std::string Words(size_t n, int tag) {
    std::string text = "Ж" + std::to_string(tag);
    static const char* const words[] = {"щавель", "крыжовник", "ель", "подорожник", "вяз", "шиповник"};
    for (size_t i = 0; text.size() < n; ++i)
        text += std::string(" ") + words[i % 6];
    text.resize(std::min(text.size(), n));
    while (!text.empty() && text.back() == ' ')
        text.back() = 'ю';
    return text;
}

// A table cell as a company fills it, by its column's head: an account, a
// card's number, a UNP, a date and a number of their longest length, a text
// longer than its column; each told apart by its tag.
std::string CellValue(const std::string& head, size_t width, int tag) {
    std::string h;
    for (char c : head)
        h += Cp1251ToLower(c);
    auto digits = [&](size_t n) {
        std::string d = std::to_string(tag);
        while (d.size() < n)
            d = "7" + d;
        return d.substr(d.size() - n);
    };
    if (h.find("iban") != std::string::npos || Starts(h, "счет") || Starts(h, "номер счета"))
        return "BY13PJCB" + digits(20);
    if (h.find("rbs") != std::string::npos) return digits(31);
    if (h.find("унп") != std::string::npos) return digits(9);
    if (Starts(h, "дата")) return "31.12.2026";
    if (Starts(h, "номер") || Starts(h, "№ ")) return "Н" + digits(6) + "/2026-ДОГ-0001";
    return Words(width + 12, tag);
}

// Whether a line of the text holds the value whole: a value cut over two
// lines has a line end inside it.
bool OnALine(const std::string& text, const std::string& value) {
    return text.find(value) != std::string::npos;
}

// The text without its blanks and line ends: a value wrapped over lines is found whole in it.
std::string Solid(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\n' && c != '\f') out += c;
    return out;
}

// The sections of the forms' "tables.ini" as their entries, "key=value" in order.
std::map<std::string, std::vector<std::pair<std::string, std::string>>>
IniSections(const test::Installation& inst) {
    std::ifstream in(orn::path::NativeString(inst.path("forms/tables.ini")), std::ios::binary);
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections;
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            sections[section];
            continue;
        }
        const size_t eq = line.find('=');
        if (eq != std::string::npos) sections[section].push_back({line.substr(0, eq), line.substr(eq + 1)});
    }
    return sections;
}

// Every type the journal offers, and the questionnaires, stored with values as
// long as their parameters allow (the longest date in words, a number and
// texts of their formats' length, an amount of 15 digits, two rows in each
// table under its form's columns, an option in each coded value), prints into
// the print file and shows in the viewer (F4) whole: the date with its year,
// the number and every text of a generated form whole, no line wider than the
// form, every table column under its form's caption and none under a key of
// the program's own, the amount to the kopeck, every option by its name.
TEST_F(HostPrintForms, EveryTypePrintsItsLongestValuesWholeWithinTheFormsLine) {
    std::vector<long> types = OfferedTypes();
    ASSERT_GT(types.size(), 100u);
    for (long questionnaire : {502L, 505L, 506L, 508L})
        if (std::find(types.begin(), types.end(), questionnaire) == types.end())
            types.push_back(questionnaire);
    const auto ini = IniSections(inst);
    std::set<std::string> handKeys;
    {
        std::ifstream in(orn::path::NativeString(inst.path("forms/forms.ini")), std::ios::binary);
        std::string line;
        bool forms = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line[0] == '[') forms = line == "[forms]";
            const size_t eq = line.find('=');
            if (forms && eq != std::string::npos && line.find(".txt") != std::string::npos &&
                line.compare(eq + 1, 3, "gen") != 0)
                handKeys.insert(line.substr(0, eq));
        }
    }
    // The client's own fields come from the passport; the form's heads have them apart.
    const std::set<std::string> passport = {"Name", "UNN", "Acc", "MFO", "_Bank", "ISO", "ClientName"};

    struct Expected {
        Document doc;
        std::vector<std::pair<std::string, std::string>> texts;   // code, value found whole
        std::vector<std::pair<std::string, std::string>> options; // code, the option's name
        std::vector<std::string> heads, keys, hiddenValues, tableValues;
        std::vector<std::string> captioned; // of a bare key, captioned by the forms
    };
    std::map<long, Expected> expected;
    int tag = 0;
    for (long type : types) {
        const std::string key = std::to_string(type);
        const bool generated = !handKeys.count(key);
        Expected e;
        std::vector<std::pair<std::string, std::string>> params;
        std::string date, number, amount;
        const std::vector<Def> defs = Definitions(type);
        for (const Def& def : defs) {
            std::string caption;
            for (char c : def.caption)
                caption += Cp1251ToLower(c);
            const bool twoDecimals = Starts(def.format, "N(") && def.format.find(",2)") != std::string::npos;
            const bool isDate = def.format == "D" || (Starts(caption, "дата") && def.format == "C(10)");
            const auto options = ini.find("options " + key + " " + def.id);
            if (options != ini.end() && !options->second.empty() && options->second[0].first[0] != '@') {
                params.push_back({def.id, options->second[0].first});
                e.options.push_back({def.id, options->second[0].second});
            } else if (isDate) {
                params.push_back({def.id, "28.09.2026"});
                if (date.empty()) date = "28.09.2026";
            } else if (amount.empty() && twoDecimals && caption.find("сумм") != std::string::npos) {
                amount = "999999999999.99";
                params.push_back({def.id, amount});
            } else if (number.empty() && IsNumber(def, caption)) {
                const size_t n = LengthOf(def.format);
                number = Starts(def.format, "N")
                             ? std::string("9876543210").substr(0, std::min<size_t>(n, 10))
                             : "№" + std::string(std::min<size_t>(n, 255) - 1, 'Ф');
                for (size_t i = 1; i < number.size(); i += 7)
                    if (!Starts(def.format, "N")) number[i] = static_cast<char>('0' + i % 10);
                params.push_back({def.id, number});
            } else if (def.id.size() > 1 && def.id[0] == '_' && def.id.find("Table") != std::string::npos) {
                // The table's own columns where its form defines them.
                auto section = ini.find(key + " " + def.id);
                if (section == ini.end()) continue;
                std::string text;
                bool summed = false;
                for (int r = 1; r <= kRows; ++r)
                    for (const auto& [cell, value] : section->second) {
                        if (cell[0] == '@') continue;
                        const int width = std::atoi(value.c_str());
                        const size_t comma = value.find(',');
                        const std::string head = comma == std::string::npos ? cell : value.substr(comma + 1);
                        std::string v;
                        if (value.find('$') != std::string::npos)
                            v = "999999999999.99", summed = summed || value.find('+') != std::string::npos;
                        else if (value.substr(0, comma).find('c') != std::string::npos)
                            v = "BYN"; // the rows' one currency: one total of them all
                        else if (width > 0 && width < 6)
                            v = std::to_string(r); // within a narrow column
                        else
                            v = CellValue(head, static_cast<size_t>(std::max(width, 0)), ++tag);
                        const auto cellOptions = ini.find("options " + key + " " + def.id + " " + cell);
                        if (cellOptions != ini.end() && !cellOptions->second.empty()) {
                            if (cellOptions->second[0].first == "@currency")
                                v = "933", e.tableValues.push_back("BYN");
                            else
                                v = cellOptions->second[0].first,
                                e.tableValues.push_back(cellOptions->second[0].second);
                        } else if (width > 0) {
                            e.tableValues.push_back(v);
                        } else {
                            v = "СКРЫТОЕ" + std::to_string(++tag);
                            e.hiddenValues.push_back(v);
                        }
                        if (r == 1 && width > 0) e.heads.push_back(head), e.keys.push_back(cell);
                        text += cell + "=" + v + "~";
                    }
                // The total of the rows' largest amounts, to the kopeck.
                if (summed) e.tableValues.push_back("29999999999999.70");
                params.push_back({def.id, text});
            } else if (PartOfWhole(def, defs)) {
                continue; // printed as the whole it is a part of
            } else if (Starts(def.format, "C") && !passport.count(def.id) && def.id[0] != '_' &&
                       !Starts(def.id, "Ref") && LengthOf(def.format) > 0 && LengthOf(def.format) < 30000) {
                const std::string v = Words(LengthOf(def.format), ++tag);
                params.push_back({def.id, v});
                // A paper form's option box ("Z0", "AA1"), captioned by its own code, prints only
                // under the forms' caption of it; every other value prints.
                const auto& shared = ini.count("captions") ? ini.at("captions") : ini.begin()->second;
                const bool captioned = std::any_of(shared.begin(), shared.end(),
                                                   [&](const auto& c) { return c.first == def.id; });
                const bool box = def.id.size() <= 3 &&
                                 std::isdigit(static_cast<unsigned char>(def.id.back())) &&
                                 std::all_of(def.id.begin(), def.id.end() - 1,
                                             [](char c) { return c >= 'A' && c <= 'Z'; });
                if (generated && !(box && def.caption == def.id && !captioned))
                    e.texts.push_back({def.id, v});
                if (def.caption == def.id && captioned) e.captioned.push_back(def.id);
            }
        }
        e.doc = Make(type, params);
        // Make's own number, date and amount are taken over by the long ones.
        e.doc.number = number, e.doc.date = date, e.doc.amount = amount;
        expected[type] = std::move(e);
    }
    OpenJournal();
    const std::map<long, ROWCOL> rows = Rows();

    // The modules' names the journal keeps with the types: no title reads as one.
    std::vector<std::string> modules;
    {
        MarvoSql& sql = *MainConnection;
        sql.SetLangCmd("SELECT DISTINCT Module FROM OrnQueryTypes WHERE Module LIKE '%.dll'");
        char module[256] = {};
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                sql.Flush();
                sql.Bind(module, 255);
                while (sql.Fetch())
                    modules.push_back(std::string(module).substr(0, std::string(module).find('.')));
            }
    }
    ASSERT_NE(modules.end(), std::find(modules.begin(), modules.end(), "Cindravel"));

    std::map<std::string, int> faults;
    std::ostringstream report;
    for (auto& [type, e] : expected) {
        SCOPED_TRACE("type " + std::to_string(type));
        const auto row = rows.find(e.doc.id);
        ASSERT_NE(rows.end(), row);
        std::string printed = PrintToFile(row->second);
        std::string shown;
        ui.onDialog(5030, [&](test::Dialog& d) {
            shown = d.text(7700).GetString();
            d.close();
        });
        bool rtfViewer = false; // the RTF viewer's text is its RTF forms' test's
        ui.onDialog(5034, [&](test::Dialog& d) {
            rtfViewer = true;
            d.close();
        });
        // A document with a file attached asks which to show: the document.
        ui.onDialog("Выберите документ для просмотра", [&](test::Dialog& d) { d.click(IDOK); });
        journal->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
        Pump();
        if (const char* keep = std::getenv("ORN_KEEP_PRINTS"))
            std::ofstream(std::string(keep) + "/" + std::to_string(type) + ".txt", std::ios::binary)
                << Cp1251ToUtf8(printed) << "\n=====VIEWER\n"
                << Cp1251ToUtf8(shown);
        const bool rtf = printed.rfind("{\\rtf", 0) == 0;
        if (rtf) printed = test::RtfText(printed);
        std::vector<std::pair<const char*, std::string*>> places = {{"print", &printed}};
        if (!rtf && !rtfViewer) places.push_back({"viewer", &shown});
        for (const auto& [place, textPtr] : places) {
            const std::string& text = *textPtr;
            const std::string solid = Solid(text);
            auto fault = [&](const std::string& what) {
                ++faults[what];
                report << type << " " << place << ": " << what << "\n";
            };
            // A text may wrap at its words; a value of one word (an amount, an
            // account, a number, a date) stands whole on one line.
            auto whole = [&](const std::string& v) {
                if (v.find(' ') != std::string::npos || v.size() > 70)
                    return solid.find(Solid(v)) != std::string::npos;
                return OnALine(text, v);
            };
            if (!e.doc.date.empty() && !whole("28 сентября 2026") && !whole("28.09.2026")) fault("no date");
            // No caption is a bare key of the program's own.
            for (const std::string& code : e.captioned)
                if (text.find("\n" + code + ":") != std::string::npos ||
                    text.find("  " + code + ":") != std::string::npos)
                    fault("a caption " + code);
            if (!e.doc.number.empty() && !whole(e.doc.number)) fault("no number");
            if (!e.doc.amount.empty() && !whole("999,999,999,999.99") && !whole("999999999999.99") &&
                !OnALine(text, "999 999 999 999,99") && !OnALine(text, "999 999 999 999.99"))
                fault("no amount");
            for (const auto& [code, v] : e.texts)
                if (!whole(v)) fault("no whole " + code);
            for (const auto& [code, name] : e.options)
                if (!whole(name)) fault("no option name of " + code);
            // A head wraps inside its column: each of its words begins a piece of it.
            for (const std::string& head : e.heads) {
                std::istringstream words(head);
                std::string word;
                while (words >> word)
                    if (solid.find(word.substr(0, 5)) == std::string::npos) {
                        fault("no head " + head);
                        break;
                    }
            }
            for (const std::string& k : e.keys)
                if (text.find("| " + k + " ") != std::string::npos ||
                    text.find("| " + k + "|") != std::string::npos)
                    fault("a column headed " + k);
            // A cell's text wraps at its words within its column: each word whole on a line.
            for (const std::string& v : e.tableValues) {
                std::istringstream words(v);
                std::string word;
                while (words >> word)
                    if (!OnALine(text, word)) {
                        fault("no cell " + v);
                        break;
                    }
            }
            for (const std::string& v : e.hiddenValues)
                if (whole(v)) fault("an inner cell printed");
            // A paper form's cells are printed as the values they come from.
            if (text.find("| P1 ") != std::string::npos || text.find("P1 | P2") != std::string::npos)
                fault("a paper form's cells");
            for (const std::string& module : modules)
                if (module.size() > 3 && text.find(" " + module) != std::string::npos)
                    fault("the module's name " + module);
            if (!rtf) {
                std::istringstream lines(text);
                std::string line;
                while (std::getline(lines, line)) {
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    if (!line.empty() && line[0] == '\f') line.erase(0, 1);
                    if (line.size() > 80) {
                        fault("a line of " + std::to_string(line.size()));
                        break;
                    }
                }
            }
        }
    }
    if (!faults.empty()) ADD_FAILURE() << Cp1251ToUtf8(report.str());
}

} // namespace host_printforms

namespace host_printforms {

// The spellings a date may print in: as stored, or in words ("5 марта 2026").
bool HoldsDate(const std::string& text, const std::string& date) {
    static const char* const months[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                         "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    const int day = std::atoi(date.c_str()), month = std::atoi(date.c_str() + 3);
    const std::string words = std::to_string(day) + " " + months[(month + 11) % 12] + " " + date.substr(6);
    return text.find(date) != std::string::npos || text.find(words) != std::string::npos;
}

// A line without its runs of blanks.
std::string Squeezed(const std::string& line) {
    std::string out;
    for (char c : line)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && (out.back() == ' ' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// The head of a printed document: its first line that begins "N " or "от ",
// among its title's lines.
std::string HeadLine(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    for (int n = 0; n < 10 && std::getline(lines, line); ++n) {
        const std::string s = Squeezed(line.substr(std::min(line.find_first_not_of(' '), line.size())));
        if (Starts(s, "N ") || Starts(s, "от ")) return s;
    }
    return {};
}

// Whether the text holds a caption and right after it a value: on its line,
// or on the line below (a caption wraps, a long number stands on a line of
// its own).
bool Under(const std::string& text, const std::string& caption, const std::string& value) {
    std::string flat;
    for (char c : text)
        flat += c == '\r' || c == '\n' ? ' ' : c;
    flat = Squeezed(flat);
    const std::string words = Squeezed(caption) + ":";
    for (size_t at = flat.find(words); at != std::string::npos; at = flat.find(words, at + 1))
        if (flat.compare(at + words.size(), value.size() + 1, " " + value) == 0) return true;
    return false;
}

// Every type a company files with its ordinary values (every number and every
// date of its own, each told apart) prints the document's own number and date
// in its head, or the day its query was made where it has no date of its own;
// the numbers and dates of the other documents it names under their captions;
// a recall the recalled document's number and date with its title and its
// own date under its caption; and no value under a bare key of the program's.
TEST_F(HostPrintForms, EveryHeadStatesTheDocumentsOwnNumberAndDate) {
    struct Case {
        long type;
        const char* number;             // the parameter of the head's number; "" none
        const char* date;               // the parameter of the head's date; "" the query's own
        std::vector<const char*> under; // other documents' numbers and dates, printed under their captions
    };
    const std::vector<Case> cases = {
        {173, "", "003", {"CBU", "NumPlt1"}},
        {255, "", "", {"PassportDate", "DogNum", "DogDate"}},
        {165, "", "", {"BooksN", "BooksOT", "DocDate"}},
        {124, "", "003", {"PNum", "PDate"}},
        {86, "", "DocDate", {"PermitNumber", "PermitDate"}},
        {254, "", "003", {"DogNum", "DogDate", "PassportDate"}},
        {252, "", "003", {"DogNum", "DogDate", "PlatDate"}},
        {88, "", "003", {"ContractNumber", "ContractDate"}},
        {154, "", "DateStatment", {"NumDoc", "DateDoc"}},
        {167, "", "", {"NumGuaranty", "DateGuaranty"}},
        {168, "", "", {"NumGuaranty", "DateGuaranty"}},
        {169, "", "", {"NumGuaranty", "DateGuaranty"}},
        {197, "", "003", {"DogN", "DogDate"}},
        {241, "", "003", {"DogNum", "DogDate"}},
        {253, "", "003", {"DogNum", "DogDate"}},
        {244, "", "003", {"PeriodFrom"}},
        {401, "", "", {"DateIn"}},
        {502, "", "003", {"NumberD", "NumberB"}},
        {164, "", "", {}},
        {166, "", "", {}},
        {400, "", "", {"Date1"}},
        {600, "", "", {}},
        {900, "", "", {}},
        {193, "", "", {}},
        {110, "", "", {}},
        {500, "", "", {}},
        {10, "", "", {}},
        // Their own.
        {25, "002", "003", {}},
        {48, "Number", "Date", {"PassDate"}},
        {51, "Num", "003", {"DateReg"}},
        {125, "Num", "003", {"ActNum", "ActDate"}},
        {130, "N_plt", "DatePlt", {}},
        {147, "Num", "003", {"DocNum", "DocDate"}},
        {196, "Num", "003", {}},
        {229, "N_plt", "DatePlt", {"NReestr", "DateReestr"}},
        {312, "Num", "003", {"BasisNum", "BasisDate"}},
        // Recalls: the recalled document's number and date in the head, the recall's date under its caption.
        {118, "AcceptNum", "AcceptDate", {"003"}},
        {132, "N_plt", "DatePlt", {"003"}},
        {133, "N_plt", "DatePlt", {"003"}},
        {134, "N_plt", "DatePlt", {"003"}},
        {135, "N_plt", "DatePlt", {"003"}},
    };
    struct Stored {
        Document doc;
        std::map<std::string, std::string> values, captions;
        std::string made; // the day the query was made, as printed
    };
    std::map<long, Stored> stored;
    for (const Case& c : cases) {
        Stored& s = stored[c.type];
        std::vector<std::pair<std::string, std::string>> params;
        int k = 0;
        for (const Def& def : Definitions(c.type)) {
            std::string caption;
            for (char ch : def.caption)
                caption += Cp1251ToLower(ch);
            const bool isDate = def.format == "D" || (Starts(caption, "дата") && def.format == "C(10)");
            std::string v;
            ++k;
            if (isDate) {
                char text[16];
                std::snprintf(text, sizeof text, "%02d.%02d.2026", 1 + k % 28, 1 + (k / 28) % 12);
                v = text;
            } else if ((Starts(caption, "номер") || Starts(caption, "№")) &&
                       def.format.find(',') == std::string::npos) {
                v = std::to_string(4000 + k * 7);
            } else {
                continue;
            }
            params.push_back({def.id, v});
            s.values[def.id] = v;
            s.captions[def.id] = def.caption;
        }
        s.doc = Make(c.type, params);
        CLIENT_SQUERY::sQuery q;
        q.ID = s.doc.id;
        q.Load(MainConnection, 1, 1, 1, nullptr);
        char made[Date::StrSize] = {};
        s.made = q.DateCreate.ToStr(made, sizeof made, Date::GetFormat());
    }
    OpenJournal();
    const std::map<long, ROWCOL> rows = Rows();
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        const Stored& s = stored[c.type];
        const auto row = rows.find(s.doc.id);
        ASSERT_NE(rows.end(), row);
        const std::string text = PrintToFile(row->second);
        const std::string head = HeadLine(text);
        const std::string date = *c.date ? s.values.at(c.date) : s.made;
        ASSERT_FALSE(date.empty());
        if (*c.number) {
            EXPECT_EQ(0u, head.rfind("N " + s.values.at(c.number) + " от ", 0)) << Cp1251ToUtf8(text);
        } else {
            EXPECT_EQ(0u, head.rfind("от ", 0)) << Cp1251ToUtf8(text);
        }
        EXPECT_TRUE(HoldsDate(head, date)) << Cp1251ToUtf8(head) << " " << date;
        for (const char* code : c.under) {
            const std::string& v = s.values.at(code);
            EXPECT_EQ(std::string::npos, head.find(v)) << code;
            bool under = Under(text, s.captions.at(code), v);
            if (!under && code == std::string("003")) {
                // The query's date spelled out.
                std::istringstream lines(text);
                for (std::string line; std::getline(lines, line);)
                    under = under ||
                            (line.find(s.captions.at(code) + ":") != std::string::npos && HoldsDate(line, v));
            }
            EXPECT_TRUE(under) << code << "\n" << Cp1251ToUtf8(text);
        }
    }
}

// No generated form prints a value under a bare key of the program's own: a
// parameter whose caption is its code gets the caption of the form's label.
TEST_F(HostPrintForms, NoGeneratedFormCaptionsAValueByItsKey) {
    std::vector<long> types = OfferedTypes();
    for (long questionnaire : {502L, 505L, 506L, 508L})
        if (std::find(types.begin(), types.end(), questionnaire) == types.end())
            types.push_back(questionnaire);
    std::ostringstream bare;
    for (long type : types) {
        const std::string form = FormText(inst, type);
        for (const Def& def : Definitions(type))
            if (form.find("\n" + def.id + ":") != std::string::npos ||
                form.find("\n  " + def.id + ":") != std::string::npos)
                bare << type << " " << def.id << "\n";
    }
    EXPECT_EQ("", bare.str());
}

} // namespace host_printforms

namespace host_printforms {

// A payment document's amount in words names its own currency: a foreign
// amount by the currency's letters, never in roubles; a national one in
// roubles. A currency is printed by its letters. A standing order keeps its
// words itself ("ABW"): those are printed.
TEST_F(HostPrintForms, AnAmountInWordsNamesItsOwnCurrency) {
    const struct {
        long type;
        const char* iso;
        const char* words;   // in the print
        const char* foreign; // nowhere in the print
        const char* own;     // the words the document keeps, or nullptr
    } cases[] = {
        {131, "USD", "Сто одиннадцать долларов США 11 центов", "белорусск",
         "Сто одиннадцать долларов США 11 центов"},
        {62, "USD", "Сто одиннадцать /11/ USD", "белорусск", nullptr},
        {62, "EUR", "Сто одиннадцать /11/ EUR", "USD", nullptr},
        {131, "BYN", "Сто одиннадцать белорусских рублей 11 копеек", "/11/",
         "Сто одиннадцать белорусских рублей 11 копеек"},
    };
    std::vector<Document> documents;
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::string>> params = {{"004", "111.11"}, {"ISO", c.iso}};
        if (c.own) params.push_back({"ABW", c.own});
        documents.push_back(Make(c.type, params));
    }
    OpenJournal();
    const std::map<long, ROWCOL> rows = Rows();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::to_string(cases[i].type) + " " + cases[i].iso);
        const auto row = rows.find(documents[i].id);
        ASSERT_NE(rows.end(), row);
        const std::string text = PrintToFile(row->second);
        EXPECT_NE(std::string::npos, Squeezed(text).find(cases[i].words)) << Cp1251ToUtf8(text);
        EXPECT_EQ(std::string::npos, text.find(cases[i].foreign)) << Cp1251ToUtf8(text);
    }
    // A cash order's currency by its letters, not its code.
    const Document cash = Make(25, {{"Val", "933"}});
    OpenJournal();
    const std::string text = PrintToFile(Rows()[cash.id]);
    EXPECT_TRUE(Under(text, "Валюта", "BYN")) << Cp1251ToUtf8(text);
    EXPECT_FALSE(Under(text, "Валюта", "933")) << Cp1251ToUtf8(text);
}

} // namespace host_printforms

namespace host_printforms {

// Every print row is its own document's: what a row prints is read from the
// print file and from the viewer alike.
class HostPrintRows : public HostPrintForms {
protected:
    // The viewer's text of the journal's row (F4).
    std::string ShowInViewer(ROWCOL row) {
        std::string shown;
        ui.onDialog(5030, [&](test::Dialog& d) {
            shown = d.text(7700).GetString();
            d.close();
        });
        SelectOnly(row);
        journal->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
        Pump();
        return shown;
    }
    // The document printed into the print file and shown in the viewer, each
    // checked alike.
    template <class Check> void PrintedAndShown(long id, Check check) {
        OpenJournal();
        const auto rows = Rows();
        const auto row = rows.find(id);
        ASSERT_NE(rows.end(), row);
        {
            SCOPED_TRACE("print");
            check(PrintToFile(row->second));
        }
        {
            SCOPED_TRACE("viewer");
            check(ShowInViewer(row->second));
        }
    }
};

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Whether the text holds each word of the value whole, in the value's order.
bool WordsInOrder(const std::string& text, const std::string& value) {
    std::istringstream words(value);
    size_t at = 0;
    for (std::string w; words >> w; at += w.size()) {
        at = text.find(w, at);
        if (at == std::string::npos) return false;
    }
    return true;
}

// A register of 80 payment requests whose payers take one, two and three
// lines of the payer's column: each request's payer whole under its own row,
// its further lines before the next row.
TEST_F(HostPrintRows, ARegisterPrintsEachPayerUnderItsOwnRequest) {
    constexpr int kRequests = 80;
    std::vector<std::string> payers;
    std::string listReq;
    for (int r = 0; r < kRequests; ++r) {
        // Two lines the second of which fills the column to its last place.
        const std::string tag = "Ёлка-" + std::to_string(101 + r);
        std::string payer;
        if (r < 9 || r % 5 == 0)
            payer = "Общество с ограниченной ответственностью \"" + tag + "\"";
        else if (r % 7 == 0)
            payer = "Открытое акционерное общество \"Белорусские строительные машины " + tag + "\"";
        else
            payer = "ИП Ёлкин " + tag;
        payers.push_back(payer);
        const Document request = Make(29, {{"KorName", payer}});
        listReq += (r ? "|~" : "~") + std::to_string(request.id) + "~" + std::to_string(5000 + r) +
                   "~01.12.2026~10.00 BYN~~~";
    }
    for (long type : {30L, 230L}) {
        SCOPED_TRACE("type " + std::to_string(type));
        const Document reg = Make(type, {{"ListReq", listReq}});
        PrintedAndShown(reg.id, [&](const std::string& text) {
            const std::vector<std::string> lines = LinesOf(text);
            // The lines from each request's row up to the next one's.
            std::vector<std::string> blocks(kRequests);
            int current = -1;
            for (const std::string& l : lines) {
                const std::string s = Squeezed(l.substr(std::min(l.find_first_not_of(' '), l.size())));
                const int n = std::atoi(s.c_str());
                if (n == current + 2 && s.find(" " + std::to_string(5000 + n - 1) + " ") != std::string::npos)
                    current = n - 1;
                else if (Starts(s, "Итого"))
                    current = kRequests;
                if (current >= 0 && current < kRequests) blocks[current] += " " + s;
                EXPECT_LE(l.size(), 80u) << Cp1251ToUtf8(l);
            }
            ASSERT_EQ(kRequests - 1, current == kRequests ? kRequests - 1 : current) << Cp1251ToUtf8(text);
            for (int r = 0; r < kRequests; ++r)
                EXPECT_TRUE(WordsInOrder(blocks[r], payers[r])) << r + 1 << ": " << Cp1251ToUtf8(blocks[r]);
        });
    }
}

} // namespace host_printforms

namespace host_printforms {

// The text on one line, its runs of blanks one blank: a value wrapped over
// lines reads as one.
std::string Flat(const std::string& text) {
    std::string flat;
    for (char c : text)
        flat += c == '\r' || c == '\n' || c == '\f' ? ' ' : c;
    return Squeezed(flat);
}

// How many times the text holds the part.
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// An amount in words is the document's own currency's, once: a cash order
// prints the words it keeps in its own currency and no generated line in
// roubles; a foreign transfer kept by the currency's code spells the
// currency's letters its print names.
TEST_F(HostPrintRows, AnAmountInWordsIsSpelledOnceInTheDocumentsOwnCurrency) {
    const struct Case {
        long type;
        std::vector<std::pair<std::string, std::string>> params;
        const char* words;   // in the print, once
        const char* foreign; // nowhere in the print
    } cases[] = {
        {25,
         {{"004", "1000.00"},
          {"Val", "840"},
          {"Curval", "USD"},
          {"SymByWords", "Одна тысяча долларов США 00 центов"}},
         "Одна тысяча долларов США 00 центов",
         "белорусск"},
        {25,
         {{"004", "0.01"}, {"Val", "978"}, {"Curval", "EUR"}, {"SymByWords", "Ноль евро 01 евроцент"}},
         "Ноль евро 01 евроцент",
         "белорусск"},
        {25,
         {{"004", "99999999999.99"},
          {"Val", "643"},
          {"Curval", "RUB"},
          {"SymByWords", "Девяносто девять миллиардов российских рублей 99 копеек"}},
         "Девяносто девять миллиардов российских рублей 99 копеек",
         "белорусск"},
        {25,
         {{"004", "1000.00"},
          {"Val", "933"},
          {"Curval", "BYN"},
          {"SymByWords", "Одна тысяча белорусских рублей 00 копеек"}},
         "Одна тысяча белорусских рублей 00 копеек",
         "долларов"},
        {48, {{"005", "1000000.00"}, {"026", "978"}}, "/00/ EUR", "/00/ 978"},
        {49, {{"005", "1000000.00"}, {"026", "978"}}, "/00/ EUR", "/00/ 978"},
        {63, {{"005", "1000000.00"}, {"026", "978"}}, "/00/ EUR", "/00/ 978"},
        {148, {{"005", "1000000.00"}, {"026", "978"}}, "/00/ EUR", "/00/ 978"},
        {149, {{"005", "1000000.00"}, {"026", "978"}}, "/00/ EUR", "/00/ 978"},
        {18, {{"005", "1000000.00"}, {"026", "978"}, {"026ms", "EUR"}}, "/00/ EUR", "/00/ 978"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " " + c.words);
        const Document d = Make(c.type, c.params);
        PrintedAndShown(d.id, [&](const std::string& text) {
            const std::string flat = Flat(text);
            EXPECT_EQ(1u, Occurrences(flat, c.words)) << Cp1251ToUtf8(text);
            EXPECT_EQ(std::string::npos, flat.find(c.foreign)) << Cp1251ToUtf8(text);
            if (c.type == 25) {
                EXPECT_EQ(1u, Occurrences(text, "Сумма прописью")) << Cp1251ToUtf8(text);
            }
        });
    }
}

} // namespace host_printforms

namespace host_printforms {

// A purpose kept in pieces prints once, whole: a standing order's three
// pieces joined under "Назначение платежа" and not again under their own
// captions; a payment order's and a request's purpose apart from the payee's
// additional information, each on lines of its own, each word whole.
TEST_F(HostPrintRows, APurposePrintsOnceWholeAndApartFromThePayeesInformation) {
    // Three hundred characters, any twenty of them told apart by the invoices' numbers.
    std::string purpose = "Оплата за ёлочные игрушки по счетам";
    for (int n = 1; purpose.size() < 300; ++n)
        purpose += " " + std::to_string(1000 + n);
    purpose.resize(300);
    const std::string first = purpose.substr(0, 140), second = purpose.substr(140, 96),
                      third = purpose.substr(236);
    const std::string info = "В том числе НДС 20% - 3.50";
    struct Case {
        long type;
        std::vector<std::pair<std::string, std::string>> params;
        std::string once;       // in the print once, wrapped at its words
        std::string apart;      // on lines of its own, once; "" none
        std::string repeatedAt; // the start of a piece that is not printed again
    };
    std::vector<Case> cases = {
        {130,
         {{"NaznText", first}, {"NaznText1", second}, {"NaznText2", third}},
         purpose,
         "",
         third.substr(0, 20)},
        {131,
         {{"NaznText", first}, {"NaznText1", second}, {"NaznText2", third}},
         purpose,
         "",
         second.substr(0, 20)},
    };
    // The payment orders, the requests and the conversion order: the purpose's two halves, the information
    // apart.
    for (long type : {9L, 29L, 229L, 62L})
        cases.push_back({type,
                         {{"NaznText", "Оплата по счету № 318 от 01.12.2026 за ёлочные "},
                          {"NaznText1", "игрушки"},
                          {"NaznText2", info}},
                         "Оплата по счету № 318 от 01.12.2026 за ёлочные игрушки",
                         info,
                         ""});
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        const Document d = Make(c.type, c.params);
        PrintedAndShown(d.id, [&](const std::string& text) {
            const std::string flat = Flat(text);
            EXPECT_EQ(1u, Occurrences(flat, c.once)) << Cp1251ToUtf8(text);
            if (!c.repeatedAt.empty()) {
                EXPECT_EQ(1u, Occurrences(flat, c.repeatedAt)) << Cp1251ToUtf8(text);
            }
            if (c.apart.empty()) return;
            EXPECT_EQ(1u, Occurrences(flat, c.apart)) << Cp1251ToUtf8(text);
            // The information begins a line of its own, the purpose's lines hold none of it.
            bool begins = false;
            for (const std::string& l : LinesOf(text)) {
                const size_t at = l.find(c.apart.substr(0, 12));
                if (at == std::string::npos) continue;
                begins = l.find_first_not_of(' ') == at || l.substr(0, at).find(':') != std::string::npos;
                EXPECT_EQ(std::string::npos, l.find("игрушки")) << Cp1251ToUtf8(l);
            }
            EXPECT_TRUE(begins) << Cp1251ToUtf8(text);
        });
    }
}

} // namespace host_printforms

namespace host_printforms {

// A head states the document's own date however its caption names it, a
// consent to a register its register's number, and a recall its own day
// beside the recalled application's number and date.
TEST_F(HostPrintRows, AHeadIsDatedByTheDocumentsOwnDate) {
    const struct Case {
        long type;
        std::vector<std::pair<std::string, std::string>> params;
        std::vector<std::string> head; // in the head's lines, in their order
        const char* caption;           // the recall's own day under it; nullptr none
    } cases[] = {
        {208, {{"Date", "31.12.2026"}}, {"от 31.12.2026"}, nullptr},
        {210, {{"003", "05.01.2026"}, {"Num", "РФ-4711"}}, {"N РФ-4711", "от 5 января 2026"}, nullptr},
        {360, {{"Num", "4712"}, {"Date", "20.12.2026"}}, {"N 4712 от 20.12.2026"}, "Дата отзыва"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        const Document d = Make(c.type, c.params);
        CLIENT_SQUERY::sQuery q;
        q.ID = d.id;
        q.Load(MainConnection, 1, 1, 1, nullptr);
        char made[Date::StrSize] = {};
        const std::string day = q.DateCreate.ToStr(made, sizeof made, Date::GetFormat());
        PrintedAndShown(d.id, [&](const std::string& text) {
            // The title's lines: up to the client's block.
            std::string head;
            for (const std::string& l : LinesOf(text)) {
                if (Starts(l, "Клиент")) break;
                head += Squeezed(l.substr(std::min(l.find_first_not_of(' '), l.size()))) + "\n";
            }
            size_t at = 0;
            for (const std::string& h : c.head) {
                at = head.find(h, at);
                EXPECT_NE(std::string::npos, at) << Cp1251ToUtf8(h) << "\n" << Cp1251ToUtf8(text);
                if (at == std::string::npos) break;
            }
            EXPECT_EQ(std::string::npos, head.find("от " + day)) << Cp1251ToUtf8(text);
            if (c.caption) {
                EXPECT_TRUE(Under(text, c.caption, day) || [&] {
                    for (const std::string& l : LinesOf(text))
                        if (l.find(std::string(c.caption) + ":") != std::string::npos && HoldsDate(l, day))
                            return true;
                    return false;
                }()) << Cp1251ToUtf8(text);
            }
        });
    }
}

} // namespace host_printforms

namespace host_printforms {

// Choices and codes print as the names the forms give them: a phone's
// operator, a check box marked, a conversion's currency by its letters, an
// address's country by its name; a choice not made prints nothing.
TEST_F(HostPrintRows, ChoicesAndCodesPrintAsTheirNames) {
    // The country the bank's dictionary names.
    MarvoSql& sql = *MainConnection;
    sql.SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
                   "(0, 18, 643, 1, 'РОССИЯ'), (0, 955, 1, 1, 'На сегодня')");
    ASSERT_TRUE(sql.Send());
    while (sql.Exec()) {
    }
    const std::string share = "OtherOrg=ЧУП Ёлочка~TypeLocalityOrg=-1~TypeStreetOrg=-1~TypeFlatOrg=-1~"
                              "CountryOrg=643~";
    const struct Case {
        long type;
        std::vector<std::pair<std::string, std::string>> params;
        std::vector<std::pair<std::string, std::string>> shown; // a caption and the value after it, or a cell
        std::vector<std::string> absent;                        // nowhere in the print
    } cases[] = {
        {502,
         {{"Oper1", "0"}, {"Oper2", "4"}, {"Oper3", "-1"}, {"Tel1", "+375291234567"}},
         {{"Оператор тел. №1", "МТС"}, {"Оператор тел. №2", "Городской"}},
         {": -1", ": 0\n", ": 4\n"}},
        {164, {{"IsDraft", "1"}}, {{"Проект", "да"}}, {"Проект: 1"}},
        // Check boxes, marked and not, and a decision by its name.
        {505,
         {{"FinancingTurnover", "1"}, {"BuyAuto", "0"}, {"ClMarvobank", "1"}},
         {{"Финансирование оборотных активов", "да"}, {"Клиент банка", "да"}},
         {"Финансирование оборотных активов: 1", "Приобретение автотранспорта: 0", "Клиент банка: 1"}},
        {210, {{"Agree", "2"}}, {{"Решение", "Не согласны"}}, {"Решение: 2"}},
        {25, {{"MyClientCashCBU", "1"}}, {{"Касса своего ЦБУ", "да"}}, {"Касса своего ЦБУ: 1"}},
        {360, {{"IsStockRate", "1"}}, {{"Курс биржи", "да"}}, {"Курс биржи: 1"}},
        // A standing order's amount mode by the name of its choice.
        {130, {{"AmountMode", "1"}}, {{"Режим суммы", "Сумма и валюта"}}, {"Режим суммы: 1"}},
        {131, {{"AmountMode", "0"}}, {{"Режим суммы", "Сумма"}}, {"Режим суммы: 0"}},
        {255,
         {{"SendSMS", "1"}, {"IsQuick", "1"}},
         {{"Рассылка SMS-сообщений", "да"}, {"Срочно", "да"}},
         {": 1\n"}},
        {62, {{"CurrConv", "643"}, {"026", "933"}}, {{"Валюта конверсии", "RUB"}}, {"Валюта конверсии 643"}},
        // A table's cell under its column's head.
        {505, {{"_TableOtherOrganiz", share}}, {{"", "| РОССИЯ |"}}, {"-1", "643"}},
        {506, {{"_TableOtherOrganiz", share}}, {{"", "| РОССИЯ |"}}, {"-1", "643"}},
        // A card's block and the card applications' radio choices by their names.
        {248,
         {{"LockUnlock", "0"}, {"Reason", "0"}},
         {{"Операция", "заблокировать карточку"},
          {"Причина блокировки/разблокировки", "утеря/кража карточки"}},
         {": 0\n"}},
        {241,
         {{"CardVal", "1"}, {"Rezident", "1"}, {"ShemaZach", "0"}, {"Val", "1"}, {"CardType", "5"}},
         {{"Рублевый счет", "да"},
          {"Резидентство", "нерезидент"},
          {"Схема зачисления", "индивидуальный баланс"},
          {"Валюта счета", "USD"},
          {"Вид карты", "Maestro"}},
         {": 0\n", ": 1\n", ": 5\n"}},
        {244, {{"TypeSetLimit", "1"}}, {{"Вариант установления лимитов", "по контракту"}}, {": 1\n"}},
        {254,
         {{"CardType", "8"}, {"SrokNew", "2"}},
         {{"Вид карты", "MasterCard Standard PayPass"}, {"Срок действия карты", "3 года"}},
         {": 8\n", ": 2\n"}},
        {255,
         {{"Reason", "3"}, {"PIN", "2"}},
         {{"Причина перевыпуска карточки", "утеря ПИНа"}, {"ПИН-код", "с новым ПИН-кодом"}},
         {": 3\n", ": 2\n"}},
        // A guarantee's kind, its amount's way and its beneficiary's country.
        {164,
         {{"TypeByObl", "2"}, {"AmountT", "1"}, {"BenefCountry", "643"}, {"Lang", "1"}},
         {{"Вид гарантии", "тендерная"},
          {"Вариант суммы", "цифрами"},
          {"Страна Бенефициара", "РОССИЯ"},
          {"Язык гарантии", "английский"}},
         {": 2\n", ": 1\n", "643"}},
        {166, {{"TypeByObl", "6"}}, {{"Вид гарантии", "другой"}}, {": 6\n"}},
        {168,
         {{"Exp", "1"}, {"ModeTransfer", "4"}},
         {{"Изменение срока действия гарантии", "не требуется"},
          {"Способ передачи изменения в гарантию Бенефициару", "на руки представителю Бенефициара"}},
         {": 1\n", ": 4\n"}},
        // An acquiring request's kinds of activity, each a mark of its own.
        {262,
         {{"ActivityType", "5"}},
         {{"Вид деятельности", "Розничная торговля, Универсальный магазин"}},
         {": 5\n"}},
        {260,
         {{"IsOwnEquipment", "3"}, {"IsOwnPlace", "0"}},
         {{"Используемое оборудование", "собственное, передаваемое банком во временное пользование"},
          {"Помещение", "арендуемое"}},
         {": 3\n", ": 0\n"}},
        // A SWIFT transfer's deal passport date, payment mark and purpose's language.
        {48,
         {{"PSPDate", "290228"}, {"PriznakPlt", "0"}, {"LangOrderOfPayment", "0"}, {"PDC", "643"}},
         {{"Дата паспорта сделки", "29.02.2028"},
          {"Признак платежа", "возврат денежных средств"},
          {"Язык назначения платежа", "русский"},
          {"Страна регистрации плательщика", "РОССИЯ"}},
         {"290228", ": 0\n", "русском", ": 643"}},
        {149,
         {{"PSPDate", "010127"}, {"PriznakPlt", "1"}},
         {{"Дата паспорта сделки", "01.01.2027"}, {"Признак платежа", "платеж"}},
         {"010127"}},
        // Check boxes by their mark's meaning.
        {192, {{"PLCheck", "1"}}, {{"К списку", "да"}}, {"К списку: 1"}},
        {167,
         {{"IsDraft", "0"}, {"NoChangeAmount", "1"}, {"CurrCode", "978"}},
         {{"Документ является проектом", "нет"},
          {"Изменения суммы и валюты не требуются", "да"},
          {"Валюта гарантии", "EUR"}},
         {": 0\n", ": 1\n", "978"}},
        {154,
         {{"AmountPhrase", "1"}, {"Currency", "978"}},
         {{"Более 3000 евро", "да"}, {"Валюта договора", "EUR"}},
         {": 1\n", "978"}},
        {701, {{"AgreeLic", "1"}}, {{"Согласие с условиями", "да"}}, {": 1\n"}},
        // A currency kept by its number, a query type and a dictionary's code by their names.
        {10,
         {{"QueryType", "3"}, {"CurrCode", "840"}},
         {{"Тип запроса", "Выписка по рублевому счету за день"}, {"Код валюты", "USD"}},
         {": 3\n", "840"}},
        {119, {{"026", "156"}}, {{"Код валюты", "CNY"}}, {"156"}},
        {313, {{"NaZavtra", "1"}}, {{"Тип заявки", "На сегодня"}}, {"Тип заявки: 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        const Document d = Make(c.type, c.params);
        PrintedAndShown(d.id, [&](const std::string& text) {
            std::string lines;
            for (const std::string& l : LinesOf(text))
                lines += Squeezed(l) + "\n";
            for (const auto& [caption, value] : c.shown) {
                const bool after = caption.empty()
                                       ? lines.find(value) != std::string::npos
                                       : Under(text, caption, value) ||
                                             lines.find(caption + " " + value) != std::string::npos;
                EXPECT_TRUE(after) << Cp1251ToUtf8(caption) << " " << Cp1251ToUtf8(value) << "\n"
                                   << Cp1251ToUtf8(text);
            }
            for (const std::string& a : c.absent)
                EXPECT_EQ(std::string::npos, lines.find(a)) << Cp1251ToUtf8(a) << "\n" << Cp1251ToUtf8(text);
        });
    }
}

} // namespace host_printforms

namespace host_printforms {

// A standing order keeps its amount's words itself ("ABW"), or its amount as
// a text there with 0 as the figure ("Сумма и валюта"): it prints those words
// once, under the amount, and no words of its own of the figure.
TEST_F(HostPrintRows, AStandingOrderPrintsItsOwnWordsOnceUnderTheAmount) {
    const struct Case {
        long type;
        const char* mode;
        const char* amount;
        const char* iso;
        const char* code;
        const char* own; // the order's "ABW"
    } cases[] = {
        {130, "0", "21.21", "BYN", "933", "Двадцать один белорусский рубль 21 копейка"},
        {130, "1", "0", "BYN", "933", "Сумма задолженности по счету-фактуре N 17 на дату платежа"},
        {131, "0", "21.21", "USD", "840", "Двадцать один доллар США 21 цент"},
        {131, "1", "0", "USD", "840", "Остаток средств на счете на дату платежа"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " mode " + c.mode);
        const Document d = Make(
            c.type,
            {{"AmountMode", c.mode}, {"004", c.amount}, {"ISO", c.iso}, {"026", c.code}, {"ABW", c.own}});
        PrintedAndShown(d.id, [&](const std::string& text) {
            const std::string flat = Flat(text);
            EXPECT_EQ(1u, Occurrences(flat, c.own)) << Cp1251ToUtf8(text);
            EXPECT_EQ(1u, Occurrences(text, "Сумма прописью")) << Cp1251ToUtf8(text);
            EXPECT_EQ(std::string::npos, flat.find("Ноль")) << Cp1251ToUtf8(text);
            if (std::string(c.mode) == "0") {
                EXPECT_EQ(1u, Occurrences(flat, "Двадцать один")) << Cp1251ToUtf8(text);
            }
            // The words on the line after the amount's.
            const std::vector<std::string> lines = LinesOf(text);
            bool under = false;
            for (size_t i = 0; i + 1 < lines.size(); ++i)
                if (Starts(lines[i], "Сумма:")) under = Starts(lines[i + 1], "Сумма прописью:");
            EXPECT_TRUE(under) << Cp1251ToUtf8(text);
        });
    }
    // A payment order or a transfer of no amount yet spells none.
    const struct {
        long type;
        std::vector<std::pair<std::string, std::string>> params;
    } zeros[] = {{9, {{"004", "0"}}}, {48, {{"005", "0"}, {"026", "978"}}}};
    for (const auto& z : zeros) {
        SCOPED_TRACE("type " + std::to_string(z.type) + " of 0");
        const Document d = Make(z.type, z.params);
        PrintedAndShown(d.id, [&](const std::string& text) {
            EXPECT_EQ(std::string::npos, Flat(text).find("Ноль")) << Cp1251ToUtf8(text);
        });
    }
}

// A table of rows in two currencies totals each currency apart and never
// adds them; rows of one currency print one total.
TEST_F(HostPrintRows, ATableOfTwoCurrenciesTotalsEachCurrencyApart) {
    const auto row245 = [](int n, const char* sum, const char* iso) {
        return "tPP=" + std::to_string(n) + "~tFIO1=Королёв Пётр~tRBS1=" + std::to_string(1000 + n) +
               "~tFIO2=Ёлкин Иван~tRBS2=" + std::to_string(2000 + n) + "~tSUM=" + sum + "~tISO=" + iso + "~";
    };
    const auto row189 = [](int n, const char* sum, const char* iso) {
        return "Npp=" + std::to_string(n) + "~NameDoc=Счет-фактура~NumDoc=" + std::to_string(170 + n) +
               "~DateDoc=01.12.2026~ValDoc=" + iso + "~SumDoc=" + sum + "~SumDocRes=10.00~";
    };
    const auto row111 = [](int n, const char* sum, const char* iso) {
        return "ContractID1=" + std::to_string(n) + "~NumDog1=З-" + std::to_string(n) +
               "~DateDog1=01.12.2026~Price1=" + sum + "~CurrISO1=" + iso + "~";
    };
    struct Case {
        long type;
        std::string table, rows;
        std::vector<std::pair<std::string, std::string>>
            totals;                     // a currency and its total, each on an "Итого" line
        std::vector<std::string> never; // nowhere in the print
    };
    const std::vector<Case> cases = {
        {245,
         "_Table",
         row245(1, "1000.00", "933") + row245(2, "1.00", "840") + row245(3, "2000.00", "933"),
         {{"BYN", "3000.00"}, {"USD", "1.00"}},
         {"3001.00"}},
        {245, "_Table", row245(1, "1000.00", "933") + row245(2, "2000.00", "933"), {{"", "3000.00"}}, {}},
        {189,
         "_Table",
         row189(1, "1000.00", "BYN") + row189(2, "1.00", "USD") + row189(3, "2000.00", "BYN"),
         {{"BYN", "3000.00"}, {"USD", "1.00"}, {"BYN", "20.00"}, {"USD", "10.00"}},
         {"3001.00", "30.00"}},
        {111,
         "_Table1",
         row111(1, "1000.00", "BYN") + row111(2, "1.00", "USD") + row111(3, "2000.00", "BYN"),
         {{"BYN", "3000.00"}, {"USD", "1.00"}},
         {"3001.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " " + std::to_string(c.totals.size()));
        const Document d = Make(c.type, {{c.table, c.rows}});
        PrintedAndShown(d.id, [&](const std::string& text) {
            std::vector<std::string> totals;
            for (const std::string& l : LinesOf(text))
                if (l.find("Итого") != std::string::npos) totals.push_back(Squeezed(l));
            for (const auto& [currency, total] : c.totals) {
                const bool found = std::any_of(totals.begin(), totals.end(), [&](const std::string& l) {
                    const size_t at = l.find(" " + total);
                    return at != std::string::npos &&
                           !std::isdigit(static_cast<unsigned char>(l[at + 1 + total.size()])) &&
                           (currency.empty() || l.find(currency) != std::string::npos);
                });
                EXPECT_TRUE(found) << Cp1251ToUtf8(currency) << " " << total << "\n" << Cp1251ToUtf8(text);
            }
            if (c.totals.size() == 1) {
                EXPECT_EQ(1u, totals.size()) << Cp1251ToUtf8(text);
            }
            for (const std::string& n : c.never)
                EXPECT_EQ(std::string::npos, Flat(text).find(" " + n)) << n << "\n" << Cp1251ToUtf8(text);
        });
    }
}

} // namespace host_printforms

namespace host_printforms {

// A statement's answer as the bank gives it: the statement stored answered,
// its lines one item each.
void Answer(long id, const std::vector<std::string>& lines) {
    MarvoSql& sql = *MainConnection;
    sql.SetLangCmd("UPDATE OrnQuery SET Status = 12 WHERE ID = @ID");
    sql.SetParam("@ID", &id);
    ASSERT_TRUE(sql.Send());
    while (sql.Exec()) {
    }
    for (long n = 0; n < static_cast<long>(lines.size()); ++n) {
        sql.SetLangCmd(
            "INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (@ID, @Line, @Text)");
        sql.SetParam("@ID", &id);
        sql.SetParam("@Line", &n);
        sql.SetParam("@Text", lines[n].c_str());
        ASSERT_TRUE(sql.Send());
        while (sql.Exec()) {
        }
    }
}

// A statement's document: its number, counterparty, account, purpose and amount.
std::vector<std::string> StatementDocument(int n, const std::string& name, const std::string& purpose) {
    return {"DocDate=01.12.2026",
            "Num=" + std::to_string(n),
            "Acc=BY20DEMO30120000000000000933",
            "Db=1.00",
            "Credit=0.00",
            "KorName=" + name,
            "Nazn=" + purpose};
}

std::vector<std::string> StatementOf(const std::vector<std::vector<std::string>>& documents) {
    std::vector<std::string> lines = {"DebIn=0.00", "CrIn=1000.00"};
    for (const auto& d : documents)
        lines.insert(lines.end(), d.begin(), d.end());
    const std::string db = std::to_string(documents.size()) + ".00";
    lines.insert(lines.end(), {"DB=" + db, "CR=0.00", "DebOut=0.00", "CrOut=" + db});
    return lines;
}

// A figure written with blanks between its thousands stays on one line
// wherever a line's end falls in it: a letter's text, a payment order's
// purpose and a statement's purpose, the figure after words that put it one
// character further along the line each time, from wholly within the line to
// wholly past it. A figure that does not fit begins the next line; one that
// fits stays on its line.
TEST_F(HostPrintRows, AFigureWithBlanksBetweenItsThousandsStaysOnOneLine) {
    const std::string rest = " по сч. N 1 от 1.12 на сумму ";
    // The text whose figure begins at the value's place "at".
    const auto text = [&](size_t at, const std::string& figure) {
        return std::string(at - rest.size(), 'ж') + rest + figure + " без НДС";
    };
    struct Place {
        size_t at;
        std::string figure;
    };
    // The places about a line's end of the width, for each figure.
    const auto places = [](size_t width) {
        std::vector<Place> all;
        for (const std::string f : {"1 000 000.00", "166 666.67"})
            for (size_t at = width - f.size() - 1; at <= width + 1; ++at)
                all.push_back({at, f});
        return all;
    };
    // Whether the print holds the figure whole, beginning a line exactly
    // where it does not fit after the words before it.
    const auto whole = [](const std::string& printed, const Place& p, size_t width) {
        const std::vector<std::string> lines = LinesOf(printed);
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const std::string& l) { return l.find(p.figure) != std::string::npos; });
        ASSERT_NE(lines.end(), line) << p.at << " " << p.figure << "\n" << Cp1251ToUtf8(printed);
        const bool begins = line->compare(line->find_first_not_of(' '), p.figure.size(), p.figure) == 0;
        EXPECT_EQ(p.at + p.figure.size() > width, begins) << p.at << " " << p.figure << "\n"
                                                          << Cp1251ToUtf8(printed);
    };
    // The types and the widths their forms give the text.
    const struct {
        long type;
        const char* param;
        size_t width;
    } forms[] = {{201, "Text", 45}, {9, "NaznText", 80}};
    for (const auto& form : forms)
        for (const Place& p : places(form.width)) {
            SCOPED_TRACE("type " + std::to_string(form.type) + " at " + std::to_string(p.at));
            const Document d = Make(form.type, {{form.param, text(p.at, p.figure)}});
            PrintedAndShown(d.id, [&](const std::string& printed) { whole(printed, p, form.width); });
        }
    // A day's statement: a document for each place.
    constexpr size_t kPurposeWidth = 57;
    const std::vector<Place> statementPlaces = places(kPurposeWidth);
    std::vector<std::vector<std::string>> documents;
    for (size_t i = 0; i < statementPlaces.size(); ++i)
        documents.push_back(StatementDocument(static_cast<int>(100 + i), "ЧУП \"Ёлочка\"",
                                              text(statementPlaces[i].at, statementPlaces[i].figure)));
    const Document statement = Make(3, {{"Date", "01.12.2026"}});
    Answer(statement.id, StatementOf(documents));
    PrintedAndShown(statement.id, [&](const std::string& printed) {
        // Each document's purpose, from its "N" line on.
        const std::vector<std::string> lines = LinesOf(printed);
        for (size_t i = 0; i < statementPlaces.size(); ++i) {
            const std::string head = "N " + std::to_string(100 + i) + " ";
            const auto at = std::find_if(lines.begin(), lines.end(),
                                         [&](const std::string& l) { return Starts(l, head.c_str()); });
            ASSERT_NE(lines.end(), at) << head << "\n" << Cp1251ToUtf8(printed);
            std::string own;
            for (auto l = at + 1; l != lines.end() && !Starts(*l, "N "); ++l)
                own += *l + "\n";
            SCOPED_TRACE("statement at " + std::to_string(statementPlaces[i].at));
            whole(own, statementPlaces[i], kPurposeWidth);
        }
    });
}

// The pages of a print: its text between form feeds, each page's lines.
std::vector<std::vector<std::string>> PagesOf(const std::string& text) {
    std::vector<std::vector<std::string>> pages(1);
    for (const std::string& l : LinesOf(text)) {
        std::string rest = l;
        for (size_t ff; (ff = rest.find('\f')) != std::string::npos;) {
            if (ff > 0) pages.back().push_back(rest.substr(0, ff));
            pages.emplace_back();
            rest = rest.substr(ff + 1);
        }
        if (!rest.empty() || !pages.back().empty() || l.empty()) pages.back().push_back(rest);
    }
    return pages;
}

// A register of 100 requests and a period statement of 100 documents over
// pages: a page breaks only before a request's row or a document's "N" line,
// each request with its whole payer and each document with its counterparty,
// account and purpose on one page.
TEST_F(HostPrintRows, APageBreaksOnlyBeforeARequestOrADocument) {
    constexpr int kCount = 100;
    std::vector<std::string> payers;
    std::string listReq;
    for (int r = 0; r < kCount; ++r) {
        const std::string tag = "Ёлка-" + std::to_string(101 + r);
        payers.push_back(r % 3 == 0 ? "ИП Ёлкин " + tag
                         : r % 3 == 1 ? "Общество с ограниченной ответственностью \"" + tag + "\""
                                      : "Открытое акционерное общество \"Белорусские строительные машины " +
                                            tag + "\"");
        const Document request = Make(29, {{"KorName", payers.back()}});
        listReq += (r ? "|~" : "~") + std::to_string(request.id) + "~" + std::to_string(5000 + r) +
                   "~01.12.2026~10.00 BYN~~~";
    }
    // Whether a page's first line after its heads begins a request (its row
    // and number) or a document ("N "), or is no row's at all.
    const auto check = [&](const std::string& text, const auto& begins, const char* head) {
        const auto pages = PagesOf(text);
        EXPECT_GT(pages.size(), 2u) << Cp1251ToUtf8(text);
        for (size_t p = 1; p < pages.size(); ++p) {
            // A page of the form's foot alone holds no heads.
            if (std::none_of(pages[p].begin(), pages[p].begin() + std::min<size_t>(pages[p].size(), 3),
                             [&](const std::string& l) { return l.find(head) != std::string::npos; }))
                continue;
            size_t i = 0;
            while (i < pages[p].size() && (Squeezed(pages[p][i]).empty() || Starts(pages[p][i], "-----") ||
                                           pages[p][i].find(head) != std::string::npos))
                ++i;
            if (i == pages[p].size()) continue;
            const std::string first = Squeezed(
                pages[p][i].substr(std::min(pages[p][i].find_first_not_of(' '), pages[p][i].size())));
            EXPECT_TRUE(begins(first)) << "page " << p + 1 << ": " << Cp1251ToUtf8(first);
        }
    };
    for (long type : {30L, 230L}) {
        SCOPED_TRACE("type " + std::to_string(type));
        const Document reg = Make(type, {{"ListReq", listReq}});
        PrintedAndShown(reg.id, [&](const std::string& text) {
            check(
                text,
                [&](const std::string& first) {
                    const int n = std::atoi(first.c_str());
                    return Starts(first, "Итого") ||
                           (n >= 1 && n <= kCount &&
                            first.find(" " + std::to_string(5000 + n - 1) + " ") != std::string::npos);
                },
                "Плательщик");
            for (int r = 0; r < kCount; ++r)
                EXPECT_TRUE(WordsInOrder(Flat(text), payers[r])) << r + 1;
        });
    }
    std::vector<std::vector<std::string>> documents;
    for (int d = 0; d < kCount; ++d)
        documents.push_back(
            StatementDocument(7000 + d,
                              "Открытое акционерное общество \"Белорусские строительные машины Ёлка-" +
                                  std::to_string(d) + "\"",
                              "Оплата по договору N 17/2026 за поставку строительных машин и запасных частей "
                              "к ним, в т.ч. НДС"));
    const Document statement = Make(4, {{"Date1", "01.12.2026"}, {"Date2", "31.12.2026"}});
    Answer(statement.id, StatementOf(documents));
    PrintedAndShown(statement.id, [&](const std::string& text) {
        check(
            text,
            [](const std::string& first) {
                return Starts(first, "N 7") || Starts(first, "Обороты") || Starts(first, "Исходящий");
            },
            "Дебет");
        EXPECT_EQ(static_cast<size_t>(kCount), Occurrences(text, "Оплата по договору N 17/2026"))
            << Cp1251ToUtf8(text);
    });
}

// A tab in a payer's, a counterparty's or a purpose's text reads as one
// blank, as a line break does; a value's further lines start under its column.
TEST_F(HostPrintRows, ATabOrALineBreakInANameReadsAsABlank) {
    std::vector<std::string> payers = {"ИП Королёв\tПётр Семёнович"};
    // A line break at each place about the payer's column's end.
    for (int n = 14; n < 26; ++n)
        payers.push_back("ОАО \"" + std::string(static_cast<size_t>(n), 'к') + "\r\nтягачей\"");
    std::string listReq;
    for (size_t r = 0; r < payers.size(); ++r) {
        const Document request = Make(29, {{"KorName", payers[r]}});
        listReq += (r ? "|~" : "~") + std::to_string(request.id) + "~" + std::to_string(5000 + r) +
                   "~01.12.2026~10.00 BYN~~~";
    }
    const auto plain = [](std::string s) {
        for (const char* from : {"\t", "\r\n"})
            for (size_t at; (at = s.find(from)) != std::string::npos;)
                s.replace(at, std::strlen(from), " ");
        return s;
    };
    for (long type : {30L, 230L}) {
        SCOPED_TRACE("type " + std::to_string(type));
        const Document reg = Make(type, {{"ListReq", listReq}});
        PrintedAndShown(reg.id, [&](const std::string& text) {
            EXPECT_EQ(std::string::npos, text.find('\t')) << Cp1251ToUtf8(text);
            const std::vector<std::string> lines = LinesOf(text);
            size_t column = std::string::npos; // where the payers' column begins
            bool inRows = false;
            for (const std::string& l : lines) {
                EXPECT_LE(l.size(), 80u) << Cp1251ToUtf8(l);
                const size_t payer = std::min(l.find("ИП "), l.find("ОАО "));
                if (payer != std::string::npos && payer > 0) {
                    column = payer, inRows = true;
                } else if (inRows && Starts(l, "-----")) {
                    inRows = false;
                } else if (inRows && column != std::string::npos && !Squeezed(l).empty()) {
                    EXPECT_EQ(column, l.find_first_not_of(' ')) << Cp1251ToUtf8(l);
                }
            }
            for (const std::string& p : payers)
                EXPECT_TRUE(WordsInOrder(Flat(text), plain(p))) << Cp1251ToUtf8(p) << "\n"
                                                                << Cp1251ToUtf8(text);
        });
    }
    const Document statement = Make(3, {{"Date", "01.12.2026"}});
    Answer(statement.id,
           StatementOf({StatementDocument(101, "ИП Королёв\tПётр Семёнович", "Оплата\tпо счету N 12"),
                        StatementDocument(102, "ЧУП \"Ёлочка\"", "Оплата по счету\tN 13\tот 01.12.2026")}));
    PrintedAndShown(statement.id, [&](const std::string& text) {
        EXPECT_EQ(std::string::npos, text.find('\t')) << Cp1251ToUtf8(text);
        for (const std::string& l : LinesOf(text))
            EXPECT_LE(l.size(), 80u) << Cp1251ToUtf8(l);
        const std::string flat = Flat(text);
        for (const char* v :
             {"ИП Королёв Пётр Семёнович", "Оплата по счету N 12", "Оплата по счету N 13 от 01.12.2026"})
            EXPECT_NE(std::string::npos, flat.find(v)) << Cp1251ToUtf8(v) << "\n" << Cp1251ToUtf8(text);
    });
}

} // namespace host_printforms

namespace host_printforms {

// A message kept in three parts ("Текст сообщения", its "(продолжение)" and
// "(окончание)") prints every part, in the text print and the RTF print; a
// tab inside a value reads as one blank in the RTF print as in the text one.
TEST_F(HostPrintRows, AMessageInPartsPrintsWholeAndATabReadsAsABlankInEitherPrint) {
    struct KeptFineReport {
        LONG fine = GetGlobalData()->FineReport;
        ~KeptFineReport() { GetGlobalData()->FineReport = fine; }
    } kept;
    const Document message = Make(
        190, {{"M1", "Просим учесть платеж."}, {"M2", "Сумма уточнена."}, {"M3", "Последняя фраза письма."}});
    const Document letter = Make(201, {{"Text", "Счет\tN 12 от 01.12.2026"}});
    const auto check = [](long type, const std::string& text) {
        SCOPED_TRACE("type " + std::to_string(type));
        EXPECT_EQ(std::string::npos, text.find('\t')) << Cp1251ToUtf8(text);
        const std::string flat = Squeezed(Flat(text));
        const char* const wanted[2][3] = {
            {"Просим учесть платеж.", "Сумма уточнена.", "Последняя фраза письма."},
            {"Счет N 12 от 01.12.2026", "", ""}};
        for (const char* v : wanted[type == 190 ? 0 : 1]) {
            if (*v) {
                EXPECT_NE(std::string::npos, flat.find(v)) << Cp1251ToUtf8(v) << "\n" << Cp1251ToUtf8(text);
            }
        }
    };
    for (const Document* d : {&message, &letter})
        PrintedAndShown(d->id, [&](const std::string& text) { check(d->type, text); });
    GetGlobalData()->FineReport = 1;
    OpenJournal();
    const auto rows = Rows();
    for (const Document* d : {&message, &letter}) {
        ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
        SelectOnly(rows.at(d->id));
        journal->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
        Pump();
        std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
        const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(0u, rtf.rfind("{\\rtf", 0)) << Cp1251ToUtf8(rtf.substr(0, 200));
        EXPECT_EQ(std::string::npos, rtf.find('\t'));
        check(d->type, test::RtfText(rtf));
    }
}

} // namespace host_printforms
