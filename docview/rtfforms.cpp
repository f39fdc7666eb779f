/*
 * Loads RTF form files, trims them so that they join into one document, and fills them from a
 * field list through the RTF engine. LoadCompositeForm pairs each named form with its block of
 * fields, if the list has one, and leaves the texts in arrLines and the block codes in
 * arrPartCodes. BuildCompositeRtf uses up arrLines. Without part codes it parses the joined text
 * once; with them it fills each part separately, takes it through a temporary file and parses the
 * joined result. The trimming chosen at load time must therefore match whether arrPartCodes is
 * empty.
 */
#include "docview/rtfforms.h"

#include <cstdio>
#include <cstdlib>

#include "core/ostrevan/globaldata.h"
#include "docview/docfiles.h"
#include "docview/showdocument.h"
#include "docview/tablelayout.h"
#include "outside/ulcander/ulcander.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

CTextBuffer::CTextBuffer(size_t capacity) : m_capacity(capacity ? capacity : 100000) {
    try {
        m_text.reserve(m_capacity);
    } catch (const std::bad_alloc&) {
        throw "Cannot allocate memory";
    }
}

void CTextBuffer::Grow(size_t more) {
    // Two bytes are kept spare, and growth doubles the needed size so that repeated appends seldom
    // reallocate. With 100 bytes held, 50 more and a capacity of 120, 152 are needed and the
    // capacity becomes 300.
    if (more == 0 || m_capacity >= m_text.size() + more + 2) return;
    m_capacity = 2 * (m_text.size() + more);
    try {
        m_text.reserve(m_capacity);
    } catch (const std::bad_alloc&) {
        throw "Cannot allocate memory";
    }
}

void CTextBuffer::Assign(const char* text) {
    // A null or empty text leaves the held text as it was; this does not clear the buffer.
    if (!text || !*text) return;
    size_t n = std::strlen(text);
    Grow(n);
    m_text.assign(text, n);
}

void CTextBuffer::Append(const char* text) {
    if (!text || !*text) return;
    Append(text, std::strlen(text));
}

void CTextBuffer::Append(const char* text, size_t length) {
    if (!text || !length) return;
    Grow(length);
    m_text.append(text, length);
}

void CTextBuffer::SetLength(size_t position) {
    // Only shortens: a position at or past the end changes nothing.
    if (position < m_capacity && position < m_text.size()) m_text.resize(position);
}

CString FormsFineValue(const CString& key, bool report) {
    CString ini = orn::path::ProgramFolder() + "\\forms\\forms.ini";
    char value[256] = {};
    GetPrivateProfileString("formsfine", key, "", value, sizeof value, ini);
    if (!value[0] && report) {
        CString text;
        text.Format("Не нахожу строку %s в %s!", key.GetString(), orn::path::Normalize(ini).GetString());
        ::MessageBox(nullptr, text, "Ошибка!", MB_OK | MB_ICONERROR);
    }
    return value;
}

namespace {
// RTF text of a further part: "{" and the text from "\paperw" on.
std::string TrimFurther(const std::string& text) {
    // Drops the header that the first part already supplies and reopens the group:
    // "{\rtf1\paperw100 x}" becomes "{\paperw100 x}". A text without the word is left whole.
    size_t at = text.find("\\paperw");
    return at == std::string::npos ? text : "{" + text.substr(at);
}
// RTF text of the first part: cut at its last "}".
std::string TrimFirst(const std::string& text) {
    // Leaves the outer group open, so "{a{b}c}" becomes "{a{b}c". Further parts then fall inside
    // it, and whoever joins the parts adds the final "}".
    size_t at = text.rfind('}');
    return at == std::string::npos ? text : text.substr(0, at);
}
} // namespace

CRTFFormPart::CRTFFormPart(const CString& name, int variant, int first, int keepWhole)
    : m_name(name), m_first(first), m_variant(variant), m_keepWhole(keepWhole) {
    // Called from a constructor, so this class's Load runs even if a derived class overrides it. A
    // part whose file is missing stays in the form list with no text.
    Load();
}

