/*
 * Keeps the module's message texts in one static table, hands that table to the resource layer
 * while the module's statics are being initialised, and answers look-ups by ID. The table's
 * address also identifies the module, so the handle and the texts found through it come from the
 * same object.
 */
#include "resources.h"

#include "platform/win/resources/resources.h"

namespace abernyx {

namespace {

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.strings = {
        {IDS_DELETE_LIST_SENT, "Удаление данного документа не возможно, т.к. список на зачисления, "
                               "ссылающийся на данный платеж, уже "
                               "подготовлен к отправке либо отправлен.\r\n\r\nПереведите список в состояние "
                               "\"Подготовлен\" и повторите "
                               "попытку."},
        {IDS_STATE_LIST_PREPARED, "Документ не может быть переведен в статус \"Подготовлен\",\r\n т.к. "
                                  "прикрепленный список зачисления должен быть в статусе \"Подготовлен\"."},
        {IDS_ATTACHED_TO_LIST,
         "Внимание! Изменение некоторых параметров платежа будет не доступно, т.к. платеж "
         "прикреплен к списку зачисления.\r\n\r\nДля изменения платежей - удалите ранее "
         "созданные и создайте новые из диалога редактирования списка зачисления."},
    };
    return t;
}();

// Must stay below g_resources: statics of one source file are initialised in the order they are
// written, so the registrar receives a filled table.
const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE Instance() {
    return orn::res::ModuleOfTable(&g_resources);
}

// An ID without a text gives an empty string, never a null pointer.
CString LoadModuleString(UINT id) {
    const char* text = orn::res::FindStringIn(Instance(), id);
    return text ? CString(text) : CString();
}

} // namespace abernyx
