// The framed panel of an address's four octet fields. Its caption is the dots between
// the fields; it draws each dot in the middle of the gap between two fields, where a
// caption of blanks and dots would land only by chance of the font.
#pragma once

#include <QLabel>

namespace monitor {

class IpEntryFrame : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace monitor
