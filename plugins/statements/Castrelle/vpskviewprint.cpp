// The view's commands that print and save documents through their print
// fields: preview, print, save.
#include <fstream>
#include <memory>
#include <sstream>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/checkmsgbox.h"
#include "docview/feldrin.h"
#include "platform/win/file.h"
#include "platform/win/path.h"
#include "printfields.h"
#include "savedlg.h"
#include "vpskdoc.h"
#include "vpskview.h"

namespace {

const char* const kPrintTitle = "Просмотр приложения";

// The job of a command on the window's thread: the main connection and boxes owned by the view.
sAttachFieldsJob ViewJob(CVpskView* view, sListsQuestion& question) {
    sAttachFieldsJob job;
    job.Lists = &question;
    job.AskLists = [](int& applyAll) {
        return StdCheckMessageBox(nullptr, "Печатать прикрепленные списки и/или реестры платежей?", "Вопрос",
                                  MB_YESNO | MB_ICONQUESTION, "Применить выбор для всех записей", &applyAll,
                                  -1);
    };
    job.Warn = [view](const CString& text) { view->MessageBox(text, kPrintTitle, MB_OK | MB_ICONWARNING); };
    return job;
}

// The selected document rows with an attachment.
std::vector<sVpskRow*> AttachedRows(CVpskView* view, int& selectedCount) {
    std::vector<sVpskRow*> rows;
    std::vector<int> selected;
    view->GetSelectedDocRows(selected);
    selectedCount = static_cast<int>(selected.size());
    CVpskDoc* doc = view->GetDoc();
    for (int i : selected)
        if (doc && doc->m_shownRows[static_cast<size_t>(i)]->SubType != 0)
            rows.push_back(doc->m_shownRows[static_cast<size_t>(i)]);
    return rows;
}

// The selected rows with an attachment once the user agrees to the action on
// them; none when no row is selected, none has an attachment or the user
// declines, each told under title. purpose: what the documents are chosen for
// ("печати"); verb: the action asked about ("Распечатать").
std::vector<sVpskRow*> AgreedAttachedRows(CVpskView* view, const char* title, const char* purpose,
                                          const char* verb) {
    int selectedCount = 0;
    std::vector<sVpskRow*> rows =
        view->GetDoc() ? AttachedRows(view, selectedCount) : std::vector<sVpskRow*>();
    // A view without a document also ends here, because the count then stays 0. Callers may
    // therefore use the document unchecked once the result is non-empty.
    if (selectedCount == 0) {
        view->MessageBox(CString("Не выделен ни один документ для ") + purpose + ".", title,
                         MB_OK | MB_ICONWARNING);
        return {};
    }
    if (rows.empty()) {
        view->MessageBox(CString("Не выделен ни один документ подходящий для ") + purpose + ".", title,
                         MB_OK | MB_ICONWARNING);
        return {};
    }
    CString ask;
    // The number is that of rows with an attachment, not of selected rows: five selected with
    // three attached asks about 3.
    ask.Format("%s документы (%d шт.)?", verb, static_cast<int>(rows.size()));
    if (view->MessageBox(ask, title, MB_YESNO | MB_ICONQUESTION) != IDYES) return {};
    return rows;
}

// The viewer takes the list and deletes it.
bool Render(std::unique_ptr<CDocShowArray>& list, const CString& file, CWnd* parent, std::string& text) {
    std::string path = file.GetString();
    ParseDocShowArrayToFile(list.release(), path.data(), parent);
    std::ifstream in(orn::path::NativeString(file), std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    in.close();
    ::DeleteFile(file);
    return true;
}

} // namespace

void CVpskView::OnPrintWithPreview() {
    CVpskDoc* doc = GetDoc();
    int selectedCount = 0;
    std::vector<sVpskRow*> rows = doc ? AttachedRows(this, selectedCount) : std::vector<sVpskRow*>();
    if (selectedCount == 0) {
        MessageBox("Не выделен ни один документ для просмотра.", kPrintTitle, MB_OK | MB_ICONWARNING);
        return;
    }
    GlobalData* g = GetGlobalData();
    // FineReport is a program-wide setting, forced to 1 for this command. Each exit after this
    // point has to put the saved value back.
    const LONG fineReport = g->FineReport;
    g->FineReport = 1;
    const CString folder = doc->EnsureWorkFolder();
    const CString listFile = folder + "tmpDocsFile.rtf";
    std::ofstream out(orn::path::NativeString(listFile), std::ios::binary | std::ios::trunc);
    if (!out) {
        MessageBox("Невозможно создать временный файл списка приложений: " + listFile, kPrintTitle,
                   MB_OK | MB_ICONERROR);
        g->FineReport = fineReport;
        return;
    }
    sListsQuestion question;
    if (selectedCount == 1) question.ForAll = question.Answer = 42;
    sAttachFieldsJob job = ViewJob(this, question);
    bool stopped = false;
    const std::string block = GetKeyIdRtf().GetString();
    for (sVpskRow* row : rows) {
        auto first = std::make_unique<CDocShowArray>();
        auto second = std::make_unique<CDocShowArray>();
        int hasSecond = 0;
        // A zero result ends the whole run, not just this row, and the preview is then skipped.
        if (LoadAttachmentDocument(*doc, *row, first.get(), &hasSecond, second.get(), job) == 0) {
            stopped = true;
            break;
        }
        // A row gives one page, or two when the loader reports a second list. Each page is
        // rendered separately and appended to the same list file.
        for (int page = 0; page < (hasSecond ? 2 : 1); ++page) {
            std::string text;
            if (!Render(page == 0 ? first : second, folder + "tmpDocFile.rtf", this, text)) {
                MessageBox("Невозможно открыть временный файл приложения: " + folder + "tmpDocFile.rtf",
                           kPrintTitle, MB_OK | MB_ICONERROR);
                stopped = true;
                break;
            }
            // The currency view's first page carries no key block.
            if (!(m_bCurrency && page == 0)) text += block;
            // The block is already appended, so the search covers it too. The break goes right
            // behind the five characters of the first match: found at 10, it is inserted at 15.
            // Text without a match is written unchanged.
            const size_t pard = text.find("\\pard");
            if (pard != std::string::npos) text.insert(pard + 5, "\\page");
            out << text;
        }
        if (stopped) break;
    }
    // Closing flushes the list to disk before the dialog opens it by name.
    out.close();
    if (!stopped) FileDocShowDialogExt(listFile, nullptr, 1, 1);
    g->FineReport = fineReport;
    ::DeleteFile(listFile);
}

void CVpskView::OnPrintDocuments() {
    CVpskDoc* doc = GetDoc();
    const std::vector<sVpskRow*> rows = AgreedAttachedRows(this, kPrintTitle, "печати", "Распечатать");
    if (rows.empty()) return;
    sListsQuestion question;
    sAttachFieldsJob job = ViewJob(this, question);
    for (sVpskRow* row : rows) {
        auto first = std::make_unique<CDocShowArray>();
        auto second = std::make_unique<CDocShowArray>();
        int hasSecond = 0;
        // Rows before the failing one have already been sent to print. The lists not yet released
        // are freed by their unique_ptr, as is an unused second list.
        if (LoadAttachmentDocument(*doc, *row, first.get(), &hasSecond, second.get(), job) == 0) break;
        // The print functions take their list and delete it.
        CString settings;
        PrePrintListExp(first.release(), this, 1, nullptr, 0, 0, settings);
        if (hasSecond) {
            // Clears whatever the first print left in settings, so the second list starts from an
            // empty string.
            settings.Empty();
            PrePrintListExp(second.release(), this, 1, nullptr, 0, 0, settings);
        }
    }
}

void CVpskView::OnSaveDocumentsAs() {
    const char* const title = "Сохранение приложений";
    // The rows serve only as a check here; the dialog receives the folder and this view, not the
    // list.
    if (AgreedAttachedRows(this, title, "сохранения", "Сохранить").empty()) return;
    CString folder;
    // The two kinds of view pass different keys for the folder choice. A false result ends the
    // command before the dialog is created.
    if (!ChooseSaveFolder(m_bCurrency ? "VpskCURSaveAsPath" : "VpskBYRSaveAsPath", folder, this)) return;
    CAttachSaveDlg dialog(folder, this);
    dialog.DoModal();
}
