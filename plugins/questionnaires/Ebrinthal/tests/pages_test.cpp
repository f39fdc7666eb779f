// The company and entrepreneur pages of the guarantor questionnaire as a user
// works with them from the journal: typed, stored, opened again; the answers
// that empty and lock their tables and texts; the contact persons taken from
// the key persons page.
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "guarantor_ui.h"
#include "../pages/pageids.h"
#include "../pages/pages.h"
#include "../resource.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/core.h"
#include "platform/win/codepage.h"
#include "guarantor_journal.h"
#include "plugins/questionnaires/common/tests/quest_ui.h"

namespace jt {
namespace {

using ebrinthal_test::Page;

// The rows of a page's table as its grid counts them, titles and the add row aside.
long GridRows(test::Dialog& page, int id) {
    // The cast gives null when the id names no control or one that is not a grid, and the answer
    // is then -1. The caller compares two counts of the same grid, before and after a step, so
    // rows the grid counts besides the data cancel out. With -1 both times the check for one row
    // more fails, since -1 + 1 is 0.
    auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(page.item(id)));
    return grid ? static_cast<long>(grid->GetRowCount()) : -1;
}

// The tests share one pattern. A handler for the questionnaire's dialog is registered first, and
// it runs later, inside the NewQuestionnaire or EditFirst call that opens the dialog. Checks on
// the database therefore come after that call, and whatever they need from the pages is kept in
// variables outside the handler.
class EbrinthalPages : public GuarantorJournal {
protected:
    // Stores the dialog as a draft: true when it closed (else it is cancelled).
    bool StoreDraft(test::Dialog& d) {
        // The draft button stores pages with fields still empty, which OK would refuse, so a test
        // need fill in only the fields it is about.
        d.click(IDC_DRAFT);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (d.ended()) return true;
        // A refused draft leaves the dialog open. Cancelling closes it, so the call that opened it
        // can return and the test can report the failure.
        d.click(IDCANCEL);
        return false;
    }
};

TEST_F(EbrinthalPages, ACompanyIsTypedStoredAndReadBack) {
    // Filled by the handler and compared after the dialog has closed, so it has to outlive the
    // handler.
    CString passportUnp;
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        d.choose(IDC_FORMTYPE, "Анкета поручителя \"Марвобанк\" ОАО");
        test::Dialog general = Page(d, 1, IDD_ORGANIZATION);
        // A new questionnaire takes the client's own numbers.
        passportUnp = general.text(1034);
        EXPECT_EQ(passportUnp, general.text(1049));
        quest_test::ChooseWith(general, 1486, "ограниченной");
        general.type(1032, "Демо");
        // The scripted answer is set before the click, because the click itself opens the address
        // dialog.
        quest_test::AnswerAddress(ui);
        general.click(1551);
        general.type(1037, "171234567");
        general.click(1042); // the actual data are the legal ones
        EXPECT_FALSE(general.isEnabled(1553));
        EXPECT_FALSE(general.isEnabled(1044));
        // "Yes" with a text and then "no" shows that the second answer both empties the text and
        // locks it. The draft then holds BranchAddress empty and HasBranch "1", the index of the
        // "no" button.
        general.click(1064); // a branch, told where
        general.type(1066, "Гродно");
        general.click(1065); // no branch after all
        EXPECT_EQ(CString(""), general.text(1066));
        EXPECT_FALSE(general.isEnabled(1066));

        test::Dialog faces = Page(d, 2, IDD_MAINFACES);
        // The key persons page starts with the accountant marked absent, so his fields are locked
        // until 1505 is clicked.
        EXPECT_EQ(BST_CHECKED, faces.checked(1075)) << "no chief accountant on a new questionnaire";
        EXPECT_FALSE(faces.isEnabled(1128));
        faces.type(1122, "Иванов");
        faces.type(1121, "Иван");
        faces.type(1123, "Иванович");
        faces.type(1126, "172000001");
        faces.type(1127, "291234567");
        faces.type(1125, "boss@demo.by");
        faces.type(1089, "Генеральный директор");
        faces.retype(1528, "12");
        faces.choose(1529, "3");
        quest_test::AnswerAddress(ui);
        faces.click(1560);
        faces.click(1110); // lives where he is registered
        EXPECT_FALSE(faces.isEnabled(1562));
        // An accountant typed and then said to be absent leaves nothing.
        faces.click(1505);
        EXPECT_TRUE(faces.isEnabled(1128));
        faces.type(1128, "Петрова");
        faces.click(1075);
        EXPECT_EQ(CString(""), faces.text(1128));
        EXPECT_FALSE(faces.isEnabled(1128));

        test::Dialog contacts = Page(d, 3, IDD_CONTACTFACES);
        EXPECT_FALSE(contacts.isEnabled(1480)) << "no kind chosen yet";
        // Choosing the kind copies the head's name, post and e-mail from the key persons page,
        // which is why that page is filled in first. The copied name is locked here, while the fax
        // can still be typed.
        contacts.click(1121); // the head
        EXPECT_EQ(CString("Иванов"), contacts.text(1480));
        EXPECT_EQ(CString("Генеральный директор"), contacts.text(1123));
        EXPECT_EQ(CString("boss@demo.by"), contacts.text(1128));
        EXPECT_FALSE(contacts.isEnabled(1480));
        // The two contacts cannot be of the same kind: once the first is the head, that choice is
        // locked for the second.
        EXPECT_FALSE(contacts.isEnabled(1133)) << "one head among the two";
        contacts.type(1129, "172000009");
        contacts.click(1130);
        contacts.click(1067); // the second is the chief accountant
        // The accountant was marked absent above and his name emptied, yet the post is filled in:
        // it comes with the kind chosen.
        EXPECT_EQ(CString("Главный бухгалтер"), contacts.text(1135));
        // The head's work phone changed on his page is the contact's on return.
        faces = Page(d, 2, IDD_MAINFACES);
        // The phone is changed after the contact was filled from this page, so the contact has to
        // be brought up to date when its page is shown again. That update must not be a fresh
        // fill, as the fax and the mark entered by hand would be lost.
        faces.type(1092, "173000002");
        contacts = Page(d, 3, IDD_CONTACTFACES);
        EXPECT_NE(-1, contacts.text(1125).Find("173000002")) << Cp1251ToUtf8(contacts.text(1125).GetString());
        EXPECT_NE(-1, contacts.text(1129).Find("172000009")) << "the fax typed stays";
        EXPECT_EQ(BST_CHECKED, contacts.checked(1130));

        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        activity.type(1136, "25");
        // The same course as with the branch: the explanation typed under "yes" must not survive
        // "no", neither on the page nor in the draft, where CourtDet is empty.
        activity.click(1249); // a court decision, explained
        activity.type(1512, "Решение от 01.02.2026");
        activity.click(1113); // none after all
        EXPECT_EQ(CString(""), activity.text(1512));
        EXPECT_FALSE(activity.isEnabled(1512));
        activity.click(1176); // property: yes
        EXPECT_TRUE(activity.isEnabled(1177));
        activity.click(1074);
        EXPECT_FALSE(activity.isEnabled(1177));
        StoreDraft(d);
    });
    NewQuestionnaire(1);
    const test::StoredQuery stored = test::lastQuery();
    // Everything below reads this questionnaire, so the test stops here if the draft was not
    // stored.
    ASSERT_TRUE(stored.exists()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ(506, stored.type());
    // "No" is stored in two ways. HasBranch and Court hold the index of the button, so "no" is
    // "1"; HaveAssets and HaveB hold a plain answer, so "no" is "0". A list without a choice is
    // "-1" and an empty text is "". CountryD and TypeDocD are not chosen by the test and come out
    // as "112" and "1", while the absent accountant's CountryB and TypeDocB are "-1".
    const std::pair<const char*, const char*> expected[] = {
        {"ClientName", "Демо"},
        {"LegalClientName", "Общество с ограниченной ответственностью"},
        {"LegalClientNameOth", "0"},
        {"LocalityLegal", "Минск"},
        {"FactualIsLegal", "1"},
        {"LocalityFactual", "Минск"},
        {"IsOtherOrganiz", "0"},
        {"HasBranch", "1"},
        {"BranchAddress", ""},
        {"SecondNameD", "Иванов"},
        {"CountryD", "112"},
        {"TypeDocD", "1"},
        {"StreetD2", "Независимости"},
        {"HaveOrganizD", "0"},
        {"TotalExpYD", "12"},
        {"TotalExpMD", "3"},
        {"CurrentExpMD", ""},
        {"Boss1RegTimeSpan", ""},
        {"HaveB", "0"},
        {"SecondNameB", ""},
        {"CountryB", "-1"},
        {"TypeDocB", "-1"},
        {"AddressB", ""},
        {"HaveOrganizB", "0"},
        {"Type1", "0"},
        {"FIO1Sur", "Иванов"},
        {"Position1", "Генеральный директор"},
        {"Quest1Face1", "1"},
        {"Type2", "1"},
        {"Position2", "Главный бухгалтер"},
        {"EmpQuantityCurYear", "25"},
        {"Court", "1"},
        {"CourtDet", ""},
        {"HaveAssets", "0"},
        {"HaveRealtyJuridic", ""},
        {"HaveSponsorship", "0"},
        {"OwnOffice", ""},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(value, stored.param(name)) << name;
    // The number was not typed: the one the new questionnaire started with must be stored
    // unchanged.
    EXPECT_EQ(std::string(passportUnp.GetString()), stored.param("UNP"));
    // Only the legal phone was typed. The tick on 1042 makes the actual one equal to it.
    EXPECT_EQ(stored.param("LegalTel1"), stored.param("FactualTel1"));
    EXPECT_NE(std::string::npos, stored.param("Fax1").find("172000009")) << stored.param("Fax1");

    // Opened again, every page shows what was stored and stores it again.
    ui.clearMessages();
    // This handler replaces the typing with reading and serves the EditFirst call below. Locks are
    // checked as well as texts, since they are not stored and have to be worked out again from the
    // answers.
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        test::Dialog general = Page(d, 1, IDD_ORGANIZATION);
        EXPECT_EQ(CString("Демо"), general.text(1032));
        EXPECT_NE(-1, general.text(1550).Find("Независимости"))
            << Cp1251ToUtf8(general.text(1550).GetString());
        EXPECT_FALSE(general.isEnabled(1553));
        test::Dialog faces = Page(d, 2, IDD_MAINFACES);
        EXPECT_EQ(CString("Иванов"), faces.text(1122));
        EXPECT_EQ(CString("12"), faces.text(1528));
        EXPECT_EQ(CString("3"), faces.text(1529));
        EXPECT_EQ(BST_CHECKED, faces.checked(1075));
        EXPECT_FALSE(faces.isEnabled(1562));
        test::Dialog contacts = Page(d, 3, IDD_CONTACTFACES);
        EXPECT_EQ(BST_CHECKED, contacts.checked(1121));
        EXPECT_EQ(CString("Иванов"), contacts.text(1480));
        EXPECT_FALSE(contacts.isEnabled(1133));
        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        EXPECT_EQ(CString("25"), activity.text(1136));
        // Court was stored as "1", the index of "no", and must come back as the "no" button.
        EXPECT_EQ(BST_CHECKED, activity.checked(1113));
        StoreDraft(d);
    });
    EditFirst();
    // Read by the first questionnaire's id, so these checks hold only if the edit stored into the
    // same questionnaire. A value that changes through loading and storing alone, with nothing
    // typed, fails here.
    const test::StoredQuery edited(stored.id());
    for (const char* name :
         {"ClientName", "LegalClientName", "UNP", "LocalityLegal", "StreetD2", "TotalExpMD", "FIO1Sur",
          "Fax1", "Position2", "EmpQuantityCurYear", "HaveB", "HaveAssets"})
        EXPECT_EQ(stored.param(name), edited.param(name)) << name;
}

