// The journal view's export of queries to a text or an XML file, the import
// of query files and the export and import settings command.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "childframe.h"
#include "edition.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/markup.h"
#include "core/tevrand/moduleresource.h"
#include "expimpdlg.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "querydoc.h"
#include "queryexport.h"
#include "querymngimpl.h"
#include "queryview.h"
#include "resource.h"
#include "toolresource.h"
#include "pluginlib/typelists.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Carries selected journal rows out to a file and brings files in. The export command turns the
// selection into row numbers, asks for a path and, by the extension chosen, either writes each
// query straight to the file as text or gathers all of them in one XML document that is written at
// the end. Both ways reload a query and prepare the document for its type before putting out
// anything of it, and report a failed query by a negative code. The document's export settings
// steer both, and the last paths are kept in the profile. Import hands its files to the document
// and then refreshes the journal.
struct ExportFileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using ExportFile = std::unique_ptr<std::FILE, ExportFileCloser>;

// Text is held in code page 1251; with `oem` set it is recoded to 866, otherwise its bytes are
// copied as they are. The length is taken from the string, not from a terminating zero.
std::string ExportOem(const CString& text, bool oem) {
    const std::string_view bytes(text.GetString(), static_cast<size_t>(text.GetLength()));
    return oem ? Cp1251ToCp866(bytes) : std::string(bytes);
}

// Writes exactly the recoded bytes. The files are opened in binary mode, so a line end reaches the
// disk as the caller spelled it.
void ExportPut(std::FILE* f, const CString& text, bool oem) {
    const std::string bytes = ExportOem(text, oem);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
}

// Tells codes that may not serve as an XML element name as they stand: "40" and "-X" give true,
// "Num" and an empty code false. The cast and the 0x80 limit keep Cyrillic letters, negative as
// plain char, away from the ctype calls.
bool ExportStartsWithPunctOrDigit(const CString& code) {
    if (code.IsEmpty()) return false;
    const unsigned char c = static_cast<unsigned char>(code[0]);
    return c < 0x80 && (std::ispunct(c) || std::isdigit(c));
}

// XML reserves names that begin with these three letters in any case, so "xmlData" is caught and
// "XM" is not.
bool ExportXmlPrefix(const CString& code) {
    return code.GetLength() >= 3 && code.Left(3).CompareNoCase("XML") == 0;
}

// Query types that have an XML form.
bool HasXmlForm(long type, long bankNo) {
    switch (type) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 400:
    case 600:
        return true;
    case 80:
    case 82:
        // For another bank number these two types have no XML form, and one such query in the
        // selection takes XML out of the file dialog.
        return bankNo == 8;
    default:
        return false;
    }
}

// The account of a query as the exports write it.
CString ExportAccount(const sQuery& q, const sQueryType* type) {
    // Thirteen zeros stand for the account when the type is not given or its AccountKind is 0, so
    // the field is not left blank.
    if (!type || type->AccountKind == 0) return "0000000000000";
    char iban[IBAN::TextSize + 1] = {};
    q.IBAN.Get(iban, sizeof iban, 0);
    return iban;
}

CString ExportString(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// Profile section shared by all query types of one passport: an ID of "7" gives "Settings\7".
// Import falls back to it too.
CString ExportSettingsSection() {
    return CString("Settings\\") + GetPassport()->ID;
}

} // namespace

void CQueryView::ExportArray(const std::vector<std::pair<CString, CString>>& list, std::FILE* file) {
    if (CQueryDocument* doc = GetDoc()) WriteQueryParamsText(list, file, doc->m_ParamExpImp);
}

// Copies name and value pairs in their stored order, repeated names included, so the caller may
// trim or change them freely.
std::vector<std::pair<CString, CString>> CQueryView::LoadInParam(const sQuery& q) {
    std::vector<std::pair<CString, CString>> list;
    for (const auto& p : q.InputParams)
        list.emplace_back(p.Name, p.Value);
    return list;
}

