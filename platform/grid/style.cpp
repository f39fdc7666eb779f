/*
 * Builds cell styles and fonts out of optional attributes, merges them, and turns them into text
 * and back. Setters fill one attribute and return the object for chaining; ChangeFont and
 * ChangeStyle then combine two objects, touching only attributes the other one includes unless a
 * plain copy is asked for. ToText writes a style as one line of key=value pairs, which FromText
 * parses again with the helpers at the top, so the keys and escapes of both sides must agree.
 * WriteProfile and ReadProfile pass that line through the user's profile.
 */
#include "platform/grid/style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/profile.h"

IMPLEMENT_DYNCREATE(CGXStyle, CObject)

namespace {

// Getters that return a reference need a string that outlives the call when the attribute is
// unset; this one static serves them.
const CString& EmptyText() {
    static const CString empty;
    return empty;
}

// Profile values stay on one line: the separator, the escape and line ends are escaped.
std::string Escape(const CString& text) {
    // For example, a;b\c becomes a\;b\\c. An equals sign needs no escape, because SplitPairs cuts
    // at the first one and no key contains any.
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case ';':
            out += "\\;";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Splits "key=value;key=value" honouring the escapes.
std::vector<std::pair<std::string, CString>> SplitPairs(const CString& text) {
    std::vector<std::pair<std::string, CString>> out;
    std::string cur;
    auto flush = [&] {
        // The piece after a closing semicolon is empty and gives no pair.
        if (cur.empty()) return;
        size_t eq = cur.find('=');
        // V=a=b gives the key V and the value a=b; a piece without an equals sign is dropped.
        if (eq != std::string::npos) out.emplace_back(cur.substr(0, eq), CString(cur.substr(eq + 1).c_str()));
        cur.clear();
    };
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        // A backslash at the very end has nothing to escape and is kept as itself by the last
        // branch.
        if (c == '\\' && i + 1 < text.GetLength()) {
            char n = text[++i];
            // Only n and r turn into other characters. An escaped semicolon is added here and so
            // never reaches the branch that ends a pair.
            cur += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else if (c == ';') {
            flush();
        } else {
            cur += c;
        }
    }
    // The last pair may lack its closing semicolon.
    flush();
    return out;
}

// Text that does not begin with a number gives 0, which the font reader takes as a set attribute,
// since only negatives mean unset there.
long ToLong(const CString& s) {
    return std::strtol(s, nullptr, 10);
}

} // namespace

// ---------------------------------------------------------------- CGXFont

CGXFont& CGXFont::SetFaceName(LPCTSTR face) {
    // A null name becomes an empty one, and the attribute counts as included from then on.
    m_face = CString(face ? face : "");
    return *this;
}
CGXFont& CGXFont::SetSize(double points) {
    m_size = points;
    return *this;
}
CGXFont& CGXFont::SetWeight(LONG weight) {
    m_weight = weight;
    return *this;
}
CGXFont& CGXFont::SetItalic(BOOL italic) {
    // Kept as exactly TRUE or FALSE, so that comparing two fonts does not depend on which non-zero
    // value a caller passed.
    m_italic = italic ? TRUE : FALSE;
    return *this;
}
CGXFont& CGXFont::SetOrientation(LONG tenths) {
    m_orientation = tenths;
    return *this;
}
CGXFont& CGXFont::SetLogFont(const LOGFONT& lf) {
    m_face = CString(lf.lfFaceName);
    // The sign of the height is ignored: -11 and 11 both give 8.25 points, which GetLogFont turns
    // back into -11.
    m_size = std::abs(lf.lfHeight) * 72.0 / 96.0;
    // A zero weight means "don't care" in a LOGFONT and is stored as normal.
    m_weight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    m_italic = lf.lfItalic ? TRUE : FALSE;
    m_orientation = lf.lfEscapement;
    return *this;
}

LOGFONT CGXFont::GetLogFont(int zoom) const {
    LOGFONT lf;
    // A negative height asks for the height of the characters, not of the line cell. At 8 points,
    // zoom 100 gives 10.67, rounded to -11, and zoom 200 gives -21.
    lf.lfHeight = -static_cast<LONG>(std::lround(GetSize() * 96.0 / 72.0 * zoom / 100.0));
    lf.lfWeight = GetWeight();
    lf.lfItalic = GetItalic() ? 1 : 0;
    // One angle turns both the line of text and its characters, so the two fields are kept equal.
    lf.lfEscapement = lf.lfOrientation = GetOrientation();
    lf.lfCharSet = RUSSIAN_CHARSET;
    // Asked for at every cell a grid draws or measures: the name is copied, cut to the field.
    const char* face = m_face ? static_cast<LPCTSTR>(*m_face) : "Arial";
    // One byte stays free for the terminator, which the copy below does not bring along.
    const size_t length = std::min(std::strlen(face), sizeof lf.lfFaceName - 1);
    std::memcpy(lf.lfFaceName, face, length);
    lf.lfFaceName[length] = 0;
    return lf;
}

// If this font has 8 points and the other 10, override gives 10, apply-new keeps 8 and exclude
// leaves the size unset.
void CGXFont::ChangeFont(const CGXFont& o, GXModifyType mt) {
    auto merge = [mt](auto& mine, const auto& theirs) {
        if (!theirs) return;
        if (mt == gxExclude || mt == gxRemove)
            mine.reset();
        else if (mt != gxApplyNew || !mine)
            mine = theirs;
    };
    // A copy must also clear what the other font lacks, which the merge below never does.
    if (mt == gxCopy) {
        *this = o;
        return;
    }
    merge(m_face, o.m_face);
    merge(m_size, o.m_size);
    merge(m_weight, o.m_weight);
    merge(m_italic, o.m_italic);
    merge(m_orientation, o.m_orientation);
}

// Writes five fields parted by commas, with an empty name or -1 for what is unset: Arial in 8
// points bold becomes Arial,8,700,-1,-1.
CString CGXFont::ToText() const {
    CString s;
    s.Format("%s,%g,%ld,%d,%ld", m_face ? static_cast<LPCTSTR>(*m_face) : "", m_size.value_or(-1),
             static_cast<long>(m_weight.value_or(-1)), m_italic ? static_cast<int>(*m_italic) : -1,
             static_cast<long>(m_orientation.value_or(-1)));
    return s;
}

CGXFont CGXFont::FromText(const CString& text) {
    CGXFont f;
    std::vector<CString> parts;
    CString cur;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == ',') {
            parts.push_back(cur);
            cur.Empty();
        } else {
            cur += text[i];
        }
    }
    // No comma follows the last field, so it is added here.
    parts.push_back(cur);
    // Any other number of fields gives a font with nothing set.
    if (parts.size() != 5) return f;
    if (!parts[0].IsEmpty()) f.m_face = parts[0];
    double size = std::strtod(parts[1], nullptr);
    // ToText writes -1 for an unset size; zero is taken as unset too.
    if (size > 0) f.m_size = size;
    if (ToLong(parts[2]) >= 0) f.m_weight = ToLong(parts[2]);
    if (ToLong(parts[3]) >= 0) f.m_italic = ToLong(parts[3]) ? TRUE : FALSE;
    if (ToLong(parts[4]) >= 0) f.m_orientation = ToLong(parts[4]);
    return f;
}

