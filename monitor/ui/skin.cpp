#include "ui/skin.h"

#include <QGuiApplication>

#include "skin_ids.h"
#include "ui/accessibility.h"
#include "ui/picture_scale.h"

namespace monitor {

QPixmap SkinPixmap(std::string_view name, qreal devicePixelRatio)
{
    const int scale = PictureScaleFor(devicePixelRatio);
    QPixmap picture(QString::fromStdString(wlan::skin::resourcePath(name, scale)));
    if (picture.isNull())
        return QPixmap(QString::fromStdString(wlan::skin::resourcePath(name)));
    picture.setDevicePixelRatio(scale);
    return picture;
}

QPixmap SkinPixmap(std::string_view name) { return SkinPixmap(name, qApp ? qApp->devicePixelRatio() : 1.0); }

QPixmap SkinPixmap(int id) { return SkinPixmap(std::to_string(id)); }

void SetSkinPicture(QLabel *image, int id)
{
    const QPixmap picture = id > 0 ? SkinPixmap(id) : QPixmap();
    image->setPixmap(picture);
    if (!picture.isNull())
        image->resize(LogicalSize(picture));
    image->setProperty("skinId", id);
    access::NameMayHaveChanged(image);
}

int SkinPictureOf(const QLabel *image) { return image->property("skinId").toInt(); }

} // namespace monitor
