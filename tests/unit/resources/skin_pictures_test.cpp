// Every picture of the skin table is in the linked resources, with its size, and
// looks like a picture (not a blank stand-in); pairs that must differ do.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <cstdlib>
#include <gtest/gtest.h>

#include "skin_ids.h"

namespace {

// Mean difference per channel (0..255) between a picture and its twice-size drawing
// shrunk back: up to about 9 for the same drawing, while pictures of the table that
// differ only a little (the system button and its hover state) are about 15 apart.
constexpr double kSameDrawing = 12.0;

using wlan::skin::Entry;
using wlan::skin::Kind;

class SkinPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Static, because QGuiApplication keeps references to argc and argv and they must outlive
        // this function.
        static int argc = 1;
        static char name[] = "skin_resources_test";
        static char *argv[] = {name, nullptr};
        // A process may hold only one application object, so an existing one is kept.
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv); // lives for the process, as Qt expects
    }

    // A missing or unreadable resource gives a null image rather than an error, so callers must
    // check for it or compare sizes.
    static QImage load(std::string_view name) { return QImage(QString::fromStdString(wlan::skin::resourcePath(name))); }

    // Counts different ARGB values, so the same red at two transparencies counts as two colours. A
    // blank picture gives 1.
    static int distinctColours(const QImage &image)
    {
        QSet<QRgb> colours;
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                colours.insert(argb.pixel(x, y));
        return int(colours.size());
    }
};

TEST_F(SkinPictures, EveryTableEntryLoadsWithItsSize)
{
    for (const Entry &entry : wlan::skin::kEntries) {
        SCOPED_TRACE(std::string(entry.name));
        const QImage image = load(entry.name);
        // Ends the whole test at the first picture that does not load; the checks below only
        // record a failure and let the loop go on.
        ASSERT_FALSE(image.isNull());
        // Frames lie side by side in one strip, so only the width grows with their number: four
        // frames of 20 x 10 make an 80 x 10 picture.
        EXPECT_EQ(image.width(), entry.width * entry.frames);
        EXPECT_EQ(image.height(), entry.height);
        EXPECT_GE(distinctColours(image), 3) << "a plain picture";
    }
}

// The twice-size picture is the same drawing with twice the pixels: shrunk to the
// picture's size it matches it up to the edges the finer drawing smooths.
TEST_F(SkinPictures, EveryPictureComesAtTwiceTheSizeAsTheSameDrawing)
{
    for (const Entry &entry : wlan::skin::kEntries) {
        SCOPED_TRACE(std::string(entry.name));
        const QImage image = load(entry.name).convertToFormat(QImage::Format_ARGB32);
        const QImage twice = QImage(QString::fromStdString(wlan::skin::resourcePath(entry.name, 2)))
                                 .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(twice.isNull());
        // Also stops when the normal picture failed to load: its size is then 0 x 0, which a
        // loaded twice-size picture cannot match. Without that the division below would be by
        // zero.
        ASSERT_EQ(twice.size(), image.size() * 2);
        const QImage shrunk = twice.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        qint64 difference = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb a = image.pixel(x, y), b = shrunk.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        // Each pixel adds four channel differences, hence the 4.0. A 16 x 16 picture has 1024
        // channels, so its summed difference must stay below 12288 to pass the limit of 12.
        const double perChannel = double(difference) / (4.0 * image.width() * image.height());
        EXPECT_LT(perChannel, kSameDrawing) << "mean difference per channel";
        // The finer drawing need not have the same number of colours, so half is enough; the
        // division rounds down, and 7 colours ask for 3.
        EXPECT_GE(distinctColours(twice), distinctColours(image) / 2) << "a plain picture";
    }
}

// These sizes are written out instead of read from kEntries, so a wrong size in the table cannot
// confirm itself.
TEST_F(SkinPictures, SizesOfThePartSixTableHold)
{
    struct Expected {
        int id, width, height;
    };
    const Expected table[] = {{1001, 580, 435}, {1002, 436, 248}, {1003, 435, 245}, {1004, 435, 245}, {1011, 435, 245},
                              {1012, 435, 245}, {1013, 435, 245}, {1014, 435, 245}, {1015, 435, 245}, {1018, 435, 245},
                              {1020, 435, 245}, {1021, 435, 245}, {1005, 129, 21},  {1006, 182, 21},  {1010, 395, 137},
                              {1022, 136, 83},  {1023, 136, 83},  {1024, 136, 83},  {1027, 112, 120}, {1029, 112, 120},
                              {1028, 118, 13},  {1081, 118, 28},  {1082, 118, 28},  {1083, 118, 28},  {1084, 118, 28},
                              {1085, 118, 28},  {1086, 118, 28},  {1091, 27, 27},   {1093, 27, 27},   {1095, 27, 27}};
    for (const Expected &expected : table) {
        SCOPED_TRACE(expected.id);
        const QImage image(QString::fromStdString(wlan::skin::resourcePath(expected.id)));
        // A picture that fails to load has size 0 x 0 and fails here, so this loop needs no
        // separate null check.
        EXPECT_EQ(image.size(), QSize(expected.width, expected.height));
    }
    for (int id : {1007, 1008, 1009, 1016, 1017}) { // animation titles: up to 371 x 24
        SCOPED_TRACE(id);
        const QImage image(QString::fromStdString(wlan::skin::resourcePath(id)));
        // Needed here, since the 0 x 0 size of a missing picture would pass both upper limits
        // below.
        ASSERT_FALSE(image.isNull());
        EXPECT_LE(image.width(), 371);
        EXPECT_LE(image.height(), 24);
    }
    for (int id : {1032, 1033, 1035, 1036, 1041, 1042, 1044, 1045, 1046, 1047, 1050, 1051, 1053, 1054}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(QImage(QString::fromStdString(wlan::skin::resourcePath(id))).size(), QSize(128, 35));
    }
}