TEST_F(EbrinthalPages, AnEntrepreneurStoresHisAnswersInTheirForms) {
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        test::Dialog me = Page(d, 1, IDD_MARKER);
        EXPECT_EQ(CString("Индивидуальный предприниматель"), me.text(1442));
        me.type(1300, "Сидоров");
        me.type(1462, "Петр");
        me.click(1301);
        // The UNP typed is the registration number too.
        me.type(1034, "190000005");
        // The number is read after the focus has moved on to 1049, as when a user leaves the UNP
        // field, so a copy made on leaving counts.
        me.focus(1049);
        EXPECT_EQ(CString("190000005"), me.text(1049));
        // A car entered, then "Нет": the table loses it at once and locks.
        me.click(1361);
        // Registered before Insert is pressed on the table, because the key opens this row dialog
        // at once.
        ui.onDialog(158, [](test::Dialog& row) {
            row.type(1358, "Volvo");
            row.type(1337, "2015");
            row.click(IDOK);
            EXPECT_TRUE(row.ended());
            if (!row.ended()) row.click(IDCANCEL);
        });
        // Taken while the table has no cars, as the measure for what follows: one more after the
        // row is added, the same again after "Нет".
        const long empty = GridRows(me, 1360);
        me.focus(1360);
        me.press(VK_INSERT);
        EXPECT_EQ(empty + 1, GridRows(me, 1360));
        me.click(1362);
        EXPECT_EQ(empty, GridRows(me, 1360));
        EXPECT_FALSE(me.isEnabled(1360));
        me.click(1361);
        EXPECT_TRUE(me.isEnabled(1360));
        EXPECT_EQ(empty, GridRows(me, 1360)) << "\"Да\" again shows an empty table";
        // Ends on "Нет", so the draft must hold HaveAutoIP "1" with an empty _TableAuto.
        me.click(1362);
        // "нет" cards: the others cleared and locked.
        me.click(1369);
        // A card is ticked first so that there is something to clear. The draft then holds
        // HaveNotCard "1" and VisaElectronMarvo "0".
        me.click(1368);
        EXPECT_EQ(BST_UNCHECKED, me.checked(1369));
        EXPECT_FALSE(me.isEnabled(1369));
        me.click(1415);
        me.type(1523, "Решение суда");
        me.click(1416);
        EXPECT_EQ(CString(""), me.text(1523));
        EXPECT_FALSE(me.isEnabled(1523));
        me.click(1495); // thousands: the income's units follow
        EXPECT_EQ(BST_CHECKED, me.checked(1115));
        me.retype(1532, "7");
        me.choose(1533, "11");
        StoreDraft(d);
    });
    NewQuestionnaire(2);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Cp1251ToUtf8(Messages().c_str());
    // A question left alone is stored in its own form: HaveRealtyIP, kept as a button's index, is
    // "-1", while HaveGuarantee and HaveBorrowedFunds are empty. Quest1 is an index too, so its
    // "1" is the "no" clicked last.
    const std::pair<const char*, const char*> expected[] = {
        {"FIOMarker", "Сидоров"},
        {"LegalClientName", "Индивидуальный предприниматель"},
        {"Sex", "0"},
        {"ResidentIP", "0"},
        {"UNP", "190000005"},
        {"RegNum", "190000005"},
        {"TypeDocIP", "1"},
        {"CountryIP", "-1"},
        {"HaveAutoIP", "1"}, // the button's index: "Нет"
        {"_TableAuto", ""},
        {"HaveRealtyIP", "-1"},
        {"HaveNotCard", "1"},
        {"VisaElectronMarvo", "0"},
        {"HaveGuarantee", ""}, // not answered
        {"HaveBorrowedFunds", ""},
        {"Quest1", "1"},
        {"Quest1Det", ""},
        {"InfAssMonType", "2"},
        {"InfoAssetsNoData", "0"},
        {"TotalExpYIP", "7"},
        {"TotalExpMIP", "11"},
        {"CurrentExpMIP", ""},
        {"EncrbncCount", "0"},
        {"CurrentAcc", ""},
        {"OwnStore", ""},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(value, stored.param(name)) << name;

    ui.clearMessages();
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        test::Dialog me = Page(d, 1, IDD_MARKER);
        EXPECT_EQ(CString("Сидоров"), me.text(1300));
        EXPECT_EQ(BST_CHECKED, me.checked(1362));
        EXPECT_FALSE(me.isEnabled(1360));
        // The empty HaveGuarantee loads as "Нет" and locks its table 1374. Storing the page then
        // writes that answer down.
        EXPECT_EQ(BST_CHECKED, me.checked(1387)) << "an unanswered suretyship reads as \"Нет\"";
        EXPECT_FALSE(me.isEnabled(1374));
        EXPECT_FALSE(me.isEnabled(1369));
        EXPECT_EQ(BST_CHECKED, me.checked(1495));
        EXPECT_EQ(BST_CHECKED, me.checked(1115));
        EXPECT_EQ(CString("11"), me.text(1533));
        StoreDraft(d);
    });
    EditFirst();
    const test::StoredQuery edited(stored.id());
    // Here the second save differs from the first: "" became "0", as the page showed "Нет". This
    // is why the name is missing from the list of unchanged values below.
    EXPECT_EQ("0", edited.param("HaveGuarantee"));
    for (const char* name : {"FIOMarker", "UNP", "HaveAutoIP", "HaveNotCard", "InfAssMonType", "TotalExpMIP"})
        EXPECT_EQ(stored.param(name), edited.param(name)) << name;
}

