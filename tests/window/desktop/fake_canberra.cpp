// A stand-in for libcanberra that the bell can open by path: it takes every sound and keeps
// the event id of the last one for the test to read.
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

struct ca_context {};

namespace {

ca_context context;
std::string lastEventId;

} // namespace

extern "C" {

int ca_context_create(ca_context** made) {
    *made = &context;
    return 0;
}

int ca_context_destroy(ca_context* /*destroyed*/) {
    return 0;
}

// Properties come as pairs of key and value, ended by a null key.
int ca_context_play(ca_context* /*played*/, std::uint32_t id, ...) {
    va_list properties;
    va_start(properties, id);
    lastEventId.clear();
    while (const char* key = va_arg(properties, const char*)) {
        const char* value = va_arg(properties, const char*);
        if (std::strcmp(key, "event.id") == 0) {
            lastEventId = value;
        }
    }
    va_end(properties);
    return 0;
}

const char* fake_canberra_last_event_id() {
    return lastEventId.c_str();
}

} // extern "C"
