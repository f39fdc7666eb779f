/*
 * Asks for a path, moves whole files between disk and std::string, and writes a grid out as text.
 * ExportGridText joins these steps: ChooseFile gives the path, the full text is built in memory,
 * and WriteWholeFile stores it, with a message box on failure.
 */
#include "dictio.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/grid/core.h"
#include "pardovalres.h"
#include "platform/win/afx.h"
#include "platform/win/mfc/commdlg.h"
#include "pluginlib/spreadsheetcell.h"

bool ChooseFile(bool open, CWnd* owner, const char* title, const char* filter, const char* extension,
                const char* fileName, CString& path) {
    DWORD flags = OFN_HIDEREADONLY | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    CFileDialog dlg(open ? TRUE : FALSE, extension, fileName, flags, filter, owner);
    const CString caption = title ? title : "";
    // m_ofn holds only a pointer, so caption has to live until DoModal returns.
    if (title) dlg.m_ofn.lpstrTitle = caption;
    if (dlg.DoModal() != IDOK) return false;
    path = dlg.GetPathName();
    return !path.IsEmpty();
}

bool ChooseDictionaryFile(bool open, CWnd* owner, CString& path) {
    return ChooseFile(open, owner, LoadPardovalString(IDS_CHOOSE_FILE),
                      "Файл справочника в формате импорта (*.txt)|*.txt|Все файлы (*.*)|*.*||", "txt",
                      nullptr, path);
}

// Binary mode keeps CR LF pairs unchanged. After a read error the answer is false, but text may
// hold the part already read.
bool ReadWholeFile(const char* path, std::string& text) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    text.clear();
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        text.append(buffer, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool WriteWholeFile(const char* path, const std::string& text) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may be written only then.
    return std::fclose(f) == 0 && ok;
}

void ExportGridText(CGXGridCore& grid, GridTextKind kind, CWnd* owner,
                    const std::vector<ROWCOL>& amountColumns) {
    const bool csv = kind == GridTextKind::Spreadsheet;
    CString path;
    if (!ChooseFile(false, owner, "Экспорт списка", csv ? "CSV (*.csv)|*.csv||" : "Текст (*.txt)|*.txt||",
                    csv ? "csv" : "txt", nullptr, path))
        return;
    std::string text;
    // Row 0 gives the titles and column 0 is left out. Cells A and B make the line A;B in CSV.
    for (ROWCOL row = 0; row <= grid.GetRowCount(); ++row) {
        for (ROWCOL col = 1; col <= grid.GetColCount(); ++col) {
            CString value = grid.GetValueRowCol(row, col);
            if (col > 1) text += csv ? ";" : "\t";
            const bool amount =
                std::find(amountColumns.begin(), amountColumns.end(), col) != amountColumns.end();
            text += csv ? orn::plug::CsvCell(value.str(), amount) : value.str();
        }
        text += "\r\n";
    }
    if (!WriteWholeFile(path, text))
        ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, LoadPardovalString(IDS_EXPORT_FAILED),
                     "Экспорт в файл", MB_OK | MB_ICONERROR);
}
