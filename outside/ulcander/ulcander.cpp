#include "outside/ulcander/ulcander.h"

#include <algorithm>
#include <unistd.h>

#include <map>
#include <string_view>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/carbonel/money.h"
#include "core/carbonel/printedamount.h"
#include "outside/selwardin/selwardin.h"
#include "platform/win/path.h"

namespace orn::rtf {

namespace {

bool IsCodeChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '#' || c == '-';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const CString* FindField(const Fields& fields, const std::string& code) {
    for (const auto& f : fields)
        if (code == f.first.GetString()) return &f.second;
    return nullptr;
}

} // namespace

std::string Escape(const CString& value) {
    std::string out;
    const std::string s(value.GetString(), value.GetLength());
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += "\\par ";
        } else if (c == '\n') {
            out += "\\par ";
        } else if (c == '\t') {
            // A tab in a value reads as one blank, as the text print has it: a
            // raw one would move the rest of the line to the next tab stop.
            out += ' ';
        } else if (c >= 0x80) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

namespace {

// The widest amount's place a form lays out: a line.
constexpr size_t kLongestPlace = 256;

// Calls the handler for the text between placeholders and for each
// placeholder's code, with the width of an amount's place ("<$CODE   >": its
// characters up to the ">"), 0 for any other placeholder.
template <class Text, class Code> void Scan(const std::string& rtf, Text text, Code code) {
    size_t i = 0, run = 0;
    while (i < rtf.size()) {
        if (rtf[i] == '<') {
            const bool amount = i + 1 < rtf.size() && rtf[i + 1] == '$';
            const size_t start = i + 1 + (amount ? 1 : 0);
            size_t j = start;
            while (j < rtf.size() && j - start < 64 && IsCodeChar(rtf[j]))
                ++j;
            const size_t codeEnd = j;
            if (amount)
                while (j < rtf.size() && j - i < kLongestPlace && rtf[j] == ' ')
                    ++j;
            if (codeEnd > start && j < rtf.size() && rtf[j] == '>') {
                text(rtf.substr(run, i - run));
                code(rtf.substr(start, codeEnd - start), amount ? j - i : 0);
                i = run = j + 1;
                continue;
            }
        }
        ++i;
    }
    text(rtf.substr(run));
}

// Whether a value holds anything: blanks and line ends are nothing, and so is
// an amount of zero.
bool Holds(const CString* value, bool amount) {
    if (!value) return false;
    std::string v;
    for (char c : std::string_view(value->GetString(), static_cast<size_t>(value->GetLength())))
        if (c != '\r' && c != '\n') v += c;
    const size_t first = v.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    if (!amount) return true;
    v = v.substr(first, v.find_last_not_of(" \t") + 1 - first);
    try {
        return Money(v.c_str()).ToDouble() != 0;
    } catch (const MoneyError&) {
        return true; // a text that is no amount is a value
    }
}

// A value as its place writes it: an amount's (amount: the place's width)
// as the print writes an amount, any other as it is.
std::string Value(const CString& value, size_t amount) {
    return Escape(amount ? CString(PrintedAmount(value.str(), amount)) : value);
}

// The index after the closing brace of the group that opens at `open`; npos
// when the text ends first.
size_t GroupEnd(const std::string& rtf, size_t open) {
    int depth = 0;
    for (size_t i = open; i < rtf.size(); ++i) {
        if (rtf[i] == '\\')
            ++i; // "\{", "\}" and "\\" are text
        else if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth == 0)
            return i + 1;
    }
    return std::string::npos;
}

constexpr char kOptional[] = "{<?>";
constexpr size_t kOptionalSize = sizeof kOptional - 1;

// The text with each optional group ("{<?>...}") left out where none of its
// placeholders holds anything (holds(code, amount)), and kept without its
// mark where one does; a group the text ends in is kept.
template <class HoldsValue> std::string KeepOptional(const std::string& rtf, HoldsValue holds) {
    if (rtf.find(kOptional) == std::string::npos) return rtf;
    std::string out;
    size_t i = 0, run = 0;
    while (i < rtf.size()) {
        if (rtf[i] == '\\') {
            i += 2;
            continue;
        }
        if (rtf.compare(i, kOptionalSize, kOptional) != 0) {
            ++i;
            continue;
        }
        out.append(rtf, run, i - run);
        const size_t end = GroupEnd(rtf, i);
        const size_t bodyEnd = end == std::string::npos ? rtf.size() : end - 1;
        const std::string body = rtf.substr(i + kOptionalSize, bodyEnd - i - kOptionalSize);
        bool any = end == std::string::npos;
        Scan(
            body, [](const std::string&) {},
            [&](const std::string& code, size_t amount) { any = any || holds(code, amount != 0); });
        if (any) out += "{" + KeepOptional(body, holds) + (end == std::string::npos ? "" : "}");
        i = run = end == std::string::npos ? rtf.size() : end;
    }
    return out + rtf.substr(std::min(run, rtf.size()));
}

// The block of the form: "<@NAME>" ... "<@/NAME>".
struct Block {
    std::string name, body;
};

void SplitBlocks(const std::string& rtf, std::string& head, std::vector<Block>& blocks, std::string& tail) {
    size_t at = 0;
    bool any = false;
    for (;;) {
        size_t open = rtf.find("<@", at);
        while (open != std::string::npos && open + 2 < rtf.size() && rtf[open + 2] == '/')
            open = rtf.find("<@", open + 2); // a stray closing mark is text
        if (open == std::string::npos) break;
        const size_t nameEnd = rtf.find('>', open + 2);
        if (nameEnd == std::string::npos) break;
        const std::string name = rtf.substr(open + 2, nameEnd - open - 2);
        const std::string close = "<@/" + name + ">";
        const size_t end = rtf.find(close, nameEnd + 1);
        if (end == std::string::npos) break; // an unclosed block is text of the form
        if (!any) head = rtf.substr(0, open);
        any = true;
        blocks.push_back({name, rtf.substr(nameEnd + 1, end - nameEnd - 1)});
        at = end + close.size();
    }
    if (!any) {
        head = rtf;
        tail.clear();
        return;
    }
    tail = rtf.substr(at);
}

const CString* FirstGap(const Modules& modules, const std::string& code) {
    for (const auto& m : modules)
        if (const CString* v = FindField(m.gaps, code)) return v;
    return nullptr;
}

std::string FillModule(const std::string& form, const Fields& gaps) {
    // An optional group holds something where any value of its gaps in the module does.
    const std::string body = KeepOptional(form, [&](const std::string& code, bool amount) {
        for (const auto& g : gaps)
            if (code == g.first.GetString() && Holds(&g.second, amount)) return true;
        return false;
    });
    std::map<std::string, int> uses; // placeholders of the block per gap
    Scan(
        body, [](const std::string&) {}, [&](const std::string& code, size_t) { ++uses[code]; });
    std::map<std::string, int> seen;
    std::string out;
    Scan(
        body, [&](const std::string& text) { out += text; },
        [&](const std::string& code, size_t amount) {
            const int n = seen[code]++;
            const bool last = n + 1 == uses[code];
            int index = 0;
            bool wrote = false;
            for (const auto& g : gaps) {
                if (code != g.first.GetString()) continue;
                if (index == n || (last && index > n)) {
                    if (wrote) out += "\\par ";
                    out += Value(g.second, amount);
                    wrote = true;
                }
                ++index;
            }
        });
    return out;
}

// The companion fields of a table's field: codes no placeholder can name.
CString ShapeCode(const CString& code) {
    return code + " rows";
}
CString NoneCode(const CString& code) {
    return code + " none";
}

// A table of no row said on its caption's line: where the paragraph before
// the placeholder's ends with ":" ("Список паспортов сделки:"), the word goes
// on that line after a blank and the placeholder's paragraph ends it. False
// where no such paragraph stands before it.
bool SayOnCaption(std::string& out, const CString& word) {
    const size_t end = out.find_last_not_of(" \r\n");
    if (end == std::string::npos || end < 4 || out.compare(end - 3, 4, "\\par") != 0 || out[end - 4] == '\\')
        return false;
    const size_t last = out.find_last_not_of(' ', end - 4);
    if (last == std::string::npos || out[last] != ':') return false;
    out.erase(last + 1);
    out += " " + Escape(word);
    return true;
}

// The number of a control word of the text ("\paperw11906"), or the fallback.
long WordValue(const std::string& rtf, const std::string& word, long fallback) {
    const std::string key = "\\" + word;
    for (size_t at = rtf.find(key); at != std::string::npos; at = rtf.find(key, at + 1)) {
        const size_t i = at + key.size();
        if (i < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[i])) || rtf[i] == '-'))
            return std::strtol(rtf.c_str() + i, nullptr, 10);
    }
    return fallback;
}

