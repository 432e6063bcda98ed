// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/SuggestPanel.h"

#include "closure/ClosingPreview.h"
#include "design/DesignSystem.h"
#include "design/NoDesigns.h"
#include "driving/OverlapCheck.h"
#include "driving/PieceOutline.h"
#include "layout/Crossings.h"
#include "numbers/NumberText.h"
#include "project/Project.h"
#include "ui/dialogs/Dialogs.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace pellorin::ui {
namespace {

// The most cards the list shows, and the most designs the search keeps
// for them: look-alikes share a card.
constexpr std::size_t listedCards = 50;
constexpr std::size_t keptDesigns = 2000;
constexpr int thumbnailWidth = 112; // pixels
constexpr int thumbnailHeight = 84;
// Average characters: a card's picture and its lines side by side.
constexpr int panelWidth = 54;

// A piece's outline as one polygon: along its inner edge, back along the
// outer one, so that only the joints between pieces are drawn.
QPolygonF piecePolygon(const PieceOutline& outline) {
    // The walk takes corner 0 of the first quad, corner 1 of each quad, corner 2 of the last and
    // corner 3 of each in reverse. Two quads give six points, n quads 2n + 2. Edges between
    // neighbouring quads are left out, which relies on the quads following one another along the
    // piece.
    QPolygonF p;
    const std::vector<OutlineQuad>& q = outline.parts;
    if (q.empty()) {
        return p;
    }
    p << QPointF(q.front()[0].x, q.front()[0].y);
    for (const OutlineQuad& part : q) {
        p << QPointF(part[1].x, part[1].y);
    }
    p << QPointF(q.back()[2].x, q.back()[2].y);
    for (auto it = q.rbegin(); it != q.rend(); ++it) {
        p << QPointF((*it)[3].x, (*it)[3].y);
    }
    return p;
}

// The design as it would lie on the plan, turned as it is placed, its
// pieces shaded with their joints between them and the first piece in the
// highlight colour, so that where the pieces sit can be told apart.
QPixmap designPicture(const PieceTable& table, const Design& design, const QPalette& palette,
                      qreal ratio) {
    std::vector<QPolygonF> pieces;
    QRectF bounds;
    for (const LaidElement& e : layDesign(table, design).elements) {
        if (!e.laid()) {
            continue;
        }
        pieces.push_back(piecePolygon(pieceOutline(e.shape(), e.start)));
        bounds = bounds.isNull() ? pieces.back().boundingRect()
                                 : bounds.united(pieces.back().boundingRect());
    }
    // The pixmap is made in device pixels but painted in logical ones: at a ratio of 2 it holds
    // 224 x 168 pixels, while the drawing below still counts 112 x 84.
    QPixmap picture(QSize(thumbnailWidth, thumbnailHeight) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(palette.color(QPalette::Base));
    // Written as negated comparisons so that a NaN size is caught as well as a zero one, either of
    // which would spoil the scale below. Such a design gets a blank picture.
    if (pieces.empty() || !(bounds.width() > 0.0) || !(bounds.height() > 0.0)) {
        return picture;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The smaller scale fits both ways and keeps the proportions, with 4 pixels free on each side.
    // Bounds of 208 x 76 give 104 / 208 = 0.5 and 76 / 76 = 1.0, so 0.5 is used.
    const double scale =
        std::min((thumbnailWidth - 8) / bounds.width(), (thumbnailHeight - 8) / bounds.height());
    // The painter applies these to a point in reverse order: the design's centre goes to the
    // origin, is scaled and flipped there, and then moves to the middle of the picture.
    painter.translate(thumbnailWidth / 2.0, thumbnailHeight / 2.0);
    painter.scale(scale, -scale); // y up, as on the plan
    painter.translate(-bounds.center());
    QPen joint(palette.color(QPalette::Base), 1.0);
    // A cosmetic pen keeps its width whatever the painter's scale; otherwise the joints would grow
    // or shrink with the size of the design.
    joint.setCosmetic(true);
    painter.setPen(joint);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        painter.setBrush(k == 0 ? palette.color(QPalette::Highlight)
                                : palette.color(QPalette::Text));
        painter.drawPolygon(pieces[k]);
    }
    return picture;
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A card's lines, each short enough for the panel: lap and size, lanes,
// times, pieces and whether it lies clear.
QString designText(const Design& d, const std::string& pieces, double unitFactor,
                   const QString& unit) {
    const auto fixed = [](double v, int decimals) { return qs(fixedDecimals(v, decimals)); };
    QStringList lines;
    lines << QStringLiteral("%1 %2 lap, %3 x %4 %2")
                 .arg(fixed(d.length / unitFactor, 1), unit, fixed(d.width / unitFactor, 1),
                      fixed(d.depth / unitFactor, 1))
          << QStringLiteral("lanes %1 %2 apart").arg(fixed(d.laneDifference / unitFactor, 1), unit)
          << QStringLiteral("left lane %1 s").arg(fixed(d.seconds[0], 3))
          << QStringLiteral("right lane %1 s").arg(fixed(d.seconds[1], 3));
    // The pieces, two kinds to a line.
    QString line = qs(numberText(d.piecesUsed)) + QStringLiteral(" pieces:");
    // The comma is added only once another kind is known to follow. With the kinds A, B and C the
    // first line ends "A, B," and the next one is "C"; the last line is added after the loop.
    int kinds = 0;
    for (const QString& kind : qs(pieces).split(QStringLiteral(", "))) {
        if (kinds > 0 && kinds % 2 == 0) {
            lines << line + QLatin1Char(',');
            line.clear();
        } else if (kinds > 0) {
            line += QLatin1Char(',');
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + kind;
        ++kinds;
    }
    lines << line;
    if (!d.clear) {
        lines << QStringLiteral("over the other tracks");
    }
    return lines.join(QLatin1Char('\n'));
}

// An arrangement's lines under its card: only what differs from the card's
// own, the picture showing where its pieces sit.
QString arrangementText(const Design& d, double unitFactor, const QString& unit) {
    QString text = QStringLiteral("lanes %1 %2 apart\nleft lane %3 s\nright lane %4 s")
                       .arg(qs(fixedDecimals(d.laneDifference / unitFactor, 1)), unit,
                            qs(fixedDecimals(d.seconds[0], 3)), qs(fixedDecimals(d.seconds[1], 3)));
    if (!d.clear) {
        text += QStringLiteral("\nover the other tracks");
    }
    return text;
}

// Counts the arrangements beyond the one the card shows, so 0 adds nothing and 1 takes the
// singular. The text starts with a line break because it is appended to the card's lines.
QString moreText(std::size_t more) {
    return more == 0 ? QString()
                     : QStringLiteral("\nand %1 arrangement%2")
                           .arg(qs(groupedCount(static_cast<long long>(more))),
                                more == 1 ? QString() : QStringLiteral("s"));
}

// The sentence's first letter in capitals.
QString sentence(const std::string& text) {
    QString s = qs(text);
    if (!s.isEmpty()) {
        s[0] = s[0].toUpper();
    }
    return s + QLatin1Char('.');
}

} // namespace

// Builds the controls and connects them, but leaves the piece counts, room and units empty:
// follow() fills them when the panel is shown. From then on search() passes the settings through
// request() to a worker thread, found() puts each design into the cards and the list, ended()
// writes the summary, and use() lays the chosen design on the active track. The cards and the
// list's top rows run in parallel, so a card's index is also its row.
SuggestPanel::SuggestPanel(Project& project, Dialogs& dialogs, QWidget* parent)
    : SidePanel(QStringLiteral("Suggest Circuits"), QStringLiteral("frmSuggestCircuits"),
                panelWidth, parent),
      project_(project), dialogs_(dialogs),
      pieces_(new QGroupBox(QStringLiteral("Pieces to use"), this)),
      pieceForm_(new QFormLayout(pieces_)),
      useRoom_(new QCheckBox(QStringLiteral("Fit in the room outline"), this)),
      width_(new QDoubleSpinBox(this)), depth_(new QDoubleSpinBox(this)),
      changeOvers_(new QCheckBox(QStringLiteral("Use the change-over sections owned"), this)),
      maxPieces_(new QSpinBox(this)), timeLimit_(new QSpinBox(this)),
      progress_(new QProgressBar(this)), summary_(new QLabel(this)), list_(new QTreeWidget(this)),
      search_(new QPushButton(QStringLiteral("&Search"), this)),
      cancel_(new QPushButton(QStringLiteral("&Cancel"), this)),
      use_(new QPushButton(QStringLiteral("&Use"), this)),
      split_(new QSplitter(Qt::Vertical, this)), cards_(project.state().catalogue, listedCards) {
    pieceForm_->setRowWrapPolicy(QFormLayout::WrapLongRows);
    pieceForm_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    auto* space = new QGroupBox(QStringLiteral("Space"), this);
    auto* spaceForm = new QFormLayout(space);
    useRoom_->setObjectName(QStringLiteral("chkUseRoom"));
    width_->setObjectName(QStringLiteral("txtWidth"));
    depth_->setObjectName(QStringLiteral("txtDepth"));
    for (QDoubleSpinBox* box : {width_, depth_}) {
        box->setDecimals(1);
    }
    // The rectangle and the room outline exclude each other, as request() reads only one of them.
    connect(useRoom_, &QCheckBox::toggled, this, [this](bool on) {
        width_->setEnabled(!on);
        depth_->setEnabled(!on);
    });
    spaceForm->addRow(useRoom_);
    spaceForm->addRow(QStringLiteral("Width"), width_);
    spaceForm->addRow(QStringLiteral("Depth"), depth_);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionForm = new QFormLayout(options);
    changeOvers_->setObjectName(QStringLiteral("chkChangeOvers"));
    maxPieces_->setObjectName(QStringLiteral("txtMaxPieces"));
    maxPieces_->setRange(2, 100);
    maxPieces_->setValue(20);
    timeLimit_->setObjectName(QStringLiteral("txtTimeLimit"));
    timeLimit_->setRange(1, 3600);
    timeLimit_->setValue(30);
    timeLimit_->setSuffix(QStringLiteral(" s"));
    optionForm->addRow(changeOvers_);
    optionForm->addRow(QStringLiteral("At most pieces"), maxPieces_);
    optionForm->addRow(QStringLiteral("Stop after"), timeLimit_);

    auto* ranking = new QLabel(QStringLiteral("Best first: the longest lap, then the smaller lane "
                                              "difference, then more of the pieces used."),
                               this);
    ranking->setWordWrap(true);
    progress_->setObjectName(QStringLiteral("prgSearch"));
    // A range of 0 to 1 is the bar at rest; search() sets 0 to 0, which Qt shows as a busy bar,
    // since the length of a search isn't known beforehand.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    // Long counts and reasons wrap rather than widen the panel.
    summary_->setObjectName(QStringLiteral("lblSummary"));
    summary_->setWordWrap(true);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // One card per look-alike circuit; expanded, its other arrangements.
    list_->setObjectName(QStringLiteral("lstDesigns"));
    list_->setHeaderHidden(true);
    list_->setColumnCount(1);
    list_->setIconSize(QSize(thumbnailWidth, thumbnailHeight));
    list_->setUniformRowHeights(false);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setMinimumHeight(thumbnailHeight * 2);
    search_->setObjectName(QStringLiteral("cmdSearch"));
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    use_->setObjectName(QStringLiteral("cmdUse"));
    cancel_->setEnabled(false);
    use_->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(search_, &QPushButton::clicked, this, &SuggestPanel::search);
    connect(cancel_, &QPushButton::clicked, this, &SuggestPanel::cancel);
    connect(use_, &QPushButton::clicked, this, &SuggestPanel::use);
    connect(close, &QPushButton::clicked, this, &QDockWidget::close);
    // This also runs when the list loses its current row, so the button depends on what chosen()
    // returns. Code that blocks the list's signals has to set the button itself.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] {
        use_->setEnabled(chosen() != nullptr);
        emit previewChanged();
    });
    // The lambda drops the result of use(), which looks for a chosen design itself and does
    // nothing without one.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { use(); });
    connect(list_, &QTreeWidget::itemExpanded, this, &SuggestPanel::fillArrangements);

    // The settings scroll when the panel is low; the results take the rest.
    auto* settings = new QWidget;
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    settingsLayout->addWidget(pieces_);
    settingsLayout->addWidget(space);
    settingsLayout->addWidget(options);
    settingsLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(settings);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* searchButtons = new QHBoxLayout;
    searchButtons->addWidget(search_);
    searchButtons->addWidget(cancel_);
    searchButtons->addStretch();
    auto* useButtons = new QHBoxLayout;
    useButtons->addStretch();
    useButtons->addWidget(use_);
    useButtons->addWidget(close);
    auto* results = new QWidget;
    auto* resultLayout = new QVBoxLayout(results);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->addLayout(searchButtons);
    resultLayout->addWidget(progress_);
    resultLayout->addWidget(summary_);
    resultLayout->addWidget(ranking);
    resultLayout->addWidget(list_, 1);
    resultLayout->addLayout(useButtons);
    split_->addWidget(scroll);
    split_->addWidget(results);
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    split_->setChildrenCollapsible(false);
    setWidget(split_);

    // A hidden panel lets changes pass, because showEvent() takes up everything at once.
    connect(&project_, &Project::changed, this, [this](Changes what) {
        if (isVisible()) {
            follow(what, false);
        }
    });
}

void SuggestPanel::showEvent(QShowEvent* event) {
    SidePanel::showEvent(event);
    // Changes were ignored while the panel was hidden, so each part is brought up to date,
    // whatever has changed.
    follow(Change::All, true);
    // The first time, once laid out, the settings take the upper half.
    if (!splitSet_) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Tested again here because several show events can queue this call before the
                // first one runs. A height of 0 leaves the flag unset, so the next showing tries
                // again. An odd height gives the spare pixel to the results: 401 becomes 200 and
                // 201.
                if (!splitSet_ && split_->height() > 0) {
                    splitSet_ = true;
                    const int half = split_->height() / 2;
                    split_->setSizes({half, split_->height() - half});
                }
            },
            Qt::QueuedConnection);
    }
}

