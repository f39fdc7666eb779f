// Pelliquin: the terms of a bank guarantee that the bank sends (query type 178).
#include "plugins/messages/common/msgtype.h"

namespace orn::msgs {

const MessageType& ThisMessageType() {
    static const MessageType type = {
        .queryType = 178,
        .messageField = "Mess",
        .keepsArchive = true,
        .letterOfCredit = false,
        .plainBlock = false,
        .notFoundLine = "При обработке сообщения не найдено заявление на банковскую гарантию (изменение "
                        "условий банковской гарантии) с ID запроса: %d. Связь установлена не будет.",
        .linkedNotice = "Вами получено новое сообщение по банковской гарантии:\r\n\r\n%s\r\n\r\n%sДля "
                        "просмотра сообщения полностью можно воспользоваться контекстным меню \"Просмотр "
                        "сообщений по гарантии\",\r\nвыбрав соответствующий запрос на банковскую гарантию "
                        "(изменение условий банковской гарантии).",
        .plainNotice = "Вами получено новое сообщение по банковской гарантии:\r\n\r\n%s\r\n\r\n%sПросмотреть "
                       "сообщение полностью можно из общего списка запросов 178 типа.",
        .asksToShow = false,
        .messageChoice = "Сообщение по банковской гарантии",
        .exchangeDescription = "Класс обработки входящих сообщений запроса N 178",
        .printDescription = "Класс печати запроса N 178",
    };
    return type;
}

} // namespace orn::msgs
