// The acquiring application for mobile terminals: the check rule by rule
// with the control it names and the values it rewrites, and the application
// as a user works with it from the journal: chosen through New with the
// plug-in loaded by name, typed with its key persons, stored, found, opened
// again with the key persons read back, and copied.
#include <cstring>
#include <string>
#include <vector>

#include "../quellincheck.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "journal/resource.h"
#include "paramio.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "plugins/requests/tests/querytesthelp.h"
#include "sessionstart.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;

// Serves both as the account in Valid and as the client account put into the database, so one
// constant covers the direct check and the run through the form.
const char* const kAccount = "BY71DEMO30120012345678900933";

// Returns the first parameter of that name. A missing parameter and an empty one both give an
// empty string.
std::string Param(const sQuery& q, const char* name) {
    for (const sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) return p.Value.GetString();
    return std::string();
}

// Changes parameters the query already has and adds none, so the query must have its parameter
// list before values are set.
void SetValue(sQuery& q, const char* name, const char* value) {
    for (sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) p.Value = value;
}

// The program's strings are in code page 1251. Both sides of a comparison go through this
// conversion, which also keeps the Cyrillic readable in failure output.
std::string U8(const CString& text) {
    return Cp1251ToUtf8(text.GetString());
}

// Adds to the journal window what the application needs around it: the bank dictionary, the IBAN
// settings and an answer to message boxes. Valid supplies a query the check accepts, which the
// tests then spoil one value at a time.
class Quellin : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        CBankDict::InitDictionary(MainConnection);
        InstallIbanSetup();
        // Every message box is answered with OK, so a refusal does not hold up the run; the texts
        // stay available in ui.messages().
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    // Fills what the rules ask for and leaves out optional values such as the fax and the chief
    // accountant. Version starts as "1", so that a later "2" can only come from the check. The
    // bank code is already a BIC, so the tests of its conversion put in a short code themselves.
    sQuery Valid() {
        sQuery q;
        q.QueryType = quellin::kQueryType;
        // Creates the parameters of this query type; SetValue below would otherwise find nothing
        // to fill.
        q.SetParams(requests::TypeParams(quellin::kQueryType));
        const struct {
            const char* name;
            const char* value;
        } values[] = {
            {"Version", "1"},
            {"Date", "01.02.2026"},
            {"ClientAcc", kAccount},
            {"ClientName", "ООО Демо"},
            {"ClientAddress", "Минск, 1"},
            {"ClientPhone", "+375 172000002"},
            {"Email", "a@demo.by"},
            {"EmailKelvaro", "b@demo.by"},
            {"FirmName", "Киоск"},
            {"FirmPhone", "+375 172000001"},
            {"FirmAddress", "Минск"},
            {"BankName", "Демобанк"},
            {"MFO", "DEMOBY2X"},
            {"ConnFace", "Сидоров"},
            {"ConnPhone", "+375 172000003"},
            {"ActivityType", "65"},
            {"Product", "кофе"},
            {"ExpectedValue", "1000.00"},
            {"FIOOsn", "Иванов"},
            {"PaspOsn", "MP1"},
            {"AddrOsn", "Минск, 2"},
            {"FIODir", "Петров"},
            {"PostDir", "директор"},
            {"PaspDir", "MP2"},
            {"AddrDir", "Минск, 3"},
        };
        for (const auto& v : values)
            SetValue(q, v.name, v.value);
        return q;
    }
    // Joins the texts of the boxes shown so far, one to a line, for the failure output.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += U8(m.text) + "\n";
        return all;
    }
};