// What a stored questionnaire holds sets the switches as it loads: a number
// above 0 is "Да", 0 or nothing "Нет", below 0 leaves the switch as it was;
// an unanswered chief accountant is there when he has a name.
TEST_F(EbrinthalPages, StoredAnswersSetTheSwitchesAsTheyLoad) {
    // First row: "-1" leaves the head's switch unticked, and the name Анна makes the accountant
    // present though HaveB is empty. Second: "2" counts as "Да", and with neither answer nor name
    // there is no accountant. Third: HaveB "1" is enough without a name. Fourth: HaveB "0"
    // outweighs the name, which is then not shown.
    const struct {
        const char *haveOrganizD, *haveB, *firstNameB;
        bool headTable, accountant;
    } cases[] = {
        {"-1", "", "Анна", false, true},
        {"2", "", "", true, false},
        {"", "1", "", false, true},
        {"0", "0", "Анна", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.haveOrganizD) + "/" + c.haveB + "/" + c.firstNameB);
        // The previous case's questionnaire is removed, so that EditFirst opens the one stored
        // next.
        ASSERT_EQ(1, Exec("DELETE FROM OrnQueryInputParam"));
        ASSERT_EQ(1, Exec("DELETE FROM OrnQuery"));
        // Written straight to the database, as the pages themselves would not let such answers
        // through: both contacts are of kind "0", the head, and the second has a surname that must
        // be gone after loading.
        const long id = Store(506, {{"ReestrID", "77"},
                                    {"NumDoc", "1"},
                                    {"TypeFormQnLP", "0"},
                                    {"HaveOrganizD", c.haveOrganizD},
                                    {"HaveB", c.haveB},
                                    {"FirstNameB", c.firstNameB},
                                    {"SameAddrRegB", "1"},
                                    {"Type1", "0"},
                                    {"Type2", "0"},
                                    {"FIO2Sur", "Иванов"}});
        ui.clearMessages();
        // The page checks sit in the handler and would be skipped unnoticed if the dialog did not
        // open; the flag makes that a failure.
        bool opened = false;
        ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
            opened = true;
            test::Dialog faces = Page(d, 2, IDD_MAINFACES);
            EXPECT_EQ(c.headTable ? BST_CHECKED : BST_UNCHECKED, faces.checked(1506));
            EXPECT_EQ(c.headTable, faces.isEnabled(1090));
            EXPECT_EQ(c.accountant ? BST_CHECKED : BST_UNCHECKED, faces.checked(1505));
            EXPECT_EQ(c.accountant, faces.isEnabled(1129));
            EXPECT_EQ(CString(c.accountant ? c.firstNameB : ""), faces.text(1129));
            // Holds in every case: SameAddrRegB "1" locks the residence of a present accountant,
            // and the fields of an absent one are locked anyway.
            EXPECT_FALSE(faces.isEnabled(1566)) << "a present accountant's residence is his registration";
            // Two heads among the contacts: the second goes.
            test::Dialog contacts = Page(d, 3, IDD_CONTACTFACES);
            EXPECT_EQ(BST_CHECKED, contacts.checked(1121));
            EXPECT_EQ(BST_UNCHECKED, contacts.checked(1133));
            EXPECT_EQ(CString(""), contacts.text(1483));
            EXPECT_FALSE(contacts.isEnabled(1133));
            StoreDraft(d);
        });
        EditFirst();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
        const test::StoredQuery stored(id);
        // Storing brings the answers to "1" or "0": the "2" of the second case becomes "1", the
        // "-1" of the first becomes "0". The second contact, left without a kind, is stored as
        // "-1".
        EXPECT_EQ(c.headTable ? "1" : "0", stored.param("HaveOrganizD"));
        EXPECT_EQ(c.accountant ? "1" : "0", stored.param("HaveB"));
        EXPECT_EQ("-1", stored.param("Type2"));
    }
}

