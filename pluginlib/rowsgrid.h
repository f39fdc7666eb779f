// An account table (certgrid.h) over the form's own vector of rows: the
// count and the erasing of a row come from the vector, the window's title
// and the header cells from a caption and the column titles given once, the
// resource switch from the plug-in's module.
#pragma once
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "pluginlib/certgrid.h"

namespace orn::accountcert {

template <class Rows> class CRowsGrid : public CCertTableGrid {
public:
    // titles[col] heads column col of the header row (0 the number column);
    // a null one and a column past them keep the table's own.
    CRowsGrid(HINSTANCE (*resources)(), const char* caption, std::initializer_list<const char*> titles)
        : m_resources(resources), m_caption(caption), m_titles(titles) {}

    char* GetTitleWnd(char* buffer) override {
        std::snprintf(buffer, 1024, "%s", m_caption);
        return buffer;
    }
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        CCertTableGrid::GetTitle(row, col, buffer, style);
        if (row == 0 && col < m_titles.size() && m_titles[col])
            std::snprintf(buffer, 1024, "%s", m_titles[col]);
        return buffer;
    }

    Rows m_rows;

protected:
    size_t RowCount() const override { return m_rows.size(); }
    void EraseRow(size_t index) override { m_rows.erase(m_rows.begin() + static_cast<long>(index)); }
    HINSTANCE Resources() override { return m_resources(); }
    // The rows at the indexes, in their order.
    Rows Picked(const std::vector<size_t>& indexes) const {
        Rows rows;
        for (size_t i : indexes)
            rows.push_back(m_rows[i]);
        return rows;
    }

private:
    HINSTANCE (*m_resources)();
    const char* m_caption;
    std::vector<const char*> m_titles;
};

} // namespace orn::accountcert
