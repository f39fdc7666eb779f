// The exchange interface of a plug-in, driven by the mail engine: the object
// that the engine creates by name from a query type's plug-in (the type's
// ExchangeClass) to build outgoing messages and process the bank's answers.
#pragma once
#include <vector>

#include "querytype.h"
#include "squery.h"
#include "platform/win/cstring.h"
#include "platform/win/exceptions.h"
#include "platform/win/object.h"
#include "platform/win/types.h"

class MarvoSql;

// The result of every exchange operation; 0 is success.
typedef long EXCH_RETURN;
enum : long {
    EXCH_OK = 0,
    EXCH_ERROR = 1,     // "Ошибка: %s"
    EXCH_FILE_OPEN = 2, // opening or creating a file
    EXCH_FILE_READ = 3,
    EXCH_FILE_WRITE = 4,
    EXCH_FILE_LENGTH = 5,
    EXCH_NO_MEMORY = 6,   // "%d": the size asked for
    EXCH_FILE_COPY = 7,   // two file names
    EXCH_BUFFER_SIZE = 8, // the buffer the caller passed is too small
};

class CIClMsgExchange : public CObject {
    DECLARE_DYNAMIC(CIClMsgExchange)
public:
    // The defaults answer success and do nothing, so that a plug-in overrides
    // only the operations its type needs.
    virtual EXCH_RETURN InitLibrary(MarvoSql* connection);
    // Right before the object is deleted. Some plug-ins name this slot Clear:
    // the default passes on to it, so either override is called.
    virtual EXCH_RETURN CloseLibrary() { return Clear(); }
    virtual EXCH_RETURN Clear() { return EXCH_OK; }
    virtual EXCH_RETURN SetParentWnd(HWND parent);
    virtual EXCH_RETURN Prepare(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR text, long flags);
    virtual EXCH_RETURN PrepareInParam(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR text);
    virtual EXCH_RETURN Process(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR settings);
    virtual EXCH_RETURN Commit(long index);
    virtual EXCH_RETURN Rollback(long index);
    virtual EXCH_RETURN GetRecipients(std::vector<CString>& recipients);
    virtual EXCH_RETURN GetEMailRecipients(std::vector<CString>& recipients);
    virtual CString GetEMailSubject(long index);
    virtual CString GetEMailBody(long index);
    virtual long GetEMailAttachCount(long index);
    // With a null buffer writes the attachment's size into size; otherwise
    // copies it when size holds it (else EXCH_BUFFER_SIZE).
    virtual EXCH_RETURN GetEMailAttachment(long index, long attachment, BYTE* buffer, long* size);
    virtual long IsNeedCrypt();
    virtual long ReservedFlag();
    // The text of a code (0 to 8, see ExchErrorText); -1: the crypto text or empty.
    virtual CString GetErrorText(long code);
    virtual CString GetLastErrorText();

    // The texts of codes 0 to 8 with their "%s" / "%d" unfilled; empty for others.
    static CString ExchErrorText(long code);

protected:
    // One operation of an exchange class: the last error emptied, the work
    // run, an exception that reaches here logged at level 0 under the place,
    // never shown in a box (the mail worker may run unattended). Answers the
    // work's code, or EXCH_ERROR after an exception with its text (a
    // class-library one's message, any other "Неизвестное исключение в %s")
    // as the last error, for the caller to put into the record.
    template <class Work> EXCH_RETURN Guarded(const char* place, Work&& work) {
        m_LastError.Empty();
        try {
            return work();
        } catch (CException* e) {
            ReportException(place, e);
        } catch (...) {
            ReportException(place, nullptr);
        }
        return EXCH_ERROR;
    }
    void ReportException(const char* place, CException* e);

    CString m_LastError;
    MarvoSql* m_Connection = nullptr;
    HWND m_Parent = nullptr;
};
