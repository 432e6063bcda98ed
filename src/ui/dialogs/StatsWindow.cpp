// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/StatsWindow.h"

#include "bom/ListedSystems.h"
#include "bom/ShoppingList.h"
#include "numbers/NumberText.h"
#include "storage/ShoppingListFile.h"
#include "ui/widgets/TwipLayout.h"
#include "ui/widgets/Twips.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>

namespace pellorin::ui {
namespace {

// Shows the statistics of the tracks and of the complete circuit beside a list of piece counts,
// supports and a price. The constructor computes the statistics once and lays the whole form out
// in twips; afterwards only the list and its price change. A Detail button or the box for owned
// track goes through cmdDetail_Click to printIt, which fills the labels and keeps the list shown.
// The shopping list is written from that kept list, so it matches what is on screen.
constexpr int frameTop = 120;
constexpr int frameHeight = 1575;
// Each track frame has its lane line and its lap line under it: the lane
// line four lines high, for the lengths and the change-over advice with
// three-digit element numbers, the lap line six, for both lanes' times,
// what limits the lap and the advice.
constexpr int laneLineHeight = 900;
// Added up, frameStep is 1575 + 900 + 1380 = 3855 twips from one frame to the next below it.
constexpr int lapLineHeight = 1380;
constexpr int frameStep = frameHeight + laneLineHeight + lapLineHeight;
// 1440 twips make an inch, so this is a screen of 96 pixels to the inch. It turns font and screen
// measures in pixels into the form's unit.
constexpr int twipsPerPixel = 15;
// What a window manager adds above a window, about.
constexpr int titleBarTwips = 40 * twipsPerPixel;
constexpr int scrollBarTwips = 20 * twipsPerPixel;

QLabel* label(QWidget* parent, const QString& text, QRect twips, const QString& name = {}) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips);
    if (!name.isEmpty()) {
        l->setObjectName(name);
    }
    return l;
}