// Each case spoils a valid query and expects exactly one message box, the refused parameter's name
// and caption in its text, and the id of the control to go to.
TEST_F(Quellin, TheCheckRefusesRuleByRuleAndNamesTheControl) {
    const struct {
        // A list and not a single pair, because a case may break two rules at once to show which
        // is met first.
        std::vector<std::pair<const char*, const char*>> change;
        const char* name;
        int control;
    } cases[] = {
        {{{"Date", ""}}, "Date", 1003},
        {{{"ClientAcc", ""}}, "ClientAcc", 1012},
        {{{"ClientName", ""}}, "ClientName", 1005},
        {{{"EmailKelvaro", ""}}, "EmailKelvaro", 1031},
        {{{"MFO", ""}}, "MFO", 1015},
        {{{"ConnPhone", ""}}, "ConnPhone", 1018},
        // No kind of activity is refused before the goods are looked at.
        {{{"ActivityType", "0"}, {"Product", ""}}, "ActivityType", 1103},
        {{{"ActivityType", ""}}, "ActivityType", 1103},
        {{{"ExpectedValue", "0.00"}}, "ExpectedValue", 1115},
        // A turnover below zero is refused as zero is.
        {{{"ExpectedValue", "-0.01"}}, "ExpectedValue", 1115},
        {{{"ExpectedValue", "-1000.00"}}, "ExpectedValue", 1115},
        {{{"AddrOsn", ""}}, "AddrOsn", 1100},
        {{{"PostDir", ""}}, "PostDir", 1100},
        {{{"AddrDir", ""}}, "AddrDir", 1100},
    };
    for (const auto& c : cases) {
        // Built anew for each case, since the check writes into the query it is given.
        sQuery q = Valid();
        for (const auto& [name, value] : c.change)
            SetValue(q, name, value);
        ui.clearMessages();
        // No control has the id -1, so the comparison below proves that the check set the value.
        int control = -1;
        EXPECT_EQ(-11, quellin::CheckQueryInternal(&q, nullptr, &control)) << c.name;
        // Stops the test here on a mismatch, because the lines below read the first message.
        ASSERT_EQ(1u, ui.messages().size()) << c.name << "\n" << Messages();
        CString expected;
        expected.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.",
                        GetQueryParamCaption(c.name,
                                             [] {
                                                 // The caption is looked up in the query type loaded
                                                 // from the database, so the expected text follows
                                                 // the stored captions and does not repeat them here.
                                                 sQueryType t;
                                                 t.QueryType = quellin::kQueryType;
                                                 t.LoadParams(0, MainConnection, 1);
                                                 return t;
                                             }())
                            .GetString(),
                        c.name);
        EXPECT_EQ(U8(expected), U8(ui.messages()[0].text));
        EXPECT_EQ(CString("Проверка параметров"), ui.messages()[0].caption);
        EXPECT_EQ(c.control, control) << c.name;
        EXPECT_EQ("2", Param(q, "Version"));
        EXPECT_EQ("", Param(q, "ActivityTypePrint")) << "filled only when the check passes";
    }
}

TEST_F(Quellin, APassingCheckWritesTheActivitiesAndTheBankCode) {
    // Bits 1 and 64; a bank code of three digits becomes the bank's BIC;
    // the chief accountant is not asked for.
    sQuery q = Valid();
    SetValue(q, "MFO", "795");
    int control = -1;
    ASSERT_EQ(1, quellin::CheckQueryInternal(&q, nullptr, &control)) << Messages();
    EXPECT_EQ(U8("Розничная торговля, АЗС"), U8(Param(q, "ActivityTypePrint").c_str()));
    EXPECT_EQ("DEMOBY2X", Param(q, "MFO"));
    EXPECT_EQ("2", Param(q, "Version"));
    // A passing check leaves the caller's control value alone.
    EXPECT_EQ(-1, control);

    // The bank code is rewritten as soon as the rules before the contact person pass.
    sQuery refused = Valid();
    SetValue(refused, "MFO", "795");
    // The contact person is the first rule after the conversion, so this refusal comes with the
    // bank code already rewritten.
    SetValue(refused, "ConnFace", "");
    EXPECT_EQ(-11, quellin::CheckQueryInternal(&refused, nullptr, &control));
    EXPECT_EQ("DEMOBY2X", Param(refused, "MFO"));

    sQuery odd = Valid();
    // 136 is 8 + 128, bits 3 and 7: the fourth and the eighth kind of activity. The second is the
    // highest bit the form has a box for.
    SetValue(odd, "ActivityType", "136");
    ASSERT_EQ(1, quellin::CheckQueryInternal(&odd, nullptr, &control));
    EXPECT_EQ(U8("Универсальный магазин при АЗС, Прочее"), U8(Param(odd, "ActivityTypePrint").c_str()));
}

// The form is higher than the dialog around it, so a control may be scrolled out of view when the
// test wants to use it. A control whose parent is not a form view is left where it is. The pump
// lets the scrolling take effect before the next input.
void Reveal(test::Dialog& d, int id) {
    HWND control = d.item(id);
    if (auto* form = dynamic_cast<CFormView*>(CWnd::FromHandle(::GetParent(control))))
        form->ScrollChildIntoView(control, 7);
    d.pump();
}

