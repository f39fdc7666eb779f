// The value checks of a filled template and the layout check of an
// instruction text.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/carbonel/date.h"
#include "kestlewintemplate.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

namespace {

// A plain range test, because isdigit must not be given a negative char, and Cyrillic bytes can be
// negative.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// True for an empty text as well, so the caller has to rule that out first.
bool AllBlanks(const CString& s) {
    for (int i = 0; i < s.GetLength(); ++i)
        if (s[i] != ' ') return false;
    return true;
}

// What a character of a payment text fails, as bits: a value passes a test
// when none of its characters carries the test's bit.
enum : unsigned char {
    kBraceOrSmall = 1,    // '{', '}' or a small letter
    kNotBlank = 2,        // anything but a space
    kNotAllowed = 4,      // outside the payment texts' set
    kNotLatin = 8,        // not a capital Latin letter
    kNotLatinOrDigit = 16 // neither that nor a digit
};

// Made when the library loads: asked for every character of every value.
const std::array<unsigned char, 256> kKestlewinCharClasses = [] {
    // Filled during static initialisation, so IsSmallLetter and IsAllowedText must not depend on
    // objects that another source file constructs at load time.
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const bool latin = c >= 'A' && c <= 'Z';
        unsigned char f = 0;
        if (c == '{' || c == '}' || CKestlewinTemplate::IsSmallLetter(c)) f |= kBraceOrSmall;
        if (c != ' ') f |= kNotBlank;
        if (!CKestlewinTemplate::IsAllowedText(c)) f |= kNotAllowed;
        if (!latin) f |= kNotLatin;
        // A digit carries kNotLatin but not kNotLatinOrDigit. A space carries both, so neither of
        // the Latin kinds can hold a blank.
        if (!latin && !IsDigit(c)) f |= kNotLatinOrDigit;
        t[static_cast<size_t>(b)] = f;
    }
    return t;
}();

// The bits of every character of the text together.
unsigned char ClassesOf(std::string_view text) {
    // The bits mark failures, so joining them with OR answers all five tests in one pass. An empty
    // text gives 0, which also lacks kNotBlank; a test for "only blanks" therefore has to check
    // for emptiness separately.
    const unsigned char* classes = kKestlewinCharClasses.data();
    unsigned char all = 0;
    for (char c : text)
        all |= classes[static_cast<unsigned char>(c)];
    return all;
}

