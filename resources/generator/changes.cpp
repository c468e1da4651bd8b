#include "changes.h"

#include <QFile>
#include <QRectF>
#include <QTextStream>

#include "frame_changes.h"

namespace skingen {

void addStripChanges(StripChanges &changes, const wlan::skin::Entry &entry, const QImage &strip, int scale)
{
    std::vector<QImage> frames;
    const QSize frame = QSize(entry.width, entry.height) * scale;
    for (int i = 0; i < entry.frames; ++i)
        frames.push_back(strip.copy(QRect(QPoint(i * frame.width(), 0), frame)));
    std::vector<QRect> &stripRects = changes[std::string(entry.name)];
    stripRects.resize(frames.size());
    const std::vector<QRect> rects = wlan::skin::ChangedRects(frames);
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].isNull())
            continue;
        const QRectF logical(QPointF(rects[i].topLeft()) / scale, QSizeF(rects[i].size()) / scale);
        stripRects[i] |= logical.toAlignedRect();
    }
}

bool writeStripChanges(const StripChanges &changes, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "// Written by skin_generator: per animation strip and frame, the rectangle (layout pixels) that\n"
        << "// holds every pixel differing from the frame before it, at either picture scale.\n"
        << "#pragma once\n\n#include <array>\n#include <string_view>\n\n#include \"skin_ids.h\"\n\n"
        << "namespace wlan::skin {\n\nstruct FrameChange {\n    int x, y, width, height;\n};\n\n"
        << "struct StripChange {\n    std::string_view name;\n"
        << "    std::array<FrameChange, kAnimationFrames> frames;\n};\n\n"
        << "inline constexpr StripChange kStripChanges[] = {\n";
    for (const auto &[name, rects] : changes) {
        out << "    {\"" << QString::fromStdString(name) << "\",\n     {{";
        for (size_t i = 0; i < rects.size(); ++i)
            out << (i == 0       ? ""
                    : i % 4 == 0 ? ",\n       "
                                 : ", ")
                << "{" << rects[i].x() << ", " << rects[i].y() << ", " << rects[i].width() << ", " << rects[i].height()
                << "}";
        out << "}}},\n";
    }
    out << "};\n\n} // namespace wlan::skin\n";
    out.flush();
    return out.status() == QTextStream::Ok;
}

} // namespace skingen
