#include "ui/widgets/ButtonIcons.h"

#include "ui/widgets/DeferredIconEngine.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// Resources of a static library are registered by hand, from outside any namespace.
static void registerUiResources() {
    Q_INIT_RESOURCE(ui_resources);
}

namespace pellorin::ui {

namespace {

QIcon drawIcon(const QString& file, double degrees, bool mirrored) {
    static const bool registered = (registerUiResources(), true);
    (void)registered;
    QSvgRenderer renderer(file);
    QIcon icon;
    if (!renderer.isValid()) {
        return icon;
    }
    // Sizes for the buttons at the usual device pixel ratios; the icon
    // scales the nearest for any other.
    for (const int side : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(side / 2.0, side / 2.0);
        painter.rotate(degrees);
        painter.scale(mirrored ? -1.0 : 1.0, 1.0);
        painter.translate(-side / 2.0, -side / 2.0);
        renderer.render(&painter, QRectF(0, 0, side, side));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon buttonIcon(const QString& name, double degrees, bool mirrored) {
    const QString file = QStringLiteral(":/pellorin/icons/%1.svg").arg(name);
    return QIcon(new DeferredIconEngine(
        [file, degrees, mirrored] { return drawIcon(file, degrees, mirrored); }));
}

} // namespace pellorin::ui
