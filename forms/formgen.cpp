// The print forms of the query types that have no form laid out by hand, made
// at build time from the types' parameter definitions in the seed: a fresh
// database is made in a scratch folder, every type with a print form key gets
// a text form of its own, and the entries go into a "forms.ini" of the output
// folder for the install step to merge; each form also as RTF (folder "RTF",
// section "formsfine"), for the fine report and the types that print RTF.
//
//   formgen <scratch database> <hand forms.ini> <output folder> [key...]
//
// The keys named after the folder are of types whose print class fills RTF
// forms only: their "forms" entry names the RTF form too.
//
// The layout: the bank, the title, number and date, the client (payer) with
// its account and bank, the other party, the amount in figures and words, the
// purpose, every further parameter with its caption, each table under its
// caption, and the signatures.
// Placeholders are "<code   >" as the viewer fills them: "<$code>" an amount,
// "<*code>" a text printed whole however long.
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/database.h"

namespace {

struct Param {
    std::string code;    // the print code: the parameter's name without its template prefix
    std::string caption; // UTF-8
    std::string format;  // "C(140)", "N(15,2)", "D"
    bool templated = false; // a template form's: stored as that form's field shows it
};

struct Type {
    long type = 0;
    std::string name, key;
    std::vector<Param> params;
    std::string title;             // the name as the document reads it
    std::set<std::string> apart;   // tables of a paper form's cells, not printed
    std::set<std::string> options; // values printed by their options' names
};

// The form's line: no line of a form is wider.
constexpr size_t kLine = 80;
// The widest a spelled date is ("28 сентября 2026 г.").
constexpr size_t kDateWidth = 20;

// Characters of a UTF-8 text (a form is laid out by characters, one byte each in CP1251).
size_t Chars(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string Pad(const std::string& s, size_t width) {
    const size_t n = Chars(s);
    return n >= width ? s : s + std::string(width - n, ' ');
}

std::string Centered(const std::string& s, size_t width) {
    const size_t n = Chars(s);
    return n >= width ? s : std::string((width - n) / 2, ' ') + s;
}

// Lowercase of a UTF-8 Cyrillic or Latin text, for matching captions.
std::string Lower(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(std::tolower(c));
        } else if (c == 0xD0 && i + 1 < s.size()) {
            unsigned char d = static_cast<unsigned char>(s[i + 1]);
            if (d >= 0x90 && d <= 0x9F) // А..П
                out += "\xD0", out += static_cast<char>(d + 0x20);
            else if (d >= 0xA0 && d <= 0xAF) // Р..Я
                out += "\xD1", out += static_cast<char>(d - 0x20);
            else if (d == 0x81) // Ё
                out += "\xD1\x91";
            else
                out += static_cast<char>(c), out += static_cast<char>(d);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool Starts(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}
bool Has(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

// The decimals of a numeric format, -1 for any other.
int Decimals(const std::string& format) {
    if (!Starts(format, "N")) return -1;
    const size_t comma = format.find(',');
    return comma == std::string::npos ? 0 : std::atoi(format.c_str() + comma + 1);
}

bool IsDate(const Param& p) {
    return p.format == "D" || (Starts(Lower(p.caption), "дата") && Starts(p.format, "C(10)"));
}
bool IsAmount(const Param& p) {
    return Decimals(p.format) == 2 && Has(Lower(p.caption), "сумм");
}
// The characters a text parameter holds; 0 for a format without a length.
size_t LengthOf(const Param& p) {
    const size_t open = p.format.find('(');
    return open == std::string::npos ? 0 : static_cast<size_t>(std::atol(p.format.c_str() + open + 1));
}
bool IsOtherParty(const Param& p) {
    const std::string c = Lower(p.caption);
    return Has(c, "получател") || Has(c, "бенефициар") || Has(c, "контрагент");
}
// Whether a caption has the word itself, not only a word it begins ("валюта"
// in "Прежние валюта", not in "валютной операции").
bool HasWord(const std::string& lowerCaption, const std::string& word) {
    for (size_t at = lowerCaption.find(word); at != std::string::npos; at = lowerCaption.find(word, at + 1)) {
        const size_t end = at + word.size();
        const bool starts = at == 0 || lowerCaption[at - 1] == ' ' || lowerCaption[at - 1] == '(';
        const bool ends = end == lowerCaption.size() || lowerCaption[end] == ' ' ||
                          lowerCaption[end] == ',' || lowerCaption[end] == ')' || lowerCaption[end] == ':';
        if (starts && ends) return true;
    }
    return false;
}
// A code the form chose from a list (a currency's, a country's), not the
// letters or the name kept beside it ("Валюта (ISO)", "(текст)", "(печать)").
bool IsListCode(const Param& p) {
    const std::string c = Lower(p.caption);
    return (p.format == "N(3)" || p.format == "N(5)") && !Has(c, "iso") && !Has(c, "буквен") &&
           !Has(c, "текст") && !Has(c, "печат");
}
// A currency by its numeric code ("Валюта гарантии", "Код валюты",
// "Прежние валюта"): printed by the currency's letters, as the form's list
// names it; one kept by its letters or its name already is printed as it is.
bool IsCurrencyCode(const Param& p) {
    const std::string c = Lower(p.caption);
    return IsListCode(p) && (HasWord(c, "валюта") || HasWord(c, "валюты"));
}
// A country by its number ("Страна Бенефициара", "Страна регистрации
// плательщика"): printed by its name in the client's dictionary of countries.
bool IsCountryCode(const Param& p) {
    return IsListCode(p) && Starts(Lower(p.caption), "страна");
}
// The analytic type of the client's dictionary of countries.
constexpr int kCountries = 18;
bool IsPurpose(const Param& p) {
    return Starts(Lower(p.caption), "назначение");
}
// A table parameter: printed as its rows under its caption by the viewer's
// table layout ("<#code>" on a line of its own).
bool IsTable(const Param& p) {
    return p.code.size() > 1 && p.code[0] == '_' && Has(p.code, "Table");
}
// The cells a paper form of the bank is filled from (one character each, or
// a table's rows laid out for that form): the values they come from are
// printed themselves. Such a table has no caption of its own but its code.
bool IsPaperCells(const Param& p) {
    const std::string c = Lower(p.caption);
    return c == "ячейки печатной формы" || p.caption == p.code || Has(c, "(печать)");
}
// Values the journal keeps for itself, and the tables, which have a block of their own.
bool IsHidden(const Param& p) {
    return p.code.empty() || p.code[0] == '_' || Starts(p.code, "Ref") || p.code == "Version" ||
           p.format.find("100000") != std::string::npos;
}
// A part of a number the type also keeps whole ("Номер контракта (начало)"
// beside "Номер контракта"): the whole is printed. Only where the parts begin
// with a "(начало)" of their own is the caption without one the whole: a
// message kept as "Текст сообщения", "(продолжение)", "(окончание)" has its
// first part under the bare caption, and every part is printed.
bool IsPartOfWhole(const Param& p, const std::vector<Param>& all) {
    const size_t open = p.caption.rfind(" (");
    if (open == std::string::npos) return false;
    const std::string part = p.caption.substr(open);
    if (part != " (начало)" && part != " (середина)" && part != " (окончание)") return false;
    const std::string whole = p.caption.substr(0, open);
    const auto has = [&](const std::string& caption) {
        return std::any_of(all.begin(), all.end(), [&](const Param& q) { return q.caption == caption; });
    };
    return has(whole) && has(whole + " (начало)");
}

// A placeholder of a given width (the whole "<...>").
std::string Field(const std::string& code, size_t width, char prefix = 0) {
    std::string f = "<";
    if (prefix) f += prefix;
    f += code;
    const size_t used = f.size() + 1;
    if (width > used) f += std::string(width - used, ' ');
    return f + ">";
}

constexpr size_t kCaption = 34;
// What a value has of the line after its caption.
constexpr size_t kValueWidth = kLine - kCaption - 1;

// The width a value takes on a line of the form: its format's length and the
// placeholder's brackets, within what the line leaves it.
size_t WidthOf(const Param& p) {
    if (IsDate(p)) return kDateWidth;
    const size_t n = LengthOf(p);
    return std::clamp(n == 0 ? kValueWidth : n + 2, size_t{6}, kValueWidth);
}

std::string Value(const Param& p, const Type& t) {
    if (t.options.count(p.code)) return Field(p.code, kValueWidth, '*');
    if (Decimals(p.format) == 2) return Field(p.code, 20, '$');
    const size_t width = WidthOf(p);
    // A text that may be longer than its place is printed whole, wrapped
    // under its column.
    return IsDate(p) || (LengthOf(p) != 0 && LengthOf(p) + 2 <= width) ? Field(p.code, width)
                                                                       : Field(p.code, width, '*');
}

// The amount in words the viewer and the journal derive for an amount code.
std::string WordsOf(const Param& amount) {
    if (amount.code == "004") return "099";
    if (amount.code == "005") return "098";
    if (Has(amount.code, "BYR") || Has(amount.code, "CUR")) return amount.code + "ByWords";
    return {};
}

// The document's own amount in words: a parameter of the words' name
// ("...ByWords") or of the amount's caption ("Сумма прописью").
bool IsOwnWords(const Param& p) {
    return (p.code.size() > 7 && p.code.compare(p.code.size() - 7, 7, "ByWords") == 0) ||
           Lower(p.caption) == "сумма прописью";
}

// The first characters of a UTF-8 text, at most n, and the rest.
std::pair<std::string, std::string> SplitChars(const std::string& s, size_t n) {
    size_t chars = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == n) break;
            ++chars;
        }
    }
    return {s.substr(0, i), s.substr(i)};
}

// A text's lines of at most width characters, broken at blanks.
std::vector<std::string> Words(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string rest = text;
    while (Chars(rest) > width) {
        const auto [head, tail] = SplitChars(rest, width + 1);
        size_t cut = head.rfind(' ');
        if (cut == std::string::npos || cut == 0) cut = SplitChars(rest, width).first.size();
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(cut);
        rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
    }
    lines.push_back(rest);
    return lines;
}

// A caption and its value: a caption longer than its column goes on lines of
// its own, the value on its last.
std::vector<std::string> Lines(const std::string& caption, const std::string& value) {
    const size_t indent = std::min(caption.find_first_not_of(' '), caption.size());
    std::vector<std::string> lines = Words(caption.substr(indent) + ":", kCaption - indent);
    for (std::string& l : lines)
        l = std::string(indent, ' ') + l;
    lines.back() = Pad(lines.back(), kCaption) + " " + value;
    return lines;
}

// A text's words in lower case, leaving out the short ones between them
// ("на", "о", "в", "для").
std::vector<std::string> Terms(const std::string& text) {
    std::vector<std::string> terms;
    std::string word;
    const auto flush = [&] {
        if (Chars(word) > 3 || (Chars(word) == 3 && word != "для")) terms.push_back(word);
        word.clear();
    };
    for (const char c : Lower(text)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || std::isalnum(u))
            word += c;
        else
            flush();
    }
    flush();
    return terms;
}

