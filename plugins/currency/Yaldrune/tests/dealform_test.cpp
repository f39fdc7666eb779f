// The deal registration form as the journal opens it: loaded by name, typed
// into as a user would, checked and stored; the attached PDF copied into
// "TXT" only where no other file of its name is; an edit whose parameters
// are partly missing still shows what was read.
#include <filesystem>

#include "../resources.h"
#include "core/ostrevan/globaldata.h"
#include "deal_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"

namespace yaldrune_test {
namespace {

using namespace yaldrune;

// Loads the built module and calls its entry point as the journal does. add() opens the form, and
// the handler set with ui.onDialog plays the user inside that call, so a handler has to be set
// before add() and has to end the dialog for add() to return. told keeps the messages shown
// meanwhile.
struct DealForm : DealWorld {
    HMODULE module = nullptr;
    PFN_ADDEDITQUERY add = nullptr;
    std::vector<test::MessageRecord> told;
    char savedBank[256] = {};

    // The bank, the codes and the message handler are set before the module is loaded. An ASSERT
    // cannot stand in a constructor, so a failed load leaves add null and the tests that need it
    // check it first.
    DealForm() {
        std::memcpy(savedBank, GetPassport()->BankName, sizeof savedBank);
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "ОАО ЛАДОГА"); // bank 11
        ui.onMessage([this](const test::MessageRecord& m) {
            told.push_back(m);
            return IDOK;
        });
        // The limit is stored here as a bare number, 5242880, which is 5 * 1048576; the form's
        // label is expected to show it as "5242880 байт (5 Мб)".
        Sql("INSERT OR REPLACE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
            "\"RelationAnCode#1\") VALUES (0, 296, 3, 1, 'до 180 дней', 1), (0, 296, 5, 1, 'свыше 180 дней', 2), "
            "(0, 18, 276, 1, 'Германия', 0), (0, 925, 1, 1, '5242880', 0)");
        module = LoadLibrary(inst.path("Res/Yaldrune.so"));
        EXPECT_NE(nullptr, module);
        // GetProcAddress gives an untyped address: nothing checks that PFN_ADDEDITQUERY matches
        // the function exported under this name.
        if (module) add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(module, ENTRY_ADDEDITQUERY));
    }
    // The module is unloaded here, while the installation and the scripted interface of the base
    // class still exist; they are destroyed after this body.
    ~DealForm() override {
        if (module) FreeLibrary(module);
        std::memcpy(GetPassport()->BankName, savedBank, sizeof savedBank);
    }

    // The parameter list of type 154 as the database defines it, with no values set. As it stands
    // it serves an addition; for an edit the test fills in the values first.
    std::vector<CParam> TypeParams() {
        sQueryType type;
        type.QueryType = 154;
        EXPECT_EQ(1, type.Load(&test::database()));
        EXPECT_EQ(1, type.LoadParams(0, &test::database()));
        std::vector<CParam> params;
        for (const sQueryTypeParam& p : type.Params)
            params.emplace_back(p.NameParam, p.IdParam, p.Type);
        return params;
    }

    // Reads the application from the database again, so the tests compare what was stored and not
    // what the form or the parameter list holds.
    std::string Stored(long id, const char* name) {
        CLIENT_SQUERY::sQuery q;
        q.ID = id;
        q.Load(&test::database());
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }

    // The user's application in the layout of bank 11, with the PDF chosen.
    // The form left open by a refusal is cancelled.
    void TypeApplication(const std::string& pdf) {
        // pdf is captured by value because the handler runs later, inside add(), when the argument
        // of TypeApplication is gone.
        ui.onDialog(136u, [this, pdf](test::Dialog& d) {
            EXPECT_NE(-1, d.caption().Find(" : Добавление"));
            EXPECT_NE(-1, d.text(IDC_SIZE_LABEL).Find("5242880 байт (5 Мб)"));
            d.retype(IDC_DATE_DOC, "01122026");
            d.type(IDC_NUM_DOC, "17/2026");
            d.retype(IDC_AMOUNT, "5000");
            // The text has to match the list's line exactly, with its leading and double spaces.
            d.choose(IDC_CURRENCY, " USD  ( 840 )  - долл. США");
            // Bank 11 refuses an equivalent under 3000 euro, so 4600 lets the dollar amount pass.
            d.retype(IDC_EQU_EURO, "4600");
            d.type(IDC_NEREZIDENT, "Partner GmbH");
            d.choose(IDC_COUNTRY, " 276 - Германия");
            d.choose(IDC_TERM, "3 - до 180 дней");
            d.retype(IDC_DATE_EXT, "01122026");
            d.type(IDC_NUM_EXT, "17/2026");
            d.type(IDC_IDENT, "DE123");
            // The answer has to be ready before the click, as the file dialog opens and closes
            // within it.
            ui.answerFile(CString(pdf.c_str()));
            d.click(IDC_BROWSE);
            d.click(IDOK);
            if (!d.ended()) d.click(IDCANCEL);
        });
    }
};