// Sends each kind of change to the part of the panel that depends on it; `shown` forces them all.
// The system is settled first, since a new one replaces the piece boxes and makes the listed
// designs worthless.
void SuggestPanel::follow(Changes what, bool shown) {
    const State& state = project_.state();
    if (shown || (what & (Change::Document | Change::Selection | Change::Session |
                          Change::Catalogue | Change::Stock))) {
        const Selection& s = state.session.selection;
        // Without an active track the system is worked out as for the first track.
        const SystemId system =
            designSystem(state.catalogue, state.stock, state.document,
                         s.hasActiveTrack() ? s.activeTrack : 0, state.session.shownSystem);
        // A catalogue change counts even when the system stays the same, because the piece boxes
        // and the counts of a request go by catalogue row.
        if (system != system_ || (what & Change::Catalogue)) {
            dropResults();
            system_ = system;
            // Fills in the owned counts as well, hence the else below. While the system stays,
            // only a stock change or showing the panel overwrites counts the user has typed; a new
            // selection leaves them alone.
            fillPieces();
        } else if (shown || (what & Change::Stock)) {
            takeLooseTrack();
        }
    }
    if (shown || (what & Change::Document)) {
        followRoom(shown);
    }
    if (shown || (what & Change::View)) {
        followUnits(shown);
    }
}

