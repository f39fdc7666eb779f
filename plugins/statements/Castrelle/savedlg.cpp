/*
 * Saves the selected attachment documents as RTF files on a worker thread while a modal dialog
 * shows the progress. Run copies the rows on the dialog's thread and starts the worker, which
 * loads each document, exports its one or two lists through a temporary file, joins them and
 * writes the result under a name from SavedDocumentName. The worker shows no boxes itself: it
 * sends a BoxRequest to the dialog and waits for the answer. Progress and the end of the run are
 * posted, and OnDone then joins the thread and closes the dialog.
 */
#include "savedlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/checkmsgbox.h"
#include "docview/docfiles.h"
#include "docview/feldrin.h"
#include "pluginlib/passport.h"
#include "pluginlib/profilefolder.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/file.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/profile.h"
#include "printfields.h"
#include "resource.h"
#include "vpskarchive.h"
#include "vpskdoc.h"
#include "vpskview.h"

namespace {

// Messages of the worker to its dialog.
const UINT kZeroMessage = 0x500;
const UINT kProgressMessage = WM_USER + 0x110; // wParam saved, lParam of
const UINT kAskMessage = WM_USER + 0x111;      // lParam: the request, answered in place
const UINT kDoneMessage = WM_USER + 0x112;

// A box the worker asks the dialog's thread to show.
struct BoxRequest {
    // The kind starts as Error, so a warning needs only its text. The check box state starts as 1
    // and is passed to the lists question in that state.
    enum Kind { Lists, Error } kind = Error;
    CString text;
    int applyAll = 1;
    int answer = 0;
};

// Binary mode keeps the bytes as exported. An existing but empty file counts as read and gives an
// empty text; false means only that the file could not be opened.
bool ReadAll(const CString& path, std::string& text) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

} // namespace

int ChooseSaveFolder(const char* key, CString& folder, CWnd* view) {
    // The first choice starts in the user's own folder: the temporary folder
    // is the system's, shared with every user.
    const char* home = std::getenv("HOME");
    const CString own = home && *home ? orn::path::FromNative(home) : CString(VpskTmpDir());
    const CString start = orn::profile::GetString(VpskProfileSection(), key, own);
    char path[MAX_PATH] = {};
    std::snprintf(path, sizeof path, "%s", start.GetString());
    // Emptied first, so a cancelled choice leaves an empty folder, returns 0 and keeps the
    // remembered one unchanged.
    folder.Empty();
    if (BrowseForFolder(view, path, "Выбор пути для сохранения документов из приложения", "") == 1) {
        folder = path;
        // SavedDocumentName joins folder and name without a separator, so the folder has to end in
        // one.
        if (!folder.IsEmpty() && folder.Right(1) != "\\" && folder.Right(1) != "/") folder += "\\";
    }
    if (folder.IsEmpty()) return 0;
    orn::profile::WriteString(VpskProfileSection(), key, folder);
    return 1;
}

CString SavedDocumentName(const CString& folder, const CString& number, const Date& date,
                          std::vector<CString>& used) {
    // The number is the bank's text: only its last part names the file. A
    // document without a number is named by its date alone ("_DDMMYYYY").
    const CString safe = SafeFileName(number);
    // A number that leaves nothing usable gives an empty result, which tells the caller to refuse
    // the document; a number that was empty from the start is accepted.
    if (safe.IsEmpty() && !number.IsEmpty()) return CString();
    char datePart[32] = {};
    std::snprintf(datePart, sizeof datePart, "%02d%02d%d", static_cast<int>(date.GetDay()),
                  static_cast<int>(date.GetMonth()), static_cast<int>(date.GetYear()));
    CString name;
    // Number 17 of 5 March 2024 becomes "17_05032024". If that name is already in use, the suffix
    // is the count of names so far plus one: with four names recorded, the new one ends in "_5".
    name.Format("%s%s_%s", folder.GetString(), safe.GetString(), datePart);
    for (const CString& u : used)
        if (u == name) {
            CString again;
            again.Format("%s_%d", name.GetString(), static_cast<int>(used.size()) + 1);
            name = again;
            break;
        }
    used.push_back(name);
    return name + ".rtf";
}

bool SaveDocumentFile(const CString& target, const std::string& document) {
    // Made anew in the folder the user chose (others may write into it) and
    // renamed over the name when whole: a document not written whole is no
    // saved document, and nothing is written through a link planted there.
    return orn::privacy::WriteFileAnew(orn::path::NativeString(target), document.data(), document.size(),
                                       orn::privacy::NewFile::kAsUmask);
}

