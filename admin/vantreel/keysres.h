// Resource numbers of the key commands.
#pragma once

// Key generation by the crypto module's functions.
#define IDD_GEN_KEYS 17249
#define IDC_GK_ISSUE 17000
#define IDC_GK_EXPIRE 17002
#define IDC_GK_NAME 16000

// The public key card's key name.
#define IDD_KEY_CARD 17250
#define IDC_KC_NAME 1000

// The user password and PIN change.
#define IDD_CHANGE_PASSWORD 167
#define IDC_CP_USER 1039
#define IDC_CP_OLD 1060
#define IDC_CP_NEW 1040
#define IDC_CP_CONFIRM 1041
#define IDC_CP_OLD_LABEL 1062
#define IDC_CP_NEW_LABEL 1063
#define IDC_CP_CONFIRM_LABEL 1064
#define IDC_CP_USER_BOX 1052
#define IDC_CP_CRYPTO_BOX 1061

// The PIN or password prompt.
#define IDD_PIN_PROMPT 1478
#define IDC_PP_ENTRY 1462
#define IDC_PP_LABEL 1065
#define IDC_PP_GROUP 1066
#define IDB_PIN_PICTURE 12130

// Texts of the password change (1 to 14) and of key generation (15, 16).
#define IDS_KEY_WRONG_PIN 15
#define IDS_KEY_WRONG_PASSWORD 16
