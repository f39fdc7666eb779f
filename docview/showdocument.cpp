#include "docview/showdocument.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/carbonel/money.h"
#include "core/carbonel/printedamount.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docfiles.h"
#include "docview/tablelayout.h"
#include "docview/textprint.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

IMPLEMENT_DYNCREATE(CShowDocument, CDocument)

namespace {

// The line number of the most recent fill: a continuation goes on after it.
long g_lastFillLine = 0;

// A text printed whole is wrapped within the form's line when at least this
// much of the line is left after its column, else within its own field.
constexpr size_t kMinWrapWidth = 10;

bool PageBreakByDefault() {
    return GetGlobalData()->ViewerOption == 0;
}

bool IsFiller(char c) {
    return c == ' ' || c == '-' || c == '+' || (c >= '0' && c <= '9');
}

// The code after a placeholder's prefix: up to a blank, ">", "+", "-" or the
// end, at most 255; a view into the line, valid until the line changes.
std::string_view ExtractFieldCode(const std::string& s, size_t from) {
    if (from >= s.size()) return {};
    const size_t end = std::min(s.size(), from + 255);
    size_t i = from;
    while (i < end) {
        const char c = s[i];
        if (c == ' ' || c == '>' || c == '+' || c == '-') break;
        ++i;
    }
    return std::string_view(s).substr(from, i - from);
}

// The text up to its first zero byte, as a C text of it reads.
std::string_view UpToZero(std::string_view s) {
    return s.substr(0, s.find('\0'));
}

// A value spanning lines holds "\r\n" or "\n\r".
bool HoldsLineBreak(const std::string& v) {
    if (v.find('\n') == std::string::npos) return false;
    return v.find("\r\n") != std::string::npos || v.find("\n\r") != std::string::npos;
}

// Each line break of the text ("\r\n", "\n\r", "\r" or "\n") one blank.
void BreaksAsBlanks(CString& value) {
    const std::string& v = value.str();
    if (v.find_first_of("\r\n") == std::string::npos) return;
    std::string out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        if (i + 1 < v.size() && (v[i + 1] == '\r' || v[i + 1] == '\n') && v[i + 1] != c) ++i;
        out += ' ';
    }
    value = CString(std::move(out));
}

void CleanMoneyText(CString& value) {
    value.Trim();
    value.Remove('\n');
    value.Remove('\r');
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The code of a line that is a table's placeholder "<#code>" alone, else "".
std::string TableCodeOfLine(const std::string& line) {
    const size_t lt = line.find_first_not_of(' ');
    if (lt == std::string::npos || line.compare(lt, 2, "<#") != 0) return {};
    const size_t gt = line.find('>', lt);
    if (gt == std::string::npos || line.find_first_not_of(' ', gt + 1) != std::string::npos) return {};
    std::string code = line.substr(lt + 2, gt - lt - 2);
    while (!code.empty() && code.back() == ' ')
        code.pop_back();
    return orn::docview::IsTableCode(code) ? code : std::string();
}

// The paths of the forms under a program folder, made once for the folder.
struct FormPaths {
    CString folder;
    CString program; // the folder and "\\"
    CString ini;     // its list of forms
    // The last form file's path (the same form is printed again and again).
    mutable CString lastName, lastPath;
    mutable bool lastRtf = false;

    const CString& FormPath(const CString& fileName, bool rtf) const {
        if (lastPath.IsEmpty() || lastRtf != rtf || lastName != fileName) {
            lastName = fileName;
            lastRtf = rtf;
            lastPath = program + "forms\\" + (rtf ? "RTF\\" : "") + fileName;
        }
        return lastPath;
    }
};

const FormPaths& FormPathsOf(const CString& folder) {
    thread_local FormPaths paths;
    if (paths.program.IsEmpty() || paths.folder != folder) {
        paths = FormPaths();
        paths.folder = folder;
        paths.program = folder + "\\";
        paths.ini = paths.program + "forms\\forms.ini";
    }
    return paths;
}

// A line of a text form as printing reads it.
struct FormLine {
    std::string text;  // up to its first zero byte, as its C text reads
    std::string table; // the code of a table's placeholder alone on the line, else empty
    bool part = false; // begins with "*": a part's end
    // Begins with "?" (the mark read off): a line of a field printed only
    // where it holds a value, its caption's lines before the one of its value.
    bool optional = false;
};

struct FormLines {
    std::shared_ptr<const std::string> bytes; // the kept text they were read from
    std::vector<FormLine> lines;
};

// The lines of a form's text, read once for each text kept: a file kept while
// it stays unchanged gives the same text, and one that changed a new one.
const FormLines& FormLinesOf(const std::shared_ptr<const std::string>& bytes) {
    thread_local std::vector<FormLines> kept;
    for (const FormLines& k : kept)
        if (k.bytes == bytes) return k;
    if (kept.size() >= 16) kept.clear();
    FormLines form;
    form.bytes = bytes;
    for (std::string& raw : orn::docview::SplitTextLines(*bytes)) {
        FormLine line;
        if (!raw.empty() && raw[0] == '?') raw.erase(0, 1), line.optional = true;
        line.table = TableCodeOfLine(raw);
        line.part = !raw.empty() && raw[0] == '*';
        const size_t zero = raw.find('\0');
        if (zero != std::string::npos) raw.resize(zero);
        line.text = std::move(raw);
        form.lines.push_back(std::move(line));
    }
    kept.push_back(std::move(form));
    return kept.back();
}

// The line's own text blanked, its places ("<...>") kept.
void BlankOutsidePlaces(std::string& line) {
    bool inside = false;
    for (char& c : line) {
        if (c == '<') inside = true;
        const bool keep = inside;
        if (c == '>') inside = false;
        if (!keep) c = ' ';
    }
}

} // namespace