// The stems of a text's words: their first five letters, whatever their case ending.
std::vector<std::string> Stems(const std::string& text) {
    std::vector<std::string> stems;
    for (const std::string& w : Terms(text))
        stems.push_back(SplitChars(w, 5).first);
    return stems;
}

// The stems of a caption's words after its first one, when the first is
// the given word ("номер", "дата"); false for a caption of another first word.
bool RestOf(const std::string& caption, const char* first, std::vector<std::string>& rest) {
    const std::string c = Lower(caption);
    const size_t blank = c.find(' ');
    const std::string head = c.substr(0, blank);
    if (head != first && !(std::string(first) == "номер" && head == "№")) return false;
    rest = blank == std::string::npos ? std::vector<std::string>{} : Stems(c.substr(blank + 1));
    return true;
}

// Whether a word of a title only qualifies the next one ("Платежное",
// "Итоговая", "Постоянно действующее").
bool Qualifies(const std::string& word) {
    for (const std::string end : {"ое", "ая", "ый", "ий", "ой", "ые", "ее", "но"})
        if (word.size() >= end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0)
            return true;
    return false;
}

// What a document's head states, from its type's parameters: its own number
// and date, and for a recall the number and date of the document it recalls.
struct Head {
    const Param* number = nullptr; // the document's own
    const Param* date = nullptr;   // the document's own
    const Param* named = nullptr;  // the recalled document's number
    const Param* namedDate = nullptr;
};