// Borrows the string's buffer: the view is good only while the CString lives and is not changed.
std::string_view View(const CString& s) {
    return std::string_view(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// The piece of a text that its Mid(first, count) gives.
std::string_view Piece(std::string_view text, int first, int count) {
    // Both ends are clamped, since substr throws when the start lies past the end. For a text of
    // 40 characters, Piece(text, 35, 35) starts at 35 and gives the 5 that are left; a start of 70
    // gives an empty piece.
    const size_t from = first < 0 ? 0 : std::min(static_cast<size_t>(first), text.size());
    const size_t length = count < 0 ? 0 : std::min(static_cast<size_t>(count), text.size() - from);
    return text.substr(from, length);
}

// The lines of a value, the first few without an allocation.
class Pieces {
public:
    void push_back(std::string_view piece) {
        if (m_count < kInline) {
            m_inline[m_count] = piece;
        } else {
            // The 17th piece moves the first 16 into the vector, so that from then on all pieces
            // are found there and operator[] needs to look at one place only.
            if (m_count == kInline) m_more.assign(m_inline, m_inline + kInline);
            m_more.push_back(piece);
        }
        ++m_count;
    }
    size_t size() const { return m_count; }
    // The index is not checked; callers stay below size().
    std::string_view operator[](size_t i) const { return m_count <= kInline ? m_inline[i] : m_more[i]; }

private:
    static constexpr size_t kInline = 16;
    std::string_view m_inline[kInline];
    std::vector<std::string_view> m_more;
    size_t m_count = 0;
};

const char* const kStrings[] = {
    "",
    "Отсутствует идентификатор общей части ЭПИ и блока текста ЭПИ.",
    "Нарушена структура сообщения.\r\nСообщение не может быть корректно обработано.",
    "Отсутствует идентификатор обязательного поля \"%s\" либо поле должно следовать %d в блоке ЭПИ.\r\n"
    "Сообщение не может быть корректно обработано.",
    "Не найден обязательный параметр '%s' (%s)!",
    "Поле параметров \"%s\" находится не на своей позиции в блоке сообщения ЭПИ. Здесь оно должно следовать "
    "после %d поля в тексте сообщения ЭПИ.",
    "Параметр '%s' (%s) находится не на своей позиции в поле.",
    "Значение параметра '%s' (%s) - не соответствует значениям  (OUR, BEN, SHA), определенным для данного "
    "параметра.",
    "Значение параметра '%s' (%s) должно быть \"%s\".",
    "Значение параметра '%s' (%s) должно содержать одно из значений: 0 или 1",
    "Значение параметра '%s' (%s) должно содержать одно из значений: %s или %s.",
};

// Lets a check write its message and return its code in one statement.
long Fail(char* message, long code, const CString& text) {
    CKestlewinTemplate::PutMessage(message, text);
    return code;
}

} // namespace

// Reads a payment date with dots between day, month and year. Returns false when the text is no
// date, and then leaves the caller's date as it was, both on a fresh read and on a remembered one.
bool CKestlewinTemplate::ReadPaymentDate(const CString& value, Date& date) {
    // The last text read on this thread and what it read as: plain values,
    // so that the module's thread storage needs no clean-up. A date with a
    // time of day is read each time (its ticks follow the tick rate).
    struct Last {
        char text[32];
        bool held;
        bool readable;
        long day;
    };
    thread_local Last last{};
    const char* text = value.GetString();
    const size_t length = static_cast<size_t>(value.GetLength());
    // A text with a zero byte inside is not remembered, because strcmp would take it for the
    // shorter text before that byte. The length limit leaves room for the terminator.
    const bool keepable = length < sizeof last.text && std::strlen(text) == length;
    if (keepable && last.held && std::strcmp(last.text, text) == 0) {
        if (last.readable) date = Date(last.day);
        return last.readable;
    }
    bool readable = true;
    try {
        DateLayoutScope layout(DATE_DDMMYYYY, '.');
        date = Date(text, DATE_DDMMYYYY);
    } catch (const DateError&) {
        readable = false;
    }
    // Also clears the previous entry when this text cannot be kept. The date is looked at only
    // after a successful read; it is kept only if its day number alone, without a time, is enough
    // to build it again.
    last.held = keepable && (!readable || (date.ToLong() >= 0 && date.TimeToLong() == 0));
    if (last.held) {
        // The extra byte is the terminator that the strcmp above relies on.
        std::memcpy(last.text, text, length + 1);
        last.readable = readable;
        last.day = readable ? date.ToLong() : 0;
    }
    return readable;
}

// An id past the table gives an empty text. Several entries are used as format strings, so their
// conversions must match the arguments at the calls: 3 and 5 take a text and an int, 4 and 6 take
// two texts.
const char* CKestlewinTemplate::KestlewinString(unsigned id) {
    return id < std::size(kStrings) ? kStrings[id] : "";
}

// Names the document at the end of a message. The result is empty unless the query type is among
// those listed, has a caption, and the document has a number. The layout must take exactly two
// texts: the caption, then the number.
CString CKestlewinTemplate::ValueSuffix(const char* layout, std::initializer_list<long> types) const {
    bool listed = false;
    for (long t : types)
        listed = listed || t == QueryType;
    const char* kind = listed ? KindCaption(QueryType) : "";
    const CString number = GetValue("N_plt");
    CString s;
    if (*kind && !number.IsEmpty()) s.Format(layout, kind, number.GetString());
    return s;
}

// Checks the plain text values in the order of Rules and stops at the first failure: -4 for
// length, -5 for a wrong character, -6 for nothing but blanks, 1 when all pass. The order of the
// tests decides which message the user gets: a small letter in a Latin-only value is reported as a
// small letter, not as a non-Latin one.
long CKestlewinTemplate::CheckStrings(char* message) {
    // The messages' end, made for a message only: most documents pass.
    LazyText sfx([this] { return ValueSuffix("\r\n\r\n%s № %s.", {9, 62, 29, 229}); });
    CString text; // a message's, made once
    for (const auto& e : Rules) {
        if (e.Kind != PAYCHECK_STRING && e.Kind != PAYCHECK_STRLAT && e.Kind != PAYCHECK_STRLATD) continue;
        const std::string_view v = View(e.FoundValue);
        const char* name = e.Name.GetString();
        const char* caption = e.Caption.GetString();
        if (e.FoundValue.GetLength() > e.Length) {
            text.Format("Параметр '%s' (%s) превышает максимально допустимую длину!%s", name,
                        TypeCaption(e).GetString(), sfx());
            return Fail(message, -4, text);
        }
        const unsigned char classes = ClassesOf(v);
        if (classes & kBraceOrSmall) {
            text.Format("Параметр '%s' (%s) содержит строчную букву или '{','}'!%s", name,
                        TypeCaption(e).GetString(), sfx());
            return Fail(message, -5, text);
        }
        // An empty value also lacks the kNotBlank bit, but it is accepted here, hence the first
        // condition.
        if (!v.empty() && !(classes & kNotBlank)) {
            text.Format("Параметр '%s' (%s) содержит одни пробелы!%s", name, TypeCaption(e).GetString(),
                        sfx());
            return Fail(message, -6, text);
        }
        if (Version == 3) {
            // Here a value is one run of characters cut into lines by the widths in Numbers, and
            // no line may begin with ':' or '-'. With widths 35 and 35 the indexes looked at are 0
            // and 35, shown to the user as 1 and 36. The max keeps the test of the first character
            // when there are no widths at all; Numbers is not read then.
            long start = 0;
            for (long k = 0; k < std::max(1L, e.NumberCount); ++k) {
                if (k > 0) start += e.Numbers[k - 1];
                if (start < e.FoundValue.GetLength() &&
                    (e.FoundValue[start] == ':' || e.FoundValue[start] == '-')) {
                    text.Format("Параметр '%s' (%s) содержит ':' или '-' в позиции %ld!%s", name, caption,
                                start + 1, sfx());
                    return Fail(message, -5, text);
                }
            }
        }
        if (classes & kNotAllowed) {
            text.Format("Параметр '%s' (%s) содержит недопустимый символ!%s", name, caption, sfx());
            return Fail(message, -5, text);
        }
        if (e.Kind == PAYCHECK_STRLAT && (classes & kNotLatin)) {
            text.Format("Параметр '%s' (%s) содержит символ отличный от прописного латинского!%s", name,
                        caption, sfx());
            return Fail(message, -5, text);
        }
        if (e.Kind == PAYCHECK_STRLATD && (classes & kNotLatinOrDigit)) {
            text.Format("Параметр '%s' (%s) содержит символ отличный от прописного латинского или цифры!%s",
                        name, caption, sfx());
            return Fail(message, -5, text);
        }
    }
    return 1;
}

// Checks the values made of several lines, with the same codes as CheckStrings. Version 1 tests
// the value as one run of characters cut by the widths; other versions first split it into lines
// and then test those. The first failure ends the check.
long CKestlewinTemplate::CheckTextLines(char* message) {
    LazyText sfx([this] { return ValueSuffix("\r\n\r\n%s № %s", {9, 62, 29}); });
    CString text; // a message's, made once
    for (const auto& e : Rules) {
        if (e.Kind != PAYCHECK_EXTSTRING) continue;
        const CString& v = e.FoundValue;
        const char* name = e.Name.GetString();
        const char* caption = e.Caption.GetString();
        // For these two values of query types 9 and 29 the third line may not contain '/'.
        const bool purpose = (QueryType == 9 || QueryType == 29) &&
                             (SameText(name, "NaznText1") || SameText(name, "NaznText2"));
        if (Version == 1) {
            if (v.GetLength() > e.Length) {
                text.Format("Параметр '%s' (%s) превышает максимально допустимую длину!%s", name, caption,
                            sfx());
                return Fail(message, -4, text);
            }
            long start = 0;
            for (long k = 0; k < std::max(1L, e.NumberCount); ++k) {
                if (k > 0) start += e.Numbers[k - 1];
                if (start < v.GetLength() && (v[start] == ':' || v[start] == '-')) {
                    text.Format("Параметр '%s' (%s) содержит ':' или '-' в позиции %ld!%s", name, caption,
                                start + 1, sfx());
                    return Fail(message, -5, text);
                }
            }
            // A piece that is empty because the value ended earlier passes; one that holds blanks
            // and nothing else does not. With widths 35 and 35 and 40 characters, the second piece
            // is the last 5, and only those are judged.
            start = 0;
            for (long k = 0; k < e.NumberCount; ++k) {
                const CString piece = start < v.GetLength() ? v.Mid(start, e.Numbers[k]) : CString();
                if (!piece.IsEmpty() && AllBlanks(piece)) {
                    text.Format("Параметр '%s' (%s) содержит в %d-й строке одни пробелы!%s", name, caption,
                                static_cast<int>(k + 1), sfx());
                    return Fail(message, -6, text);
                }
                start += e.Numbers[k];
            }
            for (int i = 0; i < v.GetLength(); ++i)
                if (!IsAllowedText(v[i])) {
                    text.Format("Параметр '%s' (%s) содержит недопустимый символ!%s", name, caption, sfx());
                    return Fail(message, -5, text);
                }
            if (purpose && e.NumberCount >= 3) {
                // Index where the third line starts: with three widths of 35 the loop covers 70 to
                // 104, shown as positions 71 to 105. It also stops at the end of a shorter value.
                const long third = e.Numbers[0] + e.Numbers[1];
                for (long i = third; i < third + e.Numbers[2] && i < v.GetLength(); ++i)
                    if (v[static_cast<int>(i)] == '/') {
                        text.Format("Параметр '%s' (%s) в позиции %d содержит символ '/'!%s", name, caption,
                                    static_cast<int>(i + 1), sfx());
                        return Fail(message, -5, text);
                    }
            }
            continue;
        }

        // Later versions: the value as lines first, each a piece of it.
        Pieces lines;
        // The lines are views into this value, so it must not be changed while they are in use.
        const std::string_view all = View(v);
        if (Mode == 2) {
            int pos = 0;
            // In this mode the value carries its own line breaks. An empty value gives no lines
            // and so passes the tests below. A break at the very end gives a last, empty line:
            // "AB\r\n" becomes "AB" and "", and is refused further down with -6.
            while (!v.IsEmpty()) {
                int crlf = v.Find("\r\n", pos);
                if (crlf < 0) {
                    lines.push_back(Piece(all, pos, v.GetLength()));
                    break;
                }
                lines.push_back(Piece(all, pos, crlf - pos));
                pos = crlf + 2;
            }
        } else {
            // Without line breaks the widths cut the value. What is left after the last width
            // becomes one more line: 75 characters with widths 35 and 35 give lines of 35, 35 and
            // 5.
            int pos = 0;
            for (long k = 0; k < e.NumberCount && pos < v.GetLength(); ++k) {
                lines.push_back(Piece(all, pos, static_cast<int>(e.Numbers[k])));
                pos += e.Numbers[k];
            }
            if (pos < v.GetLength()) lines.push_back(Piece(all, pos, v.GetLength()));
        }
        auto length = [](std::string_view line) { return static_cast<int>(line.size()); };
        // The kind's caption is looked up only for a message: most lines pass.
        auto tc = [&] { return TypeCaption(e); };
        long total = 0;
        for (size_t j = 0; j < lines.size(); ++j) {
            // A line beyond the listed widths gets 0, meaning no limit of its own; it still counts
            // towards the total below.
            const long width = j < static_cast<size_t>(e.NumberCount) ? e.Numbers[j] : 0;
            if (width != 0 && length(lines[j]) > width) {
                text.Format("Параметр '%s' (%s) - длина %ld подстроки больше заданной!%s", name,
                            tc().GetString(), static_cast<long>(j + 1), sfx());
                return Fail(message, -4, text);
            }
            // The total leaves out the line breaks: "ABC\r\nDE" counts as 5 against e.Length.
            total += length(lines[j]);
        }
        if (total > e.Length) {
            text.Format("Параметр '%s' (%s) превышает максимально допустимую длину!%s", name,
                        tc().GetString(), sfx());
            return Fail(message, -4, text);
        }
        // Collected line by line, not from the whole value, so that the CR and LF between lines
        // are not judged as characters of the text.
        unsigned char classes = 0;
        for (size_t j = 0; j < lines.size(); ++j) {
            if (lines[j].empty()) {
                text.Format("Параметр '%s' (%s) содержит %d-ю пустую строку!%s", name, tc().GetString(),
                            static_cast<int>(j + 1), sfx());
                return Fail(message, -6, text);
            }
            const unsigned char line = ClassesOf(lines[j]);
            if (!(line & kNotBlank)) {
                text.Format("Параметр '%s' (%s) содержит в %d-й строке одни пробелы!%s", name,
                            tc().GetString(), static_cast<int>(j + 1), sfx());
                return Fail(message, -6, text);
            }
            classes |= line;
        }
        // Reading lines[j][0] is possible because the loop above has already refused empty lines.
        // The position shown counts full widths, not real lengths: after a first line of width 35
        // the second starts at 36, however short the first one is.
        long before = 0;
        for (size_t j = 0; j < lines.size(); ++j) {
            if (lines[j][0] == ':' || lines[j][0] == '-') {
                text.Format("Параметр '%s' (%s) содержит ':' или '-' в позиции %ld !%s", name,
                            tc().GetString(), before + 1, sfx());
                return Fail(message, -5, text);
            }
            before += j < static_cast<size_t>(e.NumberCount) ? e.Numbers[j] : 0;
        }
        if (classes & kBraceOrSmall) {
            text.Format("Параметр '%s' (%s) содержит строчную букву или '{','}'!%s", name, tc().GetString(),
                        sfx());
            return Fail(message, -5, text);
        }
        if (classes & kNotAllowed) {
            text.Format("Параметр '%s' (%s) содержит недопустимый символ!%s", name, tc().GetString(), sfx());
            return Fail(message, -5, text);
        }
        if (purpose && e.NumberCount >= 3 && lines.size() >= 3) {
            // The index within the line is turned into a position in the full-width layout: '/' at
            // index 4 of the third line, after widths 35 and 35, is shown as 4 + 35 + 35 + 1 = 75.
            const size_t slash = lines[2].find('/');
            if (slash != std::string_view::npos) {
                text.Format("Параметр '%s' (%s) в позиции %d содержит символ '/'!%s", name, caption,
                            static_cast<int>(static_cast<long>(slash) + e.Numbers[0] + e.Numbers[1] + 1),
                            sfx());
                return Fail(message, -5, text);
            }
        }
    }
    return 1;
}

// Checks the numeric values and, unlike the other checks, may change them: a decimal comma becomes
// a point in FoundValue and stays so even if a later test fails. Codes that work on these values
// afterwards can count on the point only when the result is 1.
long CKestlewinTemplate::CheckNumbers(char* message) {
    // Made for a message, or before a value is changed: of the values as they came.
    LazyText sfx([this] { return ValueSuffix("\r\n\r\n%s № %s.", {9, 62, 29, 229}); });
    CString text; // a message's, made once
    for (auto& e : Rules) {
        const char* name = e.Name.GetString();
        const char* caption = e.Caption.GetString();
        if (e.Kind == PAYCHECK_DIGIT) {
            // A parameter that did not occur in the document is not judged here.
            if (e.FoundCount == 0) continue;
            const CString& v = e.FoundValue;
            const char* chars = v.GetString();
            if (v.GetLength() > e.Length) {
                text.Format("Параметр '%s' (%s) превышает максимально допустимую длину!%s", name,
                            TypeCaption(e).GetString(), sfx());
                return Fail(message, -4, text);
            }
            for (int i = 0; i < v.GetLength(); ++i) {
                if (chars[i] == '.') {
                    // A point is accepted only with exactly two characters after it: in "12.50" it
                    // is at index 2 = 5 - 3. The point is optional, so "1250" passes too.
                    if (i == v.GetLength() - 3) continue;
                    text.Format("Параметр '%s' (%s) содержит точку в неположеном месте!%s", name, caption,
                                sfx());
                    return Fail(message, -5, text);
                }
                if (!IsDigit(chars[i])) {
                    text.Format("Параметр '%s' (%s) содержит нецифровой символ!%s", name, caption, sfx());
                    return Fail(message, -5, text);
                }
            }
            continue;
        }
        if (e.Kind != PAYCHECK_NDIGIT && e.Kind != PAYCHECK_NDIGIT5) continue;
        // An empty value that may not be empty goes on through the tests. It has no digits and no
        // separator, and so ends at the missing separator with -5.
        if (e.FoundCount == 0 || (e.FoundValue.IsEmpty() && e.MayBeEmpty)) continue;
        CString& v = e.FoundValue;
        if (v.GetLength() > e.Length) {
            text.Format("Параметр '%s' (%s) превышает максимально допустимую длину!%s", name,
                        TypeCaption(e).GetString(), sfx());
            return Fail(message, -4, text);
        }
        // The loop below accepts digits and one separator and nothing else, so after it the three
        // variables describe the value completely.
        bool separator = false;
        int intDigits = 0, fracDigits = 0;
        const char* chars = v.GetString(); // changed in place below, never moved
        for (int i = 0; i < v.GetLength(); ++i) {
            const char c = chars[i];
            if (c == '.' || c == ',') {
                if (separator) {
                    text.Format(
                        "Параметр '%s' (%s) содержит два символа разделителя, а должен присутствовать '.' "
                        "либо ','.%s",
                        name, caption, sfx());
                    return Fail(message, -5, text);
                }
                separator = true;
                if (c == ',') {
                    // Called for its effect, not its result: the suffix reads the document through
                    // GetValue, so it has to be made before SetAt alters a value.
                    sfx();
                    v.SetAt(i, '.');
                }
            } else if (IsDigit(c)) {
                (separator ? fracDigits : intDigits)++;
            } else if (c == '-' && i == 0) {
                text.Format("Параметр '%s' (%s) содержит символ '-' в начале значения.%s", name, caption,
                            sfx());
                return Fail(message, -5, text);
            } else {
                text.Format("Параметр '%s' (%s) содержит нецифровой символ!%s", name, caption, sfx());
                return Fail(message, -5, text);
            }
        }
        const char* noSeparator = "Параметр '%s' (%s) - отсутствует десятичный разделитель значения.%s";
        const char* noInteger = "Параметр '%s' (%s) - отсутствует целая часть значения.%s";
        const char* tooManyDecimals =
            "Параметр '%s' (%s) содержит некорректные данные.\r\nКол-во знаков после "
            "запятой превосходит максимально допустимое для данного типа.%s";
        if (e.Kind == PAYCHECK_NDIGIT) {
            // Leading zeros count as digits here: sixteen digits before the separator are too many
            // even if the first ones are zeros.
            if (intDigits > 15) {
                text.Format(
                    "Параметр '%s' (%s) целая часть значения превосходит допустимый предел в 15 знаков.%s",
                    name, caption, sfx());
                return Fail(message, -4, text);
            }
            // With fewer than 15 digits the integer part cannot exceed the limit; with exactly 15
            // the digits are compared from the left, and the first one that differs decides. The
            // first 15 characters are sure to be the integer digits, as signs were refused above
            // and the separator can only come after them.
            if (intDigits == 15) {
                static const char kMax[] = "922337203685476";
                for (int i = 0; i < 15; ++i) {
                    if (v[i] == kMax[i]) continue;
                    if (v[i] > kMax[i]) {
                        char max[32];
                        // This number and kMax are the same limit written twice and have to be
                        // changed together. Formatted, it takes 18 characters and the terminator.
                        std::snprintf(max, sizeof max, "%.02f", 922337203685476.0);
                        text.Format(
                            "Параметр '%s' (%s) превосходит максимальное значение '%s' данного типа.%s", name,
                            caption, max, sfx());
                        return Fail(message, -4, text);
                    }
                    break;
                }
            }
            // This kind takes either two decimals or none: "5.25" and "5." pass, "5.255" and "5.2"
            // do not. So "1,5" is first turned into "1.5" and then refused with -4.
            if (fracDigits > 2) {
                text.Format(tooManyDecimals, name, caption, sfx());
                return Fail(message, -4, text);
            }
            if (fracDigits == 1) {
                text.Format("Параметр '%s' (%s) кол-во знаков после запятой не соответствует допустимому для "
                            "данного типа.%s",
                            name, caption, sfx());
                return Fail(message, -4, text);
            }
        } else if (fracDigits > 5) {
            text.Format(tooManyDecimals, name, caption, sfx());
            return Fail(message, -4, text);
        }
        // The separator is required even for a whole number: "100" is refused, while "100." and
        // "100.00" go on to the next test.
        if (!separator) {
            text.Format(noSeparator, name, caption, sfx());
            return Fail(message, -5, text);
        }
        // Reached by a value such as ".50", which has its separator and decimals but nothing
        // before them.
        if (intDigits == 0) {
            text.Format(noInteger, name, caption, sfx());
            return Fail(message, -5, text);
        }
    }
    return 1;
}

// Allows at most one of the three payment codes to be filled, and only in version 1. None filled
// is accepted as well; two or more give -10.
long CKestlewinTemplate::CheckPaymentCodes(char* message) {
    if (Version != 1) return 1;
    int filled = 0;
    for (const auto& e : Rules)
        if ((e.Name == "Plat1" || e.Name == "CodeR" || e.Name == "FSZN") && !e.FoundValue.IsEmpty()) ++filled;
    if (filled <= 1) return 1;
    CString text;
    text.Format("Только один из кодов платежа может быть заполнен!%s",
                ValueSuffix("\n%s № %s.", {9, 29}).GetString());
    return Fail(message, -10, text);
}

// Checks date values in two steps: first the characters, so that the message can say what is wrong
// with them, then whether the text reads as a real date. An empty value passes. Codes: -4 for
// length, -5 for a character, -3 for a text that is no date.
long CKestlewinTemplate::CheckDates(char* message) {
    LazyText sfx([this] { return ValueSuffix("\n%s № %s.", {9, 62, 29, 229}); });
    CString text; // a message's, made once
    for (const auto& e : Rules) {
        if (e.Kind != PAYCHECK_DATETIME) continue;
        const CString& v = e.FoundValue;
        const char* name = e.Name.GetString();
        const char* caption = e.Caption.GetString();
        if (v.GetLength() > e.Length) {
            text.Format("Параметр '%s' (%s) превышает максимально допустимую длину!%s", name, caption, sfx());
            return Fail(message, -4, text);
        }
        const char* chars = v.GetString();
        for (int i = 0; i < v.GetLength(); ++i) {
            if (chars[i] == '.') {
                // The places of the two points in DD.MM.YYYY. A digit there is not refused by this
                // loop; ReadPaymentDate then decides.
                if (i == 2 || i == 5) continue;
                text.Format("Параметр '%s' (%s) содержит точку в неположеном месте!%s", name, caption, sfx());
                return Fail(message, -5, text);
            }
            if (!IsDigit(chars[i])) {
                text.Format("Параметр '%s' (%s) содержит нецифровой символ!%s", name, caption, sfx());
                return Fail(message, -5, text);
            }
        }
        // Only whether the value can be read matters; the date itself is dropped.
        Date date(0L); // the value's, when it reads as one
        if (!v.IsEmpty() && !ReadPaymentDate(v, date)) {
            text.Format("Неверный формат или значение даты в параметре '%s' (%s)!%s", name, caption, sfx());
            return Fail(message, -3, text);
        }
    }
    return 1;
}

// ------------------------------------------------------------ instruction text

long CKestlewinTemplate::CheckInstructionText(const char* textIn, char* message) {
    // Checks the layout of a version 2 text by walking through Rules and the text side by side: an
    // entry either matches the field at pos, which then moves on, or is found to be absent or
    // misplaced. Fields look like ^name=value^, where the closing '^' also opens the next field,
    // and groups start with a header in brackets on its own line. All failures give -11; the
    // message tells them apart.
    if (Version != 2) return 1;
    // A null text is treated as an empty one.
    const std::string text(textIn ? textIn : "");
    auto fail = [&](const CString& msg) {
        PutMessage(message, msg);
        return -11L;
    };
    const std::string::size_type cr = text.find('\r');
    if (QueryType == 9 || QueryType == 29) {
        char identifier[256] = {};
        const CString ini = orn::path::ProgramFolder() + "\\Kestlewin.ini";
        GetPrivateProfileString("Options", QueryType == 9 ? "IdBlock09" : "IdBlock29",
                                QueryType == 9 ? "PLT103" : "REQ103", identifier, sizeof identifier, ini);
        // For these two query types the first line must equal the identifier from the settings
        // file, or the default when the file has none. A text without a line break has no first
        // line in this sense and compares as empty.
        const std::string first = cr == std::string::npos ? std::string() : text.substr(0, cr);
        if (first != identifier) return fail(KestlewinString(1));
    }
    // The first line is stepped over for other query types as well, though it is not compared for
    // them.
    size_t pos = cr == std::string::npos ? 0 : cr + 2;
    CString group;
    bool opened = false, skipGroup = false;
    int groupCounter = 0, fieldCounter = 1;
    // Steps of two over a line break may carry pos past the end; reading through this function
    // then gives '\0' instead of going outside the text.
    auto at = [&](size_t p) -> char { return p < text.size() ? text[p] : '\0'; };
    // Tells a misplaced item from one that is missing: only what lies from pos onwards is
    // searched.
    auto restHas = [&](const std::string& needle) {
        return pos <= text.size() && text.find(needle, pos) != std::string::npos;
    };
    for (const auto& e : Rules) {
        const std::string name(e.Name.GetString());
        // The leading '^' keeps a name from matching the tail of a longer one: "^AB=" is not found
        // in "^XAB=".
        const std::string field = "^" + name + "=";
        // Runs at most once, for a text that opens with fields outside any group: steps over the
        // first '^' so that pos stands on a name, as the code below expects.
        if (e.Group.IsEmpty() && group.IsEmpty() && !opened) {
            if (at(pos) != '^') return fail(KestlewinString(2));
            opened = true;
            ++pos;
        }
        // The first entry of a new group: the text should stand at that group's header. The group
        // is remembered below, so its other entries do not come through here again.
        if (!e.Group.IsEmpty() && e.Group != group) {
            if (at(pos) == '[') {
                const size_t end = text.find("]\r\n^", pos);
                if (end == std::string::npos) return fail(KestlewinString(2));
                const std::string header = text.substr(pos + 1, end - pos - 1);
                if (header != e.Group.GetString()) {
                    const std::string own = "[" + std::string(e.Group.GetString()) + "]";
                    CString msg;
                    // Another group stands here. If the expected one comes later, the order is
                    // wrong; if it does not come at all, that is an error only when this entry is
                    // mandatory.
                    if (restHas(own)) {
                        msg.Format(KestlewinString(5), e.Extra.GetString(), groupCounter);
                        return fail(msg);
                    }
                    if (e.Mandatory) {
                        msg.Format(KestlewinString(3), e.Extra.GetString(), fieldCounter);
                        return fail(msg);
                    }
                    // The whole group is absent: its entries are skipped while pos stays at the
                    // header, which is then compared with the next group in Rules.
                    skipGroup = true;
                } else {
                    skipGroup = false;
                    ++groupCounter;
                    // Steps over the four characters "]\r\n^", so that pos stands on the first
                    // field name of the group.
                    pos = end + 4;
                }
                ++fieldCounter;
            } else {
                CString msg;
                if (e.Mandatory || restHas(field)) {
                    msg.Format(KestlewinString(3), e.Extra.GetString(), fieldCounter);
                    return fail(msg);
                }
                ++fieldCounter;
            }
            group = e.Group;
            opened = true;
        }
        if (skipGroup) continue;
        const char c = at(pos);
        // The text is already at the next header; pos waits there until an entry of another group
        // comes up.
        if (c == '[') continue;
        if (c == '\r') {
            pos += 2;
            continue;
        }
        const size_t eq = text.find('=', pos);
        if (eq == std::string::npos) return fail(KestlewinString(2));
        const std::string found = text.substr(pos, eq - pos);
        if (found == name) {
            // The value ends at the next '^', so it cannot contain one itself. In "^A=1^B=2^" with
            // pos at A, the caret is at index 4 and pos moves to 5, the B.
            const size_t caret = text.find('^', eq + 1);
            if (caret == std::string::npos) return fail(KestlewinString(2));
            pos = caret + 1;
        } else {
            CString msg;
            // The text has a different field here, but this entry's own field follows later, so it
            // is reported as out of place.
            if (restHas(field)) {
                msg.Format(KestlewinString(6), e.Name.GetString(), e.Caption.GetString());
                return fail(msg);
            }
            bool known = false;
            for (const auto& other : Rules)
                known = known || found == other.Name.GetString();
            // pos is not moved, so the following entries can still claim the field. With optional
            // entries A, B, C and the text "^A=1^C=3^", B is passed over at C, and then C matches.
            if (known) continue; // this entry is absent from the text
            if (e.Mandatory) {
                msg.Format(KestlewinString(4), e.Name.GetString(), TypeCaption(e).GetString());
                return fail(msg);
            }
            // A field the template does not know is passed over like a matching one.
            const size_t caret = text.find('^', eq + 1);
            if (caret == std::string::npos) return fail(KestlewinString(2));
            pos = caret + 1;
        }
        // A line break may follow the closing '^', as before a group header; stepping over it lets
        // the next entry see the '[' itself.
        if (at(pos) == '\r') pos += 2;
    }
    return 1;
}
