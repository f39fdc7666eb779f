// A form's plain text fields that one table lists: each parameter's text and
// its edit, found by the parameter's name, exchanged with the controls in
// the table's order and handed to the frame as the fields its length check
// names.
#pragma once
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "controls/plovent/stredit.h"
#include "platform/win/afx.h"

namespace orn::appframe {

struct TextField {
    const char* name;
    int id;
};

template <std::size_t N> class TextFieldSet {
public:
    explicit TextFieldSet(const TextField (&fields)[N]) : m_fields(fields) {}

    // The text of that name; the first one where the table names none.
    CString& operator[](const char* name) {
        for (std::size_t i = 0; i < N; ++i)
            if (!std::strcmp(m_fields[i].name, name)) return m_texts[i];
        return m_texts[0];
    }
    void BindEdits(CDataExchange* pDX) {
        for (std::size_t i = 0; i < N; ++i)
            DDX_Control(pDX, m_fields[i].id, m_edits[i]);
    }
    void ExchangeTexts(CDataExchange* pDX) {
        for (std::size_t i = 0; i < N; ++i)
            DDX_Text(pDX, m_fields[i].id, m_texts[i]);
    }
    std::vector<std::pair<const char*, int>> Fields() const {
        std::vector<std::pair<const char*, int>> fields;
        for (const TextField& f : m_fields)
            fields.emplace_back(f.name, f.id);
        return fields;
    }

private:
    const TextField (&m_fields)[N];
    CString m_texts[N];
    StrEdit m_edits[N];
};

} // namespace orn::appframe
