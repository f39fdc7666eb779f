/*
 * Implements the header and footer tables, the expansion of their texts and the styles map with
 * its defaults and profile storage. The lookups report a miss by FALSE or null and leave the
 * caller's data alone.
 */
#include "platform/grid/param.h"

#include "platform/win/profile.h"

BOOL CGXData::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType mt) {
    // Rows and columns count from 1, and the row and column counts must be stored first: with both
    // at 0 every cell is refused.
    if (row == 0 || col == 0 || row > m_rows || col > m_cols) return FALSE;
    if (!style) {
        m_cells.erase({row, col});
        return TRUE;
    }
    // A cell not yet stored starts as a default style, into which the given one is merged.
    m_cells[{row, col}].ChangeStyle(*style, mt);
    return TRUE;
}

BOOL CGXData::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style) const {
    auto it = m_cells.find({row, col});
    if (it == m_cells.end()) return FALSE;
    style = it->second;
    return TRUE;
}

CString CGXProperties::SubstTokenText(const CString& text, int page, const CString& date) {
    CString out = text;
    CString p;
    p.Format("%d", page);
    out.Replace("$D", date);
    // Runs after the date is put in: "Page $P" with page 3 becomes "Page 3".
    out.Replace("$P", p);
    return out;
}

CGXStylesMap::CGXStylesMap() {
    m_standard.SetValue("")
        .SetControl(GX_IDS_CTRL_EDIT)
        .SetInterior(RGB(255, 255, 255))
        .SetTextColor(RGB(0, 0, 0))
        .SetHorizontalAlignment(DT_LEFT)
        .SetVerticalAlignment(DT_TOP)
        .SetReadOnly(FALSE)
        .SetEnabled(TRUE)
        .SetMaxLength(0)
        .SetFont(CGXFont().SetFaceName("Arial").SetSize(8).SetWeight(FW_NORMAL));
}

// The pointer refers to the map's own entry and is good only as long as the map; registering the
// name again changes the style behind it.
const CGXStyle* CGXStylesMap::LookupStyle(LPCTSTR name) const {
    auto it = m_named.find(CString(name));
    return it == m_named.end() ? nullptr : &it->second;
}

BOOL CGXStylesMap::ReadProfile(LPCTSTR section) {
    // Read into a local first, so a failed read leaves the standard style as it was.
    CGXStyle style;
    if (!style.ReadProfile(section, "Standard")) return FALSE;
    m_standard = style;
    return TRUE;
}

BOOL CGXStylesMap::WriteProfile(LPCTSTR section) const {
    return m_standard.WriteProfile(section, "Standard");
}

CGXGridParam::CGXGridParam() : m_stylesMap(std::make_unique<CGXStylesMap>()) {}
