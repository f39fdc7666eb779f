// CMarkup over pugixml: the tree lives in pugixml (UTF-8); this layer keeps
// the positions, the CP1251 texts and the output layout.
#include "markup.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "platform/win/codepage.h"

namespace {

// Comments, processing instructions and declarations are not among these options, so the parser
// drops them from the body. Text made only of blanks is kept just where it is its element's sole
// child, so "<a> </a>" keeps its blank while the line ends between elements vanish.
constexpr unsigned kParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_ws_pcdata_single;

std::string ToUtf8(const char* cp1251) {
    return Cp1251ToUtf8(std::string_view(cp1251 ? cp1251 : ""));
}
CString FromUtf8(const char* utf8) {
    return CString(Utf8ToCp1251(utf8 ? utf8 : ""));
}

// Lowers the ASCII letters only, independent of the locale, which is enough for encoding names.
std::string LowerTag(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Converts with iconv; false when the encoding is unknown or the bytes are not in it.
bool Decode(const std::string& from, const std::string& in, std::string& out) {
    iconv_t cd = iconv_open("UTF-8", from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // Room for four UTF-8 bytes per input byte and a little more: 10 bytes of input get 56. Should
    // it still run short, iconv reports an error and the text is refused, not cut.
    out.assign(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return false;
    // dstLeft is the unused part of the buffer, so this cuts the text to the bytes really written.
    out.resize(out.size() - dstLeft);
    return true;
}

// The encoding named in the declaration at the start, or empty.
std::string DeclaredEncoding(const std::string& doc) {
    size_t start = doc.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || doc.compare(start, 5, "<?xml") != 0) return {};
    const size_t end = doc.find("?>", start);
    if (end == std::string::npos) return {};
    const std::string decl = doc.substr(start, end - start);
    size_t pos = decl.find("encoding");
    if (pos == std::string::npos) return {};
    pos = decl.find('=', pos);
    if (pos == std::string::npos) return {};
    pos = decl.find_first_not_of(" \t\r\n", pos + 1);
    if (pos == std::string::npos || (decl[pos] != '"' && decl[pos] != '\'')) return {};
    // The name ends at the same kind of quote that opened it.
    const size_t close = decl.find(decl[pos], pos + 1);
    if (close == std::string::npos) return {};
    return decl.substr(pos + 1, close - pos - 1);
}

// Length of what precedes the root element: declarations, processing
// instructions, comments, a document type, blanks.
size_t PrologLength(const std::string& doc) {
    size_t pos = 0;
    for (;;) {
        pos = doc.find_first_not_of(" \t\r\n", pos);
        if (pos == std::string::npos) return doc.size();
        size_t end = std::string::npos;
        if (doc.compare(pos, 2, "<?") == 0) {
            end = doc.find("?>", pos);
            if (end != std::string::npos) end += 2;
        } else if (doc.compare(pos, 4, "<!--") == 0) {
            end = doc.find("-->", pos);
            if (end != std::string::npos) end += 3;
        } else if (doc.compare(pos, 9, "<!DOCTYPE") == 0) {
            int depth = 0;
            for (size_t i = pos; i < doc.size(); ++i) {
                if (doc[i] == '[') ++depth;
                if (doc[i] == ']') --depth;
                // A document type may hold declarations of its own in square brackets, each with a
                // ">". In <!DOCTYPE a [<!ELEMENT a ANY>]> the first ">" is met at depth 1 and
                // passed over; the last one, at depth 0, ends the piece.
                if (doc[i] == '>' && depth <= 0) {
                    end = i + 1;
                    break;
                }
            }
        } else {
            return pos;
        }
        if (end == std::string::npos) return doc.size();
        pos = end;
    }
}

// What XML 1.0 cannot carry in any form, not even as a reference: the
// control characters but tab and the line ends, and U+FFFE and U+FFFF; in a
// windows-1251 document also its one undefined byte 0x98 (here U+0098),
// which a strict reader refuses the whole file for. It goes out as "?", so
// that the document stays one.
size_t NotXmlChar(const char* s, bool cp1251) {
    // Answers the number of bytes to replace, or 0 for a character that may stay. The text is
    // UTF-8 ending in a zero byte, and each later byte is read only after the one before it
    // matched, so the test does not run past the terminator.
    const unsigned char c = static_cast<unsigned char>(*s);
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return 1;
    if (cp1251 && c == 0xC2 && static_cast<unsigned char>(s[1]) == 0x98) return 2;
    if (c == 0xEF && static_cast<unsigned char>(s[1]) == 0xBF &&
        (static_cast<unsigned char>(s[2]) == 0xBE || static_cast<unsigned char>(s[2]) == 0xBF))
        return 3;
    return 0;
}

void Escape(std::string& out, const char* s, bool attribute, bool cp1251) {
    for (; *s; ++s) {
        if (const size_t skip = NotXmlChar(s, cp1251)) {
            out += '?';
            // The loop itself steps on by one, so only the rest is skipped: a character of three
            // bytes moves s by 2 here and by 1 there, and gives a single "?".
            s += skip - 1;
            continue;
        }
        switch (*s) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            // Escaped everywhere, so that the sequence "]]>", which XML forbids in plain text,
            // cannot arise.
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        case '\'':
            out += attribute ? "&apos;" : "'";
            break;
        case '\r':
            // A parser turns raw line ends and tabs in an attribute into blanks, so they are
            // written as references to survive another reading. In text they stay as they are.
            out += attribute ? "&#13;" : "\r";
            break;
        case '\n':
            out += attribute ? "&#10;" : "\n";
            break;
        case '\t':
            out += attribute ? "&#9;" : "\t";
            break;
        default:
            out += *s;
        }
    }
}

// Appends a node and all below it in UTF-8. CDATA comes out as ordinary escaped text, and other
// kinds of node write nothing. An element with element children gets a line end after its start
// tag, and every element one after its end: a holding b with the text x gives <a>, a line end,
// <b>x</b>, a line end, </a>, a line end.
void Write(std::string& out, const pugi::xml_node& node, bool cp1251) {
    switch (node.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
        Escape(out, node.value(), false, cp1251);
        return;
    case pugi::node_element:
        break;
    default:
        return;
    }
    out += '<';
    out += node.name();
    for (const pugi::xml_attribute& a : node.attributes()) {
        out += ' ';
        out += a.name();
        out += "=\"";
        Escape(out, a.value(), true, cp1251);
        out += '"';
    }
    bool hasElements = false;
    bool hasAny = false;
    for (const pugi::xml_node& c : node.children()) {
        // Only children that would be written count, so an element without them takes the short
        // form "/>".
        hasAny = hasAny || c.type() == pugi::node_element || c.type() == pugi::node_pcdata ||
                 c.type() == pugi::node_cdata;
        hasElements = hasElements || c.type() == pugi::node_element;
    }
    if (!hasAny) {
        out += "/>\r\n";
        return;
    }
    out += '>';
    if (hasElements) out += "\r\n";
    for (const pugi::xml_node& c : node.children())
        Write(out, c, cp1251);
    out += "</";
    out += node.name();
    out += ">\r\n";
}

} // namespace

// The tree together with the numbers that stand for its elements. A position is an index into
// `nodes`, and `index` is the way back from node to number; the two must change together. Numbers
// are given out on first need and stay the same until Clear.
struct CMarkup::Impl {
    pugi::xml_document doc;
    std::string prolog; // CP1251, as given
    bool parsedOk = true;
    std::vector<pugi::xml_node> nodes{pugi::xml_node()}; // position -> node; 0 is none
    std::unordered_map<pugi::xml_node_struct*, int> index;

