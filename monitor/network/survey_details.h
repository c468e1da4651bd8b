// The Site Survey page's "Selected network" panel: the network's whole name and signal,
// and five detail labels (network type, channel, WEP, address, time of the survey),
// made and placed over the skin by the page.
#pragma once

#include <array>
#include <vector>

#include "rules/survey_rows.h"

class QLabel;
class QWidget;

namespace monitor {

class SurveyDetails {
public:
    explicit SurveyDetails(QWidget *form);

    // Fills the labels from a row's record; a row without detail text leaves them as they are.
    void Show(const SurveyRow &row);
    std::vector<QWidget *> controls() const;
    bool isVisible() const;

private:
    QLabel *name_;
    std::array<QLabel *, 5> details_{};
};

} // namespace monitor
