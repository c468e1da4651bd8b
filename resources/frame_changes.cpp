#include "frame_changes.h"

namespace wlan::skin {

std::vector<QRect> ChangedRects(const std::vector<QImage> &frames)
{
    std::vector<QRect> changed(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        const QImage &now = frames[i];
        const QImage &before = frames[(i + frames.size() - 1) % frames.size()];
        if (now.size() != before.size()) {
            changed[i] = now.rect();
            continue;
        }
        QRect rect;
        for (int y = 0; y < now.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(now.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(before.constScanLine(y));
            for (int x = 0; x < now.width(); ++x)
                if (a[x] != b[x])
                    rect |= QRect(x, y, 1, 1);
        }
        changed[i] = rect;
    }
    return changed;
}

} // namespace wlan::skin