// The table of a field as RTF rows; false when the field has no shape or the
// shape does not match its lines.
bool WriteTable(const std::string& form, const Fields& fields, const std::string& code, const CString& value,
                std::string& out) {
    const CString* shape = FindField(fields, ShapeCode(code.c_str()).GetString());
    if (!shape) return false;
    if (const CString* none = FindField(fields, NoneCode(code.c_str()).GetString());
        none && SayOnCaption(out, *none))
        return true;
    std::vector<int> counts; // heads, each row, tail
    {
        const char* p = shape->GetString();
        char* end = nullptr;
        for (long n = std::strtol(p, &end, 10); end != p; n = std::strtol(p, &end, 10)) {
            if (n < 0) return false;
            counts.push_back(static_cast<int>(n));
            p = end;
        }
        if (*p != '\0' || counts.size() < 2) return false;
    }
    std::vector<std::string> lines;
    const std::string text(value.GetString(), value.GetLength());
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) return false; // every line ends with CR LF
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    size_t total = 0;
    for (int n : counts)
        total += static_cast<size_t>(n);
    if (total != lines.size()) return false;
    // The one cell spans the text between the margins (the defaults of RTF where the form sets none).
    const long width = std::max(1440L, WordValue(form, "paperw", 12240) - WordValue(form, "margl", 1800) -
                                           WordValue(form, "margr", 1800));
    const std::string cell = "\\cellx" + std::to_string(width);
    size_t line = 0;
    for (size_t g = 0; g < counts.size(); ++g) {
        const bool heads = g == 0;
        for (int i = 0; i < counts[g]; ++i, ++line) {
            out += "\\trowd\\trgaph0\\trleft0";
            if (heads) out += "\\trhdr";
            if (heads || i + 1 < counts[g]) out += "\\trkeepfollow";
            out += cell + "\\pard\\intbl " + Escape(CString(lines[line].c_str())) + "\\cell\\row\r\n";
        }
    }
    out += "\\pard ";
    return true;
}

} // namespace

