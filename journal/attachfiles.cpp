/*
 * Unpacks a query's attachment archive into a private temporary folder and shows what was in it.
 * The first letter of the format picks the way: R and T join the files into one document for the
 * report window, X hands the first file to a spreadsheet library, and anything else stops after
 * the unpacking. The line naming the signature key is built here too, converted to code page 866
 * for the joined documents and passed unconverted to the spreadsheet library.
 */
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
#include "docview/feldrin.h"
#include "platform/marvosql/marvosql.h"
#include "querydoc.h"
#include "queryview.h"
#include "squery.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/tempfiles.h"

using CLIENT_SQUERY::sQuery;

namespace {

std::string AttachOem(const CString& text) {
    return Cp1251ToCp866(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

} // namespace

// ---------------------------------------------------------------- the journal view

CString CQueryView::GetEndPartOfFile(const char* keyId) {
    // Without a key the result is empty, so a joined text gets no closing line about a signature.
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
    // In this one case the line is written even without a key, with the missing parts left blank;
    // everywhere else a missing key means no line. The wording depends on the query's type, which
    // is why the current row has to be readable first.
    if (doc->m_BankNo == 8 && q.QueryType == 414)
        line.Format("Документ подписан ключом ID=%s; %s", keyId ? keyId : "", extra ? extra : "");
    else if (keyId && keyId[0])
        line.Format("Идентификатор открытого ключа проверки подписи: %s", keyId);
    if (line.IsEmpty()) return CString();
    // RTF counts font sizes in half-points, so fs20 is 10 points; pard drops the paragraph
    // formatting left by the document before it.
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
    list.Unpack(archive, work, [frame](int i, int count) {
        if (!frame) return;
        CString progress;
        // The index counts from zero, hence the added one: the third of four files (i = 2) shows
        // 75.00%.
        progress.Format("Извлечение приложений из архива: %.2f%%",
                        static_cast<double>(i + 1) / static_cast<double>(count) * 100.0);
        frame->SetStatusText(progress);
    });
    if (list.m_Folder.IsEmpty()) list.m_Folder = work;
    if (frame) frame->SetStatusText("Готово!");
    // A null or empty format gives 0, which matches none of the letters below.
    const char kind = format ? format[0] : 0;
    if (kind == 'R' || kind == 'T') {
        const bool rtf = kind == 'R';
        const CString printFolder = MakePrivateTempFolder("prn");
        if (printFolder.IsEmpty()) return;
        const CString output = printFolder + "tmpPrnFile.txt";
        {
            // The inner block closes the stream before the viewer opens the same file. Binary mode
            // keeps the line ends and the code page 866 bytes as they were joined.
            std::ofstream out(orn::path::NativeString(output), std::ios::binary | std::ios::trunc);
            const std::string endText =
                rtf ? std::string() : std::string(GetEndPartOfFile(keyId).GetString());
            const std::string endRtf =
                rtf ? std::string(GetEndPartOfFileRTF(keyId, extra).GetString()) : std::string();
            for (size_t i = 0; i < list.m_Files.size(); ++i) {
                std::string text;
                if (!ReadWholeFile(list.m_Files[i], text)) continue;
                text = rtf ? JoinAttachedRtf(std::move(text), i, endRtf)
                           : JoinAttachedText(std::move(text), endText);
                out.write(text.data(), static_cast<std::streamsize>(text.size()));
                std::error_code error;
                // The error_code form does not throw, so a file that cannot be removed does not
                // stop the joining.
                std::filesystem::remove(orn::path::NativeString(list.m_Files[i]), error);
            }
        }
        list.DeleteAll();
        GlobalData* g = GetGlobalData();
        // FineReport is shared by the whole program: it is set for this one call and put back
        // afterwards, so other reports keep their own mode.
        const LONG fine = g->FineReport;
        g->FineReport = rtf ? 1 : 0;
        FileDocShowDialogExt(output, nullptr, 1, rtf ? 1 : 0);
        g->FineReport = fine;
        std::error_code error;
        std::filesystem::remove(orn::path::NativeString(output), error);
        // The folder name ends with a separator, which is cut off here. This call removes only an
        // empty directory, so the output file has to go first.
        std::filesystem::remove(orn::path::NativeString(printFolder.Left(printFolder.GetLength() - 1)),
                                error);
        return;
    }
    if (kind != 'X' || list.m_Files.empty()) return;
    // The library stays loaded between calls. If its function is missing, it is freed and the
    // handle reset, so the next call loads it anew.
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
    // Only an answer of 1 counts as success; otherwise the text the library left in the buffer is
    // shown.
    if (show(list.m_Files.front(), key, 10, error) != 1) MessageBox(error);
}
