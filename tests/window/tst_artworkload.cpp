#include "Artwork.h"
#include "Picture.h"

#include <QtTest>
#include <link.h>

using namespace varko;

namespace {

// The shared objects of the process that come from Qt's image format plugins folder.
QStringList loadedImagePlugins() {
    QStringList found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* list) {
            const QString path = QString::fromLocal8Bit(info->dlpi_name);
            if (path.contains(QLatin1String("/imageformats/"))) {
                static_cast<QStringList*>(list)->append(path);
            }
            return 0;
        },
        &found);
    return found;
}

} // namespace

class TestArtworkLoad : public QObject {
    Q_OBJECT

private slots:
    // Loading the pictures asks no image format plugin: they are all PNG, which Qt reads itself,
    // and loading the plugins only to ask them would hold up the start of the program.
    void loadingTheArtworkLoadsNoImagePlugin() {
        QVERIFY2(loadedImagePlugins().isEmpty(), "loaded before the artwork");
        const Artwork artwork;
        QVERIFY(!artwork.picture(PictureId::Spider).isNull());
        QCOMPARE(loadedImagePlugins(), QStringList());
    }

    // Every picture is read whole: the size its id promises, and opaque pixels where it draws.
    void everyPictureIsReadAtItsSize() {
        const Artwork artwork;
        for (int i = int(PictureId::Creature256); i <= int(PictureId::Ball); ++i) {
            const auto id = static_cast<PictureId>(i);
            const QImage image = artwork.picture(id).toImage();
            QVERIFY2(!image.isNull(), pictureName(id));
            QCOMPARE(image.size(), QSize(pictureSize(id).width, pictureSize(id).height));
            QVERIFY2(image.hasAlphaChannel(), pictureName(id));
            QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 255);
        }
        const QCursor& pointer = artwork.pointer();
        QCOMPARE(pointer.pixmap().size(), QSize(32, 32));
    }
};

QTEST_MAIN(TestArtworkLoad)
#include "tst_artworkload.moc"
