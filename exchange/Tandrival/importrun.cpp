/*
 * Runs one import file from opening to summary: the text is brought to Windows-1251, split into
 * queries, and each query's parameters are checked and placed in the shared lists of m_ctx before
 * the query is stored. Run opens the file and connection, RunBlocks finds headers, ReadHeader
 * resolves type and account, and ImportQuery reads and checks the parameters through ReadParams
 * and CheckParam. Read queries may wait in m_pending, so they are flushed before an immediate
 * outcome is handled or the user is asked anything. End is the common exit: it reports errors, may
 * delete the file and signals Finished last.
 */
#include "importrun.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/ibanfunc.h"
#include "core/tevrand/stdlog.h"
#include "exchange/common/uppercase.h"
#include "fieldmaps.h"
#include "textcoding.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/filefuncs.h"
#include "pluginlib/ftable.h"
#include "pluginlib/reqlist.h"
#include "pluginlib/textfuncs.h"
#include "controls/plovent/xcontrols_text.h"

using CLIENT_SQUERY::sQuery;

// ---------------------------------------------------------------- file helpers

bool CLineReader::Read(CString& out, size_t max) {
    // Works like fgets with a size: at most max - 1 characters are returned, the line end
    // included, so a call with 501 gives pieces of up to 500. A longer line arrives in several
    // pieces, and only the last one carries the '\n'.
    std::string& s = m_piece;
    s.clear();
    int ch = 0;
    // The reader is the file's only user: its characters are taken without
    // the stream's lock.
    while (s.size() + 1 < max && (ch = getc_unlocked(m_file)) != EOF) {
        s.push_back(static_cast<char>(ch));
        if (ch == '\n') break;
    }
    if (s.empty()) {
        m_atEnd = true;
        return false;
    }
    // Running into the end in the middle of a line marks the end at once. A last line closed by
    // '\n' does not, and the next Read finds the end and returns false.
    if (s.back() != '\n' && ch == EOF)
        m_atEnd = true;
    else if (s.back() != '\n') {
        // A piece cut at the size: peek whether the file ends right here.
        const int next = getc_unlocked(m_file);
        // The character taken for the look ahead must go back, or the next piece would lose its
        // first character.
        if (next == EOF)
            m_atEnd = true;
        else
            std::ungetc(next, m_file);
    }
    out = CString(s.data(), static_cast<int>(s.size()));
    return true;
}

namespace {

// Gives the stream a single owner, so every early return closes it; closing the stream from
// std::tmpfile also removes that temporary file.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The import file as Windows-1251 text, whichever of the encodings it takes
// it was written in (a UTF-8 file is read from its converted copy in an
// anonymous temporary file); null when it cannot be read, with the reason
// when the encoding is refused.
FilePtr OpenRead(const char* path, std::string* reason = nullptr, bool* utf8 = nullptr) {
    FilePtr file(std::fopen(orn::path::NativeString(path).c_str(), "rb"));
    if (!file) return file;
    // The whole file is held in memory because the coding is judged from all its bytes, not from
    // the first piece.
    std::string bytes;
    char chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.append(chunk, n);
    // fread answers 0 both at the end and on an error; without this check a half-read file would
    // be imported as if complete.
    if (std::ferror(file.get())) return nullptr;
    const ImportCoding coding = DetectImportCoding(bytes);
    if (utf8) *utf8 = coding == ImportCoding::Utf8;
    // Text already in Windows-1251 needs no copy: the same handle is rewound and reused, since
    // detection has read it to the end.
    if (coding == ImportCoding::Cp1251) {
        std::rewind(file.get());
        return file;
    }
    std::string text, why;
    if (!ImportTextToCp1251(bytes, text, why)) {
        if (reason) *reason = why;
        return nullptr;
    }
    FilePtr copy(std::tmpfile());
    // A short write, for example on a full disk, gives null instead of a truncated copy that would
    // look like a shorter import. The reason stays unset here, as it is only for a refused
    // encoding.
    if (!copy || std::fwrite(text.data(), 1, text.size(), copy.get()) != text.size()) return nullptr;
    std::rewind(copy.get());
    return copy;
}

// Tells a whole line from a piece cut at the size limit, so that ReadParams counts a long line
// once and not once per piece.
bool EndsWithLineEnd(const CString& s) {
    return !s.IsEmpty() && (s[s.GetLength() - 1] == '\n' || s[s.GetLength() - 1] == '\r');
}

bool IsOneOf(long type, std::initializer_list<long> list) {
    for (long t : list)
        if (t == type) return true;
    return false;
}

CString Separator(const sParamExpImp& s) {
    return s.m_ImpLimitSymbol;
}

// Header fields fall back to '^' when no separator is set, whereas Separator returns the empty
// setting and ReadParams then reads parameters without any separator.
char SeparatorChar(const sParamExpImp& s) {
    return s.m_ImpLimitSymbol.IsEmpty() ? '^' : s.m_ImpLimitSymbol[0];
}

// The text after key up to the separator character.
CString HeaderField(const CString& line, const char* key, char sep) {
    // With "***** ^Type=9^Acc=12^", key "Acc=" and '^' the result is "12". A missing key gives an
    // empty text, and a missing closing separator gives the rest of the line.
    const int at = line.Find(key);
    if (at < 0) return CString();
    CString rest = line.Mid(at + static_cast<int>(std::strlen(key)));
    const int end = rest.Find(sep);
    return end >= 0 ? rest.Left(end) : rest;
}

CString Trimmed(CString s) {
    s.Trim();
    return s;
}

// A line as the run reads query headers in it: a byte-order mark at the head
// of the file and blanks before the stars are no part of the header.
CString HeaderText(const CString& line, bool firstLine) {
    CString s = line;
    if (firstLine && s.Left(3) == "\xEF\xBB\xBF") s = s.Mid(3);
    s.TrimLeft(" \t");
    return s;
}

// For the separator "^" the mark is "***** ^Type=". CountImportQueries and RunBlocks both build it
// here, so a line counted as a query and a line reported as not taken follow one definition.
CString QueryMark(const CString& separator) {
    return "***** " + separator + "Type=";
}

// Both texts begin with " - " because they are placed directly after the parameter's name and
// caption in m_detail.
const char* const kPathSeparator = " - путь к файлу содержит разделитель \"~\" или \"|\"\r\n";
const char* const kPathOutside = " - файл %s лежит вне каталога импорта\r\n";

// Every item read, each with exactly its six fields.
bool IsWholeRequestList(const CString& value) {
    std::vector<sReqListItem> list;
    if (!GetReqListFromStr(value, list)) return false;
    int start = 0;
    for (;;) {
        const int bar = value.Find('|', start);
        const CString item = Trimmed(bar >= 0 ? value.Mid(start, bar - start) : value.Mid(start));
        if (!item.IsEmpty()) {
            int tildes = 0;
            for (int i = 0; i < item.GetLength(); ++i)
                if (item[i] == '~') ++tildes;
            // An item such as "~a~b~c~d~e~f~" has seven tildes: one in front and one after each of
            // six fields. A stray "~" makes eight, and a stray "|" splits the item into two parts
            // that each fail the count or the end checks. Blank items, as after a closing "|", are
            // passed over.
            if (tildes != 7 || item[0] != '~' || item[item.GetLength() - 1] != '~') return false;
        }
        if (bar < 0) return true;
        start = bar + 1;
    }
}

} // namespace

