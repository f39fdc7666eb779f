/*
 * Builds an entry form at run time from a text dialog template, carries values between its
 * controls and the parameter list, and stores the result as a query. OnInitDialog presets values,
 * has BuildFromTemplate make the controls and apply defaults, adds bank and client data, and then
 * lets the base class push everything into the controls. OnOK goes the other way: values are read
 * back, checked here and on the server, and inserted or updated. The mode, 0 for adding, 1 for
 * editing and 2 for a copy, decides which values are kept. The parameters, type, account, id and
 * status are the caller's and must outlive the dialog.
 */
#include "paramdlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "controls/plovent/accedit.h"
#include "edition.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/dbsettings.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "resource.h"
#include "squery.h"
#include "waitcursor.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Strips blanks and tabs; a text of nothing else becomes empty.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Empty pieces are kept, because arguments are found by position: "a,,b" gives three pieces and an
// empty text gives one. Quotes are not looked at, so a quoted text must hold no comma.
std::vector<std::string> SplitCommas(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t comma = s.find(',', start);
        out.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// A text piece loses its first and last character (its double quotes).
CString Unquote(const std::string& piece) {
    const std::string t = Trim(piece);
    return t.size() >= 2 ? CString(t.substr(1, t.size() - 2).c_str()) : CString();
}

// "C(20)" gives 20 and "N(25,2)" gives 25, since atol stops at the comma. "D" gives 0, but "N13"
// gives 3, so account fields have to be singled out before this is used as a limit.
long LimitOf(const CString& format) {
    return format.GetLength() > 2 ? std::atol(format.GetString() + 2) : 0;
}

Date Today() {
    Date d;
    d.ResetZeroTime();
    return d;
}

CString DayText(const Date& d) {
    // A zero date means no date and is stored as an empty text.
    if (d.ToLong() == 0) return CString();
    char text[40] = {};
    d.ToStr(text, sizeof text, static_cast<sDateFormat>(3));
    CString s = text;
    // Stored with "." whatever the process's separator is.
    for (int i = 0; i < s.GetLength(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) s.SetAt(i, '.');
    return s;
}

// Text that is no date becomes the zero date, which CheckPeriods tests with ToLong().
Date ReadDay(const CString& text) {
    try {
        return Date(text, static_cast<sDateFormat>(3));
    } catch (...) {
        return Date(0L);
    }
}

// Whether the text holds bytes above 127 that all form well-made UTF-8
// sequences. Cyrillic in code page 1251 never does: its letters (0xC0..0xFF)
// would have to be followed by bytes 0x80..0xBF, which in 1251 are signs, not letters.
bool IsUtf8WithLetters(std::string_view text) {
    // Stays false for plain ASCII, so such a template is left as it is and not converted.
    bool high = false;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        high = true;
        // The lead byte tells how many bytes must follow: 0xD0 asks for one, 0xE2 for two. Bytes
        // that cannot begin a sequence get 0 and end the test.
        const size_t extra = c >= 0xC2 && c <= 0xDF   ? 1
                             : c >= 0xE0 && c <= 0xEF ? 2
                             : c >= 0xF0 && c <= 0xF4 ? 3
                                                      : 0;
        if (extra == 0 || i + extra >= text.size()) return false; // not a lead byte, or cut short
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return high;
}

} // namespace

CParamDialog::CParamDialog(CWnd* parent, sQueryType* type, std::vector<CParam>* params, Account* account,
                           int mode, long* id, long* status)
    : CDialog(IDD_PARAM_FORM, parent), m_parent(parent), m_type(type), m_params(params), m_account(account),
      m_mode(mode), m_id(id), m_status(status) {
    // The account's client is loaded before the window exists, for FillClientValues to use. A
    // failed load is shown, but the dialog still goes on with what m_client holds.
    CWaitCursor wait;
    sAccountClientInfo info;
    if (MainConnection && account) {
        ReadAccountClientInfo(*account, 1, MainConnection, info);
        m_client.ClientID = info.ClientCode;
        if (info.ClientCode != 0) {
            const long rc = m_client.Load();
            if (rc != 1) ShowError(rc);
        }
    }
}

CParamDialog::~CParamDialog() = default;

// Appends the file's lines to lines and returns false when the file cannot be opened. An empty
// file returns true with no lines, which BuildFromTemplate treats as a failure.
bool CParamDialog::ReadTemplate(const CString& path, std::vector<std::string>& lines) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Templates come from Windows' resource editors in code page 1251, or from
    // today's editors in UTF-8 (with or without the byte-order mark); the form
    // works in code page 1251 either way.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text = Utf8ToCp1251(std::string_view(text).substr(3));
    else if (IsUtf8WithLetters(text))
        text = Utf8ToCp1251(text);
    // Blank lines are kept, because BuildFromTemplate knows the heading lines by their number. A
    // last line without a line break is taken as well.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Longer lines lose their tail, so arguments past 255 characters are not seen by
        // MakeControl.
        if (line.size() > 255) line.resize(255);
        lines.push_back(line);
    }
    return true;
}

