/*
 * Draws a range of days as kcal bars, need lines and a weight curve, with two axes and a legend,
 * straight from a list of days. setDays() stores the days and works out the kcal scale once, and
 * both barOf() and paintEvent() measure against that stored scale, so the bars agree with the axis
 * marks. All positions come from plot(), the widget less fixed margins, which is divided into one
 * equal slot per day. paintEvent() works from back to front: grid, bars, need lines, weights,
 * labels and legend.
 */
#include "history_window/history_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "localisation/texts.h"
#include "meals/meals.h"

namespace {

// Margins in pixels around the plot. plot() takes them off the widget and paintEvent() places the
// labels inside them, so a wider label needs a wider margin here.
constexpr int legendHeight = 22;
constexpr int leftAxis = 46;
constexpr int rightAxis = 40;
constexpr int bottomAxis = 22;

// fromRgba() keeps the alpha byte of the value, which the QColor constructor taking a QRgb would
// ignore.
QColor lightColour(quint32 argb)
{
    return QColor::fromRgba(argb);
}

}  // namespace

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(600, 200);  // the legend on one line in every language
    // The Base role goes with the Text colour that paintEvent() draws its ink in, so the two
    // contrast in light and dark palettes.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

// The scale must be worked out after days_ is replaced, as kcalScale() reads the member and not
// the argument.
void HistoryChart::setDays(std::vector<meals::HistoryDay> days, localisation::Language language)
{
    days_ = std::move(days);
    language_ = language;
    scale_ = kcalScale();
    setAccessibleName(localisation::historyChartName.in(language));
    update();
}

QRect HistoryChart::plot() const
{
    return rect().adjusted(leftAxis, legendHeight + 4, -rightAxis, -bottomAxis);
}

// The top of the axis leaves a tenth of headroom over the highest total or need and is rounded up
// to a multiple of 500: 2400 gives 2640 and so 3000. Without a positive value it is 2500, so the
// divisions by the scale never meet a zero.
double HistoryChart::kcalScale() const
{
    double top = 0;
    for (const meals::HistoryDay& day : days_)
        if (day.hasEntries)
            top = std::max({top, day.total, day.need});
    return top > 0 ? std::ceil(top * 1.1 / 500) * 500 : 2500;
}

QRect HistoryChart::barOf(int index) const
{
    // An index out of range gets the same empty rectangle as a gap, and paintEvent() skips both by
    // isEmpty().
    if (index < 0 || std::size_t(index) >= days_.size() || !days_[std::size_t(index)].hasEntries)
        return QRect();
    const QRect area = plot();
    const double slot = double(area.width()) / double(days_.size());
    const int height = int(std::lround(days_[std::size_t(index)].total / scale_ * area.height()));
    // The bar takes the middle 70% of its slot: with slots of 100 pixels, bar 2 starts 215 pixels
    // from the left edge and is 70 wide.
    const int left = area.left() + int(std::lround(index * slot + slot * 0.15));
    // In a narrow slot the width could round to 0, which would make the day look like a gap; the
    // height is kept to at least 1 for the same reason.
    const int width = std::max(1, int(std::lround(slot * 0.7)));
    return QRect(left, area.bottom() - height + 1, width, std::max(height, 1));
}

void HistoryChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = plot();
    const QColor ink = palette().color(QPalette::Text);
    QColor faint = ink;
    faint.setAlpha(60);
    const double scale = scale_;
    // QRect::bottom() is the last row inside the rectangle, and y grows downwards, so a higher
    // value gives a smaller y.
    const auto yOf = [&](double kcal) { return area.bottom() - kcal / scale * area.height(); };

    // Axes with a few kcal marks on the left.
    painter.setPen(faint);
    painter.drawRect(area);
    painter.setPen(ink);
    const QFontMetrics metrics(font());
    // Five marks at the quarters of the scale: 0, 625, 1250, 1875 and 2500 for a scale of 2500.
    for (int i = 0; i <= 4; ++i) {
        const double kcal = scale * i / 4;
        const int y = int(yOf(kcal));
        painter.setPen(faint);
        painter.drawLine(area.left(), y, area.right(), y);
        painter.setPen(ink);
        painter.drawText(QRect(0, y - metrics.height() / 2, leftAxis - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(kcal, 'f', 0));
    }
    painter.drawText(QRect(0, area.bottom() + 4, leftAxis - 4, bottomAxis), Qt::AlignRight | Qt::AlignTop,
                     localisation::historyAxisKcal.in(language_));

    // With no days the slot is 0 instead of a division by zero, and the loops that use it do not
    // run.
    const double slot = days_.empty() ? 0 : double(area.width()) / double(days_.size());
    // Bars, coloured as the day's colour box was.
    for (std::size_t i = 0; i < days_.size(); ++i) {
        const QRect bar = barOf(int(i));
        if (bar.isEmpty())
            continue;
        // Only the colour is taken from these texts, so no English wording reaches the screen.
        const QColor colour = lightColour(meals::dayTexts(days_[i], localisation::english).colour);
        painter.fillRect(bar, colour);
        painter.setPen(faint);
        painter.drawRect(bar.adjusted(0, 0, -1, -1));
    }
    // The need of each day and the targets below it, as steps over the days that have a need.
    const auto steps = [&](double below, Qt::PenStyle style, const QColor& colour) {
        painter.setPen(QPen(colour, 1.5, style));
        for (std::size_t i = 0; i < days_.size(); ++i) {
            if (!days_[i].hasEntries || days_[i].need <= 0)
                continue;
            // A target below zero is held on the base line: a need of 800 less 1000 is drawn at 0,
            // not under the plot.
            const double y = yOf(std::max(days_[i].need - below, 0.0));
            // Each day gets its own level piece across its whole slot, so equal neighbours join up
            // and a change of need shows as a jump.
            painter.drawLine(QPointF(area.left() + i * slot, y), QPointF(area.left() + (i + 1) * slot, y));
        }
    };
    const QColor needColour(0x1F, 0x4E, 0xA0);
    steps(0, Qt::SolidLine, needColour);
    steps(500, Qt::DashLine, needColour);
    steps(1000, Qt::DotLine, needColour);

    // The weight on its own axis, on the right: the weigh-ins as points and the trend through them, or,
    // where the range has no weigh-in, the weight of the personal data each day was kept with.
    const bool weighed =
        std::any_of(days_.begin(), days_.end(), [](const meals::HistoryDay& day) { return day.trend > 0; });
    double lightest = 0;
    double heaviest = 0;
    // Widens the span of weights by one value. A weight of 0 or less means none, which lets a
    // lightest of 0 stand for nothing taken yet.
    const auto take = [&](double kg) {
        if (kg <= 0)
            return;
        lightest = lightest == 0 ? kg : std::min(lightest, kg);
        heaviest = std::max(heaviest, kg);
    };
    for (const meals::HistoryDay& day : days_) {
        if (weighed) {
            // Points and trend both count, so neither can leave the plot.
            take(day.weighIn);
            take(day.trend);
        } else if (day.hasEntries) {
            take(day.weight);
        }
    }
    const QColor weightColour = weighInColour();
    if (heaviest > 0) {
        // One kg of room on either side also keeps the span at 2 kg or more: if each weight is 70,
        // the axis runs from 69 to 71 and the divisor below is not zero.
        lightest -= 1;
        heaviest += 1;
        const auto yOfWeight = [&](double kg) {
            return area.bottom() - (kg - lightest) / (heaviest - lightest) * area.height();
        };
        const auto pointOf = [&](std::size_t i, double kg) {
            // Weights sit in the middle of the day's slot, above the centre of its bar.
            return QPointF(area.left() + (double(i) + 0.5) * slot, yOfWeight(kg));
        };
        if (weighed) {
            // The trend runs on through days without a weigh-in, as it is carried across them.
            QPainterPath trend;
            for (std::size_t i = 0; i < days_.size(); ++i) {
                if (days_[i].trend <= 0)
                    continue;
                if (trend.elementCount() == 0)
                    trend.moveTo(pointOf(i, days_[i].trend));
                else
                    trend.lineTo(pointOf(i, days_[i].trend));
            }
            painter.setPen(QPen(trendColour(), 2));
            painter.drawPath(trend);
            // The weigh-ins come after the trend and are left unfilled, so the line stays visible
            // through the rings.
            painter.setPen(QPen(weightColour, 1.5));
            painter.setBrush(Qt::NoBrush);
            for (std::size_t i = 0; i < days_.size(); ++i)
                if (days_[i].weighIn > 0)
                    painter.drawEllipse(pointOf(i, days_[i].weighIn), 3, 3);
        } else {
            QPainterPath path;
            bool started = false;
            painter.setPen(QPen(weightColour, 2));
            for (std::size_t i = 0; i < days_.size(); ++i) {
                if (!days_[i].hasEntries || days_[i].weight <= 0) {
                    started = false;  // a gap stays a gap
                    continue;
                }
                const QPointF point = pointOf(i, days_[i].weight);
                if (started)
                    path.lineTo(point);
                else
                    path.moveTo(point);
                started = true;
                // A day between two gaps adds no line to the path, so its dot is the only sign of
                // it.
                painter.drawEllipse(point, 2, 2);
            }
            painter.drawPath(path);
        }
        painter.setPen(ink);
        // The labels are the ends of the axis with the added kg, not the extreme weights: 70 to 72
        // kg is marked 69 and 73.
        for (double kg : {lightest, heaviest})
            painter.drawText(QRect(area.right() + 4, int(yOfWeight(kg)) - metrics.height() / 2, rightAxis - 4,
                                   metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::number(kg, 'f', 0));
    }
    painter.setPen(ink);
    painter.drawText(QRect(area.right() + 4, area.bottom() + 4, rightAxis, bottomAxis),
                     Qt::AlignLeft | Qt::AlignTop, localisation::historyAxisKg.in(language_));

    // Dates at both ends.
    if (!days_.empty()) {
        const QLocale locale = localisation::localeOf(language_);
        const QString first = locale.toString(days_.front().day, QLocale::ShortFormat);
        const QString last = locale.toString(days_.back().day, QLocale::ShortFormat);
        painter.drawText(QRect(area.left(), area.bottom() + 4, area.width(), bottomAxis), Qt::AlignLeft,
                         first);
        painter.drawText(QRect(area.left(), area.bottom() + 4, area.width(), bottomAxis), Qt::AlignRight,
                         last);
    }

    // The legend, in the language shown.
    int x = 4;
    // Draws one entry and moves x on for the next, so the order of the calls is the order on
    // screen. From x = 4, a text 50 pixels wide puts the next entry at 21 + 4 + 50 + 12 = 87.
    const auto legend = [&](const QString& text, const std::function<void(QRect)>& sample) {
        const QRect mark(x, 6, 18, 10);
        sample(mark);
        // The samples leave their own pen behind, so the ink is set again before the text.
        painter.setPen(ink);
        const int width = metrics.horizontalAdvance(text);
        painter.drawText(QRect(mark.right() + 4, 0, width + 2, legendHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        x = mark.right() + 4 + width + 12;
    };
    legend(localisation::historyLegendTotal.in(language_),
           [&](QRect r) { painter.fillRect(r, lightColour(meals::green)); });
    const auto line = [&](Qt::PenStyle style, const QColor& colour) {
        // The style and colour are copied because they are parameters of the outer lambda and are
        // gone once it returns; the painter outlives the call and is held by reference.
        return [&, style, colour](QRect r) {
            painter.setPen(QPen(colour, 1.5, style));
            painter.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
        };
    };
    legend(localisation::historyLegendNeed.in(language_), line(Qt::SolidLine, needColour));
    legend(localisation::historyLegendLose05.in(language_), line(Qt::DashLine, needColour));
    legend(localisation::historyLegendLose1.in(language_), line(Qt::DotLine, needColour));
    // The same flag that chose what to draw chooses the entries, so the legend names only the kind
    // of weight the chart uses.
    if (weighed) {
        legend(localisation::historyLegendWeighIns.in(language_), [&](QRect r) {
            painter.setPen(QPen(weightColour, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(r.center()), 3, 3);
        });
        legend(localisation::historyLegendTrend.in(language_), line(Qt::SolidLine, trendColour()));
    } else {
        legend(localisation::historyLegendWeight.in(language_), line(Qt::SolidLine, weightColour));
    }
}