// Answers kOldFormat only for a file with no "Type=" and no "Acc=" anywhere and at least one short
// line led by "~", such as "~\r\n". An unreadable file and any other content both answer -1, so
// the caller can't tell them apart by the code.
int ProbeImportFileFormat(const char* path) {
    FilePtr file = OpenRead(path);
    if (!file) return -1;
    CLineReader reader(file.get());
    bool type = false, acc = false, tilde = false;
    CString line;
    while (reader.Read(line, 32000)) {
        if (line.Find("Type=") >= 0) type = true;
        if (line.Find("Acc=") >= 0) acc = true;
        if (!line.IsEmpty() && line[0] == '~' && line.GetLength() <= 3) tilde = true;
    }
    return !type && !acc && tilde ? kOldFormat : -1;
}

int CountImportQueries(const char* path, int format, const CString& separator) {
    FilePtr file = OpenRead(path);
    if (!file) return -1;
    CLineReader reader(file.get());
    const CString mark = QueryMark(separator);
    int count = 0;
    CString line;
    // The size is the one RunBlocks reads with, so long lines are cut at the same places. In the
    // old format each piece holding a "~" counts as one query; otherwise the mark may stand
    // anywhere in the piece, and first lets HeaderText drop a byte-order mark from the first one
    // only.
    for (bool first = true; reader.Read(line, 501); first = false)
        if (format == kOldFormat ? line.Find('~') >= 0 : HeaderText(line, first).Find(mark) >= 0) ++count;
    return count;
}

// Gives the general half of a message; ReportFailure puts m_detail before it, which is why the
// text for -14 starts with a dash. An unlisted code gives an empty text, so only the detail is
// then shown.
CString ImportErrorText(long code) {
    switch (code) {
    case -1:
        return "Неизвестный тип запроса или счет";
    case -2:
        return "Ошибка чтения строки из файла";
    case -3:
        return "1-й символ строки должен быть разделителем";
    case -4:
        return "Имя параметра - пустая строка";
    case -5:
        return "Ошибка чтения строки из файла (параметр из нескольких строк)";
    case -6:
        return "Во входном файле импорта указаны не все входные параметры для запроса.\r\n\r\nПроверьте "
               "\"Настройку экспорта/импорта\" - Условие успешного импорта. При необходимости измените это "
               "условие.";
    case -7:
        return "SQL-ошибка при добавлении запроса";
    case -8:
        return "Слишком длинная строка (>248 символов)";
    case -9:
        return "Суммарная длина параметров > 248*6 символов";
    case -10:
        return "Неверный формат или значение данных.";
    case -11:
        return "При проверке параметров обнаружились ошибки";
    case -12:
        return "Неверный код аналитики! (Проверьте наличие кода в соответствующем справочнике)";
    case -13:
        return "Во входном файле импорта указано меньшее колличество входных параметров от заданного в "
               "описании типа запроса (в процентах %) , чем указано в \"Настройке экспорта/импорта\".\r\n\r\n"
               "Проверьте \"Настройку экспорта/импорта\" - Условие успешного импорта. При необходимости "
               "уменьшите процент успешного импорта либо установите опцию: \"Указан только код запроса\".";
    case -14:
        return " - длина значения превышает установленный лимит для данного параметра.";
    case -15:
        return "Неизвестный идентификатор параметра.";
    case -16:
        return "Значение параметра - пустая строка.";
    case -17:
        return "Длина параметра меньше допустимой.";
    case -18:
        return "Длина параметра больше допустимой.";
    case -19:
        return "Значение параметра состоит только из пробелов или нулей.";
    default:
        return CString();
    }
}

CString NormaliseAmountText(const CString& value) {
    CString v = value;
    // Turns a decimal comma into a point only where it can't be a thousands mark: "12,5" becomes
    // "12.5" and "1,234,50" becomes "1,234.50". "1,234" has three digits after the last comma and
    // stays as it is, as does any text that already holds a point.
    if (v.Find('.') >= 0) return v;
    const int comma = v.ReverseFind(',');
    if (comma < 0) return v;
    CString tail = Trimmed(v.Mid(comma + 1));
    if (tail.IsEmpty() || tail.GetLength() > 2) return v;
    for (int i = 0; i < tail.GetLength(); ++i)
        if (tail[i] < '0' || tail[i] > '9') return v;
    v.SetAt(comma, '.');
    return v;
}

// ---------------------------------------------------------------- the run