// Takes x, y, width and height and returns edges: "10,20,100,14" gives left 10, top 20, right 110,
// bottom 34 before conversion. Reading stops at the first piece that is not a number, and the
// edges not reached stay 0.
CRect CParamDialog::ParseRect(const char* text, bool convert) {
    const std::vector<std::string> parts = SplitCommas(text ? text : "");
    long v[4] = {};
    size_t n = 0;
    for (; n < parts.size() && n < 4; ++n) {
        const std::string t = Trim(parts[n]);
        if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-')) break;
        v[n] = std::atol(t.c_str());
    }
    CRect r(0, 0, 0, 0);
    if (n > 0) r.left = v[0];
    if (n > 1) r.top = v[1];
    if (n > 2) r.right = v[0] + v[2];
    if (n > 3) r.bottom = v[1] + v[3];
    // Template sizes are in dialog units. They become pixels just when all four numbers were read
    // and the window exists, as the conversion needs the window.
    if (n == 4 && convert && GetSafeHwnd()) MapDialogRect(&r);
    return r;
}

// The comparison is exact, case included. The pointer is into the caller's vector and holds while
// that vector is not resized.
CParam* CParamDialog::FindParam(const std::string& name) {
    for (auto& p : *m_params)
        if (p.Name == name.c_str()) return &p;
    return nullptr;
}