void AddTable(Fields& fields, const CString& code, const Table& table) {
    std::string text, shape = std::to_string(table.heads.size());
    for (const std::string& l : table.heads)
        text += l + "\r\n";
    for (const auto& row : table.rows) {
        for (const std::string& l : row)
            text += l + "\r\n";
        shape += " " + std::to_string(row.size());
    }
    for (const std::string& l : table.tail)
        text += l + "\r\n";
    shape += " " + std::to_string(table.tail.size());
    fields.emplace_back(code, CString(text.c_str()));
    fields.emplace_back(ShapeCode(code), CString(shape.c_str()));
    if (!table.none.empty()) fields.emplace_back(NoneCode(code), CString(table.none.c_str()));
}

std::string Fill(const std::string& form, const Fields& fields) {
    const std::string rtf = KeepOptional(
        form, [&](const std::string& code, bool amount) { return Holds(FindField(fields, code), amount); });
    std::string out;
    out.reserve(rtf.size());
    Scan(
        rtf, [&](const std::string& text) { out += text; },
        [&](const std::string& code, size_t amount) {
            const CString* value = FindField(fields, code);
            if (!value) return;
            if (amount || !WriteTable(rtf, fields, code, *value, out)) out += Value(*value, amount);
        });
    return out;
}

std::string Fill(const std::string& rtf, const Modules& modules) {
    std::string head, tail;
    std::vector<Block> blocks;
    SplitBlocks(rtf, head, blocks, tail);
    auto outside = [&](const std::string& form) {
        const std::string text = KeepOptional(form, [&](const std::string& code, bool amount) {
            return Holds(FirstGap(modules, code), amount);
        });
        std::string out;
        Scan(
            text, [&](const std::string& t) { out += t; },
            [&](const std::string& code, size_t amount) {
                if (const CString* value = FirstGap(modules, code)) out += Value(*value, amount);
            });
        return out;
    };
    std::string out = outside(head);
    for (const auto& m : modules)
        for (const auto& b : blocks)
            if (b.name == m.name.GetString()) {
                out += FillModule(b.body, m.gaps);
                break;
            }
    return out + outside(tail);
}

