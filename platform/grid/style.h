// A cell's style: every attribute is optional (an "include" flag per
// attribute), so that styles of the cell, its row, its column, the table and
// the standard style compose into the style a cell is drawn with.
#pragma once
#include <map>
#include <optional>

#include "platform/grid/gxdefs.h"
#include "platform/win/cstring.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/object.h"

class CGXFont {
public:
    CGXFont() = default;
    CGXFont& SetFaceName(LPCTSTR face);
    CGXFont& SetSize(double points);
    CGXFont& SetWeight(LONG weight);
    CGXFont& SetBold(BOOL bold) { return SetWeight(bold ? FW_BOLD : FW_NORMAL); }
    CGXFont& SetItalic(BOOL italic);
    CGXFont& SetOrientation(LONG tenthsOfDegree);
    CGXFont& SetLogFont(const LOGFONT& lf);

    BOOL GetIncludeFaceName() const { return m_face.has_value(); }
    BOOL GetIncludeSize() const { return m_size.has_value(); }
    BOOL GetIncludeWeight() const { return m_weight.has_value(); }
    CString GetFaceName() const { return m_face.value_or("Arial"); }
    double GetSize() const { return m_size.value_or(8.0); }
    LONG GetWeight() const { return m_weight.value_or(FW_NORMAL); }
    BOOL GetBold() const { return GetWeight() >= FW_BOLD; }
    BOOL GetItalic() const { return m_italic.value_or(FALSE); }
    LONG GetOrientation() const { return m_orientation.value_or(0); }
    BOOL IsEmpty() const { return !m_face && !m_size && !m_weight && !m_italic && !m_orientation; }
    // The font as the drawing layer takes it (height from points at 96 dots per inch).
    LOGFONT GetLogFont(int zoomPercent = 100) const;

    // Sets what the other font includes (override) or only what this one lacks.
    void ChangeFont(const CGXFont& other, GXModifyType mt);

    CString ToText() const;
    static CGXFont FromText(const CString& text);

    bool operator==(const CGXFont& o) const = default;

private:
    std::optional<CString> m_face;
    std::optional<double> m_size;
    std::optional<LONG> m_weight;
    std::optional<BOOL> m_italic;
    std::optional<LONG> m_orientation;
};

// A solid interior colour.
class CGXBrush {
public:
    CGXBrush() = default;
    CGXBrush(COLORREF color) : m_color(color) {}
    CGXBrush& SetColor(COLORREF color) {
        m_color = color;
        return *this;
    }
    COLORREF GetColor() const { return m_color; }
    bool operator==(const CGXBrush& o) const = default;

private:
    COLORREF m_color = RGB(255, 255, 255);
};

// A cell border: a pen style and colour (PS_NULL: no visible border).
class CGXPen {
public:
    CGXPen() = default;
    CGXPen(UINT style, int width, COLORREF color) : m_style(style), m_width(width), m_color(color) {}
    UINT GetStyle() const { return m_style; }
    int GetWidth() const { return m_width; }
    COLORREF GetColor() const { return m_color; }
    bool operator==(const CGXPen& o) const = default;

private:
    UINT m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = RGB(192, 192, 192);
};

enum GXBorderType { gxBorderLeft, gxBorderTop, gxBorderRight, gxBorderBottom, gxBorderCount };

class CGXStyle : public CObject {
    DECLARE_DYNCREATE(CGXStyle)
public:
    CGXStyle() = default;
    CGXStyle(const CGXStyle&) = default;
    CGXStyle& operator=(const CGXStyle&) = default;
    ~CGXStyle() override = default;

    // Value: the cell's text as the grid keeps it.
    CGXStyle& SetValue(LPCTSTR value);
    CGXStyle& SetValue(const CString& value) { return SetValue(static_cast<LPCTSTR>(value)); }
    CGXStyle& SetValue(long value);
    CGXStyle& SetValue(double value);
    BOOL GetIncludeValue() const { return m_value.has_value(); }
    const CString& GetValueRef() const;
    CString GetValue() const { return GetValueRef(); }
    CGXStyle& SetIncludeValue(BOOL include);

    CGXStyle& SetControl(WORD id);
    BOOL GetIncludeControl() const { return m_control.has_value(); }
    WORD GetControl() const { return m_control.value_or(GX_IDS_CTRL_EDIT); }

    // Items of a list cell, or a push button's caption; items are separated by "\n".
    CGXStyle& SetChoiceList(LPCTSTR list);
    BOOL GetIncludeChoiceList() const { return m_choiceList.has_value(); }
    const CString& GetChoiceListRef() const;