UINT DocShowWasPrintedMessage() {
    static const UINT message = RegisterWindowMessage("WASPRINTED");
    return message;
}

CShowDocument::CShowDocument() : bPageBreak(PageBreakByDefault() ? 1 : 0) {}

CShowDocument::CShowDocument(CWnd* notifyWnd, CWnd* frameWnd, CDocShowArray* list, int copies,
                             int separator) {
    PrepareFields(notifyWnd, frameWnd, list, copies, separator, 1);
    LoadForm();
}

CShowDocument::CShowDocument(CWnd* notifyWnd, CWnd* frameWnd, const char* path, int pageBreak, int readLines)
    : pFrameWnd(frameWnd), pNotifyWnd(notifyWnd) {
    UseOwnList();
    nCopies = 1;
    nParts = 3;
    bHasParts = 1;
    std::snprintf(szFileName, sizeof szFileName, "%s", path ? path : "");
    bPageBreak = PageBreakByDefault() ? pageBreak : 0;
    nPrintWay = static_cast<int>(orn::profile::GetInt("DialogParameters\\CDocShow", "QuickPrint", 1));
    if (readLines || nPrintWay == 0) {
        std::string bytes;
        if (!orn::docview::ReadWholeFile(szFileName, bytes))
            AfxThrowFileException(CFileException::fileNotFound, -1, szFileName);
        for (const std::string& line : orn::docview::SplitTextLines(bytes))
            arrLines.Add(CString(TrimRight(Cp866ToCp1251(line)).c_str()));
    }
}

CString DocShowCaption(const CShowDocument* doc) {
    if (!doc || doc->strTitle.IsEmpty()) return "Документ";
    return "Документ - " + doc->strTitle;
}

CShowDocument::~CShowDocument() {
    ReleaseList();
}

void CShowDocument::ReleaseList() {
    if (pList && bOwnsList) {
        pList->RemoveAll();
        delete pList;
    }
    pList = nullptr;
    bOwnsList = 0;
}

void CShowDocument::UseOwnList() {
    ReleaseList();
    pList = new CDocShowArray;
    bOwnsList = 1;
}

BOOL CShowDocument::OnNewDocument() {
    return CDocument::OnNewDocument();
}

// ---- text ----

void CShowDocument::SetText(const CString& text) {
    arrLines.RemoveAll();
    if (pList) pList->Reset();
    std::string s(text.GetString(), text.GetLength());
    size_t start = 0;
    while (start < s.size()) {
        size_t crlf = s.find("\r\n", start);
        if (crlf == std::string::npos) {
            arrLines.Add(CString(TrimRight(s.substr(start)).c_str()));
            break;
        }
        arrLines.Add(CString(TrimRight(s.substr(start, crlf - start)).c_str()));
        start = crlf + 2;
    }
}