// ---------------------------------------------------------------- CGXStyle

CGXStyle& CGXStyle::SetValue(LPCTSTR value) {
    m_value = CString(value ? value : "");
    return *this;
}
CGXStyle& CGXStyle::SetValue(long value) {
    CString s;
    s.Format("%ld", value);
    m_value = s;
    return *this;
}
CGXStyle& CGXStyle::SetValue(double value) {
    CString s;
    s.Format("%g", value);
    m_value = s;
    return *this;
}
// The reference holds only until the value is next changed or the style goes away.
const CString& CGXStyle::GetValueRef() const {
    return m_value ? *m_value : EmptyText();
}
// Including a value that is unset makes it empty text, while one already set keeps its text.
CGXStyle& CGXStyle::SetIncludeValue(BOOL include) {
    if (!include)
        m_value.reset();
    else if (!m_value)
        m_value = CString();
    return *this;
}
CGXStyle& CGXStyle::SetControl(WORD id) {
    m_control = id;
    return *this;
}
CGXStyle& CGXStyle::SetChoiceList(LPCTSTR list) {
    m_choiceList = CString(list ? list : "");
    return *this;
}
const CString& CGXStyle::GetChoiceListRef() const {
    return m_choiceList ? *m_choiceList : EmptyText();
}
CGXStyle& CGXStyle::SetInterior(const CGXBrush& brush) {
    m_interior = brush;
    return *this;
}
CGXStyle& CGXStyle::SetTextColor(COLORREF color) {
    m_textColor = color;
    return *this;
}
CGXStyle& CGXStyle::SetHorizontalAlignment(DWORD align) {
    m_hAlign = align;
    return *this;
}
CGXStyle& CGXStyle::SetVerticalAlignment(DWORD align) {
    m_vAlign = align;
    return *this;
}
CGXStyle& CGXStyle::SetWrapText(BOOL wrap) {
    m_wrap = wrap ? TRUE : FALSE;
    return *this;
}
CGXStyle& CGXStyle::SetFont(const CGXFont& font, GXModifyType mt) {
    // Copy starts from a blank font, so only what the new font includes remains. Otherwise the
    // fonts merge: a font that sets only bold leaves the face and size already here.
    if (!m_font || mt == gxCopy) m_font = CGXFont();
    m_font->ChangeFont(font, mt == gxCopy ? gxOverride : mt);
    return *this;
}
CGXStyle& CGXStyle::SetMaxLength(WORD length) {
    m_maxLength = length;
    return *this;
}
CGXStyle& CGXStyle::SetReadOnly(BOOL readOnly) {
    m_readOnly = readOnly ? TRUE : FALSE;
    return *this;
}
CGXStyle& CGXStyle::SetEnabled(BOOL enabled) {
    m_enabled = enabled ? TRUE : FALSE;
    return *this;
}
CGXStyle& CGXStyle::SetBorders(GXBorderType border, const CGXPen& pen) {
    // A border outside the four is ignored, which keeps the write within the array.
    if (border >= 0 && border < gxBorderCount) m_borders[border] = pen;
    return *this;
}
CGXStyle& CGXStyle::SetUserAttribute(WORD id, LPCTSTR value) {
    m_user[id] = CString(value ? value : "");
    return *this;
}
CGXStyle& CGXStyle::SetUserAttribute(WORD id, long value) {
    CString s;
    s.Format("%ld", value);
    m_user[id] = s;
    return *this;
}
// An unset id and one set to empty text both answer empty text; GetIncludeUserAttribute tells them
// apart. Looking up by find adds no entry to the map.
const CString& CGXStyle::GetUserAttribute(WORD id) const {
    auto it = m_user.find(id);
    return it == m_user.end() ? EmptyText() : it->second;
}