// Compares whole sets, so a leftover file in the resources fails just as a missing one does. Each
// table entry stands for two files, the plain one and the @2x one.
TEST_F(SkinPictures, ResourcesHoldExactlyTheTableAtBothScales)
{
    QSet<QString> inTable;
    for (const Entry &entry : wlan::skin::kEntries) {
        const QString name = QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
        inTable.insert(name + ".png");
        inTable.insert(name + "@2x.png");
    }
    // The set swallows duplicates, so a repeated name shows up as a count below two per entry.
    EXPECT_EQ(inTable.size(), 2 * qsizetype(std::size(wlan::skin::kEntries))) << "a name appears twice";
    const QStringList present = QDir(QStringLiteral(":/skin")).entryList(QDir::Files);
    EXPECT_EQ(QSet<QString>(present.begin(), present.end()), inTable);
}

TEST_F(SkinPictures, TrayImageListLoadsFifteenIconsOfThreeKinds)
{
    ASSERT_EQ(wlan::skin::kTrayImageList.size(), 15u);
    for (std::string_view name : wlan::skin::kTrayImageList) {
        SCOPED_TRACE(std::string(name));
        const QIcon icon(QString::fromStdString(wlan::skin::resourcePath(name)));
        EXPECT_FALSE(icon.isNull());
        // A QIcon can be non-null although its file does not exist, so this is the check that
        // proves loading. QIcon shrinks but does not enlarge, so a smaller source fails too.
        EXPECT_EQ(icon.pixmap(16, 16).size(), QSize(16, 16));
    }
    const QImage linkUp = load("ICO00"), scanning = load("ICO01"), disabled = load("ICO02");
    // Three comparisons, because inequality does not carry over: the first two could hold while
    // scanning and disabled were the same picture.
    EXPECT_NE(linkUp, scanning);
    EXPECT_NE(linkUp, disabled);
    EXPECT_NE(scanning, disabled);
}

TEST_F(SkinPictures, AnimationStripsMoveFromFrameToFrame)
{
    for (const Entry &entry : wlan::skin::kEntries) {
        if (entry.kind != Kind::Animation)
            continue;
        SCOPED_TRACE(std::string(entry.name));
        // With a single frame, next below would be 0 again and the frame would be compared with
        // itself.
        ASSERT_GT(entry.frames, 1);
        const QImage strip = load(entry.name);
        // QImage::copy fills whatever lies outside the picture with empty pixels, so a strip of
        // the wrong width has to stop the test before frames are cut from it.
        ASSERT_EQ(strip.width(), entry.width * entry.frames);
        for (int frame = 0; frame < entry.frames; ++frame) {
            const QImage current = strip.copy(frame * entry.width, 0, entry.width, entry.height);
            // Wraps round so the last frame is also compared with the first: four frames give the
            // pairs 0-1, 1-2, 2-3 and 3-0. Frames further apart may be equal.
            const int next = (frame + 1) % entry.frames;
            EXPECT_NE(current, strip.copy(next * entry.width, 0, entry.width, entry.height))
                << "frame " << frame << " repeats";
            EXPECT_GE(distinctColours(current), 3) << "frame " << frame << " is blank";
        }
    }
}

TEST_F(SkinPictures, PairedPicturesDiffer)
{
    // Only the listed pairs are compared: 1091 and 1095 each differ from 1093 but may equal one
    // another. 1005 and 1006 already differ in width, 129 against 182.
    const std::pair<int, int> pairs[] = {
        {1032, 1033}, {1035, 1036}, {1041, 1042}, {1044, 1045}, {1046, 1047}, {1050, 1051}, {1053, 1054}, // hover
        {1081, 1082}, {1083, 1084}, {1085, 1086},                                                         // tabs
        {1091, 1093}, {1093, 1095}, {1027, 1029}, {1022, 1023}, {1023, 1024}, {1005, 1006}};
    for (const auto &[first, second] : pairs) {
        SCOPED_TRACE(std::to_string(first) + "/" + std::to_string(second));
        // Two null images compare equal, so a pair that is missing altogether fails here.
        EXPECT_NE(QImage(QString::fromStdString(wlan::skin::resourcePath(first))),
                  QImage(QString::fromStdString(wlan::skin::resourcePath(second))));
    }
}

TEST_F(SkinPictures, SurveyListPicturesAreTwelveDifferentIcons)
{
    QSet<QByteArray> seen;
    for (int index = 0; index < 12; ++index) {
        const QImage icon = load("ImgLst_OpratingMode_" + std::to_string(index));
        ASSERT_EQ(icon.size(), QSize(16, 16)) << index;
        const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
        // QByteArray takes its own copy, so the bytes outlive argb. At four bytes a pixel the rows
        // have no padding, and each icon is exactly 16 * 16 * 4 = 1024 bytes of picture.
        seen.insert(QByteArray(reinterpret_cast<const char *>(argb.constBits()), argb.sizeInBytes()));
    }
    // A repeated icon adds nothing to the set, so one duplicate leaves 11.
    EXPECT_EQ(seen.size(), 12);
}

TEST_F(SkinPictures, LookupByNameAndId)
{
    EXPECT_EQ(wlan::skin::resourcePath(1024), ":/skin/1024.png");
    ASSERT_NE(wlan::skin::findEntry("1010"), nullptr);
    EXPECT_EQ(wlan::skin::findEntry("1010")->width, 395);
    EXPECT_EQ(wlan::skin::findEntry("1026"), nullptr);
}

} // namespace
