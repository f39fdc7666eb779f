/*
 * Builds exception texts, maps system errors to exception causes and throws exceptions as
 * pointers. ReportError asks GetErrorMessage for the text; the simple exceptions get theirs from a
 * virtual Message, while file and archive exceptions pick a format by m_cause and put the file
 * name into it. These paths end in CopyMessage, which keeps the text within the caller's buffer.
 * OS errors and errno values are reduced to a cause, with the Windows code kept beside it in
 * m_lOsError. Objects thrown with new are freed by the catcher through Delete, which leaves the
 * static memory exception alone.
 */
#include "platform/win/exceptions.h"

#include <cerrno>
#include <cstring>

#include "platform/win/path.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

void CException::Delete() {
    // After this call the pointer is dead for exceptions made with new, so the catcher must not
    // touch the object again.
    if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPTSTR buf, UINT max, PUINT helpContext) const {
    if (helpContext) *helpContext = 0;
    // The buffer is terminated even though there is no message, so a caller that ignores the FALSE
    // still reads an empty string.
    if (buf && max > 0) buf[0] = '\0';
    return FALSE;
}

BOOL CException::CopyMessage(const CString& text, LPTSTR buf, UINT max) {
    if (!buf || max == 0) return FALSE;
    // The zero check above keeps max - 1 from wrapping round. With max 5 and a text of 10 bytes, n
    // is 4 and the terminator takes the fifth byte.
    size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), max - 1);
    std::memcpy(buf, text.GetString(), n);
    buf[n] = '\0';
    // An empty text still leaves a terminated empty string in buf; the FALSE lets ReportError fall
    // back to its general text.
    return text.IsEmpty() ? FALSE : TRUE;
}

namespace {
// A file or archive error's text: the cause's format with the file's name, or a word for none.
CString FileMessage(const char* format, const CString& fileName) {
    // The format must hold exactly one %s. The file name goes in as an argument, so a percent sign
    // in it is printed as it is.
    CString text;
    text.Format(format, fileName.IsEmpty() ? "(без имени)" : fileName.GetString());
    return text;
}
} // namespace

int CException::ReportError(UINT type, UINT msgId) {
    // A longer message is cut to 511 bytes by CopyMessage, not refused.
    char message[512];
    UINT help = 0;
    // The call from this non-const method picks the non-const overload, which defaults to the
    // const one, so an override of either form is reached.
    if (GetErrorMessage(message, sizeof message, &help)) return AfxMessageBox(message, type, help);
    (void)msgId;
    // msgId names a string resource; the layer's string tables come with the
    // resource chain, so until a caller needs one the general text stands.
    return AfxMessageBox("Сведения об ошибке отсутствуют.", type);
}

// A derived class supplies only Message; clearing the help context and fitting the text into the
// buffer are done here for the whole family.
BOOL CSimpleException::GetErrorMessage(LPTSTR buf, UINT max, PUINT helpContext) const {
    if (helpContext) *helpContext = 0;
    return CopyMessage(Message(), buf, max);
}

CString CMemoryException::Message() const {
    return "Недостаточно памяти.";
}
CString CNotSupportedException::Message() const {
    return "Операция не поддерживается.";
}
CString CInvalidArgException::Message() const {
    return "Недопустимый аргумент.";
}
CString CResourceException::Message() const {
    return "Не удалось загрузить ресурс.";
}

BOOL CFileException::GetErrorMessage(LPTSTR buf, UINT max, PUINT helpContext) const {
    if (helpContext) *helpContext = 0;
    // Indexed by the cause, so the order must follow the enum in the class: fileNotFound is 2 and
    // picks the third text. A new cause needs its text at the same place.
    static const char* const kTexts[] = {
        "Ошибки нет: %s.",
        "Ошибка при работе с файлом %s.",
        "Файл %s не найден.",
        "Путь %s задан неверно или не существует.",
        "Открыто слишком много файлов; не удалось открыть %s.",
        "Нет доступа к файлу %s.",
        "Недопустимый дескриптор файла %s.",
        "Нельзя удалить текущую папку %s.",
        "Нет места в папке для файла %s.",
        "Ошибка позиционирования в файле %s.",
        "Ошибка ввода-вывода при работе с файлом %s.",
        "Нарушение совместного доступа к файлу %s.",
        "Нарушение блокировки файла %s.",
        "Диск переполнен при записи файла %s.",
        "Попытка чтения за концом файла %s.",
    };
    // m_cause is public and may hold any int. A value outside the enum, such as 40, becomes
    // genericException instead of indexing past the table.
    int cause = m_cause >= none && m_cause <= endOfFile ? m_cause : genericException;
    return CopyMessage(FileMessage(kTexts[cause], m_strFileName), buf, max);
}

int CFileException::OsErrorToException(LONG osError) {
    switch (osError) {
    case ERROR_SUCCESS:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    // Several Windows codes share one cause; the exact code survives only in m_lOsError.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    // A name that is already taken has no cause of its own and counts as denied access.
    case ERROR_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_NEGATIVE_SEEK:
        return badSeek;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return genericException;
    }
}

int CFileException::ErrnoToException(int err) {
    // EIO and ESPIPE get their cause directly; other values go through the Windows code, so both
    // mappings agree on them.
    switch (err) {
    case EIO:
        return hardIO;
    case ESPIPE:
        return badSeek;
    default:
        return OsErrorToException(static_cast<LONG>(orn::path::ErrorFromErrno(err)));
    }
}

void CFileException::ThrowOsError(LONG osError, LPCTSTR fileName) {
    throw new CFileException(OsErrorToException(osError), osError, fileName);
}

void CFileException::ThrowErrno(int err, LPCTSTR fileName) {
    // m_lOsError receives the translated Windows code, not the raw errno, so its meaning is the
    // same whichever thrower was used.
    throw new CFileException(ErrnoToException(err), static_cast<LONG>(orn::path::ErrorFromErrno(err)),
                             fileName);
}

BOOL CArchiveException::GetErrorMessage(LPTSTR buf, UINT max, PUINT helpContext) const {
    if (helpContext) *helpContext = 0;
    // Same rule as for files: the texts stand in the order of the archive enum, from none to
    // badSchema.
    static const char* const kTexts[] = {
        "Ошибки нет: %s.",
        "Ошибка при работе с архивом %s.",
        "Архив %s открыт только для чтения.",
        "Неожиданный конец архива %s.",
        "Архив %s открыт только для записи.",
        "Неверный формат архива %s.",
        "Неизвестный класс объекта в архиве %s.",
        "Неподдерживаемая версия объекта в архиве %s.",
    };
    int cause = m_cause >= none && m_cause <= badSchema ? m_cause : genericException;
    return CopyMessage(FileMessage(kTexts[cause], m_strFileName), buf, max);
}

void AfxThrowMemoryException() {
    // Made in advance: when memory is out, there may be none for the exception.
    static CMemoryException s_memory(FALSE);
    // Each throw hands out the same object. It was built with auto-delete off, so Delete in the
    // catcher leaves it ready for the next throw.
    throw &s_memory;
}
void AfxThrowNotSupportedException() {
    throw new CNotSupportedException;
}
void AfxThrowInvalidArgException() {
    throw new CInvalidArgException;
}
void AfxThrowResourceException() {
    throw new CResourceException;
}
void AfxThrowUserException() {
    throw new CUserException;
}
void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName) {
    throw new CFileException(cause, osError, fileName);
}
void AfxThrowArchiveException(int cause, LPCTSTR fileName) {
    throw new CArchiveException(cause, fileName);
}