namespace {

// Calls put for each character of the visible text (paragraphs as "\n",
// pages as "\f", tabs and cells as "\t") and row at each table row's end
// with whether it is a header row and kept with the next.
template <class Put, class Row> void Walk(const std::string& rtf, Put put, Row row) {
    bool header = false, keep = false; // of the row being defined
    int depth = 0;
    int skipDepth = -1; // inside a destination group that holds no text
    size_t i = 0;
    while (i < rtf.size()) {
        char c = rtf[i];
        if (c == '{') {
            ++depth;
            ++i;
            if (skipDepth < 0 && i + 1 < rtf.size() && rtf[i] == '\\' && rtf[i + 1] == '*') skipDepth = depth;
            continue;
        }
        if (c == '}') {
            if (depth == skipDepth) skipDepth = -1;
            --depth;
            ++i;
            continue;
        }
        if (c == '\\') {
            ++i;
            if (i >= rtf.size()) break;
            char n = rtf[i];
            if (n == '\\' || n == '{' || n == '}') {
                if (skipDepth < 0) put(n);
                ++i;
                continue;
            }
            if (n == '\'') {
                // A byte as two hex digits; a broken escape leaves its characters as text.
                const int hi = i + 1 < rtf.size() ? HexDigit(rtf[i + 1]) : -1;
                const int lo = i + 2 < rtf.size() ? HexDigit(rtf[i + 2]) : -1;
                if (hi < 0 || lo < 0) {
                    ++i;
                    continue;
                }
                if (skipDepth < 0) put(static_cast<char>(hi * 16 + lo));
                i += 3;
                continue;
            }
            std::string word;
            while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i])))
                word += rtf[i++];
            while (i < rtf.size() && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i]))))
                ++i;
            if (i < rtf.size() && rtf[i] == ' ') ++i;
            static const char* const kDestinations[] = {"fonttbl", "colortbl",  "stylesheet",
                                                        "info",    "pict",      "header",
                                                        "footer",  "listtable", "listoverridetable"};
            for (const char* d : kDestinations)
                if (word == d && skipDepth < 0) skipDepth = depth;
            if (skipDepth >= 0) continue;
            if (word == "par" || word == "line")
                put('\n');
            else if (word == "page")
                put('\f');
            else if (word == "tab" || word == "cell")
                put('\t');
            else if (word == "trowd")
                header = keep = false;
            else if (word == "trhdr")
                header = true;
            else if (word == "trkeepfollow")
                keep = true;
            else if (word == "row")
                row(header, keep);
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (skipDepth < 0 && depth > 0) put(c);
        ++i;
    }
}

} // namespace

std::string PlainText(const std::string& rtf) {
    std::string out;
    Walk(
        rtf,
        [&](char c) {
            if (c == '\n')
                out += "\r\n";
            else
                out += c;
        },
        [&](bool, bool) {
            // The tab after the row's last cell.
            if (!out.empty() && out.back() == '\t') out.pop_back();
            out += "\r\n";
        });
    return out;
}

int CountPages(const std::string& rtf) {
    int pages = 1;
    for (size_t at = rtf.find("\\page"); at != std::string::npos; at = rtf.find("\\page", at + 5)) {
        char next = at + 5 < rtf.size() ? rtf[at + 5] : ' ';
        if (!std::isalpha(static_cast<unsigned char>(next))) ++pages;
    }
    return pages;
}

namespace {

// The printed page: 2 cm margins, lines of 10-point text.
constexpr double kMargin = 56.7, kLineHeight = 12.0;
// The print is in a fixed font of 10 points, as the text forms are, so that a
// laid-out table keeps its columns: the characters of a line between the margins.
constexpr double kFontSize = 10, kCharWidth = 0.6 * kFontSize;
constexpr size_t kPrintColumns = static_cast<size_t>((orn::print::kPageWidth - 2 * kMargin) / kCharWidth);

int LinesPerPrintedPage() {
    int lines = 1;
    for (double y = kMargin; y + kLineHeight <= orn::print::kPageHeight - kMargin; y += kLineHeight)
        ++lines;
    return lines;
}

struct PrintLine {
    enum Kind { kText, kHead, kBody } kind = kText;
    std::string text;
    bool keep = false;      // on the page of the next line
    bool pageAfter = false; // the form's page break follows
};

std::vector<PrintLine> PrintLines(const std::string& rtf) {
    std::vector<PrintLine> lines;
    std::string line;
    auto push = [&](PrintLine::Kind kind, bool keep, bool page) {
        std::replace(line.begin(), line.end(), '\t', ' ');
        // A paragraph wider than the printed line goes on in the next lines,
        // broken after a blank where it has one: nothing runs off the page.
        while (kind == PrintLine::kText && line.size() > kPrintColumns) {
            size_t cut = line.rfind(' ', kPrintColumns);
            cut = cut == std::string::npos || cut == 0 ? kPrintColumns : cut + 1;
            lines.push_back({kind, line.substr(0, cut), true, false});
            line.erase(0, cut);
        }
        lines.push_back({kind, std::move(line), keep, page});
        line.clear();
    };
    Walk(
        rtf,
        [&](char c) {
            if (c == '\n')
                push(PrintLine::kText, false, false);
            else if (c == '\f')
                push(PrintLine::kText, false, true);
            else if (c != '\r')
                line += c;
        },
        [&](bool header, bool keep) {
            if (!line.empty() && line.back() == '\t') line.pop_back();
            push(header ? PrintLine::kHead : PrintLine::kBody, keep, false);
        });
    if (!line.empty()) push(PrintLine::kText, false, false);
    return lines;
}

} // namespace

