// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/ButtonIcons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

// Resources of a static library are registered by hand, from outside any namespace.
static void registerUiResources() {
    Q_INIT_RESOURCE(ui_resources);
}

namespace pellorin::ui {

namespace {

// Sizes for the buttons at the usual device pixel ratios.
constexpr std::array<int, 5> sides{16, 24, 32, 48, 64};

// The icon at each side, drawn when a size first needs it. It answers as an
// icon holding the pixmaps of all sides does: for a size it takes the
// smallest side that covers the size's area, else the largest, and gives
// what that pixmap gives, scaled the same way. So a button pays for the
// one side it shows rather than for all five.
class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(QString file, double degrees, bool mirrored)
        : file_(std::move(file)), degrees_(degrees), mirrored_(mirrored) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio()
                                                         : qApp->devicePixelRatio();
        if (const QIcon* icon = at(rect.size() * ratio)) {
            icon->paint(painter, rect, Qt::AlignCenter, mode, state);
        }
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (!valid()) {
            return {};
        }
        QSize actual(sideFor(size), sideFor(size));
        if (actual.width() > size.width() || actual.height() > size.height()) {
            actual.scale(size, Qt::KeepAspectRatio);
        }
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The caller has already turned the size into device pixels.
        const QIcon* icon = at(size);
        return icon != nullptr ? icon->pixmap(size, 1.0, mode, state) : QPixmap();
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (valid() && mode == QIcon::Normal && state == QIcon::Off) {
            for (const int side : sides) {
                sizes << QSize(side, side);
            }
        }
        return sizes;
    }

    bool isNull() override { return !valid(); }

private:
    static int sideFor(const QSize& size) {
        const qint64 area = qint64{size.width()} * size.height();
        for (const int side : sides) {
            if (qint64{side} * side >= area) {
                return side;
            }
        }
        return sides.back();
    }

    bool valid() {
        if (!valid_) {
            static const bool registered = (registerUiResources(), true);
            (void)registered;
            valid_ = QSvgRenderer(file_).isValid();
        }
        return *valid_;
    }

    // The icon holding the pixmap of the side for size alone; null for a
    // picture that cannot be read.
    const QIcon* at(const QSize& size) {
        if (!valid()) {
            return nullptr;
        }
        const int side = sideFor(size);
        const auto k =
            static_cast<std::size_t>(std::find(sides.begin(), sides.end(), side) - sides.begin());
        if (drawn_[k].isNull()) {
            drawn_[k].addPixmap(draw(side));
        }
        return &drawn_[k];
    }

    QPixmap draw(int side) const {
        QSvgRenderer renderer(file_);
        QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(side / 2.0, side / 2.0);
        painter.rotate(degrees_);
        painter.scale(mirrored_ ? -1.0 : 1.0, 1.0);
        painter.translate(-side / 2.0, -side / 2.0);
        renderer.render(&painter, QRectF(0, 0, side, side));
        painter.end();
        // A copy of the pixels alone: a picture painted on keeps its paint
        // engine, several times the size of so small a picture, for as long
        // as it lives.
        return QPixmap::fromImage(picture.copy());
    }

    QString file_;
    double degrees_;
    bool mirrored_;
    std::optional<bool> valid_;
    std::array<QIcon, sides.size()> drawn_;
};

} // namespace

QIcon buttonIcon(const QString& name, double degrees, bool mirrored) {
    return QIcon(new DrawnIconEngine(QStringLiteral(":/pellorin/icons/%1.svg").arg(name), degrees,
                                     mirrored));
}

} // namespace pellorin::ui