    // Answers the element's number, giving it the next free one if it has none yet. Whatever is
    // not an element, the document node included, answers 0; OutOfElem relies on that to see that
    // it has reached the top.
    int PosOf(const pugi::xml_node& n) {
        if (!n || n.type() != pugi::node_element) return 0;
        // emplace leaves an existing entry alone, so the proposed number is used only when the
        // node is new. The first element ever numbered gets 1, as slot 0 is taken.
        auto [it, added] = index.emplace(n.internal_object(), static_cast<int>(nodes.size()));
        if (added) nodes.push_back(n);
        return it->second;
    }
    pugi::xml_node Node(int pos) const {
        return pos > 0 && static_cast<size_t>(pos) < nodes.size() ? nodes[static_cast<size_t>(pos)]
                                                                  : pugi::xml_node();
    }
    void Clear() {
        doc.reset();
        prolog.clear();
        parsedOk = true;
        // Slot 0 is put back at once, as PosOf takes the size of the list for the next number and
        // 0 must go on meaning none.
        nodes.assign(1, pugi::xml_node());
        index.clear();
    }
};

CMarkup::CMarkup() : m_impl(std::make_unique<Impl>()) {}

CMarkup::CMarkup(const char* doc) : CMarkup() {
    SetDoc(doc);
}

CMarkup::CMarkup(const CMarkup& other) : CMarkup() {
    *this = other;
}

CMarkup& CMarkup::operator=(const CMarkup& other) {
    // Without this test, Clear would wipe the very tree that is to be copied.
    if (this == &other) return *this;
    m_impl->Clear();
    m_impl->doc.reset(other.m_impl->doc);
    m_impl->prolog = other.m_impl->prolog;
    m_impl->parsedOk = other.m_impl->parsedOk;
    // Positions keep their numbers: walk both trees side by side.
    m_impl->nodes.assign(other.m_impl->nodes.size(), pugi::xml_node());
    struct Walk {
        static void Run(Impl& to, const Impl& from, pugi::xml_node a, pugi::xml_node b) {
            for (; a && b; a = a.next_sibling(), b = b.next_sibling()) {
                // The copied tree has the same shape and order, so the nodes met together
                // correspond. Only those that had a number in the source get it here, and the
                // three positions copied below then point to the same elements in the new tree.
                if (auto it = from.index.find(a.internal_object()); it != from.index.end()) {
                    to.nodes[static_cast<size_t>(it->second)] = b;
                    to.index[b.internal_object()] = it->second;
                }
                Run(to, from, a.first_child(), b.first_child());
            }
        }
    };
    Walk::Run(*m_impl, *other.m_impl, other.m_impl->doc.first_child(), m_impl->doc.first_child());
    m_iPosParent = other.m_iPosParent;
    m_iPos = other.m_iPos;
    m_iPosChild = other.m_iPosChild;
    return *this;
}

CMarkup::~CMarkup() = default;

// Replaces everything held: the tree, the prolog and the positions. The order is to convert to
// UTF-8, split off the prolog, then parse the rest. A failure leaves an empty tree and is
// remembered in parsedOk, so that IsWellFormed answers false until the next Clear.
bool CMarkup::SetDoc(const char* text) {
    m_impl->Clear();
    m_iPosParent = m_iPos = m_iPosChild = 0;
    std::string doc = text ? text : "";

    // Bring the text to UTF-8 for the parser, by its declaration.
    std::string utf8;
    const std::string declared = LowerTag(DeclaredEncoding(doc));
    bool ok = true;
    // A UTF-8 mark at the start outranks whatever the declaration says, and is removed.
    if (doc.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        // Text without a declared encoding is taken as CP1251, not as the UTF-8 that XML itself
        // would assume.
        utf8 = doc.substr(3);
    } else if (declared.empty() || declared == "windows-1251" || declared == "cp1251") {
        utf8 = Cp1251ToUtf8(doc);
    } else if (declared == "utf-8" || declared == "utf8") {
        utf8 = doc;
    } else {
        ok = Decode(declared, doc, utf8);
    }
    if (!ok) {
        m_impl->parsedOk = false;
        return false;
    }
    const size_t prolog = PrologLength(utf8);
    // Kept as text, because the parser would drop declarations and comments; GetDoc puts it back
    // in front of the tree.
    m_impl->prolog = Utf8ToCp1251(utf8.substr(0, prolog));
    const std::string body = utf8.substr(prolog);
    if (body.find_first_not_of(" \t\r\n") == std::string::npos)
        return true; // a declaration alone: build on it
    const pugi::xml_parse_result r =
        m_impl->doc.load_buffer(body.data(), body.size(), kParseOptions, pugi::encoding_utf8);
    if (!r) {
        m_impl->doc.reset();
        m_impl->parsedOk = false;
        return false;
    }
    return true;
}

// Builds the text anew on each call and keeps it in m_strDoc, so the reference answered changes
// with the next call and must not outlive the object.
const CString& CMarkup::GetDoc() const {
    // The text answered is CP1251; where it is declared so (or not at all),
    // what that code page leaves undefined cannot go out as it is.
    const std::string declared = LowerTag(DeclaredEncoding(m_impl->prolog));
    const bool cp1251 = declared.empty() || declared == "windows-1251" || declared == "cp1251";
    std::string utf8;
    for (const pugi::xml_node& n : m_impl->doc.children())
        Write(utf8, n, cp1251);
    // The prolog is already CP1251, so only the tree's text is converted.
    m_strDoc = CString(m_impl->prolog + Utf8ToCp1251(utf8));
    return m_strDoc;
}

// Writes the tree out and parses it again, since AddElem and SetAttrib take names unchecked and
// one that breaks the markup shows when it is read back. An empty tree fails the parse.
bool CMarkup::IsWellFormed() const {
    if (!m_impl->parsedOk) return false;
    std::string utf8;
    for (const pugi::xml_node& n : m_impl->doc.children())
        Write(utf8, n, false);
    pugi::xml_document check;
    if (!check.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8)) return false;
    int roots = 0;
    for (const pugi::xml_node& n : check.children()) {
        if (n.type() == pugi::node_element) ++roots;
        if (n.type() == pugi::node_pcdata) return false;
    }
    // AddElem without a parent puts elements side by side at the top, which the parser accepts but
    // XML does not: two of them give 2 here and so false.
    return roots == 1;
}

