#include "platform/win/mfc/commdlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/win/ui/driver.h"

namespace {

// "A|*.a|B|*.b||" from the '\0'-separated list of the API, and back.
CString BarsFromNulls(LPCSTR filter) {
    CString bars;
    if (!filter) return bars;
    for (const char* p = filter; *p; p += std::strlen(p) + 1) {
        bars += p;
        bars += '|';
    }
    return bars;
}

CString NullsFromBars(const CString& bars) {
    CString nulls;
    std::string s(bars.GetString());
    while (!s.empty() && s.back() == '|')
        s.pop_back();
    if (s.empty()) return nulls;
    s += "||";
    for (char& c : s)
        if (c == '|') c = '\0';
    return CString(s.data(), static_cast<int>(s.size()));
}

int LastSeparator(const CString& path) {
    return std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
}

// The chosen name with the default extension added when it has none, as the
// system's chooser does.
CString WithDefaultExtension(const CString& path, LPCSTR defExt) {
    if (!defExt || !*defExt) return path;
    CString name = path.Mid(LastSeparator(path) + 1);
    if (name.IsEmpty() || name.Find('.') >= 0) return path;
    return path + "." + defExt;
}

// Asks the driver for the file(s) described by the structure and writes the
// answer into it within its buffer. chosen receives the full paths.
BOOL RunFileChooser(OPENFILENAME& ofn, bool open, std::vector<CString>& chosen) {
    orn::ui::FileDialogRequest request;
    request.open = open;
    request.title = ofn.lpstrTitle ? ofn.lpstrTitle : "";
    request.initialFolder = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
    if (ofn.lpstrFile && ofn.nMaxFile)
        request.fileName = CString(ofn.lpstrFile, static_cast<int>(strnlen(ofn.lpstrFile, ofn.nMaxFile)));
    request.filter = BarsFromNulls(ofn.lpstrFilter);
    request.defaultExtension = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
    request.multiple = (ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    request.filterIndex = ofn.nFilterIndex ? static_cast<int>(ofn.nFilterIndex) : 1;
    std::vector<CString> paths;
    int filterIndex = request.filterIndex;
    bool ok = false;
    orn::ui::BeforeUserWait();
    orn::ui::OnUiThread(
        [&] { ok = orn::ui::CurrentDriver().ChooseFileAndFilter(request, paths, filterIndex); });
    if (!ok || paths.empty()) return FALSE;
    chosen.clear();
    for (const CString& p : paths)
        chosen.push_back(WithDefaultExtension(p, ofn.lpstrDefExt));
    if (!request.multiple) chosen.resize(1);
    ofn.nFilterIndex = static_cast<DWORD>(filterIndex);

    // The answer in the caller's buffer: one path, or the folder and the names
    // each ended by '\0' with a second '\0' at the end.
    std::string text;
    if (chosen.size() == 1) {
        text = chosen.front().GetString();
        int sep = LastSeparator(chosen.front());
        ofn.nFileOffset = static_cast<WORD>(sep + 1);
        int dot = chosen.front().ReverseFind('.');
        ofn.nFileExtension = static_cast<WORD>(dot > sep ? dot + 1 : text.size());
        text += '\0';
    } else {
        CString folder = chosen.front().Left(std::max(LastSeparator(chosen.front()), 0));
        text = folder.GetString();
        text += '\0';
        ofn.nFileOffset = static_cast<WORD>(text.size());
        for (const CString& p : chosen) {
            text += p.Mid(LastSeparator(p) + 1).GetString();
            text += '\0';
        }
        ofn.nFileExtension = 0;
    }
    text += '\0';
    if (ofn.lpstrFile && ofn.nMaxFile) {
        if (text.size() > ofn.nMaxFile) return FALSE; // the buffer is too small, as FNERR_BUFFERTOOSMALL
        std::memcpy(ofn.lpstrFile, text.data(), text.size());
    }
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle) {
        CString title = chosen.front().Mid(LastSeparator(chosen.front()) + 1);
        std::snprintf(ofn.lpstrFileTitle, ofn.nMaxFileTitle, "%s", title.GetString());
    }
    return TRUE;
}

int PointsFromHeight(LONG height) {
    if (height == 0) return 10;
    return static_cast<int>(std::lround(std::labs(height) * 72.0 / ORN_LOGPIXELS));
}

LONG HeightFromPoints(int points) {
    return -static_cast<LONG>(std::lround(points * static_cast<double>(ORN_LOGPIXELS) / 72.0));
}

// Lets the driver choose on the face, size, weight and slant of lf; the rest
// of the font stays as it was.
bool ChooseLogFont(LOGFONT& lf, int& tenths) {
    CString face = lf.lfFaceName;
    int points = tenths > 0 ? (tenths + 5) / 10 : PointsFromHeight(lf.lfHeight);
    bool bold = lf.lfWeight >= FW_SEMIBOLD, italic = lf.lfItalic != 0;
    bool ok = false;
    orn::ui::BeforeUserWait();
    orn::ui::OnUiThread([&] { ok = orn::ui::CurrentDriver().ChooseFont(face, points, bold, italic); });
    if (!ok) return false;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face.GetString());
    lf.lfHeight = HeightFromPoints(points);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic ? 1 : 0;
    tenths = points * 10;
    return true;
}

} // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) {
    if (!ofn) return FALSE;
    std::vector<CString> chosen;
    return RunFileChooser(*ofn, true, chosen);
}