void SuggestPanel::fillPieces() {
    while (pieceForm_->rowCount() > 0) {
        // removeRow() deletes the row's label and box, so the pointers in counts_ are dead from
        // here until the clear() below.
        pieceForm_->removeRow(0);
    }
    counts_.clear();
    const PieceTable& table = project_.state().catalogue;
    for (const int i : plainPieces(table, system_)) {
        const PieceRecord& row = table.entry(i);
        // Pieces of one group share a box, kept under the catalogue row of the group's head.
        // request() later writes the count to that same row.
        if (!table.isGroupHead(i)) {
            continue;
        }
        auto* count = new QSpinBox(pieces_);
        count->setObjectName(QStringLiteral("count_") + QString::fromStdString(row.stockCode));
        count->setRange(0, maxElements);
        auto* caption = new QLabel(
            QString::fromStdString(row.captions.stockLabel + " " + row.captions.stockText),
            pieces_);
        caption->setBuddy(count);
        pieceForm_->addRow(caption, count);
        counts_.emplace_back(i, count);
    }
    takeLooseTrack();
}

// Puts the owned number of each group in its box, replacing what was there. The box limits the
// value to its range, so more than maxElements is shown as maxElements.
void SuggestPanel::takeLooseTrack() {
    const State& state = project_.state();
    for (const auto& [group, box] : counts_) {
        box->setValue(state.stock.owned(state.catalogue.entry(group).stockCode));
    }
}