// Appends one query to an open text file. Each -1 is returned before the first write, so a caller
// that goes on after a failure leaves no half-written query behind.
long CQueryView::MainExportQuery(long index, std::FILE* file) {
    CQueryDocument* doc = GetDoc();
    sQuery q;
    if (!doc || !doc->GetQuery(index, &q)) return -1;
    if (q.Load(nullptr, 1, 1, 1, nullptr) != 1) return -1;
    // Has to come before the reads below of the document's query type and bank setting, which
    // describe the type prepared last.
    if (!doc->PrepareForQueryType(q.QueryType, q.Account)) return -1;
    const sParamExpImp& s = doc->m_ParamExpImp;
    const GlobalData* g = GetGlobalData();
    const CString sep = s.m_ExpLimutSymbol;
    CString currency;
    // The ribbon journal writes the currency exactly when the bank's setting 31 is on.
    if (Edition().ribbon) {
        if (g->IbanMode == 1 && doc->m_BankSetting31 != 0)
            currency.Format(" %sCurr=%ld%s", sep.GetString(), q.Curr, sep.GetString());
    } else if (g->IbanMode == 1 && doc->m_BankSetting31 == 0) {
        CString setting34;
        bool open = false;
        // The currency is left out just when setting 34 was read and equals "1"; a setting that
        // could not be read counts as not set.
        if (!ReadBankSettingName(34, setting34, open) || setting34 != "1")
            currency.Format(" %sCurr=%ld%s", sep.GetString(), q.Curr, sep.GetString());
    }
    // The name stored with the query wins; the type's name fills in when that is empty.
    const CString name = q.TypeName[0] ? CString(q.TypeName) : CString(doc->m_QueryType.Name);
    CString header;
    // With "|" as the separator, type 3, no account and currency 980 the line reads "*****
    // |Type=3| |Acc=0000000000000| |Curr=980| - " and the name. The currency text brings its own
    // leading space, so leaving it out leaves no gap.
    header.Format("***** %sType=%ld%s %sAcc=%s%s%s - %s\r\n", sep.GetString(), q.QueryType, sep.GetString(),
                  sep.GetString(), ExportAccount(q, &doc->m_QueryType).GetString(), sep.GetString(),
                  currency.GetString(), name.GetString());
    ExportPut(file, header, s.m_ExpCharset == 1);
    if (s.m_ExpInParam) {
        // Section marks are plain ASCII, the same bytes in both code pages, so they need no
        // recoding.
        ExportPut(file, "[IN_PARAM]\r\n", false);
        ExportArray(LoadInParam(q), file);
    }
    if (s.m_ExpOutParam) {
        ExportPut(file, "[OUT_PARAM]\r\n", false);
        ExportArray(ReadAnswers(q.ID, MainConnection), file);
    }
    // A row of 51 "#" signs closes each query's part of the file.
    ExportPut(file, CString('#', 51) + "\r\n", false);
    if (g->IbanMode == 1) doc->m_QueryAccount = doc->m_JournalAccount;
    return 1;
}

// Fills eight slots, so `tags` must have room for eight. Slot 0 is the code that opens a document
// block and slot 1 the one that ends it; slots 2 to 7 become attributes of the block. Codes are
// compared with case, so "DB", which ends a block, differs from "Db", an attribute.
void CQueryView::SetConstTagsForExportToXML(CString* tags, const sQuery& q) {
    sQueryType type;
    type.QueryType = q.QueryType;
    type.Load(MainConnection);
    const bool kind2 = type.AccountKind == 2;
    const char* values[8] = {"DocDate",
                             kind2 ? "I3" : "DB",
                             "DocDate",
                             "Num",
                             kind2 ? "I2" : "",
                             "Acc",
                             kind2 ? "DebQ" : "Db",
                             kind2 ? "CreQ" : "Credit"};
    for (int i = 0; i < 8; ++i)
        tags[i] = values[i];
}

