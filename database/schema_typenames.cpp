// The names the payment families' query types show in the journal's lists and
// captions, for databases made before the families had them.
#include "database.h"
#include "schema.h"

namespace orn::db {

namespace {

// One renaming. The before text must match the stored name exactly, spaces and letter case
// included, or the row is passed over.
struct Name {
    int64_t type;
    const char* before;
    const char* now;
};

// Only a name nobody has changed since the seed is renamed.
template <size_t N> void RenameSeeded(Database& db, const Name (&names)[N]) {
    // One prepared statement serves the whole array, whose size N the compiler deduces. A type
    // that is absent or bears another name matches no row, which is no error, and nothing is
    // inserted. A second run finds the new names and changes nothing.
    Statement st(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = ? AND Name = ?");
    for (const Name& n : names) {
        // SQLite refuses new values on a statement that has been stepped and not reset, so this
        // must come before the binds.
        st.Reset();
        // The numbers follow the placeholders in the SQL: new name, type, old name.
        st.Bind(1, n.now).Bind(2, n.type).Bind(3, n.before);
        st.Step();
    }
}

} // namespace

void NamePaymentQueryTypes(Database& db) {
    // The old names of 62 and 130 are full captions, not the "Запрос типа" pattern of the others;
    // 130 changes only the case of its first letter.
    static const Name kNames[] = {
        {62, "Уведомление об изменении целевого использования приобретенной иностранной валюты",
         "Платежное поручение с конверсией"},
        {130, "постоянно действующее платежное поручение", "Постоянно действующее платежное поручение"},
        {132, "Запрос типа 132", "Отзыв постоянно действующего платежного поручения"},
        {133, "Запрос типа 133", "Отзыв постоянно действующего платежного поручения в валюте"},
        {135, "Запрос типа 135", "Отзыв платежного поручения в валюте"},
    };
    RenameSeeded(db, kNames);
}

void NameCardIndexQueryTypes(Database& db) {
    // The name of 91 is one string joined from adjacent literals, so the space at the end of a
    // piece separates words and must stay.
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
    RenameSeeded(db, kNames);
}

// Renames existing rows only, so it has to run after the step that creates these types.
void NameTransferAndCurrencyQueryTypes(Database& db) {
    static const Name kNames[] = {
        {56, "Запрос типа 56",
         "Информация о платеже в иностранной валюте по внешнеторговому договору с резидентом"},
        {63, "Запрос типа 63", "Платежное поручение с покупкой"},
        {148, "Запрос типа 148", "Клиентский перевод Cindravel в валюте счета"},
        {149, "Запрос типа 149", "Клиентский перевод Cindravel в российских рублях"},
        {155, "Запрос типа 155", "Информация о поступлении денежных средств по внешнеторговому договору"},
        {360, "Запрос типа 360", "Отзыв заявки на покупку или продажу валюты"},
        {508, "Запрос типа 508", "Заявка на овердрафт"},
    };
    RenameSeeded(db, kNames);
}

void NameCardContractQueryType(Database& db) {
    static const Name kNames[] = {
        {241, "Заявление на установление лимитов по корпоративной карточке",
         "Заявление на заключение договора о корпоративных карточках (прежняя форма)"},
    };
    RenameSeeded(db, kNames);
}

} // namespace orn::db