int CRTFFormPart::Load() {
    CString path;
    // A name known to forms.ini stands for a file under Forms\RTF, and the mapped name replaces
    // the given one, which also changes what GetNames shows. An unknown name is taken as a path
    // itself.
    CString mapped = FormsFineValue(m_name, false);
    if (!mapped.IsEmpty()) {
        m_name = mapped;
        path = orn::path::ProgramFolder() + "\\Forms\\RTF\\" + mapped;
    } else {
        path = m_name;
    }
    if (!orn::docview::CanReadFile(path)) {
        ::MessageBox(nullptr, "Файл " + orn::path::Normalize(path) + " не существует!", "Ошибка!",
                     MB_OK | MB_ICONERROR);
        return 0;
    }
    // A bank number text that does not start with a number gives 0, which turns the variants off.
    const long edition = std::strtol(GetGlobalData()->BankNoText, nullptr, 10);
    if (m_variant && edition != 0) {
        std::string lower(path.GetString());
        for (char& c : lower)
            c = Cp1251ToLower(c);
        size_t at = lower.find(".rtf");
        std::string chosen = lower;
        if (at != std::string::npos) {
            // A bank's own form is preferred: for "c:\f\Pay.RTF" and bank "5" this tries
            // "c:\f\pay_5.rtf". If that cannot be read, the plain form is used, its path in lower
            // case.
            std::string variant = lower.substr(0, at) + "_" + GetGlobalData()->BankNoText + ".rtf";
            if (orn::docview::CanReadFile(variant.c_str())) chosen = variant;
        }
        path = chosen.c_str();
    }
    std::string bytes;
    if (!orn::docview::ReadWholeFile(path, bytes)) {
        CFileException e(CFileException::genericException, -1, orn::path::Normalize(path));
        e.ReportError();
        return 1;
    }
    // Parts kept whole are parsed one at a time, and each must be complete RTF by itself; only
    // parts joined straight away are trimmed here.
    if (!m_keepWhole) bytes = m_first ? TrimFirst(bytes) : TrimFurther(bytes);
    m_text.Assign(bytes.c_str());
    return 1;
}

CRTFFormList::CRTFFormList(CString& list, int variant, int keepWhole) {
    int semi;
    bool first = true;
    // Each name must end in ';': "a.rtf;b.rtf" makes one part and leaves "b.rtf" in the list. Only
    // the first part is marked as first, which decides how it is trimmed.
    while ((semi = list.Find(';')) >= 0) {
        m_parts.push_back(std::make_unique<CRTFFormPart>(list.Left(semi), variant, first ? 1 : 0, keepWhole));
        first = false;
        list = list.Mid(semi + 1);
    }
}

CString CRTFFormList::GetText(int index) const {
    if (index == -1) {
        std::string all;
        for (const auto& p : m_parts)
            all.append(p->GetBuffer().GetData(), p->GetBuffer().GetLength());
        // Closes the group TrimFirst left open, so index -1 suits parts loaded with keepWhole 0.
        all += "}";
        return CString(all.c_str());
    }
    if (index < 0 || index >= GetCount()) return CString();
    return CString(m_parts[static_cast<size_t>(index)]->GetBuffer().GetData());
}

CString CRTFFormList::GetNames() const {
    CString names;
    for (const auto& p : m_parts)
        names += p->GetName() + " ";
    return names;
}

namespace orn::docview {

void LoadCompositeForm(CShowDocument& doc) {
    CDocShowArray& list = *doc.pList;
    // The list must hold the "__AddForms" field, with every form name ended by ';'.
    CString forms = list.GetItemByCodeStr("__AddForms", 0)->strValue;
    // Bank variants are used unless a field "222" holds 0 or something that is not a number.
    int composite = 1;
    if (sItemDocShow* f = list.GetItemByCodeStr("222", 0))
        composite = std::strtol(f->strValue, nullptr, 10) != 0;
    doc.arrPartCodes.RemoveAll();
    bool found = false;
    CString rest = forms;
    int semi;
    while ((semi = rest.Find(';')) >= 0) {
        // The form "pay.rtf" owns the block that opens with the code "<pay.rtf>".
        CString block = "<" + rest.Left(semi) + ">";
        rest = rest.Mid(semi + 1);
        if (list.GetItemByCodeStr(block, 0)) {
            doc.arrPartCodes.Add(block);
            found = true;
        } else {
            // An empty code keeps the codes in step with the forms, index by index; such a part is
            // filled from the general fields.
            doc.arrPartCodes.Add(CString());
        }
    }
    // An empty array tells BuildCompositeRtf to take the joined text in one pass.
    if (!found) doc.arrPartCodes.RemoveAll();
    CString text = forms;
    // With any block found, all parts stay whole, since each is parsed separately; otherwise they
    // are trimmed for joining.
    CRTFFormList parts(text, composite, found ? 1 : 0);
    if (found)
        for (INT_PTR i = 0; i < doc.arrPartCodes.GetSize(); ++i)
            doc.arrLines.Add(parts.GetText(static_cast<int>(i)));
    else
        doc.arrLines.Add(parts.GetText(-1));
    doc.strTitle = parts.GetNames();
}

// The fields of a list as the engine takes them.
orn::rtf::Fields EngineFields(CDocShowArray* list) {
    orn::rtf::Fields fields;
    if (!list) return fields;
    // The first field of a code outside blocks fills a placeholder.
    bool inBlock = false;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        const sItemDocShow& f = list->GetAt(i);
        // Fields inside a block belong to one part of a composite form and are not offered here.
        if (!inBlock) {
            fields.emplace_back(f.strCode, f.strValue);
            // A table laid out for its "<#code>": the engine writes it as
            // table rows under header rows; one of no row says its word on
            // its caption's line, as the text print does.
            if (IsTableCode(f.strCode.str()) && !list->FindCode(("#" + f.strCode).GetString(), 0)) {
                TableBlock block = TableBlockOf(*list, f.strCode);
                std::string none;
                if (TableRows(f.strValue.GetString()).empty()) none = EmptyTableWord(*list, f.strCode);
                orn::rtf::AddTable(
                    fields, "#" + f.strCode,
                    {std::move(block.heads), std::move(block.rows), std::move(block.tail), std::move(none)});
            }
        }
        // The flag changes after the field was handled, so an opening "<" code is itself passed
        // on, while the closing "/" code is not.
        if (!f.strCode.IsEmpty()) {
            if (f.strCode[0] == '<')
                inBlock = true;
            else if (f.strCode[0] == '/')
                inBlock = false;
        }
    }
    return fields;
}

} // namespace orn::docview

