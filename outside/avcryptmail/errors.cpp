/*
 * Maps the provider's result codes to fixed Russian messages with one switch. AvCmGetErrorInfo
 * copies the message into the buffer it is given and turns a null answer into AVCM_E_UNKNOWN_CODE.
 */
#include "errors.h"

namespace avcm {

// The answer points to a string literal, so the caller must not free it. Code 0 has a message too,
// so asking about success is no error. A result code added to avcryptmail.h needs a case here, or
// its text cannot be fetched.
const char* ErrorText(AVCM_RESULT code) {
    switch (code) {
    case 0:
        return "Операция выполнена успешно";
    case AVCM_E_NO_MEMORY:
        return "Недостаточно памяти";
    case AVCM_E_BUFFER_TOO_SMALL:
        return "Выходной буфер слишком мал";
    case AVCM_E_BAD_FLAGS:
        return "Функции переданы неверные флаги";
    case AVCM_E_INTERNAL:
        return "Внутренняя ошибка библиотеки";
    case AVCM_E_NOT_FOUND:
        return "Объект не найден";
    case AVCM_E_BAD_PARAM:
        return "Параметр функции неверен";
    case AVCM_E_BAD_PASSWORD:
        return "Неверный пароль ключа";
    case AVCM_E_NO_KEY:
        return "Личный ключ не найден на носителе";
    case AVCM_E_BAD_HANDLE:
        return "Неверный описатель объекта";
    case AVCM_E_NOT_INITIALISED:
        return "Библиотека не инициализирована";
    case AVCM_E_FILE:
        return "Ошибка записи в хранилище";
    case AVCM_E_CANCELLED:
        return "Операция отменена пользователем";
    case AVCM_E_BAD_MESSAGE:
        return "Неверный формат сообщения";
    case AVCM_E_BAD_SIGNATURE:
        return "Подпись неверна";
    case AVCM_E_UNKNOWN_CODE:
        return "Неизвестный код ошибки";
    case AVCM_E_UNTRUSTED:
        return "Сертификат не подтвержден удостоверяющим центром";
    case AVCM_E_EXPIRED:
        return "Срок действия сертификата истек";
    case AVCM_E_REVOKED:
        return "Сертификат отозван";
    case AVCM_E_NOT_RECIPIENT:
        return "Сообщение зашифровано не для этого ключа";
    case AVCM_E_NO_ATTRIBUTE:
        return "Атрибут отсутствует";
    case AVCM_E_NOT_YET_VALID:
        return "Срок действия сертификата еще не наступил";
    case AVCM_E_KEY_LOCKED:
        return "Личный ключ не разблокирован: вход выполнен без авторизации";
    case AVCM_E_DENIED:
        return "В выдаче сертификата отказано";
    // Null rather than a general text lets the caller tell an unknown code from a known one.
    default:
        return nullptr;
    }
}

} // namespace avcm
