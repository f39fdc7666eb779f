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

#include "childframe.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "docview/feldrin.h"
#include "printvalues.h"
#include "querydoc.h"
#include "queryview.h"
#include "squery.h"
#include "win/file.h"
#include "win/path.h"

using CLIENT_SQUERY::sQuery;

namespace {

// A new folder only this user can enter, under the temporary folder.
CString PrintListFolder() {
    char temp[1024] = {};
    GetTempPath(sizeof temp, temp);
    std::string pattern = orn::path::NativeString(temp);
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += "ornprintXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) return CString(temp);
    return orn::path::FromNative(name.data());
}

} // namespace

void CQueryView::FillPrintFields(sQuery& q, CDocShowArray* list) {
    const long t = q.QueryType;
    if (t == 18 || t == 48 || t == 49 || t == 148 || t == 149) CreateInfo32(list);
    long transfer = 0; // 1 foreign currency, 2 Russian roubles
    if (t == 48 || t == 148) transfer = 1;
    if (t == 49 || t == 149) transfer = 2;
    if (t == 63) {
        CString kind;
        q.GetParam("Cindravel", kind);
        transfer = kind == "Cindravel" ? 1 : kind == "Dunstaval" ? 2 : 0;
    }
    if (transfer == 1) MakeAddFieldForCindravel(list);
    if (transfer == 2) MakeAddFieldForDunstaval(list);
    if (t == 9 || t == 29 || t == 30 || t == 229 || t == 230) {
        CheckForNR(list);
        if (t == 30 || t == 230) {
            CString requests;
            q.GetParam("ListReq", requests);
            ForReestr_MakeVectorFromStr(list, requests);
        }
    }
    for (const auto& p : q.InputParams)
        if (std::strstr(p.Name, "_Table") || std::strstr(p.Name, "_FTable"))
            ForTable_MakeVectorFromStr(list, p.Value);
    AddParamFromPassport(q, list);
}

void CQueryView::PrintParam(ROWCOL row, long mode, const char* path) {
    CQueryDocument* doc = GetDoc();
    sQuery q;
    if (!doc || RowToIndex(row) < 0 || !doc->GetQuery(RowToIndex(row), &q)) return;
    q.Load(nullptr, 1, 1, 1, nullptr);
    // The viewer takes the list and frees it.
    auto owned = std::make_unique<CDocShowArray>();
    CDocShowArray& list = *owned;
    for (const auto& p : q.InputParams)
        list.Add(sItemDocShow(0, p.Name, p.Value));
    CString id;
    id.Format("%ld", q.ID);
    list.Add(sItemDocShow(0, "ID", id));
    sQueryType* type = doc->FindQueryTypePtr(q.QueryType);
    const CString form =
        type ? CString(type->PrintForm, static_cast<int>(strnlen(type->PrintForm, sizeof type->PrintForm)))
             : CString();
    list.Add(sItemDocShow(-1, "-01", form));
    FillDocShowAnswers(q, &list, 0, type, &doc->m_Lists.Params);
    FillPrintFields(q, &list);
    FormatIBANsForPrint("", &list);
    if (CallPreviewBeforePrint(q, &list)) {
        owned.release(); // the plug-in's preview window holds it now
        return;
    }
    GetGlobalData()->PrintMarker = 42;
    if (m_nPrintDest == 2 && path) {
        char target[1024] = {};
        std::snprintf(target, sizeof target, "%s", path);
        PrePrintList(owned.release(), this, 1, target, 1);
        return;
    }
    DocShowDialog(owned.release(), this, static_cast<int>(mode));
}

void CQueryView::OnPrintList() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    GlobalData* g = GetGlobalData();
    const long keptMarker = g->PrintMarker, keptOption = g->ViewerOption;
    auto restore = [&] { g->PrintMarker = keptMarker, g->ViewerOption = keptOption; };
    // The list goes into a fresh folder of its own: a fixed name in the shared
    // temporary folder could be prepared by another user of the machine.
    std::error_code ec;
    if (!m_PrintListPath.IsEmpty())
        std::filesystem::remove_all(
            std::filesystem::path(orn::path::NativeString(m_PrintListPath)).parent_path(), ec);
    m_PrintListPath = PrintListFolder() + "\\ornpltdoc.txt";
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
                restore();
                return;
            }
            long first = -1, view = -1, change = -1;
            GetQueryRights(&first, &view, &change, &q);
            if (view != 1) continue;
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
        if (position < 0 || position >= static_cast<long>(doc->m_Rows.size())) continue;
        sQuery q;
        if (!doc->GetQuery(position, &q)) return;
        if (q.QueryType != 9) continue;
        Money amount(0.0);
        // The last "004" counts.
        for (const auto& p : q.InputParams)
            if (std::strcmp(p.Name, "004") == 0) {
                try {
                    amount = Money(p.Value.GetString());
                } catch (...) {
                    amount = Money(0.0);
                }
            }
        ++count;
        total = total + amount;
    }
    if (count == 0) return;
    char text[64] = {};
    total.ToStr(text);
    CString message;
    message.Format("По %ld рублевым платежным поручениям\nСумма = %s", count, text);
    MessageBox(message, "Сумма документов", MB_OK | MB_ICONINFORMATION);
}
