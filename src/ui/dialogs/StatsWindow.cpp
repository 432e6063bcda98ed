#include "ui/dialogs/StatsWindow.h"

#include "bom/ShoppingList.h"
#include "storage/ShoppingListFile.h"
#include "ui/widgets/TwipLayout.h"
#include "ui/widgets/Twips.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace pellorin::ui {
namespace {

constexpr int frameTop = 120;
constexpr int frameHeight = 1575;
// Each track frame has its lane line and its lap line under it: the lane
// line four lines high, for the lengths and the change-over advice with
// three-digit element numbers, the lap line three.
constexpr int laneLineHeight = 900;
constexpr int lapLineHeight = 660;
constexpr int frameStep = frameHeight + laneLineHeight + lapLineHeight;

QLabel* label(QWidget* parent, const QString& text, QRect twips, const QString& name = {}) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips);
    if (!name.isEmpty()) {
        l->setObjectName(name);
    }
    return l;
}

QString indexed(const char* name, int index) {
    return QLatin1String(name) + QString::number(index);
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

StatsWindow::StatsWindow(const State& state, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs), statistics_(trackStatistics(state)) {
    setObjectName(QStringLiteral("frmStats"));
    setFont(formFont());
    setWindowTitle(QStringLiteral("Track Statistics"));
    setFixedSize(px(7440), px(frameTop + 3 * frameStep + frameHeight + 600));

    const QString unit = qs(statistics_.unit);
    const QString currency = qs(statistics_.currency);
    // The unit labels' indices, left and right length line, per frame.
    constexpr std::array<std::array<int, 2>, statisticsFrameCount> unitIndex{
        {{0, 7}, {1, 5}, {2, 6}, {4, 3}}};
    const char* captions[] = {"Track 1", "Track 2", "Track 3", "Complete Circuit"};
    for (int f = 0; f < statisticsFrameCount; ++f) {
        const StatisticsFrame& values = statistics_.frames[static_cast<std::size_t>(f)];
        auto* frame = new QGroupBox(QLatin1String(captions[f]), this);
        frame->setObjectName(indexed("Frame1_", f));
        frame->setGeometry(twipRect(120, frameTop + f * frameStep, 2775, frameHeight));
        const std::array<std::pair<const char*, std::string>, 4> lines{{
            {"Left Track Length", values.lblLL},
            {"Right Track Length", values.lblRL},
            {"Track Price", values.lblPrice},
            {"Number of Elements", values.lblElNum},
        }};
        const char* valueNames[] = {"lblLL", "lblRL", "lblPrice", "lblElNum"};
        for (int k = 0; k < 4; ++k) {
            const int y = 300 + 255 * k;
            label(frame, QLatin1String(lines[static_cast<std::size_t>(k)].first),
                  twipRect(120, y, 1560, 240));
            label(frame, qs(lines[static_cast<std::size_t>(k)].second), twipRect(1680, y, 600, 240),
                  indexed(valueNames[k], f));
            if (k < 2) {
                label(frame, unit, twipRect(2300, y, 400, 240),
                      indexed("lblUnit",
                              unitIndex[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)]));
            } else if (k == 2) {
                label(frame, currency, twipRect(2300, y, 400, 240), indexed("lblCurrency", f));
            }
        }
        auto* detail = new QPushButton(QStringLiteral("Detail"), frame);
        detail->setObjectName(indexed("cmdDetail", f));
        detail->setGeometry(twipRect(1920, 1140, 735, 330));
        connect(detail, &QPushButton::clicked, this, [this, f] { cmdDetail_Click(f); });
        if (f < trackCount) {
            QLabel* lanes =
                label(this,
                      qs(laneBalanceText(statistics_.lanes[static_cast<std::size_t>(f)],
                                         state_.session.view.unitFactor, statistics_.unit)),
                      twipRect(120, frameTop + f * frameStep + frameHeight + 30, 2775,
                               laneLineHeight - 60),
                      indexed("lblLanes", f));
            lanes->setWordWrap(true);
            lanes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            QLabel* laps =
                label(this, qs(lapTimesText(statistics_.laps[static_cast<std::size_t>(f)])),
                      twipRect(120, frameTop + f * frameStep + frameHeight + laneLineHeight, 2775,
                               lapLineHeight - 60),
                      indexed("lblLaps", f));
            laps->setWordWrap(true);
            laps->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }

    const std::vector<DetailRowInfo> rows = detailRows(state_.catalogue);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const DetailRowInfo& row = rows[static_cast<std::size_t>(i)];
        const int y = 240 + 240 * i;
        label(this, qs(row.caption), twipRect(3000, y, 2100, 240), indexed("lblDescript", i));
        QLabel* count =
            label(this, QStringLiteral("0"), twipRect(5160, y, 600, 240), indexed("lblEnum", i));
        count->setProperty("tag", qs(row.tag));
        lblEnum_.push_back(count);
    }
    label(this, QStringLiteral("Price:"), twipRect(6000, 5160, 1200, 240));
    lblTotPrice_ = label(this, QStringLiteral("0"), twipRect(6000, 5400, 800, 240),
                         QStringLiteral("lblTotPrice"));
    label(this, currency, twipRect(6840, 5400, 480, 240), QStringLiteral("lblCurrency4"));

    auto* cmdShop = new QPushButton(QStringLiteral("Shopping List"), this);
    cmdShop->setObjectName(QStringLiteral("cmdShop"));
    cmdShop->setGeometry(twipRect(5880, 5880, 1335, 375));
    connect(cmdShop, &QPushButton::clicked, this, &StatsWindow::cmdShop_Click);
    auto* cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twipRect(5880, 6360, 1335, 375));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    chkInclude_ = new QCheckBox(QStringLiteral("Include already owned track"), this);
    chkInclude_->setObjectName(QStringLiteral("chkInclude"));
    chkInclude_->setGeometry(
        twipRect(120, frameTop + 3 * frameStep + frameHeight + 120, 2775, 300));
    // The list and the price follow the box at once, for the list shown.
    connect(chkInclude_, &QCheckBox::toggled, this, [this] { cmdDetail_Click(shownIndex_); });

    // The detail list opens on the complete circuit.
    printIt(statistics_.detail);
}