// Makes one control from one template line. A line with an unknown keyword, too few arguments, a
// parameter not in the list or a format that does not suit the keyword is passed over without a
// message. The control is kept after its window has been created, so a stored pointer has a live
// window behind it.
void CParamDialog::MakeControl(const std::string& raw) {
    const std::string line = Trim(raw);
    const size_t blank = line.find(' ');
    const std::string keyword = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : Trim(line.substr(blank));
    const std::vector<std::string> p = SplitCommas(rest);
    // Puts four pieces together again from position first, since ParseRect splits the text itself.
    auto rectFrom = [&](size_t first) {
        std::string joined;
        for (size_t i = first; i < p.size() && i < first + 4; ++i)
            joined += (i > first ? "," : "") + p[i];
        return ParseRect(joined.c_str());
    };
    auto withFont = [&](CWnd* w) {
        if (m_font && w) w->SetFont(m_font.get());
    };
    if (keyword == "EDITTEXT") {
        if (p.empty()) return;
        CParam* param = FindParam(Trim(p[0]));
        if (!param || param->Format.IsEmpty()) return;
        const CString& f = param->Format;
        std::unique_ptr<CWnd> edit;
        // The exact formats "D" and "N13" are tested before the general N, which would otherwise
        // take the account number as plain text.
        if (f == "D") {
            edit = std::make_unique<DateEdit>();
        } else if (f == "N13") {
            // In IbanMode 1 the account field takes an IBAN, otherwise an account number.
            if (GetGlobalData()->IbanMode == 1)
                edit = std::make_unique<IbanEdit>();
            else
                edit = std::make_unique<AccEdit>();
        } else if (f[0] == 'N' && f.Find('(') < 0) {
            edit = std::make_unique<StrEdit>();
        } else if (f[0] == 'N') {
            const long width = LimitOf(f);
            const int comma = f.Find(',');
            const long decimals = comma >= 0 ? std::atol(f.GetString() + comma + 1) : 0;
            // A bracketed number format without a width gets no control.
            if (width == 0) return;
            // "N(25,2)" is a money field, another format with decimals such as "N(10,4)" a decimal
            // one, and "N(5)" a whole number. DoDataExchange later recognises money by this class.
            if (f == "N(25,2)")
                edit = std::make_unique<MoneyEdit>();
            else if (decimals > 0) {
                auto fe = std::make_unique<FloatEdit>();
                fe->SetFormat(static_cast<int>(width), static_cast<int>(decimals));
                edit = std::move(fe);
            } else
                edit = std::make_unique<NumEdit>();
        } else if (f[0] == 'C') {
            edit = std::make_unique<StrEdit>();
        } else {
            return;
        }
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
        if (p.size() > 5) {
            // Piece 0 is the name and pieces 1 to 4 the rectangle, so the styles come sixth.
            // Styles joined with "|" stay in one piece, and just the ones named below are
            // honoured.
            const std::string s = p[5];
            if (s.find("ES_MULTILINE") != std::string::npos) style |= ES_MULTILINE;
            if (s.find("ES_AUTOVSCROLL") != std::string::npos) style |= ES_AUTOVSCROLL;
            if (s.find("WS_VSCROLL") != std::string::npos) style |= WS_VSCROLL;
            if (s.find("WS_HSCROLL") != std::string::npos) style |= WS_HSCROLL;
            if (s.find("ES_WANTRETURN") != std::string::npos) style |= ES_WANTRETURN;
            if (s.find("WS_DISABLED") != std::string::npos) style |= WS_DISABLED;
            if (s.find("ES_READONLY") != std::string::npos) style |= ES_READONLY;
            // The tab stop is on by default, so the template has to take it away in words.
            if (s.find("NOT WS_TABSTOP") != std::string::npos) style &= ~WS_TABSTOP;
            // A text of several lines wraps at its right edge unless it asks to scroll across.
            if ((style & ES_MULTILINE) && s.find("ES_AUTOHSCROLL") == std::string::npos &&
                !(style & WS_HSCROLL))
                style &= ~ES_AUTOHSCROLL;
        }
        // The parameter fields share one control ID, so code finds them through the parameter's
        // pointer and not by ID. If the window fails, the parameter stays without a control and
        // DoDataExchange leaves its value alone.
        if (!edit->CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", style, rectFrom(1), this, IDC_PARAM_FIELD)) return;
        // The font can be set after the window exists, not before.
        withFont(edit.get());
        param->EditCtrl = std::move(edit);
    } else if (keyword == "COMBOBOX") {
        if (p.empty()) return;
        CParam* param = FindParam(Trim(p[0]));
        if (!param || param->Format.IsEmpty()) return;
        // An analytic list takes its number from the format, "A(4)" giving 4, and is filled by
        // Reload when values are first shown. A text list takes its choices from the template
        // line.
        std::unique_ptr<XComboBox> combo;
        if (param->Format[0] == 'A')
            combo = std::make_unique<AnalyticComboBox>(static_cast<int>(LimitOf(param->Format)));
        else if (param->Format[0] == 'C')
            combo = std::make_unique<XComboBox>();
        else
            return;
        CRect r = rectFrom(1);
        if (!combo->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, r, this,
                           IDC_PARAM_FIELD))
            return;
        withFont(combo.get());
        // Piece 5 is the style, which is not read here; the choices follow it, one per piece.
        for (size_t i = 6; i < p.size(); ++i)
            combo->AddString(p[i].c_str());
        param->ComboCtrl = std::move(combo);
    } else if (keyword == "LTEXT" || keyword == "RTEXT" || keyword == "CTEXT" || keyword == "MTEXT") {
        if (p.size() < 2) return;
        // CTEXT and MTEXT are both centred.
        DWORD style = WS_CHILD | WS_VISIBLE |
                      (keyword == "LTEXT"   ? SS_LEFT
                       : keyword == "RTEXT" ? SS_RIGHT
                                            : SS_CENTER);
        // A label has its text and an ID before the rectangle, so its styles stand in piece 6, one
        // later than those of an edit field.
        if (p.size() > 6) {
            if (p[6].find("SS_CENTERIMAGE") != std::string::npos) style |= SS_CENTERIMAGE;
            if (p[6].find("SS_SUNKEN") != std::string::npos) style |= SS_SUNKEN;
        }
        auto text = std::make_unique<CStatic>();
        if (text->Create(Unquote(p[0]), style, rectFrom(2), this, static_cast<UINT>(-1))) {
            withFont(text.get());
            m_statics.push_back(std::move(text));
        }
    } else if (keyword == "GROUPBOX" || keyword == "DEFPUSHBUTTON" || keyword == "PUSHBUTTON") {
        if (p.size() < 2) return;
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        // 1 and 2 are IDOK and IDCANCEL, so a default button reaches OnOK and a plain push button
        // cancels, whatever ID the template line gives.
        UINT id = 1;
        if (keyword == "GROUPBOX") style |= BS_GROUPBOX;
        if (keyword == "DEFPUSHBUTTON") style |= BS_DEFPUSHBUTTON;
        if (keyword == "PUSHBUTTON") style |= BS_PUSHBUTTON, id = 2;
        auto button = std::make_unique<CButton>();
        if (button->Create(Unquote(p[0]), style, rectFrom(2), this, id)) {
            withFont(button.get());
            // Labels and buttons without a parameter are owned by m_statics, which keeps them
            // alive as long as the dialog.
            m_statics.push_back(std::move(button));
        }
    } else if (keyword == "CONTROL") {
        // Eight pieces are needed: text, name, class, style and the four numbers of the rectangle.
        if (p.size() < 8) return;
        const std::string text = Trim(p[0]);
        if (text.size() < 2) return;
        CParam* param = FindParam(Trim(p[1]));
        if (!param || param->Format.IsEmpty() || param->Format[0] != 'B') return;
        if (Trim(p[2]) != "\"Button\"") return;
        // A style other than exactly BS_AUTORADIOBUTTON, for instance one joined with further
        // flags, gives a check box.
        const DWORD kind = Trim(p[3]) == "BS_AUTORADIOBUTTON" ? BS_AUTORADIOBUTTON : BS_AUTOCHECKBOX;
        auto button = std::make_unique<CButton>();
        if (!button->Create(Unquote(p[0]), WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, rectFrom(4), this,
                            IDC_PARAM_FIELD))
            return;
        withFont(button.get());
        param->ButtonCtrl = std::move(button);
    }
}