// Applying several styles with gxApplyNew, the most specific first, lets the first one that
// includes an attribute decide it.
void CGXStyle::ChangeStyle(const CGXStyle& o, GXModifyType mt) {
    if (mt == gxCopy) {
        *this = o;
        return;
    }
    auto merge = [mt](auto& mine, const auto& theirs) {
        if (!theirs) return;
        if (mt == gxExclude || mt == gxRemove)
            mine.reset();
        else if (mt != gxApplyNew || !mine)
            mine = theirs;
    };
    merge(m_value, o.m_value);
    merge(m_control, o.m_control);
    merge(m_choiceList, o.m_choiceList);
    merge(m_interior, o.m_interior);
    merge(m_textColor, o.m_textColor);
    merge(m_hAlign, o.m_hAlign);
    merge(m_vAlign, o.m_vAlign);
    merge(m_wrap, o.m_wrap);
    // The general merge would treat the font as one piece. Through SetFont, a style that sets only
    // bold can still take its face and size from the other style. Exclude, however, drops the
    // whole font.
    if (o.m_font) {
        if (mt == gxExclude || mt == gxRemove)
            m_font.reset();
        else
            SetFont(*o.m_font, mt);
    }
    merge(m_maxLength, o.m_maxLength);
    merge(m_readOnly, o.m_readOnly);
    merge(m_enabled, o.m_enabled);
    for (int i = 0; i < gxBorderCount; ++i)
        merge(m_borders[i], o.m_borders[i]);
    // A missing id plays the part here that an empty optional plays above.
    for (const auto& [id, value] : o.m_user) {
        if (mt == gxExclude || mt == gxRemove)
            m_user.erase(id);
        else if (mt != gxApplyNew || !m_user.count(id))
            m_user[id] = value;
    }
}

BOOL CGXStyle::IsEmpty() const {
    return *this == CGXStyle();
}

// An unset attribute differs from one set to its default value. The members are listed by hand, so
// a new one must be added here, or IsEmpty and comparisons will overlook it.
bool CGXStyle::operator==(const CGXStyle& o) const {
    for (int i = 0; i < gxBorderCount; ++i)
        if (m_borders[i] != o.m_borders[i]) return false;
    return m_value == o.m_value && m_control == o.m_control && m_choiceList == o.m_choiceList &&
           m_interior == o.m_interior && m_textColor == o.m_textColor && m_hAlign == o.m_hAlign &&
           m_vAlign == o.m_vAlign && m_wrap == o.m_wrap && m_font == o.m_font &&
           m_maxLength == o.m_maxLength && m_readOnly == o.m_readOnly && m_enabled == o.m_enabled &&
           m_user == o.m_user;
}