// What the run shows and asks goes to the dialog after the queries read
// before are stored: their outcomes come first, and no transaction is open
// while the user answers.
class CImportRun::FlushingUi : public IImportUi {
public:
    FlushingUi(CImportRun& run, IImportUi& ui) : m_run(run), m_user(ui) {}
    // Calls that wait for an answer flush first. Progress, the status texts and OnUiThread are
    // passed straight on, as they ask the user nothing.
    int Box(const CString& text, const char* caption, UINT type) override {
        m_run.FlushPending();
        return m_user.Box(text, caption, type);
    }
    int CheckBox(const CString& text, const char* caption, UINT type, const char* checkText,
                 int& state) override {
        m_run.FlushPending();
        return m_user.CheckBox(text, caption, type, checkText, state);
    }
    int AskDuplicate(int& applyToAll) override {
        m_run.FlushPending();
        return m_user.AskDuplicate(applyToAll);
    }
    int ChooseAccount(const char* label, std::vector<sIbanAccChoice>& rows) override {
        m_run.FlushPending();
        return m_user.ChooseAccount(label, rows);
    }
    void Progress(int position) override { m_user.Progress(position); }
    void Status(const CString& text) override { m_user.Status(text); }
    void FrameStatus(const CString& text) override { m_user.FrameStatus(text); }
    void Finished() override { m_user.Finished(); }
    HWND Window() override { return m_user.Window(); }
    CWnd* Parent() override { return m_user.Parent(); }
    long OnUiThread(const std::function<long()>& call) override { return m_user.OnUiThread(call); }

private:
    CImportRun& m_run;
    IImportUi& m_user;
};

// m_ui is bound to *m_flushingUi, so m_flushingUi has to be declared before m_ui in the class:
// members are initialised in declaration order. Passing *this this early works because
// FlushingUi's constructor only keeps the references.
CImportRun::CImportRun(sImportContext& context, IImportUi& ui)
    : m_ctx(context), m_flushingUi(std::make_unique<FlushingUi>(*this, ui)), m_ui(*m_flushingUi),
      m_maps(std::make_unique<CImportFieldMaps>()) {}

CImportRun::~CImportRun() {
    if (m_connected) m_sql.ShutConnection();
}

void CImportRun::Log(const CString& text) {
    CStdLog::WriteToLog(2, MarvoSql::GetMainUserName(), "Импорт", text);
}

CParam* CImportRun::FindParam(const char* name) {
    // All full names are tried before any short name, so an exact match wins even when an earlier
    // parameter has the same short name. The pointer goes into m_ctx.Lists->Params, which FindType
    // overwrites for the next query, so it must not be kept beyond the current one.
    const std::string_view wanted = name;
    for (auto& p : m_ctx.Lists->Params)
        if (TextView(p.Name) == wanted) return &p;
    for (auto& p : m_ctx.Lists->Params)
        if (ShortParamName(p.Name) == wanted) return &p;
    return nullptr;
}

void CImportRun::Run(int format) {
    // State of a former run is dropped: the cached account and m_listsType must not vouch for
    // lists or look-ups that this run did not make.
    m_cancel = false;
    m_cacheIban.Empty();
    m_cacheCurr = 0;
    m_listsType = 0;
    m_quantityNames.clear();
    m_pending.reserve(kPendingQueries);
    std::string refused;
    FilePtr file = OpenRead(m_ctx.Path, &refused, &m_utf8);
    if (!file) {
        m_errors += "Не могу прочитать файл " + m_ctx.Path;
        // Only a refused encoding comes with a reason; it then counts as an error, so End shows it
        // in the box.
        if (!refused.empty()) {
            m_errors += CString(". ") + refused.c_str() + "\r\n";
            m_anyError = true;
            Log(m_errors);
        }
        End();
        return;
    }
    m_connected = m_sql.CreateConnect(nullptr, nullptr, nullptr, nullptr) != 0;
    if (!m_connected) {
        m_ui.Box("Нет соединения с базой данных.", "Ошибка", MB_OK | MB_ICONERROR);
        End();
        return;
    }
    CLineReader reader(file.get());
    m_modules = std::make_unique<CCheckModules>();
    if (format == kOldFormat)
        RunRecords(reader);
    else
        RunBlocks(reader);
    // Queries still waiting when the loop ends are stored here, also after a cancel. This has to
    // come before m_modules goes and before End, whose counts and file removal depend on their
    // outcomes.
    FlushPending();
    m_pending.clear();
    m_modules.reset();
    // Closed before End, which may delete the import file.
    file.reset();
    End();
}

// Answers 1 to skip this query and go on, or -1 to end the run, the same codes ReadHeader hands to
// RunBlocks. With no further query expected there is nothing to continue with, so the box only
// informs and the answer is -1.
int CImportRun::HeaderError(const CString& text) {
    CString message = text;
    if (m_seen < m_total) {
        message += "\r\n\r\nПродолжить выполнение импорта?";
        return m_ui.Box(message, "Ошибка", MB_YESNO | MB_ICONWARNING) == IDYES ? 1 : -1;
    }
    m_ui.Box(message, "Ошибка", MB_OK | MB_ICONWARNING);
    return -1;
}

long CImportRun::Lookup(const CString& ibanText, long currency, long& client, long& key, CString& failure) {
    client = key = 0;
    // On the worker: a failed look-up comes back as text, for the run to tell.
    std::vector<sIbanAccChoice> rows = ReadIbanRowsByIban(ibanText, currency, m_sql, &failure);
    // A failed procedure also answers IBAN_NONE; the caller must look at failure first to tell it
    // from an account that does not exist.
    if (!failure.IsEmpty()) return IBAN_NONE;
    sIbanAccChoice chosen;
    const int rc = ChooseIbanRow(
        rows, currency,
        [this](const char* label, std::vector<sIbanAccChoice>& r) { return m_ui.ChooseAccount(label, r); },
        chosen);
    client = key = 0;
    // Both ways of choosing are folded into 1. A cancelled choice (0) and no matching row (-1) are
    // passed through with client and key left at zero.
    if (rc != IBAN_CHOSEN_DIRECT && rc != IBAN_CHOSEN_BY_USER) return rc;
    client = chosen.Client, key = chosen.Key;
    return 1;
}

