// The parameter dialog in its three modes, as the set-up window and the
// parameter grid open it: a definition created and changed, a value entered.
#include <functional>
#include <string>
#include <vector>

#include "classloader.h"
#include "core/tevrand/extparam.h"
#include "dicttest.h"
#include "extparamform.h"
#include "scripted_ui.h"

namespace {

class ParamDialog : public dicttest::Db {
protected:
    void SetUp() override {
        dicttest::Db::SetUp();
        ASSERT_EQ(1, loader.LoadClass("CExtParamForm", "Wolvane.dll")) << loader.GetErrorText().str();
        form = loader.Get<CIStdExtParamForm>();
        ASSERT_NE(nullptr, form);
        // Refusals are acknowledged; questions are answered by each test.
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    // Presses OK and answers the refusal; the text of the refusal, or "" when the dialog ended.
    std::string Ok(test::Dialog& d) {
        const size_t before = ui.messages().size();
        d.click(IDOK);
        return ui.messages().size() == before ? "" : ui.messages().back().text.str();
    }
    CClassLoader loader;
    CIStdExtParamForm* form = nullptr;
    test::ScriptedUi ui;
};

TEST_F(ParamDialog, ANewDefinitionIsRefusedUntilItsTypeIdentifierAndSizeAreGiven) {
    std::vector<std::string> refusals;
    CString sizeLabel;
    ui.onDialog(30202, [&](test::Dialog& d) {
        EXPECT_STREQ("Создание параметра", d.caption());
        refusals.push_back(Ok(d));
        d.choose(1000, "(4) Банки");
        refusals.push_back(Ok(d));
        d.type(30245, "Swift2");
        d.type(30246, "Второй SWIFT");
        d.choose(30247, "Строка");
        refusals.push_back(Ok(d));
        d.choose(30247, "Аналитика");
        sizeLabel = d.text(1002);
        refusals.push_back(Ok(d));
        d.retype(30248, "4");
        refusals.push_back(Ok(d));
    });
    sExtParam record;
    EXPECT_EQ(IDOK, form->NewParamSetup(&record, nullptr));
    ASSERT_EQ(5u, refusals.size());
    EXPECT_EQ("Не выбран тип объектов.", refusals[0]);
    EXPECT_EQ("Не заполнен идентификатор параметра.", refusals[1]);
    EXPECT_EQ(0u, refusals[2].find("Не заполнено поле \"Размер данных\"."));
    EXPECT_EQ(0u, refusals[3].find("Не заполнено поле \"Тип аналитики\"."));
    EXPECT_EQ("", refusals[4]);
    EXPECT_STREQ("Номер аналитики:", sizeLabel);
    EXPECT_STREQ("Сохранение параметра", ui.messages()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), ui.messages()[0].icon());
    EXPECT_EQ(4, record.TypeObject);
    EXPECT_STREQ("Swift2", record.ParamID);
    EXPECT_EQ(6, record.ParamType);
    EXPECT_EQ(4, record.ParamTypeExt);
}

TEST_F(ParamDialog, AChangedKindIsConfirmedAndAnUnchangedOneIsNot) {
    sExtParam record;
    record.TypeObject = 4;
    record.ParamID = "Note";
    record.ParamName = "Заметка";
    record.ParamType = 1;
    record.ParamTypeExt = 20;
    // Unchanged kind: no question.
    ui.onDialog(30202, [&](test::Dialog& d) {
        EXPECT_STREQ("Редактирование параметра", d.caption());
        EXPECT_FALSE(d.isEnabled(1000)) << "the object type stays";
        d.retype(30246, "Примечание");
        d.click(IDOK);
    });
    EXPECT_EQ(IDOK, form->EditParamSetup(&record, nullptr));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_STREQ("Примечание", record.ParamName);

    // Another kind: asked; No keeps the dialog open, Yes closes it.
    bool stayed = false;
    ui.onDialog(30202, [&](test::Dialog& d) {
        d.choose(30247, "Целое число");
        ui.answer(IDNO);
        d.click(IDOK);
        stayed = !d.ended();
        ui.answer(IDYES);
        d.click(IDOK);
    });
    EXPECT_EQ(IDOK, form->EditParamSetup(&record, nullptr));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Вы изменили тип параметра."));
    EXPECT_EQ(2, record.ParamType);
}

TEST_F(ParamDialog, ValuesAreEnteredInTheControlOfTheirKind) {
    struct Case {
        long kind, ext;
        const char* stored; // the value before
        std::function<void(test::Dialog&)> enter;
        const char* expected;
        const char* refusal; // the first OK's refusal, or null
    } cases[] = {
        {7, 0, "", [](test::Dialog& d) { d.choose(30252, "нет"); }, "0", "Не выбрано логическое значение."},
        {7, 0, "1", [](test::Dialog& d) {}, "1", nullptr},
        {3, 0, "01022024", [](test::Dialog& d) {}, "01.02.2024", nullptr},
        {1, 5, "", [](test::Dialog& d) { d.type(30250, "abcdefgh"); }, "abcde", nullptr},
    };
    for (const auto& c : cases) {
        ui.clearMessages();
        sExtParam record;
        record.TypeObject = 4;
        record.ParamID = "P";
        record.ParamName = "Параметр";
        record.ParamType = c.kind;
        record.ParamTypeExt = c.ext;
        record.Value = c.stored;
        ui.onDialog(30202, [&](test::Dialog& d) {
            EXPECT_FALSE(d.isEnabled(30247)) << "the kind stays";
            if (c.refusal) {
                EXPECT_EQ(c.refusal, Ok(d));
            }
            c.enter(d);
            d.click(IDOK);
        });
        EXPECT_EQ(IDOK, form->EditParamValue(&record, nullptr)) << c.kind;
        EXPECT_STREQ(c.expected, record.Value) << c.kind;
    }
}

} // namespace
