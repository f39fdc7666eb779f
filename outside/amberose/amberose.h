// Amberose: the host shell's amounts in words and bank and city names, as the
// viewer's payment print fields ask for them. Each output buffer holds at
// least kAmberoseTextSize bytes; the text is cut to fit and always terminated.
#pragma once

class MarvoSql;

constexpr int kAmberoseTextSize = 256;

// The amount in Russian words with the currency's words when a currency text
// is given. Answers 1.
long MoneyToStr32(double amount, char* buffer, long currencyCode, const char* currency, long docKind,
                  MarvoSql* sql);
// The bank's name and its city by bank code, empty when the database has none.
// Answer the procedure's result (1 when found).
long GetBankName32(long bankCode, char* buffer, MarvoSql* sql);
long GetCityName32(long bankCode, char* buffer, MarvoSql* sql);