// A table text that cannot be read is told; the page's other tables and
// values are read all the same, and nothing is stored over them.
TEST_F(EbrinthalPages, AnUnreadableTableIsToldAndNothingIsStoredOverIt) {
    // The text breaks off after "MKAWeight=", with no value and no "~" such as closes the field
    // before it.
    const char* broken = "MKAActivity=Торговля~MKAWeight=";
    const long id = Store(506, {{"ReestrID", "77"},
                                {"NumDoc", "1"},
                                {"TypeFormQnLP", "0"},
                                {"_TableMKA", broken},
                                {"EmpQuantityCurYear", "25"},
                                {"HaveDebt", "1"},
                                {"Comments", "Без замечаний"}});
    // Set before the questionnaire is opened, since the warning appears while the pages load. It
    // is already the one message recorded when the handler starts.
    ui.answer(IDOK);
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Предупреждение"), ui.messages()[0].caption);
        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        EXPECT_EQ(CString("25"), activity.text(1136));
        EXPECT_EQ(BST_CHECKED, activity.checked(1183)) << "the answers after the table were read";
        EXPECT_TRUE(activity.isEnabled(1248));
        EXPECT_EQ(CString("Без замечаний"), activity.text(1253));
        // From here every message is answered with OK, however many the refused save brings.
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        quest_test::ExpectStoringRefused(d, ui, IDC_DRAFT);
        if (!d.ended()) d.click(IDCANCEL);
    });
    EditFirst();
    const test::StoredQuery stored(id);
    // The broken text must be there letter for letter. Had the draft gone through, the table that
    // could not be read would have been stored in its place.
    EXPECT_EQ(broken, stored.param("_TableMKA"));
    EXPECT_EQ("25", stored.param("EmpQuantityCurYear"));
    EXPECT_EQ("Без замечаний", stored.param("Comments"));
}

