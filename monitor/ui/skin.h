// Skin pictures by resource id or name (":/skin/<id>.png"). A missing picture gives an
// empty pixmap, so the window still works without its skin. Sizes of pictures are in
// logical pixels (LogicalSize), whatever their scale. Pictures are decoded from their files
// each time (no pixmap cache): a picture a control shows is decoded when the control comes
// on the screen and released when it leaves it.
#pragma once

#include <QLabel>
#include <QPixmap>

#include <string>
#include <string_view>

namespace monitor {

// At the scale that fits the screens' device pixel ratio (the highest of them).
QPixmap SkinPixmap(int id);
QPixmap SkinPixmap(std::string_view name);
// At the scale that fits a given ratio; the picture as laid out when no drawing fits it.
QPixmap SkinPixmap(std::string_view name, qreal devicePixelRatio);
// The size SkinPixmap(name) takes in the layout, read without decoding the picture.
QSize SkinPictureSize(std::string_view name);

// Puts picture `id` into the image (0 clears it), sizes the image to it and records the
// id in the image's "skinId" property. The image holds the decoded picture only while it
// is on the screen.
void SetSkinPicture(QLabel *image, int id);
// The same for a picture by name; an empty name clears it.
void SetSkinPicture(QLabel *image, std::string_view name);
int SkinPictureOf(const QLabel *image);
// Sizes the image to its picture (shown or not yet decoded), as adjustSize() does to a shown one.
void FitToSkinPicture(QLabel *image);

// A window's backdrop picture: decoded when the window first paints it, released when the
// window hides.
class SkinBackdrop : public QObject {
public:
    explicit SkinBackdrop(QWidget *window);

    // The picture by name; an empty name: none.
    void setPicture(std::string_view name);
    // Its layout size, known without decoding it; invalid when there is none.
    QSize size() const { return size_; }
    // The decoded picture (empty when there is none).
    const QPixmap &pixmap();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::string name_;
    QSize size_;
    QPixmap pixmap_;
};

} // namespace monitor