BEGIN_MESSAGE_MAP(CAttachSaveDlg, CDialog)
ON_BN_CLICKED(IDC_SAVE_CANCEL, OnStop)
ON_MESSAGE(kZeroMessage, OnZero)
ON_MESSAGE(kProgressMessage, OnProgress)
ON_MESSAGE(kAskMessage, OnAsk)
ON_MESSAGE(kDoneMessage, OnDone)
END_MESSAGE_MAP()

CAttachSaveDlg::CAttachSaveDlg(const CString& folder, CVpskView* view)
    : CDialog(IDD_ATTACH_SAVE, view), m_folder(folder), m_view(view) {}

CAttachSaveDlg::~CAttachSaveDlg() {
    // Destroying a std::thread that is still joinable ends the program. The wait also keeps this
    // object alive for as long as the worker uses it.
    if (m_worker.joinable()) m_worker.join();
}

BOOL CAttachSaveDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_SAVE_COUNT, "Документов сохранено");
    SetDlgItemText(IDC_SAVE_PERCENT, "0%");
    // Comes last because the worker is given m_hWnd and may send messages to it at once.
    Run();
    return TRUE;
}

LRESULT CAttachSaveDlg::OnZero(WPARAM wParam, LPARAM) {
    if (auto* value = reinterpret_cast<int*>(wParam)) *value = 0;
    return 1;
}

LRESULT CAttachSaveDlg::OnProgress(WPARAM saved, LPARAM of) {
    m_saved = static_cast<int>(saved);
    const int n = static_cast<int>(of);
    // Zero documents would divide by zero. The percentage is rounded up: 1 of 3 gives 33.3 and
    // shows 34%.
    const float step = n > 0 ? 100.0f / static_cast<float>(n) : 0.0f;
    const int percent = static_cast<int>(std::ceil(static_cast<float>(saved) * step));
    CString text;
    text.Format("%d%%", percent);
    SetDlgItemText(IDC_SAVE_PERCENT, text);
    if (CWnd* bar = GetDlgItem(IDC_SAVE_PROGRESS)) bar->SendMessage(PBM_SETPOS, saved, 0);
    text.Format("Документов сохранено %d из %d", static_cast<int>(saved), n);
    SetDlgItemText(IDC_SAVE_COUNT, text);
    return 0;
}

LRESULT CAttachSaveDlg::OnAsk(WPARAM, LPARAM lParam) {
    auto* request = reinterpret_cast<BoxRequest*>(lParam);
    if (!request) return 0;
    // Runs on the dialog's thread while the worker waits inside SendMessage, so the answer can be
    // written straight into the request on the worker's stack. m_view is set here, since without a
    // view Run collects no rows and the worker has nothing to ask.
    if (request->kind == BoxRequest::Lists)
        request->answer = StdCheckMessageBox(nullptr, "Печатать прикрепленные списки и/или реестры платежей?",
                                             "Вопрос", MB_YESNO | MB_ICONQUESTION,
                                             "Применить выбор для всех записей", &request->applyAll, -1);
    else
        request->answer = m_view->MessageBox(request->text, "Просмотр приложения", MB_OK | MB_ICONERROR);
    return 1;
}

LRESULT CAttachSaveDlg::OnDone(WPARAM, LPARAM) {
    // The worker posts this message as its last act, so the join is short. Were it sent instead,
    // the worker would wait for this handler and the handler for the worker.
    if (m_worker.joinable()) m_worker.join();
    EndDialog(IDOK);
    return 0;
}