// Adds one QUERY element to the shared document. Failures return before the first AddElem, and
// each later return steps back out to the level it began at, so the next query becomes a sibling.
long CQueryView::MainExportQueryToXML(long index, CMarkup& xml) {
    CQueryDocument* doc = GetDoc();
    sQuery q;
    if (!doc || !doc->GetQuery(index, &q)) return -1;
    if (q.Load(nullptr, 1, 1, 1, nullptr) != 1) return -1;
    if (!doc->PrepareForQueryType(q.QueryType, q.Account)) return -1;
    const sParamExpImp& s = doc->m_ParamExpImp;
    xml.AddElem("QUERY");
    xml.SetAttrib("TYPE", static_cast<int>(q.QueryType));
    xml.SetAttrib("ACCOUNT", ExportAccount(q, &doc->m_QueryType));
    // One comparison serves both editions: the ribbon one needs setting 31 on, the other needs it
    // off.
    if (GetGlobalData()->IbanMode == 1 && (doc->m_BankSetting31 != 0) == Edition().ribbon)
        xml.SetAttrib("CURR", static_cast<int>(q.Curr));
    xml.SetAttrib("NAME", doc->m_QueryType.Name);
    xml.IntoElem();
    if (s.m_ExpInParam) {
        xml.AddElem("INPUT");
        xml.IntoElem();
        for (auto [code, value] : LoadInParam(q)) {
            value.TrimLeft();
            value.TrimRight();
            // Despite its name, the setting being on leaves empty values out; the answers below
            // follow it as well.
            if (s.m_ExpInParamEmpty && value.IsEmpty()) continue;
            // An input parameter whose code cannot be an element name is dropped, whereas an
            // answer starting with a digit or sign is kept under a prefix.
            if (ExportStartsWithPunctOrDigit(code) || ExportXmlPrefix(code) || code.Find(' ') >= 0 ||
                code == "ER_SEND")
                continue;
            xml.AddElem(code, value);
        }
        xml.OutOfElem();
    }
    if (!s.m_ExpOutParam) {
        xml.OutOfElem();
        return 1;
    }
    xml.AddElem("OUTPUT");
    xml.IntoElem();
    auto answers = ReadAnswers(q.ID, MainConnection);
    for (auto& item : answers) {
        item.second.TrimLeft();
        item.second.TrimRight();
    }
    CString tags[8];
    SetConstTagsForExportToXML(tags, q);
    // A slot without a name matches nothing, not even an answer whose code is empty.
    auto isTag = [&](const CString& code, int slot) { return !tags[slot].IsEmpty() && code == tags[slot]; };
    bool docOpen = false, endClosed = false;
    // Turns the flat list of answers into blocks. With AccountKind other than 2, the codes
    // DocDate, Num, X, DB, Y give a DOC with Num as an attribute and X inside, then DB and Y after
    // it, directly under OUTPUT.
    for (size_t i = 0; i < answers.size(); ++i) {
        const CString& code = answers[i].first;
        const CString& value = answers[i].second;
        if (s.m_ExpInParamEmpty && value.IsEmpty()) continue;
        if (code.Find(' ') >= 0 || ExportXmlPrefix(code) || code == "-01" || code == "-02" || code == "101" ||
            code == "ER_SEND")
            continue;
        // These codes go out as attributes of DOC, gathered by the look-ahead below, so they are
        // not repeated as elements.
        if (isTag(code, 3) || isTag(code, 4) || isTag(code, 5) || isTag(code, 6) || isTag(code, 7)) continue;
        // The prefix makes a valid element name: "40" becomes "P_40".
        const CString name = ExportStartsWithPunctOrDigit(code) ? "P_" + code : code;
        if (isTag(code, 1) && docOpen && !endClosed) {
            // Only the first end marker closes the block it ends.
            xml.OutOfElem();
            docOpen = false;
            // Stays set for the rest of the query, so an end marker in a later block is written as
            // a plain element inside it. The marker that closed the block goes on to AddElem and
            // lands beside DOC.
            endClosed = true;
        } else if (isTag(code, 0)) {
            if (docOpen) xml.OutOfElem();
            CString attrs[8];
            // Attributes must be set before the block is entered, so the answers are read ahead up
            // to the next opening or end marker. The test k > i keeps the opening code itself from
            // stopping the search; if a code repeats, its last value stays.
            for (size_t k = i; k < answers.size(); ++k) {
                if (k > i && (isTag(answers[k].first, 0) || isTag(answers[k].first, 1))) break;
                for (int slot = 2; slot < 8; ++slot)
                    if (isTag(answers[k].first, slot)) attrs[slot] = answers[k].second;
            }
            xml.AddElem("DOC");
            xml.SetAttrib(tags[3], attrs[3]);
            xml.SetAttrib(tags[2], attrs[2]);
            xml.SetAttrib(tags[5], attrs[5]);
            if (!tags[4].IsEmpty()) xml.SetAttrib(tags[4], attrs[4]);
            xml.SetAttrib(tags[6], attrs[6]);
            xml.SetAttrib(tags[7], attrs[7]);
            xml.IntoElem();
            docOpen = true;
            continue;
        }
        xml.AddElem(name, value);
    }
    // A last block with no end marker is still open here; without this step the two below would
    // leave the XML one level too deep.
    if (docOpen) xml.OutOfElem();
    xml.OutOfElem();
    xml.OutOfElem();
    return 1;
}

