/*
 * Supplies the do-nothing steps of a mail exchange object and its error reporting. The steps from
 * Prepare to Rollback empty m_LastError and answer EXCH_OK, so the text of an earlier failure does
 * not outlive the next step. Failures come in through Guarded in the header: it catches what an
 * override's work throws and calls ReportException, which logs the text and leaves it in
 * m_LastError for GetLastErrorText. ExchErrorText does not touch that state; it only maps a code
 * to a fixed text.
 */
#include "exchange.h"

#include "core/tevrand/stdlog.h"
#include "interfaces.h"
#include "platform/marvosql/marvosql.h"

IMPLEMENT_DYNAMIC(CIClMsgExchange, CObject)
IMPLEMENT_DYNAMIC(CIQueryPrint, CObject)
IMPLEMENT_DYNAMIC(CICompareClass, CObject)

void CIClMsgExchange::ReportException(const char* place, CException* e) {
    // The mail engine runs its exchange objects on its worker, often with
    // nobody at the screen: the failure goes to the shared log and into the
    // last error, which the engine puts into the record and its own report.
    if (e) {
        char text[1024] = {};
        e->GetErrorMessage(text, sizeof text);
        // The exception was caught by pointer and is freed here, so its message is copied out
        // first and the caller must not use e afterwards.
        e->Delete();
        m_LastError = text;
        // An exception without a message still yields a text, so m_LastError is not empty after a
        // failure.
        if (m_LastError.IsEmpty()) m_LastError.Format("Неизвестное исключение в %s", place);
    } else {
        m_LastError.Format("Неизвестное исключение в %s", place);
    }
    CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, m_LastError);
}

EXCH_RETURN CIClMsgExchange::InitLibrary(MarvoSql* connection) {
    m_LastError.Empty();
    m_Connection = connection;
    return EXCH_OK;
}
// Unlike InitLibrary, this leaves m_LastError as it was.
EXCH_RETURN CIClMsgExchange::SetParentWnd(HWND parent) {
    m_Parent = parent;
    return EXCH_OK;
}
EXCH_RETURN CIClMsgExchange::Prepare(CLIENT_SQUERY::sQuery*, sQueryType*, LPCSTR, long) {
    m_LastError.Empty();
    return EXCH_OK;
}
EXCH_RETURN CIClMsgExchange::PrepareInParam(CLIENT_SQUERY::sQuery*, sQueryType*, LPCSTR) {
    m_LastError.Empty();
    return EXCH_OK;
}
EXCH_RETURN CIClMsgExchange::Process(CLIENT_SQUERY::sQuery*, sQueryType*, LPCSTR) {
    m_LastError.Empty();
    return EXCH_OK;
}
EXCH_RETURN CIClMsgExchange::Commit(long) {
    m_LastError.Empty();
    return EXCH_OK;
}
EXCH_RETURN CIClMsgExchange::Rollback(long) {
    m_LastError.Empty();
    return EXCH_OK;
}
// The list is neither filled nor cleared: entries the caller already put in it stay.
EXCH_RETURN CIClMsgExchange::GetRecipients(std::vector<CString>&) {
    m_LastError.Empty();
    return EXCH_OK;
}
EXCH_RETURN CIClMsgExchange::GetEMailRecipients(std::vector<CString>&) {
    m_LastError.Empty();
    return EXCH_OK;
}
CString CIClMsgExchange::GetEMailSubject(long) {
    return CString();
}
CString CIClMsgExchange::GetEMailBody(long) {
    return CString();
}
long CIClMsgExchange::GetEMailAttachCount(long) {
    return 0;
}
// Success is answered without writing size, so a class whose GetEMailAttachCount answers more than
// 0 has to override this as well.
EXCH_RETURN CIClMsgExchange::GetEMailAttachment(long, long, BYTE*, long*) {
    m_LastError.Empty();
    return EXCH_OK;
}
long CIClMsgExchange::IsNeedCrypt() {
    return 0;
}
long CIClMsgExchange::ReservedFlag() {
    return 0;
}
CString CIClMsgExchange::GetErrorText(long code) {
    return ExchErrorText(code);
}
CString CIClMsgExchange::GetLastErrorText() {
    return m_LastError;
}

// The arguments for formatting must match the code: two strings for 7, an integer for 6, none for
// 0, one string for the others up to 8.
CString CIClMsgExchange::ExchErrorText(long code) {
    switch (code) {
    case 0:
        return "Выполнено успешно";
    case 1:
        return "Ошибка: %s";
    case 2:
        return "Ошибка открытия/создания файла %s.\r\nПроверьте устройство на возможность создания файла "
               "либо его "
               "существование.";
    case 3:
        return "Ошибка чтения файла: %s.\r\nПроверьте устройство и данный файл на возможность чтения. "
               "Возможно он "
               "заблокирован другим приложением.";
    case 4:
        return "Ошибка записи данных в файл: %s.\r\nПроверьте устройство и данный файл на возможность "
               "записи.";
    case 5:
        return "Некорректная длина файла %s.Возможно файл поврежден.";
    case 6:
        return "Ошибка выделения памяти размером %d байт.\r\nЗакройте некоторое программы, чтобы освободить "
               "память и "
               "повторите операцию снова.";
    case 7:
        return "Ошибка копирования файла %s в файл %s.\r\nПроверьте устройство куда происходит копирование "
               "на "
               "возможность создания в нем файла.";
    case 8:
        return "Передан буфер памяти недостаточного размера. %s.";
    default:
        return CString();
    }
}
