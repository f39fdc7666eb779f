// Wardemon: the journal of the users' connections to a database server. The
// embedded database has no server sessions to list, so the journal is not
// available: the user is told and no window opens.
#include "platform/win/afx.h"

extern "C" __attribute__((visibility("default"))) void* MainWardemon(long, long) {
    ::MessageBox(nullptr,
                 "Журнал подключений пользователей недоступен: база данных встроенная, подключений "
                 "к серверу нет.",
                 "Журнал подключений пользователей", MB_OK | MB_ICONINFORMATION);
    return nullptr;
}