Head HeadOf(const Type& t) {
    const std::vector<std::string> terms = Terms(t.title), stems = Stems(t.title);
    // The title's own noun: its first word that qualifies none after it.
    size_t noun = 0;
    while (noun + 1 < terms.size() && Qualifies(terms[noun]))
        ++noun;
    const bool recall = !stems.empty() && stems[0] == "отзыв";
    // A list goes by several names ("Зарплатная ведомость", "Дата списка"):
    // each names the title's noun when that is one of them.
    static const std::set<std::string> kLists = {"списк", "реест", "ведом"};
    const bool listTitle = noun < stems.size() && kLists.count(stems[noun]);
    // Whether stems name the title's own document: a run of the title's
    // stems that holds its noun.
    const auto own = [&](std::vector<std::string> rest) {
        if (listTitle)
            for (std::string& s : rest)
                if (kLists.count(s)) s = stems[noun];
        if (rest.empty() || rest.size() > stems.size()) return false;
        for (size_t at = 0; at + rest.size() <= stems.size(); ++at)
            if (at <= noun && noun < at + rest.size() &&
                std::equal(rest.begin(), rest.end(), stems.begin() + static_cast<long>(at)))
                return true;
        return false;
    };
    // Whether stems name a document the title names (a recall's).
    const auto named = [&](const std::vector<std::string>& rest) {
        size_t at = 0;
        for (const std::string& s : rest) {
            while (at < stems.size() && stems[at] != s)
                ++at;
            if (at++ >= stems.size()) return false;
        }
        return !rest.empty();
    };
    Head h;
    std::vector<std::string> numberRest;
    // The number: one named as the document's kind, else a bare "Номер",
    // else "Номер документа" beside a "Дата документа"; none of a passport,
    // an account, a contract or another document the type names.
    const auto document = std::vector<std::string>{"докум"};
    const auto hasDocumentDate = std::any_of(t.params.begin(), t.params.end(), [&](const Param& p) {
        std::vector<std::string> rest;
        return IsDate(p) && RestOf(p.caption, "дата", rest) && rest == document;
    });
    // A bare "Номер" the type has twice numbers two other things (two persons' papers).
    const auto bare = std::count_if(t.params.begin(), t.params.end(), [](const Param& p) {
        std::vector<std::string> rest;
        return !IsDate(p) && RestOf(p.caption, "номер", rest) && rest.empty();
    });
    for (int pass = 0; pass < 2 && !h.number && !h.named; ++pass)
        for (const Param& p : t.params) {
            std::vector<std::string> rest;
            if (IsHidden(p) || IsPartOfWhole(p, t.params) || IsDate(p) || Decimals(p.format) > 0 ||
                !RestOf(p.caption, "номер", rest))
                continue;
            const bool mine =
                pass == 0 ? own(rest) : (rest.empty() && bare == 1) || (rest == document && hasDocumentDate);
            if (recall && pass == 0 && named(rest)) {
                h.named = &p, numberRest = rest;
                break;
            }
            if (mine && !recall) {
                h.number = &p, numberRest = rest;
                break;
            }
        }
    // The date: the query's date parameter ("003"), one named as the
    // document's kind or its number is, else a bare "Дата" or "Дата документа".
    const auto dated = [&](const Param& p, int pass) {
        std::vector<std::string> rest;
        if (IsHidden(p) || !IsDate(p) || !RestOf(p.caption, "дата", rest)) return false;
        switch (pass) {
        case 0:
            return p.code == "003";
        case 1:
            return !numberRest.empty() && rest == numberRest;
        case 2:
            return own(rest);
        default:
            return rest.empty() || rest == document;
        }
    };
    for (int pass = 0; pass < 4 && !h.date; ++pass)
        for (const Param& p : t.params)
            // A recall's own date is the query's or a bare one, never the recalled document's.
            if (!(recall && (pass == 1 || pass == 2)) && dated(p, pass)) {
                h.date = &p;
                break;
            }
    if (h.named)
        for (const Param& p : t.params)
            if (&p != h.date && dated(p, 1)) {
                h.namedDate = &p;
                break;
            }
    // A document dated by another name's date ("Дата реестра" of a consent
    // to a register) is numbered by that name's number ("Номер реестра").
    std::vector<std::string> dateRest;
    if (!h.number && !h.named && !recall && h.date && RestOf(h.date->caption, "дата", dateRest) &&
        !dateRest.empty())
        for (const Param& p : t.params) {
            std::vector<std::string> rest;
            if (!IsHidden(p) && !IsPartOfWhole(p, t.params) && !IsDate(p) && Decimals(p.format) <= 0 &&
                RestOf(p.caption, "номер", rest) && rest == dateRest) {
                h.number = &p;
                break;
            }
        }
    return h;
}

