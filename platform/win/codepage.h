// Code page 1251 <-> UTF-8. In memory every text of the system is CP1251,
// one byte a character; files of our own peers and the database use UTF-8.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Characters that UTF-8 text holds and CP1251 lacks become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
// The same into a buffer of capacity bytes (at least 1): the characters that
// fit before its terminating zero; answers how many were written.
size_t Utf8ToCp1251Into(std::string_view utf8, char* out, size_t capacity);
std::string Cp1251ToUtf8(std::string_view cp1251);
// A literal or C string is a view too, also where CString's overload is seen.
inline std::string Cp1251ToUtf8(const char* cp1251) {
    return Cp1251ToUtf8(std::string_view(cp1251));
}

// Case mapping of CP1251 letters (Latin and Cyrillic), independent of the C locale.
char Cp1251ToUpper(char c);
char Cp1251ToLower(char c);
bool Cp1251IsAlpha(char c);
bool Cp1251IsUpper(char c);
bool Cp1251IsLower(char c);

// Code page 866, the DOS (OEM) code page of Cyrillic text files. Conversions
// keep one byte a character. A character the target lacks becomes its nearest
// look-alike where Windows' best fit gives one (Belarusian І and і as Latin I
// and i, box drawing as - | +), '?' otherwise.
std::string Cp866ToUtf8(std::string_view cp866);
std::string Utf8ToCp866(std::string_view utf8);
std::string Cp1251ToCp866(std::string_view cp1251);
std::string Cp866ToCp1251(std::string_view cp866);
char Cp1251CharToCp866(char c);
char Cp866CharToCp1251(char c);

// The Windows API's OEM conversions (ANSI here is CP1251). Source and target
// may be the same buffer; the Buff forms convert exactly length bytes.
#include "platform/win/types.h"
BOOL CharToOem(LPCSTR src, LPSTR dst);
BOOL OemToChar(LPCSTR src, LPSTR dst);
BOOL CharToOemBuff(LPCSTR src, LPSTR dst, DWORD length);
BOOL OemToCharBuff(LPCSTR src, LPSTR dst, DWORD length);
#define CharToOemA CharToOem
#define OemToCharA OemToChar
#define CharToOemBuffA CharToOemBuff
#define OemToCharBuffA OemToCharBuff