void Type(test::Dialog& d, int id, const char* text) {
    Reveal(d, id);
    d.type(id, text);
}

// The id must belong to a live grid in the open dialog: the result of the cast is dereferenced
// without a test. The reference is good only while that dialog exists.
CGXGridCore& Grid(test::Dialog& d, int id) {
    return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(id)));
}

// Follows one record through New, Edit and Copy. The dialogs run inside the SendMessage calls, so
// each handler has to be registered before the command that opens its dialog, and the stored
// record is looked at after the command returns.
TEST_F(Quellin, AnApplicationIsTypedStoredFoundOpenedAndCopied) {
    // The bank's setting of the client's current account.
    ASSERT_EQ(1, Exec(std::string("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, "
                                  "AnalyticName) VALUES (0, 810, 2, 1, '") +
                      kAccount + "')"));
    Open(quellin::kQueryType);
    ASSERT_EQ(0u, view()->GetRowCount());
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    // Kept outside the handler, which clears the messages after the expected refusal; the text is
    // examined once the dialog has closed.
    std::vector<std::string> refusals;
    ui.onDialog(130, [&](test::Dialog& d) {
        EXPECT_EQ(U8("Заявление на эквайринг (мобильный POS-терминал) - добавление"), U8(d.caption()));
        EXPECT_EQ(U8("ООО \"Демо\""), U8(d.text(1002)));
        EXPECT_EQ(CString("DEMOBY2X"), d.text(1015));
        EXPECT_FALSE(d.text(1012).IsEmpty());
        EXPECT_FALSE(d.text(1003).IsEmpty());
        Type(d, 1008, "172000002");
        Type(d, 1011, "a@demo.by");
        Type(d, 1031, "b@demo.by");
        Type(d, 1006, "Киоск");
        Type(d, 1009, "172000001");
        Type(d, 1007, "Минск, ул. Центральная, 1");
        Type(d, 1017, "Сидоров С. С.");
        Type(d, 1018, "172000003");
        for (int box : {1103, 1111}) {
            Reveal(d, box);
            d.check(box);
        }
        // The trailing blank is deliberate: the stored value is expected without it.
        Type(d, 1023, "кофе ");
        Reveal(d, 1115);
        // Replaces the amount already shown in the field; it is stored as "1500.00".
        d.retype(1115, "1500");
        CGXGridCore& faces = Grid(d, 1100);
        // The founder's position is grey and never edited.
        gx::input::Click(faces, 1, 1);
        // Return moves to the next cell of the row. After the name it lands on the grey position
        // in column 2, a second Return goes on to column 3 for the passport, and the next one
        // reaches column 4 for the address.
        for (const char* text : {"Иванов И. И.", "MP1234567", "Минск, 2"}) {
            gx::input::Keys(text);
            gx::input::Press(VK_RETURN);
            ROWCOL row = 0, col = 0;
            faces.GetCurrentCell(row, col);
            if (col == 2) gx::input::Press(VK_RETURN); // the grey cell is passed over
        }
        Reveal(d, 1102);
        // Copies the founder's row into the head's row, which is why the head's name, passport and
        // address are never typed in this test.
        d.click(1102);
        EXPECT_EQ(U8("Иванов И. И."), U8(faces.GetValueRowCol(2, 1)));
        // The head's position came over empty: the check asks for it.
        d.click(IDOK);
        // A failed ASSERT leaves this handler alone and not the whole test; the count of refusals
        // is therefore checked again after the command.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        refusals.push_back(U8(ui.messages()[0].text));
        // The refusal has moved the focus to the grid, the control kPersonRules names for the
        // missing position.
        EXPECT_EQ(d.item(1100), ::GetFocus());
        ui.clearMessages();
        gx::input::Click(faces, 2, 2);
        gx::input::Keys("директор");
        gx::input::Press(VK_RETURN);
        gx::input::Click(faces, 3, 1);
        // The name alone is entered for the chief accountant; the row's other cells stay empty and
        // the check still passes.
        gx::input::Keys("Петрова А. А.");
        gx::input::Press(VK_RETURN);
        Reveal(d, 1096);
        // Registered before the click that opens the founders dialog. Its control 1100 is a text
        // field and has nothing to do with the form's grid of the same id, since ids are looked up
        // within one dialog.
        ui.onDialog(132, [](test::Dialog& f) {
            f.type(1100, "ООО Учредитель, 100000001, 50%");
            f.click(IDOK);
        });
        d.click(1096);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    // Shows that the handler ran and got as far as the refusal; if the dialog had never opened,
    // its expectations would have gone unchecked.
    ASSERT_EQ(1u, refusals.size());
    EXPECT_NE(std::string::npos, refusals[0].find("(PostDir)")) << refusals[0];
    EXPECT_TRUE(ui.messages().empty()) << "no appendix warning here: " << Messages();

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(262, stored.type());
    EXPECT_EQ(16, stored.status());
    // Besides typed values this covers derived ones: 65 from boxes 1103 and 1111, the phone with
    // its +375 prefix, and the head's name and address from the copied founder.
    const struct {
        const char* name;
        const char* value;
    } expected[] = {
        {"Version", "2"},
        {"ClientAcc", kAccount},
        {"FirmName", "Киоск"},
        {"ClientPhone", "+375 172000002"},
        {"EmailKelvaro", "b@demo.by"},
        {"Product", "кофе"},
        {"ExpectedValue", "1500.00"},
        {"ActivityType", "65"},
        {"ActivityTypePrint", "Розничная торговля, АЗС"},
        {"FIOOsn", "Иванов И. И."},
        {"PaspOsn", "MP1234567"},
        {"AddrOsn", "Минск, 2"},
        {"FIODir", "Иванов И. И."},
        {"PostDir", "директор"},
        {"AddrDir", "Минск, 2"},
        {"FIOBuh", "Петрова А. А."},
        {"FacesInfoUr", "ООО Учредитель, 100000001, 50%"},
        {"MFO", "DEMOBY2X"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(U8(e.value), U8(stored.param(e.name).c_str())) << e.name;
    // The founder's grey position cell contributes nothing to the stored query.
    EXPECT_EQ("", stored.param("PostOsn"));
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));

    // Opened again: the key persons read back as typed.
    ui.clearMessages();
    ui.onDialog(130, [&](test::Dialog& d) {
        CGXGridCore& faces = Grid(d, 1100);
        // One row per person, with the columns name, position, passport and address. The head
        // differs from the founder only in the position.
        const char* const rows[3][4] = {{"Иванов И. И.", "", "MP1234567", "Минск, 2"},
                                        {"Иванов И. И.", "директор", "MP1234567", "Минск, 2"},
                                        {"Петрова А. А.", "", "", ""}};
        // Grid rows and columns count from 1 here and the array from 0, hence the subtraction in
        // the comparison.
        for (ROWCOL r = 1; r <= 3; ++r)
            for (ROWCOL c = 1; c <= 4; ++c)
                EXPECT_EQ(U8(rows[r - 1][c - 1]), U8(faces.GetValueRowCol(r, c))) << r << c;
        EXPECT_EQ(1, d.checked(1103));
        EXPECT_EQ(1, d.checked(1111));
        EXPECT_EQ(0, d.checked(1104));
        Reveal(d, 1006);
        d.retype(1006, "Киоск 2");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // The edit command works on the current row, so the stored application is selected first.
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    const test::StoredQuery changed = test::lastQuery();
    // The same id shows that editing changed the record in place and did not add another.
    EXPECT_EQ(stored.id(), changed.id());
    EXPECT_EQ(U8("Киоск 2"), U8(changed.param("FirmName").c_str()));

    // Copied: a new application with the source's key persons.
    ui.onDialog(130, [&](test::Dialog& d) {
        EXPECT_EQ(U8("Заявление на эквайринг (мобильный POS-терминал) - копия"), U8(d.caption()));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_COPY, 0);
    WaitLoaded();
    const test::StoredQuery copy = test::lastQuery();
    // Without a new id the comparison below would set the record against itself and prove nothing.
    ASSERT_NE(stored.id(), copy.id());
    EXPECT_EQ(16, copy.status());
    // Compared with the edited record and not with the first one, because the firm's name was
    // changed in between.
    for (const char* name : {"FIOOsn", "PaspOsn", "AddrOsn", "FIODir", "PostDir", "FIOBuh", "FacesInfoUr",
                             "ActivityType", "FirmName", "EmailKelvaro", "ClientAcc"})
        EXPECT_EQ(changed.param(name), copy.param(name)) << name;
}

} // namespace
} // namespace jt