// Reads "name,value" lines after SET_DEFAULTS up to END and puts the values into the parameters.
// The controls are not touched; DoDataExchange shows the values later.
void CParamDialog::ApplyDefaults(const std::vector<std::string>& lines, size_t from) {
    size_t i = from;
    while (i < lines.size() && lines[i].find("SET_DEFAULTS") == std::string::npos)
        ++i;
    // Steps past the SET_DEFAULTS line. When there is none, i is already at the end and the loop
    // does not run.
    for (++i; i < lines.size() && lines[i] != "END"; ++i) {
        if (lines[i] == "BEGIN") continue;
        const size_t comma = lines[i].find(',');
        if (comma == std::string::npos) continue;
        const std::string name = Trim(lines[i].substr(0, comma));
        std::string value = lines[i].substr(comma + 1);
        // A quoted value is what lies between the first two quotes, and a line whose quote is not
        // closed is skipped. An unquoted value is the rest of the line with its blanks.
        if (const size_t q1 = value.find('"'); q1 != std::string::npos) {
            const size_t q2 = value.find('"', q1 + 1);
            if (q2 == std::string::npos) continue;
            value = value.substr(q1 + 1, q2 - q1 - 1);
        }
        CParam* param = FindParam(name);
        if (!param) continue;
        if (param->Format == "D") {
            Date d(0L);
            // SETDAY01 is the first day of the current month.
            if (value == "SETDAY01") {
                d = Today();
                d.SetDay(1);
            } else if (value.find("OFFSETBYDAY") != std::string::npos) {
                // "OFFSETBYDAY(-7)" is seven days ago; without a bracket the offset is 0, which is
                // today. The first date made this way is kept in m_remembered.
                const size_t bracket = value.rfind('(');
                const long offset = bracket == std::string::npos ? 0 : std::atol(value.c_str() + bracket + 1);
                d = Date(Today().ToLong() + offset);
                if (m_remembered.ToLong() == 0) m_remembered = d;
            } else {
                d = value.c_str(); // throws when it is no date: the form cannot be built
            }
            char text[40] = {};
            // Written in the current date format, because the text goes straight into the date
            // field.
            param->Value = d.ToStr(text, sizeof text, Date::Format);
        } else if (param->Format == "A(4)") {
            // 974 is replaced by the installation's own national currency. Another code is ignored
            // unless the edition is the ribbon one.
            if (value == "974")
                param->Value.Format("%ld", static_cast<long>(GetGlobalData()->NatCurrency));
            else if (Edition().ribbon)
                param->Value = value.c_str(); // the ribbon journal takes another currency as given
        } else {
            param->Value = value.c_str();
        }
    }
}

// Line numbers carry meaning: 0 holds the size, 2 the caption, 3 the font, and controls start at
// 5. An END line finishes the controls; a template without it still builds the form, but gets no
// defaults.
bool CParamDialog::BuildFromTemplate() {
    // strnlen bounds the copy because the module name may fill its array with no terminating zero.
    const CString path =
        orn::path::ProgramFolder() + "\\res\\" +
        CString(m_type->Module, static_cast<int>(strnlen(m_type->Module, sizeof m_type->Module)));
    std::vector<std::string> lines;
    if (!ReadTemplate(path, lines) || lines.empty()) return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line == "END") {
            // Defaults belong to a new query; editing and copying keep the stored values.
            if (m_mode == 0) ApplyDefaults(lines, i + 1);
            return true;
        }
        if (i == 0) {
            // NAME DIALOG options x, y, cx, cy: the size counts, the place is the screen's middle.
            size_t pos = 0;
            // Skips three words, so "FORM DIALOG DISCARDABLE 0, 0, 200, 100" leaves pos at the
            // first 0. A shorter line gives an empty rectangle.
            for (int word = 0; word < 3 && pos != std::string::npos; ++word) {
                pos = line.find(' ', pos);
                if (pos != std::string::npos) pos = line.find_first_not_of(' ', pos);
            }
            const CRect r = ParseRect(pos == std::string::npos ? "" : line.c_str() + pos);
            const int frame = ::GetSystemMetrics(SM_CXDLGFRAME), caption = ::GetSystemMetrics(SM_CYCAPTION);
            // The template states the inner area, so the frame on both sides and the caption are
            // added to get the window's size.
            const int cx = r.Width() + 2 * frame, cy = r.Height() + caption + 2 * frame;
            const int sx = ::GetSystemMetrics(SM_CXFULLSCREEN), sy = ::GetSystemMetrics(SM_CYFULLSCREEN);
            SetWindowPos(nullptr, (sx - cx) / 2, (sy - cy) / 2, cx, cy, SWP_NOZORDER);
        } else if (i == 2) {
            const size_t a = line.find('"'), b = a == std::string::npos ? a : line.find('"', a + 1);
            if (b != std::string::npos) SetWindowText(line.substr(a + 1, b - a - 1).c_str());
        } else if (i == 3) {
            const size_t a = line.find('"'), b = a == std::string::npos ? a : line.find('"', a + 1);
            // Reading starts after "FONT ", so FONT 8, "MS Sans Serif" gives 8. The min keeps the
            // pointer inside a shorter line.
            const int size = std::atoi(line.c_str() + std::min<size_t>(line.size(), 5));
            if (b != std::string::npos) {
                m_font = std::make_unique<CFont>();
                // CreatePointFont counts in tenths of a point, hence 80 for size 8. The font line
                // precedes the controls, so MakeControl finds the font ready.
                m_font->CreatePointFont(size * 10, line.substr(a + 1, b - a - 1).c_str());
            }
        } else if (i >= 5) {
            MakeControl(line);
        }
    }
    return true;
}

