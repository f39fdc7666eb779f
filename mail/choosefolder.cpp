// The folder picker of the mail module: the system's folder browser, which
// the UI driver shows, starting at the given folder.
#include <cstring>
#include <vector>

#include "maildialog.h"
#include "platform/win/ui/driver.h"

int ChooseFolder(HWND owner, char* path, const char* caption, const char* prompt) {
    if (!path) return 0;
    CString initial = path;
    // A drive root keeps its backslash; any other folder loses a trailing one.
    if (initial.GetLength() > 3 && (initial.Right(1) == "\\" || initial.Right(1) == "/"))
        initial = initial.Left(initial.GetLength() - 1);
    orn::ui::FileDialogRequest request;
    request.folder = true;
    request.initialFolder = initial;
    request.title = caption ? caption : "";
    request.prompt = prompt ? prompt : "";
    std::vector<CString> chosen;
    (void)owner;
    orn::ui::BeforeUserWait();
    if (!orn::ui::CurrentDriver().ChooseFile(request, chosen) || chosen.empty() || chosen[0].IsEmpty())
        return 0;
    // The buffer holds 261 characters as the callers pass it.
    std::snprintf(path, 261, "%s", chosen[0].GetString());
    return 1;
}
