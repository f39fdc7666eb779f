// The company and entrepreneur pages of the guarantor questionnaire: their
// templates.
#pragma once

#define IDD_ORGANIZATION 101
#define IDD_MARKER 131
#define IDD_MAINFACES 137
#define IDD_CONTACTFACES 139
#define IDD_ORGACTIVITY 141
