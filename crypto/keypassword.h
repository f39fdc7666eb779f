// The key's password asked of the user.
#pragma once
#include <string>

#include "platform/win/types.h"

// Why it is asked: none is kept, the one kept cannot be read here, the one
// typed was wrong.
enum class KeyPasswordAsk { None, Unreadable, Wrong };

// Shows "Пароль ключа" over owner; true with the password typed, false when
// the user cancels or types none.
bool AskKeyPassword(HWND owner, const std::string& keyId, KeyPasswordAsk ask, std::string& password);
