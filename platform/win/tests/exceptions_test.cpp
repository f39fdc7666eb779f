/*
 * Follows an exception from throw to report: how a caught pointer is released, how its text is
 * fitted into a caller's buffer, how it reaches a message box, and how system error codes turn
 * into causes. RecordingDriver takes the place of the user interface, so ReportError gets its
 * answer without a user. CTextException counts its live objects, so a missing deletion shows up.
 * The recorder has to be alive whenever ReportError is called, as it is installed only from its
 * constructor to its destructor.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/exceptions.h"
#include "platform/win/path.h"
#include "platform/win/ui/driver.h"

namespace {

// Records the boxes shown and answers each with its default button.
class RecordingDriver : public orn::ui::Driver {
public:
    // SetDriver returns the driver it replaces, and the destructor puts that one back. Nested
    // recorders therefore have to end in reverse order, which scoped locals do by themselves.
    RecordingDriver() { m_previous = orn::ui::SetDriver(this); }
    ~RecordingDriver() override { orn::ui::SetDriver(m_previous); }
    int MessageBox(HWND, const CString& text, const CString&, UINT type) override {
        texts.push_back(text);
        types.push_back(type);
        return orn::ui::DefaultButton(type);
    }
    std::vector<CString> texts;
    std::vector<UINT> types;

private:
    orn::ui::Driver* m_previous;
};

// Written as the system's own exceptions are: one text, the old non-const override.
class CTextException : public CException {
public:
    explicit CTextException(const char* text) : m_text(text) { ++alive; }
    ~CTextException() override { --alive; }
    BOOL GetErrorMessage(LPTSTR buf, UINT max, PUINT = nullptr) override {
        return CopyMessage(m_text, buf, max);
    }
    CString m_text;
    static int alive;
};
int CTextException::alive = 0;

TEST(Exceptions, AreThrownAsPointersAndDeletedByTheCatcher) {
    try {
        AfxThrowFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "Выписка.txt");
        FAIL() << "nothing thrown";
    } catch (CException* e) {
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        auto* fe = static_cast<CFileException*>(e);
        EXPECT_EQ(CFileException::fileNotFound, fe->m_cause);
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, fe->m_lOsError);
        EXPECT_EQ(CString("Выписка.txt"), fe->m_strFileName);
        e->Delete();
    }

    try {
        // The object comes from plain new, so Delete has to destroy it: the count is 1 inside the
        // handler and 0 after it.
        throw new CTextException("x");
    } catch (CException* e) {
        EXPECT_EQ(1, CTextException::alive);
        e->Delete();
    }
    EXPECT_EQ(0, CTextException::alive);

    // The memory exception exists beforehand and survives Delete.
    CException* first = nullptr;
    for (int i = 0; i < 2; ++i) {
        try {
            AfxThrowMemoryException();
        } catch (CException* e) {
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
            // The first round only stores the pointer; the second must catch the same address
            // again.
            if (first) {
                EXPECT_EQ(first, e);
            }
            first = e;
            e->Delete();
        }
    }
}

TEST(Exceptions, MessagesStayWithinTheBuffer) {
    CFileException e(CFileException::accessDenied, ERROR_ACCESS_DENIED, "Счёт.dat");
    char full[256];
    ASSERT_TRUE(e.GetErrorMessage(full, sizeof full));
    EXPECT_NE(nullptr, std::strstr(full, "Счёт.dat"));

    char small[12];
    std::memset(small, 'x', sizeof small);
    UINT help = 99;
    // A size of 8 leaves room for 7 characters and the terminator. The array really has 12 bytes
    // filled with x, so small[8] is the first byte past the limit and would show an overrun.
    EXPECT_TRUE(e.GetErrorMessage(small, 8, &help));
    EXPECT_EQ(std::string(full, 7), std::string(small));
    EXPECT_EQ('x', small[8]);
    EXPECT_EQ(0u, help);

    CUserException user;
    // Set beforehand, so that the terminator checked below can only come from the failing call.
    small[0] = 'x';
    EXPECT_FALSE(user.GetErrorMessage(small, sizeof small));
    EXPECT_EQ('\0', small[0]);
    CFileException odd(1234); // a cause out of range reads as a general error
    EXPECT_TRUE(odd.GetErrorMessage(full, sizeof full));
}

TEST(Exceptions, ReportErrorShowsTheMessageThroughTheDriver) {
    RecordingDriver ui;
    CTextException own("Неверный номер паспорта сделки");
    // The recorder answers with the default button, which is Yes for a Yes/No box without another
    // default flag, and ReportError hands that answer back.
    EXPECT_EQ(IDYES, own.ReportError(MB_YESNO | MB_ICONEXCLAMATION));
    CException* asBase = &own; // the override is found through the base
    asBase->ReportError();
    CUserException user;
    user.ReportError(); // no message of its own: a general text
    ASSERT_EQ(3u, ui.texts.size());
    EXPECT_EQ(CString("Неверный номер паспорта сделки"), ui.texts[0]);
    EXPECT_EQ(MB_YESNO | MB_ICONEXCLAMATION, ui.types[0]);
    EXPECT_EQ(ui.texts[0], ui.texts[1]);
    EXPECT_FALSE(ui.texts[2].IsEmpty());
}

TEST(Exceptions, FileCausesFollowTheSystemError) {
    struct Case {
        LONG os;
        int cause;
    } cases[] = {{ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
                 {ERROR_PATH_NOT_FOUND, CFileException::badPath},
                 {ERROR_ACCESS_DENIED, CFileException::accessDenied},
                 {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
                 {ERROR_DISK_FULL, CFileException::diskFull},
                 {ERROR_HANDLE_EOF, CFileException::endOfFile},
                 {12345, CFileException::genericException}};
    // 12345 has no cause of its own in this table and must end as genericException.
    for (const auto& c : cases)
        EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.os)) << c.os;
    EXPECT_EQ(CFileException::fileNotFound, CFileException::ErrnoToException(ENOENT));
    EXPECT_EQ(CFileException::diskFull, CFileException::ErrnoToException(ENOSPC));
}

} // namespace
