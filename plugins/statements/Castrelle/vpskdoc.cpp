#include "vpskdoc.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/ostrevan/globaldata.h"
#include "pluginlib/passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basegridview.h"
#include "platform/win/file.h"
#include "platform/win/path.h"
#include "vpskframe.h"
#include "vpskform.h"

IMPLEMENT_DYNAMIC(CVpskDoc, CDocument)
IMPLEMENT_DYNCREATE(CVpskBYRDoc, CVpskDoc)
IMPLEMENT_DYNCREATE(CVpskCURDoc, CVpskDoc)

BEGIN_MESSAGE_MAP(CVpskDoc, CDocument)
END_MESSAGE_MAP()

CVpskDoc::CVpskDoc(bool currency) : m_bCurrency(currency), m_archive(std::make_unique<CVpskArchive>()) {
    m_nBankNo = GetBankNoByName(GetPassport()->BankName);
}

CVpskDoc::~CVpskDoc() {
    m_loader.Wait();
    for (const CString& copy : m_swiftCopies)
        ::DeleteFile(copy);
    m_swiftCopies.clear();
    m_shownRows.clear();
    m_allRows.clear();
    m_rows.clear();
    // The archive's files go first, then every folder the window made, with whatever its views left.
    m_archive.reset();
    for (const CString& folder : m_folders)
        RemoveVpskTempFolder(folder);
}

void CVpskDoc::Init(CVpskChildFrame* frame, const CLIENT_SQUERY::sQuery& query) {
    m_pFrame = frame;
    m_query = query;
}

namespace {

// The column keys a load's rows are first shown by: the operation date.
const std::vector<int> kVpskDocLoadOrder = {1};

} // namespace

void CVpskDoc::StartLoad(CBaseGridView* view) {
    const HWND target = view ? view->GetSafeHwnd() : nullptr;
    m_loader.Start(view, [this, target] { LoadAttachments(target); });
}

void CVpskDoc::LoadAttachments(HWND view) {
    CVpskChildFrame* frame = m_pFrame;
    if (frame) frame->SetStatusText(m_bCurrency ? "Ждите..." : "Ждите...Чтение параметров выписки");
    auto result = std::make_unique<LoadResult>();
    // The worker's own connection: never the main one.
    auto own = std::make_unique<MarvoSql>();
    own->CreateConnect(nullptr, nullptr, nullptr, nullptr);
    // The lines go into their rows on a thread of their own while the next
    // lines are read: only the batches not yet made into rows are kept. The
    // rows are put in the order they are first shown in as they are made.
    CVpskRowsOrder order(m_bCurrency, m_nBankNo, kVpskDocLoadOrder);
    CVpskRowsBuilder builder(m_bCurrency, m_nBankNo, result->rows, result->statement, &order);
    CVpskRowsPipe pipe(builder);
    result->answerResult =
        ReadAnswerLines(*own, m_query.ID, !m_bCurrency,
                        [&](std::string_view key, std::string_view value) { pipe.Add(key, value); });
    pipe.Finish();
    result->order = std::move(order.Rows());
    result->summary = std::move(order.Summary());
    // SWIFT copies are made of the rows as read; the rows themselves go to the
    // window's thread, which hands them to the form. The connection is let go
    // once the rows are on their way.
    VpskRows swiftRows;
    if (m_bCurrency && m_nBankNo == 17) swiftRows = result->rows;
    LoadResult* handed = result.release();
    if (!view || !::PostMessage(view, WM_VPSK_ROWS_READY, 0, reinterpret_cast<LPARAM>(handed))) delete handed;
    own.reset();

    if (frame) frame->SetStatusText("Ждите...Извлечение приложений из архива");
    CString archive;
    archive.Format("%s\\Docs\\%d.zip", orn::path::ProgramFolder().GetString(), static_cast<int>(m_query.ID));
    const CString folder = MakeVpskTempFolder("_tmpVpsk");
    int extracted = 0;
    if (!folder.IsEmpty()) {
        std::lock_guard<std::mutex> lock(m_extractGuard);
        m_folders.push_back(folder);
        extracted = m_archive->Extract(archive, folder, frame) == 1 ? 1 : 0;
    }
    if (m_bCurrency && m_nBankNo == 17 && !folder.IsEmpty()) {
        if (frame) frame->SetStatusText("Ждите... Построение оригиналов SWIFT сообщений.");
        for (const sVpskRow& row : swiftRows)
            MakeSwiftOriginal(folder, row);
    }
    {
        std::lock_guard<std::mutex> lock(m_extractGuard);
        m_pendingFolder = folder;
        m_pendingExtracted = extracted;
    }
}

