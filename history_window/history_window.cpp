#include "history_window/history_window.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "history_window/history_chart.h"
#include "localisation/texts.h"
#include "platform/error.h"
#include "platform/event_scope.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "widgets/dialogs.h"

HistoryWindow::HistoryWindow(const meals::Journal& journal, widgets::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), journal_(journal), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("HistoryWindow"));
    resize(760, 620);
    range_ = new QComboBox(this);
    range_->setObjectName(QStringLiteral("HistoryRange"));
    export_ = new QPushButton(this);
    data_ = new QPushButton(this);
    data_->setObjectName(QStringLiteral("HistoryDataButton"));
    auto* dataMenu = new QMenu(data_);
    restoreBackup_ = dataMenu->addAction(QString());
    restoreBackup_->setObjectName(QStringLiteral("HistoryRestoreBackup"));
    dataMenu->addSeparator();
    exportAll_ = dataMenu->addAction(QString());
    exportAll_->setObjectName(QStringLiteral("HistoryExportAll"));
    importAll_ = dataMenu->addAction(QString());
    importAll_->setObjectName(QStringLiteral("HistoryImportAll"));
    data_->setMenu(dataMenu);
    chart_ = new HistoryChart(this);
    table_ = new QTableWidget(0, 4, this);
    averages_ = new QLabel(this);
    averages_->setWordWrap(true);
    averages_->setTextFormat(Qt::PlainText);
    dayRows_ = new QTableWidget(0, 3, this);
    addDay_ = new QPushButton(this);
    addDay_->setEnabled(false);
    for (QTableWidget* t : {table_, dayRows_}) {
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(t == dayRows_ ? QAbstractItemView::ExtendedSelection
                                          : QAbstractItemView::SingleSelection);
        t->verticalHeader()->hide();
        t->horizontalHeader()->setStretchLastSection(true);
        t->setTabKeyNavigation(false);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(range_);
    top->addStretch();
    top->addWidget(export_);
    top->addWidget(data_);
    auto* day = new QVBoxLayout;
    day->addWidget(dayRows_);
    day->addWidget(addDay_);
    auto* lower = new QHBoxLayout;
    lower->addWidget(table_, 3);
    lower->addLayout(day, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(chart_, 3);
    layout->addWidget(averages_);
    layout->addLayout(lower, 2);
    setMinimumSize(640, 480);

    using platform::events::invoke;
    connect(range_, &QComboBox::currentIndexChanged, this, [this] { invoke([this] { fill(); }); });
    connect(table_, &QTableWidget::cellActivated, this,
            [this](int row, int) { invoke([this, row] { showDay(row); }); });
    connect(addDay_, &QPushButton::clicked, this, [this] { invoke([this] { addToMealList(); }); });
    // Only the button's state follows the choice, so nothing here can fail, and the table may be emptied
    // from inside a handler.
    connect(dayRows_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showAddable(); });
    connect(export_, &QPushButton::clicked, this, [this] { invoke([this] { exportRange(); }); });
    const auto dataAction = [this](QAction* action, std::function<void()> DataActions::*which) {
        connect(action, &QAction::triggered, this, [this, which] {
            invoke([this, which] {
                if (dataActions_.*which)
                    (dataActions_.*which)();
            });
        });
    };
    dataAction(restoreBackup_, &DataActions::restoreBackup);
    dataAction(exportAll_, &DataActions::exportAll);
    dataAction(importAll_, &DataActions::importAll);
    auto* close = new QShortcut(Qt::Key_Escape, this);
    connect(close, &QShortcut::activated, this, [this] { invoke([this] { this->close(); }); });
}

void HistoryWindow::setLanguage(localisation::Language language)
{
    language_ = language.isKnown() ? language : localisation::english;
    setWindowTitle(localisation::historyTitle.in(language_));
    const int chosen = std::max(range_->currentIndex(), 0);
    {
        const QSignalBlocker quiet(range_);
        range_->clear();
        for (const localisation::Text& text : localisation::historyRanges)
            range_->addItem(text.in(language_));
        range_->setCurrentIndex(chosen);
    }
    QStringList headers;
    for (const localisation::Text& text : localisation::historyHeaders)
        headers << text.in(language_);
    table_->setHorizontalHeaderLabels(headers);
    headers.clear();
    for (const localisation::Text& text : localisation::historyDayHeaders)
        headers << text.in(language_);
    dayRows_->setHorizontalHeaderLabels(headers);
    export_->setText(localisation::historyExport.in(language_));
    data_->setText(localisation::dataMenu.in(language_));
    restoreBackup_->setText(localisation::restoreBackupAction.in(language_));
    exportAll_->setText(localisation::exportAllAction.in(language_));
    importAll_->setText(localisation::importAllAction.in(language_));
    addDay_->setText(localisation::historyAddDay.in(language_));
    range_->setAccessibleName(localisation::historyTitle.in(language_));
    fill();
}

void HistoryWindow::refresh(QDate today)
{
    today_ = today;
    try {
        summary_ = journal_.loadSummary();
    } catch (const platform::Error& e) {
        summary_ = {};
        dialogs_.showMessage(e.message());
    }
    // Damaged lines are named once a session: with where the damaged summary was kept when it was made
    // again from the day files, or as skipped where it could not be.
    if (!summary_.damaged.isEmpty() && !std::exchange(damagedShown_, true)) {
        const QString file = QDir::toNativeSeparators(journal_.summaryFile());
        const QString lines = summary_.damaged.join(u'\n');
        dialogs_.showMessage(summary_.damagedKeptAs.isEmpty()
                                 ? localisation::historySummaryDamaged.in(language_).arg(file, lines)
                                 : localisation::historySummaryMadeAgain.in(language_).arg(
                                       file, QDir::toNativeSeparators(summary_.damagedKeptAs), lines));
    }
    fill();
}