QString indexed(const char* name, int index) {
    return QLatin1String(name) + QString::fromStdString(numberText(index));
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The order matters here: the font is set before texts are measured, the widths settle the frames'
// places, and those settle the list and the form's size. The count labels must exist before the
// closing call to printIt fills them.
StatsWindow::StatsWindow(const State& state, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs), statistics_(trackStatistics(state)) {
    setObjectName(QStringLiteral("frmStats"));
    setFont(formFont());
    setWindowTitle(QStringLiteral("Track Statistics"));

    // The columns widen where a caption needs more room than the form
    // gives it in the fonts at hand.
    const QFontMetrics metrics(font());
    // Four pixels of slack are added before the change to twips. A caption 100 pixels wide needs
    // (100 + 4) * 15 = 1560, just the default caption width; a wider one widens the column.
    const auto need = [&metrics](const QString& text) {
        return (metrics.horizontalAdvance(text) + 4) * twipsPerPixel;
    };
    const char* lineCaptions[] = {"Left Track Length", "Right Track Length", "Track Price",
                                  "Number of Elements"};
    int captionWidth = 1560;
    for (const char* c : lineCaptions) {
        captionWidth = std::max(captionWidth, need(QLatin1String(c)));
    }
    // The rows of the systems the counts are given for: the core ones and
    // those the plan uses or the user owns.
    const std::vector<DetailRowInfo> rows = detailRows(
        state_.catalogue, listedSystems(state_.catalogue, state_.stock, state_.document));
    // Under the pieces, the supports a raised circuit stands on.
    const std::vector<SupportLine>& supports = statistics_.detail.supports;
    int detailWidth = 2100;
    for (const DetailRowInfo& row : rows) {
        detailWidth = std::max(detailWidth, need(qs(row.caption)));
    }
    for (const SupportLine& support : supports) {
        detailWidth = std::max(detailWidth, need(qs(support.caption)));
    }
    // The frame grows by what the caption column gained, so the value and unit columns keep their
    // 1215 twips.
    const int frameWidth = 2775 + (captionWidth - 1560);
    const int framesWidth = 120 + frameWidth;
    // Three steps and a last frame without lane and lap lines: 120 + 3 * 3855 + 1575 + 600 = 13860
    // twips, or 924 pixels.
    const int oneColumnHeight = frameTop + 3 * frameStep + frameHeight + 600;
    // Too tall for the screen in one column, the frames take two: tracks 1
    // and 2, then track 3 and the complete circuit.
    const QScreen* shown = parent != nullptr ? parent->screen() : screen();
    // With no screen known, room equals the height of one column, and the title bar added in the
    // test below then makes the form take two.
    const int room =
        shown != nullptr ? shown->availableGeometry().height() * twipsPerPixel : oneColumnHeight;
    // 13860 + 600 twips are 964 pixels; a screen with less available height gets two columns.
    const bool twoColumns = oneColumnHeight + titleBarTwips > room;
    const auto frameAt = [&](int f) {
        if (!twoColumns) {
            return QPoint(120, frameTop + f * frameStep);
        }
        // Frames 0 and 1 fill the first column, 2 and 3 the second: frame 3 lies one framesWidth
        // to the right, at 120 + 3855 = 3975.
        return QPoint(120 + (f / 2) * framesWidth, frameTop + (f % 2) * frameStep);
    };
    const int frameColumns = twoColumns ? 2 : 1;
    const int detailLeft = frameColumns * framesWidth + 105;
    // Measured from the list's own left edge, unlike detailLeft and priceLeft, which are places on
    // the form.
    const int countLeft = detailWidth + 60; // in the list
    const int listWidth = countLeft + 600 + scrollBarTwips;
    const int priceLeft = detailLeft + listWidth + 240;
    const int formWidth = priceLeft + 1440;
    // The complete circuit is the last frame in either arrangement. Having no lane and lap lines,
    // it leaves room under it for the box about owned track.
    const QPoint last = frameAt(statisticsFrameCount - 1);
    const int includeTop = last.y() + frameHeight + 120;
    // The tallest of three things decides: the lap line of the lower track frame, the box for
    // owned track, and the Close button, whose bottom is at 6360 + 375 = 6735. The first wins with
    // 3975 + 3855 = 7830, which makes the form 8130 high.
    const int formHeight =
        twoColumns ? std::max({frameAt(1).y() + frameStep, includeTop + 300, 6735}) + 300
                   : oneColumnHeight;
    // The detail list takes the form's height and scrolls when it has more
    // rows than that: the systems in use may list many.
    const int rowsHeight = 240 * static_cast<int>(rows.size() + supports.size());
    // The list starts at 240 and keeps 300 free below. In a form 8130 high that leaves 7590: 31
    // rows need 7500 and fit, 32 need 7740 and scroll.
    const int listHeight = std::min(rowsHeight + 60, formHeight - 240 - 300);
    setFixedSize(px(formWidth), px(formHeight));

    const QString unit = qs(statistics_.unit);
    const QString currency = qs(statistics_.currency);
    // The unit labels' indices, left and right length line, per frame.
    constexpr std::array<std::array<int, 2>, statisticsFrameCount> unitIndex{
        {{0, 7}, {1, 5}, {2, 6}, {4, 3}}};
    const char* captions[] = {"Track 1", "Track 2", "Track 3", "Complete Circuit"};
    const int valueLeft = 120 + captionWidth;
    for (int f = 0; f < statisticsFrameCount; ++f) {
        const StatisticsFrame& values = statistics_.frames[static_cast<std::size_t>(f)];
        const QPoint at = frameAt(f);
        auto* frame = new QGroupBox(QLatin1String(captions[f]), this);
        frame->setObjectName(indexed("Frame1_", f));
        frame->setGeometry(twipRect(at.x(), at.y(), frameWidth, frameHeight));
        const std::array<std::string, 4> lines{values.lblLL, values.lblRL, values.lblPrice,
                                               values.lblElNum};
        const char* valueNames[] = {"lblLL", "lblRL", "lblPrice", "lblElNum"};
        for (int k = 0; k < 4; ++k) {
            const int y = 300 + 255 * k;
            label(frame, QLatin1String(lineCaptions[k]), twipRect(120, y, captionWidth, 240));
            label(frame, qs(lines[static_cast<std::size_t>(k)]), twipRect(valueLeft, y, 600, 240),
                  indexed(valueNames[k], f));
            // The two lengths carry the unit and the price the currency; the number of elements
            // has neither.
            if (k < 2) {
                label(frame, unit, twipRect(valueLeft + 620, y, 400, 240),
                      indexed("lblUnit",
                              unitIndex[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)]));
            } else if (k == 2) {
                label(frame, currency, twipRect(valueLeft + 620, y, 400, 240),
                      indexed("lblCurrency", f));
            }
        }
        auto* detail = new QPushButton(QStringLiteral("Detail"), frame);
        detail->setObjectName(indexed("cmdDetail", f));
        detail->setGeometry(twipRect(frameWidth - 855, 1140, 735, 330));
        // f is captured by value, since the loop variable is gone when the button is clicked.
        connect(detail, &QPushButton::clicked, this, [this, f] { cmdDetail_Click(f); });
        // Only the track frames have a lane and a lap line. They are children of the form, not of
        // the frame, so their places start from the frame's corner.
        if (f < trackCount) {
            QLabel* lanes =
                label(this,
                      qs(laneBalanceText(statistics_.lanes[static_cast<std::size_t>(f)],
                                         state_.session.view.unitFactor, statistics_.unit)),
                      twipRect(at.x(), at.y() + frameHeight + 30, frameWidth, laneLineHeight - 60),
                      indexed("lblLanes", f));
            lanes->setWordWrap(true);
            lanes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            QLabel* laps =
                label(this, qs(lapTimesText(statistics_.laps[static_cast<std::size_t>(f)])),
                      twipRect(at.x(), at.y() + frameHeight + laneLineHeight, frameWidth,
                               lapLineHeight - 60),
                      indexed("lblLaps", f));
            laps->setWordWrap(true);
            laps->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }

    auto* list = new QScrollArea(this);
    list->setObjectName(QStringLiteral("scrDetail"));
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setGeometry(twipRect(detailLeft, 240, listWidth, listHeight));
    auto* listRows = new QWidget(list);
    // Narrower than the list by the scroll bar's width, so the vertical bar does not cover the
    // counts. The height is that of all rows, not of the visible part, which is what makes the
    // area scroll.
    listRows->setFixedSize(px(listWidth - scrollBarTwips), px(rowsHeight + 60));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const DetailRowInfo& row = rows[static_cast<std::size_t>(i)];
        const int y = 240 * i;
        label(listRows, qs(row.caption), twipRect(0, y, detailWidth, 240),
              indexed("lblDescript", i));
        QLabel* count = label(listRows, QStringLiteral("0"), twipRect(countLeft, y, 600, 240),
                              indexed("lblEnum", i));
        count->setProperty("tag", qs(row.tag));
        // printIt matches labels to counts by position alone, so the rows here must keep the order
        // of the lines in a DetailList.
        lblEnum_.push_back(count);
    }
    for (int i = 0; i < static_cast<int>(supports.size()); ++i) {
        // The supports continue below the last piece row: after 10 rows the first one is at 2400.
        const int y = 240 * (static_cast<int>(rows.size()) + i);
        label(listRows, qs(supports[static_cast<std::size_t>(i)].caption),
              twipRect(0, y, detailWidth, 240), indexed("lblSupport", i));
        lblSupport_.push_back(label(listRows, QStringLiteral("0"), twipRect(countLeft, y, 600, 240),
                                    indexed("lblSupportCount", i)));
    }
    list->setWidget(listRows);
    label(this, QStringLiteral("Price:"), twipRect(priceLeft, 5160, 1200, 240));
    lblTotPrice_ = label(this, QStringLiteral("0"), twipRect(priceLeft, 5400, 800, 240),
                         QStringLiteral("lblTotPrice"));
    // Its number follows those of the four frames' currency labels, 0 to 3.
    label(this, currency, twipRect(priceLeft + 840, 5400, 480, 240),
          QStringLiteral("lblCurrency4"));

    auto* cmdShop = new QPushButton(QStringLiteral("Shopping List"), this);
    cmdShop->setObjectName(QStringLiteral("cmdShop"));
    cmdShop->setGeometry(twipRect(priceLeft - 120, 5880, 1335, 375));
    connect(cmdShop, &QPushButton::clicked, this, &StatsWindow::cmdShop_Click);
    auto* cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twipRect(priceLeft - 120, 6360, 1335, 375));
    // Enter closes the window, even though the Detail and Shopping List buttons were created
    // earlier.
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    chkInclude_ = new QCheckBox(QStringLiteral("Include already owned track"), this);
    chkInclude_->setObjectName(QStringLiteral("chkInclude"));
    chkInclude_->setGeometry(twipRect(last.x(), includeTop, frameWidth, 300));
    // The list and the price follow the box at once, for the list shown.
    connect(chkInclude_, &QCheckBox::toggled, this, [this] { cmdDetail_Click(shownIndex_); });

    // The detail list opens on the complete circuit.
    printIt(statistics_.detail);
}

