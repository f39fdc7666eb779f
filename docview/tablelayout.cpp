#include "docview/tablelayout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "docview/docfiles.h"
#include "core/ostrevan/currencydict.h"
#include "docview/docshowarray.h"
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

// An amount as typed ("1 234,56", "1234.56"); false when it is none.
bool ReadAmount(const std::string& text, double& value) {
    std::string s;
    for (char c : text)
        if (c != ' ') s += c == ',' ? '.' : c;
    if (s.empty()) return false;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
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
            size_t cut = para.rfind(' ', width);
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
    // Too many columns for the line: first the defined ones no row fills go.
    if (!rows.empty() && (width - 1) / columns.size() < kRecordBelow + 3) {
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
    // More columns than a line holds readably: each row as its cells one under
    // another, "head: value", between frames.
    if ((width - 1) / columns.size() < kRecordBelow + 3) {
        TableBlock block;
        const std::string frame = "+" + std::string(width - 2, '-') + "+";
        block.heads.push_back(frame);
        for (const auto& row : rows) {
            std::vector<std::string> lines;
            for (const TableColumn& c : columns)
                for (const auto& [key, raw] : row)
                    if (key == c.key && !Trim(raw).empty()) {
                        const auto named = definition.options.find(key);
                        const std::string value =
                            named == definition.options.end() ? raw : named->second.NameOf(raw);
                        const std::vector<std::string> wrapped = WrapText(c.head + ": " + value, width - 6);
                        for (size_t i = 0; i < wrapped.size(); ++i)
                            lines.push_back("| " + Padded((i ? "  " : "") + wrapped[i], width - 4, false) +
                                            " |");
                    }
            if (lines.empty()) lines.push_back("| " + Padded("", width - 4, false) + " |");
            lines.push_back(frame);
            block.rows.push_back(std::move(lines));
        }
        if (rows.empty()) {
            block.rows.push_back({"| " + Padded(definition.none, width - 4, false) + " |"});
            block.tail.push_back(frame);
        }
        return block;
    }
    // Too wide for the line: the widest column gives way first, down to the least width.
    auto total = [&] {
        size_t t = 1;
        for (const TableColumn& c : columns)
            t += static_cast<size_t>(c.width) + 3;
        return t;
    };
    while (total() > width) {
        auto widest =
            std::max_element(columns.begin(), columns.end(),
                             [](const TableColumn& a, const TableColumn& b) { return a.width < b.width; });
        if (static_cast<size_t>(widest->width) <= kMinWidth) break;
        --widest->width;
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

    std::vector<double> sums(columns.size(), 0.0);
    for (const auto& row : rows) {
        std::vector<std::string> cells(columns.size());
        for (const auto& [key, raw] : row)
            for (size_t i = 0; i < columns.size(); ++i)
                if (columns[i].key == key) {
                    const auto named = definition.options.find(key);
                    const std::string value =
                        named == definition.options.end() ? raw : named->second.NameOf(raw);
                    // A key twice in a row cannot be: a piece without a key joins the first column.
                    cells[i] += cells[i].empty() ? value : " " + value;
                    double amount = 0;
                    if (columns[i].total && ReadAmount(value, amount)) sums[i] += amount;
                    break;
                }
        block.rows.push_back(RowLines(columns, cells, false));
    }
    if (rows.empty()) {
        const size_t inner = frame.size() - 2;
        block.rows.push_back({"|" + Padded(" " + definition.none, inner, false) + "|"});
    }
    block.tail.push_back(frame);
    if (!rows.empty() &&
        std::any_of(columns.begin(), columns.end(), [](const TableColumn& c) { return c.total; })) {
        // The word spans the columns before the first total, as one cell.
        const size_t first = static_cast<size_t>(
            std::find_if(columns.begin(), columns.end(), [](const TableColumn& c) { return c.total; }) -
            columns.begin());
        std::vector<TableColumn> spans;
        std::vector<std::string> cells;
        if (first > 0) {
            TableColumn label;
            for (size_t i = 0; i < first; ++i)
                label.width += columns[i].width + (i ? 3 : 0);
            spans.push_back(label);
            cells.push_back("Итого");
        }
        for (size_t i = first; i < columns.size(); ++i) {
            spans.push_back(columns[i]);
            char text[64] = "";
            if (columns[i].total) std::snprintf(text, sizeof text, "%.2f", sums[i]);
            cells.push_back(text);
        }
        for (std::string& l : RowLines(spans, cells, false))
            block.tail.push_back(std::move(l));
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

std::string OptionNames::NameOf(const std::string& value) const {
    const std::string v = Trim(value);
    if (const auto it = names.find(v); it != names.end()) return it->second;
    if (currency && !v.empty() && v.find_first_not_of("0123456789") == std::string::npos) {
        const char* letters = CCurrencyDictionary::GetISO(std::atol(v.c_str()));
        if (letters && *letters) return letters;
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

std::vector<std::string> TableLinesOf(CDocShowArray& list, const char* code, int row, int rowsPerPage) {
    return PlaceTable(TableBlockOf(list, code), row, rowsPerPage);
}

} // namespace orn::docview