// Adds an element next to the reference element: before it with bInsert, else after it. Without a
// reference it goes to the start or the end of the parent. With bAddChild the parent is the
// current element and the reference its current child; otherwise they are the current parent and
// the current element.
bool CMarkup::x_AddElem(const char* name, const char* data, bool bInsert, bool bAddChild) {
    if (!name || !*name) return false;
    pugi::xml_node parent;
    pugi::xml_node ref;
    if (bAddChild) {
        parent = m_impl->Node(m_iPos);
        if (!parent) return false;
        ref = m_impl->Node(m_iPosChild);
    } else {
        // Parent position 0 means the top level, where the document itself is the parent.
        parent = m_iPosParent ? m_impl->Node(m_iPosParent) : pugi::xml_node(m_impl->doc);
        ref = m_impl->Node(m_iPos);
    }
    pugi::xml_node added;
    if (ref)
        added = bInsert ? parent.insert_child_before(pugi::node_element, ref)
                        : parent.insert_child_after(pugi::node_element, ref);
    else
        added = bInsert ? parent.prepend_child(pugi::node_element) : parent.append_child(pugi::node_element);
    if (!added) return false;
    added.set_name(ToUtf8(name).c_str());
    // Empty data adds no text node, so the element is written in its short form.
    if (data && *data) added.append_child(pugi::node_pcdata).set_value(ToUtf8(data).c_str());
    const int pos = m_impl->PosOf(added);
    // Adding a child moves only the child position and keeps the current element. Adding a sibling
    // makes the new element current, and it has no current child yet.
    if (bAddChild) {
        m_iPosChild = pos;
    } else {
        m_iPos = pos;
        m_iPosChild = 0;
    }
    return true;
}