// Shows the design warnings one after another, each waiting for its OK, before the window itself
// opens. Calling exec() directly would skip them.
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
    // Remembered so that a change of the box for owned track rebuilds the same list instead of
    // returning to the complete circuit.
    shownIndex_ = index;
    printIt(detailList(state_.catalogue, state_.stock, state_.document, index,
                       chkInclude_->isChecked()));
}

// Keeps a copy of the list for cmdShop_Click and writes its counts into the labels made by the
// constructor. Each loop stops at the shorter side, so no index runs past the end; labels beyond
// the list's last line keep the text they had.
void StatsWindow::printIt(const DetailList& detail) {
    shown_ = detail;
    for (std::size_t i = 0; i < lblEnum_.size() && i < detail.lines.size(); ++i) {
        lblEnum_[i]->setText(qs(detail.lines[i].count));
    }
    for (std::size_t i = 0; i < lblSupport_.size() && i < detail.supports.size(); ++i) {
        lblSupport_[i]->setText(
            qs(numberText(static_cast<std::int32_t>(detail.supports[i].count))));
    }
    lblTotPrice_->setText(qs(detail.lblTotPrice));
}

void StatsWindow::cmdShop_Click() {
    // The name is appended directly, so workingDir has to end with a separator. The path is made
    // absolute so that the messages name the full place even when the folder is relative.
    const std::string path = QFileInfo(qs(state_.session.paths.workingDir + shoppingListName))
                                 .absoluteFilePath()
                                 .toStdString();
    const std::vector<std::string> lines =
        shoppingListLines(state_.catalogue, state_.stock, shown_, state_.session.view.currencyText);
    // On failure the user sees the reason and the method ends here, so fileWritten is emitted only
    // for a list that was saved.
    if (const FileResult saved = saveShoppingList(path, lines, TargetName::Fixed); !saved.ok()) {
        dialogs_.message(programName, saved.message, MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // Emitted before the message box, which blocks until it is closed, so listeners hear of the
    // file first.
    emit fileWritten(QStringLiteral("Shopping list written to %1").arg(qs(path)));
    dialogs_.message(programName, shoppingListWrittenMessage(path), MessageIcon::Information,
                     MessageButtons::Ok);
}

} // namespace pellorin::ui
