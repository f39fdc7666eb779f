// The encodings an import file may come in. The bank's programs and Windows
// editors write Windows-1251; a Linux editor writes UTF-8. Both are taken and
// read as they are written; anything else is refused with a reason.
#pragma once
#include <string>
#include <string_view>

enum class ImportCoding { Cp1251, Utf8, Refused };

// The encoding of a whole file's bytes: UTF-8 when they are valid UTF-8
// holding a character beyond ASCII or beginning with its byte order mark;
// refused when they are UTF-16 (a byte order mark or zero bytes) or UTF-8
// with a character that Windows-1251 lacks; Windows-1251 otherwise (a 1251
// text of letters is never valid UTF-8, and plain ASCII is both).
ImportCoding DetectImportCoding(std::string_view bytes);

// The file's text in Windows-1251, the system's in-memory code page: bytes
// as they are for 1251, converted for UTF-8 (the byte order mark dropped).
// false with the reason for the user when the file is refused.
bool ImportTextToCp1251(std::string_view bytes, std::string& out, std::string& reason);

// What the user is told the import takes.
inline constexpr const char* kImportCodings = "Windows-1251 или UTF-8";