bool CMarkup::AddElem(const char* name, const char* data) {
    return x_AddElem(name, data, false, false);
}

bool CMarkup::AddElem(const char* name, int data) {
    // Enough for the longest 32-bit number, "-2147483648", which takes 11 characters and the
    // terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", data);
    return AddElem(name, buf);
}

// Changes the attribute if the element has it and appends it otherwise, so a name does not come
// twice. A null value is stored as an empty one. Position 0 has no node and answers false.
bool CMarkup::x_SetAttrib(int iPos, const char* attrib, const char* value) {
    pugi::xml_node n = m_impl->Node(iPos);
    if (!n || !attrib || !*attrib) return false;
    const std::string name = ToUtf8(attrib);
    pugi::xml_attribute a = n.attribute(name.c_str());
    if (!a) a = n.append_attribute(name.c_str());
    return a.set_value(ToUtf8(value).c_str());
}

bool CMarkup::x_SetAttrib(int iPos, const char* attrib, int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    return x_SetAttrib(iPos, attrib, buf);
}

bool CMarkup::SetAttrib(const char* attrib, const char* value) {
    return x_SetAttrib(m_iPos, attrib, value);
}
bool CMarkup::SetAttrib(const char* attrib, int value) {
    return x_SetAttrib(m_iPos, attrib, value);
}

