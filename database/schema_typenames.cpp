// The names the payment families' query types show in the journal's lists and
// captions, for databases made before the families had them.
#include "database.h"
#include "schema.h"

#include <string>

namespace orn::db {

void NamePaymentQueryTypes(Database& db) {
    struct Name {
        int64_t type;
        const char* before;
        const char* now;
    };
    static const Name kNames[] = {
        {62, "Уведомление об изменении целевого использования приобретенной иностранной валюты",
         "Платежное поручение с конверсией"},
        {130, "постоянно действующее платежное поручение", "Постоянно действующее платежное поручение"},
        {132, "Запрос типа 132", "Отзыв постоянно действующего платежного поручения"},
        {133, "Запрос типа 133", "Отзыв постоянно действующего платежного поручения в валюте"},
        {135, "Запрос типа 135", "Отзыв платежного поручения в валюте"},
    };
    // Only a name nobody has changed since the seed is renamed.
    Statement st(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = ? AND Name = ?");
    for (const Name& n : kNames) {
        st.Reset();
        st.Bind(1, n.now).Bind(2, n.type).Bind(3, n.before);
        st.Step();
    }
}

void NameCardIndexQueryTypes(Database& db) {
    struct Name {
        int64_t type;
        const char* before;
        const char* now;
    };
    static const Name kNames[] = {
        {91, "Запрос типа 91",
         "Заявление взыскателя на изменение номера счета взыскателя, реквизитов банка-получателя в платежных "
         "требованиях, находящихся в картотеке к внебалансовому счету \"Расчетные документы, не оплаченные в "
         "срок\" "
         "в банке-отправителе"},
        {110, "Запрос типа 110", "Реестр требований для факторинга"},
        {142, "Запрос типа 142", "Заявление на предакцепт в валюте"},
        {900, "Запрос типа 900", "Запрос состояния картотеки"},
    };
    Statement name(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = ? AND Name = ?");
    for (const Name& n : kNames) {
        name.Reset();
        name.Bind(1, n.now).Bind(2, n.type).Bind(3, n.before);
        name.Step();
    }
}

void NameTransferAndCurrencyQueryTypes(Database& db) {
    static const struct {
        int64_t type;
        const char* now;
    } kNames[] = {
        {56, "Информация о платеже в иностранной валюте по внешнеторговому договору с резидентом"},
        {63, "Платежное поручение с покупкой"},
        {148, "Клиентский перевод Cindravel в валюте счета"},
        {149, "Клиентский перевод Cindravel в российских рублях"},
        {155, "Информация о поступлении денежных средств по внешнеторговому договору"},
        {360, "Отзыв заявки на покупку или продажу валюты"},
        {508, "Заявка на овердрафт"},
    };
    // Only the seeded "Запрос типа N" is renamed: a name given since stays.
    Statement name(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = ? AND Name = ?");
    for (const auto& n : kNames) {
        const std::string before = "Запрос типа " + std::to_string(n.type);
        name.Reset();
        name.Bind(1, n.now).Bind(2, n.type).Bind(3, before.c_str());
        name.Step();
    }
}

} // namespace orn::db