// A parameter under its caption. A number longer than the value's place (a
// contract's, a permit's) stands whole on a line of its own below it.
std::vector<std::string> Captioned(const Param& p, const Type& t) {
    std::vector<std::string> rest;
    const size_t length = LengthOf(p);
    if (RestOf(p.caption, "номер", rest) && !IsDate(p) && length + 2 > kValueWidth) {
        std::vector<std::string> lines = Words(p.caption + ":", kLine);
        const size_t width = std::min(length + 2, kLine - 2);
        lines.push_back("  " + Field(p.code, width, length + 2 > width ? '*' : 0));
        return lines;
    }
    return Lines(p.caption, Value(p, t));
}

// A field's lines printed only where it holds a value: each marked "?", the
// mark the viewer reads off.
std::vector<std::string> Optional(std::vector<std::string> lines) {
    for (std::string& l : lines)
        l.insert(0, "?");
    return lines;
}

// The day the document's query was made, as the journal gives it to the print.
constexpr const char* kQueryDate = "_QueryDate";

std::string Form(const Type& t) {
    std::vector<std::string> out;
    std::set<std::string> shown;
    const Head mine = HeadOf(t);
    const Param* amount = nullptr;
    for (const Param& p : t.params) {
        if (IsHidden(p) || IsPartOfWhole(p, t.params)) continue;
        if (!amount && IsAmount(p)) amount = &p;
    }
    // An amount named by the print code of amounts comes first.
    for (const Param& p : t.params)
        if (p.code == "004" || p.code == "005") {
            amount = &p;
            break;
        }
    out.push_back(Field("101", 70));
    out.push_back("");
    for (const std::string& l : Words(t.title, kLine - 2))
        out.push_back(Centered(l, kLine - 2));
    // A number and date under the title: the number whole, however long its
    // parameter allows, beside the date where both fit the line, else on a
    // line of its own, wrapped.
    const auto head = [&](const Param* number, const std::string& dateCode) {
        std::string line, dateHead;
        if (!dateCode.empty()) dateHead = "от " + Field(dateCode, kDateWidth), shown.insert(dateCode);
        if (number) {
            shown.insert(number->code);
            const size_t length = LengthOf(*number) == 0 ? kLine : LengthOf(*number);
            const size_t width = std::max<size_t>(length + 2, 6);
            if (2 + width + 2 + Chars(dateHead) <= kLine - 2)
                line = "N " + Field(number->code, width);
            else
                out.push_back("N " + Field(number->code, std::min(width, kLine - 2), '*'));
        }
        if (!dateHead.empty()) line += (line.empty() ? "" : "  ") + dateHead;
        if (!line.empty()) out.push_back(Centered(line, kLine - 2));
    };
    // The recalled document's number and date go with the title that names
    // it; the recall's own date under its caption. A document of no date of
    // its own is dated by the day its query was made.
    if (mine.named) {
        head(mine.named, mine.namedDate ? mine.namedDate->code : "");
        // A recall of no date of its own is the day its query was made.
        out.push_back("");
        if (mine.date) {
            for (const std::string& l : Lines(mine.date->caption, Value(*mine.date, t)))
                out.push_back(l);
            shown.insert(mine.date->code);
        } else {
            out.push_back(Lines("Дата отзыва", Field(kQueryDate, kDateWidth)).back());
        }
    } else {
        head(mine.number, mine.date ? mine.date->code : std::string(kQueryDate));
    }
    out.push_back("");

    // The client: the payer's own fields when the type has them, else the passport's.
    out.push_back("Клиент");
    const char* own[][2] = {{"Name", "Наименование"}, {"UNN", "УНП"}, {"Acc", "Счет"}, {"_Bank", "Банк"}};
    for (const auto& [code, caption] : own) {
        std::string label = caption;
        for (const Param& p : t.params)
            if (p.code == code) label = p.caption;
        for (const std::string& l : Lines(
                 "  " + label, std::string(code) == "UNN" ? Field(code, 12) : Field(code, kValueWidth, '*')))
            out.push_back(l);
        shown.insert(code);
    }
    out.push_back(Lines("  Код банка", Field("MFO", 12)).back());
    shown.insert("MFO");

    // The journal prints a purpose kept in pieces ("NaznText", "NaznText1",
    // "NaznText2") joined as "NaznText": the pieces are not printed again. A
    // payment request keeps the payee's additional information in the third
    // piece, a box of its own: its purpose is the first two ("NaznText0_1"),
    // the information printed apart under it.
    const bool pieces =
        std::any_of(t.params.begin(), t.params.end(), [](const Param& p) { return p.code == "NaznText"; });
    const bool payeeInfo = pieces && t.type == 229;
    const Param* info = nullptr;
    std::vector<const Param*> party, purpose, rest;
    for (const Param& p : t.params) {
        if (IsHidden(p) || IsPartOfWhole(p, t.params) || shown.count(p.code) || (amount && &p == amount))
            continue;
        if (pieces && (p.code == "NaznText1" || p.code == "NaznText2")) {
            if (payeeInfo && p.code == "NaznText2") info = &p;
            shown.insert(p.code);
            continue;
        }
        if (IsPurpose(p))
            purpose.push_back(&p);
        else if (IsOtherParty(p))
            party.push_back(&p);
        else
            rest.push_back(&p);
    }
    if (!party.empty()) {
        out.push_back("");
        out.push_back("Получатель");
        for (const Param* p : party) {
            for (const std::string& l : Optional(Lines("  " + p->caption, Value(*p, t))))
                out.push_back(l);
            shown.insert(p->code);
        }
    }
    if (amount) {
        out.push_back("");
        // A template form's only amount that is not the document's amount
        // ("004", "005") may be left unsaid (a letter's): the form stores an
        // amount not typed as its zero, and none, or its zero, prints no line.
        const bool optional = amount->templated && amount->code != "004" && amount->code != "005" &&
                              std::none_of(t.params.begin(), t.params.end(), [&](const Param& p) {
                                  return &p != amount && !IsHidden(p) && IsAmount(p);
                              });
        std::vector<std::string> lines = Lines(amount->caption, Value(*amount, t));
        for (const std::string& l : optional ? Optional(std::move(lines)) : lines)
            out.push_back(l);
        shown.insert(amount->code);
        // A type that keeps the amount in words itself, in the document's
        // own currency ("SymByWords", "ABW"), prints those, once, under the
        // amount: they are what the document says, also where the amount is
        // a text of its own and its figure 0.
        const Param* ownWords = nullptr;
        for (const Param& p : t.params)
            if (!IsHidden(p) && IsOwnWords(p)) {
                ownWords = &p;
                break;
            }
        if (ownWords) {
            for (const std::string& l : Lines(ownWords->caption, Value(*ownWords, t)))
                out.push_back(l);
            shown.insert(ownWords->code);
        } else if (const std::string words = WordsOf(*amount); !words.empty()) {
            out.push_back(Lines("Сумма прописью", Field(words, kValueWidth, '*')).back());
        }
    }
    if (!purpose.empty()) {
        out.push_back("");
        for (const Param* p : purpose) {
            const bool joined = payeeInfo && p->code == "NaznText";
            for (const std::string& l :
                 Optional(Lines(p->caption, joined ? Field("NaznText0_1", kValueWidth, '*') : Value(*p, t))))
                out.push_back(l);
            shown.insert(p->code);
            if (joined && info)
                for (const std::string& l : Optional(Lines(info->caption, Value(*info, t))))
                    out.push_back(l);
        }
    }
    bool first = true;
    // A currency application's amount in words is written without its
    // currency, as the bank reads it: the print names the currency's letters
    // before the words, in place of a line of their own (a field on the line
    // after its own would print the rest of its value, nothing).
    const auto has = [&](const char* code) {
        return std::any_of(t.params.begin(), t.params.end(), [&](const Param& p) { return p.code == code; });
    };
    const bool currencyLetters = has("ValISO") && has("AmountSpell") && !shown.count("AmountSpell");
    if (currencyLetters) shown.insert("ValISO");
    for (const Param* p : rest) {
        if (shown.count(p->code)) continue;
        if (first) out.push_back(""), first = false;
        const std::vector<std::string> lines =
            p->code == "AmountSpell" && currencyLetters
                ? Lines(p->caption, Field("ValISO", 8) + " " + Field(p->code, kValueWidth - 9, '*'))
                : Captioned(*p, t);
        for (const std::string& l : Optional(lines))
            out.push_back(l);
        shown.insert(p->code);
    }
    for (const Param& p : t.params) {
        if (!IsTable(p) || IsPaperCells(p) || t.apart.count(p.code) || !shown.insert(p.code).second) continue;
        out.push_back("");
        // A caption that only repeats the code says nothing.
        if (!p.caption.empty() && p.caption != p.code)
            for (const std::string& l : Words(p.caption + ":", kLine))
                out.push_back(l);
        out.push_back("<#" + p.code + ">");
    }
    out.push_back("");
    out.push_back("");
    out.push_back("Руководитель         ________________");
    out.push_back("                                             М.П.");
    out.push_back("Главный бухгалтер    ________________");
    out.push_back("");
    out.push_back("Отметки банка:");
    out.push_back("Принято  ________________     Исполнено  ________________");
    std::string text;
    for (const std::string& l : out) {
        std::string trimmed = l;
        while (!trimmed.empty() && trimmed.back() == ' ')
            trimmed.pop_back();
        text += trimmed + "\r\n";
    }
    return text;
}

