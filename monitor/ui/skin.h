// Skin pictures by resource id or name (":/skin/<id>.png"). A missing picture gives an
// empty pixmap, so the window still works without its skin.
#pragma once

#include <QLabel>
#include <QPixmap>

#include <string_view>

namespace monitor {

QPixmap SkinPixmap(int id);
QPixmap SkinPixmap(std::string_view name);

// Puts picture `id` into the image (0 clears it), sizes the image to it and records the
// id in the image's "skinId" property.
void SetSkinPicture(QLabel *image, int id);
int SkinPictureOf(const QLabel *image);

} // namespace monitor