// Overwrites the parameters that have known names with bank, client and account data. It runs in
// every mode and after the defaults, so these values win over both the template and a stored
// query.
void CParamDialog::FillClientValues() {
    sAccountClientInfo info;
    long officeFlag = 0;
    if (m_account && *m_account != Account()) {
        // The account is read over a connection of its own, which is shut as soon as the data is
        // in.
        MarvoSql own;
        own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
        ReadAccountClientInfo(*m_account, m_type->AccountKind == 1 ? 1 : 0, &own, info);
        own.ShutConnection();
        officeFlag = info.NoDivision;
    } else {
        info.Name.Empty(), info.UNN.Empty(), info.Address.Empty();
    }
    const Passport* pass = GetPassport();
    // needOpen demands that the setting also be open; without it a closed setting counts as
    // present too.
    auto setting = [](long code, bool needOpen, bool& exists) {
        CString name;
        bool open = false;
        exists = ReadBankSettingName(code, name, open) && (open || !needOpen);
        return name;
    };
    bool exists = false;
    for (auto& p : *m_params) {
        const CString& n = p.Name;
        if (n == "_Address")
            p.Value = info.Address;
        else if (n == "_Face1")
            p.Value = pass->FirstFace;
        else if (n == "_Face2")
            p.Value = pass->SecondFace;
        else if (n == "_AppFace1") {
            // Without the setting a fixed job title is filled in, whereas the settings for names
            // and cities further down leave the value as it was.
            CString v = setting(1, false, exists);
            p.Value = exists ? v : CString("Директор");
        } else if (n == "_AppFace2") {
            // The ribbon journal leaves it as it came.
            if (Edition().ribbon) continue;
            CString v = setting(25, false, exists);
            p.Value = exists ? v : CString("Главный бухгалтер");
        } else if (n == "_AccSettl") {
            CString v = setting(2, true, exists);
            if (exists) p.Value = v;
        } else if (n == "_NameLat") {
            CString v = setting(21, true, exists);
            if (exists) p.Value = v;
        } else if (n == "_City") {
            CString v = setting(7, true, exists);
            if (exists) p.Value = v;
        } else if (n == "Name")
            p.Value = info.Name;
        else if (n == "UNN")
            p.Value = info.UNN;
        else if (n == "_Bank")
            p.Value = pass->BankName;
        else if (n == "_ClientAddress")
            p.Value = m_client.Address;
        else if (n == "_ClientName")
            p.Value = m_client.Name;
        else if (n == "_ClientUNN")
            p.Value = m_client.UNN;
        else if (n == "Version")
            p.Value = "1";
        else if ((n == "_CBU" || n == "_CBUAddress") && officeFlag == 0) {
            // If the account supplies either the code or the address, both fields come from the
            // account, even if one of them is empty. Otherwise the bank settings are used, and
            // failing them an empty text. A nonzero officeFlag leaves both fields untouched.
            const bool fromAccount = !info.DivisionCode.IsEmpty() || !info.DivisionAddress.IsEmpty();
            if (n == "_CBU") {
                CString v = setting(3, true, exists);
                p.Value = fromAccount ? info.DivisionCode : exists ? v : CString();
            } else {
                CString v = setting(4, false, exists);
                v.TrimRight();
                p.Value = fromAccount ? info.DivisionAddress : exists ? v : CString();
            }
        }
    }
}