std::string ToCp1251(const std::string& utf8) {
    iconv_t cd = iconv_open("CP1251//TRANSLIT", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no conversion to CP1251");
    std::string in = utf8, out(utf8.size() + 16, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1)) throw std::runtime_error("a text is not CP1251: " + utf8);
    out.resize(out.size() - outLeft);
    return out;
}

// The RTF form of a text form (CP1251): the same lines in a fixed font, each
// placeholder in the RTF filler's plain "<code>" form, an amount's as
// "<$code   >" with its place's width, so that the RTF print writes the
// amount as the text print does. The lines of a field printed only with a
// value (marked "?": its caption's lines up to the one of its value) go in
// one of the filler's optional groups, so that the RTF print leaves them out
// where the text print does.
std::string RtfOf(const std::string& text) {
    static const std::regex amount("<!?[$]([A-Za-z0-9_#]+ *)>");
    static const std::regex placeholder("<[!*]?([A-Za-z0-9_#]+) *>");
    const auto places = [](const std::string& line) {
        return std::regex_replace(std::regex_replace(line, amount, "<$$$1>"), placeholder, "<$1>");
    };
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset204 Courier New;}}"
                      "\\paperw11906\\paperh16838\\margl1134\\margr567\\margt567\\margb567\\f0\\fs18\r\n";
    const auto put = [&rtf](const std::string& line) {
        for (unsigned char c : line) {
            if (c == '\r') continue;
            if (c == '\\' || c == '{' || c == '}') {
                rtf += '\\';
                rtf += static_cast<char>(c);
            } else if (c > 127) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\'%02x", c);
                rtf += hex;
            } else {
                rtf += static_cast<char>(c);
            }
        }
    };
    // The lines, each with whether a line end follows it.
    std::vector<std::pair<std::string, bool>> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        lines.emplace_back(text.substr(at, end == std::string::npos ? end : end - at),
                           end != std::string::npos);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    const auto marked = [&lines](size_t i) { return !lines[i].first.empty() && lines[i].first[0] == '?'; };
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!marked(i)) {
            put(places(lines[i].first));
            if (lines[i].second) rtf += "\\par\r\n";
            continue;
        }
        size_t end = i;
        while (lines[end].first.find('<') == std::string::npos && end + 1 < lines.size() && marked(end + 1))
            ++end;
        rtf += "{<?>";
        for (; i <= end; ++i) {
            put(places(lines[i].first.substr(1)));
            if (lines[i].second) rtf += "\\par\r\n";
        }
        rtf += "}\r\n";
        i = end;
    }
    return rtf + "}\r\n";
}