void SuggestPanel::followRoom(bool shown) {
    // Fewer than three corners enclose no area, so such an outline counts as no room.
    const bool room = roomOutline(project_.state().document.room).size() >= 3;
    // A room that comes or goes is taken up at once; the user's choice
    // stands while it stays.
    if (!shown && room == room_) {
        return;
    }
    room_ = room;
    useRoom_->setEnabled(room);
    useRoom_->setChecked(room);
    // Set here as well as in the toggled handler, because setChecked() emits nothing when the box
    // already has that state.
    width_->setEnabled(!room);
    depth_->setEnabled(!room);
}

void SuggestPanel::followUnits(bool shown) {
    const ViewState& view = project_.state().session.view;
    // The factor is centimetres per display unit. One that is zero or negative is replaced by 1,
    // as lengths are divided by it.
    const double unit = view.unitFactor > 0.0F ? view.unitFactor : 1.0;
    if (unit == unitFactor_) {
        return;
    }
    // The same space in the new unit; 300 x 200 cm the first time.
    const double widthCm = shown && unitFactor_ == 0.0 ? 300.0 : width_->value() * unitFactor_;
    // Both sizes are read before the ranges change, since setRange() would cut the old numbers to
    // the new limits. With a factor of 2.54, 300 cm becomes 118.1, rounded to the box's one
    // decimal; turned back it is 299.974 cm, shown as 300.0.
    const double depthCm = shown && unitFactor_ == 0.0 ? 200.0 : depth_->value() * unitFactor_;
    unitFactor_ = unit;
    for (QDoubleSpinBox* box : {width_, depth_}) {
        // The upper limit is 100000 cm in whatever unit is shown. The range must be set before the
        // new value, which would otherwise be held to the old limits.
        box->setRange(1.0, 100000.0 / unit);
        box->setSuffix(QLatin1Char(' ') + unitName());
    }
    width_->setValue(widthCm / unit);
    depth_->setValue(depthCm / unit);
    // Card texts contain lengths in the display unit, so they are written again; showCard() also
    // refills the arrangements of an open card.
    for (int card = 0; card < list_->topLevelItemCount(); ++card) {
        showCard(card);
    }
}