// Builds the whole document in memory and writes it once, after the check that it is well formed.
// Returns 1 when written and 0 when given up.
long CQueryView::ExportXML(const std::vector<ROWCOL>& rows, const CString& path) {
    CQueryDocument* doc = GetDoc();
    if (!doc) return 0;
    const bool oem = doc->m_ParamExpImp.m_ExpCharset != 0;
    CMarkup xml;
    xml.AddElem("ROOT");
    xml.IntoElem();
    ExportFile file(std::fopen(orn::path::NativeString(path).c_str(), "wb"));
    if (!file) {
        MessageBox("Не могу сохранить файл " + path, "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Ждите...");
    CWaitCursor wait;
    int count = 0;
    for (ROWCOL row : rows) {
        const long rc = MainExportQueryToXML(RowToIndex(row), xml);
        if (rc < 0) {
            ShowError(rc);
            // With a single row there is nothing to go on with, so the question is not asked.
            if (rows.size() > 1 &&
                MessageBox("Продолжить?", "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
                return 0;
            continue;
        }
        ++count;
        CString status;
        status.Format("Экспортировано %d запросов...", count);
        if (doc->m_pFrame) doc->m_pFrame->SetStatusText(status);
    }
    xml.OutOfElem();
    if (!xml.IsWellFormed()) {
        MessageBox("Неверный формат экспортируемых данных.", "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    // The encoding named in the declaration and the recoding in ExportPut follow the same flag, so
    // they must change together.
    const CString text = CString(oem ? "<?xml version = '1.0' encoding = 'cp866'?>\r\n"
                                     : "<?xml version = '1.0' encoding = 'windows-1251'?>\r\n") +
                         xml.GetDoc();
    ExportPut(file.get(), text, oem);
    file.reset();
    if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Готово!");
    // FollowMayTake refuses new rows while some are selected, so clearing the selection lets the
    // journal follow changes again.
    ClearSelection();
    Redraw();
    CString done;
    done.Format("Экспортировано %d запросов.", count);
    MessageBox(done, "Сообщение", MB_OK | MB_ICONINFORMATION);
    return 1;
}

void CQueryView::OnExport() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    CModuleResourceManage resources(JournalModule());
    CRowColArray selected;
    GetSelectedRows(selected);
    // Row numbers are kept across the dialogs below. That holds because TakeFollowed puts no new
    // rows in while a modal window is over the journal, so a RowsLetGo must not be held here.
    std::vector<ROWCOL> rows;
    std::vector<sQuery> queries;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        sQuery q;
        if (!doc->GetQuery(RowToIndex(selected[i]), &q)) return;
        if (selected.GetSize() > 1) {
            long first, view, change;
            CheckQueryViewRight(&first, &view, &change, &q);
            // In a selection of several, a query whose view and change both come back 0 is left
            // out silently; if none remain, the message below appears.
            if (view == 0 && change == 0) continue;
        }
        rows.push_back(selected[i]);
        queries.push_back(q);
    }
    if (rows.empty()) {
        MessageBox("Не выделена ни одна строка в таблице - нечего экспортировать!", "Сообщение",
                   MB_OK | MB_ICONWARNING);
        return;
    }
    const sParamExpImp& s = doc->m_ParamExpImp;
    const CString last = orn::profile::GetString(ExportSettingsSection(), "ExportPath", "");
    // Either slash may end the folder: "C:\Out\a.txt" is cut at 6 into "C:\Out\" and "a.txt". With
    // no slash the whole text is the name and the folder stays empty.
    const int cut = std::max(last.ReverseFind('\\'), last.ReverseFind('/'));
    CString name = cut >= 0 ? last.Mid(cut + 1) : last;
    const CString folder = cut >= 0 ? last.Left(cut) + "\\" : CString();
    if (s.m_ExpGenNewName) {
        const sQuery& q = queries.front();
        // One query gives its type and ID; several give the first one's type and their count, so
        // five rows starting with type 4 supply 4 and 5.
        name.Format(ExportString(rows.size() == 1 ? IDS_EXPORT_ONE : IDS_EXPORT_MANY),
                    static_cast<int>(q.QueryType),
                    static_cast<int>(rows.size() == 1 ? q.ID : static_cast<long>(rows.size())));
    }
    // A single query without an XML form withdraws XML for the whole selection; a name ending in
    // .xml is then written as text.
    bool xmlOffered = true;
    for (const auto& q : queries)
        xmlOffered = xmlOffered && HasXmlForm(q.QueryType, doc->m_BankNo);
    char cwd[1024] = {};
    GetCurrentDirectory(sizeof cwd, cwd);
    CFileDialog dialog(FALSE, "txt", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       xmlOffered
                           ? "Текстовые файлы (*.txt)|*.txt|XML файлы (*.xml)|*.xml|Все файлы (*.*)|*.*|"
                           : "Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*|",
                       this);
    // The dialog keeps just a pointer, so `folder` must live until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder;
    dialog.m_ofn.lpstrTitle = "Экспорт запросов в файл";
    const INT_PTR answer = dialog.DoModal();
    // The file dialog can change the process's current directory; it is put back before the answer
    // is looked at, so cancelling restores it too.
    SetCurrentDirectory(cwd);
    if (answer != IDOK) return;
    const CString path = dialog.GetPathName();
    orn::profile::WriteString(ExportSettingsSection(), "ExportPath", path);
    if (xmlOffered && dialog.GetFileExt().CompareNoCase("XML") == 0) {
        ExportXML(rows, path);
        return;
    }
    ExportFile file(std::fopen(orn::path::NativeString(path).c_str(), "wb"));
    if (!file) {
        MessageBox("Не могу сохранить файл " + path, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Ждите...");
    int count = 0;
    {
        CWaitCursor wait;
        for (ROWCOL row : rows) {
            const long rc = MainExportQuery(RowToIndex(row), file.get());
            if (rc < 0) {
                ShowError(rc);
                if (rows.size() > 1 &&
                    MessageBox("Продолжить?", "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
                    return;
                continue;
            }
            ++count;
            CString status;
            status.Format("Экспортировано %d запросов...", count);
            if (doc->m_pFrame) doc->m_pFrame->SetStatusText(status);
        }
    }
    // Closing flushes the buffered text, so the converter started below finds the complete file.
    file.reset();
    if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Готово!");
    ClearSelection();
    Redraw();
    // A nonzero result from the converter ends the command without the message of success.
    if (!s.m_ExpConv.IsEmpty() && RunConverter(s.m_ExpConv, path) != 0) return;
    CString done;
    done.Format("Экспортировано %d запросов.", count);
    MessageBox(done, "Сообщение", MB_OK | MB_ICONINFORMATION);
}

// The settings are loaded again before they are shown. Cancelling keeps what was loaded; OK copies
// the dialog's values to the document and then stores them.
void CQueryView::OnNastrExpImp() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    CModuleResourceManage resources(JournalModule());
    CExpImpSettingsDlg dialog(this);
    doc->m_ParamExpImp.Load(0);
    dialog.From(doc->m_ParamExpImp);
    if (dialog.DoModal() != IDOK) return;
    dialog.To(doc->m_ParamExpImp);
    doc->WriteParamExpImp();
}

// Imports either every file of the configured folder after one confirmation, or one file picked in
// a dialog. Both ways end in Refresh, so the journal shows what came in.
void CQueryView::OnImport() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    const sParamExpImp& s = doc->m_ParamExpImp;
    if (s.m_ImpAllFilesInFolder == 1) {
        CString question;
        question.Format(
            "Автоматический импорт файлов из каталога '%s'.\r\nБудет выполнен импорт данных из всех "
            "файлов каталога.\r\n\r\nПродолжить?",
            s.m_ImpFolder.GetString());
        if (MessageBox(question, "Импорт файлов", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
        // With an error code passed, a folder that cannot be opened gives an empty walk instead of
        // an exception.
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(orn::path::NativeString(s.m_ImpFolder), error)) {
            const std::string file = entry.path().filename().string();
            if (file.empty() || file[0] == '.') continue;
            // Folder and name are joined as they are, so the configured folder must end with a
            // separator.
            CString path = s.m_ImpFolder + file.c_str();
            doc->ExecImport(reinterpret_cast<long>(path.GetString()), this, nullptr);
        }
        Refresh();
        return;
    }
    const Passport* p = GetPassport();
    CString section;
    // A journal of one type remembers its own import path: ID "7", MFO 300001 and type 3 give
    // "Settings\7:300001\Q3".
    if (doc->m_AllTypes)
        section.Format("Settings\\%s", p->ID);
    else
        section.Format("Settings\\%s:%d\\Q%d", p->ID, static_cast<int>(p->MFO),
                       static_cast<int>(doc->m_QueryType.QueryType));
    CString file = orn::profile::GetString(section, "ImportPath", "query.txt");
    // The default name doubles as the sign that this type has no path saved yet, and the
    // passport's common section is asked next.
    if (!doc->m_AllTypes && file == "query.txt")
        file = orn::profile::GetString(ExportSettingsSection(), "ImportPath", "query.txt");
    char cwd[1024] = {};
    GetCurrentDirectory(sizeof cwd, cwd);
    CFileDialog dialog(TRUE, "txt", file, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*|", this);
    dialog.m_ofn.lpstrTitle = "Импорт запросов из файла";
    const INT_PTR answer = dialog.DoModal();
    SetCurrentDirectory(cwd);
    if (answer != IDOK) return;
    CString path = dialog.GetPathName();
    orn::profile::WriteString(section, "ImportPath", path);
    doc->ExecImport(reinterpret_cast<long>(path.GetString()), this, nullptr);
    Refresh();
}