int BuildCompositeRtf(CRTFCore& engine, CShowDocument& doc) {
    if (doc.arrPartCodes.GetSize() == 0) {
        std::string all;
        for (INT_PTR i = 0; i < doc.arrLines.GetSize(); ++i)
            all.append(doc.arrLines[i].GetString(), doc.arrLines[i].GetLength());
        // The texts are used up here; another build needs the lines loaded again.
        doc.arrLines.RemoveAll();
        orn::rtf::Fields fields = orn::docview::EngineFields(doc.pList);
        return engine.ParseRtfStr(all.c_str(), &fields, nullptr);
    }
    // The fields outside all blocks, without the markers, serve the parts that have no block of
    // their own.
    CDocShowArray general;
    bool inBlock = false;
    for (INT_PTR i = 0; i < doc.pList->GetSize(); ++i) {
        const sItemDocShow& f = doc.pList->GetAt(i);
        if (!f.strCode.IsEmpty() && f.strCode[0] == '<') {
            inBlock = true;
            continue;
        }
        if (!f.strCode.IsEmpty() && f.strCode[0] == '/') {
            inBlock = false;
            continue;
        }
        if (!inBlock) general.Add(f);
    }
    // A private file of our own for the parts' round trip through the engine.
    CString temp = orn::docview::MakePrivateTempFile("AddPrintForm", ".rtf");
    if (temp.IsEmpty()) AfxThrowFileException(CFileException::genericException, -1, "AddPrintForm.rtf");
    std::string result;
    for (INT_PTR i = 0; i < doc.arrPartCodes.GetSize() && i < doc.arrLines.GetSize(); ++i) {
        CTextBuffer part(100000);
        part.Assign(doc.arrLines[i]);
        const CString& code = doc.arrPartCodes[i];
        CDocShowArray* source = &general;
        CDocShowArray block;
        if (!code.IsEmpty()) {
            INT_PTR start = -1;
            for (INT_PTR k = 0; k < doc.pList->GetSize(); ++k)
                if (doc.pList->GetAt(k).strCode == code) {
                    start = k;
                    break;
                }
            if (start >= 0) {
                // The block runs from behind its "<x>" to "/<x>", or to the end of the list if
                // nothing closes it.
                for (INT_PTR k = start + 1; k < doc.pList->GetSize(); ++k) {
                    if (doc.pList->GetAt(k).strCode == "/" + code) break;
                    block.Add(doc.pList->GetAt(k));
                }
                // A block of one field or none gives way to the general fields.
                if (block.GetSize() > 1) source = &block;
            }
        }
        orn::rtf::Fields fields = orn::docview::EngineFields(source);
        engine.ParseRtfStr(part.GetData(), &fields, nullptr);
        // The engine gives back the filled part as a file, which is read again for joining.
        engine.SaveToFile(temp, 0);
        std::string filled;
        if (!orn::docview::ReadWholeFile(temp, filled)) {
            // The throw leaves the function, so the temporary file has to be removed first.
            std::remove(orn::path::NativeString(temp).c_str());
            AfxThrowFileException(CFileException::fileNotFound, -1, temp);
        }
        // Two parts join as "{A", then "\page\par", then "{B}", and the brace added after the loop
        // closes the first. The break puts each further part on a new page.
        if (i > 0) {
            filled = TrimFurther(filled);
            result += "\\page\\par";
        } else {
            filled = TrimFirst(filled);
        }
        result += filled;
    }
    std::remove(orn::path::NativeString(temp).c_str());
    if (!result.empty()) result += "}";
    doc.arrLines.RemoveAll();
    // No fields are passed this time: the placeholders were filled part by part.
    return engine.ParseRtfStr(result.c_str(), nullptr, nullptr);
}
