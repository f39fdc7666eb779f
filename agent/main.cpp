// Kaldrin: the unattended agent. It takes no arguments.
#include "application.h"

int main() {
    CAgentApp app;
    try {
        app.InitInstance();
    } catch (...) {
    }
    return app.ExitInstance();
}