// The simplified taxation's questionnaire fills the balance and income lines
// and no depreciation or currency share; any other type the other way round.
TEST_F(EbrinthalPages, TheQuestionnaireTypeSwitchesTheActivityBlocks) {
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        // The order matters: the ordinary type comes first and must keep the depreciation typed,
        // then the simplified one must drop it.
        const struct {
            const char* type;
            bool simplified;
        } types[] = {{"Анкета поручителя \"Марвобанк\" ОАО", false},
                     {"организация, применяющая упрощенную систему", true}};
        for (const auto& t : types) {
            SCOPED_TRACE(t.simplified);
            // Typed anew in each round before the type is chosen. After the ordinary type "15" is
            // still found in the field; after the simplified one it is not.
            activity.retype(1201, "15");
            quest_test::ChooseWith(d, IDC_FORMTYPE, t.type);
            EXPECT_EQ(t.simplified, activity.isEnabled(1493));
            EXPECT_EQ(t.simplified, activity.isEnabled(1191));
            EXPECT_EQ(!t.simplified, activity.isEnabled(1201));
            EXPECT_EQ(!t.simplified, activity.isEnabled(1153));
            // The simplified taxation's depreciation is gone.
            EXPECT_EQ(t.simplified, activity.text(1201).Find("15") < 0)
                << Cp1251ToUtf8(activity.text(1201).GetString());
        }
        d.click(IDCANCEL);
    });
    NewQuestionnaire(1);
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
}