BOOL GetSaveFileName(OPENFILENAME* ofn) {
    if (!ofn) return FALSE;
    std::vector<CString> chosen;
    return RunFileChooser(*ofn, false, chosen);
}

BOOL ChooseColor(CHOOSECOLOR* cc) {
    if (!cc) return FALSE;
    COLORREF colour = cc->rgbResult;
    bool ok = false;
    orn::ui::BeforeUserWait();
    orn::ui::OnUiThread([&] { ok = orn::ui::CurrentDriver().ChooseColor(colour); });
    if (!ok) return FALSE;
    cc->rgbResult = colour;
    return TRUE;
}

BOOL ChooseFont(CHOOSEFONT* cf) {
    if (!cf || !cf->lpLogFont) return FALSE;
    int tenths = cf->iPointSize;
    if (!(cf->Flags & CF_INITTOLOGFONTSTRUCT)) tenths = tenths > 0 ? tenths : 0;
    if (!ChooseLogFont(*cf->lpLogFont, tenths)) return FALSE;
    cf->iPointSize = tenths;
    return TRUE;
}

// ---- CCommonDialog ----

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* parent) {
    m_pParentWnd = parent;
}

HWND CCommonDialog::OwnerWindow() const {
    return m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
}

// ---- CFileDialog ----

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent, DWORD, BOOL)
    : CCommonDialog(parent), m_bOpenFileDialog(openFileDialog) {
    m_filterBar = filter ? filter : "";
    m_filter = NullsFromBars(m_filterBar);
    m_defExt = defExt ? defExt : "";
    m_fileBuffer.assign(4096, '\0');
    if (fileName) std::snprintf(m_fileBuffer.data(), m_fileBuffer.size(), "%s", fileName);
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.lpstrFilter = m_filter.IsEmpty() ? nullptr : m_filter.GetString();
    m_ofn.lpstrDefExt = m_defExt.IsEmpty() ? nullptr : m_defExt.GetString();
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());
}

INT_PTR CFileDialog::DoModal() {
    m_ofn.hwndOwner = OwnerWindow();
    // The caller may have pointed lpstrFile elsewhere (a bigger buffer for many files).
    m_chosen.clear();
    BOOL ok = RunFileChooser(m_ofn, m_bOpenFileDialog != FALSE, m_chosen);
    if (!ok) m_chosen.clear();
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    return m_chosen.empty() ? CString() : m_chosen.front();
}

CString CFileDialog::GetFileName() const {
    CString path = GetPathName();
    return path.Mid(LastSeparator(path) + 1);
}

CString CFileDialog::GetFileExt() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
    CString path = GetPathName();
    int sep = LastSeparator(path);
    return sep < 0 ? CString() : path.Left(sep);
}

POSITION CFileDialog::GetStartPosition() const {
    return m_chosen.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
    auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(pos)) - 1;
    if (!pos || index >= m_chosen.size()) {
        pos = nullptr;
        return CString();
    }
    pos =
        index + 1 < m_chosen.size() ? reinterpret_cast<POSITION>(static_cast<intptr_t>(index + 2)) : nullptr;
    return m_chosen[index];
}

