/*
 * Copies an attached file into "TXT" and writes its table row out as text. The row carries the
 * state between calls: the first successful copy stores "RealTXTPath" and sets "IsCopy" to "1", so
 * a later call with that row writes over the same copy instead of taking another name. Text is
 * appended only once the copying has succeeded.
 */
#include "attachedtext.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/path.h"
#include "pluginlib/filefuncs.h"

namespace guarantees {

namespace {

bool Readable(const CString& path) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    return static_cast<bool>(in);
}

bool Exists(const CString& path) {
    std::error_code ec;
    // With the error code overload, a failed query counts as "no such file" and does not throw.
    return std::filesystem::exists(orn::path::NativeString(path), ec);
}

} // namespace

int CopyAttachedFileToTXT(sFTableRow& row, const char*, const char*, CString& text, CString& error) {
    const CString path = row.Path;
    if (path.IsEmpty() || !Readable(path)) return 0;
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    const CString fileName = slash < 0 ? path : path.Mid(slash + 1);
    CString isCopy;
    const bool copied = row.GetField("IsCopy", isCopy) && isCopy == "1";
    if (!copied) {
        CString target = orn::path::ProgramFolder() + "\\TXT\\" + fileName;
        if (Exists(target)) {
            // Another application's file of that name stays: the copy takes a numbered name.
            const int dot = fileName.ReverseFind('.');
            const CString stem = dot < 0 ? fileName : fileName.Left(dot),
                          ext = dot < 0 ? CString() : fileName.Mid(dot);
            // Counts up until a name is free: with "a.b.txt" and "a.b_(1).txt" taken, the copy
            // becomes "a.b_(2).txt". Only the last dot splits off the extension.
            for (int n = 1;; ++n) {
                target.Format("%s\\TXT\\%s_(%d)%s", orn::path::ProgramFolder().GetString(), stem.GetString(),
                              n, ext.GetString());
                if (!Exists(target)) break;
            }
        }
        if (!CopyFileSafe(path, target, FALSE)) return 0;
        // Marked only after the copy, so that after a failure the next call chooses a name afresh.
        row.SetField("RealTXTPath", target, 1);
        row.SetField("IsCopy", "1", 1);
    } else {
        // The stored copy is written again only where copies belong: inside "TXT".
        CString real;
        row.GetField("RealTXTPath", real);
        std::string native;
        CString shown;
        if (real.IsEmpty() || !ResolveInTxt(real, true, native, shown)) {
            error.Format("Путь копии вложенного файла \"%s\" лежит вне папки TXT.", real.GetString());
            return 0;
        }
        if (!CopyFileSafe(path, real, FALSE)) return 0;
    }
    text += "FTFileName=" + fileName + "~FTFilePath=" + path + "~";
    for (const sFTableField& f : row.Fields)
        text += f.Key + "=" + f.Value + "~";
    text += "FTEndAttach=1";
    return 1;
}

} // namespace guarantees
