// The number of a deal passport: "YYMMDD/NNNNNN/NNNNN", the registration date,
// two three-digit numbers and a five-digit sequence number; its edit field
// and its exchange function.
#pragma once
#include "date.h"
#include "platform/win/exceptions.h"
#include "xcontrols.h"

// A malformed deal passport number; thrown by pointer, the catcher deletes it.
class CPSPNumException : public CException {
    DECLARE_DYNAMIC(CPSPNumException)
public:
    CPSPNumException();
    explicit CPSPNumException(const CString& message);
    using CException::GetErrorMessage;
    // 0 when there is no message; else at most max - 1 characters and a zero.
    BOOL GetErrorMessage(LPTSTR buffer, UINT max, PUINT helpContext = nullptr) const override;
    const CString& Message() const { return m_message; }

private:
    CString m_message;
};

class PSPNum {
public:
    static const unsigned int m_MaxLength; // 19
    static const char m_szSeparator;       // '/'
    static char GetSeparator() { return m_szSeparator; }

    PSPNum();
    // Parses as the assignment from text does; throws CPSPNumException*.
    PSPNum(const char* text);
    PSPNum(const PSPNum& other);
    virtual ~PSPNum();

    PSPNum& operator=(const PSPNum& other);
    // Empties the number first; "", "0" and "000000/000000/00000" leave it
    // empty, a malformed text throws CPSPNumException* and leaves it empty.
    PSPNum& operator=(const char* text);

    bool operator==(const PSPNum& other) const;
    bool operator!=(const PSPNum& other) const { return !operator==(other); }
    operator const char*() const { return m_szText; }
    BOOL IsEmpty() const { return m_szText[0] == '\0'; }
    void Empty();
    // At most size - 1 characters and a zero.
    char* ToStr(char* buffer, int size) const;

    const Date& GetRegDate() const { return m_Date; }
    long GetFirstNum() const { return m_lNum1; }
    long GetSecondNum() const { return m_lNum2; }
    long GetSeqNum() const { return m_lSeqNum; }

protected:
    // Checks a text that is none of the empty forms and fills the number from
    // it; throws CPSPNumException* with the first failing rule.
    void _ParseStrNum(const char* text);

private:
    char m_szText[32];
    Date m_Date;
    long m_lNum1;
    long m_lNum2;
    long m_lSeqNum;
};

// The field of a deal passport number: overwrites the digit positions of
// "000000/000000/00000" and steps over the separators.
class PSPNumEdit : public XEdit {
    DECLARE_DYNCREATE(PSPNumEdit)
public:
    PSPNumEdit();
    ~PSPNumEdit() override;
    // The text parsed; a malformed text gives the empty number.
    PSPNum GetValue() const;
    void SetValue(const PSPNum& value);

protected:
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);

    CString Working() const;

    PSPNum m_Reference;
    char m_chPlaceholder = '0';

    DECLARE_MESSAGE_MAP()
};

// Saving a malformed number shows why and fails the exchange, so that the
// dialog stays open on the field with the text as typed.
extern "C" void DDX_PSPNum(CDataExchange* pDX, int id, PSPNum& value);