BOOL CParamDialog::OnInitDialog() {
    // A new query starts with empty values, except that a parameter whose caption equals its name
    // keeps the value it came with.
    if (m_mode == 0)
        for (auto& p : *m_params)
            if (p.Caption != p.Name) p.Value.Empty();
    // Type 24 gets its values for a new query and for a copy. This follows the emptying above,
    // which would wipe them out.
    if ((m_mode == 0 || m_mode == 2) && m_type->QueryType == 24) {
        const Passport* pass = GetPassport();
        char date[40] = {};
        for (auto& p : *m_params) {
            if (p.Name == "Ver") p.Value.Format("%ld", static_cast<long>(pass->UpgradeVersion));
            if (p.Name == "Date") p.Value = pass->CurrDate.ToStr(date, sizeof date, Date::Format);
            if (p.Name == "SetVer") p.Value = "1";
            if (p.Name == "SUBD")
                p.Value = orn::db::ReportedDatabaseKind(orn::db::ReadInstallationSettings()).c_str();
        }
    }
    bool built = false;
    try {
        // An exception from a default that is no date counts as a failed build, like a missing
        // template.
        built = BuildFromTemplate();
    } catch (...) {
        built = false;
    }
    if (!built) {
        // The form gives up through a posted cancel, so the caller sees the same outcome as when
        // the user cancels.
        PostMessage(WM_COMMAND, IDCANCEL, 0);
        MessageBox("Ошибка формирвания формы ввода!\nОбратитесь к разработчику!", "Критическая ошибка",
                   MB_OK | MB_ICONERROR);
        return TRUE;
    }
    // Must come before the base call, which runs DoDataExchange and copies the parameters into the
    // controls; values set later would not be seen.
    FillClientValues();
    CDialog::OnInitDialog();
    static const char* const kModes[] = {"добавление", "редактирование", "копия"};
    CString caption;
    // A mode outside 0 to 2 falls back to the first word instead of reading past the array.
    caption.Format("%s - %s", m_type->Name, kModes[m_mode >= 0 && m_mode <= 2 ? m_mode : 0]);
    SetWindowText(caption);
    // Dates and account numbers are left out because their formats hold no length: LimitOf gives 0
    // for "D" and 3 for "N13", which would cut an account to three characters.
    for (auto& p : *m_params)
        if (auto* edit = dynamic_cast<CEdit*>(p.EditCtrl.get()); edit && p.Format != "D" && p.Format != "N13")
            edit->SetLimitText(static_cast<UINT>(LimitOf(p.Format)));
    return TRUE;
}

// Carries values both ways between the controls and the parameters. A parameter without a control
// keeps its value, so hidden ones are saved as they are.
void CParamDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    const bool saving = dx->m_bSaveAndValidate;
    for (auto& p : *m_params) {
        // The list has to be filled before a selection is made in it below.
        if (auto* combo = dynamic_cast<XComboBox*>(p.ComboCtrl.get()); combo && !saving) combo->Reload();
        // The special fields are tested before the general CWnd branch, which would match them too
        // and copy their raw text.
        if (auto* date = dynamic_cast<DateEdit*>(p.EditCtrl.get())) {
            if (saving) {
                p.Value = DayText(date->GetValue());
            } else if (m_mode == 0) {
                // The operational date is the starting value; a default from the template replaces
                // it on the next line.
                date->SetValue(GetGlobalData()->OperDate);
                if (!p.Value.IsEmpty()) date->SetWindowText(p.Value);
            } else {
                date->SetValue(ReadDay(p.Value));
            }
        } else if (auto* money = dynamic_cast<MoneyEdit*>(p.EditCtrl.get())) {
            if (saving) {
                // Stored with two decimals, so 1234.5 is saved as "1234.50".
                p.Value.Format("%.2lf", money->GetValue().ToDouble());
            } else if (!p.Value.IsEmpty()) {
                try {
                    money->SetValue(Money(p.Value.GetString()));
                } catch (...) {
                    // Text that is no amount is shown as it stands and logged, so the user can see
                    // and correct it.
                    money->SetWindowText(p.Value);
                    CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CParamDialog::DoDataExchange",
                                        "Ошибка при преобразовании параметра в тип Money");
                }
            } else if (m_mode == 0) {
                money->SetValue(Money(0.0));
            }
        } else if (CWnd* edit = p.EditCtrl ? dynamic_cast<CWnd*>(p.EditCtrl.get()) : nullptr) {
            if (saving) {
                CString text;
                edit->GetWindowText(text);
                p.Value = text;
            } else if (!p.Value.IsEmpty() || m_mode != 0) {
                // In editing and copying an empty value is written too, so the field shows what
                // was stored; a new number field starts at "0" below.
                edit->SetWindowText(p.Value);
            } else if (p.Format[0] == 'N' && p.Format != "N13") {
                edit->SetWindowText("0");
            }
        }
        if (auto* combo = dynamic_cast<XComboBox*>(p.ComboCtrl.get())) {
            const bool analytic = p.Format[0] == 'A';
            if (saving) {
                if (analytic) {
                    const int cur = combo->GetCurSel();
                    // An analytic choice is saved as the item's number and not its text; nothing
                    // selected is saved as -1.
                    p.Value.Format("%ld", cur < 0 ? -1L : static_cast<long>(combo->GetItemData(cur)));
                } else {
                    combo->GetWindowText(p.Value);
                }
            } else if (analytic && (m_mode != 0 || !p.Value.IsEmpty())) {
                combo->SetSelData(std::atol(p.Value));
            } else if (!analytic && m_mode != 0) {
                // A stored text that is no longer in the list selects the last entry. With an
                // empty list that index is -1, which means no selection.
                const int found = combo->FindStringExact(-1, p.Value);
                combo->SetCurSel(found >= 0 ? found : combo->GetCount() - 1);
            }
        }
        // A button is saved as the number of its check state, "1" when checked and "0" when not. A
        // new query with no value leaves it unchecked.
        if (auto* button = dynamic_cast<CButton*>(p.ButtonCtrl.get())) {
            if (saving)
                p.Value.Format("%ld", static_cast<long>(button->GetCheck()));
            else if (m_mode != 0 || !p.Value.IsEmpty())
                button->SetCheck(std::atoi(p.Value));
        }
    }
}

