// Orrindal: the key copying tool of the key media of another vendor. Those
// media do not exist here (the key holder keeps its keys in a folder of the
// user's profile), so the tool tells the user so and copies nothing.
#include "platform/win/afx.h"

extern "C" __attribute__((visibility("default"))) int ExecCopyKey(long) {
    ::MessageBox(nullptr,
                 "Копирование ключей недоступно: в этой системе ключи хранятся в папке ключевого носителя, "
                 "которую можно скопировать средствами системы.",
                 "Копирование ключей", MB_OK | MB_ICONINFORMATION);
    return 0;
}
