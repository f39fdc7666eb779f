// The journal's ten fixed columns, in their kind order (kind 1 is "ID"): the
// id a saved column order names them by, and their titles. The journal view
// and the query selection grid show the same columns.
#pragma once

inline constexpr const char* kQueryColumnIDs[] = {"@ID",         "@ECP", "@TYPE", "@DATECREATE", "@DATESEND",
                                                  "@DATEANSWER", "@AСС", "@OFC",  "@STATE",      "@ANSWER"};
inline constexpr const char* kQueryColumnTitles[] = {"ID",
                                                     "Подписи",
                                                     "Запрос",
                                                     "Дата помещения запроса",
                                                     "Дата отправки запроса",
                                                     "Дата ответа на запрос",
                                                     "Счет",
                                                     "Исп.",
                                                     "Состояние",
                                                     "Ответ"};