// Goes through an addition and two edits of one application, from the typed text to the stored
// parameters and the copy in "TXT". The form's lines are stored as codes: " USD  ( 840 )  - долл.
// США" becomes "840" and "3 - до 180 дней" becomes "3".
TEST_F(DealForm, AnApplicationTypedInIsCheckedStoredAndItsPdfCopied) {
    ASSERT_NE(nullptr, add);
    inst.writeFile("scans/contract.pdf", "%PDF-1.4 contract");
    const std::string pdf = std::string(inst.path("scans/contract.pdf").GetString());
    TypeApplication(pdf);
    std::vector<CParam> params = TypeParams();
    // The first argument 0 asks for an addition and 1 for an edit. The result is 1 when the
    // application was stored and 2 when the form was cancelled; the first message is printed on
    // failure, as it usually names the rule.
    ASSERT_EQ(1, add(0, &params, nullptr, 0, 0, nullptr)) << (told.empty() ? "" : Cp1251ToUtf8(told[0].text.GetString()));
    EXPECT_TRUE(told.empty());
    // add() does not hand back the new ID, so the highest one of the type is taken.
    const long id = test::CountRows("SELECT max(ID) FROM OrnQuery WHERE QueryType = 154");
    EXPECT_EQ(16, Status(id));
    EXPECT_EQ("840", Stored(id, "Currency"));
    EXPECT_EQ("5000.00", Stored(id, "Amount"));
    EXPECT_EQ("3", Stored(id, "TermsCode"));
    EXPECT_EQ("276", Stored(id, "CountryCode"));
    EXPECT_EQ("contract.pdf", Stored(id, "NameFile"));
    EXPECT_EQ("Вложенный файл: contract.pdf.", Stored(id, "AssureTitle"));
    EXPECT_EQ(std::to_string(std::string("%PDF-1.4 contract").size()), Stored(id, "FileSize"));
    EXPECT_EQ("3", Stored(id, "Version")); // the check's print values went with it
    EXPECT_EQ("%PDF-1.4 contract", ReadFile(std::string(inst.path("TXT/contract.pdf").GetString())));

    // Edited again as stored: status 20 comes back as 16, 17 stays 17; the
    // same file in TXT is no other application's.
    CLIENT_SQUERY::sQuery stored;
    stored.ID = id;
    ASSERT_EQ(1, stored.Load(&test::database()));
    // The form gets its values from this list, so the stored ones are copied into it before the
    // edit.
    for (CParam& p : params) {
        CString v;
        stored.GetParam(p.Name, v);
        p.Value = v;
    }
    // From here on the handler changes nothing and presses OK: the stored values alone have to
    // pass the check again.
    ui.onDialog(136u, [](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" : Редактирование"));
        EXPECT_EQ(CString("17/2026"), d.text(IDC_NUM_DOC));
        d.click(IDOK);
    });
    for (long status : {20L, 17L}) {
        // The update has no WHERE and sets the status of all stored queries. The same status is
        // also passed to add() below, so that the row and the argument agree.
        Sql(("UPDATE OrnQuery SET Status = " + std::to_string(status)).c_str());
        ASSERT_EQ(1, add(1, &params, nullptr, id, status, nullptr))
            << (told.empty() ? "" : Cp1251ToUtf8(told.back().text.GetString()));
        EXPECT_EQ(status == 20 ? 16 : 17, Status(id));
    }
    EXPECT_TRUE(told.empty());
    // Still one application after two edits: they changed the row and added none.
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQuery WHERE QueryType = 154"));
}

