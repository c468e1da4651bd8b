// A contact sheet of the whole skin, to judge the pictures side by side.
#pragma once

#include <QImage>
#include <QString>
#include <utility>
#include <vector>

namespace skingen {

bool writeContactSheet(const std::vector<std::pair<QString, QImage>> &pictures, const QString &path);

} // namespace skingen