    CGXStyle& SetInterior(const CGXBrush& brush);
    CGXStyle& SetInterior(COLORREF color) { return SetInterior(CGXBrush(color)); }
    BOOL GetIncludeInterior() const { return m_interior.has_value(); }
    CGXBrush GetInterior() const { return m_interior.value_or(CGXBrush()); }

    CGXStyle& SetTextColor(COLORREF color);
    BOOL GetIncludeTextColor() const { return m_textColor.has_value(); }
    COLORREF GetTextColor() const { return m_textColor.value_or(RGB(0, 0, 0)); }

    // DT_LEFT, DT_CENTER, DT_RIGHT; DT_TOP, DT_VCENTER, DT_BOTTOM.
    CGXStyle& SetHorizontalAlignment(DWORD align);
    BOOL GetIncludeHorizontalAlignment() const { return m_hAlign.has_value(); }
    DWORD GetHorizontalAlignment() const { return m_hAlign.value_or(DT_LEFT); }
    CGXStyle& SetVerticalAlignment(DWORD align);
    BOOL GetIncludeVerticalAlignment() const { return m_vAlign.has_value(); }
    DWORD GetVerticalAlignment() const { return m_vAlign.value_or(DT_TOP); }
    CGXStyle& SetWrapText(BOOL wrap);
    BOOL GetWrapText() const { return m_wrap.value_or(FALSE); }

    CGXStyle& SetFont(const CGXFont& font, GXModifyType mt = gxOverride);
    BOOL GetIncludeFont() const { return m_font.has_value() && !m_font->IsEmpty(); }
    CGXFont GetFont() const { return m_font.value_or(CGXFont()); }

    CGXStyle& SetMaxLength(WORD length);
    BOOL GetIncludeMaxLength() const { return m_maxLength.has_value(); }
    WORD GetMaxLength() const { return m_maxLength.value_or(0); }

    CGXStyle& SetReadOnly(BOOL readOnly);
    BOOL GetIncludeReadOnly() const { return m_readOnly.has_value(); }
    BOOL GetReadOnly() const { return m_readOnly.value_or(FALSE); }
    CGXStyle& SetEnabled(BOOL enabled);
    BOOL GetIncludeEnabled() const { return m_enabled.has_value(); }
    BOOL GetEnabled() const { return m_enabled.value_or(TRUE); }

    CGXStyle& SetBorders(GXBorderType border, const CGXPen& pen);
    BOOL GetIncludeBorders(GXBorderType border) const { return m_borders[border].has_value(); }
    CGXPen GetBorders(GXBorderType border) const { return m_borders[border].value_or(CGXPen()); }

    // User attributes by number (51022 tip, 51023 input mask, 51024 mask prompt...).
    CGXStyle& SetUserAttribute(WORD id, LPCTSTR value);
    CGXStyle& SetUserAttribute(WORD id, const CString& value) { return SetUserAttribute(id, (LPCTSTR)value); }
    CGXStyle& SetUserAttribute(WORD id, long value);
    BOOL GetIncludeUserAttribute(WORD id) const { return m_user.count(id) != 0; }
    const CString& GetUserAttribute(WORD id) const;
    const std::map<WORD, CString>& GetUserAttributes() const { return m_user; }

    // Merging: override sets everything the other style includes; apply-new sets
    // only what this style lacks; copy makes this a copy; exclude removes what the
    // other style includes.
    void ChangeStyle(const CGXStyle& other, GXModifyType mt);
    void Free() { *this = CGXStyle(); }
    BOOL IsEmpty() const;

    // A text form of the style for the user's profile.
    CString ToText() const;
    static CGXStyle FromText(const CString& text);
    BOOL WriteProfile(LPCTSTR section, LPCTSTR entry) const;
    BOOL ReadProfile(LPCTSTR section, LPCTSTR entry);

    bool operator==(const CGXStyle& o) const;

private:
    std::optional<CString> m_value;
    std::optional<WORD> m_control;
    std::optional<CString> m_choiceList;
    std::optional<CGXBrush> m_interior;
    std::optional<COLORREF> m_textColor;
    std::optional<DWORD> m_hAlign;
    std::optional<DWORD> m_vAlign;
    std::optional<BOOL> m_wrap;
    std::optional<CGXFont> m_font;
    std::optional<WORD> m_maxLength;
    std::optional<BOOL> m_readOnly;
    std::optional<BOOL> m_enabled;
    std::optional<CGXPen> m_borders[gxBorderCount];
    std::map<WORD, CString> m_user;
};