CString CShowDocument::GetText() const {
    CString text;
    for (INT_PTR i = 0; i < arrLines.GetSize(); ++i) {
        text += arrLines[i];
        text += "\r\n";
    }
    return text;
}

void CShowDocument::NotifyPrinted() {
    if (pNotifyWnd && pNotifyWnd->GetSafeHwnd())
        ::PostMessage(pNotifyWnd->GetSafeHwnd(), DocShowWasPrintedMessage(), 0, 0);
}

bool CShowDocument::IsLineSelected(int starsBefore) const {
    if (!bHasParts) return true;
    if (nParts <= 0 || starsBefore > 1) return false;
    if (nParts == 1) return starsBefore == 0;
    if (nParts == 2) return starsBefore == 1;
    return true;
}

// ---- forms ----

const char* GetPrintFormSuffix(CDocShowArray* list) {
    static char suffix[64];
    const char* edition = GetGlobalData()->BankNoText;
    long kind = 0, payee = 0;
    if (list) {
        if (sItemDocShow* f = list->FindCode("007", 0)) kind = std::strtol(f->strValue, nullptr, 10);
        if (sItemDocShow* f = list->FindCode("017", 0)) payee = std::strtol(f->strValue, nullptr, 10);
    }
    if (kind == 2 && payee != 0 && payee % 1000 == GetGlobalData()->MFO % 1000)
        std::snprintf(suffix, sizeof suffix, "%s_", edition);
    else
        std::snprintf(suffix, sizeof suffix, "%s", edition);
    return suffix;
}

namespace {
void AdjustPrintFormNameFor(char* path, int rtf, CDocShowArray* list) {
    if (std::strtol(GetGlobalData()->BankNoText, nullptr, 10) == 0) return;
    for (char* p = path; *p; ++p)
        *p = Cp1251ToLower(*p);
    std::string kept(path);
    const char* ext = rtf ? ".rtf" : ".txt";
    char* at = std::strstr(path, ext);
    if (!at) return;
    std::string variant = std::string(path, at) + "_" + GetPrintFormSuffix(list) + ext;
    // The caller's buffer holds a path of 255 characters plus the variant's additions.
    if (variant.size() >= 255 + 64) return;
    if (orn::docview::CanReadFile(variant.c_str()))
        std::memcpy(path, variant.c_str(), variant.size() + 1);
    else
        std::memcpy(path, kept.c_str(), kept.size() + 1);
}
} // namespace

void AdjustPrintFormName(char* path, int rtf) {
    AdjustPrintFormNameFor(path, rtf, nullptr);
}