// Answers 0 when the query can be read, 1 when it is to be skipped and -1 when the run is to end.
// An account that is absent from the header is no error here: account stays empty and the answer
// is 0.
int CImportRun::ReadHeader(const CString& line, long& type, Account& account, const sQueryType*& record) {
    const char sep = SeparatorChar(m_ctx.Settings);
    type = std::atol(line.Mid(line.Find("Type=") + 5));
    if (type == 0) return 1;
    record = nullptr;
    for (const auto& t : *m_ctx.Types)
        if (t.QueryType == type) record = &t;
    CString text;
    if (!record) {
        text.Format(
            "Импортированные данные содержат ошибки:\r\nСтрока %d: не найдено описание типа запроса для "
            "номера %d",
            static_cast<int>(m_line), static_cast<int>(type));
        return HeaderError(text);
    }
    // Counted from here on, whatever becomes of the query. A read-only type is therefore seen but
    // not processed, and End deletes the file only when the processed queries reach m_total.
    ++m_seen;
    m_ui.Progress(m_seen);
    if (std::strcmp(record->Mode, "ReadOnly") == 0) return 1;

    CString acc = HeaderField(line, "Acc=", sep);
    if (line.Find("Acc=") < 0) acc.Empty();
    // Only the part before the first blank or hyphen is the account: "3012-933" gives "3012".
    for (int i = 0; i < acc.GetLength(); ++i)
        if (acc[i] == ' ' || acc[i] == '-') {
            acc = acc.Left(i);
            break;
        }
    acc = acc.Left(50);
    long currency = line.Find("Curr=") >= 0 ? std::atol(HeaderField(line, "Curr=", sep).Left(99)) : 0;
    account = Account();
    if (acc.IsEmpty()) return 0;
    if (GetGlobalData()->IbanMode == 1 && record->AccountKind != 0) {
        IBAN iban(acc);
        // With IBAN accounts in use, an old national number is refused just like a text whose
        // check fails.
        if (iban.IsNative() || !iban.IsValid(1)) {
            text.Format("Импортированные данные содержат ошибки:\r\nСтрока %d: параметр 'Acc=' содержит "
                        "некорректный счет IBAN %s либо неверный контрольный разряд",
                        static_cast<int>(m_line), acc.GetString());
            return HeaderError(text);
        }
        char plain[64] = {};
        iban.Get(plain, sizeof plain, 0);
        // Kind 1 is looked up in the national currency whatever "Curr=" says. Kind 2 without a
        // positive code asks for any but the national one (-933). For other kinds a missing
        // "Curr=" leaves 0, which means any currency.
        if (record->AccountKind == 1)
            currency = GetGlobalData()->NatCurrency;
        else if (record->AccountKind == 2 && currency < 1)
            currency = -933;
        // Keeps the last account found, so a run of queries for one account makes one look-up and
        // puts at most one choice to the user. A request for any currency (0) bypasses it and is
        // looked up each time.
        if (currency != 0 && m_cacheIban == plain && m_cacheCurr == currency) {
            account = m_cacheAccount;
            return 0;
        }
        long client = 0, key = 0;
        CString failure;
        if (Lookup(plain, currency, client, key, failure) != 1) {
            if (!failure.IsEmpty()) {
                text.Format("Импортированные данные содержат ошибки:\r\nСтрока %d: %s",
                            static_cast<int>(m_line), failure.GetString());
                return HeaderError(text);
            }
            // Reached both when no row matches and when the user cancelled the choice; the text
            // points to "Curr=", which narrows the rows to one currency.
            text.Format(
                "Импортированные данные содержат ошибки:\r\nСтрока %d: переданный счет IBAN %s не найден в "
                "системе.\r\nВ случае не уникальности счета IBAN в заголовке должен быть указан параметр "
                "^Curr=^ - код валюты счета",
                static_cast<int>(m_line), plain);
            return HeaderError(text);
        }
        account = Account(0, client, key);
        m_cacheIban = plain, m_cacheCurr = currency, m_cacheAccount = account;
        return 0;
    }
    // In IBAN mode only types without an account get here, and theirs stays empty. Otherwise the
    // number is taken as written.
    if (GetGlobalData()->IbanMode == 1) return 0;
    account = Account(acc);
    return 0;
}

void CImportRun::ReportFailure(long code) {
    const CString general = ImportErrorText(code);
    CString line;
    if (m_line != 0)
        line.Format(m_detail.IsEmpty() ? "Строка %d : %s%s\r\n" : "Строка %d : %s %s\r\n",
                    static_cast<int>(m_line), m_detail.GetString(), general.GetString());
    else
        line.Format(m_detail.IsEmpty() ? "%s%s\r\n" : "%s %s\r\n", m_detail.GetString(), general.GetString());
    m_ui.Box(line, "Ошибка", MB_OK | MB_ICONERROR);
    // The line is shown at once and also gathered, so End repeats it together with the other
    // errors of the run.
    m_errors += line;
    m_anyError = true;
    Log(line);
}

void CImportRun::RunBlocks(CLineReader& reader) {
    const CString mark = QueryMark(Separator(m_ctx.Settings));
    CString line;
    while (!m_cancel && !m_stop && reader.Read(line, 501)) {
        ++m_line;
        const CString head = HeaderText(line, m_line == 1);
        // Everything that is not a header is passed over. This is also how the remaining lines of
        // a skipped or failed query are consumed: the loop runs on until the next line that starts
        // with a star and holds "Type=".
        if (head.IsEmpty() || head[0] != '*' || head.Find("Type=") < 0) {
            // Counted as a query, but no header the run can read: told at the end.
            if (head.Find(mark) >= 0) m_notTaken.push_back(m_line);
            continue;
        }
        long type = 0;
        Account account;
        const sQueryType* record = nullptr;
        const int h = ReadHeader(head, type, account, record);
        if (h < 0) break;
        if (h > 0) continue;
        // A detail left by an earlier query would otherwise be put before this one's error text.
        m_detail.Empty();
        const long rc = ImportQuery(type, account, reader);
        // Ended while it was read (an answer about the ones before): not stored.
        if (m_stop) {
            m_pending.clear();
            break;
        }
        // The query has been read but has no outcome yet. It is counted when its batch is stored,
        // and the batch is stored when kPendingQueries are waiting.
        if (rc == IMP_PENDING) {
            if (m_pending.size() >= kPendingQueries) FlushPending();
            continue;
        }
        // This query already has its outcome, so the waiting ones are stored first to keep the
        // reports in file order. Their outcomes may end the run, hence the second look at m_stop.
        FlushPending();
        if (m_stop) break;
        const Next next = TakeOutcome(rc, m_seen);
        if (next == Next::Stop) break;
        if (next == Next::Failed) ReportFailure(rc);
    }
}

