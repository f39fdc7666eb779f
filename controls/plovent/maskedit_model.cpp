#include "maskedit_model.h"

#include <cctype>

IMPLEMENT_DYNCREATE(CMaskData, CObject)

BOOL CMaskData::IsValidInput(char ch) const {
    const int c = static_cast<unsigned char>(ch);
    switch (m_eType) {
    case Digit:
        return std::isdigit(c) != 0;
    case AlphaNum:
        return std::isalnum(c) != 0;
    case Alpha:
    case Upper:
    case Lower:
        return std::isalpha(c) != 0;
    case Any:
        return (c >= 32 && c <= 126) || c >= 128;
    default:
        return FALSE;
    }
}

char CMaskData::PreProcessChar(char ch) const {
    const int c = static_cast<unsigned char>(ch);
    if (m_eType == Upper) return static_cast<char>(std::toupper(c));
    if (m_eType == Lower) return static_cast<char>(std::tolower(c));
    return ch;
}

namespace orn::plovent {

MaskModel::MaskModel() = default;

void MaskModel::SetSeparators(char decimal, char thousand, char time, char date) {
    m_sep[0] = decimal, m_sep[1] = thousand, m_sep[2] = time, m_sep[3] = date;
}

void MaskModel::SetMask(const char* mask) {
    m_data.clear();
    if (!mask) return;
    static const char kinds[] = ".,:/#A?><&";
    for (const char* p = mask; *p; ++p) {
        CMaskData d;
        if (*p == '\\') {
            // A backslash at the very end of the mask adds nothing.
            if (!p[1]) break;
            d.m_eType = CMaskData::Escaped;
            d.m_chValue = *++p;
        } else {
            int kind = CMaskData::Literal;
            for (int k = 0; kinds[k]; ++k)
                if (kinds[k] == *p) kind = k;
            d.m_eType = kind;
            if (d.IsInputData())
                d.m_chValue = m_prompt;
            else if (kind <= CMaskData::Date)
                d.m_chValue = m_sep[kind];
            else
                d.m_chValue = *p;
        }
        m_data.push_back(d);
    }
}

CString MaskModel::GetMask() const {
    static const char kinds[] = ".,:/#A?><&";
    CString mask;
    for (const auto& d : m_data) {
        if (d.m_eType <= CMaskData::Any)
            mask += kinds[d.m_eType];
        else if (d.m_eType == CMaskData::Escaped)
            mask += '\\', mask += d.m_chValue;
        else
            mask += d.m_chValue;
    }
    return mask;
}

CString MaskModel::ShowMask() const {
    std::string s;
    for (const auto& d : m_data)
        s += d.m_chValue;
    return CString(s);
}

bool MaskModel::SetPrompt(char prompt) {
    if (prompt == 0 || prompt == 10 || prompt == 13 || prompt == 127) return false;
    for (auto& d : m_data)
        if (d.IsInputData() && d.m_chValue == m_prompt) d.m_chValue = prompt;
    m_prompt = prompt;
    return true;
}

CString MaskModel::InputChars() const {
    std::string s;
    for (const auto& d : m_data)
        if (d.IsInputData()) s += d.m_chValue;
    return CString(s);
}

CString MaskModel::StripLiterals(const CString& text) const {
    const std::string& in = text.str();
    std::string out = in;
    size_t removed = 0;
    int i = 0;
    const int n = Length();
    while (i < n && i < static_cast<int>(in.size())) {
        if (m_data[i].IsInputData()) {
            ++i;
            continue;
        }
        int j = i;
        std::string run;
        while (j < n && !m_data[j].IsInputData())
            run += m_data[j++].m_chValue;
        if (j < n && in.compare(i, run.size(), run) == 0) {
            out.erase(i - removed, run.size());
            removed += run.size();
        }
        i = j;
    }
    return CString(out);
}

bool MaskModel::SetInputData(const CString& text, int start, bool allowPrompt) {
    std::string combined = InputChars().Left(start < 0 ? 0 : start).str();
    for (char c : text.str())
        if (allowPrompt || c != m_prompt) combined += c;
    bool ok = true;
    size_t p = 0;
    for (auto& d : m_data) {
        if (!d.IsInputData()) continue;
        char stored = m_prompt;
        while (p < combined.size()) {
            const char c = combined[p++];
            if (c == m_prompt) {
                stored = c;
                break;
            }
            if (d.IsValidInput(c)) {
                stored = d.PreProcessChar(c);
                break;
            }
            ok = false;
        }
        d.m_chValue = stored;
    }
    return ok;
}

int MaskModel::DeleteRange(int start, int end) {
    int count = 0;
    std::string kept;
    for (int i = 0; i < Length(); ++i) {
        if (!m_data[i].IsInputData()) continue;
        if (i >= start && i < end)
            ++count;
        else
            kept += m_data[i].m_chValue;
    }
    if (count == 0) return 0;
    SetInputData(CString(kept), 0, true);
    return count;
}

int MaskModel::InsertAt(int pos, char ch) {
    int number = 0, at = -1;
    for (int i = 0; i < Length(); ++i) {
        if (!m_data[i].IsInputData()) continue;
        if (i >= pos) {
            at = i;
            break;
        }
        ++number;
    }
    if (at < 0) return -1;
    const CString before = InputChars();
    std::string chars = before.str();
    chars.insert(static_cast<size_t>(number), 1, ch);
    if (!SetInputData(CString(chars), 0, true)) {
        SetInputData(before, 0, true);
        return -1;
    }
    return at;
}

int MaskModel::SetAt(int pos, char ch) {
    if (pos < 0) return pos;
    if (!IsInput(pos)) return pos;
    CMaskData& d = m_data[pos];
    if (ch == m_prompt || d.IsValidInput(ch)) {
        d.m_chValue = ch == m_prompt ? ch : d.PreProcessChar(ch);
        return pos;
    }
    return -1;
}

int MaskModel::NextInput(int pos) const {
    if (pos < 0) pos = 0;
    if (pos > Length()) return pos;
    for (int i = pos; i < Length(); ++i)
        if (m_data[i].IsInputData()) return i;
    return Length();
}

int MaskModel::PreviousInput(int pos) const {
    if (pos < 0) pos = 0;
    if (pos >= Length()) return pos;
    if (m_data[pos].IsInputData()) return pos;
    for (int i = pos - 1; i >= 0; --i)
        if (m_data[i].IsInputData()) return i + 1;
    return NextInput(pos);
}

int MaskModel::NextEmpty(int pos) const {
    if (pos < 0) pos = 0;
    for (int i = pos; i < Length(); ++i)
        if (m_data[i].IsInputData() && m_data[i].m_chValue == m_prompt) return i;
    return Length();
}

bool MaskModel::InputEmpty() const {
    for (const auto& d : m_data)
        if (d.IsInputData() && d.m_chValue != m_prompt) return false;
    return true;
}

void MaskModel::ClearInput() {
    for (auto& d : m_data)
        if (d.IsInputData()) d.m_chValue = m_prompt;
}

int MaskModel::RPtoLP(int pos) const {
    if (!IsInput(pos)) return -1;
    int number = 0;
    for (int i = 0; i < pos; ++i)
        if (m_data[i].IsInputData()) ++number;
    return number;
}

int MaskModel::LPtoRP(int number) const {
    if (number < 0 || number >= Length()) return -1;
    for (int i = 0; i < Length(); ++i)
        if (m_data[i].IsInputData() && number-- == 0) return i;
    return -1;
}

} // namespace orn::plovent
