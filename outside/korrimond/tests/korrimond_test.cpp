// The purpose templates: kept by kind through the procedures, and chosen or
// created in the dialog of the class that the payment forms load by name.
#include <gtest/gtest.h>

#include "classloader.h"
#include "installation.h"
#include "installation_db.h"
#include "outside/korrimond/korrimond.h"
#include "platform/marvosql/marvosql.h"
#include "scripted_ui.h"

namespace {

constexpr int kDialog = 31910;
constexpr int kList = 1001, kName = 1002, kText = 1003, kTextLat = 1004, kGoods = 1005;
constexpr int kNew = 1010, kDelete = 1012;

// Gives each test its own installation and makes that installation's database the MainConnection,
// which the template functions use because the tests pass them no connection. The helpers store,
// list and choose templates, and check the database's result on the way.
class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        sql = &test::database(inst);
        MainConnection = sql;
    }
    // The connection belongs to the installation, which dies with the fixture, so the global
    // pointer is cleared first.
    void TearDown() override { MainConnection = nullptr; }

    sNaznTemplate Stored(long kind, const char* name, const char* text, const char* lat = "",
                         const char* goods = "") {
        sNaznTemplate t;
        t.Kind = kind;
        t.Name = name;
        t.Text = text;
        t.TextLat = lat;
        t.VidTovara = goods;
        EXPECT_EQ(1, StoreNaznTemplate(t));
        return t;
    }
    std::vector<sNaznTemplate> List(long kind) {
        std::vector<sNaznTemplate> list;
        EXPECT_EQ(1, LoadNaznTemplates(kind, list));
        return list;
    }
    // The marker tells a parameter that is absent from one that is present but empty.
    static CString Extra(sFirm& firm, const char* id) {
        sExtParam* p = firm.GetExtParamByID(id);
        return p ? p->Value : CString("<none>");
    }
    // The class as a payment form gets it: by name from the module.
    CIStdFirmFormsEx* Forms() {
        // Loads the class once per test; later calls get the object the loader already holds.
        if (!loader.GetObject()) {
            EXPECT_EQ(1, loader.LoadClass("CTemplNaznFirmFormsEx", "Korrimond.dll")) << loader.GetErrorText().str();
        }
        return loader.Get<CIStdFirmFormsEx>();
    }
    // The choice as the conversion and transfer forms make it.
    long Choose(sFirm& firm, long& out) {
        // Cleared first, so an ID left from an earlier choice can't pass for the new one.
        out = 0;
        return Forms()->SelectFirm(&firm, nullptr, 6, &out, nullptr, nullptr, nullptr);
    }

    // Members are destroyed in reverse order: the loader goes first and the installation last.
    test::Installation inst;
    MarvoSql* sql = nullptr;
    test::ScriptedUi ui;
    CClassLoader loader;
};

TEST_F(Templates, AreKeptByKindChangedAndRemoved) {
    sNaznTemplate a = Stored(6, "Товары", "ОПЛАТА ЗА ТОВАР", "PAYMENT FOR GOODS", "12");
    Stored(6, "Аренда", "АРЕНДА ОФИСА");
    Stored(7, "Другой вид", "ПРОЧЕЕ");
    ASSERT_NE(0, a.ID);

    // Kind 7 has a template as well, so a count of two also shows that the list keeps to its kind.
    auto six = List(6);
    ASSERT_EQ(2u, six.size());
    EXPECT_EQ(CString("Аренда"), six[0].Name); // by name
    EXPECT_EQ(CString("PAYMENT FOR GOODS"), six[1].TextLat);
    EXPECT_EQ(CString("12"), six[1].VidTovara);
    EXPECT_EQ(1u, List(7).size());

    // 7000 characters stay under the 8000 that LoadNaznTemplates binds for a text.
    a.Text = CString(std::string(7000, 'Т').c_str()); // a long purpose comes back whole
    a.VidTovara = "";
    // StoreNaznTemplate overwrites a.ID from the procedure's answer, so the old value is kept
    // aside to show that a change keeps the ID.
    const long id = a.ID;
    ASSERT_EQ(1, StoreNaznTemplate(a));
    EXPECT_EQ(id, a.ID);
    six = List(6);
    EXPECT_EQ(a.Text, six[1].Text);
    EXPECT_EQ(CString(""), six[1].VidTovara);

    // The first two rows are new templates refused for their values: a name of spaces only, then a
    // goods code with a letter. The third has acceptable values but an ID that no template has.
    struct Bad {
        long id;
        const char* name;
        const char* goods;
        long rc;
    } bad[] = {{0, "  ", "", -206}, {0, "Имя", "1A", -206}, {99999, "Имя", "", -204}};
    for (const Bad& b : bad) {
        sNaznTemplate t;
        t.ID = b.id;
        t.Kind = 6;
        t.Name = b.name;
        t.VidTovara = b.goods;
        EXPECT_EQ(b.rc, StoreNaznTemplate(t)) << b.name << b.goods;
    }
    // Still two: none of the refused templates was stored.
    EXPECT_EQ(2u, List(6).size());

    ASSERT_EQ(1, DeleteNaznTemplate(id));
    // The second delete finds nothing and gets the same code as the change of an unknown ID above.
    EXPECT_EQ(-204, DeleteNaznTemplate(id));
    EXPECT_EQ(1u, List(6).size());
}