// Decides what one outcome does to the counters and the run. Stored and skipped queries count as
// processed; refused, cancelled and failed ones do not, and so they keep End from deleting the
// file.
CImportRun::Next CImportRun::TakeOutcome(long rc, int seen) {
    if (rc == IMP_OK) {
        ++m_stored, ++m_processed;
        CString text;
        text.Format("Импортировано запросов: %d", m_stored);
        m_ui.Status(text);
        m_ui.FrameStatus(text);
        return Next::Go;
    }
    if (rc == IMP_REFUSED) {
        // At the last query there is nothing left to continue with, so the question is spared.
        if (seen >= m_total) return Next::Stop;
        return m_ui.Box("Продолжить выполнение импорта?", "Вопрос", MB_YESNO | MB_ICONQUESTION) == IDYES
                   ? Next::Go
                   : Next::Stop;
    }
    if (rc == IMP_SKIPPED) {
        ++m_processed;
        return Next::Go;
    }
    if (rc == IMP_CANCELLED) return Next::Stop;
    return Next::Failed;
}

void CImportRun::End() {
    // FindType has overwritten the shared lists with those of the imported types. In single-type
    // mode the caller's own type is looked up again, which also refills *m_ctx.Lists.
    if (m_ctx.AllTypes == 0) {
        m_ui.FrameStatus("Возвращаем настройки на тип запроса");
        Account account;
        sQueryType type;
        if (FindQueryType(m_ctx.CurrentType.QueryType, m_ctx.CurrentAccount, *m_ctx.Types, &account, &type,
                          *m_ctx.Lists))
            m_ctx.CurrentType = type;
    }
    if (!m_notTaken.empty()) {
        // The lines that looked like a query's header and were not read as one.
        CString text;
        text.Format("Не взято запросов: %d (строки", static_cast<int>(m_notTaken.size()));
        // At most ten line numbers are named. Two lines give "2 (строки 3, 8)", while twelve give
        // the first ten followed by ", ...".
        const size_t shown = std::min<size_t>(m_notTaken.size(), 10);
        for (size_t i = 0; i < shown; ++i) {
            CString n;
            n.Format("%s %ld", i == 0 ? "" : ",", m_notTaken[i]);
            text += n;
        }
        text += m_notTaken.size() > shown ? ", ...): заголовок запроса не прочитан\r\n"
                                          : "): заголовок запроса не прочитан\r\n";
        m_errors += text;
        m_anyError = true;
        Log(text);
    }
    if (m_anyError) m_ui.Box(m_errors, "Сообщение", MB_OK | MB_ICONWARNING);
    // The test for a positive total matters: without it an import with no queries counted would
    // pass as fully processed and could be deleted.
    const bool all = m_total > 0 && m_processed >= m_total;
    auto remove = [&] {
        std::error_code ec;
        // The error_code form does not throw on a file-system error; a file that could not be
        // removed just leaves m_deleted false, and the summary does not claim a deletion.
        m_deleted = std::filesystem::remove(orn::path::NativeString(m_ctx.Path), ec);
    };
    if (m_stored > 0) {
        // After at least one stored query the file goes by the setting or, except for the old
        // format, in mode 1. When nothing was stored, mode 1 is not enough and the setting alone
        // decides.
        if (all && (m_ctx.Settings.m_ImpDelFile || (m_ctx.Mode == 1 && !m_oldFormat))) remove();
        m_summary.Format("Импорт завершен! Импортировано запросов: %d", m_stored);
        // The difference is the number of skipped queries: 7 processed with 5 stored reports 2.
        if (m_processed > m_stored) {
            CString s;
            s.Format(". Пропущено запросов: %d", m_processed - m_stored);
            m_summary += s;
        }
        if (m_deleted) m_summary += ". Файл импорта удален";
        m_summary += ".";
        m_ui.FrameStatus("Обновление списка запросов...");
    } else {
        m_summary.Format("Не смогли импортировать ни одного запроса из файла %s!",
                         m_ctx.Path.Left(511).GetString());
        if (all && m_ctx.Settings.m_ImpDelFile) {
            remove();
            if (m_deleted) m_summary += " Файл импорта удален.";
        }
    }
    m_ui.Status(m_summary);
    m_ui.Finished();
}

// ---------------------------------------------------------------- one query

const sQueryType* CImportRun::FindType(long type, const Account& account, Account& acc) {
    for (const sTypeHeld& held : m_types) {
        if (held.Record.QueryType != type) continue;
        acc = held.Record.AccountKind != 0 ? account : Account();
        // Only the parameters change from one query to the next: the other
        // lists are copied when another type's are in place.
        if (m_listsType == type)
            m_ctx.Lists->Params = held.Lists.Params;
        else
            *m_ctx.Lists = held.Lists;
        m_listsType = type;
        return &held.Record;
    }
    sQueryType record;
    if (!FindQueryType(type, account, *m_ctx.Types, &acc, &record, *m_ctx.Lists)) return nullptr;
    // Every query starts with each of the type's parameters not given.
    for (auto& p : m_ctx.Lists->Params)
        p.Value = "???";
    m_types.push_back({record, *m_ctx.Lists});
    m_listsType = type;
    return &m_types.back().Record;
}

long CImportRun::ImportQuery(long type, const Account& account, CLineReader& reader) {
    Account acc;
    const sQueryType* record = FindType(type, account, acc);
    if (!record) return -1;
    if (record->AccountKind == 0) acc = Account();
    // Here 1 means that the parameters were read and accepted; any other code is already the
    // query's outcome and nothing is stored.
    const long rc = ReadParams(type, reader);
    if (rc != 1) return rc;
    return CompleteAndStore(type, *record, acc, false);
}

