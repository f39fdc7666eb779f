#include "attachfiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "childframe.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/litezip.h"
#include "docview/feldrin.h"
#include "platform/marvosql/marvosql.h"
#include "querydoc.h"
#include "queryview.h"
#include "squery.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/freename.h"

using CLIENT_SQUERY::sQuery;

namespace {

// The last part of an item's name ("docs\letter.rtf" gives "letter.rtf").
std::string AttachLastPart(const char* name) {
    std::string s = name;
    const size_t cut = s.find_last_of("\\/");
    return cut == std::string::npos ? s : s.substr(cut + 1);
}

bool AttachReadAll(const CString& path, std::string& bytes) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

void AttachReplaceFirst(std::string& text, const std::string& what, const std::string& with, bool after) {
    const size_t at = text.find(what);
    if (at == std::string::npos) return;
    if (after)
        text.insert(at + what.size(), with);
    else
        text.insert(at, with);
}

std::string AttachOem(const CString& text) {
    return Cp1251ToCp866(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

} // namespace

CString MakePrivateTempFolder(const char* prefix, const char* base) {
    std::string pattern = orn::path::NativeString(base ? base : GetTmpDir());
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += std::string(prefix) + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder new, with rights for its owner only.
    if (!mkdtemp(name.data())) return CString();
    return orn::path::FromNative(std::string(name.data()) + "/");
}

CTempFileList::~CTempFileList() {
    DeleteAll();
}

int CTempFileList::Unpack(const CString& archive, const CString& folder, CBaseChildFrame* frame) {
    DeleteAll();
    m_Files.clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(orn::path::NativeString(archive), error)) return 0;
    m_Folder = folder;
    HUNZIP zip = nullptr;
    if (UnzipOpenFileA(&zip, archive, nullptr) != ZR_OK) return 0;
    ZIPENTRY entry;
    entry.Index = -1;
    if (UnzipGetItemA(zip, &entry) != ZR_OK) {
        UnzipClose(zip);
        return 0;
    }
    const int count = entry.Index;
    for (int i = 0; i < count; ++i) {
        ZIPENTRY item;
        item.Index = i;
        if (UnzipGetItemA(zip, &item) != ZR_OK) {
            UnzipClose(zip);
            return 0;
        }
        if (item.Attributes & 0x10) continue; // a folder of the archive
        const std::string name = AttachLastPart(item.Name);
        // A name that is no file name of its own never leaves the folder.
        if (name.empty() || name == "." || name == "..") {
            UnzipClose(zip);
            return 0;
        }
        // Items of one last name in different folders of the archive are all kept.
        const CString target = FreeFileName((folder + name.c_str()).Left(259));
        if (target.IsEmpty()) {
            UnzipClose(zip);
            return 0;
        }
        CString progress;
        progress.Format("Извлечение приложений из архива: %.2f%%",
                        static_cast<double>(i + 1) / static_cast<double>(count) * 100.0);
        if (frame) frame->SetStatusText(progress);
        m_Files.push_back(target);
        if (UnzipItemToFileA(zip, target, &item) != ZR_OK) {
            UnzipClose(zip);
            return 0;
        }
    }
    UnzipClose(zip);
    return 1;
}

void CTempFileList::DeleteAll() {
    std::error_code error;
    for (const auto& file : m_Files)
        std::filesystem::remove(orn::path::NativeString(file), error);
    if (!m_Files.empty())
        std::filesystem::remove(std::filesystem::path(orn::path::NativeString(m_Files.back())).parent_path(),
                                error);
    if (!m_Folder.IsEmpty()) {
        std::string folder = orn::path::NativeString(m_Folder);
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        std::filesystem::remove(folder, error); // only when empty
    }
}

std::string JoinAttachedText(std::string text, const std::string& endLine) {
    text += endLine;
    for (int i = 0; i < 5; ++i)
        text += "\r\n";
    const size_t star = text.find("\r\n*");
    if (star != std::string::npos) text[star + 2] = ' ';
    return text;
}

std::string JoinAttachedRtf(std::string text, size_t index, const std::string& endLine) {
    text += endLine;
    if (index > 0) {
        AttachReplaceFirst(text, "\\pard", "\\page", true);
        AttachReplaceFirst(text, "\\sectd", "\\sect", false);
        const size_t at = text.find("\\sbknone");
        if (at != std::string::npos) text.erase(at, 8);
    }
    return text;
}

// ---------------------------------------------------------------- the journal view

CString CQueryView::GetEndPartOfFile(const char* keyId) {
    if (!keyId || !keyId[0]) return CString();
    CString line;
    line.Format("\r\nИдентификатор открытого ключа проверки подписи:\r\n %s", keyId);
    return AttachOem(line).c_str();
}

CString CQueryView::GetEndPartOfFileRTF(const char* keyId, const char* extra) {
    CQueryDocument* doc = GetDoc();
    const ROWCOL row = CurrentDataRow();
    sQuery q;
    if (!doc || !row || !doc->GetQuery(RowToIndex(row), &q)) return CString();
    CString line;
    if (doc->m_BankNo == 8 && q.QueryType == 414)
        line.Format("Документ подписан ключом ID=%s; %s", keyId ? keyId : "", extra ? extra : "");
    else if (keyId && keyId[0])
        line.Format("Идентификатор открытого ключа проверки подписи: %s", keyId);
    if (line.IsEmpty()) return CString();
    return CString("\\pard\\fs20 ") + AttachOem(line).c_str() + "\\par";
}

void CQueryView::ShowAttachFiles(const char* archiveName, const char* format, const char* keyId,
                                 const char* extra) {
    CQueryDocument* doc = GetDoc();
    CBaseChildFrame* frame = doc ? doc->m_pFrame : nullptr;
    const CString archive = orn::path::ProgramFolder() + "\\Docs\\" + (archiveName ? archiveName : "");
    CTempFileList list;
    // A folder of its own for each unpacking: nobody else can plant or read
    // the documents there.
    const CString work = MakePrivateTempFolder("_tmpDir");
    if (work.IsEmpty()) return;
    list.Unpack(archive, work, frame);
    if (list.m_Folder.IsEmpty()) list.m_Folder = work;
    if (frame) frame->SetStatusText("Готово!");
    const char kind = format ? format[0] : 0;
    if (kind == 'R' || kind == 'T') {
        const bool rtf = kind == 'R';
        const CString printFolder = MakePrivateTempFolder("prn");
        if (printFolder.IsEmpty()) return;
        const CString output = printFolder + "tmpPrnFile.txt";
        {
            std::ofstream out(orn::path::NativeString(output), std::ios::binary | std::ios::trunc);
            const std::string endText =
                rtf ? std::string() : std::string(GetEndPartOfFile(keyId).GetString());
            const std::string endRtf =
                rtf ? std::string(GetEndPartOfFileRTF(keyId, extra).GetString()) : std::string();
            for (size_t i = 0; i < list.m_Files.size(); ++i) {
                std::string text;
                if (!AttachReadAll(list.m_Files[i], text)) continue;
                text = rtf ? JoinAttachedRtf(std::move(text), i, endRtf)
                           : JoinAttachedText(std::move(text), endText);
                out.write(text.data(), static_cast<std::streamsize>(text.size()));
                std::error_code error;
                std::filesystem::remove(orn::path::NativeString(list.m_Files[i]), error);
            }
        }
        list.DeleteAll();
        GlobalData* g = GetGlobalData();
        const LONG fine = g->FineReport;
        g->FineReport = rtf ? 1 : 0;
        FileDocShowDialogExt(output, nullptr, 1, rtf ? 1 : 0);
        g->FineReport = fine;
        std::error_code error;
        std::filesystem::remove(orn::path::NativeString(output), error);
        std::filesystem::remove(orn::path::NativeString(printFolder.Left(printFolder.GetLength() - 1)),
                                error);
        return;
    }
    if (kind != 'X' || list.m_Files.empty()) return;
    static HMODULE spreadsheet = nullptr;
    const char* library = "Sernivale.dll";
    if (!spreadsheet) spreadsheet = LoadLibrary(library);
    if (!spreadsheet) {
        CString format20010;
        if (!format20010.LoadString(20010))
            format20010 =
                "Невозможно загрузить модуль %s.\r\nПроверьте его наличие в рабочем каталоге Ортана "
                "либо по указанному пути.";
        CString text;
        text.Format(format20010, library);
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    using PFN_SHOWFILEINEXCEL = int (*)(const char*, const char*, int, char*);
    auto show = reinterpret_cast<PFN_SHOWFILEINEXCEL>(GetProcAddress(spreadsheet, "ShowFileInExcel"));
    if (!show) {
        CString format20011;
        if (!format20011.LoadString(20011))
            format20011 = "Не найдена экспортируемая функция %s в модуле %s.\r\nОбновите версию запускаемого "
                          "приложения.";
        CString text;
        text.Format(format20011, "ShowFileInExcel", library);
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        FreeLibrary(spreadsheet);
        spreadsheet = nullptr;
        return;
    }
    CString key;
    key.Format("Идентификатор открытого ключа проверки подписи: %s", keyId ? keyId : "");
    char error[1024] = {};
    if (show(list.m_Files.front(), key, 10, error) != 1) MessageBox(error);
}
