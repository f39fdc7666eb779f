// The module's own resources: its string table, the editor frame and its
// icon, the request form and the accompanying document's dialog.
#include "check.h"
#include "form_ids.h"
#include "platform/win/resources/resources.h"
#include "plugins/payments/Estravon/memodlg.h"
#include "plugins/payments/common/requesttemplates.h"
#include "pluginlib/moduleresources.h"

namespace fenwarrow {

namespace {

using namespace payments::reqtpl;

// Builds the form's layout as data. The codes given here are the ones the form's code uses to
// reach its controls, so an identifier changed here must change there too. Entries with kNoId are
// captions and group boxes that no code can look up by identifier.
DialogTemplate FormTemplate() {
    // DS_CONTROL with WS_CHILD makes the form a child that sits inside the frame window and lets
    // Tab move through its controls. Positions and sizes are dialog units, which scale with the
    // font named here, so another font or size rescales the whole form.
    DialogTemplate t{IDD_FORM, "", DS_CONTROL | WS_CHILD, "MS Sans Serif", 8, 0, 0, 495, 393};
    // The order of entries is also the Tab order, so a new control belongs beside its neighbours
    // on screen. Some controls share one place: the payee's bank combo spans 85 to 485 at height
    // 201, and the bank text (85 to 165), its caption and the name (225 to 485) cover the same
    // strip. They are alternatives, and shown together they would overlap.
    t.items = {
        Label("№ пл. требования:", 5, 7, 70),
        Edit(IDC_NUMBER, 80, 5, 60),
        Label("Дата пл. требования:", 150, 7, 75),
        Edit(IDC_DATE, 230, 5, 60),
        Label("Форма расчетов:", 5, 23, 70),
        Combo(IDC_FORM_KIND, 80, 21, 210),
        {kNoId, "Button", "Плательщик", BS_GROUPBOX, 5, 36, 485, 62},
        Edit(IDC_PAYER_NAME, 10, 47, 340),
        Push(IDC_CHOOSE_PAYER, "...", 355, 47, 16),
        Push(IDC_SAVE_PAYER, "+", 375, 47, 16),
        Label("УНП плат.:", 395, 49, 35),
        Edit(IDC_PAYER_UNN, 435, 47, 50),
        Label("Банк плательщика:", 10, 65, 70),
        Combo(IDC_PAYER_BANK, 85, 63, 400),
        Label("Дебет:", 10, 81, 70),
        Edit(IDC_DEBIT, 85, 79, 200),
        {kNoId, "Button", "Сумма и валюта", BS_GROUPBOX, 5, 100, 485, 48},
        Label("Сумма", 10, 113, 25),
        Edit(IDC_AMOUNT, 40, 111, 90),
        Combo(IDC_CURRENCY, 135, 111, 70),
        CheckBox(IDC_CONVERSION, "с конверсией", 215, 112, 60),
        CheckBox(IDC_PURCHASE, "с покупкой", 280, 112, 55),
        CheckBox(IDC_SALE, "продажей", 340, 112, 50, true),
        Label("С конверсией в", 10, 131, 60),
        Edit(IDC_CONVERTED, 75, 129, 90),
        Combo(IDC_CONV_CURRENCY, 170, 129, 70),
        {kNoId, "Static", "по курсу", 0, 250, 131, 35, 8, 0, true},
        Edit(IDC_RATE, 290, 129, 60, 0, true),
        Label("Сумма оплаты прописью:", 5, 153, 90),
        {IDC_AMOUNT_WORDS, "Edit", "", WS_BORDER | ES_MULTILINE | ES_READONLY, 100, 151, 390, 20},
        {kNoId, "Button", "Получатель", BS_GROUPBOX, 5, 174, 485, 78},
        Edit(IDC_PAYEE_NAME, 10, 185, 340, ES_READONLY),
        Label("УНП получ.:", 355, 187, 40),
        Edit(IDC_PAYEE_UNN, 400, 185, 85, WS_DISABLED),
        LabelId(IDC_PAYEE_BANK_LABEL, "Банк получателя", 10, 203, 70),
        Combo(IDC_PAYEE_BANK, 85, 201, 400, WS_DISABLED),
        Edit(IDC_PAYEE_BANK_TEXT, 85, 201, 80, ES_UPPERCASE, true),
        LabelId(IDC_PAYEE_BANK_NAME_LABEL, "Наименование", 170, 203, 50, true),
        Edit(IDC_PAYEE_BANK_NAME, 225, 201, 260, ES_UPPERCASE, true),
        Label("Кредит:", 10, 219, 70),
        Edit(IDC_CREDIT, 85, 217, 200, WS_DISABLED),
        LabelId(IDC_CORR_ACC_LABEL, "Номер счета банка-получателя в банке-корреспонденте:", 10, 235, 190, true),
        Edit(IDC_CORR_ACC, 205, 233, 120, WS_DISABLED, true),
        LabelId(IDC_CORR_BANK_LABEL, "Банк-корреспондент банка-получателя:", 330, 225, 150, true),
        Combo(IDC_CORR_BANK, 330, 233, 155, WS_DISABLED, true),
        Label("Очередность платежа:", 5, 258, 80),
        Edit(IDC_PRIORITY, 90, 256, 25, ES_NUMBER),
        Push(IDC_CHOOSE_PRIORITY, "...", 118, 256, 16),
        LabelId(IDC_BUDGET_LABEL, "Код платежа:", 140, 258, 50),
        Edit(IDC_PAY_CODE, 195, 256, 45, ES_NUMBER),
        Push(IDC_CHOOSE_PAY_CODE, "...", 243, 256, 16),
        LabelId(IDC_THIRD_UNN_LABEL, "УНП третьего лица:", 265, 258, 70),
        Edit(IDC_THIRD_UNN, 340, 256, 80),
        Label("Назначение платежа:", 5, 274, 90),
        Multi(IDC_PURPOSE, 5, 284, 485, 36, ES_UPPERCASE),
        Label("Доп. информация для получателя:", 5, 324, 130),
        Multi(IDC_EXTRA_INFO, 140, 322, 350, 20, ES_UPPERCASE),
        Label("№ документа:", 5, 348, 50),
        Edit(IDC_DOC_NUMBER, 60, 346, 80),
        Label("Дата документа:", 150, 348, 60),
        Edit(IDC_DOC_DATE, 215, 346, 60),
        Push(IDC_MEMO, "Дополнительно", 395, 346, 95),
        Label("Реестр платежных требований (ID):", 5, 366, 125),
        Edit(IDC_REESTR_ID, 130, 364, 50, ES_READONLY),
        Push(IDC_CHOOSE_REESTR, "Выбрать...", 185, 364, 50),
        Label("№ реестра:", 240, 366, 40),
        Edit(IDC_REESTR_NUMBER, 280, 364, 45, ES_READONLY),
        Label("дата:", 330, 366, 20),
        Edit(IDC_REESTR_DATE, 355, 364, 70, ES_READONLY),
    };
    return t;
}

// Filled by a lambda called on the spot while static objects are initialised, so the table can be
// built in steps and still be const.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    // The accompanying document's dialog keeps the identifiers from memodlg.h, while the frame and
    // the form use this module's own.
    t.dialogs = {FrameTemplate(IDD_FRAME, 505, 330, 190, 312), FormTemplate(),
                 AccompDocTemplate(estravon::IDD_ACCOMP_DOC, estravon::IDC_ACCOMP_TEXT)};
    t.icons = {{IDI_REQUEST, 32, 32, {}}};
    // This assignment replaces the whole string table, so it must come before entry 9 is set. The
    // guards' messages 2, 6, 7 and 8 have to come from here, and number 2 is used as a format
    // string that takes one int.
    t.strings = payments::reqtpl::RequestStrings();
    // The four values named in this question are the ones sListed holds: date, number, amount and
    // currency. If that set changes, the wording has to follow.
    t.strings[9] =
        "В платежном требовании были изменены параметры \"Дата пл. требований\", либо \"№ пл. требования\", "
        "либо \"Сумма\", либо \"Валюта\" включаемые в реестр платежных требований. При сохранении "
        "требования, "
        "необходимо обновить параметры реестра, в который помещено данное требование.\r\nПродолжить?";
    return t;
}();

// Found only while this module is the current resource module.
} // namespace

// Has to stay in this file, because g_resources is in the unnamed namespace and cannot be seen
// from elsewhere.
ORN_MODULE_RESOURCES_AS(g_resources, Instance)

CString LoadString(unsigned id) {
    const char* text = orn::res::FindStringIn(Instance(), id);
    // An identifier that is not found gives an empty string, not an error. A guard would then
    // still refuse by returning 0, but with no reason in ErrorText.
    return text ? CString(text) : CString();
}

} // namespace fenwarrow
