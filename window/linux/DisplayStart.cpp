#include "DisplayStart.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace varko {

namespace {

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

// Every line written while it lives goes to a file in memory first, and then to stderr as it
// goes: libX11 writes its own complaint of a refused connection straight to stderr.
class HeldStderr {
public:
    HeldStderr() : held_(::memfd_create("varko-start", MFD_CLOEXEC)) {
        stderr_ = held_ >= 0 ? ::dup(STDERR_FILENO) : -1;
        if (stderr_ >= 0) {
            std::fflush(stderr);
            ::dup2(held_, STDERR_FILENO);
        } else {
            stderr_ = STDERR_FILENO;
        }
    }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;
    // What Qt said on its way to a window system that works is still the player's news.
    ~HeldStderr() {
        if (stderr_ != STDERR_FILENO) {
            std::fflush(stderr);
            ::dup2(stderr_, STDERR_FILENO);
            ::close(stderr_);
            char buffer[4096];
            ssize_t size = 0;
            for (off_t at = 0; (size = ::pread(held_, buffer, sizeof buffer, at)) > 0; at += size) {
                writeAll(STDERR_FILENO, buffer, static_cast<std::size_t>(size));
            }
        }
        if (held_ >= 0) {
            ::close(held_);
        }
    }

    // Where a line for the player goes while the rest is held.
    int playerStderr() const { return stderr_; }

private:
    int held_;
    int stderr_;
};

// While it lives, Qt's fatal message, which ends its start when no window system works, gives
// the player `line` instead, without the core dump of an abort; other messages go on as before.
class FatalAsOneLine {
public:
    FatalAsOneLine(std::string line, int fd) : line_(std::move(line) + '\n'), fd_(fd) {
        watching = this;
        previous_ = qInstallMessageHandler(message);
    }
    FatalAsOneLine(const FatalAsOneLine&) = delete;
    FatalAsOneLine& operator=(const FatalAsOneLine&) = delete;
    ~FatalAsOneLine() {
        qInstallMessageHandler(previous_);
        watching = nullptr;
    }

private:
    static void message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            writeAll(watching->fd_, watching->line_.data(), watching->line_.size());
            std::_Exit(1);
        }
        watching->previous_(type, context, text);
    }

    // Qt's handler is a plain function: it finds the one that is installed here.
    static inline const FatalAsOneLine* watching = nullptr;

    std::string line_;
    int fd_;
    QtMessageHandler previous_ = nullptr;
};

// The program's arguments, with the window systems to try where some were left out. They come
// first, so that a -platform the player gives still has the last word, as it had over the
// environment.
struct Arguments {
    Arguments(int argc, char** argv, const std::optional<std::string>& platforms)
        : words(argv, argv + argc) {
        if (platforms && !words.empty()) {
            words.insert(words.begin() + 1, {"-platform", *platforms});
        }
        for (std::string& word : words) {
            pointers.push_back(word.data());
        }
        pointers.push_back(nullptr);
        count = static_cast<int>(words.size());
    }

    std::vector<std::string> words;
    std::vector<char*> pointers;
    int count = 0;
};

// Qt keeps the arguments it was given for as long as it lives: these live with it.
class StartedApplication : private Arguments, public QApplication {
public:
    StartedApplication(int argc, char** argv, const std::optional<std::string>& platforms)
        : Arguments(argc, argv, platforms), QApplication(count, pointers.data()) {}
};

} // namespace

std::unique_ptr<QApplication> startOnDisplay(const DisplayChoice& choice, int argc, char** argv) {
    if (choice.refusal) {
        std::fprintf(stderr, "%s\n", choice.refusal->c_str());
        return nullptr;
    }
    const HeldStderr held;
    const FatalAsOneLine fatal(choice.failure, held.playerStderr());
    return std::make_unique<StartedApplication>(argc, argv, choice.platforms);
}

} // namespace varko
