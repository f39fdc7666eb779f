// The print of a table parameter ("_Table", "_Table1", "_FTable",
// "_TableFund"...): its text of cells "key=value~" laid out as rows and
// columns under column heads, the same for every type and for the text and
// the RTF forms. A form asks for it by the placeholder "<#code>" on a line of
// its own. The columns of a type's table come from the forms' "tables.ini"
// (section "<form key> <code>", an entry a column: "key=width[$][+][c],head",
// "$" an amount printed to the right, "+" summed in a total row, "c" the
// currency of the row's sums (a total each currency), width 0 a
// column left out; "@none=word" the word of an empty table); a key the
// section does not name, or a table with no section, gets a column of its own
// headed by the key. Texts are CP1251, one byte a character.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CDocShowArray;

namespace orn::docview {

struct TableColumn {
    std::string key, head;
    int width = 0; // characters; 0 on a definition: the column is not printed
    bool amount = false, total = false;
    // The currency of the row's amounts ("c"): the totals are counted for
    // each currency apart, never across them.
    bool currency = false;
};

// The names of a value's options: "value=name" entries of a section
// "[options <form key> <code>]" (of a table's cell: "[options <form key>
// <table code> <key>]") in the forms' "tables.ini"; an entry "@currency=" names
// a currency's numeric code by its letters, "@analytic=<type>" a code of the
// client's dictionary of that analytic type by its name (a list of the form
// offers the dictionary's codes). A value of no option stays as it is.
struct OptionNames {
    std::map<std::string, std::string> names;
    bool currency = false;
    long analytic = -1; // the analytic type whose codes the value holds, -1 none
    bool shortDate = false; // a date kept as six digits, "ДДММГГ"
    bool queryType = false; // a query type's number, printed by the type's name
    bool marks = false;     // marks kept as bits: the names of the bits set, joined
    std::string NameOf(const std::string& value) const;
};

struct TableDefinition {
    std::vector<TableColumn> columns;
    std::string none = "нет";
    // The heads of keys the columns do not name (the forms' shared section
    // "captions", "key=head"); a key of neither is headed by itself.
    std::map<std::string, std::string> captions;
    // The names of a cell's options by the cell's key (see OptionNames).
    std::map<std::string, OptionNames> options;
};

// The laid-out table: the head lines (frame, heads, frame), each row's lines,
// and the lines after the last row (frame, total, frame).
struct TableBlock {
    std::vector<std::string> heads;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> tail;
};

// The line width of a table on a text form.
constexpr size_t kTableWidth = 80;

// A value's lines within the width: its own line breaks kept, each line
// broken at the last blank that fits, a word longer than the width split
// where the width ends; nothing is lost. A figure written with blanks between
// its thousands ("1 000 000.00") is one word.
std::vector<std::string> WrapText(const std::string& value, size_t width);

// Whether the blank at the text's place parts the groups of a figure's
// thousands: one to three digits before it (no digit before them), three
// digits after it and no further digit.
bool IsThousandsBlank(std::string_view text, size_t at);

// Whether a print code is a table parameter's.
bool IsTableCode(std::string_view code);

// The rows of a table text: a row ends where a key of it comes again.
std::vector<std::vector<std::pair<std::string, std::string>>> TableRows(const char* text);

TableBlock LayoutTable(const char* text, const TableDefinition& definition, size_t width = kTableWidth);

// The block's lines as they go on pages of rowsPerPage lines, the first at
// row (0-based) of its page: a row that does not fit begins a new page (a
// line "\f") with the heads again. rowsPerPage <= 0: one page.
std::vector<std::string> PlaceTable(const TableBlock& block, int row, int rowsPerPage);

// The whole block as one text, lines ended by "\r\n" (the RTF forms' value).
std::string TableText(const TableBlock& block);

// The definition of a table of a print form's key in the program's
// "forms\tables.ini": the key as given, then its leading digits (a variant of
// the type's form); an empty definition when none names it.
TableDefinition FindTableDefinition(const char* formKey, const char* code);
// The same read from a given file's text.
TableDefinition ParseTableDefinition(const std::string& ini, const std::string& section);
// The shared heads of the cells' keys in a file's text.
std::map<std::string, std::string> ParseTableCaptions(const std::string& ini);

// The options of the fields of a print form's key: by the field's code, or
// "<table code> <key>" for a table's cell.
std::map<std::string, OptionNames> ParseOptions(const std::string& ini, const std::string& formKey);
// Each value of the list that names an option of its form's key by a code
// becomes the option's name.
void NameOptions(CDocShowArray& list);

// The laid-out table of the list's table field, by the list's form key.
TableBlock TableBlockOf(CDocShowArray& list, const char* code);
// The word the list's table field says where the document holds no row of it
// ("нет", "файлов нет"), by the list's form key.
std::string EmptyTableWord(CDocShowArray& list, const char* code);

// The laid-out text of the list's table field (its lines, page breaks
// included when rowsPerPage > 0), by the list's form key.
std::vector<std::string> TableLinesOf(CDocShowArray& list, const char* code, int row, int rowsPerPage);

} // namespace orn::docview