// Refuses periods that certain banks and query types do not accept, telling the user and returning
// false. It reads the parameters and not the controls, so OnOK must have transferred the values
// first.
bool CParamDialog::CheckPeriods() {
    // The last three digits of the bank's number are its code: a number ending in 001270 gives
    // 270.
    const long bankCode = GetPassport()->MFO % 1000;
    const long type = m_type->QueryType;
    const int edition = GetBankNoByCode(bankCode);
    const bool statement = type == 4 || type == 6;
    const bool editions = statement && (edition == 9 || edition == 15 || IsBankNoInSet(edition));
    const bool bank270 = bankCode == 270 && (statement || type == 80 || type == 82);
    if (!editions && !bank270) return true;
    // A missing parameter and an unreadable date both give the zero date.
    auto value = [&](const char* name) {
        for (const auto& p : *m_params)
            if (p.Name == name) return ReadDay(p.Value);
        return Date(0L);
    };
    // Told with the focus on the field named, the form stays.
    auto refuse = [&](const char* text, const char* title, UINT icon, const char* field) {
        // Returns false so that a check can report and leave in one statement.
        MessageBox(text, title, MB_OK | icon);
        if (CParam* p = FindParam(field))
            if (auto* edit = dynamic_cast<CWnd*>(p->EditCtrl.get()); edit && edit->GetSafeHwnd())
                GotoDlgCtrl(edit);
        return false;
    };
    // Bank 270 names its period fields differently; its names take precedence when both conditions
    // hold.
    const char* const beginName = bank270 ? "DateBegin" : "Date1";
    const char* const endName = bank270 ? "DateEnd" : "Date2";
    const Date begin = value(beginName), end = value(endName);
    if (bank270) {
        Date today;
        today.ResetZeroTime();
        auto warn = [&](const char* text, const char* field) {
            return refuse(text, "Предупреждение", MB_ICONWARNING, field);
        };
        // A date left empty takes no part in these comparisons, so an open period passes.
        if (begin.ToLong() && end.ToLong() && end < begin)
            return warn("Начальная дата не может быть больше конечной.", beginName);
        if (statement) {
            // A statement here must lie wholly before today; today and later days have separate
            // messages.
            if (begin.ToLong() && begin == today) return warn("Дата не должна быть текущей.", beginName);
            if (end.ToLong() && end == today) return warn("Дата не должна быть текущей.", endName);
            if ((begin.ToLong() && today < begin) || (end.ToLong() && today < end))
                return warn("Дата не должна быть будушей", beginName);
        }
    }
    // A period is refused when it spans the date: with 01.07.2016, a period from 20.06.2016 to
    // 05.07.2016 is refused and one ending 30.06.2016 passes. The date itself belongs to the later
    // part.
    Date denomination(0L);
    if (begin.ToLong() && end.ToLong() && IsDenomination(denomination, MainConnection) == 1 &&
        begin < denomination && !(end < denomination))
        return refuse(
            "ВНИМАНИЕ! В связи с проведением 01.07.2016 деноминации белорусского рубля выписка за данный "
            "период не может быть сформирована. Необходимо сделать отдельные запросы на выписку за период "
            "\"до 30.06.2016\" и \"с 01.07.2016\"",
            "Ошибка", MB_ICONERROR, beginName);
    // The change of the account format (bank settings 33 and 29) splits the
    // statements of the IBAN mode at its date.
    char setting[252] = {};
    // The order of the tests matters, because both settings use one buffer: 33 must be read and
    // found positive before 29 overwrites it with the date.
    if (!editions || GetGlobalData()->IbanMode != 1 || !GetBankSetting(33, setting, MainConnection) ||
        std::atol(setting) <= 0 || !GetBankSetting(29, setting, MainConnection))
        return true;
    Date since(0L);
    try {
        since = Date(setting, Date::GetFormat());
    } catch (const DateError&) {
        // A setting that is no date switches this check off and lets the query through.
        return true;
    }
    // Read again under these names, since begin and end may come from DateBegin and DateEnd.
    const Date from = value("Date1"), to = value("Date2");
    // An empty start counts as earlier than the change, so with an end on or after it the query is
    // refused. An empty end also counts as earlier, and passes.
    if (since.ToLong() && from < since && !(to < since)) {
        // The ribbon journal's text has a tab where the journal's has a blank.
        const CString text = CString("ВНИМАНИЕ! В связи с переходом 01.07.2017") +
                             (Edition().ribbon ? "\t" : " ") +
                             "на новый формат счетов выписка за данный период не может быть сформирована. "
                             "Необходимо сделать отдельные запросы на выписку за период \"до 30.06.2017\" и "
                             "\"с 01.07.2017\"";
        return refuse(text, "Ошибка", MB_ICONERROR, "Date1");
    }
    return true;
}