void CShowDocument::LoadForm() {
    arrLines.RemoveAll();
    bFormMissing = 0;
    if (!pList) return;
    pList->Reset();

    if (pList->FindCode("__AddForms", 0) && GetGlobalData()->FineReport) {
        nLineCounter = 0;
        bHasParts = bEdit1 = bEdit2 = 0;
        bRtf = 1;
        orn::docview::LoadCompositeForm(*this);
        return;
    }

    CString key;
    long formCode = 0;
    if (sItemDocShow* f = pList->FindCode("-01", 0)) {
        key = f->strValue;
        formCode = f->nCode;
    }
    const bool direct = formCode == -33 || formCode == -22;
    bool rtf = true;
    CString path, fileName;
    // The form is read where it is found; a variant of the edition is read again.
    std::shared_ptr<const std::string> text;
    int read = -1;
    const FormPaths& paths = FormPathsOf(orn::path::ProgramFolder());
    const CString& ini = paths.ini;
    for (;;) {
        if (direct) {
            path = key;
            rtf = formCode == -33;
        } else {
            // The list and the forms are kept while their files stay as they are.
            CString value;
            if (rtf && GetGlobalData()->FineReport)
                value = orn::docview::KeptProfileString("formsfine", key, ini);
            if (value.IsEmpty()) {
                rtf = false;
                value = orn::docview::KeptProfileString("forms", key, ini);
            }
            if (value.IsEmpty()) {
                CString text;
                text.Format("Не нахожу строку %s в %s!", key.GetString(),
                            orn::path::Normalize(ini).GetString());
                ::MessageBox(nullptr, text, "Ошибка!", MB_OK | MB_ICONERROR);
                bFormMissing = 1;
                return;
            }
            fileName = value;
            path = paths.FormPath(fileName, rtf);
        }
        read = orn::docview::ReadKeptFile(path, text);
        if (read >= 0) break;
        if (!direct && rtf && orn::profile::GetInt("Windows\\DocShow", "isDoubleFile", 0) != 0) {
            rtf = false;
            continue;
        }
        ::MessageBox(nullptr, "Файл " + orn::path::Normalize(path) + " не существует!", "Ошибка!",
                     MB_OK | MB_ICONERROR);
        bFormMissing = 1;
        return;
    }
    if (!direct) {
        // The path up to the buffer's end, as "%s" writes it there.
        char buffer[512];
        const size_t length = strnlen(path.GetString(), sizeof buffer - 1);
        std::memcpy(buffer, path.GetString(), length);
        buffer[length] = '\0';
        AdjustPrintFormNameFor(buffer, rtf ? 1 : 0, pList);
        if (path != buffer) {
            path = buffer;
            read = orn::docview::ReadKeptFile(path, text);
        }
    }

    if (read != 1) {
        CFileException e(CFileException::fileNotFound, -1, orn::path::Normalize(path));
        e.ReportError();
        bFormMissing = 1;
        return;
    }
    const std::string& bytes = *text;
    strTitle = fileName;
    bRtf = !bytes.empty() && bytes[0] == '{';
    nLineCounter = 0;
    bHasParts = bEdit1 = bEdit2 = 0;
    if (bRtf) {
        arrLines.Add(CString(bytes.data(), static_cast<int>(bytes.size())));
        return;
    }

    // The lines are placed in a list made long enough for the form's lines
    // at once, each moved in; the rest is cut off at the end.
    const FormLines& form = FormLinesOf(text);
    INT_PTR used = 0;
    arrLines.SetSize(static_cast<INT_PTR>(form.lines.size()));
    int pageRow = 0; // the lines since the last page break
    auto push = [this, &used, &pageRow](CString line) {
        if (used >= arrLines.GetSize()) arrLines.SetSize(used + 1);
        pageRow = line == "\f" ? 0 : pageRow + 1;
        arrLines[used++] = std::move(line);
    };
    int rowsPerPage = 0; // read once, when the form holds a table or repeated lines
    // The repeated lines of a form (its "<!" fields) go on to a new page at
    // the rows a table does, under the form's column heads again: the lines
    // from the last rule ("-----") before them.
    std::vector<CString> heads;
    bool afterRule = false, repeated = false, paged = false;
    // A document's record of repeated lines (a line of its values, the lines
    // of its further values below, made of their fields alone) prints whole,
    // one document after another: each line's passes are kept by the value
    // they began with, and placed together after the record's last line.
    std::vector<std::vector<CString>>* capture = nullptr;
    bool freshPending = false;
    // A new page under the heads, where the page holds more than them and
    // the next lines do not fit.
    const auto breakFor = [&](size_t height) {
        if (rowsPerPage > 0 && pageRow + static_cast<int>(height) > rowsPerPage &&
            pageRow > static_cast<int>(heads.size())) {
            push("\f");
            for (const CString& h : heads)
                push(h);
            paged = true;
        }
    };
    // The lines of one value of repeated lines (a request with its whole
    // payer, a document with its counterparty, account and purpose) go on
    // one page: a page breaks only before them, or within a value longer
    // than a page.
    std::vector<CString> unit;
    const auto placeUnit = [&](std::vector<CString>& lines) {
        if (lines.empty()) return;
        breakFor(lines.size());
        for (CString& l : lines) {
            breakFor(1);
            push(std::move(l));
        }
        lines.clear();
    };
    auto place = [&](CString line) {
        if (capture) {
            if (freshPending || capture->empty()) capture->emplace_back();
            freshPending = false;
            capture->back().push_back(std::move(line));
            return;
        }
        if (repeated) {
            if (freshPending) placeUnit(unit);
            freshPending = false;
            unit.push_back(std::move(line));
            return;
        }
        placeUnit(unit);
        if (paged && pageRow + 1 > rowsPerPage) {
            // The lines after them go on to the next page as well.
            push("\f");
        }
        push(std::move(line));
    };
    // A filled line without its trailing blanks, split where a value broke it.
    auto append = [&](std::string_view filled) {
        const auto trimmed = [](std::string_view piece) {
            while (!piece.empty() && piece.back() == ' ')
                piece.remove_suffix(1);
            return piece;
        };
        size_t at;
        while ((at = filled.find("\n\r")) != std::string_view::npos) {
            place(CString(trimmed(filled.substr(0, at))));
            filled.remove_prefix(at + 2);
        }
        place(CString(trimmed(filled)));
    };
    // A rule across the form's line.
    const auto isRule = [](const std::string& text) {
        const std::string t = TrimRight(text);
        return t.size() >= 40 && t.find_first_not_of('-') == std::string::npos;
    };
    const auto isRepeated = [](const FormLine& l) {
        return l.table.empty() && l.text.find("<!") != std::string::npos;
    };
    // A line of repeated fields alone under a repeated line: the further values of its documents.
    const auto isUnder = [&](size_t i) {
        if (i == 0 || i >= form.lines.size() || !isRepeated(form.lines[i]) || !isRepeated(form.lines[i - 1]))
            return false;
        bool inside = false;
        for (const char c : form.lines[i].text) {
            if (c == '<') inside = true;
            if (!inside && c != ' ') return false;
            if (c == '>') inside = false;
        }
        return true;
    };
    std::vector<std::vector<std::vector<CString>>> record; // each line's passes by document
    // One buffer for every pass over a line: refilled in place.
    std::string line;
    // A field printed only where it holds a value: its lines, up to the one
    // of its value, are left out when none of its places holds anything (an
    // amount's zero is no amount).
    const auto fieldEnd = [&](size_t from) {
        size_t end = from;
        while (form.lines[end].text.find('<') == std::string::npos && end + 1 < form.lines.size() &&
               form.lines[end + 1].optional)
            ++end;
        return end;
    };
    const auto holdsNothing = [&](size_t from, size_t end) {
        for (size_t k = from; k <= end; ++k) {
            const std::string& t = form.lines[k].text;
            for (size_t lt = t.find('<'); lt != std::string::npos; lt = t.find('<', lt + 1)) {
                size_t p = lt + 1;
                bool money = false;
                while (p < t.size() && (t[p] == '!' || t[p] == '$' || t[p] == '*'))
                    money = money || t[p++] == '$';
                const std::string_view code = UpToZero(ExtractFieldCode(t, p));
                const sItemDocShow* item = code.empty() || !pList ? nullptr : pList->FindCode(code, 0);
                if (!item) continue;
                CString value = item->strValue;
                CleanMoneyText(value);
                if (value.IsEmpty()) continue;
                if (money) try {
                        if (Money(value.GetString()).ToDouble() == 0) continue;
                    } catch (...) {
                    }
                return false;
            }
        }
        return true;
    };
    for (size_t index = 0; index < form.lines.size(); ++index) {
        const FormLine& raw = form.lines[index];
        if (raw.optional) {
            const size_t end = fieldEnd(index);
            if (holdsNothing(index, end)) {
                nLineCounter += static_cast<long>(end - index + 1);
                index = end;
                continue;
            }
        }
        repeated = isRepeated(raw);
        // The last value of the repeated lines before goes on its page first.
        if (!repeated) placeUnit(unit);
        const bool recorded = repeated && (isUnder(index) || isUnder(index + 1));
        if (recorded) {
            record.emplace_back();
            capture = &record.back();
        }
        if (repeated && rowsPerPage == 0) rowsPerPage = TextRowsPerPage(nullptr);
        const INT_PTR before = used;
        if (!raw.table.empty()) {
            // A table the document holds no row of reads on its caption's
            // line ("Список/реестр платежей: нет"), not as a frame below it.
            const sItemDocShow* value = pList->FindCode(raw.table.c_str(), 0);
            if (used > 0 && arrLines[used - 1].GetLength() > 0 && arrLines[used - 1].Right(1) == ":" &&
                (!value || orn::docview::TableRows(value->strValue.GetString()).empty())) {
                arrLines[used - 1] += CString(" " + orn::docview::EmptyTableWord(*pList, raw.table.c_str()));
                ++nLineCounter;
                continue;
            }
            if (rowsPerPage == 0) rowsPerPage = TextRowsPerPage(nullptr);
            // The table goes on where the page stands: the lines since the last page break.
            int row = 0;
            for (INT_PTR i = used - 1; i >= 0 && arrLines[i] != "\f"; --i)
                ++row;
            for (std::string& l : orn::docview::TableLinesOf(*pList, raw.table.c_str(), row, rowsPerPage))
                push(CString(std::move(l)));
            ++nLineCounter;
            continue;
        }
        if (raw.part) bHasParts = 1;
        const std::string& tpl = raw.text;
        line.assign(tpl);
        long r = FillText(line, nLineCounter++);
        bool lineFresh = true; // the line's values begin in it, not go on from the line before
        if (r == 0) {
            freshPending = true;
            append(line);
        }
        while (r == -1 || r == -3) {
            freshPending = lineFresh;
            append(line);
            const bool continuation = r == -3;
            // The rest of a long value goes on under its place; the line's own
            // words ("N", "Д") are not printed again beside it.
            line.assign(tpl);
            if (continuation) BlankOutsidePlaces(line);
            r = FillText(line, continuation ? -1 : nLineCounter);
            ++nLineCounter;
            lineFresh = !continuation;
            if (continuation && r == 0) {
                // The pass that completes a long value holds its end: emit it,
                // then go on with the next values of the repeated fields.
                freshPending = false;
                append(line);
                line.assign(tpl);
                r = FillText(line, nLineCounter++);
                lineFresh = true;
                if (r == 0) break;
            }
        }
        if (recorded && !isUnder(index + 1)) {
            // The record's documents in their order; a line of further values
            // that are not one a document is left out rather than put under
            // another's.
            capture = nullptr;
            placeUnit(unit);
            const std::vector<std::vector<CString>>& documents = record.front();
            for (size_t d = 0; d < documents.size(); ++d) {
                std::vector<CString> lines = documents[d];
                for (size_t u = 1; u < record.size(); ++u)
                    if (record[u].size() == documents.size())
                        lines.insert(lines.end(), record[u][d].begin(), record[u][d].end());
                placeUnit(lines);
            }
            record.clear();
        }
        // The lines a form line printed as: the heads of repeated lines after them.
        if (!repeated) {
            if (isRule(raw.text)) heads.clear(), afterRule = true;
            if (afterRule)
                for (INT_PTR i = before; i < used; ++i)
                    heads.push_back(arrLines[i]);
        }
    }
    placeUnit(unit);
    arrLines.SetSize(used);
}