// Only set attributes are written: a white interior, centred, gives I=16777215;H=1; and nothing
// else. A new key needs its branch in FromText as well.
CString CGXStyle::ToText() const {
    std::string out;
    auto put = [&out](const char* key, const CString& value) {
        out += key;
        out += '=';
        out += Escape(value);
        out += ';';
    };
    auto num = [](unsigned long v) {
        CString s;
        s.Format("%lu", v);
        return s;
    };
    if (m_value) put("V", *m_value);
    if (m_control) put("C", num(*m_control));
    if (m_choiceList) put("L", *m_choiceList);
    if (m_interior) put("I", num(m_interior->GetColor()));
    if (m_textColor) put("T", num(*m_textColor));
    if (m_hAlign) put("H", num(*m_hAlign));
    if (m_vAlign) put("A", num(*m_vAlign));
    if (m_wrap) put("W", num(*m_wrap));
    if (m_font) put("F", m_font->ToText());
    if (m_maxLength) put("M", num(*m_maxLength));
    if (m_readOnly) put("R", num(*m_readOnly));
    if (m_enabled) put("E", num(*m_enabled));
    for (int i = 0; i < gxBorderCount; ++i) {
        if (!m_borders[i]) continue;
        CString key, v;
        key.Format("B%d", i);
        // A solid left border of width 1 in RGB(192, 192, 192) becomes B0=0,1,12632256.
        v.Format("%u,%d,%lu", m_borders[i]->GetStyle(), m_borders[i]->GetWidth(),
                 static_cast<unsigned long>(m_borders[i]->GetColor()));
        put(key, v);
    }
    for (const auto& [id, value] : m_user) {
        CString key;
        key.Format("U%u", id);
        put(key, value);
    }
    return CString(out.c_str());
}

CGXStyle CGXStyle::FromText(const CString& text) {
    CGXStyle s;
    for (const auto& [key, value] : SplitPairs(text)) {
        // Worked out for each pair, though text attributes ignore it; a value that is no number
        // gives 0.
        unsigned long n = std::strtoul(value, nullptr, 10);
        if (key == "V")
            s.m_value = value;
        else if (key == "C")
            s.m_control = static_cast<WORD>(n);
        else if (key == "L")
            s.m_choiceList = value;
        else if (key == "I")
            s.m_interior = CGXBrush(static_cast<COLORREF>(n));
        else if (key == "T")
            s.m_textColor = static_cast<COLORREF>(n);
        else if (key == "H")
            s.m_hAlign = static_cast<DWORD>(n);
        else if (key == "A")
            s.m_vAlign = static_cast<DWORD>(n);
        else if (key == "W")
            s.m_wrap = n ? TRUE : FALSE;
        else if (key == "F")
            s.m_font = CGXFont::FromText(value);
        else if (key == "M")
            s.m_maxLength = static_cast<WORD>(n);
        else if (key == "R")
            s.m_readOnly = n ? TRUE : FALSE;
        else if (key == "E")
            s.m_enabled = n ? TRUE : FALSE;
        else if (key.size() == 2 && key[0] == 'B' && key[1] >= '0' && key[1] < '0' + gxBorderCount) {
            unsigned style = 0, color = 0;
            int width = 1;
            // A pen with fewer than three readable fields leaves its border as it was.
            if (std::sscanf(value, "%u,%d,%u", &style, &width, &color) == 3)
                s.m_borders[key[1] - '0'] = CGXPen(style, width, color);
        } else if (key.size() > 1 && key[0] == 'U') {
            // The id is the number after the U, as in U51022.
            s.m_user[static_cast<WORD>(std::strtoul(key.c_str() + 1, nullptr, 10))] = value;
        }
    }
    return s;
}

BOOL CGXStyle::WriteProfile(LPCTSTR section, LPCTSTR entry) const {
    return orn::profile::WriteString(section, entry, ToText());
}

BOOL CGXStyle::ReadProfile(LPCTSTR section, LPCTSTR entry) {
    CString text = orn::profile::GetString(section, entry, "");
    // Empty text, whether the entry is missing or a style with nothing set was written, leaves
    // this style unchanged.
    if (text.IsEmpty()) return FALSE;
    *this = FromText(text);
    return TRUE;
}
