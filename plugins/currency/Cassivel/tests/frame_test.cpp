// The application frame as the journal drives it through AddEditQuery: an
// edit keeps the caller's status, a copy is a new application with a new
// number; Enter moves on and Ctrl+Enter stores; the recent texts are kept.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cachedata.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "sessionstart.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

// The sums agree with each other: 15000.00 at the rate 3.2 makes 48000.00, 0.5 percent of that is
// 240.00, and together they give 48240.00. Change one and the others must follow. Target is empty,
// so a test that stores through the form has to supply a purpose, by choosing it or by presetting
// 20.1.
const std::map<std::string, std::string> kStored = {
    {"003", "01.03.2024"}, {"Num", "7"}, {"AppFace1", "Директор"}, {"Face1", "Иванов"}, {"Face2", "Петрова"},
    {"AccBuyer", "BY71DEMO30120012345678900933"}, {"MFOB", "795"}, {"AccSpec", "BY50DEMO30120012345679100840"},
    {"MFOSP", "795"}, {"FaceBuyer", "Сидоров"}, {"Tel", "1"}, {"Val", "840"}, {"IsStockRate", "0"}, {"Rate", "3.2"},
    {"Amount", "15000.00"}, {"Amount2", "48000.00"}, {"Perc", "0.5"}, {"AmountCom", "240.00"},
    {"AmountTotal", "48240.00"}, {"AccBackSale", "BY71DEMO30120012345678900933"}, {"MFOBK", "795"},
    {"PBk", "0.00"}, {"Target", ""}, {"_Table", "DocName=Контракт~DocNum=12~DocDate=01.02.2024~DocSumm=15000.00~"},
    {"KodTNVED", "8471"}, {"KodTNVEDName", "Компьютеры"}, {"DopInfo", "Оплата контракта"}, {"OchPlat", ""},
    {"Session", "0"},
};

// A test seeds a record with StoreOne, builds the parameter list with Params and calls the plug-in
// through Run. The dialog handler has to be registered before Run, because the dialog is played
// inside that call.
class Frame : public ::testing::Test {
protected:
    // Declared before the module, whose initializer asks this session for the path of the library;
    // members are built in order of declaration.
    test::JournalSession session;
    test::ScriptedUi ui;
    // The module outlives the lists it fills.
    CPluginModule module{session.installation().path("Res/Cassivel.so").GetString()};
    Account account{0, 2, 0};

    void SetUp() override {
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // Code 1 of type 566 carries 20.1 in Contents#1, which is how choosing that entry in the
        // form puts 20.1 into Target.
        for (const char* sql :
             {"INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) VALUES "
              "(3012, 12345679, 1, 840, 'BY50DEMO30120012345679100840', 2, 1, 'ООО Демо')",
              "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, \"Contents#1\", AnalyticName) "
              "VALUES (0, 566, 1, 1, '20.1', 'Оплата импорта товаров')",
              "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES (0, 75, 8471, "
              "1, 'Машины вычислительные')"}) {
            MainConnection->SetLangCmd(sql);
            ASSERT_EQ(1, MainConnection->ExecProc());
        }
    }
    // The list follows the type's own parameters, not kStored. A parameter that kStored lacks gets
    // an empty text, and so do all of them when withValues is false.
    std::vector<CParam> Params(bool withValues) {
        sQueryType type;
        type.QueryType = 314;
        EXPECT_EQ(1, type.LoadParams(0, MainConnection, 1));
        std::vector<CParam> params;
        for (const auto& d : type.Params) {
            auto it = kStored.find(d.IdParam);
            params.emplace_back(d.NameParam, d.IdParam, d.Type,
                                withValues && it != kStored.end() ? it->second.c_str() : "");
        }
        return params;
    }
    // The application stored by the journal, in the status given; its ID.
    long StoreOne(long status) {
        CLIENT_SQUERY::sQuery stored;
        stored.QueryType = 314;
        stored.Err.Status = status;
        for (const auto& [name, value] : kStored)
            stored.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        EXPECT_EQ(1, stored.Insert(MainConnection, 1));
        return stored.ID;
    }
    // The list goes in by address, so the plug-in can change it and a second Run with the same
    // list starts from what the first left. A missing entry point gives -1, which equals neither
    // IDOK nor IDCANCEL, instead of a call through null.
    int Run(int mode, std::vector<CParam>& params, long id, long status) {
        auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
        EXPECT_NE(nullptr, add);
        return add ? add(mode, &params, &account, id, status, nullptr) : -1;
    }
};

TEST_F(Frame, AnEditKeepsItsStatusAndACopyIsANewApplication) {
    ui.onMessage([](const test::MessageRecord& m) { return IDOK; });
    const long id = StoreOne(20);

    std::vector<CParam> edit = Params(true);
    ui.onDialog(1008, [](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" - редактирование"));
        EXPECT_EQ(CString("7"), d.text(1010));
        d.choose(1029, " 1 - Оплата импорта товаров");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(IDOK, Run(1, edit, id, 20));
    const test::StoredQuery edited(id);
    EXPECT_EQ(20, edited.status());
    EXPECT_EQ("20.1", edited.param("Target"));
    // Still one record: the edit replaced the stored application and added none.
    EXPECT_EQ(1, test::queryCount());

    std::vector<CParam> copy = Params(true);
    // Params starts again from kStored with its empty Target, and this dialog chooses no purpose,
    // so it is preset here.
    for (CParam& p : copy)
        if (p.Name == "Target") p.Value = "20.1";
    ui.onDialog(1008, [](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" - копия"));
        EXPECT_NE(CString("7"), d.text(1010)); // a number of its own
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    // A copy has no record to overwrite, hence ID 0. Status 20 is passed in, yet the new
    // application must be stored with 16.
    EXPECT_EQ(IDOK, Run(2, copy, 0, 20));
    const test::StoredQuery copied = test::lastQuery();
    EXPECT_NE(id, copied.id());
    EXPECT_EQ(16, copied.status());
    EXPECT_NE("7", copied.param("Num"));
}

TEST_F(Frame, EnterMovesOnCtrlEnterStoresAndTheRecentTextsAreKept) {
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
    const long id = StoreOne(16);
    std::vector<CParam> params = Params(true);
    for (CParam& p : params)
        if (p.Name == "Target") p.Value = "20.1";
    ui.onDialog(1008, [](test::Dialog& d) {
        d.focus(1014);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(1056, d.focusId());
        // A text that differs from a kept one only in case is a text of its own.
        d.retype(1031, "оплата контракта");
        d.focus(1056);
        d.press(VK_RETURN, test::Ctrl);
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(IDOK, Run(1, params, id, 16));
    EXPECT_EQ("оплата контракта", test::StoredQuery(id).param("DopInfo"));
    // Cancel writes back what was read.
    ui.onDialog(1008, [](test::Dialog& d) { d.click(IDCANCEL); });
    // The same list is used again, now with the text stored by Ctrl+Enter.
    EXPECT_EQ(IDCANCEL, Run(1, params, id, 16));
    const std::vector<CString> kept = orn::cachedata::Load("QueryBVFB", "DopInfo", "");
    // ASSERT rather than EXPECT, since both entries are indexed below. Two entries mean that
    // neither the cancelled run nor the original capitalised text added one.
    ASSERT_EQ(2u, kept.size());
    EXPECT_EQ(CString("В счет неотложных нужд"), kept[0]);
    EXPECT_EQ(CString("оплата контракта"), kept[1]);
}

} // namespace