long CShowDocument::FillLine(CString& line, long a) {
    std::string s(line.GetString(), line.GetLength());
    const long result = FillText(s, a);
    line = CString(std::move(s));
    return result;
}

long CShowDocument::FillText(std::string& s, long a) {
    const bool cont = a == -1;
    if (cont) a = g_lastFillLine + 1;
    long result = 0;
    bool lineBreak = false;
    size_t pos = 0;
    std::string tail; // the further lines of wrapped texts, each after "\n\r"

    // A value may itself hold placeholders; bound the rescans so that a value
    // naming its own field cannot loop for ever.
    for (int guard = 0; guard < 4096; ++guard) {
        size_t lt = s.find('<', pos);
        if (lt == std::string::npos) break;
        size_t p = lt + 1;
        long kind = 0;
        bool money = false, expand = false;
        int prefix = 1;
        if (p < s.size() && s[p] == '!') {
            kind = cont ? -3 : -1;
            ++p, ++prefix;
            if (p < s.size() && s[p] == '$') money = true, ++p, ++prefix;
        } else if (p < s.size() && s[p] == '$') {
            money = true, ++p, ++prefix;
        } else if (p < s.size() && s[p] == '*') {
            expand = true, ++p, ++prefix;
        }
        // Views into the line: used before the line is written.
        std::string_view code = ExtractFieldCode(s, p);
        size_t codeLen = code.size();
        if (code == "222" || code == "223") {
            const std::string_view x = lt + 5 < s.size() ? ExtractFieldCode(s, lt + 5) : std::string_view();
            if (code == "222")
                bEdit1 = 1, strEdit1Code = CString(UpToZero(x));
            else
                bEdit2 = 1, strEdit2Code = CString(UpToZero(x));
            code = x;
            codeLen = x.size() + 4;
        }
        if (code.empty()) break;

        // The code up to a zero byte, as its text would hold it.
        sItemDocShow* item = pList ? pList->FindCode(UpToZero(code), static_cast<int>(kind)) : nullptr;
        if (!item) {
            item = pList ? pList->FindCode("-02", 0) : nullptr;
            if (!item) break;
            if (kind != 0) {
                kind = -2;
                if (result == 0) result = -2;
            }
        } else {
            // A repeated value goes on under its document: a line break its
            // text holds (a purpose as the payer typed it) reads as a blank,
            // its words wrapped as any others.
            if ((kind == -1 || kind == -3) && item->nOffset == 0) BreaksAsBlanks(item->strValue);
            // A tab reads as one blank: a printer would move it to its own stops.
            if (item->strValue.str().find('\t') != std::string::npos) item->strValue.Replace('\t', ' ');
            if (HoldsLineBreak(item->strValue.str())) lineBreak = true;
            if (item->nLine == a && kind != -3) item->nOffset = 0;
            if (kind == -1 && result == 0) result = -1;
        }

        if (money) {
            CleanMoneyText(item->strValue);
            if (cont && kind == -2) {
                item->nOffset = item->strValue.GetLength();
            } else if (!item->strValue.IsEmpty()) {
                // An absent amount keeps the shared placeholder empty.
                size_t width = prefix + codeLen;
                for (size_t i = p + codeLen; i < s.size() && s[i] != '>' && IsFiller(s[i]); ++i)
                    ++width;
                item->strValue = CString(PrintedAmount(item->strValue.str(), width));
            }
        }
        if (item->nLine < a - 1 && !cont) item->nOffset = 0;

        const std::string& value = item->strValue.str();
        if (const size_t gt = expand ? s.find('>', lt) : std::string::npos; gt != std::string::npos) {
            // A text printed whole: wrapped at its words within the form's line,
            // its further lines under its own column after the line; a field
            // with more text after it keeps to its own width.
            const size_t lineStart = s.rfind("\n\r", lt);
            const size_t column = lineStart == std::string::npos ? lt : lt - lineStart - 2;
            const size_t placeWidth = gt - lt + 1;
            const bool followed = s.find_first_not_of(' ', gt + 1) != std::string::npos;
            size_t width = placeWidth;
            if (!followed && column + kMinWrapWidth <= orn::docview::kTableWidth)
                width = std::max(width, orn::docview::kTableWidth - column);
            const std::string rest =
                item->nOffset < static_cast<LONG>(value.size()) ? value.substr(item->nOffset) : std::string();
            std::vector<std::string> lines = orn::docview::WrapText(rest, width);
            std::string first = lines.empty() ? std::string() : lines.front();
            if (first.size() < placeWidth) first.append(placeWidth - first.size(), ' ');
            s.replace(lt, placeWidth, first);
            // A field framed on its right ("|" further along the line) keeps
            // the frame on its further lines.
            std::string frame;
            if (followed && lines.size() > 1) {
                frame = s.substr(gt + 1);
                for (char& c : frame)
                    if (c != '|') c = ' ';
                frame.erase(frame.find_last_not_of(' ') + 1);
            }
            for (size_t i = 1; i < lines.size(); ++i) {
                tail += "\n\r" + std::string(column, ' ') + lines[i];
                if (!frame.empty())
                    tail += std::string(placeWidth - std::min(placeWidth, lines[i].size()), ' ') + frame;
            }
            item->nOffset = static_cast<LONG>(value.size());
            item->nLine = a;
            pos = lt + first.size();
            continue;
        }
        // Each place is read before its own write: the line as it stood is not copied.
        const size_t headEnd = lt + prefix + codeLen; // "<", prefix and code
        size_t last = lt;
        bool wrote = false;
        size_t j = lt;
        if (item->nOffset >= 0 && item->nOffset < static_cast<LONG>(value.size())) {
            // The value's characters over the place up to its ">" at once.
            const size_t gt = s.find('>', lt);
            const size_t stop = gt == std::string::npos ? s.size() : gt + 1;
            const size_t span = std::min(value.size() - static_cast<size_t>(item->nOffset), stop - lt);
            std::memcpy(&s[lt], value.data() + item->nOffset, span);
            item->nOffset += static_cast<LONG>(span);
            last = lt + span - 1;
            wrote = true;
            j = last == gt ? s.size() : lt + span;
        }
        if (j < s.size() && item->nOffset >= static_cast<LONG>(value.size())) {
            // The value spent: the rest of the place (its head, fillers and
            // ">") blanked at once.
            size_t k = j;
            while (k < s.size()) {
                // A place is mostly blanks past its head: eight at a time.
                if (k >= headEnd && s.size() - k >= 8) {
                    uint64_t word;
                    std::memcpy(&word, s.data() + k, 8);
                    if (word == 0x2020202020202020ULL) {
                        k += 8;
                        continue;
                    }
                }
                const char t = s[k];
                if (!(k < headEnd || IsFiller(t) || t == '>')) break;
                ++k;
                if (t == '>') break;
            }
            if (k > j) {
                std::memset(&s[j], ' ', k - j);
                item->nOffset += static_cast<LONG>(k - j);
                last = k - 1;
                wrote = true;
            }
            j = s.size();
        }
        for (; j < s.size(); ++j) {
            const char t = s[j];
            if (item->nOffset < static_cast<LONG>(value.size())) {
                s[j] = value[item->nOffset];
            } else if (j < headEnd || IsFiller(t) || t == '>') {
                s[j] = ' ';
            } else {
                break;
            }
            ++item->nOffset;
            last = j;
            wrote = true;
            if (t == '>') break;
        }
        size_t next = lt;
        if (wrote && item->nOffset < static_cast<LONG>(value.size())) {
            if (expand) {
                std::string rest = value.substr(item->nOffset);
                s.insert(last + 1, rest);
                item->nOffset = static_cast<LONG>(value.size());
                next = last + rest.size();
            } else {
                const size_t o = static_cast<size_t>(item->nOffset);
                // The value's place of the line's place k (the place holds
                // the value's characters from lt to last).
                const auto at = [&](size_t k) { return o - 1 - (last - k); };
                // A blank between a figure's thousands ("1 000 000.00") parts no words.
                const auto wordBlank = [&](size_t i) {
                    return value[i] == ' ' && !orn::docview::IsThousandsBlank(value, i);
                };
                const auto isDigit = [&](size_t i) {
                    return i < value.size() && value[i] >= '0' && value[i] <= '9';
                };
                // A "." or "," ends a word, but not inside a figure ("3.50").
                const bool pointEnds =
                    (value[o] == '.' || value[o] == ',') && !(isDigit(o - 1) && isDigit(o + 1));
                if (!wordBlank(o) && !pointEnds && !wordBlank(o - 1)) {
                    // The word cut at the place's end moves to the next pass:
                    // blanked back to the last blank; where the place holds
                    // none, to the last "." or ","; a place without one keeps
                    // the word cut. A "." or "," inside a word ("3.50",
                    // "01.12.2026") does not part it while a blank can, nor
                    // a figure's blank while a word's can.
                    size_t k = last;
                    while (!wordBlank(at(k)) && k > lt)
                        --k;
                    if (s[k] != ' ')
                        for (k = last; s[k] != ' ' && k > lt;)
                            --k;
                    if (s[k] != ' ')
                        for (k = last; s[k] != '.' && s[k] != ',' && k > lt;)
                            --k;
                    if (s[k] == '.' || s[k] == ',' || s[k] == ' ') {
                        std::fill(s.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                                  s.begin() + static_cast<std::ptrdiff_t>(last) + 1, ' ');
                        item->nOffset -= static_cast<LONG>(last - k);
                    }
                }
                if (kind != 0 && kind != -2) {
                    result = -3;
                    // A repeated value's further line starts under its column:
                    // the blanks it was cut at (a line break its text held) stay behind.
                    size_t o = static_cast<size_t>(item->nOffset);
                    while (o + 1 < value.size() && value[o] == ' ')
                        ++o;
                    item->nOffset = static_cast<LONG>(o);
                }
            }
        }
        // A repeated value spent exactly at its place's end is spent: the
        // next continuation goes on with the value still begun, not with it.
        if (wrote && (kind == -1 || kind == -3) && item->nOffset == static_cast<LONG>(value.size()))
            ++item->nOffset;
        item->nLine = a;
        pos = next;
    }
    s.resize(std::strlen(s.c_str())); // as a text of the line, up to a zero byte
    s += tail;
    g_lastFillLine = a;
    if (lineBreak && result == -3) result = -1;
    if (result == -2 && cont) result = -1;
    return result;
}
