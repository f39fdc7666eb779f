// Code page 1251 <-> UTF-8. In memory every text of the system is CP1251,
// one byte a character; files of our own peers and the database use UTF-8.
#pragma once
#include <string>
#include <string_view>

// Characters that UTF-8 text holds and CP1251 lacks become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);

// Case mapping of CP1251 letters (Latin and Cyrillic), independent of the C locale.
char Cp1251ToUpper(char c);
char Cp1251ToLower(char c);
bool Cp1251IsAlpha(char c);
bool Cp1251IsUpper(char c);
bool Cp1251IsLower(char c);
