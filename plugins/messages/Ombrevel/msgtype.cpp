// Ombrevel: the terms of a letter of credit that the bank sends (query type 177).
#include "plugins/messages/common/msgtype.h"

namespace orn::msgs {

// Describes query type 177 to the shared message code as one constant table of field names, flags,
// notice texts and class descriptions. The texts are printf patterns: notFoundLine needs an int,
// and each notice two strings in order.
const MessageType& ThisMessageType() {
    static const MessageType type = {
        .queryType = 177,
        .messageField = "Mess",
        .keepsArchive = true,
        .letterOfCredit = true,
        .plainBlock = false,
        .notFoundLine = "При обработке сообщения не найдено заявление на аккредитив (изменение условий "
                        "аккредитива) с ID запроса: %d. Связь установлена не будет.",
        .linkedNotice =
            "Вами получено новое сообщение по аккредитиву:\r\n\r\n%s\r\n\r\n%sДля просмотра сообщения "
            "полностью можно воспользоваться контекстным меню \"Просмотр сообщений по "
            "аккредитиву\",\r\nвыбрав соответствующий запрос на аккредитив (изменение условий аккредитива).",
        .plainNotice = "Вами получено новое сообщение по аккредитиву:\r\n\r\n%s\r\n\r\n%sПросмотреть "
                       "сообщение полностью можно из общего списка запросов 177 типа.",
        .asksToShow = false,
        .messageChoice = "Сообщение по аккредитиву",
        .exchangeDescription = "Класс обработки входящих сообщений запроса N 177",
        .printDescription = "Класс печати запроса N 177",
    };
    // The local static is built once, on the first call, so callers may keep the reference while
    // the module stays loaded.
    return type;
}

} // namespace orn::msgs
