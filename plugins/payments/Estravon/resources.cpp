// The module's own resources: its string table, the editor frame and the
// request form.
#include "check.h"
#include "form_ids.h"
#include "memodlg.h"
#include "platform/win/resources/resources.h"
#include "plugins/payments/common/requesttemplates.h"
#include "pluginlib/moduleresources.h"

namespace estravon {

namespace {

using namespace payments::reqtpl;

// Builds the request form's template. Several items share one place: the list IDC_PAYEE_BANK (x
// 85, width 335) covers the edits IDC_PAYEE_BANK_TEXT and IDC_PAYEE_BANK_NAME, IDC_NON_MEMBER lies
// on the correspondent labels, and IDC_THIRD_UNN on IDC_EXTRA_CODE with its button. When one of
// such a group is moved, the others have to move with it.
DialogTemplate FormTemplate() {
    // WS_CHILD without a caption: the form needs a parent window to be created in. Positions and
    // sizes are dialog units, which scale with the font named here, so another font changes every
    // pixel size.
    DialogTemplate t{IDD_FORM, "", DS_CONTROL | WS_CHILD, "MS Sans Serif", 8, 0, 0, 430, 355};
    // The order of the items is also the order in which Tab walks the fields, so a new field
    // belongs next to its neighbours on the form.
    t.items = {
        Label("№ пл. требования:", 5, 7, 70),
        Edit(IDC_NUMBER, 80, 5, 60),
        Label("Дата пл. требования:", 150, 7, 78),
        Edit(IDC_DATE, 230, 5, 60),
        Label("Форма расчетов:", 5, 23, 70),
        Combo(IDC_FORM_KIND, 80, 21, 210),
        {kNoId, "Button", "Плательщик", BS_GROUPBOX, 5, 36, 420, 62},
        // The payer's UNP as wide as the payee's: its nine digits whole.
        Edit(IDC_PAYER_NAME, 10, 47, 250),
        Push(IDC_CHOOSE_PAYER, "...", 265, 47, 16),
        Push(IDC_SAVE_PAYER, "+", 285, 47, 16),
        Label("УНП плат.:", 305, 49, 50),
        Edit(IDC_PAYER_UNN, 360, 47, 60),
        Label("Банк плательщика:", 10, 65, 70),
        Combo(IDC_PAYER_BANK, 85, 63, 335),
        Label("Дебет:", 10, 81, 70),
        Edit(IDC_DEBIT, 85, 79, 200),
        Label("СУММА", 290, 81, 30),
        Edit(IDC_AMOUNT, 325, 79, 95),
        Label("Сумма оплаты прописью:", 5, 103, 90),
        {IDC_AMOUNT_WORDS, "Edit", "", WS_BORDER | ES_MULTILINE | ES_READONLY, 100, 101, 325, 20},
        {kNoId, "Button", "Получатель", BS_GROUPBOX, 5, 124, 420, 78},
        Edit(IDC_PAYEE_NAME, 10, 135, 300, ES_READONLY),
        Label("УНП получ.:", 315, 137, 44),
        Edit(IDC_PAYEE_UNN, 360, 135, 60, WS_DISABLED),
        LabelId(IDC_PAYEE_BANK_LABEL, "Банк получателя", 10, 153, 70),
        {IDC_PAYEE_BANK, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED, 85, 151, 335, 100},
        Edit(IDC_PAYEE_BANK_TEXT, 85, 151, 80, ES_UPPERCASE, true),
        Edit(IDC_PAYEE_BANK_NAME, 170, 151, 250, ES_UPPERCASE, true),
        Label("Кредит:", 10, 169, 70),
        Edit(IDC_CREDIT, 85, 167, 200, WS_DISABLED),
        {IDC_NON_MEMBER, "Button", "Банк получателя не является участником АС МБР", WS_TABSTOP | BS_AUTOCHECKBOX,
         10, 185, 200, 10, 0, true},
        LabelId(IDC_CORR_ACC_LABEL, "Номер счета банка-получателя в банке-корреспонденте:", 10, 185, 190, true),
        Edit(IDC_CORR_ACC, 205, 183, 120, WS_DISABLED, true),
        LabelId(IDC_CORR_BANK_LABEL, "Банк-корреспондент банка-получателя:", 10, 185, 150, true),
        {IDC_CORR_BANK, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED, 330, 183, 90, 100,
         0, true},
        Label("Очередность платежа:", 5, 208, 84),
        Edit(IDC_PRIORITY, 90, 206, 25, ES_NUMBER),
        Push(IDC_CHOOSE_PRIORITY, "...", 118, 206, 16),
        LabelId(IDC_BUDGET_LABEL, "Код платежа:", 140, 208, 50),
        Edit(IDC_PAY_CODE, 195, 206, 45, ES_NUMBER),
        Push(IDC_CHOOSE_PAY_CODE, "...", 243, 206, 16),
        LabelId(IDC_THIRD_UNN_LABEL, "УНП третьего лица:", 265, 208, 70),
        Edit(IDC_THIRD_UNN, 340, 206, 80),
        Edit(IDC_EXTRA_CODE, 340, 206, 40, ES_NUMBER | WS_DISABLED, true),
        Push(IDC_CHOOSE_EXTRA_CODE, "...", 383, 206, 16, true),
        Label("Назначение платежа:", 5, 224, 90),
        Multi(IDC_PURPOSE, 5, 234, 420, 36, ES_UPPERCASE),
        Label("Доп. информация для получателя:", 5, 274, 130),
        Multi(IDC_EXTRA_INFO, 140, 272, 285, 20, ES_UPPERCASE),
        // The document's number as wide as its twenty characters.
        Label("№ документа:", 5, 298, 50),
        Edit(IDC_DOC_NUMBER, 60, 296, 92),
        Label("Дата документа:", 158, 298, 60),
        Edit(IDC_DOC_DATE, 222, 296, 60),
        Push(IDC_MEMO, "Дополнительно", 330, 296, 95),
        LabelId(IDC_REESTR_LABEL1, "Реестр платежных требований (ID):", 5, 316, 127),
        Edit(IDC_REESTR_ID, 134, 314, 48, ES_READONLY),
        Push(IDC_CHOOSE_REESTR, "Выбрать...", 185, 314, 50),
        LabelId(IDC_REESTR_LABEL2, "№ реестра:", 240, 316, 40),
        Edit(IDC_REESTR_NUMBER, 280, 314, 45, ES_READONLY),
        LabelId(IDC_REESTR_LABEL3, "дата:", 330, 316, 20),
        Edit(IDC_REESTR_DATE, 355, 314, 70, ES_READONLY),
    };
    return t;
}

// The lambda runs once while the module's statics are initialised, and the table is constant from
// then on. Its definition stands above the macro that names it.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {FrameTemplate(IDD_FRAME, 440, 380, 320, 362), FormTemplate(),
                 AccompDocTemplate(estravon::IDD_ACCOMP_DOC, estravon::IDC_ACCOMP_TEXT)};
    // This assignment replaces the whole string table, so it has to come before the numbered
    // entries; placed after them it would drop them.
    t.strings = payments::reqtpl::RequestStrings();
    // Ends in a question and is shown with Yes and No; the flow test answers Yes to let a changed
    // amount through to the register.
    t.strings[9] =
        "В платежном требовании были изменены параметры \"Дата пл. требований\" либо \"№ пл. требования\" "
        "либо \"Сумма\", включаемые в реестр платежных требований.\r\nПри сохранении требования, необходимо "
        "обновить параметры реестра, в который помещено данное требование.\r\nПродолжить?";
    // Takes one %s, the document's date. The 10 days are plain text here, so a change of that
    // limit in the code needs a change of this string too.
    t.strings[19] =
        "Платежное требование не может быть отправлено в банк, т.к. дата документа '%s' превышает срок "
        "отправки более чем на 10 дней.";
    // The arguments must come in this order and type: two strings, a character, an int, a string.
    // The refusal of N_plt "12.5" in check_test.cpp has the same wording, with '.' and 3:
    // positions count from one.
    t.strings[20] =
        "Параметр \"%s\" (%s) содержит недопустимый символ '%c' (позиция %d) .\r\nНомер документа N %s.";
    return t;
}();

// Found only while this module is the current resource module: its small
// string and dialog numbers stay out of other modules' way.
} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, Instance)

CString LoadString(unsigned id) {
    // Looks in this module's own table by its instance, whichever module is current. An unknown
    // number gives an empty string, which a caller can't tell from an empty entry.
    const char* text = orn::res::FindStringIn(Instance(), id);
    return text ? CString(text) : CString();
}

} // namespace estravon