namespace {
// What a template form's query cannot go without: one of the fields of each
// group filled. A letter to the bank says something, in its subject or its
// text, and a transfer's text message its text; left empty the query is
// refused naming the group's first field.
struct ObligatoryGroup {
    long queryType;
    std::vector<const char*> names; // the parameters' names after their group
};
// For type 201 a blank subject passes when the text is filled. The order of the names decides
// which field the message points to.
const ObligatoryGroup kObligatoryGroups[] = {{201, {"Subject", "Text"}}, {191, {"Text"}}};
} // namespace

// An obligatory group left empty is named by its first field, which gets the
// focus, and the form stays.
bool CParamDialog::ObligatoryFieldsFilled() {
    for (const ObligatoryGroup& group : kObligatoryGroups) {
        if (group.queryType != m_type->QueryType) continue;
        CParam* first = nullptr;
        bool filled = false;
        // The outer loop runs over the names, so first follows the table's order and not that of
        // the parameters.
        for (const char* name : group.names)
            for (CParam& p : *m_params) {
                if (p.ShortName() != name) continue;
                if (!first) first = &p;
                // A copy is trimmed, so the stored value keeps its blanks while a value of nothing
                // but blanks counts as empty.
                CString value = p.Value;
                if (!value.Trim().IsEmpty()) filled = true;
            }
        // A form that has none of the group's parameters is not held to the rule.
        if (filled || !first) continue;
        CString text;
        text.Format("Не заполнено поле \"%s\".", first->Caption.GetString());
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        if (auto* edit = dynamic_cast<CWnd*>(first->EditCtrl.get()); edit && edit->GetSafeHwnd())
            GotoDlgCtrl(edit);
        return false;
    }
    return true;
}

// Ctrl+Enter stores from any field: a multi-line text takes Enter for its
// new lines and would keep the key from the dialog.
BOOL CParamDialog::PreTranslateMessage(MSG* msg) {
    // With Alt held as well, the key goes on to the base class.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && ::GetKeyState(VK_CONTROL) < 0 &&
        ::GetKeyState(VK_MENU) >= 0) {
        // OnOK finds Ctrl still down and therefore stores instead of moving to the next field.
        OnOK();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CParamDialog::OnOK() {
    // Enter walks through the fields; on the OK button, or with Ctrl or Alt held, it stores.
    CWnd* focus = GetFocus();
    // The high bit of the key state, seen as a negative number, means the key is held down.
    const bool modifier = (::GetKeyState(VK_CONTROL) < 0) || (::GetKeyState(VK_MENU) < 0);
    if (!modifier && (!focus || focus->GetDlgCtrlID() != IDOK)) {
        NextDlgCtrl();
        return;
    }
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(GetDlgItem(IDOK))) return;
    // Fills the parameters from the controls; the checks below and the query itself read the
    // parameters, so this must come first.
    if (!UpdateData(TRUE)) return;
    if (!ObligatoryFieldsFilled()) return;
    const Passport* pass = GetPassport();
    // Face1 and Face2 take the current names from the passport at the moment of saving, whatever
    // the form showed.
    for (auto& p : *m_params) {
        if (p.Name == "Face1") p.Value = pass->FirstFace;
        if (p.Name == "Face2") p.Value = pass->SecondFace;
    }
    sQuery q;
    q.SetParams(*m_params);
    q.Officer = GetGlobalData()->CurrOfficer;
    q.QueryType = m_type->QueryType;
    if (m_account) q.Account = *m_account;
    // The ID goes along before the server check; for a new query or a copy the caller's value is
    // replaced once the insert succeeds.
    q.ID = *m_id;
    long rc = q.CheckOnServer();
    // 1 means success for this and the calls below. On another result the form stays open with its
    // values.
    if (rc != 1) {
        ShowError(rc);
        return;
    }
#ifndef ORN_PARAMDLG_WITHOUT_PERIOD_CHECK
    // The copy of the form compiled into the pledged-goods plug-in makes only
    // its bank's list (113), which this check does not concern.
    if (!CheckPeriods()) return;
#endif
    // The type's Option1 decides the status a stored query starts with, 16 when it is set and 17
    // when not.
    const long status = m_type->Option1 != 0 ? 16 : 17;
    if (m_mode == 0 || m_mode == 2) {
        q.Err.Status = status;
        rc = q.Insert(MainConnection, 1);
        // The caller's ID and status change after a successful insert, so a refused one leaves
        // them as they were.
        if (rc == 1) *m_id = q.ID, *m_status = status;
    } else {
        // An edited query keeps its status, except that 20 goes back to the starting status.
        q.Err.Status = *m_status == 20 ? status : *m_status;
        rc = q.Update(1, MainConnection, 1);
    }
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    EndDialog(IDOK);
}
