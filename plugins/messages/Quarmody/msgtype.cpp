// Quarmody: the bank's messages on a letter of credit (query type 136), shown at once when
// the user asks; the type has no print class.
#include "plugins/messages/common/msgtype.h"

namespace orn::msgs {

const MessageType& ThisMessageType() {
    static const MessageType type = {
        .queryType = 136,
        .messageField = "Header",
        .keepsArchive = false,
        .letterOfCredit = true,
        .plainBlock = true,
        .notFoundLine =
            "При обработке сообщения не найден запрос 36 или 38 типа с ID: %d. Связь установлена не будет.",
        .linkedNotice =
            "Вами получено новое сообщение по аккредитиву:\r\n\r\n%s\r\n\r\nДля просмотра сообщения "
            "полностью можно воспользоваться контекстным меню \"Просмотр сообщений по "
            "аккредитиву,\"\r\nвыбрав соответствующий запрос на аккредитив (изменение аккредитива).",
        .plainNotice =
            "Вами получено новое сообщение по аккредитиву:\r\n\r\n%s\r\n\r\nОткрыть на просмотр сообщение "
            "полностью?\r\nТакже, сообщение можно просмотреть позже из общего списка запросов 136 типа.",
        .asksToShow = true,
        .messageChoice = nullptr,
        .exchangeDescription = "Класс обработки входящих сообщений запроса N 136",
        .printDescription = nullptr,
    };
    return type;
}

} // namespace orn::msgs
