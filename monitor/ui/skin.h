// Skin pictures by resource id or name (":/skin/<id>.png"). A missing picture gives an
// empty pixmap, so the window still works without its skin. Sizes of pictures are in
// logical pixels (LogicalSize), whatever their scale.
#pragma once

#include <QLabel>
#include <QPixmap>

#include <string_view>

namespace monitor {

// At the scale that fits the screens' device pixel ratio (the highest of them).
QPixmap SkinPixmap(int id);
QPixmap SkinPixmap(std::string_view name);
// At the scale that fits a given ratio; the picture as laid out when no drawing fits it.
QPixmap SkinPixmap(std::string_view name, qreal devicePixelRatio);

// Puts picture `id` into the image (0 clears it), sizes the image to it and records the
// id in the image's "skinId" property.
void SetSkinPicture(QLabel *image, int id);
int SkinPictureOf(const QLabel *image);

} // namespace monitor