// ---- CColorDialog ----

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
    m_cc.rgbResult = initial;
    m_cc.Flags = flags | (initial ? CC_RGBINIT : 0u);
    m_cc.lpCustColors = m_custom;
}

INT_PTR CColorDialog::DoModal() {
    m_cc.hwndOwner = OwnerWindow();
    return ChooseColor(&m_cc) ? IDOK : IDCANCEL;
}

// ---- CFontDialog ----

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(LPLOGFONT initial, DWORD flags, CDC*, CWnd* parent) : CCommonDialog(parent) {
    if (initial) {
        m_lf = *initial;
        flags |= CF_INITTOLOGFONTSTRUCT;
    }
    m_cf.Flags = flags;
    m_cf.lpLogFont = &m_lf;
}

CFontDialog::CFontDialog(const CHARFORMAT& cf, DWORD flags, CDC*, CWnd* parent) : CCommonDialog(parent) {
    if (cf.dwMask & CFM_FACE) std::snprintf(m_lf.lfFaceName, LF_FACESIZE, "%s", cf.szFaceName);
    if (cf.dwMask & CFM_SIZE) {
        m_cf.iPointSize = static_cast<INT>(cf.yHeight / 2); // twips to tenths of a point
        m_lf.lfHeight = HeightFromPoints((cf.yHeight + 10) / 20);
    }
    if ((cf.dwMask & CFM_BOLD) && (cf.dwEffects & CFE_BOLD))
        m_lf.lfWeight = FW_BOLD;
    else
        m_lf.lfWeight = FW_NORMAL;
    m_lf.lfItalic = (cf.dwMask & CFM_ITALIC) && (cf.dwEffects & CFE_ITALIC) ? 1 : 0;
    m_lf.lfUnderline = (cf.dwMask & CFM_UNDERLINE) && (cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
    m_lf.lfStrikeOut = (cf.dwMask & CFM_STRIKEOUT) && (cf.dwEffects & CFE_STRIKEOUT) ? 1 : 0;
    m_lf.lfCharSet = cf.bCharSet;
    m_lf.lfPitchAndFamily = cf.bPitchAndFamily;
    if (cf.dwMask & CFM_COLOR) m_cf.rgbColors = cf.crTextColor;
    m_cf.Flags = flags | CF_INITTOLOGFONTSTRUCT;
    m_cf.lpLogFont = &m_lf;
}

INT_PTR CFontDialog::DoModal() {
    m_cf.hwndOwner = OwnerWindow();
    m_cf.lpLogFont = &m_lf;
    return ChooseFont(&m_cf) ? IDOK : IDCANCEL;
}

void CFontDialog::GetCurrentFont(LPLOGFONT font) const {
    if (font) *font = m_lf;
}

CString CFontDialog::GetStyleName() const {
    if (IsBold() && IsItalic()) return "Bold Italic";
    if (IsBold()) return "Bold";
    if (IsItalic()) return "Italic";
    return "Regular";
}

void CFontDialog::GetCharFormat(CHARFORMAT& cf) const {
    cf.cbSize = sizeof(CHARFORMAT);
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_CHARSET;
    cf.dwEffects = (IsBold() ? CFE_BOLD : 0u) | (IsItalic() ? CFE_ITALIC : 0u) |
                   (IsUnderline() ? CFE_UNDERLINE : 0u) | (IsStrikeOut() ? CFE_STRIKEOUT : 0u);
    if (m_cf.Flags & CF_EFFECTS) {
        cf.dwMask |= CFM_COLOR;
        cf.crTextColor = m_cf.rgbColors;
    }
    cf.yHeight = m_cf.iPointSize > 0 ? m_cf.iPointSize * 2 : PointsFromHeight(m_lf.lfHeight) * 20;
    cf.bCharSet = m_lf.lfCharSet;
    cf.bPitchAndFamily = m_lf.lfPitchAndFamily;
    std::snprintf(cf.szFaceName, LF_FACESIZE, "%s", m_lf.lfFaceName);
}
