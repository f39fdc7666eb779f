#include "pathes.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "showerror.h"
#include "platform/win/module.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"

namespace {

bool IsCode(double code, double expected) {
    return std::fabs(code - expected) < 1e-6;
}

// The running program's path without its last part.
CString ProgramFolder() {
    char path[1024] = {};
    GetModuleFileName(nullptr, path, sizeof path);
    CString full = path;
    int cut = -1;
    for (int i = 0; i < full.GetLength(); ++i)
        if (full[i] == '\\' || full[i] == '/' || full[i] == ':') cut = i;
    return cut >= 0 ? full.Left(cut) : CString();
}

// The module name of the last function with code 6 (the mail exchange) in the
// host's list of module functions; empty when there is none.
CString MailModuleName() {
    CString module;
    if (!MainConnection) return module;
    MarvoSql& sql = *MainConnection;
    sql.SetProcCmd("DLLFuncSelect32");
    if (sql.Send()) {
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            char name[128] = {}, caption[128] = {}, modulePath[256] = {};
            long value1 = 0, value2 = 0, value3 = 0;
            double funcCode = 0;
            sql.Flush();
            sql.Bind(name, 127);
            sql.Bind(caption, 127);
            sql.Bind(modulePath, 255);
            sql.Bind(&value1);
            sql.Bind(&value2);
            sql.Bind(&value3);
            sql.Bind(&funcCode);
            while (sql.Fetch())
                if (IsCode(funcCode, 6)) module = name;
        }
    }
    const long rc = sql.GetReturnValue();
    if (rc != 1) ShowError(sql, rc);
    return module;
}

CString MailBoxFolder() {
    const Passport* passport = GetPassport();
    CString section;
    section.Format("SMTP_POP3\\%s", passport->ID);
    CString entry;
    entry.Format("IsAdvMailSet_%ld", static_cast<long>(passport->MFO));
    if (static_cast<int>(orn::profile::GetInt(section, entry, -1)) != -1)
        section.AppendFormat("\\%ld", static_cast<long>(passport->MFO));
    const CString fallback = ProgramFolder() + "\\MailBox\\";
    return orn::profile::GetString(section, "MailLocalPath", fallback);
}

} // namespace

namespace orn::mirandel {

CString PathForCode(double code) {
    if (IsCode(code, 160)) return ProgramFolder();
    if (IsCode(code, 160.01)) {
        CString module = MailModuleName();
        module.MakeUpper();
        if (module != "BRENNOX.DLL") return CString();
        return MailBoxFolder();
    }
    return CString();
}

} // namespace orn::mirandel

extern "C" int OrnPathes(double code) {
    try {
        const CString folder = orn::mirandel::PathForCode(code);
        if (folder.IsEmpty() && IsCode(code, 160.01)) return 0;
        // The folder goes to the file manager as one argument: no text of the
        // profile can add a command or an option of its own.
        std::vector<CString> args;
        if (!folder.IsEmpty()) args.push_back(folder);
        orn::process::Start("explorer.exe", args, false);
    } catch (...) {
    }
    return 0;
}