std::vector<std::vector<std::string>> PrintPages(const std::string& rtf, int linesPerPage) {
    if (linesPerPage <= 0) linesPerPage = LinesPerPrintedPage();
    const std::vector<PrintLine> lines = PrintLines(rtf);
    std::vector<std::vector<std::string>> pages(1);
    std::vector<std::string> heads; // the header rows of the table being printed
    size_t repeated = 0;            // lines of them atop the page
    auto newPage = [&](bool inTable) {
        pages.emplace_back();
        repeated = 0;
        if (inTable && !heads.empty() && heads.size() < static_cast<size_t>(linesPerPage)) {
            pages.back() = heads;
            repeated = heads.size();
        }
    };
    for (size_t i = 0; i < lines.size();) {
        // The lines that go together: each kept with the next.
        size_t end = i;
        while (end + 1 < lines.size() && lines[end].keep && !lines[end].pageAfter)
            ++end;
        const size_t count = end - i + 1;
        const bool body = lines[i].kind == PrintLine::kBody;
        if (lines[i].kind == PrintLine::kText) heads.clear(); // the table, if any, has ended
        if (lines[i].kind == PrintLine::kHead && (i == 0 || lines[i - 1].kind != PrintLine::kHead))
            heads.clear(); // a new table's heads
        // Onto a new page when they do not fit where a fresh page would hold them.
        const size_t page = static_cast<size_t>(linesPerPage);
        const size_t room = page - (body && heads.size() < page ? heads.size() : 0);
        if (pages.back().size() > repeated && pages.back().size() + count > page && count <= room)
            newPage(body);
        for (; i <= end; ++i) {
            const PrintLine& l = lines[i];
            if (pages.back().size() >= page) newPage(l.kind == PrintLine::kBody);
            pages.back().push_back(l.text);
            if (l.kind == PrintLine::kHead) heads.push_back(l.text);
            if (l.pageAfter) {
                heads.clear();
                newPage(false);
            }
        }
    }
    return pages;
}

} // namespace orn::rtf

// ---- CRTFCore ----

int CRTFCore::ParseRtfStr(const char* rtf, const orn::rtf::Fields* fields, CWnd*) {
    static const orn::rtf::Fields kNone;
    m_result = orn::rtf::Fill(rtf ? rtf : "", fields ? *fields : kNone);
    ShowText();
    return m_result.empty() ? 0 : 1;
}

int CRTFCore::ParseRtfStr(const char* rtf, const orn::rtf::Modules& report, CWnd*) {
    m_result = orn::rtf::Fill(rtf ? rtf : "", report);
    ShowText();
    return m_result.empty() ? 0 : 1;
}

int CRTFCore::SaveRtfText(CQNString& rtf, const COutCharProp*, const COutCharProp*) const {
    rtf = CString(m_result.data(), static_cast<int>(m_result.size()));
    return 1;
}

int CRTFCore::GetPageCount(int, HDC) const {
    // The pages the document prints on: its page breaks and the pages its
    // lines and tables fill.
    return static_cast<int>(orn::rtf::PrintPages(m_result).size());
}