long CImportRun::ReadParams(long type, CLineReader& reader) {
    const CString folder = orn::path::ProgramFolder();
    m_run = GetPrivateProfileInt("Options", "Run", 1, folder + "\\Kestlewin.ini");
    m_bicMode = GetPrivateProfileInt("Import", "IBANBICImportMode", 0, folder + "\\INI\\IBAN.ini");
    // Reset for each query, so the tick "apply to all" in the bank code question covers the
    // remaining parameters of this query and not the next one.
    m_bicChecked = 0;
    m_query.Clear();
    const CString sep = Separator(m_ctx.Settings);
    // For these types a line without "=" refuses the query. For the others the message is shown,
    // the parameter list ends there and the query goes on with what was read so far.
    const bool strict29 = (type == 9 && m_run == 1) || type == 29;
    for (;;) {
        if (reader.AtEnd()) break;
        CString line;
        if (!reader.Read(line, 32000)) return -2;
        if (EndsWithLineEnd(line)) ++m_line;
        if (line.Find("[IN_PARAM]") >= 0) continue;
        if (line.Find("[OUT_PARAM]") >= 0 || (!line.IsEmpty() && line[0] == '#')) break;
        if (!sep.IsEmpty() && line.Left(1) != sep) return -3;
        // The first "=" divides name and value, so later ones belong to the value.
        // "^Summa=10,50^\r\n" gives the name "Summa" and the value "10,50^\r\n"; cutting after the
        // separator drops the line end, and the separator itself is taken off further down.
        const int eq = line.Find('=');
        if (eq < 0) {
            CString text;
            text.Format(
                "Импортированные данные содержат ошибки: неизвестный параметр без имени.\n\nСтрока %d : %s",
                static_cast<int>(m_line), line.GetString());
            m_ui.Box(text, "Ошибка", MB_OK | MB_ICONERROR);
            if (strict29) {
                m_query.Err.ErrorText = text.Left(255);
                return IMP_REFUSED;
            }
            break;
        }
        CString name = line.Left(eq);
        if (!sep.IsEmpty()) name = name.Mid(sep.GetLength());
        if (name.IsEmpty()) return -4;
        CString value = line.Mid(eq + 1);
        auto cutAfterSeparator = [&] {
            if (sep.IsEmpty()) return;
            const int at = value.Find(sep);
            if (at >= 0) value = value.Left(at + sep.GetLength());
        };
        cutAfterSeparator();
        // Types 9 and 29 keep leading blanks as part of the value.
        if (type != 9 && type != 29) value.TrimLeft(' ');
        bool dropped = false;
        // No closing separator means that the value runs on over the next lines, which are
        // appended until one brings it.
        if (!sep.IsEmpty() && value.Right(sep.GetLength()) != sep) {
            while (!reader.AtEnd()) {
                CString more;
                if (!reader.Read(more, 513)) return -5;
                if (EndsWithLineEnd(more)) ++m_line;
                // The section ended inside an open value. That parameter is dropped without being
                // checked, and the list ends as usual with the parameters before it.
                if (more.Find("[OUT_PARAM]") >= 0 || (!more.IsEmpty() && more[0] == '#')) {
                    dropped = true;
                    break;
                }
                value += more;
                cutAfterSeparator();
                // Only the break at the end of the newly added piece is removed, so the one after
                // the first line survives: "abc\r\n", "def\r\n" and "ghi^" become
                // "abc\r\ndefghi^". CheckParam relies on that remaining break to split Plat1.
                if ((type == 9 || type == 29) && name != "AddMemo" && value.Right(2) == "\r\n")
                    value = value.Left(value.GetLength() - 2);
                if (value.Right(sep.GetLength()) == sep) break;
            }
        }
        if (dropped) break;
        if (!sep.IsEmpty() && value.Right(sep.GetLength()) == sep) value = value.Left(value.GetLength() - 1);
        // The OEM setting is the code page of a file that is not UTF-8.
        if (m_ctx.Settings.m_ImpCharset == 1 && !m_utf8) {
            name = CString(Cp866ToCp1251(std::string(name.GetString(), name.GetLength())).c_str());
            value = CString(Cp866ToCp1251(std::string(value.GetString(), value.GetLength())).c_str());
        }
        // Any answer but 1 ends the query here; its unread lines are then passed over by
        // RunBlocks.
        const long rc = CheckParam(type, name, value, line);
        if (rc != 1) return rc;
    }
    return 1;
}

// Accepts a file that ResolveInFolder finds within the import file's own folder or the configured
// import folder. path is changed in place: with the import file "in\a.txt", "doc.pdf" becomes
// "in\doc.pdf", and callers go on with that longer form.
bool CImportRun::AttachedFileAllowed(CString& path, CString& error) const {
    const int cut = std::max(m_ctx.Path.ReverseFind('\\'), m_ctx.Path.ReverseFind('/'));
    const CString importFolder = cut > 0 ? m_ctx.Path.Left(cut) : CString(".");
    if (!path.IsEmpty() && orn::path::Normalize(path).Left(1) != "/") path = importFolder + "\\" + path;
    std::string native;
    for (const CString& folder : {importFolder, m_ctx.Settings.m_ImpFolder})
        if (!folder.IsEmpty() && ResolveInFolder(folder, path, native)) return true;
    error.Format(kPathOutside, path.GetString());
    return false;
}