CString CMarkup::GetAttrib(const char* attrib) const {
    pugi::xml_node n = m_impl->Node(m_iPos);
    if (!n || !attrib) return CString();
    // A missing attribute gives an empty text, the same as one that is there but empty.
    return FromUtf8(n.attribute(ToUtf8(attrib).c_str()).value());
}

// Searches the siblings after the current element, or from the parent's first child when there is
// none, so calling it again walks through all matches. A null or empty name matches every element,
// and case counts. When nothing is found the positions stay as they were; ResetMainPos starts the
// search over.
bool CMarkup::FindElem(const char* name) {
    pugi::xml_node cur = m_impl->Node(m_iPos);
    pugi::xml_node parent = m_iPosParent ? m_impl->Node(m_iPosParent) : pugi::xml_node(m_impl->doc);
    const std::string wanted = name && *name ? ToUtf8(name) : std::string();
    for (pugi::xml_node n = cur ? cur.next_sibling() : parent.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (wanted.empty() || wanted == n.name()) {
            m_iPos = m_impl->PosOf(n);
            m_iPosChild = 0;
            return true;
        }
    }
    return false;
}

void CMarkup::ResetMainPos() {
    m_iPos = 0;
    m_iPosChild = 0;
}

// Goes down one level. The current child, if there is one, becomes the current element; else the
// position is 0 and FindElem begins at the first child. After AddElem("a") the positions are
// parent 0, current 1; this makes them parent 1, current 0, and AddElem("b") then adds b inside a
// as number 2.
bool CMarkup::IntoElem() {
    if (!m_iPos) return false;
    m_iPosParent = m_iPos;
    m_iPos = m_iPosChild;
    m_iPosChild = 0;
    return true;
}

bool CMarkup::OutOfElem() {
    if (!m_iPosParent) return false;
    // The element just left is kept as the current child, so IntoElem leads back to it. In the
    // same example, leaving b gives child 2, current 1 and parent 0, as the parent of a is the
    // document.
    m_iPosChild = m_iPos;
    m_iPos = m_iPosParent;
    m_iPosParent = m_impl->PosOf(m_impl->Node(m_iPos).parent());
    return true;
}

// Joins the element's own text and CDATA pieces and leaves out the text of its child elements:
// <a>x<b>y</b>z</a> gives "xz" for a.
CString CMarkup::GetData() const {
    pugi::xml_node n = m_impl->Node(m_iPos);
    if (!n) return CString();
    std::string text;
    for (const pugi::xml_node& c : n.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
    return FromUtf8(text.c_str());
}

CString CMarkup::GetTagName() const {
    pugi::xml_node n = m_impl->Node(m_iPos);
    return n ? FromUtf8(n.name()) : CString();
}
