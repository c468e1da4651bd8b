#include "network/survey_details.h"

#include <algorithm>

#include <QLabel>

#include "base/record_text_qt.h"

namespace monitor {
namespace {

constexpr int kLabelHeight = 14;

struct LabelPlace {
    const char *name;
    int left, top, width;
};
constexpr LabelPlace kNamePlace{"Survey_Lbl_Name", 250, 228, 178};
constexpr LabelPlace kDetailPlaces[] = {{"Survey_Lbl_NetworkType", 320, 247, 98},
                                        {"Survey_Lbl_Channel", 319, 264, 98},
                                        {"Survey_Lbl_WEP", 320, 281, 98},
                                        {"Survey_Lbl_MAC", 320, 296, 98},
                                        {"Survey_Lbl_STime", 319, 312, 98}};

QLabel *PlacedLabel(QWidget *form, const LabelPlace &place)
{
    auto *label = new QLabel(form);
    label->setObjectName(place.name);
    label->setGeometry(place.left, place.top, place.width, kLabelHeight);
    label->hide();
    return label;
}

// "<b>name</b> · signal", the name elided in its middle to fit the label.
QString NameAndSignal(const QLabel *label, const QString &name, const QString &signal)
{
    QFont bold = label->font();
    bold.setBold(true);
    const QString tail = signal.isEmpty() ? QString() : QString::fromUtf8(" \u00B7 ") + signal;
    const int room = label->width() - label->fontMetrics().horizontalAdvance(tail);
    const QString shown = QFontMetrics(bold).elidedText(name, Qt::ElideMiddle, std::max(room, 0));
    return "<b>" + shown.toHtmlEscaped() + "</b>" + tail.toHtmlEscaped();
}

} // namespace

SurveyDetails::SurveyDetails(QWidget *form)
    : name_(PlacedLabel(form, kNamePlace))
{
    name_->setTextFormat(Qt::RichText);
    for (size_t i = 0; i < details_.size(); ++i)
        details_[i] = PlacedLabel(form, kDetailPlaces[i]);
}

void SurveyDetails::Show(const SurveyRow &row)
{
    const auto labels = DetailLabelsOf(ShownText(row.detail).toStdString());
    if (!labels)
        return;
    const QString name = ShownText(row.caption);
    name_->setText(NameAndSignal(name_, name, QString::fromStdString(row.subItems[SURVEY_COL_SIGNAL])));
    name_->setToolTip(name);
    const std::string *texts[] = {&labels->networkType, &labels->channel, &labels->wep, &labels->mac, &labels->time};
    for (size_t i = 0; i < details_.size(); ++i)
        details_[i]->setText(QString::fromStdString(*texts[i]));
}

std::vector<QWidget *> SurveyDetails::controls() const
{
    std::vector<QWidget *> controls{name_};
    controls.insert(controls.end(), details_.begin(), details_.end());
    return controls;
}

bool SurveyDetails::isVisible() const { return details_[0]->isVisible(); }

} // namespace monitor