void CAttachSaveDlg::Run() {
    CVpskDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    std::vector<sVpskRow> rows;
    std::vector<int> selected;
    if (doc && m_view->GetSelectedDocRows(selected))
        for (int i : selected) {
            // Rows are copied, so the worker's list does not depend on m_shownRows while it runs.
            // Rows with SubType 0 are left out and do not count in the total shown.
            const sVpskRow& r = *doc->m_shownRows[static_cast<size_t>(i)];
            if (r.SubType != 0) rows.push_back(r);
        }
    if (doc) doc->EnsureWorkFolder();
    const std::string keyBlock = m_view ? m_view->GetKeyIdRtf().GetString() : "";
    const HWND dialog = m_hWnd;
    m_worker = std::thread([this, doc, rows, keyBlock, dialog]() mutable {
        GlobalData* g = GetGlobalData();
        // The flag is global, so its old value is kept and put back after the loop. The breaks
        // below leave only the loop and still reach that line.
        const LONG fineReport = g->FineReport;
        g->FineReport = 1;
        // The worker's own connection for every look-up of the builder.
        MarvoSql own;
        own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
        auto ask = [dialog](BoxRequest& request) {
            ::SendMessage(dialog, kAskMessage, 0, reinterpret_cast<LPARAM>(&request));
        };
        sListsQuestion question;
        sAttachFieldsJob job;
        job.Connection = &own;
        job.Lists = &question;
        // The request lives on this stack, which works only because ask returns after the dialog
        // has filled it in.
        job.AskLists = [&](int& applyAll) {
            BoxRequest r;
            r.kind = BoxRequest::Lists;
            ask(r);
            applyAll = r.applyAll;
            return r.answer;
        };
        job.Warn = [&](const CString& text) {
            BoxRequest r;
            r.text = text;
            ask(r);
        };
        auto fail = [&](const CString& text) {
            BoxRequest r;
            r.text = text;
            ask(r);
        };
        std::vector<CString> used;
        const int n = static_cast<int>(rows.size());
        int saved = 0;
        for (sVpskRow& row : rows) {
            // A document that throws is named and passed over; it never ends the program.
            try {
                if (!doc) break;
                auto first = std::make_unique<CDocShowArray>();
                auto second = std::make_unique<CDocShowArray>();
                int hasSecond = 0;
                // A result of 0 ends the whole run, unlike an unusable name, which passes over one
                // row. The user has already been told through job.Warn.
                if (LoadAttachmentDocument(*doc, row, first.get(), &hasSecond, second.get(), job) == 0) break;
                const CString target = SavedDocumentName(m_folder, row.DocNum, row.DocDate, used);
                if (target.IsEmpty()) {
                    fail("Номер документа \"" + row.DocNum +
                         "\" не может быть именем файла; документ не сохранен.");
                    continue;
                }
                const CString export1 = doc->WorkFolder() + "tmpDocFile.rtf";
                // The export takes the list and deletes it.
                auto exportList = [&](std::unique_ptr<CDocShowArray>& list, std::string& text) {
                    // The export takes a writable path, hence the copy. Both parts use the same
                    // temporary file, so it is read and deleted before the next export.
                    std::string path = export1.GetString();
                    PrePrintListExpInFile(list.release(), nullptr, 1, path.data(), 0, 0);
                    const bool read = ReadAll(export1, text);
                    ::DeleteFile(export1);
                    return read;
                };
                std::string part;
                if (!exportList(first, part)) {
                    fail("Невозможно открыть временный файл приложения: " + export1);
                    break;
                }
                std::string document = part;
                if (hasSecond) {
                    std::string page;
                    if (!exportList(second, page)) {
                        fail("Невозможно открыть временный файл приложения: " + export1);
                        break;
                    }
                    page = InsertRtfPageBreak(page + keyBlock);
                    if (!document.empty()) {
                        // Two RTF texts cannot simply be put end to end. The second loses its
                        // opening "{\rtf1" and its font table, the first its last brace:
                        // "{\rtf1{\fonttbl A}X}" and "{\rtf1{\fonttbl B}Y}" join as
                        // "{\rtf1{\fonttbl A}XY}". Font numbers in the second part then refer to
                        // the first part's table.
                        const size_t rtf = page.find("{\\rtf1");
                        if (rtf != std::string::npos) {
                            // 6 is the length of "{\rtf1". Without a font table, or if its braces
                            // never balance, only these characters are cut.
                            size_t end = rtf + 6;
                            const size_t fonts = page.find("{\\fonttbl", rtf);
                            if (fonts != std::string::npos) {
                                int depth = 0;
                                for (size_t i = fonts; i < page.size(); ++i) {
                                    // The character after a backslash is skipped, so an escaped
                                    // brace in a font name does not change the depth.
                                    if (page[i] == '\\') {
                                        ++i;
                                        continue;
                                    }
                                    if (page[i] == '{') ++depth;
                                    if (page[i] == '}' && --depth == 0) {
                                        end = i + 1;
                                        break;
                                    }
                                }
                            }
                            page.erase(rtf, end - rtf);
                        }
                        // The second part takes the place of the first part's closing brace.
                        document.pop_back();
                    }
                    document += page;
                }
                // A document that cannot be written is told and not counted;
                // the run goes on with the next row.
                if (!SaveDocumentFile(target, document)) {
                    fail("Невозможно записать файл документа: " + target + "; документ не сохранен.");
                    if (m_stop) break;
                    continue;
                }
                // Counted only after the file is written, so refused documents leave the final
                // figure below the total.
                ++saved;
                ::PostMessage(dialog, kProgressMessage, static_cast<WPARAM>(saved), n);
            } catch (...) {
                fail("Документ \"" + row.DocNum + "\" не сохранен.");
            }
            // Tested after a document is finished, so a stop does not cut one off halfway.
            if (m_stop) break;
        }
        g->FineReport = fineReport;
        ::PostMessage(dialog, kDoneMessage, 0, 0);
    });
}