// Ctrl+R on a contact's kind leaves him without one: emptied, locked, and
// the kind is free for the other person again.
TEST_F(EbrinthalPages, AContactLeftWithoutKindIsEmptiedAndFreesItsKind) {
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        test::Dialog faces = Page(d, 2, IDD_MAINFACES);
        faces.type(1122, "Иванов");
        test::Dialog contacts = Page(d, 3, IDD_CONTACTFACES);
        contacts.click(1121);
        contacts.type(1129, "172000009");
        EXPECT_FALSE(contacts.isEnabled(1133));
        contacts.focus(1121);
        // The key clears the choice of kind itself, which a click on a radio button cannot do. The
        // messages are then pumped so that the emptying and locking are done before the checks.
        contacts.press('R', test::Ctrl);
        d.pump();
        EXPECT_EQ(BST_UNCHECKED, contacts.checked(1121));
        EXPECT_EQ(CString(""), contacts.text(1480));
        EXPECT_EQ(CString(""), contacts.text(1129));
        EXPECT_FALSE(contacts.isEnabled(1129));
        EXPECT_TRUE(contacts.isEnabled(1133));
        // Another person is typed in full; a change of kind empties him.
        contacts.click(1074);
        // With this kind nothing is copied from the key persons page, so the name is open for
        // typing.
        EXPECT_TRUE(contacts.isEnabled(1480));
        contacts.type(1480, "Петров");
        contacts.click(1130);
        // The change to the chief accountant drops the name typed and the mark on 1130. No
        // accountant was entered, so no name takes its place.
        contacts.click(1065);
        EXPECT_EQ(CString(""), contacts.text(1480)) << "no chief accountant on the key persons page";
        EXPECT_EQ(BST_UNCHECKED, contacts.checked(1130));
        d.click(IDCANCEL);
    });
    NewQuestionnaire(1);
}