TEST_F(Templates, ANewTemplateIsTypedStoredAndChosen) {
    ui.onDialog(kDialog, [](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(kDelete)); // an empty directory opens on a new template
        d.click(IDOK);                      // nothing typed: nothing to choose
        d.type(kName, "Товары");
        d.click(IDOK); // without a purpose
        EXPECT_EQ(kText, d.focusId());
        d.type(kText, "ОПЛАТА ЗА ТОВАР");
        d.type(kTextLat, "PAYMENT FOR GOODS");
        d.type(kGoods, "1x5");
        EXPECT_EQ(CString("15"), d.text(kGoods)); // digits only
        d.click(IDOK);
    });
    // One answer for each message box, in order: the click with nothing typed, then the one
    // without a purpose. The last click on OK asks nothing.
    ui.answer(IDOK);
    ui.answer(IDOK);
    sFirm firm;
    long out = 0;
    ASSERT_EQ(1, Choose(firm, out));
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Выберите шаблон или создайте новый."), ui.messages()[0].text);
    EXPECT_EQ(CString("Не задан текст назначения платежа."), ui.messages()[1].text);

    EXPECT_EQ(CString("ОПЛАТА ЗА ТОВАР"), Extra(firm, "Text"));
    EXPECT_EQ(CString("PAYMENT FOR GOODS"), Extra(firm, "TextLat"));
    EXPECT_EQ(CString("15"), Extra(firm, "Vid_tovara"));
    auto six = List(6);
    ASSERT_EQ(1u, six.size());
    // The ID handed to the caller is that of the row stored while the dialog was closing.
    EXPECT_EQ(six[0].ID, out);
    EXPECT_EQ(CString("Товары"), six[0].Name);
}

TEST_F(Templates, AChoiceTakesTheTemplatePickedInTheListAndNoChangeIsLostUnasked) {
    Stored(6, "Аренда", "АРЕНДА ОФИСА");
    const sNaznTemplate goods = Stored(6, "Товары", "ОПЛАТА ЗА ТОВАР", "PAYMENT FOR GOODS", "3");
    Stored(7, "Другой вид", "ПРОЧЕЕ");

    ui.onDialog(kDialog, [](test::Dialog& d) {
        // The dialog opens on the first template by name, as the firm record passed in has no ID.
        EXPECT_EQ(CString("Аренда"), d.text(kName));
        d.retype(kText, "АРЕНДА СКЛАДА");
        d.choose(kList, "Товары"); // asked; Cancel stays on the changed template
        EXPECT_EQ(CString("АРЕНДА СКЛАДА"), d.text(kText));
        d.choose(kList, "Товары"); // No drops the change
        EXPECT_EQ(CString("ОПЛАТА ЗА ТОВАР"), d.text(kText));
        EXPECT_EQ(CString("3"), d.text(kGoods));
        d.click(IDOK);
    });
    // Cancel answers the first attempt to leave the changed template and No the second, which is
    // why the same list choice is made twice.
    ui.answer(IDCANCEL);
    ui.answer(IDNO);
    sFirm firm;
    long out = 0;
    ASSERT_EQ(1, Choose(firm, out));
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Шаблон изменен. Сохранить изменения?"), ui.messages()[0].text);
    EXPECT_EQ(goods.ID, out);
    EXPECT_EQ(CString("PAYMENT FOR GOODS"), Extra(firm, "TextLat"));
    EXPECT_EQ(CString("АРЕНДА ОФИСА"), List(6)[0].Text); // the dropped change was never stored

    // A change saved with Yes; a template deleted; Cancel chooses nothing.
    ui.clearMessages();
    ui.onDialog(kDialog, [](test::Dialog& d) {
        d.retype(kText, "АРЕНДА СКЛАДА");
        d.click(kNew); // Yes stores it first
        d.choose(kList, "Товары");
        d.click(kDelete);
        EXPECT_EQ(CString("Аренда"), d.text(kName));
        d.click(IDCANCEL);
    });
    // The first Yes stores the change when a new template is begun, the second confirms the
    // delete.
    ui.answer(IDYES);
    ui.answer(IDYES);
    sFirm none;
    EXPECT_EQ(2, Choose(none, out));
    // A cancelled dialog leaves the record unfilled, though the store and the delete made in it
    // remain, as the list below shows.
    EXPECT_TRUE(none.ExtParams.empty());
    auto six = List(6);
    ASSERT_EQ(1u, six.size());
    EXPECT_EQ(CString("АРЕНДА СКЛАДА"), six[0].Text);
    EXPECT_EQ(1u, List(7).size());
}

} // namespace