void HistoryWindow::fill()
{
    if (!today_.isValid())
        return;
    const int index =
        std::clamp(range_->currentIndex(), 0, int(std::size(localisation::historyRangeDays)) - 1);
    days_ = meals::historyDays(summary_, today_, localisation::historyRangeDays[index]);
    chart_->setDays(days_, language_);

    // The table: newest first, the days with entries only.
    const QLocale locale = localisation::localeOf(language_);
    table_->setUpdatesEnabled(false);
    table_->setRowCount(0);
    for (auto it = days_.rbegin(); it != days_.rend(); ++it) {
        if (!it->hasEntries)
            continue;
        const meals::DayTexts texts = meals::dayTexts(*it, language_);
        const int row = table_->rowCount();
        table_->insertRow(row);
        const QString cells[] = {locale.toString(it->day, QLocale::ShortFormat), texts.total, texts.percent,
                                 texts.sentence};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setData(Qt::UserRole, it->day);
            table_->setItem(row, c, item);
        }
    }
    // Widths from the header and one row, not from every row: a year has 365 of them.
    const QFontMetrics metrics(table_->font());
    const int padding = 2 * metrics.averageCharWidth() + 8;
    for (int c = 0; c < 3; ++c) {
        int width = metrics.horizontalAdvance(table_->horizontalHeaderItem(c)->text());
        if (table_->rowCount() > 0)
            width = std::max(width, metrics.horizontalAdvance(table_->item(0, c)->text()));
        table_->setColumnWidth(c, width + padding);
    }
    table_->setUpdatesEnabled(true);

    const meals::HistoryAverages averages = meals::historyAverages(days_, language_);
    const QString total = locale.toString(averages.total, 'f', 0);
    averages_->setText(
        averages.days == 0 ? localisation::historyNoDays.in(language_)
        : averages.percent.isEmpty()
            ? localisation::historyAveragesNoNeed.in(language_).arg(total)
            : localisation::historyAverages.in(language_).arg(total, averages.percent, averages.sentence));
    // The day shown stays shown when it is still in the range.
    int shown = -1;
    for (int r = 0; r < table_->rowCount() && shownDay_.isValid(); ++r)
        if (table_->item(r, 0)->data(Qt::UserRole).toDate() == shownDay_)
            shown = r;
    if (shown >= 0)
        table_->setCurrentCell(shown, 0);
    showDay(shown);
}

void HistoryWindow::showDay(int row)
{
    shownDay_ =
        row >= 0 && table_->item(row, 0) ? table_->item(row, 0)->data(Qt::UserRole).toDate() : QDate();
    dayRows_->setRowCount(0);
    shownRows_.clear();
    showAddable();
    if (!shownDay_.isValid())
        return;
    meals::Journal::Day day = journal_.loadDay(shownDay_);
    if (!day.damagedMovedTo.isEmpty())
        dialogs_.showMessage(localisation::historyDayDamaged.in(language_).arg(
            QDir::toNativeSeparators(journal_.dayFile(shownDay_)),
            QDir::toNativeSeparators(day.damagedMovedTo)));
    for (const meals::Row& meal : day.rows) {
        const int r = dayRows_->rowCount();
        dayRows_->insertRow(r);
        const QString cells[] = {meal[meals::Name], meal[meals::WeightText], meal[meals::Energy]};
        for (int c = 0; c < 3; ++c)
            dayRows_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    shownRows_ = std::move(day.rows);
    dayRows_->resizeColumnsToContents();
}

std::vector<meals::Row> HistoryWindow::selectedRows() const
{
    QList<int> chosen;
    for (const QModelIndex& index : dayRows_->selectionModel()->selectedRows())
        chosen << index.row();
    std::sort(chosen.begin(), chosen.end());  // in the day's order, whatever the order of the clicks
    std::vector<meals::Row> rows;
    for (int r : chosen)
        if (r < int(shownRows_.size()))
            rows.push_back(shownRows_[std::size_t(r)]);
    return rows;
}

// The whole day of the meal list is in the list already; rows chosen from it may be eaten again.
void HistoryWindow::showAddable()
{
    addDay_->setEnabled(shownDay_.isValid() &&
                        (shownDay_ != listDay_ || dayRows_->selectionModel()->hasSelection()));
}

void HistoryWindow::addToMealList()
{
    if (!shownDay_.isValid())
        return;
    const std::vector<meals::Row> rows = selectedRows();
    if (!rows.empty()) {
        if (onAddRows)
            onAddRows(rows);
    } else if (shownDay_ != listDay_ && onAddDay) {
        onAddDay(journal_.dayFile(shownDay_));
    }
}

void HistoryWindow::exportRange()
{
    const std::optional<QString> chosen =
        dialogs_.saveFileName(QString::fromUtf16(localisation::historyExportFilter));
    if (!chosen)
        return;
    // The file dialog asked about the name it was given; one that gains ".csv" is asked about here.
    const QString path = platform::changeFileExt(*chosen, QStringLiteral(".csv"));
    if (path != *chosen && QFileInfo::exists(path) &&
        !dialogs_.confirm(
            localisation::historyExportReplace.in(language_).arg(QDir::toNativeSeparators(path)),
            widgets::Dialogs::Preset::No))
        return;
    try {
        platform::saveLines(path, meals::historyCsv(days_, journal_));
    } catch (const platform::Error& e) {
        dialogs_.showMessage(e.message());
    }
}
