// Draws every picture of the skin table, once as it is and once at twice the size
// ("<name>@2x.png", for screens of twice the pixel density), the program's icon at the
// sizes of the desktop's icon theme, and writes them with the resource collection file
// and the sounds into a resources folder, with what changes between the frames of each
// animation (skin_changes.h):
//   skin_generator <resources folder> [--sheet <png>]
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <vector>

#include "changes.h"
#include "painters.h"
#include "style.h"
#include "sheet.h"
#include "sounds.h"

namespace {

// Returns the exit code 1, so that main can report and leave in a single return statement.
int fail(const QString &message)
{
    std::fprintf(stderr, "skin_generator: %s\n", qPrintable(message));
    return 1;
}

// Lists two files for every table entry, the plain one and "@2x". The names have to agree with
// those main saves under "skin/", because the resource compiler looks the files up by these paths.
bool writeResourceCollection(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<!-- Written by skin_generator from skin_ids.h -->\n<RCC version=\"1.0\">\n"
        << "  <qresource prefix=\"/skin\">\n";
    for (const wlan::skin::Entry &entry : wlan::skin::kEntries) {
        const QString name = QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
        for (const QString &suffix : {QString(), QStringLiteral("@2x")})
            out << "    <file alias=\"" << name << suffix << ".png\">skin/" << name << suffix << ".png</file>\n";
    }
    out << "  </qresource>\n</RCC>\n";
    // The stream buffers its text, so it is flushed before the status is read; otherwise a failed
    // write could go unnoticed.
    out.flush();
    return out.status() == QTextStream::Ok;
}

// The program's icon (the link-up tray picture) at the sizes of the hicolor theme.
bool writeThemeIcons(const QDir &root, const skingen::Painter &painter)
{
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
        // A copy of the entry is resized, which leaves the table untouched. The painter takes the
        // new size from it, so no picture is scaled up.
        wlan::skin::Entry entry = *wlan::skin::findEntry("ICO00");
        entry.width = entry.height = size;
        if (!root.mkpath(folder) || !painter(entry).save(root.filePath(folder + "/qrx72db.png"), "PNG", 0))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || (args.size() != 1 && !(args.size() == 3 && args[1] == "--sheet")))
        return fail(QStringLiteral("usage: skin_generator <resources folder> [--sheet <png>]"));

    const QDir root(args[0]);
    if (!root.mkpath("skin") || !root.mkpath("sounds"))
        return fail(QStringLiteral("cannot create the folders under ") + root.path());

    skingen::PainterMap painters;
    skingen::addFacePainters(painters);
    skingen::addPagePainters(painters);
    skingen::addIconPainters(painters);
    skingen::addAnimationPainters(painters);

    std::vector<std::pair<QString, QImage>> drawn;
    skingen::StripChanges changes;
    for (const int scale : {1, 2}) {
        skingen::setPictureScale(scale);
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        for (const wlan::skin::Entry &entry : wlan::skin::kEntries) {
            const QString name = QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
            const auto painter = painters.find(entry.name);
            if (painter == painters.end())
                return fail(QStringLiteral("no painter for ") + name);
            const QImage image = painter->second(entry).convertToFormat(QImage::Format_ARGB32);
            if (image.size() != QSize(entry.width * entry.frames, entry.height) * scale)
                return fail(
                    QStringLiteral("%1%2 drawn %3x%4").arg(name, suffix).arg(image.width()).arg(image.height()));
            if (!image.save(root.filePath("skin/" + name + suffix + ".png"), "PNG", 0))
                return fail(QStringLiteral("cannot write ") + name + suffix);
            if (scale == 1)
                drawn.emplace_back(name, image);
            if (entry.kind == wlan::skin::Kind::Animation)
                skingen::addStripChanges(changes, entry, image, scale);
        }
    }
    skingen::setPictureScale(1);
    if (!writeThemeIcons(root, painters.at("ICO00")))
        return fail(QStringLiteral("cannot write the icons under ") + root.filePath("icons"));
    if (painters.size() != std::size(wlan::skin::kEntries))
        return fail(QStringLiteral("painters for pictures that are not in the table"));
    if (!skingen::writeStripChanges(changes, root.filePath("skin_changes.h")))
        return fail(QStringLiteral("cannot write skin_changes.h"));
    if (!writeResourceCollection(root.filePath("skin.qrc")))
        return fail(QStringLiteral("cannot write skin.qrc"));
    if (!skingen::writeSounds(root.filePath("sounds")))
        return fail(QStringLiteral("cannot write the sounds"));
    if (args.size() == 3 && !skingen::writeContactSheet(drawn, args[2]))
        return fail(QStringLiteral("cannot write the contact sheet ") + args[2]);
    return 0;
}