QString SuggestPanel::unitName() const {
    return project_.state().session.view.unitMode == 0 ? QStringLiteral("cm")
                                                       : QStringLiteral("in");
}

// Empties the results and disowns a running search. The new number makes designs still queued, and
// the end of that search, be ignored. The thread itself is only asked to stop, so thread_ stays
// set and search() refuses to start until it has finished.
void SuggestPanel::dropResults() {
    ++searchNumber_;
    if (stop_) {
        stop_->store(true);
    }
    cards_.clear();
    list_->clear();
    foundSoFar_ = 0;
    summary_->clear();
    use_->setEnabled(false);
    emit previewChanged();
}

SuggestPanel::~SuggestPanel() {
    if (thread_ != nullptr) {
        // A QThread must not be destroyed while it runs, so the flag is raised first to keep the
        // wait short. The finished handler belongs to this object's own thread and can't run
        // during the wait, which is why the thread is deleted here. stop_ is set whenever thread_
        // is.
        stop_->store(true);
        thread_->wait();
        delete thread_;
    }
}

// Gathers all the search needs from the panel and the project on the calling thread, so that the
// worker doesn't have to touch either.
DesignRequest SuggestPanel::request() const {
    const State& state = project_.state();
    DesignRequest r;
    r.system = system_;
    // One count for each catalogue row, with groups entered at their head; rows that get no count
    // below stay at 0 and offer the search nothing.
    r.counts.assign(static_cast<std::size_t>(state.catalogue.pieceCount), 0);
    for (const auto& [group, box] : counts_) {
        r.counts[static_cast<std::size_t>(group)] = box->value();
    }
    if (changeOvers_->isChecked()) {
        const PieceTable& table = state.catalogue;
        for (int i = 0; i < table.pieceCount; ++i) {
            if (table.isGroupHead(i) && table.entry(i).changeOver &&
                table.entry(i).system == system_) {
                // Change-over sections take their number straight from the stock, not from a box.
                r.counts[static_cast<std::size_t>(i)] = state.stock.owned(table.entry(i).stockCode);
            }
        }
    }
    r.changeOvers = changeOvers_->isChecked();
    r.maxPieces = maxPieces_->value();
    r.timeLimit = timeLimit_->value();
    r.keep = keptDesigns;
    r.car = state.session.car;
    // Clear of the tracks the circuit does not replace.
    const int track = state.session.selection.editable() ? state.session.selection.activeTrack : -1;
    const OutlineIndex laid(state.catalogue, state.document);
    for (const OutlineIndex::Entry& e : laid.entries()) {
        if (e.track != track) {
            r.others.push_back(e.outline);
        }
    }
    if (useRoom_->isChecked()) {
        r.space.outline = roomOutline(state.document.room);
    } else {
        // The boxes hold display units and the search takes centimetres: 118.1 at a factor of 2.54
        // is 299.974.
        r.space.width = width_->value() * unitFactor_;
        r.space.depth = depth_->value() * unitFactor_;
    }
    return r;
}

