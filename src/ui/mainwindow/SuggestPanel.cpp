#include "ui/mainwindow/SuggestPanel.h"

#include "design/DesignSystem.h"
#include "driving/PieceOutline.h"
#include "numbers/NumberText.h"
#include "project/Project.h"
#include "ui/dialogs/Dialogs.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace pellorin::ui {
namespace {

// The most designs the list shows.
constexpr std::size_t listedDesigns = 50;
constexpr int thumbnail = 96; // pixels
// Average characters: a piece's caption and its count side by side.
constexpr int panelWidth = 44;

// The design drawn as its track surface, to fit a square picture.
QPixmap designPicture(const PieceTable& table, const Design& design) {
    std::vector<QPolygonF> parts;
    Pose pen;
    double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
    for (const std::string& code : design.codes) {
        const PieceRecord* row = table.row(code);
        if (row == nullptr) {
            continue;
        }
        for (const OutlineQuad& q : pieceOutline(row->shape, pen).parts) {
            QPolygonF p;
            for (const OutlinePoint& c : q) {
                p << QPointF(c.x, c.y);
                left = std::min(left, c.x);
                right = std::max(right, c.x);
                bottom = std::min(bottom, c.y);
                top = std::max(top, c.y);
            }
            parts.push_back(p);
        }
        pen = poseAfter(row->shape, pen);
    }
    QPixmap picture(thumbnail, thumbnail);
    picture.fill(Qt::white);
    const double size = std::max(right - left, top - bottom);
    if (parts.empty() || !(size > 0.0)) {
        return picture;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = (thumbnail - 8) / size;
    painter.translate(thumbnail / 2.0, thumbnail / 2.0);
    painter.scale(scale, -scale); // y up, as on the plan
    painter.translate(-(left + right) / 2.0, -(bottom + top) / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    for (const QPolygonF& p : parts) {
        painter.drawPolygon(p);
    }
    return picture;
}

QString designText(const Design& d, double unitFactor, const QString& unit) {
    const auto fixed = [](double v, int decimals) {
        return QString::fromStdString(fixedDecimals(v, decimals));
    };
    return QStringLiteral("%1 cm lap, lanes %2 cm apart\n%3 s / %4 s\n%5 pieces, %6 x %7 %8")
        .arg(fixed(d.length, 1), fixed(d.laneDifference, 1), fixed(d.seconds[0], 3),
             fixed(d.seconds[1], 3), fixed(d.piecesUsed, 0), fixed(d.width / unitFactor, 0),
             fixed(d.depth / unitFactor, 0), unit);
}

} // namespace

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
      progress_(new QProgressBar(this)), summary_(new QLabel(this)), list_(new QListWidget(this)),
      search_(new QPushButton(QStringLiteral("&Search"), this)),
      cancel_(new QPushButton(QStringLiteral("&Cancel"), this)),
      use_(new QPushButton(QStringLiteral("&Use"), this)) {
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
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    // Long counts and reasons wrap rather than widen the panel.
    summary_->setObjectName(QStringLiteral("lblSummary"));
    summary_->setWordWrap(true);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    list_->setObjectName(QStringLiteral("lstDesigns"));
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(thumbnail, thumbnail));
    list_->setResizeMode(QListView::Adjust);
    list_->setWordWrap(true);
    list_->setGridSize(QSize(thumbnail * 2 + 24, thumbnail + 64));
    list_->setMinimumHeight(thumbnail * 2);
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
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { use_->setEnabled(row >= 0); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { use(); });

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
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(scroll);
    split->addWidget(results);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    split->setSizes({3, 2});
    setWidget(split);

    connect(&project_, &Project::changed, this, [this](Changes what) {
        if (isVisible()) {
            follow(what, false);
        }
    });
}

void SuggestPanel::showEvent(QShowEvent* event) {
    SidePanel::showEvent(event);
    follow(Change::All, true);
}

void SuggestPanel::follow(Changes what, bool shown) {
    const State& state = project_.state();
    if (shown || (what & (Change::Document | Change::Selection | Change::Session |
                          Change::Catalogue | Change::Stock))) {
        const Selection& s = state.session.selection;
        const SystemId system =
            designSystem(state.catalogue, state.stock, state.document,
                         s.hasActiveTrack() ? s.activeTrack : 0, state.session.shownSystem);
        if (system != system_ || (what & Change::Catalogue)) {
            dropResults();
            system_ = system;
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
        pieceForm_->removeRow(0);
    }
    counts_.clear();
    const PieceTable& table = project_.state().catalogue;
    for (const int i : plainPieces(table, system_)) {
        const PieceRecord& row = table.entry(i);
        if (!table.isGroupHead(i)) {
            continue;
        }
        auto* count = new QSpinBox(pieces_);
        count->setObjectName(QStringLiteral("count_") + QString::fromStdString(row.stockCode));
        count->setRange(0, maxElements);
        auto* caption = new QLabel(
            QString::fromStdString(row.captions.stockLabel + " " + row.captions.stockText),
            pieces_);
        caption->setWordWrap(true);
        caption->setBuddy(count);
        pieceForm_->addRow(caption, count);
        counts_.emplace_back(i, count);
    }
    takeLooseTrack();
}

void SuggestPanel::takeLooseTrack() {
    const State& state = project_.state();
    for (const auto& [group, box] : counts_) {
        box->setValue(state.stock.owned(state.catalogue.entry(group).stockCode));
    }
}

void SuggestPanel::followRoom(bool shown) {
    const bool room = roomOutline(project_.state().document.room).size() >= 3;
    // A room that comes or goes is taken up at once; the user's choice
    // stands while it stays.
    if (!shown && room == room_) {
        return;
    }
    room_ = room;
    useRoom_->setEnabled(room);
    useRoom_->setChecked(room);
    width_->setEnabled(!room);
    depth_->setEnabled(!room);
}

void SuggestPanel::followUnits(bool shown) {
    const ViewState& view = project_.state().session.view;
    const double unit = view.unitFactor > 0.0F ? view.unitFactor : 1.0;
    if (unit == unitFactor_) {
        return;
    }
    // The same space in the new unit; 300 x 200 cm the first time.
    const double widthCm = shown && unitFactor_ == 0.0 ? 300.0 : width_->value() * unitFactor_;
    const double depthCm = shown && unitFactor_ == 0.0 ? 200.0 : depth_->value() * unitFactor_;
    unitFactor_ = unit;
    for (QDoubleSpinBox* box : {width_, depth_}) {
        box->setRange(1.0, 100000.0 / unit);
        box->setSuffix(QLatin1Char(' ') + unitName());
    }
    width_->setValue(widthCm / unit);
    depth_->setValue(depthCm / unit);
    for (int row = 0; row < list_->count(); ++row) {
        list_->item(row)->setText(
            designText(designs_[static_cast<std::size_t>(row)], unitFactor_, unitName()));
    }
}

QString SuggestPanel::unitName() const {
    return project_.state().session.view.unitMode == 0 ? QStringLiteral("cm")
                                                       : QStringLiteral("in");
}

void SuggestPanel::dropResults() {
    ++searchNumber_;
    if (stop_) {
        stop_->store(true);
    }
    designs_.clear();
    list_->clear();
    foundSoFar_ = 0;
    summary_->clear();
    use_->setEnabled(false);
}

SuggestPanel::~SuggestPanel() {
    if (thread_ != nullptr) {
        stop_->store(true);
        thread_->wait();
        delete thread_;
    }
}

DesignRequest SuggestPanel::request() const {
    const State& state = project_.state();
    DesignRequest r;
    r.system = system_;
    r.counts.assign(static_cast<std::size_t>(state.catalogue.pieceCount), 0);
    for (const auto& [group, box] : counts_) {
        r.counts[static_cast<std::size_t>(group)] = box->value();
    }
    if (changeOvers_->isChecked()) {
        const PieceTable& table = state.catalogue;
        for (int i = 0; i < table.pieceCount; ++i) {
            if (table.isGroupHead(i) && table.entry(i).changeOver &&
                table.entry(i).system == system_) {
                r.counts[static_cast<std::size_t>(i)] = state.stock.owned(table.entry(i).stockCode);
            }
        }
    }
    r.changeOvers = changeOvers_->isChecked();
    r.maxPieces = maxPieces_->value();
    r.timeLimit = timeLimit_->value();
    r.keep = listedDesigns;
    r.car = state.session.car;
    if (useRoom_->isChecked()) {
        r.space.outline = roomOutline(state.document.room);
    } else {
        r.space.width = width_->value() * unitFactor_;
        r.space.depth = depth_->value() * unitFactor_;
    }
    return r;
}

void SuggestPanel::search() {
    if (thread_ != nullptr) {
        return;
    }
    designs_.clear();
    list_->clear();
    foundSoFar_ = 0;
    summary_->setText(QStringLiteral("Searching..."));
    progress_->setRange(0, 0); // busy
    search_->setEnabled(false);
    cancel_->setEnabled(true);
    use_->setEnabled(false);
    stop_ = std::make_shared<std::atomic<bool>>(false);
    result_ = std::make_shared<DesignResult>();
    DesignRequest r = request();
    r.cancel = stop_.get();
    QPointer<SuggestPanel> self(this);
    const int number = ++searchNumber_;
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
    auto table = std::make_shared<const PieceTable>(project_.state().catalogue);
    auto stop = stop_;
    auto result = result_;
    thread_ = QThread::create(
        [table, r = std::move(r), stop, result] { *result = searchDesigns(*table, r); });
    connect(thread_, &QThread::finished, this, [this, number, result] {
        thread_->deleteLater();
        thread_ = nullptr;
        progress_->setRange(0, 1);
        progress_->setValue(1);
        search_->setEnabled(true);
        cancel_->setEnabled(false);
        if (number == searchNumber_) {
            ended(*result);
        }
        emit searchEnded();
    });
    thread_->start();
}

void SuggestPanel::cancel() {
    if (stop_) {
        stop_->store(true);
    }
}

void SuggestPanel::found(const Design& design) {
    summary_->setText(QStringLiteral("Searching... %1 circuits found so far.")
                          .arg(QString::fromStdString(groupedCount(
                              static_cast<long long>(++foundSoFar_)))));
    const auto at = std::upper_bound(designs_.begin(), designs_.end(), design, betterDesign);
    const auto row = static_cast<int>(at - designs_.begin());
    if (static_cast<std::size_t>(row) >= listedDesigns) {
        return;
    }
    designs_.insert(at, design);
    auto* item = new QListWidgetItem(QIcon(designPicture(project_.state().catalogue, design)),
                                     designText(design, unitFactor_, unitName()));
    list_->insertItem(row, item);
    if (designs_.size() > listedDesigns) {
        designs_.pop_back();
        delete list_->takeItem(list_->count() - 1);
    }
}

void SuggestPanel::ended(const DesignResult& result) {
    const auto count = [](auto n) {
        return QString::fromStdString(groupedCount(static_cast<long long>(
            std::min<std::uint64_t>(n, std::numeric_limits<long long>::max()))));
    };
    QString text = QStringLiteral("%1 circuits found, %2 sequences looked at.")
                       .arg(count(result.found), count(result.searched));
    if (!result.complete) {
        text += QStringLiteral(" The search was stopped: every circuit of up to %1 pieces is "
                               "here, longer ones may be missing.")
                    .arg(count(result.completeUpTo));
    }
    summary_->setText(text);
}

bool SuggestPanel::use() {
    const int row = list_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= designs_.size()) {
        return false;
    }
    const State& state = project_.state();
    const Selection& s = state.session.selection;
    if (!s.editable()) {
        dialogs_.message(programName, "Choose a track to lay the circuit on first.",
                         MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    if (state.document.last(s.activeTrack) >= 0 &&
        dialogs_.message(programName,
                         "Replace the pieces of Track " + std::to_string(s.activeTrack + 1) +
                             " with this circuit?",
                         MessageIcon::Question, MessageButtons::YesNo) != Answer::Yes) {
        return false;
    }
    // A rectangle has its lower left corner at the plan's origin.
    const Design& d = designs_[static_cast<std::size_t>(row)];
    return project_.replaceTrack(d.codes, d.start);
}

} // namespace pellorin::ui
