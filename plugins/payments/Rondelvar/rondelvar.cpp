// Rondelvar: the recall of a currency payment order (query type 135 naming a
// query of type 18, 48 or 49). The journal calls AddEditQuery for the form
// and CheckQuery for a stored recall; the module offers nothing else.
#include "plugins/payments/common/recallmodule.h"

PAYMENTS_RECALL_MODULE("Rondelvar", "Quistral", 135, recall::Form::CurrencyOrder, "CRondelvarDlg",
                       {18, 48, 49}, "Выберите платежное поручение",
                       "Список постоянно действующих платежных поручений "
                       "(валюта)",
                       "Параметр \"%s\" (%s) содержит неверный идентификатор "
                       "платежного поручения в валюте (тип 18,48,49).\r\nУкажите "
                       "верное значение ID документа либо воспользуйтесь "
                       "кнопкой выбора.",
                       "Переданные реквизиты счет, валюта, сумма, номер или дата "
                       "платежного поручения\r\n(параметры: Acc=%s, 026=%d, M05=%s, N_plt=%s, "
                       "DatePlt=%s)\r\nне совпадают с реквизитами документа, на "
                       "который указывает идентификатор PP_ID=%d\r\n(параметры: "
                       "счет=%s, валюта=%d, сумма=%s номер=%s, дата=%s). "
                       "\r\n\r\nИспользовать реквизиты ПП из документа с ID=%d?",
                       recall::kAccountsNotRead,
                       "Несоответствие значения параметра \"%s\" (%s) %s: у клиента "
                       "не заведен данный счет либо неверный признак "
                       "рубли/валюта.",
                       "Несоответствие значения параметра \"%s\" (%s) %s: у клиента "
                       "не заведен данный счет в указанной валюте либо неверный "
                       "признак рубли/валюта.")