int StatsWindow::showModal() {
    for (const DesignWarning& w : statistics_.warnings) {
        dialogs_.message(programName, w.text,
                         w.icon == DesignWarning::Icon::Exclamation ? MessageIcon::Exclamation
                                                                    : MessageIcon::Information,
                         MessageButtons::Ok);
    }
    return exec();
}

void StatsWindow::cmdDetail_Click(int index) {
    shownIndex_ = index;
    printIt(detailList(state_.catalogue, state_.stock, state_.document, index,
                       chkInclude_->isChecked()));
}

void StatsWindow::printIt(const DetailList& detail) {
    shown_ = detail;
    for (std::size_t i = 0; i < lblEnum_.size() && i < detail.lines.size(); ++i) {
        lblEnum_[i]->setText(qs(detail.lines[i].count));
    }
    lblTotPrice_->setText(qs(detail.lblTotPrice));
}

void StatsWindow::cmdShop_Click() {
    const std::string path = QFileInfo(qs(state_.session.paths.workingDir + shoppingListName))
                                 .absoluteFilePath()
                                 .toStdString();
    const std::vector<std::string> lines =
        shoppingListLines(state_.catalogue, state_.stock, shown_, state_.session.view.currencyText);
    if (const FileResult saved = saveShoppingList(path, lines, TargetName::Fixed); !saved.ok()) {
        dialogs_.message(programName, saved.message, MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    emit fileWritten(QStringLiteral("Shopping list written to %1").arg(qs(path)));
    dialogs_.message(programName, shoppingListWrittenMessage(path), MessageIcon::Information,
                     MessageButtons::Ok);
}

} // namespace pellorin::ui
