// Printing from the journal: the print fields of one query handed to the
// document viewer, the print list of the selected queries into one file,
// and the total of the selected rouble payment orders.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "pluginlib/tempfiles.h"
#include "childframe.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "docview/feldrin.h"
#include "printvalues.h"
#include "querydoc.h"
#include "queryview.h"
#include "squery.h"
#include "platform/win/file.h"
#include "platform/win/path.h"

using CLIENT_SQUERY::sQuery;

// Works on the journal's selected queries, either printing them into one file or adding up their
// amounts. OnPrintList makes a new private folder, lets PrintParam handle each selected query the
// user may view with the same file path, then asks whether to print the file or convert its
// encoding. It saves the global print options at the start and puts them back when the loop ends
// or a query cannot be read. OnTotal changes no print state: it reads the queries again and shows
// one sum.
void CQueryView::OnPrintList() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    GlobalData* g = GetGlobalData();
    const long keptMarker = g->PrintMarker, keptOption = g->ViewerOption;
    auto restore = [&] { g->PrintMarker = keptMarker, g->ViewerOption = keptOption; };
    // The list goes into a fresh folder of its own: a fixed name in the shared
    // temporary folder could be prepared by another user of the machine.
    std::error_code ec;
    // Removes the whole folder around the previous list, which is why m_PrintListPath may only
    // name a file in a folder made for it alone. The error code overload keeps a failed removal
    // from throwing.
    if (!m_PrintListPath.IsEmpty())
        std::filesystem::remove_all(
            std::filesystem::path(orn::path::NativeString(m_PrintListPath)).parent_path(), ec);
    // Cleared before a new folder is tried, so a failure below leaves no path to a folder already
    // removed.
    m_PrintListPath.Empty();
    char temp[1024] = {};
    GetTempPath(sizeof temp, temp);
    const CString folder = MakePrivateTempFolder("ornprint", temp);
    if (folder.IsEmpty()) {
        // Never the shared folder itself: the next list would remove it whole.
        MessageBox(CString("Не удалось создать папку для списка печати в ") + temp, "Ошибка",
                   MB_OK | MB_ICONERROR);
        return;
    }
    // Joined without a separator, so folder has to end in one.
    m_PrintListPath = folder + "ornpltdoc.txt";
    CRowColArray rows;
    GetSelectedRows(rows);
    if (rows.GetSize() == 0) {
        MessageBox("Не выделена ни одна строка в таблице - нечего распечатывать!", "Предупреждение",
                   MB_OK | MB_ICONERROR);
        return;
    }
    long count = 0;
    {
        CWaitCursor wait;
        if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Ждите...");
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
            sQuery q;
            if (!doc->GetQuery(RowToIndex(rows[i]), &q)) {
                // One unreadable query ends the command without the question about printing; the
                // options are put back first.
                restore();
                return;
            }
            long first = -1, view = -1, change = -1;
            GetQueryRights(&first, &view, &change, &q);
            // Queries without the right to view are passed over silently and not counted.
            if (view != 1) continue;
            // Set only around the call, so a later print from the window does not inherit it.
            m_nPrintDest = 2;
            PrintParam(rows[i], 0, m_PrintListPath);
            m_nPrintDest = 0;
            ++count;
            CString status;
            status.Format("Подготовлено к печати %d документов...", static_cast<int>(count));
            if (doc->m_pFrame) doc->m_pFrame->SetStatusText(status);
        }
        if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Готово!");
    }
    Redraw();
    restore();
    CString question;
    question.Format("Подготовлено к печати %d документов\nв файле %s\n\nВыводить на печать?",
                    static_cast<int>(count), m_PrintListPath.GetString());
    char path[1024] = {};
    std::snprintf(path, sizeof path, "%s", m_PrintListPath.GetString());
    if (MessageBox(question, "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
        PrintListGraphOrText(this, path);
        return;
    }
    // The conversion is offered only after printing was declined, and only with FineReport at 0.
    if (g->FineReport != 0) return;
    question.Format("Файл %s в DOS - кодировке.\nПеревести в WINDOWS - кодировку ?",
                    m_PrintListPath.GetString());
    if (MessageBox(question, "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
        CWaitCursor wait;
        ConvertFileOemAnsi(path, 1);
    }
}

void CQueryView::OnTotal() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    CWaitCursor wait;
    CRowColArray rows;
    GetSelectedRows(rows);
    std::vector<long> positions;
    // A single selected row is treated like none: the total then covers all rows of the document.
    if (rows.GetSize() > 1) {
        for (INT_PTR i = 0; i < rows.GetSize(); ++i)
            positions.push_back(RowToIndex(rows[i]));
    } else {
        for (size_t i = 0; i < doc->m_Rows.size(); ++i)
            positions.push_back(static_cast<long>(i));
    }
    long count = 0;
    Money total(0.0);
    for (long position : positions) {
        // Skips table rows that stand for no query, such as one RowToIndex maps below zero.
        if (position < 0 || position >= static_cast<long>(doc->m_Rows.size())) continue;
        sQuery q;
        // Gives up without a message, so no partial sum is shown as the total.
        if (!doc->GetQuery(position, &q)) return;
        if (q.QueryType != 9) continue;
        Money amount(0.0);
        // The last "004" counts.
        for (const auto& p : q.InputParams)
            if (std::strcmp(p.Name, "004") == 0) {
                try {
                    amount = Money(p.Value.GetString());
                } catch (...) {
                    // An unreadable amount adds nothing, but its order is still counted; it also
                    // replaces an earlier "004" that did read.
                    amount = Money(0.0);
                }
            }
        ++count;
        total = total + amount;
    }
    // With no order of type 9 among the rows no message appears.
    if (count == 0) return;
    char text[64] = {};
    total.ToStr(text);
    CString message;
    message.Format("По %ld рублевым платежным поручениям\nСумма = %s", count, text);
    MessageBox(message, "Сумма документов", MB_OK | MB_ICONINFORMATION);
}
