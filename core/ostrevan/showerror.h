// Turning a database result code into a message for the user, with the texts
// of the database's error table (procedure ErrorsSelect), and the small
// process helpers that go with it.
#pragma once
#include "platform/win/types.h"

class MarvoSql;

// Text sizes of the error functions, terminator included.
constexpr int kErrorTextSize = 256;   // GetErrorMessage's caller buffer
constexpr int kExErrorTextSize = 300; // GetExErrorMessage's caller buffer

// Message of ShowError for a code, sent to MarvoSql::ParentSqlWnd when set.
struct sSqlErrorBlock {
    char Text[260];
    char Caption[256];
};
struct sSqlErrorBlockConn {
    char Text[256];
    char Caption[256];
};
struct sSqlErrorBlockEx {
    char Text[2048];
    char ServerMessage[1024];
    char Caption[256];
};

// Task-modal boxes without an owner: "Ошибка!" with the error icon,
// "Информация" with the information icon.
void ErrorMsg(LPCTSTR text);
void InfoMsg(LPCTSTR text);

// The text of a result code, looked up on MainConnection; a failed look-up
// adds the caption line. Shown system-modal, or sent to ParentSqlWnd.
void ShowError(long code);
// The same on the given connection, task-modal.
void ShowError(MarvoSql& connection, long code);
// The same, taking the connection's last server message into account: a
// message holding "E#<code>" names the code to show. A null connection means
// MainConnection; the box is owned by the given window.
void ShowError(long code, MarvoSql* connection, HWND owner);
// Looks the text up on the connection and always shows a box.
void ShowErrorMessage(long code, MarvoSql& connection);

// Writes the text of the code into text, which holds kErrorTextSize bytes: at
// most kErrorTextSize - 1 characters and a zero are written.
void GetErrorMessage(long code, LPTSTR text, MarvoSql& connection);
// Writes "Код ошибки %d (%s)" into text, which holds kExErrorTextSize bytes;
// the write never goes beyond them.
void GetExErrorMessage(long code, LPTSTR text, MarvoSql& connection);

// The folder for temporary files, always ending with a folder separator. The
// text lives in one buffer of the library, overwritten by each call; main
// thread only.
LPCTSTR GetTmpDir();

// Asks the application's main window for the task mode of a window, with the
// registered message "KvGetTaskModeMsg" (the window, the address of a LONG that
// the host fills); -1 when there is no main window or no such message.
long GetTaskMode(HWND window);

// The bank-system code set up for an identifier, or -1 after showing the
// error. A null connection means MainConnection.
long GetABSCode(long identifier, MarvoSql* connection);