void SuggestPanel::search() {
    // One search at a time. This also holds after dropResults() until the stopped thread has ended
    // and its handler has cleared thread_.
    if (thread_ != nullptr) {
        return;
    }
    cards_.clear();
    list_->clear();
    foundSoFar_ = 0;
    emit previewChanged();
    summary_->setText(QStringLiteral("Searching..."));
    progress_->setRange(0, 0); // busy
    search_->setEnabled(false);
    cancel_->setEnabled(true);
    use_->setEnabled(false);
    // A fresh flag for each search, as the last one stays raised after a cancel.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    result_ = std::make_shared<DesignResult>();
    DesignRequest r = request();
    // A bare pointer, kept valid by the shared copy of the flag that the thread's function
    // captures below.
    r.cancel = stop_.get();
    QPointer<SuggestPanel> self(this);
    const int number = ++searchNumber_;
    // Called on the worker thread, so it touches no widget: it posts a copy of the design to the
    // panel's thread. There the design is dropped if the panel is gone or if a later search or
    // dropResults() has changed the number.
    r.found = [self, number](const Design& d) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, number, d] {
                if (self && self->searchNumber_ == number) {
                    self->found(d);
                }
            },
            Qt::QueuedConnection);
    };
    // The thread works on its own copy: the project may go before it ends.
    // Why nothing was found is worked out there too: it may search again.
    auto table = std::make_shared<const PieceTable>(project_.state().catalogue);
    auto stop = stop_;
    auto result = result_;
    auto why = std::make_shared<NoDesigns>();
    // The result and the reason are shared between the worker and the finished handler. The worker
    // writes them and the handler reads them only after the thread has ended, so they need no
    // lock.
    thread_ = QThread::create([table, r = std::move(r), stop, result, why, unit = unitFactor_,
                               name = unitName().toStdString()] {
        *result = searchDesigns(*table, r);
        *why = whyNoDesigns(*table, r, *result, unit, name);
    });
    // Runs on the panel's thread, behind the designs posted earlier, so the final summary replaces
    // the running count and not the other way round.
    connect(thread_, &QThread::finished, this, [this, number, result, why] {
        thread_->deleteLater();
        thread_ = nullptr;
        progress_->setRange(0, 1);
        progress_->setValue(1);
        search_->setEnabled(true);
        cancel_->setEnabled(false);
        // The controls above are reset for an outdated search too, or no new one could be started;
        // only its summary is left out.
        if (number == searchNumber_) {
            ended(*result, *why);
        }
        emit searchEnded();
    });
    thread_->start();
}

// Only raises the flag. The search number stays, so the circuits found so far remain listed, and
// the finished handler resets the buttons once the thread has ended.
void SuggestPanel::cancel() {
    if (stop_) {
        stop_->store(true);
    }
}

void SuggestPanel::found(const Design& design) {
    summary_->setText(QStringLiteral("Searching... %1 circuits found so far.")
                          .arg(qs(groupedCount(static_cast<long long>(++foundSoFar_)))));
    // Copied before the design is added: chosen() points into the cards, which add() may
    // rearrange. The piece codes are what choose() finds the design by afterwards.
    const std::vector<std::string> wasChosen =
        chosen() ? chosen()->codes : std::vector<std::string>{};
    const DesignCards::Added added = cards_.add(design);
    // The cards had no place for this design, so the list stays as it is, though the count above
    // includes it.
    if (added.card < 0) {
        return;
    }
    {
        // The rows and cards are out of step until the new row is in, so the handler that calls
        // chosen() must not run in between. The Use button is set by hand at the end instead.
        const QSignalBlocker block(list_);
        // The rows repeat what add() did to the cards. A card that moves from 4 to 1 loses row 4
        // and gets a new row at 1. In a full list of 50 the last row, 49, goes before the new one
        // is inserted, which makes 50 again.
        if (added.from >= 0) {
            delete list_->takeTopLevelItem(added.from);
        }
        if (added.dropped) {
            delete list_->takeTopLevelItem(list_->topLevelItemCount() - 1);
        }
        auto* item = new QTreeWidgetItem;
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        list_->insertTopLevelItem(added.card, item);
        // Needs the row in place, because showCard() finds both the row and the card by this
        // index.
        showCard(added.card);
        choose(wasChosen);
    }
    use_->setEnabled(chosen() != nullptr);
}

