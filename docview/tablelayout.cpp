#include "docview/tablelayout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "docview/docfiles.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/currencydict.h"
#include "docview/docshowarray.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"

namespace orn::docview {

namespace {

constexpr size_t kMinWidth = 4;
constexpr size_t kAutoWidth = 24;  // the widest a column of no definition starts
constexpr size_t kRecordBelow = 6; // columns narrower on average: the rows go as records

std::string Trim(std::string s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Padded(const std::string& s, size_t width, bool right) {
    if (s.size() >= width) return s;
    return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

// An amount as typed ("1 234,56", "1234.56", "-5") in kopecks; false when it
// is none. Counted whole, a sum of many large amounts keeps its last kopeck.
bool ReadKopecks(const std::string& text, long long& kopecks) {
    std::string s;
    for (char c : text)
        if (c != ' ') s += c == ',' ? '.' : c;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative || (!s.empty() && s[0] == '+')) s.erase(0, 1);
    const size_t dot = s.find('.');
    const std::string whole = s.substr(0, dot), part = dot == std::string::npos ? "" : s.substr(dot + 1);
    auto digits = [](const std::string& d) { return d.find_first_not_of("0123456789") == std::string::npos; };
    if ((whole.empty() && part.empty()) || !digits(whole) || !digits(part) || whole.size() > 16) return false;
    long long v = whole.empty() ? 0 : std::stoll(whole);
    v = v * 100 + (part.size() > 0 ? part[0] - '0' : 0) * 10 + (part.size() > 1 ? part[1] - '0' : 0);
    // A third decimal rounds the kopecks half up.
    if (part.size() > 2 && part[2] >= '5') ++v;
    kopecks = negative ? -v : v;
    return true;
}

std::string KopecksText(long long kopecks) {
    char text[40];
    const unsigned long long v = kopecks < 0 ? 0ULL - static_cast<unsigned long long>(kopecks)
                                             : static_cast<unsigned long long>(kopecks);
    std::snprintf(text, sizeof text, "%s%llu.%02llu", kopecks < 0 ? "-" : "", v / 100, v % 100);
    return text;
}

// A word that reads as a figure (an amount, an account, a number, a date, a
// UNP, a card's number): it holds a digit, and a print never cuts it.
bool IsFigure(const std::string& word) {
    return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Frame(const std::vector<TableColumn>& columns) {
    std::string line = "+";
    for (const TableColumn& c : columns)
        line += std::string(static_cast<size_t>(c.width) + 2, '-') + "+";
    return line;
}

// The lines of one row of cells, each cell wrapped in its column.
std::vector<std::string> RowLines(const std::vector<TableColumn>& columns,
                                  const std::vector<std::string>& cells, bool heads) {
    std::vector<std::vector<std::string>> wrapped;
    size_t height = 1;
    for (size_t i = 0; i < columns.size(); ++i) {
        wrapped.push_back(
            WrapText(i < cells.size() ? cells[i] : std::string(), static_cast<size_t>(columns[i].width)));
        height = std::max(height, wrapped.back().size());
    }
    std::vector<std::string> lines;
    for (size_t l = 0; l < height; ++l) {
        std::string line = "|";
        for (size_t i = 0; i < columns.size(); ++i) {
            const std::string part = l < wrapped[i].size() ? wrapped[i][l] : std::string();
            line +=
                " " + Padded(part, static_cast<size_t>(columns[i].width), columns[i].amount && !heads) + " |";
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace

bool IsThousandsBlank(std::string_view text, size_t at) {
    const auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    if (at >= text.size() || text[at] != ' ' || at == 0) return false;
    size_t before = 0;
    while (before < at && digit(at - 1 - before))
        ++before;
    if (before < 1 || before > 3) return false;
    return digit(at + 1) && digit(at + 2) && digit(at + 3) && !digit(at + 4);
}

namespace {
// The last blank at or before the place that ends a word, not one inside a
// figure; npos where there is none.
size_t WordEndAtOrBefore(const std::string& text, size_t at) {
    for (size_t cut = text.rfind(' ', at); cut != std::string::npos && cut > 0;
         cut = text.rfind(' ', cut - 1))
        if (!IsThousandsBlank(text, cut)) return cut;
    return std::string::npos;
}
} // namespace

std::vector<std::string> WrapText(const std::string& value, size_t width) {
    std::vector<std::string> lines;
    std::string text;
    for (char c : value)
        text += c == '\t' ? ' ' : c;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string para = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        para.erase(std::remove(para.begin(), para.end(), '\r'), para.end());
        while (para.size() > width) {
            // A figure longer than the width parts at its groups' blanks before its characters.
            size_t cut = WordEndAtOrBefore(para, width);
            if (cut == std::string::npos) cut = para.rfind(' ', width);
            if (cut == std::string::npos || cut == 0) cut = width;
            lines.push_back(Trim(para.substr(0, cut)));
            para = para.substr(cut);
            para.erase(0, std::min(para.find_first_not_of(' '), para.size()));
        }
        lines.push_back(Trim(para));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    while (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
}

bool IsTableCode(std::string_view code) {
    return code.size() > 1 && code[0] == '_' && code.find("Table") != std::string_view::npos;
}

std::vector<std::vector<std::pair<std::string, std::string>>> TableRows(const char* text) {
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
    std::string rest = text ? text : "";
    std::vector<std::pair<std::string, std::string>> row;
    while (!rest.empty()) {
        const size_t end = rest.find('~');
        std::string cell = rest.substr(0, end);
        rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
        const size_t eq = cell.find('=');
        // A cell without "=" (the list's end mark, the empty piece after the last "~") ends the table.
        if (eq == std::string::npos) break;
        std::string key = cell.substr(0, eq);
        const bool again = std::any_of(row.begin(), row.end(), [&](const auto& c) { return c.first == key; });
        if (again) rows.push_back(std::move(row)), row.clear();
        row.emplace_back(std::move(key), cell.substr(eq + 1));
    }
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

TableBlock LayoutTable(const char* text, const TableDefinition& definition, size_t width) {
    const auto rows = TableRows(text);
    // The defined columns, then every further key in the order it comes.
    std::vector<TableColumn> columns;
    std::vector<std::string> hidden;
    for (const TableColumn& c : definition.columns)
        if (c.width > 0)
            columns.push_back(c);
        else
            hidden.push_back(c.key);
    auto known = [&](const std::string& key) {
        return std::find(hidden.begin(), hidden.end(), key) != hidden.end() ||
               std::any_of(columns.begin(), columns.end(),
                           [&](const TableColumn& c) { return c.key == key; });
    };
    const size_t defined = columns.size();
    for (const auto& row : rows)
        for (const auto& [key, value] : row)
            if (!known(key)) {
                TableColumn c;
                c.key = key;
                const auto caption = definition.captions.find(key);
                c.head = caption == definition.captions.end() ? key : caption->second;
                columns.push_back(c);
            }
    for (size_t i = defined; i < columns.size(); ++i) {
        size_t w = std::max<size_t>(columns[i].head.size(), kMinWidth);
        for (const auto& row : rows)
            for (const auto& [key, value] : row)
                if (key == columns[i].key) w = std::max(w, value.size());
        columns[i].width = static_cast<int>(std::min(w, kAutoWidth));
    }
    // A table of no known column and no row: a frame around its word alone.
    if (columns.empty()) {
        TableBlock block;
        const std::string frame =
            "+" + std::string(std::max(definition.none.size() + 2, size_t{10}), '-') + "+";
        block.heads.push_back(frame);
        block.rows.push_back({"| " + Padded(definition.none, frame.size() - 4, false) + " |"});
        block.tail.push_back(frame);
        return block;
    }

    // Each row's cells by its columns, coded values by their names; and the
    // totals, counted in kopecks so that no sum loses one.
    auto cellsOf = [&](const std::vector<TableColumn>& cols) {
        std::vector<std::vector<std::string>> all;
        for (const auto& row : rows) {
            std::vector<std::string> cells(cols.size());
            for (const auto& [key, raw] : row)
                for (size_t i = 0; i < cols.size(); ++i)
                    if (cols[i].key == key) {
                        const auto named = definition.options.find(key);
                        const std::string value =
                            named == definition.options.end() ? raw : named->second.NameOf(raw);
                        // A key twice in a row cannot be: a piece without a key joins the first column.
                        cells[i] += cells[i].empty() ? value : " " + value;
                        break;
                    }
            all.push_back(std::move(cells));
        }
        return all;
    };
    // The place of the rows' currency column, or the columns' count.
    const auto currencyOf = [](const std::vector<TableColumn>& cols) {
        return static_cast<size_t>(
            std::find_if(cols.begin(), cols.end(), [](const TableColumn& c) { return c.currency; }) -
            cols.begin());
    };
    // The totals of the rows, one line of them for each currency the rows'
    // currency column names (in the order they come first), each holding its
    // currency in that column; one line of all rows where they share one.
    auto totalsOf = [&](const std::vector<TableColumn>& cols,
                        const std::vector<std::vector<std::string>>& cells) {
        const size_t currency = currencyOf(cols);
        std::vector<std::string> currencies;
        if (currency < cols.size())
            for (const auto& row : cells) {
                const std::string c = Trim(row[currency]);
                if (std::find(currencies.begin(), currencies.end(), c) == currencies.end())
                    currencies.push_back(c);
            }
        const bool apart = currencies.size() > 1;
        if (!apart) currencies.assign(1, std::string());
        std::vector<std::vector<std::string>> lines;
        for (const std::string& c : currencies) {
            std::vector<std::string> totals(cols.size());
            for (size_t i = 0; i < cols.size(); ++i) {
                if (!cols[i].total) continue;
                long long sum = 0;
                for (const auto& row : cells) {
                    long long kopecks = 0;
                    if ((!apart || Trim(row[currency]) == c) && ReadKopecks(row[i], kopecks)) sum += kopecks;
                }
                totals[i] = KopecksText(sum);
            }
            if (apart) totals[currency] = c;
            lines.push_back(std::move(totals));
        }
        return lines;
    };

    // What each column needs: a figure (an amount, an account, a number, a
    // date, a UNP, a card's number) is never cut, so its column holds the
    // longest; a text's words and the head's words are kept whole where the
    // line has room.
    struct Need {
        size_t hard = 0, soft = 0;
    };
    auto needsOf = [&](const std::vector<TableColumn>& cols,
                       const std::vector<std::vector<std::string>>& cells,
                       const std::vector<std::vector<std::string>>& totals) {
        std::vector<Need> needs(cols.size());
        for (size_t i = 0; i < cols.size(); ++i) {
            Need& n = needs[i];
            auto take = [&](const std::string& value, bool whole) {
                for (const std::string& line : WrapText(value, std::string::npos)) {
                    if (whole) n.hard = std::max(n.hard, line.size());
                    size_t at = 0;
                    while (at < line.size()) {
                        size_t end = line.find(' ', at);
                        while (end != std::string::npos && IsThousandsBlank(line, end))
                            end = line.find(' ', end + 1);
                        if (end == std::string::npos) end = line.size();
                        const std::string word = line.substr(at, end - at);
                        n.soft = std::max(n.soft, word.size());
                        if (IsFigure(word)) n.hard = std::max(n.hard, word.size());
                        at = end + 1;
                    }
                }
            };
            take(cols[i].head, false);
            for (const auto& row : cells)
                take(row[i], cols[i].amount);
            for (const auto& line : totals)
                take(line[i], true);
            n.soft = std::max({n.soft, n.hard, size_t{1}});
        }
        return needs;
    };
    auto lineOf = [](const std::vector<TableColumn>& cols) {
        size_t t = 1;
        for (const TableColumn& c : cols)
            t += static_cast<size_t>(c.width) + 3;
        return t;
    };
    // The columns at the least width that keeps every word whole: whether the line holds them.
    auto fits = [&](const std::vector<TableColumn>& cols) {
        if ((width - 1) / cols.size() < kRecordBelow + 3) return false;
        const auto cells = cellsOf(cols);
        const auto needs = needsOf(cols, cells, totalsOf(cols, cells));
        size_t t = 1;
        for (const Need& n : needs)
            t += n.soft + 3;
        return t <= width;
    };
    // A column no row fills prints nothing: a list of no sums has no sum
    // column and no total of 0.00 (unless no column is filled at all).
    if (!rows.empty()) {
        const auto filled = [&](const TableColumn& c) {
            for (const auto& row : rows)
                for (const auto& [key, value] : row)
                    if (key == c.key && !Trim(value).empty()) return true;
            return false;
        };
        std::vector<TableColumn> kept;
        for (const TableColumn& c : columns)
            if (filled(c)) kept.push_back(c);
        if (!kept.empty()) columns = std::move(kept);
    }
    const auto cells = cellsOf(columns);
    const auto totals = totalsOf(columns, cells);
    const bool anyTotal =
        std::any_of(columns.begin(), columns.end(), [](const TableColumn& c) { return c.total; });

    // A row the line cannot hold as a table prints as a record: its cells
    // "head: value" in the columns' order, as many to a line as fit whole,
    // between frames, and the totals after the last.
    if (!fits(columns)) {
        TableBlock block;
        const std::string frame = "+" + std::string(width - 2, '-') + "+";
        const size_t inner = width - 4;
        auto record = [&](const std::vector<std::string>& values, const std::string& prefix) {
            std::vector<std::string> lines;
            std::string line;
            auto flush = [&] {
                if (!line.empty()) lines.push_back("| " + Padded(line, inner, false) + " |");
                line.clear();
            };
            for (size_t i = 0; i < columns.size(); ++i) {
                if (Trim(values[i]).empty()) continue;
                // A tab reads as one blank, as in texts and grid cells: the
                // printer would widen it past the frame.
                std::string value = values[i];
                std::replace(value.begin(), value.end(), '\t', ' ');
                const std::string pair = prefix + columns[i].head + ": " + value;
                const bool oneLine = pair.find('\n') == std::string::npos;
                if (oneLine && !line.empty() && line.size() + 3 + pair.size() <= inner) {
                    line += "; " + pair;
                    continue;
                }
                flush();
                if (oneLine && pair.size() <= inner) {
                    line = pair;
                    continue;
                }
                // A long one wraps at its words, its further lines set in.
                const std::vector<std::string> wrapped = WrapText(pair, inner - 2);
                for (size_t l = 0; l < wrapped.size(); ++l)
                    lines.push_back("| " + Padded((l ? "  " : "") + wrapped[l], inner, false) + " |");
            }
            flush();
            return lines;
        };
        block.heads.push_back(frame);
        for (const auto& row : cells) {
            std::vector<std::string> lines = record(row, "");
            if (lines.empty()) lines.push_back("| " + Padded("", inner, false) + " |");
            lines.push_back(frame);
            block.rows.push_back(std::move(lines));
        }
        if (rows.empty()) {
            block.rows.push_back({"| " + Padded(definition.none, inner, false) + " |"});
            block.tail.push_back(frame);
        } else if (anyTotal) {
            // A currency's totals name it before the heads, not as a pair of its own.
            const size_t currency = currencyOf(columns);
            for (std::vector<std::string> line : totals) {
                std::string prefix = "Итого, ";
                if (totals.size() > 1) {
                    prefix = line[currency].empty() ? prefix : "Итого " + line[currency] + ", ";
                    line[currency].clear();
                }
                for (std::string& l : record(line, prefix))
                    block.tail.push_back(std::move(l));
            }
            block.tail.push_back(frame);
        }
        return block;
    }
    // Each column as wide as its definition, or as its whole words need. Too
    // wide for the line: first the room no value of a column uses goes, the
    // most of it first; then the widest text gives way, down to its words.
    const auto needs = needsOf(columns, cells, totals);
    std::vector<size_t> longest(columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
        for (const auto& row : cells)
            for (const std::string& line : WrapText(row[i], std::string::npos))
                longest[i] = std::max(longest[i], line.size());
    auto widthOf = [&](size_t i) { return static_cast<size_t>(columns[i].width); };
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i].width = static_cast<int>(std::max(widthOf(i), needs[i].soft));
    while (lineOf(columns) > width) {
        size_t unused = columns.size();
        auto spare = [&](size_t i) {
            return widthOf(i) - std::max(needs[i].soft, std::min(longest[i], widthOf(i)));
        };
        for (size_t i = 0; i < columns.size(); ++i)
            if (spare(i) > 0 && (unused == columns.size() || spare(i) > spare(unused))) unused = i;
        if (unused == columns.size()) break;
        --columns[unused].width;
    }
    while (lineOf(columns) > width) {
        size_t widest = columns.size();
        for (size_t i = 0; i < columns.size(); ++i)
            if (widthOf(i) > needs[i].soft && (widest == columns.size() || widthOf(i) > widthOf(widest)))
                widest = i;
        if (widest == columns.size()) break;
        --columns[widest].width;
    }
    // Room left on the line goes to the texts that wrap, the longest first.
    while (lineOf(columns) < width) {
        size_t wrapping = columns.size();
        for (size_t i = 0; i < columns.size(); ++i)
            if (!columns[i].amount && longest[i] > widthOf(i) &&
                (wrapping == columns.size() ||
                 longest[i] - widthOf(i) > longest[wrapping] - widthOf(wrapping)))
                wrapping = i;
        if (wrapping == columns.size()) break;
        ++columns[wrapping].width;
    }

    TableBlock block;
    const std::string frame = Frame(columns);
    block.heads.push_back(frame);
    std::vector<std::string> heads;
    for (const TableColumn& c : columns)
        heads.push_back(c.head);
    for (std::string& l : RowLines(columns, heads, true))
        block.heads.push_back(std::move(l));
    block.heads.push_back(frame);

    for (const auto& row : cells)
        block.rows.push_back(RowLines(columns, row, false));
    if (rows.empty()) {
        const size_t inner = frame.size() - 2;
        block.rows.push_back({"|" + Padded(" " + definition.none, inner, false) + "|"});
    }
    block.tail.push_back(frame);
    if (!rows.empty() && anyTotal) {
        // The word spans the columns before the first total, as one cell.
        const size_t first = static_cast<size_t>(
            std::find_if(columns.begin(), columns.end(), [](const TableColumn& c) { return c.total; }) -
            columns.begin());
        // A currency whose column the word spans is named beside the word.
        const size_t currency = currencyOf(columns);
        for (const std::vector<std::string>& line : totals) {
            std::vector<TableColumn> spans;
            std::vector<std::string> sums;
            if (first > 0) {
                TableColumn label;
                for (size_t i = 0; i < first; ++i)
                    label.width += columns[i].width + (i ? 3 : 0);
                spans.push_back(label);
                sums.push_back(totals.size() > 1 && currency < first && !line[currency].empty()
                                   ? "Итого " + line[currency]
                                   : "Итого");
            }
            for (size_t i = first; i < columns.size(); ++i) {
                spans.push_back(columns[i]);
                sums.push_back(line[i]);
            }
            for (std::string& l : RowLines(spans, sums, false))
                block.tail.push_back(std::move(l));
        }
        block.tail.push_back(frame);
    }
    return block;
}

std::vector<std::string> PlaceTable(const TableBlock& block, int row, int rowsPerPage) {
    std::vector<std::string> out;
    const int heads = static_cast<int>(block.heads.size());
    auto newPage = [&] {
        out.emplace_back("\f");
        row = 0;
    };
    auto putHeads = [&] {
        out.insert(out.end(), block.heads.begin(), block.heads.end());
        row += heads;
    };
    const int first = block.rows.empty() ? 0 : static_cast<int>(block.rows[0].size());
    if (rowsPerPage > 0 && row > 0 && row + heads + first > rowsPerPage) newPage();
    putHeads();
    bool pageHasRow = false;
    // A page the table goes on from ends with the frame's bottom line.
    const std::string& frame = block.heads.front();
    for (const auto& lines : block.rows) {
        const int height = static_cast<int>(lines.size());
        if (rowsPerPage > 0 && pageHasRow && row + height + 1 > rowsPerPage) {
            if (out.back() != frame) out.push_back(frame);
            newPage();
            putHeads();
        }
        out.insert(out.end(), lines.begin(), lines.end());
        row += height;
        pageHasRow = true;
    }
    out.insert(out.end(), block.tail.begin(), block.tail.end());
    return out;
}

std::string TableText(const TableBlock& block) {
    std::string text;
    for (const std::string& l : PlaceTable(block, 0, 0))
        text += l + "\r\n";
    return text;
}

TableDefinition ParseTableDefinition(const std::string& ini, const std::string& section) {
    TableDefinition def;
    bool inside = false;
    for (std::string line : SplitTextLines(ini)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            inside = line == "[" + section + "]";
            continue;
        }
        if (!inside) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, eq)), value = line.substr(eq + 1);
        if (key == "@none") {
            def.none = Trim(value);
            continue;
        }
        TableColumn c;
        c.key = key;
        const size_t comma = value.find(',');
        const std::string size = value.substr(0, comma);
        c.width = std::atoi(size.c_str());
        c.amount = size.find('$') != std::string::npos;
        c.total = size.find('+') != std::string::npos;
        c.currency = size.find('c') != std::string::npos;
        c.head = comma == std::string::npos ? key : Trim(value.substr(comma + 1));
        def.columns.push_back(std::move(c));
    }
    return def;
}

std::map<std::string, std::string> ParseTableCaptions(const std::string& ini) {
    std::map<std::string, std::string> captions;
    bool inside = false;
    for (std::string line : SplitTextLines(ini)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            inside = line == "[captions]";
            continue;
        }
        const size_t eq = line.find('=');
        if (inside && eq != std::string::npos) captions[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    return captions;
}

namespace {
// A query type's name as the journal keeps it; empty where none is read.
std::string QueryTypeName(long type) {
    MarvoSql* sql = MainConnection;
    if (!sql) return {};
    LONG number = static_cast<LONG>(type);
    sql->SetLangCmd("SELECT Name FROM OrnQueryTypes WHERE QueryType = @Type");
    sql->SetParam("@Type", &number);
    std::string name;
    char text[256] = {};
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            sql->Bind(text, sizeof text - 1);
            while (sql->Fetch())
                name = text;
        }
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}
} // namespace

std::string OptionNames::NameOf(const std::string& value) const {
    const std::string v = Trim(value);
    if (marks && !v.empty() && v.size() < 10 && v.find_first_not_of("0123456789") == std::string::npos) {
        const unsigned long set = std::strtoul(v.c_str(), nullptr, 10);
        // In the order of the bits, as the form lists them.
        std::map<unsigned long, const std::string*> bits;
        for (const auto& [bit, name] : names)
            bits.emplace(std::strtoul(bit.c_str(), nullptr, 10), &name);
        std::string joined;
        unsigned long named = 0;
        for (const auto& [b, name] : bits) {
            if (b == 0 || (set & b) != b) continue;
            joined += (joined.empty() ? "" : ", ") + *name;
            named |= b;
        }
        // Marks of no name known print as the value was kept.
        return named == set ? joined : value;
    }
    if (const auto it = names.find(v); it != names.end()) return it->second;
    // "-1": none of the options was chosen, and nothing prints.
    if (v == "-1" && (currency || !names.empty())) return {};
    if (currency && !v.empty() && v.find_first_not_of("0123456789") == std::string::npos) {
        const char* letters = CCurrencyDictionary::GetISO(std::atol(v.c_str()));
        if (letters && *letters) return letters;
    }
    const bool digits = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
    // A date of six digits reads as every other date of the print: "290228" 29.02.2028.
    if (shortDate && digits && v.size() == 6)
        return v.substr(0, 2) + "." + v.substr(2, 2) + ".20" + v.substr(4, 2);
    if (queryType && digits && v.size() < 10) {
        if (const std::string name = QueryTypeName(std::atol(v.c_str())); !name.empty()) return name;
    }
    if (analytic >= 0 && !v.empty() && v.size() < 10 &&
        v.find_first_not_of("0123456789") == std::string::npos) {
        // A code the dictionary does not hold, or a read that failed, prints as it is.
        sChoiceAnalytic code;
        code.AnalyticType = static_cast<LONG>(analytic);
        code.AnalyticCode = static_cast<LONG>(std::atol(v.c_str()));
        bool found = false;
        if (code.Select(0, nullptr, &found) == 1 && found && code.AnalyticName[0]) {
            std::string name = code.AnalyticName;
            name.erase(name.find_last_not_of(' ') + 1);
            if (!name.empty()) return name;
        }
    }
    return value;
}

std::map<std::string, OptionNames> ParseOptions(const std::string& ini, const std::string& formKey) {
    std::map<std::string, OptionNames> options;
    const std::string prefix = "[options " + formKey + " ";
    OptionNames* current = nullptr;
    for (std::string line : SplitTextLines(ini)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            current = nullptr;
            if (line.compare(0, prefix.size(), prefix) == 0 && line.back() == ']')
                current = &options[Trim(line.substr(prefix.size(), line.size() - prefix.size() - 1))];
            continue;
        }
        const size_t eq = line.find('=');
        if (!current || eq == std::string::npos) continue;
        const std::string value = Trim(line.substr(0, eq));
        if (value == "@currency")
            current->currency = true;
        else if (value == "@analytic")
            current->analytic = std::atol(Trim(line.substr(eq + 1)).c_str());
        else if (value == "@ddmmyy")
            current->shortDate = true;
        else if (value == "@querytype")
            current->queryType = true;
        else if (value == "@marks")
            current->marks = true;
        else
            current->names[value] = Trim(line.substr(eq + 1));
    }
    return options;
}

namespace {
std::string LeadingDigits(const std::string& key) {
    std::string digits;
    for (char c : key) {
        if (c < '0' || c > '9') break;
        digits += c;
    }
    return digits;
}
} // namespace

namespace {
// The table captions and options beside the forms: the path made once for each program folder.
const CString& TablesIniPath() {
    thread_local CString folder, path;
    const CString now = orn::path::ProgramFolder();
    if (path.IsEmpty() || now != folder) {
        folder = now;
        path = now + "\\forms\\tables.ini";
    }
    return path;
}
} // namespace

void NameOptions(CDocShowArray& list) {
    const sItemDocShow* form = list.FindCode("-01", 0);
    if (!form) return;
    const std::string key = form->strValue.GetString();
    std::shared_ptr<const std::string> text;
    if (ReadKeptFile(TablesIniPath(), text) != 1) return;
    // Each form's options parsed once from the text kept, again when the file changes.
    thread_local std::shared_ptr<const std::string> parsedFrom;
    thread_local std::map<std::string, std::map<std::string, OptionNames>> parsed;
    if (parsedFrom != text) parsed.clear(), parsedFrom = text;
    auto found = parsed.find(key);
    if (found == parsed.end()) {
        const std::string& ini = *text;
        std::map<std::string, OptionNames> options = ParseOptions(ini, key);
        if (const std::string digits = LeadingDigits(key); options.empty() && !digits.empty())
            options = ParseOptions(ini, digits);
        if (parsed.size() >= 256) parsed.clear();
        found = parsed.emplace(key, std::move(options)).first;
    }
    const std::map<std::string, OptionNames>& options = found->second;
    if (options.empty()) return;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        sItemDocShow& item = list.ElementAt(i);
        const auto it = options.find(item.strCode.GetString());
        if (it != options.end()) item.strValue = it->second.NameOf(item.strValue.GetString()).c_str();
    }
}

TableDefinition FindTableDefinition(const char* formKey, const char* code) {
    const CString path = orn::path::ProgramFolder() + "\\forms\\tables.ini";
    std::shared_ptr<const std::string> text;
    if (ReadKeptFile(path, text) != 1) return {};
    const std::string& ini = *text;
    std::string key = formKey ? formKey : "";
    std::string digits;
    for (char c : key) {
        if (c < '0' || c > '9') break;
        digits += c;
    }
    TableDefinition def;
    for (const std::string& k : {key, digits}) {
        if (k.empty()) continue;
        def = ParseTableDefinition(ini, k + " " + (code ? code : ""));
        if (!def.columns.empty()) break;
    }
    def.captions = ParseTableCaptions(ini);
    const std::string table = code ? code : "";
    for (const std::string& k : {key, digits}) {
        if (k.empty()) continue;
        for (auto& [name, options] : ParseOptions(ini, k))
            if (name.compare(0, table.size() + 1, table + " ") == 0)
                def.options.emplace(name.substr(table.size() + 1), std::move(options));
        if (!def.options.empty()) break;
    }
    return def;
}

TableBlock TableBlockOf(CDocShowArray& list, const char* code) {
    const sItemDocShow* form = list.FindCode("-01", 0);
    const sItemDocShow* table = list.FindCode(code, 0);
    const TableDefinition def = FindTableDefinition(form ? form->strValue.GetString() : "", code);
    return LayoutTable(table ? table->strValue.GetString() : "", def);
}

std::string EmptyTableWord(CDocShowArray& list, const char* code) {
    const sItemDocShow* form = list.FindCode("-01", 0);
    return FindTableDefinition(form ? form->strValue.GetString() : "", code).none;
}

std::vector<std::string> TableLinesOf(CDocShowArray& list, const char* code, int row, int rowsPerPage) {
    return PlaceTable(TableBlockOf(list, code), row, rowsPerPage);
}

} // namespace orn::docview