int CRTFCore::SaveToFile(const char* path, int, void*) {
    if (!path) return 0;
    std::ofstream out(orn::path::NativeString(path), std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    out.write(m_result.data(), static_cast<std::streamsize>(m_result.size()));
    return out ? 1 : 0;
}

int CRTFCore::OnFilePrint(int, const CString& printer) {
    CString target = printer;
    // A target that names a file (a printer's name holds no separator) gets
    // the document there: its pages for a ".pdf", else the RTF text itself,
    // after what the file holds already (a print list of several documents).
    const bool toPdf = target.GetLength() > 4 && target.Right(4).CompareNoCase(".pdf") == 0;
    if (!toPdf && (target.Find('/') >= 0 || target.Find('\\') >= 0)) {
        std::ofstream out(orn::path::NativeString(target), std::ios::binary | std::ios::app);
        if (!out) return 0;
        out.write(m_result.data(), static_cast<std::streamsize>(m_result.size()));
        return out ? 1 : 0;
    }
    std::vector<orn::print::TextPage> pages;
    for (const auto& lines : orn::rtf::PrintPages(m_result)) {
        pages.emplace_back();
        double y = orn::rtf::kMargin;
        for (const std::string& line : lines) {
            pages.back().runs.push_back({orn::rtf::kMargin, y, line});
            y += orn::rtf::kLineHeight;
        }
    }
    orn::print::TextFont font;
    font.face = "monospace";
    font.size = orn::rtf::kFontSize;
    if (toPdf) return orn::print::WritePdf(target, pages, font) ? 1 : 0;
    // A private file of our own for the job.
    std::string pattern = "/tmp/ornprintXXXXXX.pdf";
    if (const char* tmp = std::getenv("TMPDIR")) pattern = std::string(tmp) + "/ornprintXXXXXX.pdf";
    int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) return 0;
    close(fd);
    CString pdf = orn::path::FromNative(pattern);
    if (!orn::print::WritePdf(pdf, pages, font)) {
        std::remove(pattern.c_str());
        return 0;
    }
    bool ok = orn::print::SubmitFile(target, pdf, "Печать платежного документа", false, m_copies);
    std::remove(pattern.c_str());
    return ok ? 1 : 0;
}

int CRTFCore::EnableEdit(int enable) {
    m_edit = enable ? 1 : 0;
    if (m_pTextWnd && m_pTextWnd->GetSafeHwnd())
        ::SendMessage(m_pTextWnd->GetSafeHwnd(), EM_SETREADONLY, !m_edit, 0);
    return 1;
}

CString CRTFCore::GetPlainText() const {
    return CString(orn::rtf::PlainText(m_result).c_str());
}

void CRTFCore::ShowText() {
    if (m_pTextWnd && m_pTextWnd->GetSafeHwnd()) m_pTextWnd->SetWindowText(GetPlainText());
}

// ---- windows ----

IMPLEMENT_DYNAMIC(CRTFWnd, CWnd)
IMPLEMENT_DYNAMIC(CRTFWnd2, CRTFWnd)

BEGIN_MESSAGE_MAP(CRTFWnd, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

CRTFWnd::CRTFWnd() : m_core(std::make_unique<CRTFCore>()) {}
CRTFWnd::~CRTFWnd() {
    if (m_core) m_core->m_pTextWnd = nullptr;
}

BOOL CRTFWnd::Create(const RECT& rect, CWnd* parent, UINT id, BOOL visible) {
    DWORD style = WS_CHILD | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
    if (!CWnd::Create(nullptr, "RTF", style, rect, parent, id)) return FALSE;
    const int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    m_print.Create("Печать", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(2, 2, 92, 24), this,
                   kPrintCommand);
    m_export.Create("Экспорт", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(96, 2, 186, 24),
                    this, kExportCommand);
    m_text.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                      ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                  CRect(0, kToolBarHeight, cx, std::max<int>(kToolBarHeight, cy)), this, 1);
    m_core->m_pTextWnd = &m_text;
    m_core->EnableEdit(m_core->IsEditEnabled());
    return TRUE;
}

void CRTFWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (m_text.GetSafeHwnd()) m_text.MoveWindow(0, kToolBarHeight, cx, std::max(0, cy - kToolBarHeight));
}

BOOL CRTFWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if ((id == kPrintCommand || id == kExportCommand) && HIWORD(wParam) == BN_CLICKED) {
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

IMPLEMENT_DYNAMIC(CRTFView, CView)

BEGIN_MESSAGE_MAP(CRTFView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

CRTFView::CRTFView() : m_core(std::make_unique<CRTFCore>()) {}
CRTFView::~CRTFView() {
    if (m_core) m_core->m_pTextWnd = nullptr;
}

int CRTFView::OnCreate(LPCREATESTRUCT cs) {
    if (CView::OnCreate(cs) == -1) return -1;
    m_text.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                      ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                  CRect(0, 0, 10, 10), this, 1);
    m_core->m_pTextWnd = &m_text;
    return 0;
}

void CRTFView::OnInitialUpdate() {
    CView::OnInitialUpdate();
}

void CRTFView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (m_text.GetSafeHwnd()) m_text.MoveWindow(0, 0, cx, cy);
}
