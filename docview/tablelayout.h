// The print of a table parameter ("_Table", "_Table1", "_FTable",
// "_TableFund"...): its text of cells "key=value~" laid out as rows and
// columns under column heads, the same for every type and for the text and
// the RTF forms. A form asks for it by the placeholder "<#code>" on a line of
// its own. The columns of a type's table come from the forms' "tables.ini"
// (section "<form key> <code>", an entry a column: "key=width[$][+],head",
// "$" an amount printed to the right, "+" summed in a total row, width 0 a
// column left out; "@none=word" the word of an empty table); a key the
// section does not name, or a table with no section, gets a column of its own
// headed by the key. Texts are CP1251, one byte a character.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class CDocShowArray;

namespace orn::docview {

struct TableColumn {
    std::string key, head;
    int width = 0; // characters; 0 on a definition: the column is not printed
    bool amount = false, total = false;
};

struct TableDefinition {
    std::vector<TableColumn> columns;
    std::string none = "нет";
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

// The laid-out text of the list's table field (its lines, page breaks
// included when rowsPerPage > 0), by the list's form key.
std::vector<std::string> TableLinesOf(CDocShowArray& list, const char* code, int row, int rowsPerPage);

} // namespace orn::docview
