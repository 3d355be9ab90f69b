#include "CanberraBell.h"

#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <optional>
#include <unistd.h>

namespace {

constexpr const char* kCanberra = varko::CanberraBell::kLibrary;

bool mapped(const char* library) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

// Runs action with this process's stderr going to a file, and returns what it wrote there.
template <typename Action> QByteArray stderrOf(Action action) {
    QTemporaryFile file;
    if (!file.open()) {
        qFatal("no temporary file for stderr");
    }
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    file.seek(0);
    return file.readAll();
}

// The soname a loaded library records for itself, or "" when it has none.
QByteArray sonameOf(void* library) {
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0) {
        return {};
    }
    const char* strings = nullptr;
    std::optional<ElfW(Xword)> soname;
    for (const ElfW(Dyn)* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_STRTAB) {
            strings = reinterpret_cast<const char*>(entry->d_un.d_ptr);
        } else if (entry->d_tag == DT_SONAME) {
            soname = entry->d_un.d_val;
        }
    }
    return strings != nullptr && soname ? QByteArray(strings + *soname) : QByteArray();
}

} // namespace

class TestCanberraBell : public QObject {
    Q_OBJECT

private slots:
    // Made, the bell costs nothing: libcanberra is mapped by the first sound, not before.
    void libraryIsOpenedOnTheFirstSoundOnly() {
        QVERIFY2(!mapped(kCanberra), "libcanberra is mapped before any bell exists");
        varko::CanberraBell bell;
        QVERIFY(!mapped(kCanberra));
        bell.sound();
        QVERIFY(mapped(kCanberra));
    }

    // The bell opens libcanberra by the name the installed library gives itself, which is
    // there for every player, not only where the -dev package put an unversioned link.
    void libraryIsOpenedByItsSoname() {
        void* library = dlopen(kCanberra, RTLD_LAZY | RTLD_LOCAL);
        QVERIFY2(library != nullptr, dlerror());
        const QByteArray soname = sonameOf(library);
        dlclose(library);
        QCOMPARE(QByteArray(kCanberra), soname);
    }

    // A hit asks the desktop for its "bell" event sound, the name sound themes give it.
    void aHitPlaysTheDesktopsBellSound() {
        varko::CanberraBell bell(VARKO_FAKE_CANBERRA);
        QVERIFY(bell.play());
        void* fake = dlopen(VARKO_FAKE_CANBERRA, RTLD_LAZY | RTLD_NOLOAD);
        QVERIFY(fake != nullptr);
        const auto lastEventId =
            reinterpret_cast<const char* (*)()>(dlsym(fake, "fake_canberra_last_event_id"));
        QVERIFY(lastEventId != nullptr);
        QCOMPARE(QByteArray(lastEventId()), QByteArray("bell"));
        dlclose(fake);
    }

    // A missing sound device costs nothing but the sound: no line on stderr, hit after hit.
    void missingSoundDeviceIsSilent_data() {
        QTest::addColumn<QByteArray>("device");
        QTest::newRow("card that is not there") << QByteArray("hw:99");
        QTest::newRow("device nobody defined") << QByteArray("varko_no_such_device");
    }
    void missingSoundDeviceIsSilent() {
        QFETCH(QByteArray, device);
        // libcanberra reads these when a context is made: its ALSA backend, on that device.
        qputenv("CANBERRA_DRIVER", "alsa");
        qputenv("CANBERRA_DEVICE", device);
        varko::CanberraBell bell;
        bool played = false;
        const QByteArray written = stderrOf([&] {
            for (int hit = 0; hit < 3; ++hit) {
                played = bell.play() || played;
            }
        });
        qunsetenv("CANBERRA_DRIVER");
        qunsetenv("CANBERRA_DEVICE");
        QVERIFY(!played);
        QCOMPARE(written, QByteArray());
    }

    // Without the library the beep is silent too, and says nothing.
    void missingLibraryIsSilent() {
        varko::CanberraBell bell("libvarko-no-such-library.so.0");
        const QByteArray written = stderrOf([&] {
            QVERIFY(!bell.play());
            QVERIFY(!bell.play());
        });
        QCOMPARE(written, QByteArray());
    }
};

QTEST_APPLESS_MAIN(TestCanberraBell)
#include "tst_canberrabell.moc"
