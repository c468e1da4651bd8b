#include "ui/skin.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QTimer>

#include <malloc.h>

#include <map>

#include "skin_ids.h"
#include "ui/accessibility.h"
#include "ui/picture_scale.h"

namespace monitor {
namespace {

struct PictureFile {
    QString path;
    int scale = 1;
};

// The drawing that fits the ratio, else the one as laid out.
PictureFile FindPicture(std::string_view name, qreal devicePixelRatio)
{
    const int scale = PictureScaleFor(devicePixelRatio);
    const QString scaled = QString::fromStdString(wlan::skin::resourcePath(name, scale));
    if (scale != 1 && QImageReader(scaled).canRead())
        return {scaled, scale};
    return {QString::fromStdString(wlan::skin::resourcePath(name)), 1};
}

qreal ScreenRatio() { return qApp ? qApp->devicePixelRatio() : 1.0; }

const char *const kPictureProperty = "skinPicture";

// Gives a labelled picture its pixels while the label is on the screen. The pictures decoded
// while a window is up are kept until it goes (tabs and hover pictures come back often).
class PictureWhileShown : public QObject {
public:
    static PictureWhileShown &instance()
    {
        static PictureWhileShown *filter = [] {
            // Gone with the application, not after it.
            qAddPostRoutine([] { instance().shown_.clear(); });
            return new PictureWhileShown;
        }();
        return *filter;
    }

    void fill(QLabel *image)
    {
        const QString name = image->property(kPictureProperty).toString();
        if (name.isEmpty()) {
            image->setPixmap(QPixmap());
            return;
        }
        QPixmap &picture = shown_[name];
        if (picture.isNull())
            picture = SkinPixmap(name.toStdString());
        image->setPixmap(picture);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A label being destroyed is a plain widget by now.
        auto *image = qobject_cast<QLabel *>(watched);
        if (!image)
            return false;
        if (event->type() == QEvent::Show && image->pixmap().isNull())
            fill(image);
        else if (event->type() == QEvent::Hide) {
            image->setPixmap(QPixmap());
            if (!image->window()->isVisible() || image->window()->isMinimized())
                release();
        }
        return false;
    }

private:
    // The window's pictures go; so does the heap they leave free, once its children all hid
    // (the allocator keeps freed heap for later otherwise).
    void release()
    {
        shown_.clear();
        if (trimPending_)
            return;
        trimPending_ = true;
        QTimer::singleShot(0, this, [this] {
            trimPending_ = false;
            malloc_trim(0);
        });
    }

    std::map<QString, QPixmap> shown_;
    bool trimPending_ = false;
};

} // namespace

QPixmap SkinPixmap(std::string_view name, qreal devicePixelRatio)
{
    const PictureFile file = FindPicture(name, devicePixelRatio);
    QImage image = QImageReader(file.path).read();
    if (image.isNull())
        return {};
    QPixmap picture = QPixmap::fromImage(std::move(image));
    picture.setDevicePixelRatio(file.scale);
    return picture;
}

QPixmap SkinPixmap(std::string_view name) { return SkinPixmap(name, ScreenRatio()); }

QPixmap SkinPixmap(int id) { return SkinPixmap(std::to_string(id)); }

QSize SkinPictureSize(std::string_view name)
{
    // The skin table knows every drawing's layout size; a picture outside it is asked.
    if (const wlan::skin::Entry *entry = wlan::skin::findEntry(name))
        return QSize(entry->width * entry->frames, entry->height);
    const PictureFile file = FindPicture(name, ScreenRatio());
    const QSize pixels = QImageReader(file.path).size();
    return pixels.isValid() ? pixels / file.scale : QSize();
}

void SetSkinPicture(QLabel *image, std::string_view name)
{
    image->installEventFilter(&PictureWhileShown::instance());
    image->setProperty(kPictureProperty, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (image->isVisible() || name.empty())
        PictureWhileShown::instance().fill(image);
    else
        image->setPixmap(QPixmap());
    if (const QSize size = name.empty() ? QSize() : SkinPictureSize(name); size.isValid())
        image->resize(size);
}

void SetSkinPicture(QLabel *image, int id)
{
    SetSkinPicture(image, id > 0 ? std::to_string(id) : std::string());
    image->setProperty("skinId", id);
    access::NameMayHaveChanged(image);
}

int SkinPictureOf(const QLabel *image) { return image->property("skinId").toInt(); }

void FitToSkinPicture(QLabel *image)
{
    const QString name = image->property(kPictureProperty).toString();
    if (const QSize size = name.isEmpty() ? QSize() : SkinPictureSize(name.toStdString()); size.isValid())
        image->resize(size);
    else
        image->adjustSize();
}

SkinBackdrop::SkinBackdrop(QWidget *window)
    : QObject(window)
{
    window->installEventFilter(this);
}

void SkinBackdrop::setPicture(std::string_view name)
{
    name_ = std::string(name);
    size_ = name.empty() ? QSize() : SkinPictureSize(name);
    pixmap_ = QPixmap();
}

const QPixmap &SkinBackdrop::pixmap()
{
    if (pixmap_.isNull() && !name_.empty())
        pixmap_ = SkinPixmap(name_);
    return pixmap_;
}

bool SkinBackdrop::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = static_cast<QWidget *>(watched);
    QBackingStore *store = window->backingStore();
    if (event->type() == QEvent::Hide) {
        pixmap_ = QPixmap();
        // The toolkit's picture of the window is as large as the window (four times at ratio
        // 2) and a hidden window needs none. One pixel, not none: X takes no empty picture.
        if (store)
            store->resize(QSize(1, 1));
    } else if (event->type() == QEvent::Show && store && store->size() != window->size()) {
        // Painted anew when it comes back, not put on the screen from the small picture.
        window->update();
    }
    return false;
}

} // namespace monitor
