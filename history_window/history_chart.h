#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

#include "localisation/language.h"
#include "meals/history.h"

// The day totals of a range as bars coloured by the traffic light, the need of each day as a line with the
// −0.5 and −1 kg a week targets below it, and on an axis of its own the weigh-ins with their trend (or,
// in a range without weigh-ins, the weight of the personal data each day was kept with). Days without
// entries are gaps. Drawn with QPainter; its text form for screen readers is the history's table.
class HistoryChart : public QWidget {
    Q_OBJECT
public:
    explicit HistoryChart(QWidget* parent = nullptr);
    void setDays(std::vector<meals::HistoryDay> days, localisation::Language language);
    // Where the bar of a day stands, for tests: empty for a gap.
    QRect barOf(int index) const;
    // The colours of the weigh-ins and of their trend.
    static QColor weighInColour() { return {0x8E, 0x24, 0xAA}; }
    static QColor trendColour() { return {0xE6, 0x51, 0x00}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect plot() const;
    double kcalScale() const;

    std::vector<meals::HistoryDay> days_;
    localisation::Language language_;
    double scale_ = 2500;  // kcal at the top of the plot
};