// A type's name as its document's title: the name of a module the journal
// keeps in it ("Клиентский перевод Cindravel") says nothing to the reader.
std::string TitleOf(const std::string& name, const std::set<std::string>& modules) {
    std::string title = name;
    for (const std::string& module : modules)
        for (size_t at; (at = title.find(" " + module)) != std::string::npos;) {
            const size_t end = at + 1 + module.size();
            if (end < title.size() && title[end] != ' ') break;
            title.erase(at, 1 + module.size());
        }
    return title;
}

// A paper form's option box: one or two capitals and a digit ("Z0", "AA1").
bool IsOptionBox(const std::string& code) {
    static const std::regex box("[A-Z]{1,2}[0-9]");
    return std::regex_match(code, box);
}

// The keys of the hand-laid forms: the generator leaves them alone.
std::set<std::string> HandKeys(const std::string& ini) {
    std::set<std::string> keys;
    std::ifstream in(ini);
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && line[0] != '[' && line[0] != ';') keys.insert(line.substr(0, eq));
    }
    return keys;
}

// A file name of the key: letters, digits and "_" only.
std::string FileName(const std::string& key, const char* extension) {
    std::string name = "gen";
    for (char c : key)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? static_cast<char>(std::tolower(c))
                                                                        : '_';
    return name + extension;
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr
            << "usage: formgen <scratch database> <hand forms.ini> <output folder> [RTF-printed key...]\n";
        return 2;
    }
    const std::string scratch = argv[1];
    const auto removeScratch = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::remove((scratch + suffix).c_str());
    };
    removeScratch();
    try {
        orn::db::Database db(scratch);
        std::map<long, Type> types;
        std::set<std::string> modules;
        {
            orn::db::Statement m(db, "SELECT DISTINCT Module FROM OrnQueryTypes");
            while (m.Step()) {
                const std::string module = m.Text(0);
                if (const size_t dot = module.find('.'); dot != std::string::npos && dot > 0)
                    modules.insert(module.substr(0, dot));
            }
        }
        orn::db::Statement t(db,
                             "SELECT QueryType, Name, PrintForm FROM OrnQueryTypes WHERE PrintForm <> ''");
        while (t.Step()) {
            Type& type = types[static_cast<long>(t.Long(0))];
            type.type = static_cast<long>(t.Long(0));
            type.name = t.Text(1);
            type.key = t.Text(2);
            type.title = TitleOf(type.name, modules);
        }
        orn::db::Statement p(
            db, "SELECT QueryType, IdParam, NameParam, Type FROM OrnQueryTypesParam WHERE Direction = 0 "
                "ORDER BY QueryType, OrderID, IdParam");
        while (p.Step()) {
            auto it = types.find(static_cast<long>(p.Long(0)));
            if (it == types.end()) continue;
            std::string id = p.Text(1);
            // A template's parameter is stored by its name after the template's prefix.
            const size_t dot = id.find('.');
            if (dot != std::string::npos) id = id.substr(dot + 1);
            it->second.params.push_back({id, p.Text(2), p.Text(3), dot != std::string::npos});
        }
        // The tables' column definitions beside the hand forms, and the tables
        // they name as a paper form's cells ("[paper cells]", "<type> <code>=").
        std::string tablesPath = argv[2];
        tablesPath = tablesPath.substr(0, tablesPath.find_last_of('/') + 1) + "tables.ini";
        std::ifstream tables(tablesPath, std::ios::binary);
        const std::string definitions((std::istreambuf_iterator<char>(tables)),
                                      std::istreambuf_iterator<char>());
        {
            std::istringstream lines(definitions);
            std::string line;
            bool inside = false;
            while (std::getline(lines, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (!line.empty() && line[0] == '[') {
                    inside = line == "[paper cells]";
                    // "[options <type> <code>]": the value's name, however long, in place of its code.
                    std::istringstream words(line.substr(1, line.find(']') - 1));
                    std::string word, type, code, more;
                    if (words >> word >> type >> code && word == "options" && !(words >> more))
                        if (const auto it = types.find(std::atol(type.c_str())); it != types.end())
                            it->second.options.insert(code);
                    continue;
                }
                const size_t blank = line.find(' '), eq = line.find('=');
                if (!inside || blank == std::string::npos || eq == std::string::npos || eq < blank) continue;
                const auto it = types.find(std::atol(line.c_str()));
                if (it != types.end()) it->second.apart.insert(line.substr(blank + 1, eq - blank - 1));
            }
        }
        // A parameter captioned by its own code prints under the caption the
        // forms' "[captions]" give it; a paper form's option box ("Z0",
        // "AA1": its mark made from a value printed under its own caption)
        // of none is left out.
        {
            std::map<std::string, std::string> captions;
            std::istringstream lines(definitions);
            std::string line;
            bool inside = false;
            while (std::getline(lines, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (!line.empty() && line[0] == '[') {
                    inside = line == "[captions]";
                    continue;
                }
                const size_t eq = line.find('=');
                if (inside && eq != std::string::npos && line[0] != ';')
                    captions[line.substr(0, eq)] = line.substr(eq + 1);
            }
            for (auto& [code, type] : types) {
                std::vector<Param> kept;
                for (Param& p : type.params) {
                    if (p.caption == p.code && !p.code.empty() && p.code[0] != '_') {
                        const auto it = captions.find(p.code);
                        if (it != captions.end())
                            p.caption = it->second;
                        else if (IsOptionBox(p.code))
                            continue;
                    }
                    kept.push_back(std::move(p));
                }
                type.params = std::move(kept);
            }
        }
        const std::set<std::string> hand = HandKeys(argv[2]);
        const std::string folder = argv[3];
        const std::set<std::string> rtfOnly(argv + 4, argv + argc);
        std::string text = "[forms]\r\n", fine = "[formsfine]\r\n";
        // Each generated form's currency codes named by their letters, its
        // countries' by their names.
        std::string currencies =
            "\r\n; The currencies of the generated forms by their letters, their countries by name.\r\n";
        std::set<std::string> done;
        for (const auto& [code, type] : types) {
            if (hand.count(type.key) || !done.insert(type.key).second) continue;
            for (const Param& p : type.params)
                if (IsCurrencyCode(p))
                    currencies += "[options " + type.key + " " + p.code + "]\r\n@currency=\r\n";
                else if (IsCountryCode(p))
                    currencies += "[options " + type.key + " " + p.code +
                                  "]\r\n@analytic=" + std::to_string(kCountries) + "\r\n";
            const std::string form = ToCp1251(Form(type));
            const std::string file = FileName(type.key, ".txt"), rtfFile = FileName(type.key, ".rtf");
            Write(folder + "/RTF/" + rtfFile, RtfOf(form));
            if (rtfOnly.count(type.key)) {
                Write(folder + "/" + rtfFile, RtfOf(form));
                text += type.key + "=" + rtfFile + "\r\n";
            } else {
                Write(folder + "/" + file, form);
                text += type.key + "=" + file + "\r\n";
            }
            fine += type.key + "=" + rtfFile + "\r\n";
        }
        Write(folder + "/forms.ini", text + "\r\n" + fine);
        // The tables' column definitions, in the forms' code page.
        Write(folder + "/tables.ini", ToCp1251(definitions + currencies));
    } catch (const std::exception& e) {
        std::cerr << "formgen: " << e.what() << "\n";
        removeScratch();
        return 1;
    }
    removeScratch();
    return 0;
}
