#include "SystemBeep.h"

#include <QApplication>
#include <canberra.h>

namespace varko {

SystemBeep::~SystemBeep() {
    if (canberra_ != nullptr) {
        ca_context_destroy(canberra_);
    }
}

void SystemBeep::sound() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QApplication::beep();
        return;
    }
    if (canberra_ == nullptr && ca_context_create(&canberra_) != CA_SUCCESS) {
        canberra_ = nullptr;
        return;
    }
    ca_context_play(canberra_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Hit",
                    nullptr);
}

} // namespace varko