// A new questionnaire's depreciation covers the months before last up to the
// 20th, the months before this one from the 21st.
TEST(EbrinthalDepreciation, ANewQuestionnaireCountsTheMonthsByTheDay) {
    const struct {
        int day, month;
        // On 15 March the last month is February, and the months before it are January alone: 1.
        // On 25 March January and February count: 2. On 20 January the last month is December,
        // which leaves January to November of the past year: 11; a day later December counts too:
        // 12. On 10 February the last month is January, so the whole past year counts: 12.
        const char* months;
    } cases[] = {{15, 3, "1"}, {25, 3, "2"}, {20, 1, "11"}, {21, 1, "12"}, {10, 2, "12"}, {21, 12, "11"}};
    for (const auto& c : cases) {
        Date day;
        // A new Date holds today. The day is set to 1 before the month, so that on the 31st, say,
        // setting February does not pass through a date that does not exist.
        day.SetDay(1);
        day.SetMonth(static_cast<unsigned char>(c.month));
        day.SetDay(static_cast<unsigned char>(c.day));
        EXPECT_EQ(CString(c.months), ebrinthal::DepreciationMonths(day)) << c.day << "." << c.month;
    }
}

// Enter in a table of the pages edits the table; in a field it moves on, and
// Ctrl+Enter still presses OK.
TEST_F(EbrinthalPages, EnterInATableGoesToTheTable) {
    int rowDialogs = 0;
    ui.onDialog(138, [&](test::Dialog& row) {
        ++rowDialogs;
        row.click(IDCANCEL);
    });
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        test::Dialog faces = Page(d, 2, IDD_MAINFACES);
        // The table of participations is locked until this answer is "yes", and a locked table
        // could not take the focus or the key.
        faces.click(1506); // the head works in other enterprises
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(faces.item(1090)));
        ASSERT_NE(nullptr, grid);
        grid->SetCurrentCell(grid->GetRowCount(), 1); // the add row
        faces.focus(1090);
        faces.press(VK_RETURN);
        // Enter on the add row opens the row dialog, which the handler counts and cancels. The
        // count staying at 1 further down shows that Enter in a field does not reach the table.
        EXPECT_EQ(1, rowDialogs) << "the head's participations take Enter";
        faces.focus(1122);
        faces.press(VK_RETURN);
        EXPECT_EQ(1, rowDialogs);
        EXPECT_NE(faces.item(1122), ::GetFocus()) << "Enter in a field moves on";
        EXPECT_FALSE(d.ended());
        // The answer is set before Ctrl+Enter, because the check's message comes up while the key
        // is being handled. The focus is put back on 1122 first, as the plain Enter has moved it
        // away.
        ui.answer(IDOK);
        faces.focus(1122);
        faces.press(VK_RETURN, test::Ctrl);
        d.pump();
        EXPECT_FALSE(ui.messages().empty()) << "OK pressed: the check speaks";
        if (!d.ended()) d.click(IDCANCEL);
    });
    NewQuestionnaire(1);
}

} // namespace
} // namespace jt
