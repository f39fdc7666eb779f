// The class library's exceptions. They are thrown as pointers, and the catcher
// deletes them:  catch (CException* e) { e->ReportError(); e->Delete(); }
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/object.h"
#include "platform/win/types.h"
#include "platform/win/ui/driver.h"

typedef UINT* PUINT;

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}
    ~CException() override = default;

    // Frees an exception made with new; a static one (auto-delete off) stays.
    void Delete();

    // The message into buf, at most max bytes with the terminator. FALSE when
    // the exception has no message. Both the const and the older non-const
    // form can be overridden; the non-const one defaults to the const one.
    virtual BOOL GetErrorMessage(LPTSTR buf, UINT max, PUINT helpContext = nullptr) const;
    virtual BOOL GetErrorMessage(LPTSTR buf, UINT max, PUINT helpContext = nullptr) {
        return static_cast<const CException*>(this)->GetErrorMessage(buf, max, helpContext);
    }
    // Shows the message in a message box, or a general text when there is
    // none. Answers the button pressed.
    virtual int ReportError(UINT type = MB_OK, UINT msgId = 0);

    BOOL m_bAutoDelete;

protected:
    // Copies text into buf within max bytes; FALSE for an empty text.
    static BOOL CopyMessage(const CString& text, LPTSTR buf, UINT max);
};

class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    using CException::CException;
    using CException::GetErrorMessage;
    BOOL GetErrorMessage(LPTSTR buf, UINT max, PUINT helpContext = nullptr) const override;

protected:
    virtual CString Message() const { return CString(); }
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    using CSimpleException::CSimpleException;

protected:
    CString Message() const override;
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    using CSimpleException::CSimpleException;

protected:
    CString Message() const override;
};

class CInvalidArgException : public CSimpleException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    using CSimpleException::CSimpleException;

protected:
    CString Message() const override;
};

class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)
public:
    using CSimpleException::CSimpleException;

protected:
    CString Message() const override;
};

// Thrown after the user has been told; reporting it shows nothing more.
class CUserException : public CSimpleException {
    DECLARE_DYNAMIC(CUserException)
public:
    using CSimpleException::CSimpleException;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

    using CException::GetErrorMessage;
    BOOL GetErrorMessage(LPTSTR buf, UINT max, PUINT helpContext = nullptr) const override;

    // The cause for a Windows error code or an errno value.
    static int OsErrorToException(LONG osError);
    static int ErrnoToException(int err);
    [[noreturn]] static void ThrowOsError(LONG osError, LPCTSTR fileName = nullptr);
    [[noreturn]] static void ThrowErrno(int err, LPCTSTR fileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(int cause = none, LPCTSTR fileName = nullptr)
        : m_cause(cause), m_strFileName(fileName) {}
    using CException::GetErrorMessage;
    BOOL GetErrorMessage(LPTSTR buf, UINT max, PUINT helpContext = nullptr) const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCTSTR fileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR fileName = nullptr);