// Checks one value against the parameter's Format, then applies the rules tied to particular
// names, and stores it last. Answers 1 when the value is taken or may be ignored; otherwise the
// code is the query's outcome, mostly with m_detail naming the parameter for ReportFailure.
long CImportRun::CheckParam(long type, const CString& name, const CString& valueIn, const CString& line) {
    const sParamExpImp& s = m_ctx.Settings;
    const bool iban = GetGlobalData()->IbanMode == 1;
    CString value = valueIn;
    CParam* p = FindParam(name);
    if (!p) {
        // These types refuse a query over an unknown name, except for a few names that are passed
        // over. All other types ignore unknown names without a message.
        if (((type == 9 || type == 62) && m_run == 1) || type == 29 || type == 229) {
            if ((s.m_bSupportOldFormatFor929 && (type == 9 || type == 29) &&
                 m_maps->IsToRemove(name, type)) ||
                name == "_CopyID" || name == "_IsAutoImport" || (name == "CurrCode" && type == 62))
                return 1;
            CString text;
            text.Format(
                "Импортированные данные содержат ошибки: неизвестный параметр '%s'.\n\nСтрока %d : %s",
                name.GetString(), static_cast<int>(m_line), line.GetString());
            m_ui.Box(text, "Ошибка", MB_OK | MB_ICONERROR);
            Log(text);
            return IMP_REFUSED;
        }
        return 1;
    }
    const CString& format = p->Format;
    const char kind = format.IsEmpty() ? '\0' : format[0];
    // An extra format has to take the name, the caption and one number in that order; without it
    // the number is not used.
    auto detail = [&](const char* extra = nullptr, int n = 0) {
        if (!extra)
            m_detail.Format("Параметр '%s' (%s)", name.GetString(), p->Caption.GetString());
        else
            m_detail.Format(extra, name.GetString(), p->Caption.GetString(), n);
    };
    if (kind == 'A') {
        p->Value = value;
        // Empty, "0" and "-1" are accepted without a look-up. Any other code must exist in the
        // directory and be open there.
        if (!value.IsEmpty() && value != "0" && value != "-1") {
            sChoiceAnalytic a;
            a.AnalyticType = std::atol(format.Mid(2));
            a.AnalyticCode = std::atol(value);
            bool found = false;
            const long rc = a.Select(3000 + a.AnalyticType, &m_sql, &found);
            if (rc != 1 || !found || a.IsOpen != 1) {
                detail();
                return -12;
            }
        }
    } else if (kind == 'C') {
        // The number in brackets is the longest length allowed: "C(35)" accepts 35 characters and
        // refuses 36. A format without brackets sets no limit.
        const int open = format.Find('('), close = format.Find(')');
        if (open >= 0 && close > open) {
            const int n = std::atoi(format.Mid(open + 1, close - open - 1));
            if (value.GetLength() > n) {
                detail("Параметр '%s' (%s) (макс. длина %d)", n);
                return -14;
            }
        }
        for (int i = 0; i < value.GetLength(); ++i) {
            // The cast matters where char is signed: bytes from 0x80 up would be negative and
            // would not equal 0x92 or 0x96.
            const unsigned char c = static_cast<unsigned char>(value[i]);
            if (c == '^' || c == 0x92 || c == 0x96) {
                m_detail.Format(
                    "Параметр '%s' (%s) содержит недопустимый символ '%c' в позиции %d.\r\nТип ошибки:",
                    name.GetString(), p->Caption.GetString(), static_cast<char>(c), i + 1);
                return IMP_BAD_VALUE;
            }
        }
    } else if (kind == 'D') {
        try {
            Date d(value, DATE_DDMMYYYY);
            // The throw joins a date that cannot be parsed in the same catch, so both give one
            // outcome.
            if (m_run == 1 && d.GetYear() > 9999) throw DateError();
        } catch (...) {
            detail();
            return IMP_BAD_VALUE;
        }
    } else if (format == "IBIC" && !value.IsEmpty()) {
        p->Value = value;
        const long bic = static_cast<long>(CIBANFunc::GetKindBankBIC(value));
        if (bic == 0) {
            detail();
            return IMP_BAD_VALUE;
        }
        if (iban) {
            // Numeric bank codes pass in IBAN mode only when the setting allows replacing them and
            // the user agrees. A yes without the tick covers this parameter alone, so the next
            // numeric code asks again.
            if (bic == 1 || bic == 2) {
                if (m_bicMode != 1) {
                    detail();
                    return IMP_BAD_VALUE;
                }
                if (!m_bicChecked) {
                    CString text;
                    text.Format(
                        "Обнаружен параметр код банка в цифровом формате.\r\nПараметр '%s' (%s).\r\n\r\n"
                        "Произвести автозамену на символьный БИК банка?",
                        name.GetString(), p->Caption.GetString());
                    int state = 0;
                    const int answer =
                        m_ui.CheckBox(text, "Подтверждение автозамены кода банка", MB_YESNO | MB_ICONWARNING,
                                      "Применить для всех параметров код банка", state);
                    if (answer != IDYES) {
                        detail();
                        return IMP_BAD_VALUE;
                    }
                    m_bicChecked = state;
                }
                // Only the last three digits are looked up: 123456795 % 1000 is 795. The code
                // found replaces the value, and the check below it then applies to replaced and
                // original codes alike.
                value = CBankDict::GetBICbyCode(std::atol(value) % 1000);
                if (value.IsEmpty()) {
                    detail();
                    return IMP_BAD_VALUE;
                }
            }
            if (CBankDict::GetCodebyBIC(value) < 1) {
                detail();
                return IMP_BAD_VALUE;
            }
        } else if (bic == 3) {
            detail();
            return -12;
        }
    } else if (kind == 'N' && format == "N13") {
        if (!value.IsEmpty()) {
            CString digits;
            for (int i = 0; i < value.GetLength(); ++i)
                if (value[i] != ' ') digits += value[i];
            digits.TrimLeft('0');
            IBAN account(value);
            char plain[64] = {};
            account.Get(plain, sizeof plain, 0);
            // The digits without blanks and leading zeros must equal what IBAN makes of the same
            // text. The kind must fit the mode as well: native numbers are refused in IBAN mode
            // and are the only ones accepted outside it.
            if (digits != plain || (iban && account.IsNative()) || (!iban && !account.IsNative())) {
                detail();
                return IMP_BAD_VALUE;
            }
            value = digits;
        }
    } else if (kind == 'N' && format.Find(",2") >= 0) {
        if (!value.IsEmpty()) {
            try {
                const Money amount = MoneyFromOutside(NormaliseAmountText(value).GetString());
                value.Format("%.2f", amount.ToDouble());
            } catch (...) {
                detail();
                return IMP_BAD_VALUE;
            }
        }
    } else if (kind == 'N' && format.Find(',') >= 0) {
        const int open = format.Find('('), comma = format.Find(',');
        const int a = open >= 0 ? std::atoi(format.Mid(open + 1)) : 0;
        const int b = std::atoi(format.Mid(comma + 1));
        // Trailing zeros are cut only when there is a fraction, since "100" must not become "1".
        // "1,2500" turns into "1,25", and "3,000" first into "3," and then into "3,0". This
        // precedes the length check, so padding zeros do not count.
        if (value.Find('.') >= 0 || value.Find(',') >= 0) {
            value.TrimRight('0');
            const char last = value.IsEmpty() ? '\0' : value[value.GetLength() - 1];
            if (last == '.' || last == ',') value += "0";
        }
        if (value.GetLength() > a) {
            detail("Параметр '%s' (%s) (макс. длина %d)", a);
            return -14;
        }
        int point = -1;
        // Scanned from the right: the first point or comma found becomes the decimal point, and a
        // second one is refused, as is any other character, a minus included. In "1.25" the point
        // is at index 1, so 4 - 1 - 1 = 2 decimals are compared with b.
        for (int i = value.GetLength() - 1; i >= 0; --i) {
            const char c = value[i];
            if (c >= '0' && c <= '9') continue;
            if (c != '.' && c != ',') {
                detail();
                return IMP_BAD_VALUE;
            }
            if (point >= 0) {
                detail();
                return IMP_BAD_VALUE;
            }
            point = i;
            value.SetAt(i, '.');
            if (value.GetLength() - i - 1 > b) {
                detail("Параметр '%s' (%s) (дробная часть макс. длина %d)", b);
                return -14;
            }
        }
    } else if (kind == 'N') {
        for (int i = 0; i < value.GetLength(); ++i) {
            const char c = value[i];
            if (!((c >= '0' && c <= '9') || c == '.' || c == ',')) {
                detail();
                return IMP_BAD_VALUE;
            }
        }
    }

    // Rules of particular names.
    const bool memo = name == "AddMemo" && (type == 29 || type == 229);
    const bool payment = IsOneOf(type, {9, 62, 29, 229});
    if (payment && !memo && name == "Plat1") {
        // The first line stays in Plat1 and the rest goes to CodeR, each cut to 255 characters.
        // CodeR is set directly, without passing its own format check, and only when there is a
        // second line.
        const int at = value.Find("\r\n");
        CString first = at >= 0 ? value.Left(at) : value, second = at >= 0 ? value.Mid(at + 2) : CString();
        first.Remove('\r');
        second.Remove('\r');
        value = first.Left(255);
        if (CParam* code = FindParam("CodeR"); code && at >= 0) code->Value = second.Left(255);
    } else if (!memo) {
        // Other values become a single line, each line-break character turning into a blank; a
        // memo of types 29 and 229 keeps its breaks.
        value.Replace('\r', ' ');
        value.Replace('\n', ' ');
    }
    if (ShortParamName(p->Name) == "_FTable" && !value.IsEmpty()) {
        CString error, text;
        int ok = 0;
        if (GetGlobalData()->MFO % 1000 == 749) {
            std::vector<sFTableRow> rows;
            ok = ParseFTable(value, "_FTable", "Таблица вложенных файлов", rows, error);
            // The loops stop at the first failure through ok, so error keeps the text that belongs
            // to it. All rows are checked before the first one is copied, and AttachedFileAllowed
            // has to come before the copying because it completes relative paths in the rows.
            for (size_t i = 0; ok && i < rows.size(); ++i)
                if (HoldsListSeparator(rows[i].Path)) ok = 0, error = kPathSeparator;
            for (size_t i = 0; ok && i < rows.size(); ++i)
                if (!rows[i].Path.IsEmpty() && !AttachedFileAllowed(rows[i].Path, error)) ok = 0;
            for (size_t i = 0; ok && i < rows.size(); ++i) {
                CString group;
                ok = CopyAttachedFileRow(rows[i], "_FTable", "Таблица вложенных файлов", group, error);
                text += group;
            }
        } else {
            std::vector<CString> paths;
            ok = GetFTableFileList(value, "_FTable", "Таблица вложенных файлов", paths, error, 0);
            for (size_t i = 0; ok && i < paths.size(); ++i)
                if (HoldsListSeparator(paths[i])) ok = 0, error = kPathSeparator;
            // Paths are completed here in place, so MakeFTableText works with the full ones.
            for (size_t i = 0; ok && i < paths.size(); ++i)
                if (!AttachedFileAllowed(paths[i], error)) ok = 0;
            ok = ok && MakeFTableText(text, "_FTable", "Таблица вложенных файлов", paths, error);
        }
        // The user name goes into the table's own fields: a separator there would break it.
        if (ok && HoldsListSeparator(GetGlobalData()->ProgName)) {
            error = " - имя пользователя содержит разделитель \"~\" или \"|\"\r\n";
            ok = 0;
        }
        if (!ok) {
            m_detail.Format("Параметр '%s' (%s)%s", name.GetString(), p->Caption.GetString(),
                            error.GetString());
            return IMP_BAD_VALUE;
        }
        // From here on the value is the rebuilt table, not the text from the file.
        value = text;
    }
    // Each item of a request list is "~" and six fields each ended by "~";
    // items are joined by "|". A field holding either would be read as
    // another field or item, and a request's link lost.
    if (ShortParamName(p->Name) == "ListReq" && !value.IsEmpty() && !IsWholeRequestList(value)) {
        m_detail.Format("Параметр '%s' (%s) - элемент списка содержит разделитель \"~\" или \"|\".",
                        name.GetString(), p->Caption.GetString());
        return IMP_BAD_VALUE;
    }
    if ((s.m_bConvertToUpperCase || s.m_bSupportOldFormatFor929) && payment && !memo) MakeUpperCyrBel(&value);
    if (s.m_bSupportOldFormatFor929 && ((type == 9 && m_run == 1) || type == 29 || type == 229)) {
        // Returning 1 here skips the final assignment, so an empty or "0" value in these fields
        // does not fail the query.
        if (value.IsEmpty() && m_maps->IsToRemoveIfEmpty(name, type)) return 1;
        if (value == "0" && (name == "UNN2" || name == "NaznCode")) return 1;
    }
    p->Value = value;
    // Comes after the assignment because the conversion works on the parameter itself and needs
    // its new value in place.
    if (s.m_bSupportOldFormatFor929 && (type == 9 || type == 29)) m_maps->ConvertParam(*p, type);
    return 1;
}
