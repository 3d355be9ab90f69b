#include "DisplayStart.h"

#include "DisplayCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace varko {

namespace {

// What the message handler needs while Qt starts; set just before.
int realStderr = STDERR_FILENO;
std::string failureLine;
QtMessageHandler previousHandler = nullptr;

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0) {
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Qt ends its start with a fatal message when no window system works: the player gets the one
// line instead, without the core dump of an abort.
void startMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const std::string line = failureLine + '\n';
        writeAll(realStderr, line.data(), line.size());
        std::_Exit(1);
    }
    previousHandler(type, context, message);
}

} // namespace

std::unique_ptr<QApplication> startOnDisplay(int& argc, char** argv) {
    const DisplayChoice choice = chooseDisplay();
    if (choice.refusal) {
        std::fprintf(stderr, "%s\n", choice.refusal->c_str());
        return nullptr;
    }
    if (choice.platforms) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*choice.platforms));
    }
    failureLine = choice.failure;
    // Every line written while Qt starts goes to a file in memory first: libX11 writes its
    // own complaint of a refused connection straight to stderr.
    const int held = ::memfd_create("varko-start", MFD_CLOEXEC);
    realStderr = held >= 0 ? ::dup(STDERR_FILENO) : -1;
    if (realStderr >= 0) {
        std::fflush(stderr);
        ::dup2(held, STDERR_FILENO);
    } else {
        realStderr = STDERR_FILENO;
    }
    previousHandler = qInstallMessageHandler(startMessage);

    auto application = std::make_unique<QApplication>(argc, argv);

    qInstallMessageHandler(previousHandler);
    if (realStderr != STDERR_FILENO) {
        std::fflush(stderr);
        ::dup2(realStderr, STDERR_FILENO);
        ::close(realStderr);
        realStderr = STDERR_FILENO;
        // What Qt said on its way to a window system that works is still the player's news.
        char buffer[4096];
        ssize_t size = 0;
        for (off_t at = 0; (size = ::pread(held, buffer, sizeof buffer, at)) > 0; at += size) {
            writeAll(STDERR_FILENO, buffer, static_cast<std::size_t>(size));
        }
    }
    if (held >= 0) {
        ::close(held);
    }
    return application;
}

} // namespace varko