void CVpskDoc::TakeRows(std::unique_ptr<LoadResult> result) {
    if (!result) return;
    m_shownRows.clear();
    m_allRows.clear();
    // The rows keep their places in the move, and the order made of them with them.
    m_rows = std::move(result->rows);
    m_statement = result->statement;
    m_lastAnswerResult = result->answerResult;
    m_sortKeys = kVpskDocLoadOrder;
    m_nSortAppend = 0;
    m_allRows = std::move(result->order);
    // The accounts and the dates' limits were gathered as the rows were put in order.
    sVpskRowsSummary& summary = result->summary;
    if (m_allRows.size() != m_rows.size()) {
        m_allRows.clear();
        for (sVpskRow& row : m_rows)
            m_allRows.push_back(&row);
        SortAll();
        summary = sVpskRowsSummary();
        for (const sVpskRow* r : m_allRows)
            summary.Add(*r);
    }
    m_shownRows = m_allRows;
    if (!m_pForm) return;
    if (m_allRows.empty()) {
        m_pForm->DisableFilter();
    } else {
        m_pForm->FillAccounts(DistinctAccounts(summary, m_allRows));
        m_pForm->SetDataLimits(summary.operFrom, summary.operTo, summary.docFrom, summary.docTo);
    }
    m_pForm->ApplyToViews();
}

void CVpskDoc::TakeExtraction() {
    std::lock_guard<std::mutex> lock(m_extractGuard);
    m_workFolder = m_pendingFolder;
    m_nExtracted = m_pendingExtracted;
}

void CVpskDoc::ApplyFilter(sVpskFilter filter) {
    m_shownRows.clear();
    for (sVpskRow* r : m_allRows)
        if (VpskRowPasses(*r, filter, m_nBankNo)) m_shownRows.push_back(r);
}

void CVpskDoc::SortShown() {
    SortVpskRows(m_shownRows.begin(), m_shownRows.end(), m_bCurrency, m_nBankNo, m_sortKeys);
}

void CVpskDoc::SortAll() {
    SortVpskRows(m_allRows.begin(), m_allRows.end(), m_bCurrency, m_nBankNo, m_sortKeys);
}

BOOL CVpskDoc::CanCloseFrame(CFrameWnd*) {
    if (m_loader.IsBusy()) {
        ::MessageBox(nullptr, "Нельзя закрыть окно пока выполняется запрос к базе данных!", "Предупреждение",
                     MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return TRUE;
}

CString CVpskDoc::EnsureWorkFolder() {
    std::lock_guard<std::mutex> lock(m_extractGuard);
    if (m_workFolder.IsEmpty()) {
        m_workFolder = MakeVpskTempFolder("_tmpVpsk");
        if (!m_workFolder.IsEmpty()) m_folders.push_back(m_workFolder);
    }
    return m_workFolder;
}

CString CVpskDoc::DocumentsFolder() const {
    if (m_nExtracted && !m_workFolder.IsEmpty()) return m_workFolder;
    return orn::path::ProgramFolder() + "\\Docs\\";
}

namespace {

bool ReadWhole(const CString& path, std::string& text) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

} // namespace

void CVpskDoc::MakeSwiftOriginal(const CString& folder, const sVpskRow& row) {
    if (row.SubType != 8) return;
    const char* ext = row.IsRTF == 2 ? "rtf" : "txt";
    CString copy, source;
    copy.Format("%s%010.0fSW.%s", folder.GetString(), row.DocID, ext);
    source.Format("%s%010.0f.%s", folder.GetString(), row.DocID, ext);
    if (::PathFileExists(copy) || !::PathFileExists(source)) return;
    std::string text;
    if (!ReadWhole(source, text) || text.empty()) return;
    const size_t first = text.find("\\paperw");
    const size_t last = text.rfind("\\paperw");
    if (first == std::string::npos) return;
    std::string page = text.substr(last);
    if (page.find("Swift Output") == std::string::npos || page.find("FIN 103") == std::string::npos) return;
    const size_t brk = page.find("\\page");
    if (brk != std::string::npos) {
        const size_t nl = page.rfind('\n', brk);
        const size_t from = nl == std::string::npos ? 0 : nl;
        const size_t to = page.find('\n', brk);
        // Without a line end after the break the rest of the page is the line.
        page.erase(from, to == std::string::npos ? std::string::npos : to - from);
    }
    std::ofstream out(orn::path::NativeString(copy), std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << text.substr(0, first) << page;
    if (!out) return;
    m_swiftCopies.push_back(copy);
}
