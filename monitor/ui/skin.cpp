#include "ui/skin.h"

#include "skin_ids.h"

namespace monitor {

QPixmap SkinPixmap(std::string_view name)
{
    return QPixmap(QString::fromStdString(wlan::skin::resourcePath(name)));
}

QPixmap SkinPixmap(int id) { return QPixmap(QString::fromStdString(wlan::skin::resourcePath(id))); }

void SetSkinPicture(QLabel *image, int id)
{
    const QPixmap picture = id > 0 ? SkinPixmap(id) : QPixmap();
    image->setPixmap(picture);
    if (!picture.isNull())
        image->resize(picture.size());
    image->setProperty("skinId", id);
}

int SkinPictureOf(const QLabel *image) { return image->property("skinId").toInt(); }

} // namespace monitor