// Each bank's layout: which fields it has, which start disabled or hidden,
// and its heading.
TEST_F(DealForm, EachBankOpensItsLayout) {
    // Absent means that the layout has no such control; Hidden means that it exists and is not
    // visible.
    enum State { Enabled, Disabled, Hidden, Absent };
    const struct {
        const char* bank;
        UINT layout;
        bool shortHeading;
        std::vector<std::pair<int, State>> fields;
    } cases[] = {
        {"ОАО ВЕСТАБАНК", 129, false,
         {{IDC_VALUE, Enabled}, {IDC_EXPORT_IMPORT, Enabled}, {IDC_IDENT, Enabled}, {IDC_MORE3000, Disabled},
          {IDC_COUNTRY, Disabled}, {IDC_TERM, Disabled}, {IDC_FILE, Absent}}},
        // Bank 1 enables the country and term and takes away the third
        // direction and the value kind.
        {"ОАО АЛЬФАРОС", 129, false,
         {{IDC_VALUE, Disabled}, {IDC_VALUE_ESTIMATED, Disabled}, {IDC_EXPORT_IMPORT, Disabled},
          {IDC_COUNTRY, Enabled}, {IDC_TERM, Enabled}}},
        {"ОАО ДЕМОБАНК", 130, true,
         {{IDC_DOC_CONTRACT, Enabled}, {IDC_DOC_APP, Disabled}, {IDC_SUBDEAL, Enabled}, {IDC_IDENT, Disabled},
          {IDC_NUM_APP, Disabled}, {IDC_TERM, Absent}}},
        {"ОАО ЖЕМЧУГБАНК", 131, false, {{IDC_IDENT, Enabled}, {IDC_TERM, Enabled}, {IDC_MORE3000, Hidden}}},
        {"ОАО ЗЕНИТБАНК", 132, false,
         {{IDC_VALUE, Enabled}, {IDC_EXPORT_IMPORT, Hidden}, {IDC_IDENT, Enabled}, {IDC_FILE, Enabled},
          {IDC_BROWSE, Enabled}}},
        // Bank 6 enables the check box its layout starts without.
        {"ОАО ЕВРОТРАСТ", 133, true,
         {{IDC_SUBDEAL, Disabled}, {IDC_MORE3000, Enabled}, {IDC_COUNTRY, Disabled}, {IDC_NUM_APP, Disabled}}},
        {"ОАО БЕЛТРЕЙД", 134, false, {{IDC_IDENT, Hidden}, {IDC_TERM, Enabled}}},
        {"ОАО ЛАДОГА", 136, false,
         {{IDC_EQU_EURO, Enabled}, {IDC_SIZE_LABEL, Enabled}, {IDC_EXPORT_IMPORT, Hidden}, {IDC_BY_RATE, Hidden},
          {IDC_UNUSED_EDIT, Hidden}}},
    };
    // One list serves all the banks, because each form is cancelled and nothing is stored.
    std::vector<CParam> params = TypeParams();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // Set before add(), as the layout is chosen by the bank's name when the form opens.
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", c.bank);
        // The handler runs only for the expected layout. If another one opened, the checks inside
        // would be skipped without a word, and this flag is what makes the test fail.
        bool opened = false;
        // The handler refers to locals of this pass of the loop, which is sound because add() runs
        // the dialog before the pass ends.
        ui.onDialog(c.layout, [&](test::Dialog& d) {
            opened = true;
            bool shortHeading = false, longHeading = false;
            // The heading is looked for by its text among all the child windows. A text is cut at
            // 255 bytes, so the part looked for in the long heading has to lie before that.
            for (HWND w = ::GetWindow(d.hwnd(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
                char text[256] = "";
                ::GetWindowText(w, text, sizeof text);
                shortHeading |= std::strcmp(text, "Заявление на регистрацию (перерегистрацию) сделки") == 0;
                longHeading |= std::strstr(text, "C 16 ноября 2011 года") != nullptr;
            }
            EXPECT_EQ(c.shortHeading, shortHeading);
            EXPECT_EQ(!c.shortHeading, longHeading);
            for (const auto& [id, state] : c.fields) {
                SCOPED_TRACE(id);
                HWND w = d.item(id);
                if (state == Absent) {
                    EXPECT_EQ(nullptr, w);
                    continue;
                }
                ASSERT_NE(nullptr, w);
                // A hidden control is checked for visibility only; whether it is enabled is not
                // looked at.
                EXPECT_EQ(state != Hidden, ::IsWindowVisible(w) != FALSE);
                if (state != Hidden) {
                    EXPECT_EQ(state == Enabled, ::IsWindowEnabled(w) != FALSE);
                }
            }
            d.click(IDCANCEL);
        });
        add(0, &params, nullptr, 0, 0, nullptr);
        EXPECT_TRUE(opened);
    }
}

// The class information is asked by name. For an unknown name neither the pointer nor the text may
// be written, which is why otherText starts with a value of its own.
TEST_F(DealForm, TheModuleOffersItsTwoClassesAndTheJournalsCheck) {
    ASSERT_NE(nullptr, module);
    using ClassInfoFn = void (*)(CString, CRuntimeClass*&, CString*);
    auto info = reinterpret_cast<ClassInfoFn>(GetProcAddress(module, ENTRY_CLASSINFO));
    ASSERT_NE(nullptr, info);
    CRuntimeClass *exchange = nullptr, *print = nullptr, *other = nullptr;
    CString exchangeText, printText, otherText = "untouched";
    info("CDealExchange", exchange, &exchangeText);
    info("CQueryPrint", print, &printText);
    info("CSomethingElse", other, &otherText);
    ASSERT_NE(nullptr, exchange);
    ASSERT_NE(nullptr, print);
    EXPECT_NE(exchange, print);
    EXPECT_EQ(CString("Класс обработки заявлений на регистрацию (перерегистрацию) сделки"), exchangeText);
    EXPECT_EQ(CString("Класс печати электронного документа 154 типа"), printText);
    EXPECT_EQ(nullptr, other);
    EXPECT_EQ(CString("untouched"), otherText);

    auto check = reinterpret_cast<PFN_CHECKQUERY>(GetProcAddress(module, ENTRY_CHECKQUERY));
    ASSERT_NE(nullptr, check);
    CLIENT_SQUERY::sQuery empty;
    empty.QueryType = 154;
    // A query with no parameters at all fails at the first rule, with one message and the same -11
    // that CheckDeal gives.
    EXPECT_EQ(-11, check(&empty, nullptr));
    ASSERT_EQ(1u, told.size());
    EXPECT_NE(-1, told[0].text.Find("(DateStatment) не задан"));
}

// The two files share a name and differ in content. The form refuses, the handler cancels it, and
// add() returns 2 with the old file unchanged and no application stored.
TEST_F(DealForm, AnotherApplicationsFileOfTheSameNameInTxtIsNeverReplaced) {
    ASSERT_NE(nullptr, add);
    inst.writeFile("scans/contract.pdf", "%PDF-1.4 mine");
    inst.writeFile("TXT/contract.pdf", "%PDF-1.4 another application's");
    TypeApplication(std::string(inst.path("scans/contract.pdf").GetString()));
    std::vector<CParam> params = TypeParams();
    EXPECT_EQ(2, add(0, &params, nullptr, 0, 0, nullptr));
    // back() on an empty list is undefined, so the test has to end here when no message came.
    ASSERT_FALSE(told.empty());
    EXPECT_NE(-1, told.back().text.Find("уже есть другой файл с именем contract.pdf"));
    EXPECT_EQ("%PDF-1.4 another application's", ReadFile(std::string(inst.path("TXT/contract.pdf").GetString())));
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQuery WHERE QueryType = 154"));
}

TEST_F(DealForm, AnEditWithMissingParametersWarnsAndShowsWhatWasRead) {
    ASSERT_NE(nullptr, add);
    std::vector<CParam> params = TypeParams();
    // Sets a parameter by name; a name that is not in the list changes nothing and gives no error.
    auto set = [&](const char* name, const char* value) {
        for (CParam& p : params)
            if (p.Name == name) p.Value = value;
    };
    set("NumDoc", "77/2025");
    set("Nerezident", "Old Partner");
    set("Amount", "1234.50");
    set("ExOrIm", "экспорт и импорт"); // bank 11 has no third direction: export
    set("NumExtDeed", "-");
    // A list without the country: the warning names it, the rest is shown.
    params.erase(std::remove_if(params.begin(), params.end(), [](const CParam& p) { return p.Name == "CountryCode"; }),
                 params.end());
    CString numDoc, nerezident, amount, numExt;
    // Starts at -1, a value the test does not accept, so a dialog that never opened cannot pass
    // for an unchecked button or a checked one.
    int exportChecked = -1;
    ui.onDialog(136u, [&](test::Dialog& d) {
        numDoc = d.text(IDC_NUM_DOC);
        nerezident = d.text(IDC_NEREZIDENT);
        amount = d.text(IDC_AMOUNT);
        numExt = d.text(IDC_NUM_EXT);
        exportChecked = d.checked(IDC_EXPORT);
        d.click(IDCANCEL);
    });
    // No application is stored by this test: the values shown come from the list, not from a row
    // with ID 5. The result 2 comes from the cancel, not from the warning, after which the form
    // still opens.
    EXPECT_EQ(2, add(1, &params, nullptr, 5, 16, nullptr));
    ASSERT_EQ(1u, told.size());
    EXPECT_NE(-1, told[0].text.Find("Ошибка при инициализации параметра(ов):"));
    EXPECT_NE(-1, told[0].text.Find("CountryCode"));
    EXPECT_EQ(CString("77/2025"), numDoc);
    EXPECT_EQ(CString("Old Partner"), nerezident);
    EXPECT_NE(-1, amount.Find("1"));
    // The lone "-" given for NumExtDeed is shown as an empty field.
    EXPECT_EQ(CString(), numExt);
    EXPECT_EQ(1, exportChecked);
}

} // namespace
} // namespace yaldrune_test
