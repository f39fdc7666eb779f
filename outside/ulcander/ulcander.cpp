#include "outside/ulcander/ulcander.h"

#include <algorithm>
#include <unistd.h>

#include <map>
#include <cstdio>
#include <cstdlib>
#include <fstream>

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

// Calls the handler for the text between placeholders and for each placeholder's code.
template <class Text, class Code> void Scan(const std::string& rtf, Text text, Code code) {
    size_t i = 0, run = 0;
    while (i < rtf.size()) {
        if (rtf[i] == '<') {
            size_t j = i + 1;
            while (j < rtf.size() && j - i <= 64 && IsCodeChar(rtf[j]))
                ++j;
            if (j > i + 1 && j < rtf.size() && rtf[j] == '>') {
                text(rtf.substr(run, i - run));
                code(rtf.substr(i + 1, j - i - 1));
                i = run = j + 1;
                continue;
            }
        }
        ++i;
    }
    text(rtf.substr(run));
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

std::string FillModule(const std::string& body, const Fields& gaps) {
    std::map<std::string, int> uses; // placeholders of the block per gap
    Scan(
        body, [](const std::string&) {}, [&](const std::string& code) { ++uses[code]; });
    std::map<std::string, int> seen;
    std::string out;
    Scan(
        body, [&](const std::string& text) { out += text; },
        [&](const std::string& code) {
            const int n = seen[code]++;
            const bool last = n + 1 == uses[code];
            int index = 0;
            bool wrote = false;
            for (const auto& g : gaps) {
                if (code != g.first.GetString()) continue;
                if (index == n || (last && index > n)) {
                    if (wrote) out += "\\par ";
                    out += Escape(g.second);
                    wrote = true;
                }
                ++index;
            }
        });
    return out;
}

} // namespace

std::string Fill(const std::string& rtf, const Fields& fields) {
    std::string out;
    out.reserve(rtf.size());
    Scan(
        rtf, [&](const std::string& text) { out += text; },
        [&](const std::string& code) {
            if (const CString* value = FindField(fields, code)) out += Escape(*value);
        });
    return out;
}

std::string Fill(const std::string& rtf, const Modules& modules) {
    std::string head, tail;
    std::vector<Block> blocks;
    SplitBlocks(rtf, head, blocks, tail);
    auto outside = [&](const std::string& text) {
        std::string out;
        Scan(
            text, [&](const std::string& t) { out += t; },
            [&](const std::string& code) {
                if (const CString* value = FirstGap(modules, code)) out += Escape(*value);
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

std::string PlainText(const std::string& rtf) {
    std::string out;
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
                if (skipDepth < 0) out += n;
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
                if (skipDepth < 0) out += static_cast<char>(hi * 16 + lo);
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
                out += "\r\n";
            else if (word == "page")
                out += "\f";
            else if (word == "tab" || word == "cell")
                out += "\t";
            else if (word == "row")
                out += "\r\n";
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (skipDepth < 0 && depth > 0) out += c;
        ++i;
    }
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
    return orn::rtf::CountPages(m_result);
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
    std::vector<orn::print::TextPage> pages(1);
    const std::string text = orn::rtf::PlainText(m_result);
    const double left = 56.7, top = 56.7, lineHeight = 12.0; // 2 cm margins, 10-point text
    double y = top;
    std::string line;
    auto flush = [&] {
        pages.back().runs.push_back({left, y, line});
        line.clear();
        y += lineHeight;
        if (y > orn::print::kPageHeight - top) {
            pages.emplace_back();
            y = top;
        }
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') continue;
        if (c == '\n')
            flush();
        else if (c == '\f') {
            flush();
            pages.emplace_back();
            y = top;
        } else
            line += c == '\t' ? ' ' : c;
    }
    if (!line.empty()) flush();
    orn::print::TextFont font;
    font.face = "serif";
    font.size = 10;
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
