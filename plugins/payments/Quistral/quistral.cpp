// Quistral: the recall of a standing rouble payment order (query type 132
// naming a query of type 130). The journal calls AddEditQuery for the form
// and CheckQuery for a stored recall; the module offers nothing else.
#include "entrypoints.h"
#include "plugins/payments/common/recallform.h"
#include "plugins/payments/common/recallresources.h"

namespace {

// Declared ahead because kQuistral stores its address, while its body needs g_resources, which is
// itself built from kQuistral.
HINSTANCE Resources();

// Filled by position, so the order of the values matters. The texts are format strings whose
// placeholders must keep their number, order and type: the mismatch question takes eight strings,
// the ID, eight strings of the document and the ID again.
const recall::sRecallKind kQuistral{
    "Quistral",
    "Quistral",
    132,
    recall::Form::Standing,
    "CQuistralDlg",
    {130},
    "Выберите постоянно действующее платежное поручение",
    "Список постоянно действующих платежных поручений "
    "(рубли)",
    "Параметр \"%s\" (%s) содержит неверный идентификатор "
    "постоянно действующего платежного поручения (тип "
    "130).\r\nУкажите верное значение ID документа либо "
    "воспользуйтесь кнопкой выбора.",
    "Переданные реквизиты счета, номера, даты, суммы, "
    "наименования бенефициара, счета бенефициара, код "
    "банка-получателя или наименования банка-получателя "
    "постоянно действующего платежного "
    "поручения\r\n(параметры Acc=%s, N_plt=%s, DatePlt=%s, 004=%s, KorName=%s, KorAcc=%s, "
    "MFO2=%s, Bank2=%s)\r\nне совпадают c реквизитами документа, на "
    "который указывает идентификатор PP_ID=%d\r\n(параметры "
    "счет=%s, номер=%s, дата=%s, сумма=%s, наименование "
    "бенефициара=%s, номер счет бенефициара=%s, "
    "банк-получателя=%s, наименование банка-получателя=%s). "
    "\r\n\r\nИспользовать реквизиты ПДПП из документа с ID=%d?",
    "Ошибка загрузки списка счетов для проверки входных "
    "параметров клиента.\r\nПопробуйте перезапустить "
    "программу заново и попробовать ещё раз.",
    "Несоответствие значения параметра \"%s\" (%s) %s: у клиента "
    "не заведен данный счет либо неверный признак  "
    "рубли/валюта.",
    "Параметр \"%s\" (%s) не задан либо выбрано некорректное "
    "значение.\n",
    Resources,
};

// Must stay below kQuistral and above the registrar: objects of one source file that need run-time
// initialisation are set up in the order of their definitions.
const orn::res::Table g_resources = recall::RecallResources(kQuistral);
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

// Finds the module by the address of the table, so it has to be given g_resources itself and not a
// copy.
HINSTANCE Resources() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace

// Hands the form's result back unchanged. The account argument belongs to the entry point's
// signature and is not passed on.
ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return recall::RunRecallForm(kQuistral, mode, params, id, status, parent);
}

// Returns 1 for an accepted recall and -11 for a refused one, and may rewrite parameters of the
// query on the way.
ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    return recall::CheckRecallQuery(kQuistral, query, parent);
}
