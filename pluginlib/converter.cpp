#include "converter.h"

#include <vector>

#include "platform/win/afx.h"
#include "platform/win/process.h"

int RunConverter(const CString& converter, const CString& file) {
    // The converter's own words as configured, the file as one argument of its
    // own (a path with blanks stays whole), and no shell in between.
    std::vector<CString> words = orn::process::SplitCommandLine(converter);
    CString shown;
    shown.Format("%s %s", converter.GetString(), file.GetString());
    if (words.empty()) {
        ::MessageBox(nullptr, "Ошибка запуска конвертора :\n" + shown, "", MB_OK | MB_ICONERROR);
        return -1;
    }
    const CString program = words.front();
    words.erase(words.begin());
    words.push_back(file);
    DWORD code = 0;
    if (!orn::process::Start(program, words, true, &code)) {
        ::MessageBox(nullptr, "Ошибка запуска конвертора :\n" + shown, "", MB_OK | MB_ICONERROR);
        return -1;
    }
    if (code == 0) return 0;
    const int answer =
        ::MessageBox(nullptr, "Работа конвертора завершилась с ошибкой :\n   " + shown + "\n\nПродолжить ?",
                     "", MB_YESNO | MB_ICONWARNING);
    return answer == IDYES ? 0 : -1;
}