void SuggestPanel::showCard(int card) {
    QTreeWidgetItem* item = list_->topLevelItem(card);
    const DesignCards::Card& c = cards_.cards()[static_cast<std::size_t>(card)];
    const Design& best = c.arrangements.front();
    const PieceTable& table = project_.state().catalogue;
    item->setIcon(0, QIcon(designPicture(table, best, palette(), devicePixelRatioF())));
    item->setText(0, designText(best, c.pieces, unitFactor_, unitName()) +
                         moreText(c.arrangements.size() - 1));
    // Read before the children are taken away, so that an open card can be filled again below.
    const bool expanded = item->isExpanded();
    qDeleteAll(item->takeChildren());
    // The other arrangements are drawn when the card is opened.
    if (c.arrangements.size() > 1) {
        // An empty row stands in for the arrangements, so that the card can be opened;
        // fillArrangements() replaces it.
        item->addChild(new QTreeWidgetItem);
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (expanded) {
        // A card that is already open sends no itemExpanded signal to fill it, so it is done here.
        fillArrangements(item);
    }
}

void SuggestPanel::fillArrangements(QTreeWidgetItem* item) {
    const int card = list_->indexOfTopLevelItem(item);
    // Only top-level rows stand for cards; for any other the index is -1.
    if (card < 0) {
        return;
    }
    const DesignCards::Card& c = cards_.cards()[static_cast<std::size_t>(card)];
    const PieceTable& table = project_.state().catalogue;
    const QSignalBlocker block(list_);
    qDeleteAll(item->takeChildren());
    // Arrangement 0 is the card itself, so child 0 shows arrangement 1. chosen() and choose() both
    // count on this shift by one.
    for (std::size_t k = 1; k < c.arrangements.size(); ++k) {
        auto* child = new QTreeWidgetItem(item);
        child->setIcon(
            0, QIcon(designPicture(table, c.arrangements[k], palette(), devicePixelRatioF())));
        child->setText(0, arrangementText(c.arrangements[k], unitFactor_, unitName()));
    }
}

// Finds the design behind the current row: a card's row gives its first arrangement, a child row
// one of the others. The pointer leads into the cards and holds only until they change, so callers
// that go on to change them take a copy first.
const Design* SuggestPanel::chosen() const {
    QTreeWidgetItem* item = list_->currentItem();
    if (item == nullptr) {
        return nullptr;
    }
    QTreeWidgetItem* top = item->parent() != nullptr ? item->parent() : item;
    const int card = list_->indexOfTopLevelItem(top);
    // The list and the cards are cleared one after the other, so a row may be asked about when its
    // card is already gone.
    if (card < 0 || static_cast<std::size_t>(card) >= cards_.cards().size()) {
        return nullptr;
    }
    const std::vector<Design>& a = cards_.cards()[static_cast<std::size_t>(card)].arrangements;
    const auto k = item->parent() != nullptr ? static_cast<std::size_t>(top->indexOfChild(item)) + 1
                                             : std::size_t{0};
    return k < a.size() ? &a[k] : nullptr;
}

// Selects the design with these piece codes again after rows have moved. Empty codes mean that
// nothing was chosen; if no card has the design any more, the selection is left as it is.
void SuggestPanel::choose(const std::vector<std::string>& codes) {
    if (codes.empty()) {
        return;
    }
    for (int card = 0; card < list_->topLevelItemCount(); ++card) {
        const std::vector<Design>& a = cards_.cards()[static_cast<std::size_t>(card)].arrangements;
        for (std::size_t k = 0; k < a.size(); ++k) {
            QTreeWidgetItem* top = list_->topLevelItem(card);
            if (a[k].codes != codes) {
                continue;
            }
            if (k == 0) {
                list_->setCurrentItem(top);
            } else if (top->isExpanded() && static_cast<int>(k) <= top->childCount()) {
                list_->setCurrentItem(top->child(static_cast<int>(k) - 1));
            } else {
                list_->setCurrentItem(top);
            }
            return;
        }
    }
}

void SuggestPanel::drawPreview(Surface& surface) const {
    if (!isVisible()) {
        return;
    }
    if (const Design* d = chosen()) {
        const State& state = project_.state();
        drawCircuitPreview(layDesign(state.catalogue, *d), state.colors, surface);
    }
}

void SuggestPanel::hideEvent(QHideEvent* event) {
    SidePanel::hideEvent(event);
    // drawPreview() draws nothing for a hidden panel, so the plan has to be told that the preview
    // is over.
    emit previewChanged();
}

void SuggestPanel::ended(const DesignResult& result, const NoDesigns& why) {
    // Takes counts of different types and caps them at the largest long long, so that the cast
    // can't turn a huge unsigned count negative.
    const auto count = [](auto n) {
        return qs(groupedCount(static_cast<long long>(
            std::min<std::uint64_t>(n, std::numeric_limits<long long>::max()))));
    };
    QString text = QStringLiteral("%1 circuits found, %2 sequences looked at.")
                       .arg(count(result.found), count(result.searched));
    if (why.reason == NoDesignReason::NoPieces) {
        const State& state = project_.state();
        // Tells counts set to 0 by hand from an empty stock: owning a single piece of any listed
        // group is enough for the shorter hint.
        const bool owned = std::any_of(counts_.begin(), counts_.end(), [&](const auto& group) {
            return state.stock.owned(state.catalogue.entry(group.first).stockCode) > 0;
        });
        text += QLatin1Char(' ') +
                (owned ? QStringLiteral("No pieces to use: enter counts here.")
                       : QStringLiteral("The loose track is empty: enter counts here or in "
                                        "Settings > Loose Track."));
    } else if (why.reason != NoDesignReason::None) {
        text += QLatin1Char(' ') + sentence(why.text);
    } else if (!result.complete) {
        text += QStringLiteral(" The search was stopped: every circuit of up to %1 pieces is "
                               "here, longer ones may be missing.")
                    .arg(count(result.completeUpTo));
    }
    summary_->setText(text);
}

bool SuggestPanel::use() {
    const Design* chosenDesign = chosen();
    if (chosenDesign == nullptr) {
        return false;
    }
    // A copy, because a search still running may change the cards, and with them what the pointer
    // leads to, while a question waits for its answer.
    const Design d = *chosenDesign;
    const State& state = project_.state();
    const Selection& s = state.session.selection;
    if (!s.editable()) {
        dialogs_.message(programName, "Choose a track to lay the circuit on first.",
                         MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    const int t = s.activeTrack;
    const std::string track = "Track " + numberText(t + 1);
    // Checked as laid, against the tracks as they are now: the search may
    // have kept clear of others.
    // Laid flat, as Use lays it.
    Document laid = state.document;
    std::vector<Element> elements;
    for (const std::string& code : d.codes) {
        elements.push_back({code, 0.0F, 0});
    }
    // last() is the index of the track's last piece, -1 for an empty track, so last + 1 is the
    // number of pieces replaced: 12 when the last index is 11, 0 when there are none. All this
    // happens in a copy; the project is untouched until the end.
    laid.splice(t, 0, laid.last(t) + 1, elements);
    linkCrossingPasses(state.catalogue, laid, t);
    const auto at = static_cast<std::size_t>(t);
    laid.startX[at] = d.start.x;
    laid.startY[at] = d.start.y;
    laid.startAngle[at] = d.start.angle;
    laid.startHeight[at] = 0.0F;
    std::vector<int> under;
    // The track may be on either side of an overlap, so each pair is read both ways. Overlaps
    // within the track or between two others don't count, and each track is noted once. For track
    // index 0 the pairs 0-2, 1-0, 1-2 and 0-2 give 2 and 1, sorted to 1 and 2.
    for (const Overlap& o : findOverlaps(state.catalogue, laid).overlaps) {
        for (const auto& [mine, other] :
             {std::pair{o.track, o.otherTrack}, std::pair{o.otherTrack, o.track}}) {
            if (mine == t && other != t &&
                std::find(under.begin(), under.end(), other) == under.end()) {
                under.push_back(other);
            }
        }
    }
    std::sort(under.begin(), under.end());
    const bool replaces = state.document.last(t) >= 0;
    if (!under.empty()) {
        std::string names;
        // Indices are shown counting from 1, with " and " before the last name: 1, 2 and 4 become
        // "Track 2, Track 3 and Track 5".
        for (std::size_t k = 0; k < under.size(); ++k) {
            names += (k == 0                  ? ""
                      : k + 1 == under.size() ? " and "
                                              : ", ") +
                     std::string("Track ") + numberText(under[k] + 1);
        }
        // A single question covers both the overlap and the loss of the track's pieces, so the
        // user is never asked twice. An empty track with nothing in the way is laid without
        // asking.
        const std::string question =
            "This circuit does not fit beside the other tracks: laid here it lies over " + names +
            ". Lay it anyway" + (replaces ? ", in place of the pieces of " + track : "") + "?";
        if (dialogs_.message(programName, question, MessageIcon::Question, MessageButtons::YesNo) !=
            Answer::Yes) {
            return false;
        }
    } else if (replaces &&
               dialogs_.message(programName,
                                "Replace the pieces of " + track + " with this circuit?",
                                MessageIcon::Question, MessageButtons::YesNo) != Answer::Yes) {
        return false;
    }
    // A rectangle has its lower left corner at the plan's origin.
    return project_.replaceTrack(d.codes, d.start);
}

} // namespace pellorin::ui
